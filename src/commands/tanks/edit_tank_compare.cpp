// The tank geometry comparison: the sectional areas of the hull and of the active tanks
// integrated between consecutive tank boundaries, so that overlaps, tanks outside the
// hull and gaps between tanks show as differences per slice.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/report_display.h"
#include "commands/tanks/tank_commands.h"
#include "geometry/sorting.h"
#include "geometry/units.h"
#include "graph/graph.h"
#include "graph/graph_axis.h"
#include "graph/graph_series.h"
#include "loading/solver/report_text.h"
#include "model/intersection.h"
#include "platform/colors.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "report/report_picture.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"
#include "tanks/tank_error_text.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;

// The whole section: everything below this height.
const T3DPlane kWholeSection{0, 0, 1, -1e10f};

class TSectionSampler {
 public:
  TSectionSampler(TNavoShip& Ship, const std::vector<TNavoTank*>& Tanks) : FTanks(Tanks), FCut(&Ship) {
    FCut.FIntersectionType = fiStation;
    FCut.FCalcBothSidesofHull = true;
    FCut.FUseHydrostaticsSurfacesOnly = true;
    for (TNavoTank* t : Tanks) FBoxes.push_back({t->GetMin().X, t->GetMax().X});
  }
  // The hull's and the tanks' sectional areas at X, each sample kept for the graph.
  void Sample(double X, double& Hull, double& Tanks) {
    const T3DPlane station{1, 0, 0, static_cast<float>(-X)};
    FCut.FPlane = station;
    FCut.Rebuild();
    float area = 0;
    T3DCoordinate cog;
    T2DCoordinate inertia;
    Hull = FCut.CalculateArea(kWholeSection, area, cog, inertia) && std::isfinite(area) ? area : 0.0;
    Tanks = 0;
    for (size_t i = 0; i < FTanks.size(); ++i)
      if (FBoxes[i].first < X && X < FBoxes[i].second) Tanks += FTanks[i]->SectionArea(station);
    Samples.push_back({X, Hull, Tanks});
  }
  struct TSample {
    double X, Hull, Tanks;
  };
  std::vector<TSample> Samples;

 private:
  const std::vector<TNavoTank*>& FTanks;
  std::vector<std::pair<float, float>> FBoxes;
  TNavoIntersection FCut;
};

}  // namespace

TNavoTankComparison TNavoTankCommands::Tank_CompareSlices() {
  TNavoShip& ship = *Owner();
  TNavoTankList& list = ship.TankList();
  TNavoTankComparison result;
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i)
    if (list.Tank(i)->Active()) result.Tanks.push_back(list.Tank(i));
  TFloatArray bounds;
  for (TNavoTank* tank : result.Tanks)
    for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) {
      TNavoTankCompartment* compartment = tank->Compartment(c);
      compartment->BuildIfNeeded();
      bounds.push_back(compartment->GetMin().X);
      bounds.push_back(compartment->GetMax().X);
    }
  int32_t count = static_cast<int32_t>(bounds.size());
  SortValues(bounds, count, true);
  bounds.resize(static_cast<size_t>(std::max(count, 0)));
  if (!ship.Surface().Build()) ship.Surface().Rebuild();
  const double step =
      bounds.size() < 2 ? 1.0 : std::max((static_cast<double>(bounds.back()) - bounds.front()) / 500.0, 0.001);
  TSectionSampler sampler(ship, result.Tanks);
  for (size_t s = 0; s + 1 < bounds.size(); ++s) {
    TNavoTankSlice slice{bounds[s], bounds[s + 1], 0, 0};
    const double a = slice.AftLocation + 0.0015, b = slice.ForwardLocation - 0.0015;
    double hull = 0, tanks = 0;
    if (b - a > 0) {
      double x0 = a, h0 = 0, t0 = 0;
      sampler.Sample(a, h0, t0);
      const auto advance = [&](double X) {
        sampler.Sample(X, hull, tanks);
        slice.HullVolume += static_cast<float>((h0 + hull) / 2 * (X - x0));
        slice.TankVolume += static_cast<float>((t0 + tanks) / 2 * (X - x0));
        x0 = X, h0 = hull, t0 = tanks;
      };
      for (auto k = static_cast<int64_t>(std::nearbyint(a / step)); k <= static_cast<int64_t>(std::nearbyint(b / step));
           ++k)
        if (const double x = static_cast<double>(k) * step; x > a && x < b) advance(x);
      advance(b);
    } else {
      // A slice of at most 3 mm: measured once at its middle.
      sampler.Sample((a + b) / 2, hull, tanks);
      slice.HullVolume = static_cast<float>(hull * (slice.ForwardLocation - slice.AftLocation));
      slice.TankVolume = static_cast<float>(tanks * (slice.ForwardLocation - slice.AftLocation));
    }
    result.Slices.push_back(slice);
  }
  for (const auto& s : sampler.Samples) result.Samples.push_back({s.X, s.Hull, s.Tanks});
  return result;
}

float TNavoTankSlice::Percentage() const {
  // No hull where tanks are: the tank lies outside it, not a gap between tanks.
  if (HullVolume <= 1e-6f) return TankVolume > 1e-6f ? -100.0f : 100.0f;
  return 100.0f * (HullVolume - TankVolume) / HullVolume;
}

void TNavoTankCommands::Tank_CompareGeometry() {
  TNavoShip& ship = *Owner();
  if (ship.TankList().NumberOfTanks() == 0) return;
  const THourglass hourglass;
  const TNavoTankComparison comparison = Tank_CompareSlices();
  const std::string title = Text(665);
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, title);
  // Drawn at three times the size it is shown at, its texts no smaller than the summary's.
  constexpr int32_t width = 1950, height = 1425, shown = 3;
  TNavoGraph graph;
  graph.SetBounds(width, height);
  graph.SetSmallestTextHeight(
      ReportPictureTextHeight(width, width / shown, height / shown, ship.Preferences().FHTMLReportFontSize - 2));
  graph.Options().SetTitle(title);
  std::string unit;
  LengthUnitLabel(ship.ProjectSettings().ProjectUnits(), unit);
  graph.XAxis(0)->SetTitle(Text(492) + " " + unit);
  AreaUnitLabel(ship.ProjectSettings().ProjectUnits(), unit);
  graph.YAxis(0)->SetTitle(Text(34) + " " + unit);
  TNavoGraphSeries* tanks = graph.AddNewSeries();
  tanks->SetColor(clRed);
  TNavoGraphSeries* hull = graph.AddNewSeries();
  hull->SetColor(clBlack);
  for (const auto& s : comparison.Samples) {
    hull->Add(static_cast<float>(s[0]), static_cast<float>(s[1]));
    tanks->Add(static_cast<float>(s[0]), static_cast<float>(s[2]));
  }
  const TBitmap picture = graph.DrawToBitmap();
  lines.push_back("<center>" + HTMLImage(width / shown, height / shown, title, "") + "</center>");
  lines.push_back("<br>");

  THTMLStringArray body;
  for (const TNavoTankSlice& slice : comparison.Slices) {
    const double middle = (static_cast<double>(slice.AftLocation) + slice.ForwardLocation) / 2;
    std::vector<std::string> names;
    for (TNavoTank* t : comparison.Tanks)
      if (t->GetMin().X + 0.001 < middle && t->GetMax().X - 0.001 > middle)
        names.push_back(HTMLItalic(EscapeHTML(t->GetPreferredDescription())));
    if (names.empty()) continue;
    const float percentage = slice.Percentage();
    const std::vector<std::string> numbers{Number(slice.AftLocation, 3),
                                           Number(slice.ForwardLocation, 3),
                                           Number(slice.HullVolume, 2),
                                           Number(slice.TankVolume, 2),
                                           Number(slice.HullVolume - slice.TankVolume, 2),
                                           Number(percentage, 1) + "%"};
    if (std::fabs(percentage) <= 1) {
      std::vector<std::string> row = numbers;
      row.insert(row.end(), 3, "");
      body.push_back(HTMLTableRow(-1, row, {}, {"right"}));
      continue;
    }
    const size_t rows = (names.size() + 2) / 3;
    for (size_t i = 0; i < rows; ++i) {
      std::vector<std::string> row = i == 0 ? numbers : std::vector<std::string>(6, "");
      for (size_t j = 0; j < 3; ++j) row.push_back(i + j * rows < names.size() ? names[i + j * rows] : "");
      body.push_back(HTMLTableRow(-1, row, {}, {"right"}));
    }
  }
  HTMLTable(lines, "100%", ship.Preferences().FHTMLShowTableBorders ? 1 : 0, ftBox, "groups",
            ship.Preferences().FHTMLReportFontSize - 2, {}, body, {}, Text(360));
  // A tank in error has no space to compare: it is named with its reason, not left out.
  for (TNavoTank* t : comparison.Tanks)
    if (t->GetError()) lines.push_back("<p>" + TankInErrorHTML(*t) + "</p>");
  EndCommandReport(lines);
  ShowReport(Edit(), lines, title, {&picture});
}

}  // namespace navo
