// Wind silhouettes: areas, centroids and the wind arm at a waterline, against the
// shoelace formula; the record at every version gate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "model/wind_silhouette.h"
#include "model_fixture.h"

namespace navo {
namespace {

T3DPlane WaterlineAt(float Draft) { return T3DPlane{0.0f, 0.0f, 1.0f, -Draft}; }

// A contour of straight sides through (x, z) corners.
TNavoWindSilhouetteItem* AddPolygon(TNavoWindSilhouette& Silhouette, const std::vector<std::pair<float, float>>& XZ) {
  TNavoWindSilhouetteItem* item = Silhouette.AddItem();
  for (size_t i = 0; i < XZ.size(); ++i) {
    item->Curve().Add(T3DCoordinate{XZ[i].first, 0.0f, XZ[i].second});
    item->Curve().SetKnuckle(static_cast<int32_t>(i), true);
  }
  return item;
}

// The shoelace area and centroid of the part of a polygon at or below (Below) or at or
// above a horizontal line, clipped exactly.
void ShoelaceClipped(const std::vector<std::pair<double, double>>& P, double Z, bool Below, double& A, double& Cx,
                     double& Cz) {
  std::vector<std::pair<double, double>> c;
  const auto inside = [&](const std::pair<double, double>& p) { return Below ? p.second <= Z : p.second >= Z; };
  for (size_t i = 0; i < P.size(); ++i) {
    const auto& a = P[i];
    const auto& b = P[(i + 1) % P.size()];
    if (inside(a)) c.push_back(a);
    if (inside(a) != inside(b)) {
      const double t = (Z - a.second) / (b.second - a.second);
      c.emplace_back(a.first + t * (b.first - a.first), Z);
    }
  }
  A = Cx = Cz = 0.0;
  for (size_t i = 0; i < c.size(); ++i) {
    const auto& a = c[i];
    const auto& b = c[(i + 1) % c.size()];
    const double cross = a.first * b.second - b.first * a.second;
    A += cross / 2.0;
    Cx += (a.first + b.first) * cross / 6.0;
    Cz += (a.second + b.second) * cross / 6.0;
  }
  if (A != 0.0) {
    Cx /= A;
    Cz /= A;
  }
  A = std::fabs(A);
}

TEST(WindSilhouette, BoxGivesLateralAndWindAreasAtTheirCentres) {
  struct TCase {
    float L, H, T;
  };
  for (const TCase& c : {TCase{10, 4, 2}, TCase{120, 18, 7}, TCase{35.5f, 9, 1.25f}}) {
    SCOPED_TRACE(c.L);
    TNavoWindSilhouette s(nullptr);
    AddPolygon(s, {{0, 0}, {c.L, 0}, {c.L, c.H}, {0, c.H}});
    const TNavoWindSilhouetteAreaData a = s.CalculateWindArea(WaterlineAt(c.T));
    EXPECT_NEAR(a.LateralArea, c.L * c.T, 1e-4 * c.L * c.H);
    EXPECT_NEAR(a.LateralCE.Z, c.T / 2, 1e-4);
    EXPECT_NEAR(a.LateralCE.X, c.L / 2, 1e-3);
    EXPECT_NEAR(a.WindArea, c.L * (c.H - c.T), 1e-4 * c.L * c.H);
    EXPECT_NEAR(a.WindCE.Z, (c.H + c.T) / 2, 1e-4);
    EXPECT_NEAR(a.WindArm, c.H / 2, 1e-4);
    EXPECT_EQ(a.SailArea, 0.0f);
  }
}

TEST(WindSilhouette, TrianglesAndTrapezoidsMatchTheShoelaceCentroid) {
  const std::vector<std::vector<std::pair<double, double>>> shapes = {
      {{0, 0}, {12, 0}, {5, 9}},                    // triangle
      {{0, 0}, {20, 0}, {16, 6}, {3, 6}},           // trapezoid
      {{2, 1}, {30, -0.5}, {34, 8}, {22, 11}, {0, 7}},  // irregular pentagon
      {{0, 6}, {8, 0}, {16, 6}, {8, 3}},            // concave arrowhead
  };
  for (size_t k = 0; k < shapes.size(); ++k) {
    for (const double draft : {0.5, 2.75, 4.0}) {
      SCOPED_TRACE(::testing::Message() << "shape " << k << " draft " << draft);
      TNavoWindSilhouette s(nullptr);
      std::vector<std::pair<float, float>> xz;
      for (const auto& p : shapes[k]) xz.emplace_back(static_cast<float>(p.first), static_cast<float>(p.second));
      AddPolygon(s, xz);
      const TNavoWindSilhouetteAreaData a = s.CalculateWindArea(WaterlineAt(static_cast<float>(draft)));
      double A, cx, cz;
      ShoelaceClipped(shapes[k], draft, true, A, cx, cz);
      EXPECT_NEAR(a.LateralArea, A, 1e-4 * (1 + A));
      if (A > 1e-6) {
        EXPECT_NEAR(a.LateralCE.X, cx, 1e-4 * (1 + std::fabs(cx)));
        EXPECT_NEAR(a.LateralCE.Z, cz, 1e-4 * (1 + std::fabs(cz)));
      }
      double B, bx, bz;
      ShoelaceClipped(shapes[k], draft, false, B, bx, bz);
      EXPECT_NEAR(a.WindArea, B, 1e-4 * (1 + B));
      if (B > 1e-6) {
        EXPECT_NEAR(a.WindCE.X, bx, 1e-4 * (1 + std::fabs(bx)));
        EXPECT_NEAR(a.WindCE.Z, bz, 1e-4 * (1 + std::fabs(bz)));
      }
    }
  }
}

TEST(WindSilhouette, SailsCargoAndEmptySidesFollowTheirKind) {
  TNavoWindSilhouette s(nullptr);
  AddPolygon(s, {{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  TNavoWindSilhouetteItem* sail = AddPolygon(s, {{4, 4}, {6, 4}, {5, 14}});
  sail->FContourItemType = wtSail;
  TNavoWindSilhouetteItem* box = AddPolygon(s, {{1, 4}, {3, 4}, {3, 6}, {1, 6}});
  box->FSilhouetteType = wtContainers;
  const TNavoWindSilhouetteAreaData a = s.CalculateWindArea(WaterlineAt(2));
  // The container adds nothing; the sail adds to the wind area and is the sail area.
  EXPECT_NEAR(a.LateralArea, 20.0f, 1e-4);
  EXPECT_NEAR(a.SailArea, 10.0f, 1e-4);
  EXPECT_NEAR(a.SailCE.Z, 4 + 10.0f / 3, 1e-4);
  EXPECT_NEAR(a.WindArea, 30.0f, 1e-4);
  EXPECT_NEAR(a.WindCE.Z, (20 * 3 + 10 * (4 + 10.0 / 3)) / 30, 1e-4);
  EXPECT_EQ(box->Color(), kCargoSilhouetteColor);

  // Everything above the waterline: no lateral area, so no arm.
  const TNavoWindSilhouetteAreaData dry = s.CalculateWindArea(WaterlineAt(-1));
  EXPECT_EQ(dry.LateralArea, 0.0f);
  EXPECT_EQ(dry.WindArm, 0.0f);
  // A contour of two points is no polygon on either side.
  TNavoWindSilhouette line(nullptr);
  AddPolygon(line, {{0, 0}, {5, 5}});
  const TNavoWindSilhouetteAreaData none = line.CalculateWindArea(WaterlineAt(2));
  EXPECT_EQ(none.LateralArea, 0.0f);
  EXPECT_EQ(none.WindArea, 0.0f);
}

// A 32 m tug's side: the hull with a raked transom, a sheer and a curved stem (points
// joined smoothly), and a deckhouse of straight sides.
void AddTug(TNavoWindSilhouette& Silhouette) {
  TNavoWindSilhouetteItem* hull = Silhouette.AddItem();
  const std::pair<float, float> outline[] = {{1.2f, 0.0f},  {27.6f, 0.0f}, {30.1f, 0.55f}, {31.4f, 2.1f},
                                             {32.0f, 5.35f}, {24.0f, 4.71f}, {12.0f, 4.38f}, {0.0f, 4.52f},
                                             {0.35f, 1.55f}};
  for (const auto& [x, z] : outline) hull->Curve().Add(T3DCoordinate{x, 0.0f, z});
  for (const int32_t corner : {0, 4, 7, 8}) hull->Curve().SetKnuckle(corner, true);
  AddPolygon(Silhouette, {{9.4f, 4.4f}, {21.7f, 4.4f}, {21.7f, 7.15f}, {17.3f, 7.15f}, {17.3f, 9.6f}, {9.4f, 9.6f}});
}

// Each contour's own sampled outline clipped at the waterline, summed.
void ClippedOutlines(const TNavoWindSilhouette& Silhouette, double Draft, double& Lateral, double& Wind) {
  Lateral = Wind = 0.0;
  for (int32_t i = 0; i < Silhouette.Count(); ++i) {
    std::vector<std::pair<double, double>> xz;
    for (const T3DCoordinate& p : Silhouette.Items(i)->Outline()) xz.emplace_back(p.X, p.Z);
    double a, cx, cz;
    ShoelaceClipped(xz, Draft, true, a, cx, cz);
    Lateral += a;
    ShoelaceClipped(xz, Draft, false, a, cx, cz);
    Wind += a;
  }
}

TEST(WindSilhouette, AreasAtEveryWaterlineAreTheOutlineClippedThere) {
  TNavoWindSilhouette s(nullptr);
  AddTug(s);
  // 63 waterlines from just above the keel to above the transom's corner, 5 cm apart, and
  // a finer run where the stem and the transom are crossed at a slant.
  std::vector<double> drafts;
  for (int32_t k = 1; k <= 63; ++k) drafts.push_back(0.05 * k);
  for (int32_t k = 0; k < 200; ++k) drafts.push_back(1.4 + 0.00731 * k);
  for (const double draft : drafts) {
    SCOPED_TRACE(::testing::Message() << "draught " << draft);
    const TNavoWindSilhouetteAreaData a = s.CalculateWindArea(WaterlineAt(static_cast<float>(draft)));
    double lateral, wind;
    ClippedOutlines(s, static_cast<float>(draft), lateral, wind);
    EXPECT_NEAR(a.LateralArea, lateral, 1e-3 * lateral);
    EXPECT_NEAR(a.WindArea, wind, 1e-3 * wind);
  }
}

TEST(WindSilhouette, CheckWindingMakesTheContourAnticlockwise) {
  TNavoWindSilhouette s(nullptr);
  TNavoWindSilhouetteItem* item = AddPolygon(s, {{0, 0}, {0, 4}, {10, 4}, {10, 0}});
  item->CheckWinding();
  EXPECT_EQ(item->Curve().Points(0).X, 10.0f);
  EXPECT_EQ(item->Curve().Points(3).X, 0.0f);
  item->CheckWinding();
  EXPECT_EQ(item->Curve().Points(0).X, 10.0f);
}

TEST(WindSilhouetteRecord, RoundTripsAtEveryVersionGate) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoWindSilhouette* s = ship.AddWindSilhouette();
  s->SetDescription("Loaded");
  s->SetSilhouetteHullType(htSharpBilge);
  s->SetBilgeKeelArea(12.5f);
  s->SetAllowAutomaticUpdate(false);
  s->FSelected = false;
  TNavoWindSilhouetteItem* item = AddPolygon(*s, {{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  item->FDescription = "Hull";
  item->FContourItemType = wtSail;
  item->FAutoGenerated = true;
  item->FSilhouetteType = wtCrane;
  item->SetColor(0x00123456);
  struct TRow {
    TNavoFileVersion Version;
    bool Selected, AllowUpdate;
    TNavoWeightGroupCargoType Cargo;
    TColor Color;
  };
  const TColor preset = ship.Preferences().FSilhouetteColor;
  for (const TRow& row : {TRow{fv310, true, true, wtNormal, preset}, TRow{fv313, false, true, wtNormal, preset},
                          TRow{fv323, false, false, wtCrane, preset}, TRow{fv351, false, false, wtCrane, 0x00123456},
                          TRow{CurrentFileVersion, false, false, wtCrane, 0x00123456}}) {
    SCOPED_TRACE(static_cast<int>(row.Version));
    TNavoFileBuffer buffer;
    buffer.SetVersion(row.Version);
    s->SaveBinary(buffer);
    buffer.Reset();
    TNavoWindSilhouette read(&ship);
    read.LoadBinary(buffer);
    ASSERT_FALSE(buffer.Error());
    EXPECT_EQ(buffer.BytesLeft(), 0);
    EXPECT_EQ(read.Description(), "Loaded");
    EXPECT_EQ(read.SilhouetteHullType(), htSharpBilge);
    EXPECT_EQ(read.BilgeKeelArea(), 12.5f);
    EXPECT_EQ(read.FSelected, row.Selected);
    EXPECT_EQ(read.AllowAutomaticUpdate(), row.AllowUpdate);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Items(0)->FDescription, "Hull");
    EXPECT_EQ(read.Items(0)->FContourItemType, wtSail);
    EXPECT_TRUE(read.Items(0)->FAutoGenerated);
    EXPECT_EQ(read.Items(0)->FSilhouetteType, row.Cargo);
    EXPECT_EQ(read.Items(0)->Curve().NumberOfPoints(), 4);
    // The colour a cargo contour keeps is its own; it shows in the cargo colour.
    read.Items(0)->FSilhouetteType = wtNormal;
    EXPECT_EQ(read.Items(0)->Color(), row.Color);
  }
}

TEST(WindSilhouetteRecord, DamagedRecordsAreRefused) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoWindSilhouette* s = ship.AddWindSilhouette();
  AddPolygon(*s, {{0, 0}, {10, 0}, {10, 4}});
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  s->SaveBinary(buffer);
  // Hull type out of range, and an item count beyond the bytes left.
  struct TCase {
    int32_t Offset;
    int32_t Value;
  };
  const int32_t typeOffset = 4;  // after the empty description
  const int32_t countOffset = 4 + 4 + 4 + 1 + 1;
  const std::vector<uint8_t> whole = test::Bytes(buffer);
  for (const TCase& c : {TCase{typeOffset, 7}, TCase{countOffset, 1000000}, TCase{countOffset, -1}}) {
    SCOPED_TRACE(c.Value);
    std::vector<uint8_t> bytes = whole;
    std::memcpy(bytes.data() + c.Offset, &c.Value, 4);
    TNavoFileBuffer damaged;
    damaged.SetVersion(CurrentFileVersion);
    damaged.Add(std::span<const uint8_t>(bytes));
    damaged.Reset();
    TNavoWindSilhouette read(&ship);
    EXPECT_THROW(read.LoadBinary(damaged), TNavoModelReadError);
  }
}

TEST(WindSilhouetteRecord, ModelFileKeepsItsSilhouettes) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoWindSilhouette* s = ship.AddWindSilhouette();
  s->SetDescription("Ballast");
  AddPolygon(*s, {{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  TNavoFileBuffer first;
  ship.SaveBinary(first, nullptr);
  TNavoShip read;
  first.Reset();
  ASSERT_TRUE(read.LoadBinary(first));
  ASSERT_EQ(read.NumberOfWindSilhouettes(), 1);
  EXPECT_EQ(read.GetWindSilhouette(0)->Description(), "Ballast");
  EXPECT_NEAR(read.GetWindSilhouette(0)->CalculateWindArea(WaterlineAt(2)).WindArea, 20.0f, 1e-4);
  TNavoFileBuffer second;
  read.SaveBinary(second, nullptr);
  ASSERT_EQ(first.Count(), second.Count());
  EXPECT_EQ(test::Bytes(first), test::Bytes(second));
}

}  // namespace
}  // namespace navo
