// The calculation: length and terminals, breadths and capacity, the probabilities of the
// chosen method, the side and bottom outflows and the mean oil outflow parameter.
#include <algorithm>
#include <cmath>
#include <limits>

#include "damage/oil_outflow/hull_faces.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/oil_outflow/oil_outflow_host.h"
#include "damage/oil_outflow/probability_tables.h"
#include "damage/oil_outflow/report_rows.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "model/preferences.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "report/report_picture.h"
#include "tanks/tank.h"

namespace navo {

namespace {

void SetWaterline(TNavoIntersection& Waterline, double Z) {
  Waterline.FIntersectionType = fiWaterline;
  Waterline.FUseHydrostaticsSurfacesOnly = true;
  Waterline.FCalcBothSidesofHull = true;
  Waterline.FPlane = {0.0f, 0.0f, 1.0f, static_cast<float>(-Z)};
  Waterline.SetBuild(false);
  Waterline.Rebuild();
}

// Refusal: the user string saying which quantity must be above 0.
void Refuse(bool Ok, int32_t Refusal) {
  if (!Ok) throw TNavoOilOutflowError(GetUserString(Refusal));
}

}  // namespace

// The length L of Regulation 1.19: 96 % of the waterline at 85 % of the depth, or the
// length to the rudder stock on it where that is greater.
void TNavoProbOilOutflow::SetUpTerminals() {
  const double projectLength = FOwner->ProjectSettings().FProjectLength;
  FAftTerminal = 0.0f;
  FForwardterminal = static_cast<float>(projectLength);
  SetWaterline(*FWaterlineDB, FKeel + 0.85 * DepthAboveKeel());
  if (FWaterlineDB->Count() == 0) return;
  double xmin = 0.0, xmax = 0.0;
  bool first = true;
  for (int32_t k = 0; k < FWaterlineDB->Count(); ++k) {
    const TNavoSpline* curve = FWaterlineDB->Items(k);
    for (int32_t i = 0; i < curve->NumberOfPoints(); ++i) {
      const double x = curve->Points(i).X;
      xmin = first ? x : std::min(xmin, x);
      xmax = first ? x : std::max(xmax, x);
      first = false;
    }
  }
  if (first) return;
  const double l85 = 0.96 * (xmax - xmin);
  if (FShipWithoutRudderStock || projectLength < l85 || std::fabs(projectLength) < 0.001) {
    FForwardterminal = static_cast<float>(xmax);
    FAftTerminal = static_cast<float>(xmax - l85);
  }
}

void TNavoProbOilOutflow::PrepareHull() {
  FNotes.clear();
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(FOwner->Surface());
  FHullFaces = OilOutflowHullFaces(hull);
  // The keel: the lowest point of the whole hull.
  constexpr double everywhere = std::numeric_limits<double>::infinity();
  double keel = 0.0;
  FKeel = LowestHullZ(FHullFaces, -everywhere, everywhere, everywhere, keel) ? static_cast<float>(keel) : 0.0f;
  SetUpTerminals();
  SetWaterline(*FWaterlineDB, dB());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(FOwner->ProjectSettings());
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetTrim(0.0f);
  calc.SetDraft(dB());
  calc.Calculate();
  FBreadth_Bb = 2.0f * calc.Data().SubMax.Y;
  calc.SetDraft(FSummerDraft);
  calc.Calculate();
  FBreadth_Bs = 2.0f * calc.Data().SubMax.Y;
}

// After PrepareHull: the depth and the draughts are judged from the keel.
void TNavoProbOilOutflow::CheckInput() const {
  Refuse(DepthAboveKeel() > 0.0f, 2065);
  if (!(FLightShipDraft >= FKeel) || !(FSummerDraft >= FKeel)) throw TNavoOilOutflowError(GetUserString(2066));
  Refuse(FOwner->ProjectSettings().FProjectBeam > 0.0f, 2067);
}

// ---- Probabilities of the simplified method ----

double TNavoProbOilOutflow::LengthFraction(double X) const {
  return std::clamp((X - FAftTerminal) / Length(), 0.0, 1.0);
}

// 12A.11.6: PS = PSL · PSV · PST, the breach of a tank by side damage.
double TNavoProbOilOutflow::Ps(double X1, double X2, double Zl, double Zu, double Y, double& PSL, double& PSV,
                               double& PST) const {
  double a = 0.0, b = 0.0;
  PSL = P_SL(LengthFraction(X1), LengthFraction(X2), a, b);
  PSV = P_SV(Zl / DepthAboveKeel(), Zu / DepthAboveKeel(), a, b);
  PST = 1.0 - P_SY(Y, FBreadth_Bs);
  return PSL * PSV * PST;
}

// 12A.11.7: PB = PBL · PBT · PBV, the breach of a tank by bottom damage.
double TNavoProbOilOutflow::Pb(double X1, double X2, double Yp, double Ys, double Z, double& PBL, double& PBT,
                               double& PBV) const {
  double a = 0.0, b = 0.0;
  PBL = P_BL(LengthFraction(X1), LengthFraction(X2), a, b);
  PBT = P_BT(Yp / FBreadth_Bb, Ys / FBreadth_Bb, a, b);
  PBV = 1.0 - P_BZ(Z, DepthAboveKeel());
  return PBL * PBT * PBV;
}

// ---- Outflow ----

double TNavoProbOilOutflow::SectionArea(TNavoTank& Tank, double Z) const {
  return Tank.SectionArea({0.0f, 0.0f, 1.0f, static_cast<float>(-Z)});
}

double TNavoProbOilOutflow::MaxSectionArea(TNavoTank& Tank, double Top) const {
  std::vector<double> heights{Top};
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    c.BuildIfNeeded();
    const T3DCoordinate min = c.GetMin(), max = c.GetMax();
    heights.push_back(min.Z + 0.005);
    heights.push_back(max.Z - 0.005);
    // Heights above Top are not used, so the steps stop there.
    const double last = std::min(max.Z - 0.01, Top + 0.00001);
    for (int32_t k = 0; min.Z + 0.01 + 0.1 * k <= last; ++k) heights.push_back(min.Z + 0.01 + 0.1 * k);
  }
  std::sort(heights.begin(), heights.end());
  double largest = 0.0, previous = 0.0;
  for (size_t i = 0; i < heights.size(); ++i) {
    if (i > 0 && heights[i] - previous < 0.00001) continue;
    previous = heights[i];
    if (heights[i] > Top + 0.00001) break;
    largest = std::max(largest, SectionArea(Tank, heights[i]));
  }
  return largest;
}

double TNavoProbOilOutflow::CalculateBottomOutflow(TNavoHydrostaticsHeel Side, TNavoTank& Tank, double TidalChange,
                                                   bool BoundedByBottom, double& Yb, double& Hf, double& MaxA) {
  // 12A.11.5.3: the outflow by the balance of pressures, the ship stranded at the partial
  // draught dP without trim or heel; 11.5.3.2: the oil settles hF = (dP + tc − Zl)·ρs/ρn
  // above the tank's lowest point.
  const double zl = Tank.GetMin().Z;
  Hf = std::max(0.0, (PartialDraft() + TidalChange - zl) * FSeaWaterDensity / TankDensity(Tank));
  const double V = TankVolume(Tank);
  double O = V;
  // The oil that stays is what lies below the balance level, but never more than the
  // tank holds at its 98 % filling.
  if (Hf >= 0.00001) O = V - std::min(TankVolumeBelow(Tank, zl + Hf), V);
  O = std::max(O, 0.0);
  // The regulation measures Yb to the side shell nearest the tank, whichever side the
  // bottom damage lies on.
  Yb = std::min(CalculateYbValue(Tank, Side), CalculateYbValue(Tank, Side == hhPort ? hhStarboard : hhPort));
  MaxA = -1.0;
  // 12A.11.5.3.3: a tank on the bottom shell loses at least hw times its largest section
  // below hw: 1 m for a tank at the side shell (Yb 0), falling linearly to min(B/50,
  // 0.4 m) where Yb, its distance inboard of the shell at dB, reaches min(B/5, 11.5 m).
  if (BoundedByBottom && O < 0.999 * V) {
    const double si = LengthSI();
    const double ymax = std::min(FBreadth_Bb / 5.0, 11.5 / si), hmin = std::min(FBreadth_Bb / 50.0, 0.4 / si);
    double hw = 1.0 / si;
    if (std::fabs(Yb) >= 0.001 / si) hw = Yb < ymax ? hw + (Yb / ymax) * (hmin - hw) : hmin;
    MaxA = MaxSectionArea(Tank, FKeel + hw);
    O = std::max(O, std::min(hw * MaxA, V));
  }
  return O;
}

double TNavoProbOilOutflow::OutflowBottom(bool Port, bool Tide25) const {
  if (Tide25) return Port ? FOutflow_BottomDamage_25_PS : FOutflow_BottomDamage_25_SB;
  return Port ? FOutflow_BottomDamage_0_PS : FOutflow_BottomDamage_0_SB;
}

// 12A.11.3.1: 0.4 of the side damage's mean outflow and 0.6 of the bottom damage's;
// 11.3.2: the bottom damage's is 0.7 of it at tide 0 and 0.3 at tide −2.5 m. Each side's
// mean is that of damage to port and to starboard.
double TNavoProbOilOutflow::MeanOutflow() const {
  const double oms = (FOutflow_SideDamage_PS + FOutflow_SideDamage_SB) / 2.0;
  const double omb0 = (FOutflow_BottomDamage_0_PS + FOutflow_BottomDamage_0_SB) / 2.0;
  const double omb25 = (FOutflow_BottomDamage_25_PS + FOutflow_BottomDamage_25_SB) / 2.0;
  return 0.4 * oms + 0.6 * OverTides(omb0, omb25);
}

double TNavoProbOilOutflow::OverTides(double AtTide0, double AtTide25) { return 0.7 * AtTide0 + 0.3 * AtTide25; }

double TNavoProbOilOutflow::MeanOutflowParameter() const {
  return FTotalTankVolume > 0.0 ? MeanOutflow() / FTotalTankVolume : 0.0;
}

// 12A.11.1 and 12A's limit of 2500 m³ a tank, for a ship held to the regulation.
bool TNavoProbOilOutflow::Complies() const {
  if (!HeldToRegulation()) return true;
  const bool mean = MeanOutflowParameter() <= RequiredValue() * (1.0 + 1e-9);
  return mean && FMaxIndividualCapacity <= MaxIndividualCapacity() * (1.0 + 1e-9);
}

// ---- The whole calculation ----

void TNavoProbOilOutflow::StepProgress() const {
  if (FHost == nullptr) return;
  FHost->StepProgress();
  if (FHost->Aborted()) throw TNavoOilOutflowError(GetUserString(2068));
}

TNavoOilOutflowReport TNavoProbOilOutflow::Calculate() {
  TNavoOilOutflowReport report;
  FOutflow_SideDamage_PS = FOutflow_SideDamage_SB = 0.0;
  FOutflow_BottomDamage_0_PS = FOutflow_BottomDamage_0_SB = 0.0;
  FOutflow_BottomDamage_25_PS = FOutflow_BottomDamage_25_SB = 0.0;
  FTotalTankVolume = FMaxIndividualCapacity = 0.0;
  FBreadth_Bs = FBreadth_Bb = 0.0f;
  FOilTanks.clear();
  if (FOwner == nullptr) return report;
  std::vector<std::string> tankPart, probabilityPart;
  const bool changed = FOwner->FileChanged();
  try {
    PrepareHull();
    CheckInput();
    Refuse(Length() > 0.0f, 2069);
    Refuse(FBreadth_Bs > 0.0f, 2070);
    Refuse(FBreadth_Bb > 0.0f, 2071);
  } catch (const TNavoOilOutflowError& e) {
    report.Error = e.what();
    return report;
  }
  THourglass hourglass;
  std::vector<std::string>& main = report.Lines;
  main.insert(main.end(), {"<html>", "<body>", HTMLFontFace(FOwner->Preferences().FHTMLReportFontName)});
  try {
    main.push_back("<H3>" + EscapeHTML(GetUserString(866)) + ".</H3>");
    main.push_back("<H4>" + EscapeHTML(GetUserString(868)) + ".</H4>");
    main.push_back("<center>");
    std::vector<TNavoTank*> tanks, small;
    AssembleTanks(tanks);
    FOilTanks = tanks;
    FTotalTankVolume = CalculateVolume(tanks);
    FilterSmallTanks(tanks, small);
    FMaxIndividualCapacity = MaxIndividualTankCapacity(tanks);
    Report_InputData(main);
    Report_CalculatedData(main);
    tankPart.push_back(HTMLPageBreak());
    if (FHost != nullptr && !FOilTanks.empty()) {
      // Drawn at three times the size it is shown at, its labels no smaller than the tables'.
      constexpr int32_t side = 1950, shown = 3;
      TBitmap picture = FHost->TankArrangementPicture(
          FOilTanks, side, side,
          ReportPictureTextHeight(side, side / shown, side / shown, FOwner->Preferences().FHTMLReportFontSize));
      if (picture.Width() > 0) {
        tankPart.push_back(HTMLImage(picture.Width() / shown, picture.Height() / shown, GetUserString(664), ""));
        tankPart.push_back("<br>");
        report.Images.push_back(std::move(picture));
      }
    }
    Report_Tanks(tankPart, tanks, small);
    tankPart.push_back(HTMLPageBreak());
    probabilityPart.push_back(HTMLPageBreak());
    if (HeldToRegulation()) {
      if (FHost != nullptr) FHost->ResetProgress(2 * static_cast<int32_t>(tanks.size()));
      std::vector<double> port, starboard, cdb;
      std::vector<bool> bounded;
      if (FProbOilOutflowType == poHypSubComp)
        Report_HypotheticalSideDamageProbabilities(probabilityPart, tanks, port, starboard);
      else
        Report_SimpleSideDamageProbabilities(probabilityPart, tanks, port, starboard);
      Report_SideOutflow(tankPart, tanks, port, starboard);
      if (FProbOilOutflowType == poHypSubComp)
        Report_HypotheticalBottomDamageProbabilities(probabilityPart, tanks, port, starboard, cdb, bounded);
      else
        Report_SimpleBottomDamageProbabilities(probabilityPart, tanks, port, starboard, cdb, bounded);
      Report_BottomOutflow(tankPart, tanks, port, starboard, cdb, bounded);
    }
    Report_Notes(probabilityPart);
    Report_Results(main);
    report.Complies = Complies();
    report.O_M = MeanOutflowParameter();
  } catch (const std::exception& e) {
    report.Error = e.what();
    main.push_back("<p>" + HTMLBold(HTMLFont("+1", clRed, EscapeHTML(FormatUserString(2079, {e.what()})))) + "</p>");
  }
  if (FHost != nullptr) FHost->ResetProgress(0);
  main.insert(main.end(), tankPart.begin(), tankPart.end());
  main.insert(main.end(), probabilityPart.begin(), probabilityPart.end());
  main.insert(main.end(), {"</center>", "</font>", "</body>", "</html>"});
  // Compartment meshes rebuilt on the way are no change of the model.
  if (FOwner->FileChanged() != changed) FOwner->SetFileChanged(changed);
  return report;
}

}  // namespace navo
