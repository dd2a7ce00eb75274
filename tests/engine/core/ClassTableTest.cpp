/*
 * Checks a table keyed by runtime class, where an object without an entry of its own is served by
 * that of a base class.
 */
#include <gtest/gtest.h>

#include "engine/core/ClassTable.h"

namespace ragduel::engine {
namespace {

struct Shape {
  virtual ~Shape() = default;
};
struct Circle : Shape {};
struct Ring : Circle {};

using Table = ClassTable<Shape, int>;

TEST(ClassTableTest, AKeyAddedAfterACachedBaseAnswerTakesOverItsOwnClass) {
  Table table;
  ASSERT_TRUE(table.Add(ClassKey<Shape>::Of<Circle>(), 1));
  const Ring ring;
  ASSERT_NE(table.Find(ring), nullptr);
  EXPECT_EQ(*table.Find(ring), 1);  // cached under Ring now

  // The lookups above remembered Circle's value 1 for Ring. Adding Ring's own key must replace
  // that answer, or Find would go on returning 1.
  EXPECT_TRUE(table.Add(ClassKey<Shape>::Of<Ring>(), 2)) << "a cached class is not a key";
  EXPECT_EQ(*table.Find(ring), 2);
  EXPECT_FALSE(table.Add(ClassKey<Shape>::Of<Ring>(), 3)) << "a key is added once";
  EXPECT_EQ(*table.Find(ring), 2);
  EXPECT_EQ(table.Find(Shape{}), nullptr) << "a base class is not served by a derived key";
}

TEST(ClassTableTest, ClassNamesAreReadable) {
  EXPECT_EQ(ClassKey<Shape>::Of<Ring>().Name(), "ragduel::engine::(anonymous namespace)::Ring");
}

}  // namespace
}  // namespace ragduel::engine
