// The parent form's net: its seven sections, from the transom to the stem, interpolated
// across by splines.
#include "model/parent_hull.h"

#include <vector>

#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

// The parent hull: 7 sections (transom to stem) of 5 points (keel or centre line to the
// top), as fractions of length, beam and draught.
constexpr float kParentHull[7][5][3] = {
    {{0, 0, 1.56754f}, {0, 0.0528f, 1.5917f}, {0, 0.22171f, 1.77284f}, {0, 0.28506f, 2.64108f}, {0, 0.29135f, 3.48932f}},
    {{0.2088f, 0, 0.49656f}, {0.20881f, 0.18796f, 0.53622f}, {0.2088f, 0.337f, 0.9784f}, {0.2088f, 0.45607f, 2.05422f},
     {0.20882f, 0.47184f, 3.4428f}},
    {{0.41765f, 0, 0}, {0.41765f, 0.23565f, 0.07524f}, {0.41765f, 0.41555f, 0.67735f}, {0.41765f, 0.49421f, 1.91004f},
     {0.41737f, 0.51468f, 3.45474f}},
    {{0.58471f, 0, 0}, {0.58472f, 0.24072f, 0.02507f}, {0.58472f, 0.39528f, 0.7108f}, {0.58488f, 0.45356f, 2.04881f},
     {0.58472f, 0.46756f, 3.54662f}},
    {{0.75179f, 0, 0.28284f}, {0.75178f, 0.13715f, 0.44098f}, {0.75179f, 0.2095f, 0.8776f}, {0.75179f, 0.30538f, 2.38232f},
     {0.75177f, 0.34473f, 3.67786f}},
    {{0.90672f, 0, 0.8186f}, {0.90681f, 0.01887f, 0.9865f}, {0.90658f, 0.04671f, 1.29873f}, {0.90637f, 0.11195f, 2.83107f},
     {0.90672f, 0.14523f, 3.81697f}},
    {{0.9158f, 0, 0.85643f}, {0.92562f, 0, 1.17444f}, {0.93387f, 0, 1.44618f}, {0.97668f, 0, 3.03482f},
     {1, 0, 3.91366f}},
};

}  // namespace

void AddParentHull(TNavoSubdivisionSurface& Surface, float Length, float Breadth, float Draft, int32_t NCols,
                   int32_t NRows) {
  // Both counts less one are divisors below, so a count of 1 would divide by zero; such a net is
  // refused with Surface untouched.
  if (NCols < 2 || NRows < 2) return;
  TNavoSpline sections[7];
  // Points go in from the bottom up. With a breadth of 10 and a draught of 2, the top of the first
  // section becomes (0, 2.9135, 6.97864).
  for (int32_t s = 0; s < 7; ++s)
    for (const auto& p : kParentHull[s]) sections[s].Add(T3DCoordinate{p[0] * Length, p[1] * Breadth, p[2] * Draft});
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> net(static_cast<size_t>(NRows));
  for (int32_t i = 0; i < NRows; ++i) {
    TNavoSpline row;
    // Row 0 is the keel and the last row the top; 5 rows give t = 0, 0.25, 0.5, 0.75 and 1.
    const long double t = static_cast<long double>(i) / (NRows - 1);
    // Taking the sections at one t, transom first, makes the row spline run lengthwise towards the
    // stem.
    for (TNavoSpline& section : sections) row.Add(section.Value(t));
    for (int32_t k = 0; k < NCols; ++k)
      net[static_cast<size_t>(i)].push_back(
          Surface.AddControlPoint(row.Value(static_cast<long double>(k) / (NCols - 1))));
  }
  // Faces share the net's points and are wound alike: forward along row i, back along row i - 1. A
  // net of 4 rows by 6 columns gives 3 x 5 = 15 faces.
  for (size_t i = 1; i < net.size(); ++i)
    for (size_t j = 0; j + 1 < net[i].size(); ++j)
      Surface.AddControlFace({net[i][j], net[i][j + 1], net[i - 1][j + 1], net[i - 1][j]}, true);
  Surface.Initialize(1, 1, 1);
  // The stem end of the keel row. Its type is tested after Initialize, and a type other than
  // corner is kept.
  TNavoSubdivisionControlPoint* forefoot = net[0].back();
  if (forefoot->VertexType() == svCorner) forefoot->SetVertexType(svCrease);
}

}  // namespace navo
