// End to end: a box barge modelled as a subdivision hull in the model, balanced by the
// hydrostatics engine at each heel through the stability adapter, gives the wall-sided
// GZ curve up to the deck edge; the criteria judge it as they judge the formula's curve.
// Also the picture of its stability curve with every criterion drawn.
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <filesystem>
#include <functional>
#include <utility>

#include "support/box_hull.h"
#include "criteria_makers.h"
#include "platform/qt/qt_canvas.h"
#include "stability/criteria_list.h"
#include "stability/engine_stability_hydrostatics.h"
#include "stability/weather_criterion.h"
#include "support/qt_canvas_scope.h"

namespace navo::test {
namespace {

constexpr float kBargeL = 20, kBargeB = 10, kBargeD = 5, kBargeT = 3;

std::vector<float> Heels(float Last, float Step) {
  std::vector<float> angles;
  for (float a = 0; a <= Last + 1e-4f; a += Step) angles.push_back(a);
  return angles;
}

// The criteria that stay within the heels where the box is wall-sided (below 21.8°).
std::unique_ptr<TNavoCriterionSection> WallSidedSet() {
  auto set = std::make_unique<TNavoCriterionSection>(nullptr);
  set->Add(GMAtLeast(0.15f));
  set->Add(AreaCriterionOf(0, 20, false, 0.03f));
  auto gz = GZ30();
  gz->Angle1 = 0;
  gz->Angle2 = 20;
  gz->Constant1 = 0.1f;
  set->Add(std::move(gz));
  auto lever = std::make_unique<TNavoHeelingLever>(nullptr);
  lever->Lever = 0.05f;
  lever->CosPower = 0;
  lever->Requiredvalue = 10;
  set->Add(std::move(lever));
  return set;
}

TEST(BoxBarge, EngineGZIsTheWallSidedCurveAndTheVerdictsAgree) {
  TNavoShip ship;
  test::BuildCreasedBoxBarge(ship, kBargeL, kBargeB, kBargeD);
  TNavoEngineStabilityHydrostatics engine(ship);
  const float displacement = 1.025f * kBargeL * kBargeB * kBargeT;
  const double KB = kBargeT / 2.0, BM = kBargeB * kBargeB / (12.0 * kBargeT);
  const double deckEdge = Degrees(std::atan((kBargeD - kBargeT) / (kBargeB / 2)));
  struct Case { double KG; std::vector<bool> Verdicts; };
  // GM 1.28, 0.38 and 0.08 m.
  for (const Case& c : {Case{3.0, {true, true, true, true}}, Case{3.9, {true, false, true, true}},
                        Case{4.2, {false, false, false, false}}}) {
    SCOPED_TRACE(c.KG);
    TNavoCriteriaInput engineInput;
    ASSERT_TRUE(StabilityTableFromHydrostatics(engine, displacement, MakePoint(kBargeL / 2, 0, c.KG), Heels(20, 2.5f),
                                               engineInput));
    const double GM = KB + BM - c.KG;
    EXPECT_NEAR(engineInput.GMt, GM, 1e-4);
    EXPECT_NEAR(engineInput.Draft, kBargeT, 1e-4);
    EXPECT_NEAR(engineInput.Trim, 0, 1e-4);
    for (const TNavoCriteriaRecord& r : engineInput.Data) {
      ASSERT_LT(r.Angle, deckEdge);
      EXPECT_NEAR(r.GZ, WallSidedGZ(r.Angle * kRad, GM, BM), 1e-4) << r.Angle;
    }
    TNavoCriteriaInput formulaInput = TableOf([&](double p) { return WallSidedGZ(p, GM, BM); }, 0, 20, 2.5);
    formulaInput.GMt = static_cast<float>(GM);
    formulaInput.Displacement = displacement;
    auto engineSet = WallSidedSet();
    auto formulaSet = WallSidedSet();
    engineSet->EvaluateStability(engineInput, nullptr);
    formulaSet->EvaluateStability(formulaInput, nullptr);
    for (int32_t i = 0; i < engineSet->Count(); ++i) {
      SCOPED_TRACE(engineSet->Items(i)->Name());
      EXPECT_EQ(engineSet->Items(i)->Complies(), formulaSet->Items(i)->Complies());
      EXPECT_EQ(engineSet->Items(i)->Complies(), c.Verdicts[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(engineSet->Complies(), formulaSet->Complies());
  }
}

TEST(BoxBarge, AHeelThatCannotBeBalancedGivesNoTable) {
  TNavoShip ship;
  test::BuildCreasedBoxBarge(ship, kBargeL, kBargeB, kBargeD);
  TNavoEngineStabilityHydrostatics engine(ship);
  TNavoCriteriaInput in;
  // More than the whole box can carry.
  EXPECT_FALSE(StabilityTableFromHydrostatics(engine, 1.025f * kBargeL * kBargeB * kBargeD * 2,
                                              MakePoint(kBargeL / 2, 0, 3), Heels(20, 10), in));
  EXPECT_TRUE(in.Data.empty());
  EXPECT_FALSE(StabilityTableFromHydrostatics(engine, 0.0f, MakePoint(kBargeL / 2, 0, 3), Heels(20, 10), in));
}

// The barge at KG 3.9 m to 60°, with the intact criteria, a heeling lever and a loss of
// cargo drawn into its stability curve: a picture for a person to look at.
TEST(BoxBarge, StabilityCurveWithItsCriteriaDrawn) {
  test::QtCanvasScope qt;
  TNavoShip ship;
  test::BuildCreasedBoxBarge(ship, kBargeL, kBargeB, kBargeD);
  TNavoEngineStabilityHydrostatics engine(ship);
  TNavoCriteriaInput in;
  ASSERT_TRUE(StabilityTableFromHydrostatics(engine, 1.025f * kBargeL * kBargeB * kBargeT,
                                             MakePoint(kBargeL / 2, 0, 3.9f), Heels(60, 5), in));
  in.Navoship = &ship;
  TNavoCriterionSection set(nullptr);
  set.SetDescription("Box barge 20 x 10 x 5 m, KG 3.90 m");
  set.Add(A30())->SetDescription("Area 0-30");
  set.Add(A3040())->SetDescription("Area 30-40");
  set.Add(GZ30())->SetDescription("Max. GZ at 30 or greater");
  set.Add(AMGZ(25))->SetDescription("Angle of max GZ");
  set.Add(GMAtLeast(0.15f))->SetDescription("GM");
  auto* lever = static_cast<TNavoHeelingLever*>(set.Add(std::make_unique<TNavoHeelingLever>(nullptr)));
  lever->SetDescription("Crane lever");
  lever->Lever = 0.08f;
  lever->CheckGZ = true;
  auto* between = static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(
      set.Add(std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(nullptr)));
  between->SetDescription("Residual area");
  between->SetHeelingMoment(lever);
  between->LowerIntegrationAngle().UseFirstHeelingArmIntersection = true;
  between->UpperIntegrationAngle().UserDefinedValue = 40;
  set.Add(std::make_unique<TNavoEquilibriumAngle>(nullptr))->SetDescription("Equilibrium");
  for (int32_t i = 0; i < set.Count(); ++i) set.Items(i)->SetDrawInStabilityCurve(true);
  TBitmap picture = set.DrawGZCurve(in, 1300, 950, nullptr, false);
  ASSERT_EQ(picture.Width(), 1300);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  ASSERT_TRUE(BitmapImage(picture).save(QString::fromStdString((folder / "box_barge_criteria.png").string()), "PNG"));
  // Every criterion found its values on the curve.
  EXPECT_GT(between->CalculatedArea(), 0.0f);
  EXPECT_GT(lever->CalculatedValue(), 0.0f);
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

// The barge with a box silhouette 20 × 5 m, at KG 3.9 m to 60°: the input a user's load
// case would hand to the library's sets.
TNavoCriteriaInput LoadedBarge(TNavoShip& Ship, TNavoEngineStabilityHydrostatics& Engine) {
  TNavoWindSilhouette* silhouette = Ship.AddWindSilhouette();
  silhouette->SetDescription("Barge");
  TNavoWindSilhouetteItem* outline = silhouette->AddItem();
  for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {kBargeL, 0.0f}, {kBargeL, kBargeD}, {0.0f, kBargeD}}) {
    outline->Curve().Add(MakePoint(x, 0, z));
    outline->Curve().SetKnuckle(outline->Curve().NumberOfPoints() - 1, true);
  }
  // The deck edge at both ends, on both sides.
  for (const float x : {0.0f, kBargeL})
    for (const float y : {-kBargeB / 2, kBargeB / 2}) {
      TNavoCriticalPoint* deck = Ship.AddCriticalPoint();
      deck->FPointType = ctDeckLine;
      deck->FDescription = "Deck edge";
      deck->FPoint = MakePoint(x, y, kBargeD);
    }
  TNavoCriteriaInput in;
  EXPECT_TRUE(StabilityTableFromHydrostatics(Engine, 1.025f * kBargeL * kBargeB * kBargeT,
                                             MakePoint(kBargeL / 2, 0, 3.9f), Heels(60, 5), in));
  in.Navoship = &Ship;
  in.WindSilhouette = silhouette;
  in.Lwl = kBargeL;
  return in;
}

// Every set of the library on the barge: the verdicts, printed for the log.
TEST(BoxBarge, EveryLibrarySetOnTheBarge) {
  TNavoShip ship;
  test::BuildCreasedBoxBarge(ship, kBargeL, kBargeB, kBargeD);
  TNavoEngineStabilityHydrostatics engine(ship);
  const TNavoCriteriaInput loaded = LoadedBarge(ship, engine);
  TNavoCriteriaList library;
  library.CreateAllCriteria();
  int32_t sets = 0;
  std::function<void(TNavoCriterionbase*)> visit = [&](TNavoCriterionbase* item) {
    for (int32_t i = 0; i < item->Count(); ++i) {
      auto* set = dynamic_cast<TNavoCriterionSection*>(item->Items(i));
      if (set != nullptr && !set->Createdby().empty()) {
        TNavoCriteriaInput in = loaded;
        set->EvaluateStability(in, nullptr);
        ++sets;
        std::string line;
        for (int32_t k = 0; k < set->Count(); ++k) line += set->Items(k)->Complies() ? " Y" : " N";
        std::printf("barge %-32s %s ->%s\n", set->Identifier().c_str(), set->Complies() ? "complies" : "fails",
                    line.c_str());
      }
      visit(item->Items(i));
    }
  };
  for (int32_t i = 0; i < library.Count(); ++i) visit(library.Items(i));
  EXPECT_EQ(sets, 17);
}

// The ALLSHIPS report of the barge as a user sees it: the table and the stability curve
// with the weather criterion's areas a and b shaded.
TEST(BoxBarge, TheAllShipsReportWithItsCurve) {
  test::QtCanvasScope qt;
  TNavoShip ship;
  test::BuildCreasedBoxBarge(ship, kBargeL, kBargeB, kBargeD);
  TNavoEngineStabilityHydrostatics engine(ship);
  TNavoCriteriaInput in = LoadedBarge(ship, engine);
  TNavoCriteriaList library;
  library.CreateAllCriteria();
  TNavoCriterionSection probe(nullptr);
  probe.SetIdentifier("IMO MSC.267(85)ALLSHIPS");
  TNavoCriterionSection* all = library.CriterionExists(&probe);
  ASSERT_NE(all, nullptr);
  all->SetNavoship(&ship);  // as a project's own copy of the set
  TNavoCriteriaInput evaluated = in;
  THTMLStringArray html;
  all->EvaluateStability(evaluated, &html);
  auto* weather = dynamic_cast<TNavoWindMoment*>(all->Items(6));
  ASSERT_NE(weather, nullptr);
  EXPECT_TRUE(weather->Result().Calculated) << weather->Result().Reason;
  EXPECT_GT(weather->Result().AreaA, 0.0);
  EXPECT_GT(weather->Result().AreaB, 0.0);
  std::string text;
  for (const std::string& line : html) text += line + "\n";
  EXPECT_NE(text.find("Severe wind and rolling criterion"), std::string::npos);
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  TBitmap curve = all->DrawGZCurve(in, 1300, 950, nullptr, false);
  ASSERT_TRUE(BitmapImage(curve).save(QString::fromStdString((folder / "allships_curve.png").string()), "PNG"));
  QTextDocument document;
  document.setHtml(QString::fromStdString("<html><body>" + text + "</body></html>"));
  document.setTextWidth(1000);
  QImage table(1000, static_cast<int>(document.size().height()) + 1, QImage::Format_RGB32);
  table.fill(Qt::white);
  {
    QPainter painter(&table);
    document.drawContents(&painter);
  }
  ASSERT_TRUE(table.save(QString::fromStdString((folder / "allships_table.png").string()), "PNG"));
}

}  // namespace
}  // namespace navo::test
