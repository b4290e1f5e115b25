#include "platform/vehicle_sim/RowSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace g51 {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RowSolver, BilateralRowLocksTwoShaftsConservingMomentum) {
  // Shaft 0: 2 kg m^2 at 10 rad/s; shaft 1: 0.5 kg m^2 at -4 rad/s.
  std::array<double, 2> v{10, -4};
  const std::array<double, 2> invI{0.5, 2.0};
  RowSolver s;
  s.add({{0, 1.0}, {1, -1.0}}, -kInf, kInf);
  s.solve(v, invI, 1);
  const double common = (2 * 10 + 0.5 * -4) / 2.5;
  EXPECT_NEAR(v[0], common, 1e-12);
  EXPECT_NEAR(v[1], common, 1e-12);
}

TEST(RowSolver, ClampedRowSlipsAtItsLimit) {
  // A clutch that can pass 3 Nm s of impulse this step: the speeds close by exactly that.
  std::array<double, 2> v{10, 0};
  const std::array<double, 2> invI{1.0, 1.0};
  RowSolver s;
  const int row = s.add({{0, 1.0}, {1, -1.0}}, -3, 3);
  s.solve(v, invI, 8);
  EXPECT_NEAR(s.impulse(row), -3, 1e-12);
  EXPECT_NEAR(v[0], 7, 1e-12);
  EXPECT_NEAR(v[1], 3, 1e-12);
}

TEST(RowSolver, GearedRowHoldsTheRatio) {
  // w0 - 3 w1 = 0, as a clutch locked in a gear of ratio 3.
  std::array<double, 2> v{30, 0};
  const std::array<double, 2> invI{1.0 / 0.2, 1.0 / 8.0};
  RowSolver s;
  s.add({{0, 1.0}, {1, -3.0}}, -kInf, kInf);
  s.solve(v, invI, 1);
  EXPECT_NEAR(v[0], 3 * v[1], 1e-9);
  EXPECT_GT(v[1], 0);
}

TEST(RowSolver, SoftRowActsAsAnImplicitDamper) {
  // One dof, m = 2 kg, damper c = 50 N s/m over h = 0.01 s: v' = v / (1 + c h / m).
  std::array<double, 1> v{4};
  const std::array<double, 1> invM{0.5};
  const double c = 50, h = 0.01;
  RowSolver s;
  s.add({{0, 1.0}}, -kInf, kInf, 1.0 / (c * h));
  s.solve(v, invM, 50);
  EXPECT_NEAR(v[0], 4 / (1 + c * h * 0.5), 1e-9);
}

TEST(RowSolver, FrictionPairStaysInsideItsCircle) {
  std::array<double, 2> v{3, 4};
  const std::array<double, 2> invM{1.0, 1.0};
  RowSolver s;
  const int a = s.add({{0, 1.0}}, -10, 10);
  const int b = s.add({{1, 1.0}}, -10, 10);
  s.pairFriction(a, b, 2.5);
  s.solve(v, invM, 20);
  EXPECT_NEAR(std::hypot(s.impulse(a), s.impulse(b)), 2.5, 1e-9);
  EXPECT_NEAR(v[0], 1.5, 1e-6);  // slowed along the slide direction (3, 4) / 5
  EXPECT_NEAR(v[1], 2.0, 1e-6);
}

TEST(RowSolver, KeyedRowsStartFromTheirLastImpulse) {
  std::array<double, 1> v{0};
  const std::array<double, 1> invM{1.0};
  RowSolver s;
  s.add({{0, 1.0}}, -5, 5, 0, 7);
  v[0] = 2;
  s.solve(v, invM, 4);
  EXPECT_NEAR(s.impulse(0), -2, 1e-12);

  // Next step, no iterations: the warm impulse alone is applied.
  s.clear();
  v[0] = 2;
  s.add({{0, 1.0}}, -5, 5, 0, 7);
  s.solve(v, invM, 0);
  EXPECT_NEAR(v[0], 0, 1e-12);
  // An unkeyed row, or after forgetting, starts from nothing.
  s.clear();
  s.forgetWarmStart();
  v[0] = 2;
  s.add({{0, 1.0}}, -5, 5, 0, 7);
  s.solve(v, invM, 0);
  EXPECT_EQ(v[0], 2);
}

TEST(RowSolver, MalformedRowsAreRejected) {
  RowSolver s;
  EXPECT_THROW(s.add({}, -1, 1), std::invalid_argument);
  EXPECT_THROW(s.add({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, -1, 1), std::invalid_argument);
  EXPECT_THROW(s.add({{0, 1}}, 1, -1), std::invalid_argument);
  EXPECT_THROW(s.add({{0, 1}}, -1, 1, 0, RowSolver::kMaxWarmKeys), std::invalid_argument);
  EXPECT_THROW(s.pairFriction(0, 0, 1), std::invalid_argument);
  s.add({{5, 1.0}}, -1, 1);
  std::array<double, 2> v{};
  const std::array<double, 2> invM{1, 1};
  EXPECT_THROW(s.solve(v, invM, 1), std::out_of_range) << "a dof past the arrays";
}

}  // namespace
}  // namespace g51
