// The save format: golden bytes, round trips through the reader, scalars, and rejections that say
// where they failed.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/ColorAttribute.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/SaveFormat.h"
#include "attributes/StatusAttributes.h"

namespace ragduel::attributes {
namespace {

// A saved record with fields and read-only properties, registered the way the level and item
// records are.
class LevelRecord : public ModelObject {
 public:
  // Both fields start at 0, and a field missing from the saved text keeps that value, as the
  // record read back without "_starsCount" shows.
  LevelRecord() = default;
  LevelRecord(std::int32_t id, std::int32_t stars) : _id(id), _starsCount(stars) {}
  std::int32_t Id() const { return _id; }
  std::int32_t StarsCount() const { return _starsCount; }

  // The order of these calls is the order of the members in the saved text: "_id", "_starsCount",
  // "Id", "StarsCount". Fields are given as member pointers so they can be filled on reading,
  // while properties go through getters and are only written.
  static void DescribeMembers(SavedMembers& members) {
    members.Field("_id", &LevelRecord::_id).Field("_starsCount", &LevelRecord::_starsCount);
    members.Property("Id", &LevelRecord::Id).Property("StarsCount", &LevelRecord::StarsCount);
  }

 private:
  std::int32_t _id = 0;
  std::int32_t _starsCount = 0;
};
// The second argument becomes the prefix of the type tag, giving "Tests.LevelRecord, Ragduel".
// Changing it changes the saved text.
RAGDUEL_REGISTER_CLASS(LevelRecord, "Tests");

// Counts every change event any instance raises, from construction on: the reader must not raise
// one while it fills an object.
int countedChanges = 0;
class CountingAttribute : public StringAttribute {
 public:
  // Subscribing here puts the listener in place before the reader can touch a field. The counter
  // has to be global because the reader creates the instance, and the test first sees it when it
  // is already filled.
  CountingAttribute() {
    OnChanged.Subscribe([](IAttribute&) { ++countedChanges; });
  }
};
RAGDUEL_REGISTER_CLASS(CountingAttribute, "Tests");

// Handed to each reader as the name of the text's origin. Error messages begin with it.
constexpr const char* Source = "Test.database";

// Binary mode keeps the bytes as stored, without newline translation, which an exact comparison
// needs. The path starts at the source directory, so the working directory of the test run doesn't
// matter. A file that cannot be opened fails the test with its name and yields an empty text.
std::string Golden(const std::string& name) {
  std::ifstream file(std::string(RAGDUEL_SOURCE_DIR) + "/tests/attributes/golden/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Adds the quotes but escapes nothing, so the text must not contain quotes or backslashes itself.
std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The elements are raw JSON, already separated by commas. Passing "null" gives a list with one
// null element, and malformed text is passed on unchanged, which the rejection cases use.
std::string AttributeListText(const std::string& elements) {
  return "{\"$type\":" + Quote(ListTags::Attributes) + ",\"$values\":[" + elements + "]}";
}

// Compares the exact class first, so a subclass of T fails the test although the cast would accept
// it. An unrelated class makes the reference cast throw, which also fails the test. The result
// refers into the object the list owns, so the read result must outlive it.
template <class T>
T& As(const std::shared_ptr<IAttribute>& attribute) {
  EXPECT_EQ(typeid(*attribute), typeid(T));
  return dynamic_cast<T&>(*attribute);
}

// Writer and reader are each compared with the stored file and not with each other. A change made
// alike on both sides, which a plain round trip would miss, still fails here.
TEST(SaveGoldenTest, IntegerAndIntegerList) {
  EXPECT_EQ(SaveWriter::Integer(7), Golden("Integer.database"));
  auto integer = SaveReader::Integer(Golden("Integer.database"), Source);
  // Stops the test before Value() is taken from a failed read, and prints the reader's own
  // message.
  ASSERT_TRUE(integer) << integer.ErrorMessage();
  EXPECT_EQ(integer.Value(), 7);

  EXPECT_EQ(SaveWriter::Integers({3, 5}), Golden("Integers.database"));
  auto integers = SaveReader::Integers(Golden("Integers.database"), Source);
  ASSERT_TRUE(integers) << integers.ErrorMessage();
  EXPECT_EQ(integers.Value(), (std::vector<std::int32_t>{3, 5}));
}

TEST(SaveGoldenTest, EquipmentList) {
  const std::vector<std::shared_ptr<IAttribute>> saved = {std::make_shared<ArmorAttribute>(std::string("armor_01")),
                                                          std::make_shared<ArmorSelectedStatusAttribute>()};
  EXPECT_EQ(SaveWriter::Attributes(saved), Golden("Equipment.database"));
  auto read = SaveReader::Attributes(Golden("Equipment.database"), Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  ASSERT_EQ(read.Value().size(), 2u);
  EXPECT_EQ(As<ArmorAttribute>(read.Value()[0]).Value(), "armor_01");
  // The call itself is the check: As compares the exact class, and the returned reference is not
  // needed.
  As<ArmorSelectedStatusAttribute>(read.Value()[1]);
}

TEST(SaveGoldenTest, MixedCustomizationListKeepsClassesOrderAndValues) {
  auto hair = std::make_shared<HairAttribute>(std::string("hair_03"));
  auto name = std::make_shared<NameAttribute>();
  name->SetValue("Lena");
  const std::vector<std::shared_ptr<IAttribute>> saved = {std::make_shared<FemaleAttribute>(), hair, name};
  EXPECT_EQ(SaveWriter::Attributes(saved), Golden("Customization.database"));

  auto read = SaveReader::Attributes(Golden("Customization.database"), Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  ASSERT_EQ(read.Value().size(), 3u);
  As<FemaleAttribute>(read.Value()[0]);
  EXPECT_EQ(As<HairAttribute>(read.Value()[1]).Id(), "hair_03");
  EXPECT_EQ(As<NameAttribute>(read.Value()[2]).Value(), "Lena");
  // Writing the read objects again must give the same bytes, which also covers members that the
  // checks above don't look at.
  EXPECT_EQ(SaveWriter::Attributes(read.Value()), Golden("Customization.database"));
}

TEST(SaveReaderTest, SetsFieldsDirectlyWithoutClampingOrEvents) {
  // The counter is shared by all instances in the process, so it starts from zero for this test.
  countedChanges = 0;
  // The second element has "$type" after another member and carries an unknown member with nested
  // content. Both are accepted: the order of members is free when reading, and unknown ones are
  // skipped whole.
  auto read = SaveReader::Attributes(
      AttributeListText("{\"$type\":\"Tests.CountingAttribute, Ragduel\",\"_value\":\"x\"},"
                        "{\"_maxValue\":10,\"$type\":\"Implementations.Fundamentals.AmountAttribute, Ragduel\","
                        "\"_value\":50,\"unknown\":[1,{\"a\":null}]}"),
      Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  EXPECT_EQ(As<CountingAttribute>(read.Value()[0]).Value(), "x");
  EXPECT_EQ(countedChanges, 0);
  auto& amount = As<AmountAttribute>(read.Value()[1]);
  EXPECT_EQ(amount.Value(), 50);    // above its maximum: stored as saved
  EXPECT_EQ(amount.MinValue(), 0);  // missing: the constructor's default
  EXPECT_EQ(amount.MaxValue(), 10);
}

TEST(SaveFormatTest, MembersInOrderOwnFieldsFirstAndPropertiesWrittenButNotRead) {
  auto stamina = std::make_shared<StaminaAttribute>();
  // Setting the ceiling also refills the value, so both "_actualValue" and "_value" are expected
  // as 80.0. The bounds are separate from the ceiling and stay 0.0.
  stamina->SetActualValue(80.0f);
  auto missing = std::make_shared<StringAttribute>();
  // The class's own field comes before the inherited ones, and a text that was never set is
  // written as null.
  EXPECT_EQ(
      SaveWriter::Attributes({stamina, missing}),
      AttributeListText("{\"$type\":\"Implementations.Fundamentals.StaminaAttribute, Ragduel\",\"_actualValue\":80.0,"
                        "\"_value\":80.0,\"_minValue\":0.0,\"_maxValue\":0.0},"
                        "{\"$type\":\"Implementations.Fundamentals.StringAttribute, Ragduel\",\"_value\":null}"));

  // For lists of other records the caller supplies the list tag, and the same tag must be given
  // again when reading.
  const std::string tag = "Collections.List<Tests.LevelRecord, Ragduel>, Ragduel";
  const std::vector<std::shared_ptr<LevelRecord>> records = {std::make_shared<LevelRecord>(4, 2)};
  EXPECT_EQ(SaveWriter::Objects(tag, records),
            "{\"$type\":\"" + tag +
                "\",\"$values\":[{\"$type\":\"Tests.LevelRecord, Ragduel\",\"_id\":4,\"_starsCount\":2,"
                "\"Id\":4,\"StarsCount\":2}]}");
  // The properties contradict the fields on purpose: "Id" says 9 and "StarsCount" is even a
  // string. Neither causes an error nor changes the record, whose id comes from "_id" alone.
  auto read = SaveReader::Objects<LevelRecord>(
      "{\"$type\":\"" + tag +
          "\",\"$values\":[{\"$type\":\"Tests.LevelRecord, Ragduel\",\"_id\":4,\"Id\":9,"
          "\"StarsCount\":\"ignored\"}]}",
      tag, Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  EXPECT_EQ(read.Value()[0]->Id(), 4);
  EXPECT_EQ(read.Value()[0]->StarsCount(), 0);
}

// A fresh StringAttribute has no text at all, while UpdateValue("") stores an empty one. The check
// uses NullableValue() because it reports the two differently.
TEST(SaveFormatTest, MissingTextAndEmptyTextStayApart) {
  auto empty = std::make_shared<StringAttribute>();
  empty->UpdateValue("");
  auto read = SaveReader::Attributes(SaveWriter::Attributes({std::make_shared<StringAttribute>(), empty}), Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  EXPECT_FALSE(As<StringAttribute>(read.Value()[0]).NullableValue().has_value());
  EXPECT_EQ(As<StringAttribute>(read.Value()[1]).NullableValue(), std::optional<std::string>(""));
}

TEST(SaveFormatTest, TextIsEscapedAndMalformedUtf8Replaced) {
  auto name = std::make_shared<NameAttribute>();
  name->SetValue(std::string("a\"b\\c\n\t\x01\x7f\xff\xc3\xa9\xed\xa0\x80z"));
  const std::string written = SaveWriter::Attributes({name});
  EXPECT_NE(written.find(
                "\"_value\":\"a\\\"b\\\\c\\n\\t\\u0001\x7f\xef\xbf\xbd\xc3\xa9\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdz\""),
            std::string::npos)
      << written;
  auto read = SaveReader::Attributes(written, Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  // The replacement happens when writing, so the original malformed bytes do not come back.
  EXPECT_EQ(As<NameAttribute>(read.Value()[0]).Value(),
            "a\"b\\c\n\t\x01\x7f\xef\xbf\xbd\xc3\xa9\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdz");
}

// A colour is saved as a nested object with its own type tag. The four components are exact in
// binary, so neither their text nor the comparison depends on rounding.
TEST(SaveFormatTest, ColoursRoundTrip) {
  auto colour = std::make_shared<ColorAttribute>(engine::render::Color{0.25f, 1.0f, 0.0f, 0.5f});
  const std::string written = SaveWriter::Attributes({colour});
  EXPECT_NE(
      written.find("\"_value\":{\"$type\":\"Engine.Render.Color, Ragduel\",\"r\":0.25,\"g\":1.0,\"b\":0.0,\"a\":0.5}"),
      std::string::npos)
      << written;
  auto read = SaveReader::Attributes(written, Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  EXPECT_EQ(As<ColorAttribute>(read.Value()[0]).Value(), colour->Value());
}

// The text is the member's value exactly as it stands in the JSON, including the quotes around
// "NaN" and the infinities.
struct FloatCase {
  float value;
  const char* text;
};

class FloatFormatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormatTest, ShortestFormWithAFractionAndBitExactReadBack) {
  const FloatCase& c = GetParam();
  auto attribute = std::make_shared<AttackAttribute>();
  attribute->SetValue(2.0f);  // from 0.0, -0.0 would count as no change
  attribute->SetValue(c.value);
  const std::string written = SaveWriter::Attributes({attribute});
  // The comma closes the number, so "0.1" cannot match the start of "0.12". It can be relied on
  // because "_minValue" follows "_value" in the saved object.
  const std::string member = std::string("\"_value\":") + c.text + ",";
  EXPECT_NE(written.find(member), std::string::npos) << written;
  auto read = SaveReader::Attributes(written, Source);
  ASSERT_TRUE(read) << read.ErrorMessage();
  const float back = As<AttackAttribute>(read.Value()[0]).Value();
  // NaN is unequal even to itself, so only its being NaN is checked, not its bits.
  if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(back));
  } else {
    // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
    EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << c.text;
  }
}

// The shorter of plain and exponent notation is expected: 16777216 is shorter in plain digits, but
// 1e+07 is shorter than 10000000. A number without a fraction then gets ".0", giving "1.0e+07".
// The smallest denormal, about 1.4e-45, needs only the digit 1 to read back to the same bits. JSON
// has no numbers for NaN and the infinities, so these are strings.
INSTANTIATE_TEST_SUITE_P(Values, FloatFormatTest,
                         ::testing::Values(FloatCase{1.0f, "1.0"}, FloatCase{0.1f, "0.1"}, FloatCase{-0.0f, "-0.0"},
                                           FloatCase{100.0f, "100.0"}, FloatCase{123456.79f, "123456.79"},
                                           FloatCase{16777216.0f, "16777216.0"}, FloatCase{1e7f, "1.0e+07"},
                                           FloatCase{1.5e-7f, "1.5e-07"}, FloatCase{FLT_MAX, "3.4028235e+38"},
                                           FloatCase{std::numeric_limits<float>::denorm_min(), "1.0e-45"},
                                           FloatCase{std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
                                           FloatCase{std::numeric_limits<float>::infinity(), "\"Infinity\""},
                                           FloatCase{-std::numeric_limits<float>::infinity(), "\"-Infinity\""}));

// Each reader, reduced to its error message ("" when it accepted the text).
using ReadError = std::string (*)(const std::string& text);
// The readers return different result types. Taking the reader as a template argument turns each
// into a plain function with one signature, so that a table of cases can hold them.
template <auto Read>
std::string ErrorOf(const std::string& text) {
  auto read = Read(text, Source);
  return read ? std::string() : read.ErrorMessage();
}
constexpr ReadError Attributes = ErrorOf<&SaveReader::Attributes>;
constexpr ReadError Integer = ErrorOf<&SaveReader::Integer>;
constexpr ReadError Integers = ErrorOf<&SaveReader::Integers>;
constexpr ReadError Texts = ErrorOf<&SaveReader::Texts>;

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RejectCase {
  const char* name;
  std::string text;
  ReadError reader;
  std::string error;  // a part of the message after "Test.database: "
};

class SaveRejectionTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(SaveRejectionTest, FailsWithTheSourceThePlaceAndWhatWasExpected) {
  const RejectCase& c = GetParam();
  const std::string message = c.reader(c.text);
  ASSERT_FALSE(message.empty()) << "accepted";
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix. The expected part may stand anywhere after it and may be cut short, as in
  // "AbstractClass".
  EXPECT_EQ(message.rfind(std::string(Source) + ": ", 0), 0u) << message;
  EXPECT_NE(message.find(c.error), std::string::npos) << message;
}

const std::string IntegersTag = Quote(ListTags::Integers);

// The place is a path such as $values[0]._value, or "(top level)" for the whole text.
// CustomizationTag shows that a known class is not enough: it must also fit the list. The numbers
// lie just outside a type: 2147483648 is one above the 32-bit maximum, 18446744073709551615 fits
// only an unsigned 64-bit integer, and 1e39 exceeds the largest float, about 3.4e38. The 200 open
// brackets are never closed, yet the depth limit of 64 is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRejectionTest,
    ::testing::Values(
        RejectCase{"ForeignType", AttributeListText("{\"$type\":\"System.IO.FileInfo, mscorlib\",\"_value\":\"x\"}"),
                   Attributes,
                   "$values[0].$type: expected the type tag of a saveable class, got the string \"System.IO.FileInfo, "
                   "mscorlib\""},
        RejectCase{"AbstractClass",
                   AttributeListText("{\"$type\":\"Implementations.Fundamentals.EquipmentAttribute, Ragduel\"}"),
                   Attributes, "$values[0].$type: expected the type tag of a saveable class"},
        RejectCase{"NotAnAttribute",
                   AttributeListText("{\"$type\":\"Implementations.Fundamentals.CustomizationTag, Ragduel\"}"),
                   Attributes, "$values[0].$type: expected a class this list holds"},
        RejectCase{
            "WrongKindOfText",
            AttributeListText("{\"$type\":\"Implementations.Fundamentals.ArmorAttribute, Ragduel\",\"_value\":3}"),
            Attributes, "$values[0]._value: expected a string or null, got the integer 3"},
        RejectCase{
            "FloatTooLarge",
            AttributeListText("{\"$type\":\"Implementations.Fundamentals.HealthAttribute, Ragduel\",\"_value\":1e39}"),
            Attributes, "$values[0]._value: expected a 32-bit float, got the number 1e39"},
        RejectCase{
            "FractionForInteger",
            AttributeListText("{\"$type\":\"Implementations.Fundamentals.AmountAttribute, Ragduel\",\"_value\":1.5}"),
            Attributes, "$values[0]._value: expected a 32-bit integer, got the number 1.5"},
        RejectCase{"ElementWithoutType", AttributeListText("{\"_value\":\"x\"}"), Attributes,
                   "$values[0]: expected an object with a \"$type\" member"},
        RejectCase{"NullElement", AttributeListText("null"), Attributes, "$values[0]: expected an object, got null"},
        RejectCase{"WrongListTag", "{\"$type\":" + IntegersTag + ",\"$values\":[]}", Attributes,
                   "$type: expected the list tag \"" + std::string(ListTags::Attributes) + "\""},
        RejectCase{"BareArray", "[]", Attributes, "(top level): expected a list object, got an array"},
        RejectCase{"MissingValues", "{\"$type\":" + IntegersTag + "}", Integers,
                   "(top level): expected a list object with a \"$values\" member"},
        RejectCase{"IntegerOutOfRange", "2147483648", Integer,
                   "(top level): expected a 32-bit integer, got the integer 2147483648"},
        RejectCase{"IntegerAsText", "\"7\"", Integer, "expected a 32-bit integer, got the string \"7\""},
        RejectCase{"HugeUnsigned", "{\"$type\":" + IntegersTag + ",\"$values\":[18446744073709551615]}", Integers,
                   "$values[0]: expected a 32-bit integer"},
        RejectCase{"NullText", "{\"$type\":" + Quote(ListTags::Texts) + ",\"$values\":[\"a\",null]}", Texts,
                   "$values[1]: expected a string, got null"},
        RejectCase{"Malformed", "{\"$type\":", Attributes, "invalid JSON: "},
        RejectCase{"Empty", "", Integer, "invalid JSON: "},
        RejectCase{"TrailingText", "7 8", Integer, "invalid JSON: "},
        RejectCase{"InvalidUtf8", AttributeListText("{\"$type\":\"\xff\"}"), Attributes, "invalid JSON: "},
        RejectCase{"TooDeep", std::string(200, '['), Attributes, "invalid JSON: nesting deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::attributes
