/*
 * Draws the item pictures from simple shape tests and hands them out by name. Picture turns a name
 * into a list of layers, a shape and a colour each, in a unit square with y pointing down;
 * ItemPicture rasterizes that list once per thread and keeps the sprite. The registration hook
 * lets content reach the same path through a sprite attribute, where an unknown name becomes a
 * content error. The names in Picture and in ItemPictureNames are two separate lists that have to
 * be kept in step by hand.
 */
#include "ui/style/ItemPictures.h"

#include <map>

#include "attributes/ReferenceAttributes.h"
#include "engine/json/ContentReader.h"
#include "engine/json/ContentTypes.h"
#include "ui/style/Raster.h"

namespace ragduel::ui::style {

namespace {

using engine::Vec2;
using Shape = std::function<bool(Vec2)>;

constexpr int PictureSize = 128;
constexpr Rgba Light{232, 234, 240, 255}, Mid{170, 174, 186, 255}, Dark{100, 104, 116, 255},
    Wood{176, 150, 124, 255}, Clear{0, 0, 0, 0};

// Like the other shape makers, captures by value because the returned test outlives this call.
Shape Capsule(Vec2 a, Vec2 b, float r) {
  return [=](Vec2 p) { return InCapsule(p, a, b, r); };
}
Shape Disk(Vec2 c, float r) {
  return [=](Vec2 p) { return InDisk(p, c, r); };
}
Shape Box(Vec2 min, Vec2 max, float r) {
  return [=](Vec2 p) { return InRoundedBox(p, min, max, r); };
}
// The closure owns the points, so a layer doesn't depend on the list it was built from.
Shape Polygon(std::vector<Vec2> points) {
  return [points = std::move(points)](Vec2 p) { return InPolygon(p, points); };
}

// A blade from `hilt` to `tip`, a cross guard, a grip and a pommel behind the hilt.
std::vector<Layer> Blade(Vec2 hilt, Vec2 tip, float width) {
  // The hilt and the tip must differ, or normalizing divides by zero. Lengths along the blade are
  // picture units, not shares of the blade, so a dagger has the same grip as a greatsword. For the
  // sword, `along` is (0.707, -0.707), which puts the grip's end near (0.187, 0.813).
  const Vec2 along = glm::normalize(tip - hilt), across{-along.y, along.x};
  const Vec2 grip = hilt - along * 0.16f;
  // Listed from back to front: the guard comes last to cover the joint of grip and blade. The
  // edges narrow to 0.8 of the width 0.08 before the tip, then run to the point.
  return {{Capsule(grip, hilt, 0.035f), Wood},
          {Disk(grip - along * 0.03f, 0.05f), Mid},
          {Polygon({hilt + across * width, tip - along * 0.08f + across * width * 0.8f, tip,
                    tip - along * 0.08f - across * width * 0.8f, hilt - across * width}),
           Light},
          {Capsule(hilt + across * 0.02f, tip - along * 0.1f, 0.012f), Mid},
          {Capsule(hilt + across * 0.13f, hilt - across * 0.13f, 0.04f), Dark}};
}

// An empty list means the name is unknown, and ItemPicture relies on that, so a real picture needs
// at least one layer.
std::vector<Layer> Picture(std::string_view name) {
  if (name == "coins")
    return {{Disk({0.42f, 0.6f}, 0.3f), {176, 110, 16, 255}}, {Disk({0.42f, 0.6f}, 0.24f), {247, 190, 52, 255}},
            {Disk({0.62f, 0.4f}, 0.3f), {176, 110, 16, 255}}, {Disk({0.62f, 0.4f}, 0.24f), {247, 190, 52, 255}},
            {Capsule({0.62f, 0.3f}, {0.62f, 0.5f}, 0.045f), {255, 232, 150, 255}}};
  if (name == "sword") return Blade({0.3f, 0.7f}, {0.84f, 0.16f}, 0.05f);
  if (name == "greatsword") return Blade({0.27f, 0.73f}, {0.9f, 0.1f}, 0.065f);
  if (name == "dagger") return Blade({0.38f, 0.62f}, {0.72f, 0.28f}, 0.05f);
  if (name == "axe")
    return {{Capsule({0.22f, 0.86f}, {0.68f, 0.2f}, 0.035f), Wood},
            {Polygon({{0.56f, 0.2f}, {0.86f, 0.08f}, {0.93f, 0.48f}, {0.64f, 0.38f}}), Light},
            {Polygon({{0.56f, 0.2f}, {0.64f, 0.38f}, {0.7f, 0.36f}, {0.63f, 0.2f}}), Mid}};
  if (name == "hammer")
    return {{Capsule({0.28f, 0.88f}, {0.6f, 0.3f}, 0.035f), Wood},
            {Box({0.4f, 0.12f}, {0.84f, 0.38f}, 0.05f), Light},
            {Box({0.4f, 0.12f}, {0.48f, 0.38f}, 0.03f), Mid}};
  if (name == "mace") {
    std::vector<Layer> layers{{Capsule({0.28f, 0.88f}, {0.6f, 0.38f}, 0.035f), Wood}};
    // The spikes start at the head's centre and go in before the head, which hides their inner
    // ends. The one at (0.66, 0.08) is 0.22 long plus a 0.03 round end, so it stands 0.08 out of
    // the 0.17 disk.
    for (const Vec2 spike : {Vec2(0.66f, 0.08f), Vec2(0.9f, 0.32f), Vec2(0.84f, 0.12f), Vec2(0.46f, 0.22f),
                             Vec2(0.74f, 0.5f), Vec2(0.9f, 0.08f)})
      layers.push_back({Capsule({0.66f, 0.3f}, spike, 0.03f), Mid});
    layers.push_back({Disk({0.66f, 0.3f}, 0.17f), Light});
    layers.push_back({Disk({0.61f, 0.25f}, 0.05f), {250, 250, 252, 255}});
    return layers;
  }
  if (name == "spear")
    return {{Capsule({0.12f, 0.88f}, {0.72f, 0.28f}, 0.025f), Wood},
            {Polygon({{0.68f, 0.26f}, {0.84f, 0.22f}, {0.92f, 0.08f}, {0.78f, 0.16f}, {0.74f, 0.32f}}), Light},
            {Capsule({0.66f, 0.34f}, {0.7f, 0.3f}, 0.04f), Dark}};
  if (name == "shield") {
    // The inner outline is inset by 0.07 at the top and the sides, leaving the dark outer shape
    // visible as a rim.
    const std::vector<Vec2> outer{{0.16f, 0.12f}, {0.84f, 0.12f}, {0.84f, 0.5f}, {0.5f, 0.92f}, {0.16f, 0.5f}};
    const std::vector<Vec2> inner{{0.23f, 0.19f}, {0.77f, 0.19f}, {0.77f, 0.48f}, {0.5f, 0.82f}, {0.23f, 0.48f}};
    return {{Polygon(outer), Dark}, {Polygon(inner), Light}, {Capsule({0.5f, 0.22f}, {0.5f, 0.74f}, 0.035f), Mid},
            {Disk({0.5f, 0.44f}, 0.09f), Mid}, {Disk({0.5f, 0.44f}, 0.05f), Light}};
  }
  if (name == "armor")
    return {{Polygon({{0.3f, 0.14f}, {0.7f, 0.14f}, {0.88f, 0.3f}, {0.76f, 0.46f}, {0.72f, 0.88f}, {0.28f, 0.88f},
                      {0.24f, 0.46f}, {0.12f, 0.3f}}),
             Light},
            {Disk({0.5f, 0.12f}, 0.12f), Clear},
            {Capsule({0.5f, 0.3f}, {0.5f, 0.84f}, 0.02f), Mid},
            {Box({0.28f, 0.62f}, {0.72f, 0.68f}, 0.02f), Mid}};
  if (name == "boots")
    return {{Polygon({{0.3f, 0.12f}, {0.58f, 0.12f}, {0.6f, 0.58f}, {0.86f, 0.68f}, {0.88f, 0.86f}, {0.3f, 0.86f}}),
             Light},
            {Box({0.28f, 0.8f}, {0.9f, 0.9f}, 0.03f), Dark},
            {Box({0.28f, 0.12f}, {0.6f, 0.22f}, 0.03f), Mid}};
  if (name == "gloves")
    return {{Capsule({0.34f, 0.42f}, {0.34f, 0.16f}, 0.055f), Light}, {Capsule({0.46f, 0.4f}, {0.46f, 0.1f}, 0.055f), Light},
            {Capsule({0.58f, 0.4f}, {0.58f, 0.12f}, 0.055f), Light}, {Capsule({0.7f, 0.44f}, {0.7f, 0.22f}, 0.05f), Light},
            {Capsule({0.3f, 0.6f}, {0.16f, 0.42f}, 0.06f), Light},   {Box({0.28f, 0.36f}, {0.76f, 0.76f}, 0.1f), Light},
            {Box({0.3f, 0.72f}, {0.74f, 0.9f}, 0.04f), Mid}};
  // The dome is a disk cut off at y = 0.6; the brim, from 0.54 to 0.66, lies over the cut edge.
  if (name == "helmet")
    return {{[](Vec2 p) { return p.y < 0.6f && InDisk(p, {0.5f, 0.56f}, 0.36f); }, Light},
            {Box({0.12f, 0.54f}, {0.88f, 0.66f}, 0.04f), Mid},
            {Box({0.26f, 0.42f}, {0.74f, 0.5f}, 0.03f), Dark},
            {Capsule({0.5f, 0.2f}, {0.5f, 0.4f}, 0.03f), Mid},
            {Polygon({{0.36f, 0.66f}, {0.64f, 0.66f}, {0.56f, 0.86f}, {0.44f, 0.86f}}), Mid}};
  if (name == "pants")
    return {{Polygon({{0.26f, 0.12f}, {0.74f, 0.12f}, {0.8f, 0.88f}, {0.56f, 0.88f}, {0.5f, 0.42f}, {0.44f, 0.88f},
                      {0.2f, 0.88f}}),
             Light},
            {Box({0.26f, 0.12f}, {0.74f, 0.2f}, 0.02f), Mid}};
  return {};
}

// Runs during static initialization, for its side effect; the stored bool is only there to have
// something to initialize.
[[maybe_unused]] const bool SpriteAttributeRegistered =
    engine::json::ContentTypes::Register<attributes::SpriteAttribute, attributes::IAttribute>(
        "SpriteAttribute", [](engine::json::ContentReader& r, attributes::SpriteAttribute& attribute) {
          std::string name;
          r.Field("_picture", name);
          // Stop once the reader has failed, so that a name that may not have been read isn't
          // reported as an unknown picture too.
          if (r.Failed()) return;
          auto picture = ItemPicture(name);
          if (!picture) {
            std::string known;
            for (const std::string& each : ItemPictureNames()) known += (known.empty() ? "" : ", ") + each;
            r.Fail("\"" + name + "\" is not a picture (known: " + known + ")");
            return;
          }
          // `authored` lives only until this function returns, so SetInstance has to take what it
          // needs from it during the call.
          const attributes::SpriteAttribute authored(std::move(picture));
          attribute.SetInstance(&authored);
        });

}  // namespace

const std::vector<std::string>& ItemPictureNames() {
  static const std::vector<std::string> names{"coins", "sword", "greatsword", "dagger", "axe",   "hammer", "mace",
                                              "spear", "shield", "armor",     "boots",  "gloves", "helmet", "pants"};
  return names;
}

// The cache is per thread and so needs no lock, but two threads get different sprites for one
// name. The map holds a reference, so a drawn sprite stays alive at least as long as its thread.
// std::less<> lets the lookup use the string_view without building a string.
std::shared_ptr<engine::render::Sprite> ItemPicture(std::string_view name) {
  thread_local std::map<std::string, std::shared_ptr<engine::render::Sprite>, std::less<>> drawn;
  if (auto found = drawn.find(name); found != drawn.end()) return found->second;
  std::vector<Layer> layers = Picture(name);
  // Unknown names are not cached; each request for one runs through Picture again.
  if (layers.empty()) return nullptr;
  auto sprite = Rasterize(layers, PictureSize, "item " + std::string(name));
  drawn.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace ragduel::ui::style
