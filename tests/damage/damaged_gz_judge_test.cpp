// The port wing of the barge flooded, judged past the wall-sided range by independent
// code: scipy finds, at each heel, the waterline of the box less the wing's water (μ over
// x 40–60) holding the displacement, and the lever follows from the centroids of the
// clipped sections. The bilge emerges at 23.24°, the port deck edge goes under near 30°.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "damage/damage_case.h"
#include "damage/damaged_barge.h"
#include "support/python_judge.h"

namespace navo::test {
namespace {

// Input: one heel (degrees) a line. Output: the judged GZ a line, then the equilibrium.
constexpr const char* kJudge = R"PY(
import sys, math
from scipy.optimize import brentq
L, B, D, rho, mu, l = 100.0, 20.0, 10.0, 1.025, 0.95, 20.0
V, KG = 8200.0 / rho, 6.0
box = [(-10.0, 0.0), (10.0, 0.0), (10.0, 10.0), (-10.0, 10.0)]
wing = [(6.0, 0.0), (10.0, 0.0), (10.0, 10.0), (6.0, 10.0)]

def clip(poly, n, k):
    out = []
    for i in range(len(poly)):
        p, q = poly[i], poly[(i + 1) % len(poly)]
        dp, dq = n[0] * p[0] + n[1] * p[1] - k, n[0] * q[0] + n[1] * q[1] - k
        if dp <= 0: out.append(p)
        if (dp < 0 < dq) or (dq < 0 < dp):
            t = dp / (dp - dq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out

def area(poly):
    a = cy = cz = 0.0
    for i in range(len(poly)):
        (y0, z0), (y1, z1) = poly[i], poly[(i + 1) % len(poly)]
        c = y0 * z1 - y1 * z0
        a += c; cy += (y0 + y1) * c; cz += (z0 + z1) * c
    if abs(a) < 1e-12: return 0.0, 0.0, 0.0
    return a / 2, cy / (3 * a), cz / (3 * a)

def body(phi, k):
    n = (-math.sin(phi), math.cos(phi))  # port (+y) down
    a1, y1, z1 = area(clip(box, n, k))
    a2, y2, z2 = area(clip(wing, n, k))
    v = L * a1 - mu * l * a2
    return v, (L * a1 * y1 - mu * l * a2 * y2) / v if v > 0 else 0, (L * a1 * z1 - mu * l * a2 * z2) / v if v > 0 else 0

def gz(deg):
    phi = math.radians(deg)
    k = brentq(lambda k: body(phi, k)[0] - V, -15, 15, xtol=1e-12)
    _, yb, zb = body(phi, k)
    return yb * math.cos(phi) + (zb - KG) * math.sin(phi)

for line in open(sys.argv[1]):
    if line.strip(): print("%.6f" % gz(float(line)))
print("%.6f" % brentq(gz, 0.0, 10.0, xtol=1e-10))
)PY";

TEST(DamagedGZJudge, PastTheBilgeAndTheDeckEdgeTheLeverIsTheExactBoxs) {
  const std::vector<float> angles{0, 10, 20, 23.24f, 25, 30, 35, 40, 50};
  TDamagedBarge barge;
  TNavoDamageCase damage(&barge.Host);
  damage.AddTank(&barge.PortWing());
  TNavoDetDamageCaseSolution solution(&damage);
  ASSERT_TRUE(damage.Solve(&barge.Hydrostatics(), {kL / 2, 0, 6}, 8200, nullptr, angles, solution, dsLostBuoyancy));
  ASSERT_EQ(solution.NGZData(), static_cast<int32_t>(angles.size()));

  std::string input, output;
  for (float a : angles) input += std::to_string(a) + "\n";
  ASSERT_TRUE(test::RunPython(kJudge, input, output));
  std::istringstream judged(output);
  for (size_t i = 0; i < angles.size(); ++i) {
    double expected = 0;
    ASSERT_TRUE(judged >> expected) << output;
    const TNavoDamageStabilityData& r = solution.Stabilitydata()[i];
    EXPECT_NEAR(r.Angle, angles[i], 1e-4);
    EXPECT_NEAR(r.GZ, expected, 0.003) << angles[i] << "°";
    EXPECT_NEAR(r.Trim, 0.0f, 0.003) << angles[i] << "°";
  }
  double equilibrium = 0;
  ASSERT_TRUE(judged >> equilibrium) << output;
  EXPECT_NEAR(equilibrium, 4.761, 0.001);
  // The lever keeps rising past the bilge, the wall-sided formula would keep it growing
  // as tan²; the exact box bends it down after the deck edge.
  const auto& r = solution.Stabilitydata();
  EXPECT_GT(r[5].GZ, r[4].GZ);
  EXPECT_LT(r[8].GZ - r[7].GZ, r[6].GZ - r[5].GZ);
}

}  // namespace
}  // namespace navo::test
