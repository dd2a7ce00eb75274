/*
 * Reads JSON documents into nested record types and checks both the values produced and the text
 * of the errors. The types are registered by name during static initialization, before any test
 * runs; a type with members supplies a callback that pulls them out of a reader, and the derived
 * items call on their base's reading first. ReadContent takes the text itself plus a label for
 * messages, while ContentLoader finds a file by its path under a root directory. Both return a
 * result that holds either a filled LevelsConfig or a message saying where the reading failed and
 * why.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Paths.h"
#include "engine/json/Json.h"

namespace ragduel::engine::json {
namespace {

// A small content model: nested records, a polymorphic item list, a dictionary keyed by tag class.
struct ITag {
  // Makes the tags polymorphic, which the dynamic_cast checks on the dictionary's keys depend on.
  virtual ~ITag() = default;
};
struct CharacteristicsTag : ITag {};
struct EquipmentsTag : ITag {};

// The pure virtual Hands() makes this class impossible to create. It is still registered, because
// derived items read _id through it and because its name marks the family that _items accepts.
struct IItemData {
  virtual ~IItemData() = default;
  virtual int Hands() const = 0;
  std::string _id;
};
struct SwordData : IItemData {
  int Hands() const override { return 1; }
  float _damage = 0.0f;
};
// A base ahead of IItemData moves the IItemData subobject: upcasts must adjust the address.
struct Padding {
  virtual ~Padding() = default;
  // No registration mentions this member, so a load must leave it at 42. A write through an
  // unadjusted base pointer could land here.
  std::int64_t _pad = 42;
};
struct ShieldData : Padding, IItemData {
  int Hands() const override { return 1; }
  int _armor = 0;
};

enum class LevelMode { Duel, Training };

struct EnemyData {
  int _health = 0;
  float _speed = 1.0f;
  std::string _name = "Dummy";
};
struct LevelData {
  int _id = 0;
  // The narrow type sets the accepted range: 300 has to be refused with "from 0 to 255", not
  // wrapped to 44.
  std::uint8_t _stars = 0;
  LevelMode _mode = LevelMode::Duel;
  Vec3 _spawn{0.0f};
  EnemyData _enemy;
};
struct LevelsConfig {
  std::vector<LevelData> _levels;
  std::vector<std::shared_ptr<IItemData>> _items;
  // Keys are objects of tag classes, not strings. The entries form a sequence of key and value
  // pairs, so they can keep the document's order.
  TypeKeyedMap<ITag, std::vector<std::shared_ptr<IItemData>>> _attributes;
  std::map<std::string, int> _prices;
  // A vector<bool> hands out proxy objects instead of bool references, so reading into a reference
  // to each element, as works for other vectors, cannot work here.
  std::vector<bool> _unlocked;
};

}  // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and reopened after it. It must also come before the LevelData
// callback, whose read of _mode uses it.
template <>
struct ContentValue<LevelMode> {
  static void Read(ContentReader& r, LevelMode& out) {
    // The BadChoice message lists these names in this order, so adding or reordering a choice
    // changes that expected text.
    r.ReadChoice(out, {{"Duel", LevelMode::Duel}, {"Training", LevelMode::Training}});
  }
};

namespace {

// The lambda runs at once, as the initializer. The constant holds the result of the last
// registration alone; the results of the earlier ones are dropped.
const bool Registered = [] {
  // Tags have no members and so need no callback. The second template argument names the family,
  // which decides whether a name is allowed as a key or as a list element.
  ContentTypes::Register<CharacteristicsTag, ITag>("CharacteristicsTag");
  ContentTypes::Register<EquipmentsTag, ITag>("EquipmentsTag");
  ContentTypes::Register<IItemData>("IItemData", [](ContentReader& r, IItemData& c) { r.Field("_id", c._id); });
  ContentTypes::Register<SwordData, IItemData>("SwordData", [](ContentReader& r, SwordData& c) {
    // Reads _id by way of the base's callback. Without this call nobody would ask for _id, and a
    // sword that carries one would fail the way _armor does in UnknownFieldOfElement.
    r.Inherit<IItemData>(c);
    r.Field("_damage", c._damage);
  });
  ContentTypes::Register<ShieldData, IItemData>("ShieldData", [](ContentReader& r, ShieldData& c) {
    r.Inherit<IItemData>(c);
    r.Field("_armor", c._armor);
  });
  // A plain record with no family. Its "$type" may be left out, since the member's own type
  // already decides the class, but when given it must be this name.
  ContentTypes::Register<EnemyData>("EnemyData", [](ContentReader& r, EnemyData& c) {
    r.Field("_health", c._health);
    // An absent optional member leaves the field's initializer in place, here 1.0, whereas an
    // absent _health is an error.
    r.OptionalField("_speed", c._speed);
    r.OptionalField("_name", c._name);
  });
  ContentTypes::Register<LevelData>("LevelData", [](ContentReader& r, LevelData& c) {
    r.Field("_id", c._id);
    r.OptionalField("_stars", c._stars);
    r.OptionalField("_mode", c._mode);
    r.OptionalField("_spawn", c._spawn);
    r.Field("_enemy", c._enemy);
  });
  return ContentTypes::Register<LevelsConfig>("LevelsConfig", [](ContentReader& r, LevelsConfig& c) {
    r.Field("_levels", c._levels);
    r.OptionalField("_items", c._items);
    r.OptionalField("_attributes", c._attributes);
    r.OptionalField("_prices", c._prices);
    r.OptionalField("_unlocked", c._unlocked);
  });
}();

// Only a label for the messages: ReadContent gets its text directly, so no file of this name has
// to exist.
constexpr const char* File = "content/levels.json";

TEST(ContentLoaderTest, ReadsNestedRecordsPolymorphicListsAndTypeKeyedDictionaries) {
  ASSERT_TRUE(Registered);
  // The second enemy names its "$type" although it need not, and the sword puts "$type" after
  // "_id", so the class must be found wherever it stands among the members.
  auto config = ReadContent<LevelsConfig>(R"({
    "_levels": [
      {"_id": 1, "_stars": 3, "_mode": "Training", "_spawn": [1, 2.5, -3],
       "_enemy": {"_health": 120, "_speed": 2}},
      {"_id": 2, "_enemy": {"$type": "EnemyData", "_health": 80, "_name": "Brute"}}
    ],
    "_items": [
      {"$type": "ShieldData", "_id": "oak", "_armor": 5},
      {"_id": "iron", "$type": "SwordData", "_damage": 12.5}
    ],
    "_attributes": {
      "EquipmentsTag": [{"$type": "SwordData", "_id": "eq", "_damage": 1}],
      "CharacteristicsTag": []
    },
    "_prices": {"oak": 10, "iron": 25},
    "_unlocked": [true, false, true]
  })",
                                          File);
  ASSERT_TRUE(config.Ok()) << config.ErrorMessage();
  const LevelsConfig& c = config.Value();

  ASSERT_EQ(c._levels.size(), 2u);
  EXPECT_EQ(c._levels[0]._stars, 3);
  EXPECT_EQ(c._levels[0]._mode, LevelMode::Training);
  EXPECT_EQ(c._levels[0]._spawn, Vec3(1.0f, 2.5f, -3.0f));
  EXPECT_EQ(c._levels[0]._enemy._health, 120);
  EXPECT_FLOAT_EQ(c._levels[0]._enemy._speed, 2.0f);
  EXPECT_EQ(c._levels[0]._enemy._name, "Dummy");  // optional members keep their defaults
  EXPECT_EQ(c._levels[1]._id, 2);
  // The second level leaves out _mode, so it shows the default and not the Training of the level
  // before it.
  EXPECT_EQ(c._levels[1]._mode, LevelMode::Duel);
  EXPECT_EQ(c._levels[1]._enemy._name, "Brute");

  // Each element gets the exact class its "$type" names, in authored order.
  ASSERT_EQ(c._items.size(), 2u);
  auto* shield = dynamic_cast<ShieldData*>(c._items[0].get());
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->_id, "oak");  // read through the IItemData subobject of a moved base
  EXPECT_EQ(shield->_armor, 5);
  EXPECT_EQ(shield->_pad, 42);
  auto* sword = dynamic_cast<SwordData*>(c._items[1].get());
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->_id, "iron");
  EXPECT_FLOAT_EQ(sword->_damage, 12.5f);

  // The dictionary keeps its authored order (not alphabetical) and its keys' classes.
  ASSERT_EQ(c._attributes.entries.size(), 2u);
  EXPECT_NE(dynamic_cast<EquipmentsTag*>(c._attributes.entries[0].first.get()), nullptr);
  ASSERT_EQ(c._attributes.entries[0].second.size(), 1u);
  EXPECT_NE(dynamic_cast<SwordData*>(c._attributes.entries[0].second[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CharacteristicsTag*>(c._attributes.entries[1].first.get()), nullptr);
  // A std::map sorts its keys, so unlike the tag dictionary this one does not keep the authored
  // order.
  EXPECT_EQ(c._prices, (std::map<std::string, int>{{"iron", 25}, {"oak", 10}}));
  EXPECT_EQ(c._unlocked, (std::vector<bool>{true, false, true}));
}

// One faulty document with its error. The first field becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct BadDocument {
  const char* what;
  const char* text;
  const char* message;  // the whole error, or its beginning when `prefixOnly`
  bool prefixOnly = false;
};

class ContentLoaderErrorTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ContentLoaderErrorTest, NamesTheFileThePathAndWhatWasExpected) {
  const BadDocument& bad = GetParam();
  auto config = ReadContent<LevelsConfig>(std::string_view(bad.text), File);
  ASSERT_FALSE(config.Ok());
  // rfind with position 0 can match only at the very start: it returns 0 when the message begins
  // with the text and npos otherwise.
  if (bad.prefixOnly)
    EXPECT_EQ(config.ErrorMessage().rfind(bad.message, 0), 0u) << config.ErrorMessage();
  else
    EXPECT_EQ(config.ErrorMessage(), bad.message);
}

// Puts the given enemy into the second level, after a valid first one, so the paths must say
// _levels[1]. The argument has to be a string literal, because the pieces are joined by literal
// concatenation.
#define LEVEL(enemy) R"({"_levels": [{"_id": 1, "_enemy": {"_health": 1}}, {"_id": 2, "_enemy": )" enemy "}]}"

INSTANTIATE_TEST_SUITE_P(
    Documents, ContentLoaderErrorTest,
    ::testing::Values(
        BadDocument{"WrongScalar", LEVEL(R"({"_health": "high"})"),
                    R"(content/levels.json: _levels[1]._enemy._health: expected an integer, got "high")"},
        BadDocument{"FractionForInteger", LEVEL(R"({"_health": 2.5})"),
                    "content/levels.json: _levels[1]._enemy._health: expected an integer, got 2.5"},
        BadDocument{"IntegerOutOfRange", R"({"_levels": [{"_id": 1, "_stars": 300, "_enemy": {"_health": 1}}]})",
                    "content/levels.json: _levels[0]._stars: expected an integer from 0 to 255, got 300"},
        BadDocument{"FloatOutOfRange", LEVEL(R"({"_health": 1, "_speed": 1e300})"),
                    "content/levels.json: _levels[1]._enemy._speed: expected a number within the range of a "
                    "float, got 1e+300"},
        BadDocument{"MissingRequiredMember", R"({"_levels": [{"_enemy": {"_health": 1}}]})",
                    R"(content/levels.json: _levels[0]: missing required member "_id")"},
        BadDocument{"UnknownMember", LEVEL(R"({"_health": 1, "_helth": 2})"),
                    "content/levels.json: _levels[1]._enemy._helth: unknown member of EnemyData"},
        BadDocument{"WrongRecordTag", LEVEL(R"({"$type": "LevelData", "_health": 1})"),
                    R"(content/levels.json: _levels[1]._enemy.$type: expected "EnemyData", got "LevelData")"},
        BadDocument{"RootNotAnObject", "[1, 2]",
                    "content/levels.json: (root): expected an object (LevelsConfig), got an array"},
        BadDocument{"BadChoice", R"({"_levels": [{"_id": 1, "_mode": "Hard", "_enemy": {"_health": 1}}]})",
                    R"(content/levels.json: _levels[0]._mode: expected one of "Duel", "Training", got "Hard")"},
        BadDocument{"ShortVector", R"({"_levels": [{"_id": 1, "_spawn": [1, 2], "_enemy": {"_health": 1}}]})",
                    "content/levels.json: _levels[0]._spawn: expected an array of 3 numbers, got an array"},
        BadDocument{
            "UnknownElementType",
            R"({"_levels": [], "_items": [{"$type": "SwordData", "_id": "a", "_damage": 1}, {"$type": "Bow"}]})",
            R"(content/levels.json: _items[1].$type: unknown content type "Bow")"},
        BadDocument{
            "ElementOfAnotherFamily", R"({"_levels": [], "_items": [{"$type": "CharacteristicsTag"}]})",
            R"(content/levels.json: _items[0].$type: expected a type derived from IItemData, got "CharacteristicsTag")"},
        BadDocument{
            "AbstractElementType", R"({"_levels": [], "_items": [{"$type": "IItemData", "_id": "x"}]})",
            R"(content/levels.json: _items[0].$type: content type "IItemData" is abstract and cannot be created)"},
        BadDocument{"ElementWithoutType", R"({"_levels": [], "_items": [{"_id": "x"}]})",
                    R"(content/levels.json: _items[0]: missing member "$type" naming a IItemData)"},
        BadDocument{"UnknownFieldOfElement",
                    R"({"_levels": [], "_items": [{"$type": "SwordData", "_id": "x", "_damage": 1, "_armor": 2}]})",
                    "content/levels.json: _items[0]._armor: unknown member of SwordData"},
        BadDocument{"UnknownDictionaryKey", R"({"_levels": [], "_attributes": {"EquipmentsTag": [], "LooksTag": []}})",
                    R"(content/levels.json: _attributes.LooksTag: unknown content type "LooksTag")"},
        BadDocument{
            "DictionaryKeyOfAnotherFamily", R"({"_levels": [], "_attributes": {"SwordData": []}})",
            R"(content/levels.json: _attributes.SwordData: expected a type derived from ITag, got "SwordData")"},
        BadDocument{"QuotedPathStep", R"({"_levels": [], "_prices": {"oak": 1, "iron sword": true}})",
                    R"(content/levels.json: _prices["iron sword"]: expected an integer, got true)"},
        BadDocument{"DuplicateMember", R"({"_levels": [{"_id": 1, "_enemy": {"_health": 1}, "_id": 2}]})",
                    R"(content/levels.json: _levels[0]: member "_id" given twice)"},
        BadDocument{"InvalidJson", "{\"_levels\": [\n  {\"_id\": 1,,}]}",
                    "content/levels.json: line 2, column 13: invalid JSON (", true},
        // The parser throws a different exception for a number no double can hold.
        BadDocument{"NumberBeyondADouble", LEVEL(R"({"_health": 1, "_speed": 1e400})"),
                    "content/levels.json: invalid JSON (number overflow parsing '1e400')"}),
    [](const auto& info) { return std::string(info.param.what); });

#undef LEVEL

TEST(ContentLoaderTest, LoadsFilesFromTheContentRootAndNamesThemInErrors) {
  TemporaryDirectory temporary;
  const auto root = temporary.Path() / "content";
  ASSERT_TRUE(EnsureDirectory(root / "levels").Ok());
  std::ofstream(root / "levels" / "levels.json") << R"({"_levels": [{"_id": 4, "_enemy": {"_health": 9}}]})";
  std::ofstream(root / "broken.json") << R"({"_levels": 3})";
  // This file exists and is valid JSON, so the load of "../outside.json" can fail only because of
  // the rule about paths.
  std::ofstream(temporary.Path() / "outside.json") << "{}";
  // Messages show the root as "content/", not as the full temporary path, which keeps the expected
  // texts the same on every run.
  ContentLoader loader(root);

  auto loaded = loader.Load<LevelsConfig>("levels/levels.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(loaded.Value()._levels.at(0)._enemy._health, 9);

  // One failure for each stage: content that does not fit, a file that cannot be opened, a path
  // that climbs out of the root, and an absolute path. The last is reported without the "content/"
  // prefix.
  const struct {
    const char* path;
    std::string message;
  } failures[] = {
      {"broken.json", "content/broken.json: _levels: expected an array, got 3"},
      {"missing.json", "content/missing.json: cannot open: No such file or directory"},
      {"../outside.json", "content/../outside.json: expected a path inside the content root, got one with \"..\""},
      {"/etc/passwd", "/etc/passwd: expected a path relative to the content root"},
  };
  for (const auto& failure : failures) {
    auto result = loader.Load<LevelsConfig>(failure.path);
    ASSERT_FALSE(result.Ok()) << failure.path;
    EXPECT_EQ(result.ErrorMessage(), failure.message);
  }
}

}  // namespace
}  // namespace ragduel::engine::json
