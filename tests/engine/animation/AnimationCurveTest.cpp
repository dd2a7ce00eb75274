#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace ragduel::engine::animation {
namespace {

struct CurveCase {
  std::string name;
  AnimationCurve curve;
  float time;
  float expected;
};

// Keys (0, 0, out 1), (2, 4, in 6 / out -2), (3, 1, in 0): the middle key's two tangents differ,
// so a segment that reads the wrong side of it gives a different value.
AnimationCurve ThreeKeys() { return AnimationCurve({{0, 0, 0, 1}, {2, 4, 6, -2}, {3, 1, 0, 0}}); }

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, MatchesHandComputedValue) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

constexpr float Infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveEvaluation,
    ::testing::Values(
        // At keys.
        CurveCase{"AtFirstKey", ThreeKeys(), 0.0f, 0.0f}, CurveCase{"AtMiddleKey", ThreeKeys(), 2.0f, 4.0f},
        CurveCase{"AtLastKey", ThreeKeys(), 3.0f, 1.0f},
        // Between keys: h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1.
        CurveCase{"HermiteQuarter", ThreeKeys(), 0.5f, 0.34375f},            // 0.140625*2*1 + 0.15625*4 - 0.046875*2*6
        CurveCase{"HermiteHalf", ThreeKeys(), 1.0f, 0.75f},                  // 0.125*2*1 + 0.5*4 - 0.125*2*6
        CurveCase{"SecondSegmentUsesOutTangent", ThreeKeys(), 2.5f, 2.25f},  // 0.5*4 + 0.125*(-2) + 0.5*1
        // Outside: the end values hold.
        CurveCase{"BeforeFirstKey", ThreeKeys(), -5.0f, 0.0f}, CurveCase{"AfterLastKey", ThreeKeys(), 99.0f, 1.0f},
        CurveCase{"Empty", AnimationCurve(), 0.5f, 0.0f},
        CurveCase{"SingleKeyEverywhere", AnimationCurve({{1, 7, 3, 3}}), 0.2f, 7.0f},
        // Factories.
        CurveCase{"ConstantInside", AnimationCurve::Constant(0, 1, 7), 0.3f, 7.0f},
        CurveCase{"LinearIsStraight", AnimationCurve::Linear(1, 2, 3, 6), 1.5f, 3.0f},
        CurveCase{"LinearClampsBefore", AnimationCurve::Linear(1, 2, 3, 6), 0.0f, 2.0f},
        CurveCase{"LinearClampsAfter", AnimationCurve::Linear(1, 2, 3, 6), 10.0f, 6.0f},
        CurveCase{"LinearOfOneInstantIsAStep", AnimationCurve::Linear(1, 2, 1, 6), 1.0f, 6.0f},
        CurveCase{"EaseInOutMidpoint", AnimationCurve::EaseInOut(0, 0, 1, 10), 0.5f, 5.0f},
        CurveCase{"EaseInOutStartsSlowly", AnimationCurve::EaseInOut(0, 0, 1, 10), 0.25f, 1.5625f},
        // Keys given out of order are sorted; keys at one time form a step taken at that time.
        CurveCase{"UnsortedKeys", AnimationCurve({{2, 4, 0, 0}, {0, 0, 0, 0}}), 1.0f, 2.0f},
        CurveCase{"StepAtEqualTimes", AnimationCurve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}), 1.0f,
                  5.0f},
        CurveCase{"InfiniteTangentHolds", AnimationCurve({{0, 1, 0, Infinity}, {1, 3, 0, 0}}), 0.9f, 1.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
  curve.AddKey({1, 5, 0, 0});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.Keys()[1].time, 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
  EXPECT_FLOAT_EQ(curve.EndTime(), 2.0f);
}

}  // namespace
}  // namespace ragduel::engine::animation
