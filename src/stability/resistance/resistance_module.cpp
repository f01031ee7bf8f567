/*
 * Runs five resistance methods over one range of speeds and presents them as a graph, an HTML
 * report and a record in the model file. All methods read the same FInputData, which the
 * constructor links to the owner's project settings. A method answers for the speed it was last
 * given, so DrawGraph and CreateReport set a speed, read the results and go on to the next one.
 * Both leave the speed one step past the end of the range. Methods are visited in the order of
 * kMethods, in the file as well as on screen.
 */
#include "stability/resistance/resistance_module.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "foundation/field_transfer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "graph/graph.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "report/html_entities.h"

namespace navo {

namespace {

// The order of the graph's series and of the report's tables.
constexpr TNavoResistanceMethod kMethods[] = {frHM, frHB, frOM, frDS98, frKP};

// The tolerance absorbs float rounding: 2.5 and 2.50005 count as the same, 2.5 and 2.501 do not.
bool SameValue(float a, float b) { return std::fabs(double(a) - double(b)) <= 1e-4; }

bool FiniteRange(float Start, float End, float Step) {
  return std::isfinite(Start) && std::isfinite(End) && std::isfinite(Step);
}

// The speed at Index of a range: counted rather than summed, so a long range neither
// drifts nor runs away.
double SpeedAt(float Start, float Step, int64_t Index) {
  // Start 5, step 0.5 and index 4 give 7. The floor of 0.01 keeps a step of 0 or less from holding
  // the speed in place.
  return double(Start) + static_cast<double>(Index) * std::max(double(Step), 0.01);
}

// The end belongs to the range, with a tolerance so that rounding in the step does not drop the
// last speed: for an end of 20, a speed of 20.00005 still counts.
bool InRange(float End, double Speed) { return Speed < End || std::fabs(Speed - End) <= 1e-4; }

// The speeds rise with their index: a range is too long when it holds the first speed
// past the bound.
bool BoundedRange(float Start, float End, float Step) {
  // Each value must pass its own rule first; then the speed at index kMaxResistanceSpeeds must lie
  // beyond the end. An end below the start passes this last test and gives an empty range.
  return kResistanceStartSpeedRule.Accepts(Start) && kResistanceEndSpeedRule.Accepts(End) &&
         kResistanceSpeedStepRule.Accepts(Step) && !InRange(End, SpeedAt(Start, Step, kMaxResistanceSpeeds));
}

// Formats a number for the report; NaN and infinity are written as 0.
std::string Fixed(int32_t Decimals, double Value) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(std::isfinite(Value) ? Value : 0.0));
  return text;
}

}  // namespace

TNavoResistanceModule::TNavoResistanceModule(TNavoModelOwner* Owner) : FOwner(Owner) {
  if (FOwner != nullptr) {
    // The lambda reads the settings at each call, so a change of the project's units or density
    // takes effect without telling the module. It holds a plain pointer, so the owner must outlive
    // its use. Without an owner the inputs fall back on their own FProject.
    FInputData.FProjectSource = [owner = FOwner] {
      const TNavoProjectSettings& settings = owner->ProjectSettings();
      return TNavoResistanceProject{settings.ProjectUnits(), settings.ProjectWaterRelativeDensity(),
                                    settings.ProjectAppendageCoefficient()};
    };
  }
  FDelftSeries = std::make_unique<TNavoResistanceDelftSeries98>(FInputData);
  FHollenBach = std::make_unique<TNavoResistanceHollenBach>(FInputData);
  FHoltropMennen = std::make_unique<TNavoResistanceHoltropMennen>(FInputData);
  FKaper = std::make_unique<TNavoResistanceKaper>(FInputData);
  FOortmerssen = std::make_unique<TNavoResistanceOortmerssen>(FInputData);
  // Must follow the creation of the methods, because Clear reaches each of them through Method.
  Clear();
}

TNavoResistanceModule::~TNavoResistanceModule() = default;

// Restores the defaults of the range, display, inputs and methods. The link to the project
// survives, since the inputs' Clear keeps it.
void TNavoResistanceModule::Clear(float ProjectDraft) {
  FSpeedStart = 0.0f;
  FSpeedEnd = 20.0f;
  FSpeedStep = 1.0f;
  FDisplayMode = rdResistance;
  FShowDataPoints = true;
  FOutputType = frLBS;
  FInputData.Clear(ProjectDraft);
  for (TNavoResistanceMethod which : kMethods) Method(which).Clear();
  // Comes after the loop because each method's Clear sets its speed back to 0.
  SetSpeed(10.0);
}

void TNavoResistanceModule::FollowProjectDraft(float OldDraft, float NewDraft) {
  // Converted to other units, the module's draught and the project's come by two
  // roundings: equal within them is still following.
  if (SameValue(FInputData.FDraft, OldDraft)) FInputData.FDraft = NewDraft;
}

TNavoResistanceBase& TNavoResistanceModule::Method(TNavoResistanceMethod Which) const {
  switch (Which) {
    case frHB: return *FHollenBach;
    case frOM: return *FOortmerssen;
    case frDS98: return *FDelftSeries;
    case frKP: return *FKaper;
    // Holtrop-Mennen also answers for a value outside the enumeration, so the function returns a
    // method in every case.
    default: return *FHoltropMennen;
  }
}

void TNavoResistanceModule::SetSpeed(double Value) {
  // The module and its methods each hold a copy of the speed; setting it here keeps them in step.
  FSpeed = Value;
  for (TNavoResistanceMethod which : kMethods) Method(which).SetSpeed(Value);
}

void TNavoResistanceModule::SetSpeedStart(float Value) {
  // A value that breaks the range is ignored without an error. Each setter judges it against the
  // two other values as they stand, so when several change, the order of the calls can decide
  // whether one is accepted.
  if (!SameValue(Value, FSpeedStart) && BoundedRange(Value, FSpeedEnd, FSpeedStep)) FSpeedStart = Value;
}
void TNavoResistanceModule::SetSpeedEnd(float Value) {
  if (!SameValue(Value, FSpeedEnd) && BoundedRange(FSpeedStart, Value, FSpeedStep)) FSpeedEnd = Value;
}
void TNavoResistanceModule::SetSpeedStep(float Value) {
  // The negated comparison raises NaN to 0.01 as well as steps that are too small.
  if (!(Value >= 0.01f)) Value = 0.01f;
  if (!SameValue(Value, FSpeedStep) && BoundedRange(FSpeedStart, FSpeedEnd, Value)) FSpeedStep = Value;
}

std::vector<double> TNavoResistanceModule::Speeds() const {
  std::vector<double> speeds;
  if (!FiniteRange(FSpeedStart, FSpeedEnd, FSpeedStep)) return speeds;
  // An end of 12 is included: 10 to 12 by 0.5 gives 10, 10.5, 11, 11.5 and 12. The count is capped
  // here too, so the loop ends even for a range BoundedRange has not checked.
  for (int64_t i = 0; i < kMaxResistanceSpeeds && InRange(FSpeedEnd, SpeedAt(FSpeedStart, FSpeedStep, i)); ++i)
    speeds.push_back(SpeedAt(FSpeedStart, FSpeedStep, i));
  return speeds;
}

TNavoResistanceOutput TNavoResistanceModule::OutputType() const {
  // Follows the project's units, not FOutputType, which Clear resets and Transfer carries in the
  // record.
  return FInputData.Units() == fuImperial_FT ? frLBS : frKN;
}

int32_t TNavoResistanceModule::Decimals_Resistance() const {
  const int32_t d = DecimalsForValue(FInputData.FDisplacement);
  // The digits come from the size of the displacement. With d = 2, kN are shown with 3 decimals
  // and pounds with 1, since the same force is a larger number in pounds.
  return OutputType() == frKN ? d + 1 : std::max(d - 1, 0);
}

int32_t TNavoResistanceModule::Decimals_Power() const { return std::max(Decimals_Resistance() - 1, 0); }

double TNavoResistanceModule::ResistanceOutput(double R) const {
  if (OutputType() == frKN) return R;
  // The methods work in kN, hence the factor of 1000 to newtons before the conversion.
  return NewtonsToPounds(static_cast<float>(1000.0 * R));
}

std::string TNavoResistanceModule::ResistanceString(double R) const {
  return Fixed(Decimals_Resistance(), ResistanceOutput(R));
}

// ---- Model file ----

void TNavoResistanceModule::Transfer(TNavoFieldTransfer& T) {
  // Loading goes through local copies, so a refused range leaves the module's own three values
  // untouched.
  float start = FSpeedStart, end = FSpeedEnd, step = FSpeedStep;
  // Speeds in knots in every project.
  T.Number(start, fkFixed, kResistanceStartSpeedRule);
  T.Number(end, fkFixed, kResistanceEndSpeedRule);
  T.Number(step, fkFixed, kResistanceSpeedStepRule);
  if (T.Loading()) {
    // Each value is checked alone first, so that the error concerns the value at fault; only then
    // is the length of the range judged. A buffer already in error skips both checks.
    if (!T.Buffer().Error())
      for (const auto& [value, rule] : {std::pair{start, &kResistanceStartSpeedRule},
                                        std::pair{end, &kResistanceEndSpeedRule},
                                        std::pair{step, &kResistanceSpeedStepRule}})
        RefuseUnlessAccepted<TNavoModelReadError>(*rule, value);
    if (!T.Buffer().Error() && !BoundedRange(start, end, step))
      throw TNavoModelReadError(GetUserString(2648));
    FSpeedStart = start;
    FSpeedEnd = end;
    FSpeedStep = step;
  }
  // Records without these fields leave the display settings as they were before loading.
  if (T.Holds(fv313)) {
    int32_t mode = FDisplayMode, output = FOutputType;
    T.Field(mode);
    T.Field(FShowDataPoints);
    T.Field(output);
    if (T.Loading()) {
      // After masking the values lie in 0 to 255, so an upper bound is enough to catch unknown
      // ones. They fall back to the resistance display and to pounds.
      mode &= 0xFF;
      output &= 0xFF;
      FDisplayMode = mode <= rdPd ? static_cast<TNAvoResistanceDisplayMode>(mode) : rdResistance;
      FOutputType = output <= frLBS ? static_cast<TNavoResistanceOutput>(output) : frLBS;
    }
  }
  // The waterplane centre is kept from 4.39 on; older files leave it unknown.
  FInputData.Transfer(T, T.Holds(fv439));
  // The order of kMethods is part of the file layout here; changing it would assign stored flags
  // and factors to the wrong methods.
  for (TNavoResistanceMethod which : kMethods) {
    // Records before fv313 hold nothing for this method. Reading it anyway would take the values
    // that belong to Kaper, which comes next.
    if (which == frDS98 && T.Before(fv313)) continue;
    TNavoResistanceBase& method = Method(which);
    bool compare = method.Compare();
    float factor = method.CorrectionFactor_Pe();
    T.Field(compare);
    T.Number(factor, fkRatio, kPeCorrectionFactorRule);
    if (T.Loading()) {
      method.SetCompare(compare);
      // The stored factor is kept: it is the user's.
      method.SetCorrectionFactor_Pe(factor);
    }
  }
}

void TNavoResistanceModule::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer transfer(Destination, trSave, Destination.Version());
  // Transfer serves both directions and so cannot be const. The cast relies on its own assignments
  // to members running only when loading.
  const_cast<TNavoResistanceModule*>(this)->Transfer(transfer);
}

void TNavoResistanceModule::LoadBinary(TNavoFileBuffer& Source) {
  // The version comes from the buffer and decides which optional fields Transfer expects.
  TNavoFieldTransfer transfer(Source, trLoad, Source.Version());
  Transfer(transfer);
}

// ---- Graph ----

TBitmap TNavoResistanceModule::DrawGraph(int32_t Width, int32_t Height) {
  TNavoGraph graph;
  graph.SetBounds(Width, Height);
  graph.Options().SetTitle(GetUserString(272));
  graph.XAxis(0)->SetTitle(GetUserString(273) + " [knots]");
  std::string yTitle;
  switch (FDisplayMode) {
    case rdPe: yTitle = GetUserString(526) + " (kW)"; break;
    case rdPd: yTitle = GetUserString(527) + " (kW)"; break;
    default:
      yTitle = GetUserString(272) + " " +
               (OutputType() == frLBS ? "[" + GetUserString(529) + "]" : GetUserString(525));
      break;
  }
  graph.YAxis(0)->SetTitle(yTitle);
  // Indexed by the method's enumeration value, not by its place in kMethods; adding a method means
  // enlarging this array.
  TNavoGraphSeries* series[5] = {};
  for (TNavoResistanceMethod which : kMethods) {
    // Hidden methods get a series too, so every entry the loop below may use is filled.
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetName(Method(which).Description());
    s->SetShowName(true);
    s->SetShowPoints(FShowDataPoints);
    s->SetVisible(Method(which).Compare());
    series[which] = s;
  }
  for (double speed : Speeds()) {
    // Moves all methods to this speed before any of them is read.
    SetSpeed(speed);
    for (TNavoResistanceMethod which : kMethods) {
      const TNavoResistanceBase& method = Method(which);
      // At a speed the method does not cover, no point is added; the zero TotalResistance returns
      // there would otherwise be drawn as a result.
      if (!method.Compare() || !method.ValidSpeed()) continue;
      double value = 0.0;
      switch (FDisplayMode) {
        case rdPe: value = method.Pe(); break;
        case rdPd: value = method.Pd(); break;
        default: value = ResistanceOutput(method.TotalResistance()); break;
      }
      series[which]->Add(static_cast<float>(speed), static_cast<float>(value));
    }
  }
  const std::vector<double> speeds = Speeds();
  // Drawing changes the module's speed: a range of 0 to 20 by 1 leaves it at 21, an empty range at
  // the start speed. A caller that needs another speed must set it again.
  SetSpeed(speeds.empty() ? FSpeedStart : speeds.back() + FSpeedStep);
  return graph.DrawToBitmap();
}

// ---- Report ----

namespace {

// One column of a report table. The cell function gets the module for units and decimals and the
// method for the value at its present speed.
struct TReportColumn {
  std::string Name;  // a symbol, or a word from the user-string table
  std::function<std::string(const TNavoResistanceModule&, const TNavoResistanceBase&)> Cell;
};

std::string Resistance(const TNavoResistanceModule& M, double R) { return M.ResistanceString(R); }
std::string Power(const TNavoResistanceModule& M, double P) { return Fixed(M.Decimals_Power(), P); }

// Chooses a method's columns; the order of the add calls is their order in the table. Speed,
// Froude number and total resistance appear for every method, while the breakdown and the power
// columns depend on Which.
std::vector<TReportColumn> ColumnsOf(TNavoResistanceMethod Which) {
  using M = const TNavoResistanceModule&;
  using B = const TNavoResistanceBase&;
  std::vector<TReportColumn> columns = {
      {"V", [](M, B b) { return Fixed(2, b.Speed()); }},
      {"v", [](M, B b) { return Fixed(3, b.ConvertedSpeed()); }},
      {"Fn", [](M, B b) { return Fixed(3, b.FroudeNumber()); }},
  };
  const auto add = [&](const std::string& name, auto cell) { columns.push_back({name, cell}); };
  const auto hm = [](B b) -> const TNavoResistanceHoltropMennen& {
    // The cast is valid because the columns using it are added for frHM alone, and CreateReport
    // takes the method and the columns from the same Which.
    return static_cast<const TNavoResistanceHoltropMennen&>(b);
  };
  if (Which == frHM) {
    add("Rw", [](M m, B b) { return Resistance(m, b.WaveResistance()); });
    add("Rv", [](M m, B b) { return Resistance(m, b.ViscousResistance()); });
    add("Rbt", [hm](M m, B b) { return Resistance(m, hm(b).BowThrusterResistance()); });
    add("Rapp", [](M m, B b) { return Resistance(m, b.AppendageResistance()); });
    add("Rb", [hm](M m, B b) { return Resistance(m, hm(b).BulbResistance()); });
    add("Rtr", [hm](M m, B b) { return Resistance(m, hm(b).TransomResistance()); });
    add("Rcorr", [](M m, B b) { return Resistance(m, b.CorrelationResistance()); });
  } else {
    add("Rf", [](M m, B b) { return Resistance(m, b.FrictionalResistance()); });
    add("Rr", [](M m, B b) { return Resistance(m, b.ResidualResistance()); });
  }
  add("Rtotal", [](M m, B b) { return Resistance(m, b.TotalResistance()); });
  if (Which == frHM) {
    add("Pe", [](M m, B b) { return Power(m, b.Pe()); });
    add("t", [](M, B b) { return Fixed(3, b.ThrustDeductionFactor()); });
    add("w", [](M, B b) { return Fixed(3, b.WakeFactor()); });
    add("Nh", [](M, B b) { return Fixed(3, b.HullEfficiency()); });
    add("Nr", [](M, B b) { return Fixed(3, b.RotationalEfficiency()); });
    add(GetUserString(7009), [](M m, B b) { return Fixed(m.Decimals_Resistance(), b.Thrust()); });
    add("Pd", [](M m, B b) { return Power(m, b.Pd()); });
  } else if (Which == frHB) {
    add("Pe", [](M m, B b) { return Power(m, b.Pe()); });
    add("Nh", [](M, B b) { return Fixed(3, b.HullEfficiency()); });
    add("Nr", [](M, B b) { return Fixed(3, b.RotationalEfficiency()); });
    add(GetUserString(7009), [](M m, B b) { return Fixed(m.Decimals_Resistance(), b.Thrust()); });
  } else if (Which == frDS98) {
    add("Pe", [](M m, B b) { return Power(m, b.Pe()); });
  }
  return columns;
}

}  // namespace

// Appends one table for one method to Lines: a title row over all columns, a row of names, then a
// row for each valid speed. The cells come from ColumnsOf and are evaluated once the method has
// been moved to the row's speed.
void TNavoResistanceModule::CreateReport(TNavoResistanceMethod Which, THTMLStringArray& Lines) {
  TNavoResistanceBase& method = Method(Which);
  const std::vector<TReportColumn> columns = ColumnsOf(Which);
  const int32_t count = static_cast<int32_t>(columns.size());
  THTMLStringArray header, body;
  header.push_back(HTMLTableRow(-1, {HTMLFont("+1", -1, HTMLBold(HTMLUserString(509) + " " + EscapeHTML(method.Description())))},
                                {count}, {"center"}));
  std::vector<std::string> names;
  for (const TReportColumn& column : columns) names.push_back(EscapeHTML(column.Name));
  header.push_back(HTMLTableRow(-1, names, {}, {"center"}));
  if (Which == frKP) {
    const std::string unit = OutputType() == frLBS ? "[Lbs]" : "[kN]";
    // The six cells match Kaper's six columns V, v, Fn, Rf, Rr and Rtotal. A column added for it
    // in ColumnsOf needs a cell here as well.
    header.push_back(HTMLTableRow(-1, {"kn.", "m/s", "", unit, unit, unit}, {}, {"center"}));
  }
  const std::vector<double> speeds = Speeds();
  for (double speed : speeds) {
    // Moves this method alone; the module's FSpeed and the other methods keep theirs.
    method.SetSpeed(speed);
    if (!method.ValidSpeed()) continue;
    std::vector<std::string> cells;
    for (const TReportColumn& column : columns) cells.push_back(column.Cell(*this, method));
    body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
  }
  // A method that holds at none of the speeds has no row to show: the table says why,
  // over all its columns, rather than stand as a head over nothing.
  if (body.empty())
    body.push_back(HTMLTableRow(-1, {HTMLItalic(EscapeHTML(FormatUserString(7644, {Fixed(2, FSpeedStart), Fixed(2, FSpeedEnd)})))},
                                {count}, {"left"}));
  method.SetSpeed(speeds.empty() ? FSpeedStart : speeds.back() + FSpeedStep);
  int32_t border = 0, fontSize = 8;
  // Without an owner there are no preferences, and the table has no borders and font size 8.
  if (FOwner != nullptr) {
    border = FOwner->Preferences().FHTMLShowTableBorders ? 1 : 0;
    fontSize = FOwner->Preferences().FHTMLReportFontSize;
  }
  Lines.push_back("<center>");
  HTMLTable(Lines, "100%", border, ftBox, "groups", fontSize, header, body, {}, "");
  Lines.push_back("</center>");
  const std::string note = method.Note();
  if (!note.empty()) Lines.push_back("<p><i>" + note + "</i></p>");
}

THTMLStringArray TNavoResistanceModule::ReportLines(const std::string& ImageName) {
  THTMLStringArray lines = {"<html>", "<body>"};
  // Only methods marked for comparison get a table. With none marked, the page holds the image
  // alone, or nothing when ImageName is empty too.
  for (TNavoResistanceMethod which : kMethods)
    if (Method(which).Compare()) CreateReport(which, lines);
  if (!ImageName.empty()) {
    lines.push_back("<center>");
    lines.push_back("<img border=0 src=\"" + ImageName +
                    "\" alt=\"" + EscapeHTML(GetUserString(2558)) + "\" width=\"650\" height=\"475\">");
    lines.push_back("</center>");
    lines.push_back("<br><br>");
  }
  lines.push_back("</body>");
  lines.push_back("</html>");
  return lines;
}

}  // namespace navo
