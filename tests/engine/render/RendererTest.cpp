/*
 * Checks who owns a renderer's materials and how a mesh reports bad data. Reading through Material
 * or Materials replaces a shared slot with the renderer's own copy, while SharedMaterial and
 * SharedMaterials only look. Since those reads change state, the order of the expectations matters
 * in these tests. The mesh test at the end spoils one valid triangle in several ways and compares
 * the exact error.
 */
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "support/Fixtures.h"

namespace ragduel::engine::render {
namespace {

using testing::AppFixture;
using RendererTest = AppFixture;

// Each call makes a new texture, so two materials have equal texture pointers only if one was
// copied from the other.
std::shared_ptr<Material> MakeMaterial(const char* name, Color color) {
  return std::make_shared<Material>(name, color, std::make_shared<Texture>());
}

TEST_F(RendererTest, ReadingOwnMaterialCopiesOnceAndLeavesTheSharedOneAlone) {
  auto shared = MakeMaterial("Skin", Color{1, 0, 0, 1});
  auto& first = Create("a").AddComponent<Renderer>();
  auto& second = Create("b").AddComponent<Renderer>();
  first.SetSharedMaterial(shared);
  second.SetSharedMaterial(shared);

  auto own = first.Material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->Name(), "Skin (Instance)");
  EXPECT_EQ(own->GetTexture(), shared->GetTexture());  // image data is shared, not duplicated
  EXPECT_EQ(first.Material(), own);                    // later reads return the same instance
  EXPECT_EQ(first.SharedMaterial(), own);              // the slot now holds the instance
  own->SetColor(Color::Black());
  EXPECT_EQ(shared->GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(second.SharedMaterial(), shared);

  // A shared material edited directly shows on every renderer still sharing it.
  shared->SetColor(Color{0, 1, 0, 1});
  EXPECT_EQ(second.SharedMaterial()->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(RendererTest, ReplacingOneSlotOfOwnListKeepsTheOthersOwned) {
  // What a handler does: read the list, swap slot 1, hand the whole list back.
  auto& renderer = Create().AddComponent<Renderer>();
  renderer.SetSharedMaterials({MakeMaterial("a", {}), MakeMaterial("b", {}), MakeMaterial("c", {})});
  // This read turns all three slots into the renderer's own instances; the list holds pointers to
  // them.
  MaterialList list = renderer.Materials();
  // Copies the pointers, not the materials, so the instances from before the swap can still be
  // compared by identity.
  const MaterialList before = list;
  auto replacement = MakeMaterial("new", {});
  list[1] = replacement;
  // Slots 0 and 2 get back the instances they already hold and must stay owned. Treating the whole
  // list as newly shared would make the next read copy them again.
  renderer.SetMaterials(list);

  EXPECT_EQ(renderer.SharedMaterials()[0], before[0]);
  EXPECT_EQ(renderer.SharedMaterials()[1], replacement);
  EXPECT_EQ(renderer.SharedMaterials()[2], before[2]);
  EXPECT_TRUE(renderer.OwnsMaterial(0));
  EXPECT_FALSE(renderer.OwnsMaterial(1));  // shared until read through Materials()
  EXPECT_TRUE(renderer.OwnsMaterial(2));
  // This call reads every slot, so it also copies the replacement in slot 1. The next expectation
  // depends on that, and the ownership checks above have to come before it.
  EXPECT_EQ(renderer.Materials()[0], before[0]);  // no second copy of an owned slot
  EXPECT_NE(renderer.SharedMaterials()[1], replacement);
}

TEST_F(RendererTest, EmptyListAndEmptySlotsGiveNoMaterial) {
  auto& renderer = Create().AddComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(renderer.Material(), nullptr);
  EXPECT_EQ(renderer.SharedMaterial(), nullptr);
  renderer.SetSharedMaterials({nullptr, MakeMaterial("b", {})});
  EXPECT_EQ(renderer.Material(), nullptr);
  // An empty slot stays null and does not stop the others: the same call copies slot 1, which is
  // why that slot is owned on the next line.
  EXPECT_EQ(renderer.Materials()[0], nullptr);
  EXPECT_TRUE(renderer.OwnsMaterial(1));
  // Index 5 is past the two slots and simply counts as not owned.
  EXPECT_FALSE(renderer.OwnsMaterial(5));
}

TEST(MeshTest, ValidateNamesTheFaultyPart) {
  // Every case gets a fresh triangle because spoiling changes it in place. It has no normals or
  // bone weights, and the "valid" case shows that both may be left out.
  auto triangle = [] {
    Mesh mesh;
    mesh.name = "Blade";
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.indices = {0, 1, 2};
    return mesh;
  };
  struct Case {
    const char* label;
    void (*spoil)(Mesh&);
    const char* error;  // empty: valid
  };
  // With 3 positions the valid indices are 0 to 2, so 3 is the first one out of range. One index
  // pushed onto the triangle's 3 makes 4, which is no whole number of triangles.
  const Case cases[] = {
      {"valid", [](Mesh&) {}, ""},
      {"normals per vertex",
       [](Mesh& m) {
         m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
       },
       ""},
      {"short normals",
       [](Mesh& m) {
         m.normals = {{0, 0, 1}};
       },
       "blade.mesh: mesh \"Blade\": expected 3 normals (one per position), got 1"},
      {"bone weights", [](Mesh& m) { m.boneWeights.resize(2); },
       "blade.mesh: mesh \"Blade\": expected 3 bone weights (one per position), got 2"},
      {"partial triangle", [](Mesh& m) { m.indices.push_back(0); },
       "blade.mesh: mesh \"Blade\": expected a multiple of 3 indices (a triangle list), got 4"},
      {"index out of range", [](Mesh& m) { m.indices[2] = 3; },
       "blade.mesh: mesh \"Blade\": indices[2]: expected an index below 3, got 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Mesh mesh = triangle();
    c.spoil(mesh);
    const Status status = mesh.Validate("blade.mesh");
    // A case that should fail but validates compares "" with the expected text, so it is reported
    // as a mismatch without reading an error from a successful status.
    if (*c.error == '\0')
      EXPECT_TRUE(status.Ok());
    else
      EXPECT_EQ(status.Ok() ? "" : status.ErrorMessage(), c.error);
  }
}

}  // namespace
}  // namespace ragduel::engine::render
