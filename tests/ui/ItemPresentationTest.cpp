// What the lists show of an item: every authored item has a name, a picture and a colour, the
// pictures cover part of their square (they read as shapes), and a picture name that does not
// exist is a content error that says so.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "attributes/ColorAttribute.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/Tags.h"
#include "economy/ItemData.h"
#include "economy/ItemsConfig.h"
#include "engine/json/ContentLoader.h"
#include "engine/json/Json.h"
#include "ui/style/ItemPictures.h"

namespace ragduel::ui {
namespace {

using attributes::StaticsTag;

// The share of a picture's pixels that are mostly opaque.
float Coverage(const engine::render::Sprite& sprite) {
  // The buffer holds four bytes per pixel with alpha last, so the walk starts at 3 and steps by 4.
  // The cut is strict: of two pixels with alpha 255 and 128 only the first counts, giving 0.5.
  const auto& rgba = sprite.texture->rgba;
  std::size_t opaque = 0;
  for (std::size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] > 128 ? 1 : 0;
  return static_cast<float>(opaque) / static_cast<float>(rgba.size() / 4);
}

TEST(ItemPresentationTest, EveryAuthoredItemHasANamePictureAndColour) {
  engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
  auto config = content.Load<economy::ItemsConfig>("items.json");
  ASSERT_TRUE(config) << config.ErrorMessage();
  std::set<std::string> names;
  for (const auto& data : config.Value().ItemsDatas()) {
    auto item = std::dynamic_pointer_cast<economy::ItemData>(data);
    ASSERT_TRUE(item);
    auto id = item->GetAttribute<StaticsTag, attributes::IdAttribute>();
    // The id is asserted before the trace reads through it; from there to the end of the pass, a
    // failure reports which item it concerns.
    ASSERT_TRUE(id);
    SCOPED_TRACE(id->Value());
    auto name = item->GetAttribute<StaticsTag, attributes::NameAttribute>();
    auto sprite = item->GetAttribute<StaticsTag, attributes::SpriteAttribute>();
    auto colour = item->GetAttribute<StaticsTag, attributes::ColorAttribute>();
    // This stops the test at a missing attribute, because the checks below dereference all three.
    ASSERT_TRUE(name && sprite && colour);
    EXPECT_FALSE(name->Value().empty());
    // insert reports false in second when the name is already in the set, so a duplicate fails at
    // the later of the two items.
    EXPECT_TRUE(names.insert(name->Value()).second) << "two items named " << name->Value();
    ASSERT_TRUE(sprite->Value() && sprite->Value()->texture);
    EXPECT_FLOAT_EQ(colour->Value().a, 1.0f);
    // The three channels are summed: a grey of 0.4 gives 1.2 and passes, one of 0.3 gives 0.9 and
    // fails.
    EXPECT_GT(colour->Value().r + colour->Value().g + colour->Value().b, 1.0f) << "a tint dark enough to hide it";
  }
  EXPECT_EQ(names.size(), config.Value().ItemsDatas().size());
}

TEST(ItemPresentationTest, PicturesAreShapesNotBlocksOrBlanks) {
  for (const std::string& name : style::ItemPictureNames()) {
    auto picture = style::ItemPicture(name);
    ASSERT_TRUE(picture) << name;
    // Shared pointers compare by address, so a second drawing with equal pixels would still fail.
    EXPECT_EQ(picture, style::ItemPicture(name)) << "drawn once, shared";
    const float coverage = Coverage(*picture);
    EXPECT_GT(coverage, 0.04f) << name;
    EXPECT_LT(coverage, 0.75f) << name;
  }
  EXPECT_FALSE(style::ItemPicture("trebuchet"));
}

TEST(ItemPresentationTest, AnUnknownPictureNamesThePlaceAndTheChoices) {
  auto read = engine::json::ReadContent<std::shared_ptr<attributes::IAttribute>>(
      R"({"$type": "SpriteAttribute", "_picture": "trebuchet"})", "content/items.json");
  ASSERT_FALSE(read);
  EXPECT_NE(read.ErrorMessage().find("content/items.json"), std::string::npos) << read.ErrorMessage();
  // The expected text includes the start of the list of choices, so coins and sword must stay its
  // first two names, in that order.
  EXPECT_NE(read.ErrorMessage().find("\"trebuchet\" is not a picture (known: coins, sword,"), std::string::npos)
      << read.ErrorMessage();
}

}  // namespace
}  // namespace ragduel::ui
