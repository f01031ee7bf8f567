// The numerics of the hull-form transformation judged by scipy and numpy: Simpson's
// weights for unequal spacing, the clamped panel fractions, Lackenby's coefficients of a
// parabolic sectional-area curve and the exact change of φ by one shift.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "commands/edit/hullform_transformation.h"
#include "support/command_output.h"

namespace navo::test {
namespace {

std::string PythonList(const std::vector<double>& V) {
  std::ostringstream out;
  out.precision(17);
  out << "[";
  for (double v : V) out << v << ",";
  out << "]";
  return out.str();
}

double PythonNumber(const std::string& Script) {
  std::string output;
  const auto status = CommandOutput("/usr/bin/python3 -c '" + Script + "'", output);
  EXPECT_EQ(status, 0) << output;
  return std::stod(output);
}

TEST(HullformIntegration, UnequalSimpsonMatchesScipy) {
  std::vector<double> x, y;
  for (int32_t i = 0; i < 41; ++i) {
    const double t = i / 40.0;
    x.push_back(3.0 + 47.0 * t + 2.5 * std::sin(7 * t));  // unequal, increasing
    y.push_back(10 * std::exp(-t) * std::cos(3 * t) + 1);
  }
  const std::vector<double> w = UnequalSimpsonWeights(x);
  double ours = 0;
  for (size_t i = 0; i < x.size(); ++i) ours += w[i] * y[i];
  ours /= 3;
  const double scipy = PythonNumber("from scipy.integrate import simpson; print(repr(simpson(" + PythonList(y) + ", x=" + PythonList(x) +
                              ")))");
  EXPECT_NEAR(ours, scipy, 1e-9 * std::fabs(scipy));
}

TEST(HullformIntegration, PanelFractionsAreClampedAndTinyPanelsSkipped) {
  struct TCase {
    std::vector<double> X;
    double R;  // the fraction the middle station is held at
  };
  for (const TCase& c : {TCase{{0, 0.001, 1}, 0.01}, TCase{{0, -0.005, 1}, -0.01}, TCase{{0, 0.999, 1}, 0.99},
                         TCase{{0, 0.5, 1}, 0.5}}) {
    const std::vector<double> w = UnequalSimpsonWeights(c.X);
    const double h = 1, r = c.R;
    EXPECT_NEAR(w[0], h / 2 * (3 * r - 1) / r, 1e-12) << r;
    EXPECT_NEAR(w[1], h / 2 / (r * (1 - r)), 1e-12) << r;
    EXPECT_NEAR(w[2], h / 2 * (2 - 3 * r) / (1 - r), 1e-12) << r;
  }
  const std::vector<double> w = UnequalSimpsonWeights({1, 1 + 4e-7, 1 + 8e-7, 2, 3});
  EXPECT_EQ(w[0], 0.0);
  EXPECT_EQ(w[1], 0.0);
  EXPECT_GT(w[3], 0.0);
}

// A parabolic sectional-area curve A = 1 - u² on a half of length 1, u from the mainframe.
TEST(HullformIntegration, ParabolicHalfGivesLackenbysValues) {
  std::vector<double> u, a;
  for (int32_t i = 0; i < 41; ++i) {
    u.push_back(i / 40.0);
    a.push_back(1 - u.back() * u.back());
  }
  const std::vector<double> w = UnequalSimpsonWeights(u);
  double s0 = 0, s1 = 0, s2 = 0;
  for (size_t i = 0; i < u.size(); ++i) {
    s0 += w[i] * a[i];
    s1 += w[i] * a[i] * u[i];
    s2 += w[i] * a[i] * u[i] * u[i];
  }
  const double phi = s0 / 3, xBar = s1 / s0, k = std::sqrt(s2 / s0);
  EXPECT_NEAR(phi, 2.0 / 3, 1e-12);
  EXPECT_NEAR(xBar, 0.375, 1e-12);
  EXPECT_NEAR(k, 1 / std::sqrt(5.0), 1e-6);
  THalfBodyData half;
  CalculateLackenbyCoefficients(half, phi, xBar, k, 0);
  EXPECT_NEAR(half.A, 1.0 / 6, 1e-6);
  EXPECT_NEAR(half.B, 0.6, 1e-5);
  EXPECT_NEAR(half.C, ((1 - phi) * 0.6 - 0.25 * phi), 1e-5);
}

TEST(HullformIntegration, OneShiftChangesPhiByExactlyDeltaPhi) {
  const double A = 1.0 / 6, dPhi = 0.02;
  std::vector<double> moved, area;
  for (int32_t i = 0; i <= 2000; ++i) {
    const double u = i / 2000.0;
    moved.push_back(u + LackenbyShift(u, A, dPhi));
    area.push_back(1 - u * u);
  }
  const double phi = PythonNumber("import numpy as np; from scipy.integrate import simpson; print(repr(simpson(np.array(" +
                            PythonList(area) + "), x=np.array(" + PythonList(moved) + "))))");
  EXPECT_NEAR(phi, 2.0 / 3 + dPhi, 1e-9);
}

}  // namespace
}  // namespace navo::test
