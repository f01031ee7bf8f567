// The resistance inputs taken from a hull whose particulars are known in closed form: a
// box, upright at a draft, and its stations.
#include <gtest/gtest.h>

#include "geometry/subdivision/subdivision_layer.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "stability/resistance_extraction.h"

namespace navo {
namespace {

constexpr float kBoxL = 24, kBoxB = 6, kBoxD = 4, kBoxT = 1.5f;

// The box 0..L × -B/2..B/2 × 0..D as a symmetric layer: its starboard half, open on the
// centre plane, with every edge creased.
TNavoHydrostaticHull ExtractionBox(TNavoSubdivisionSurface& Surface) {
  testnets::TNet net = testnets::Cube(kBoxL, kBoxB / 2, kBoxD);
  net.Faces.erase(net.Faces.begin() + 2);  // the face at y = 0
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  testnets::Build(Surface, net);
  Surface.GetLayer(0)->SetSymmetric(true);
  Surface.Rebuild();
  return HydrostaticHullFromSurface(Surface);
}

TNavoHydrostaticSettings ExtractionSettings() {
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = kBoxL;
  settings.ProjectBeam = kBoxB;
  settings.ProjectMainframeLocation = kBoxL / 2;
  return settings;
}

TEST(ResistanceExtraction, ABoxGivesItsClosedFormParticulars) {
  TNavoSubdivisionSurface surface;
  const TNavoHydrostaticHull hull = ExtractionBox(surface);
  TNavoSharedInputData inputs;
  inputs.Clear(kBoxT);
  inputs.FEntranceAngle = 0;
  ExtractVariablesFromHull(inputs, hull, ExtractionSettings());
  const struct {
    const char* What;
    float Value, Expected;
  } rows[] = {
      {"Los", inputs.FLengthOverSurface, kBoxL},
      {"Lwl", inputs.FLwl, kBoxL},
      {"Bwl", inputs.FBwl, kBoxB},
      {"Lpp", inputs.FLpp, kBoxL},
      {"Beam", inputs.FBeam, kBoxB},
      {"displacement", inputs.FDisplacement, kBoxL * kBoxB * kBoxT * 1.025f},
      {"Am", inputs.FAm, kBoxB * kBoxT},
      {"Awp", inputs.FAwp, kBoxL * kBoxB},
      {"LCF", inputs.FLCF, kBoxL / 2},
      {"wetted surface", inputs.FWettedSurface, kBoxL * kBoxB + 2 * (kBoxL + kBoxB) * kBoxT},
      {"LCB", inputs.FLongitudinalCOB, kBoxL / 2},
  };
  for (const auto& row : rows) EXPECT_NEAR(row.Value, row.Expected, 1e-3f * row.Expected) << row.What;
  EXPECT_GT(inputs.FEntranceAngle, 0.0f);
  // The transom and bulb are left alone while their switches are off.
  EXPECT_EQ(inputs.FTransomArea, 0.0f);
  EXPECT_EQ(inputs.FTransverseBulbArea, 0.0f);
}

TEST(ResistanceExtraction, TransomAndBulbAreTheSubmergedStationsAtTheirPlaces) {
  TNavoSubdivisionSurface surface;
  const TNavoHydrostaticHull hull = ExtractionBox(surface);
  TNavoSharedInputData inputs;
  inputs.Clear(kBoxT);
  inputs.FExtractFromHull = false;
  inputs.FExtractTransomarea = true;
  inputs.FTransomLocation = 0.5f;
  inputs.FExtractBulbArea = true;
  inputs.FBulbLocation = 23;
  ExtractVariablesFromHull(inputs, hull, ExtractionSettings());
  EXPECT_NEAR(inputs.FTransomArea, kBoxB * kBoxT, 1e-3);
  EXPECT_NEAR(inputs.FTransverseBulbArea, kBoxB * kBoxT, 1e-3);
  EXPECT_NEAR(inputs.FCentreOfBulbArea, kBoxT / 2, 1e-4);
  EXPECT_EQ(inputs.FLwl, 0.0f);  // the hull's particulars were not asked for
  // A station outside the hull has nothing submerged.
  inputs.FTransomLocation = -5;
  ExtractVariablesFromHull(inputs, hull, ExtractionSettings());
  EXPECT_EQ(inputs.FTransomArea, 0.0f);
}

TEST(ResistanceExtraction, AHullOutOfTheWaterGivesZerosNotNonsense) {
  TNavoSubdivisionSurface surface;
  const TNavoHydrostaticHull hull = ExtractionBox(surface);
  TNavoSharedInputData inputs;
  inputs.Clear(-1);
  ExtractVariablesFromHull(inputs, hull, ExtractionSettings());
  EXPECT_EQ(inputs.FLwl, 0.0f);
  EXPECT_EQ(inputs.FDisplacement, 0.0f);
  EXPECT_EQ(inputs.FLCF, 0.0f);
}

}  // namespace
}  // namespace navo
