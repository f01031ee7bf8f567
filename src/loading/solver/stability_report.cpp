/*
 * Writes the stability report of a solved load case as HTML lines and collects its pictures as
 * bitmaps beside them. CreateReport_Stability builds a TReport for one call of Write, which puts
 * out the heading, the reasons for missing figures, the settings and the ship pictures, then the
 * sections in the order of the settings' item list. The sections append to shared arrays, so the
 * order of calls is the order on the page. They also share the case's calculator: Write sets it
 * upright for them and gives it back its old heel and trim at the end.
 */
#include "loading/solver/stability_report.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "loading/solver/curve_end_text.h"
#include "loading/solver/dr28_report_tables.h"
#include "loading/solver/report_text.h"
#include "loading/solver/tanks_in_error.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "report/html_entities.h"
#include "report/report_picture.h"
#include "model/wave_settings.h"
#include "model/wind_silhouette.h"
#include "stability/criterion_section.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;
using report_text::Title;
using report_text::Unit;

// One decimal and the translated side. The result is escaped already, so it goes into a cell as it
// is; escaping it again would show the entities as text.
std::string HeelText(float Heel) { return report_text::WithSide(Heel, 1); }

// A row whose first Texts cells are texts and the rest figures: texts to the left,
// figures to the right, under their right-aligned heads.
std::vector<std::string> RowAligns(size_t Cells, size_t Texts = 1) {
  // RowAligns(6) gives one left and five right; RowAligns(4, 2) gives left, left, right, right.
  // The smaller of Texts and Cells bounds the loop, so a row shorter than its text count stays
  // within the vector.
  std::vector<std::string> aligns(Cells, "right");
  for (size_t i = 0; i < std::min(Texts, Cells); ++i) aligns[i] = "left";
  return aligns;
}

// Holds the state of one report run. Except for the summary flag and the unit type, its members
// are references to what the caller passed or the case owns, so an object must not outlive the
// call it is made for.
class TReport {
 public:
  TReport(TNavoReportLoadCase& Case, const TNavoStabilityReportSettings& Settings, THTMLStringArray& Strings,
          std::vector<TBitmap>& Images, bool Summary)
      : FCase(Case),
        FSettings(Settings),
        FOut(Strings),
        FImages(Images),
        FSummary(Summary),
        FSolution(Case.Solution()),
        FUnits(Case.Settings().ProjectUnits) {}

  void Write();

 private:
  // Titles, Units, Body and Footer are taken as finished HTML, while Caption is plain text: it is
  // escaped for the title row and handed on unescaped to HTMLTable. An escaped caption would come
  // out escaped twice in the title.
  void Table(const std::vector<std::string>& Titles, const std::vector<std::string>& Units,
             const THTMLStringArray& Body, const THTMLStringArray& Footer, const std::string& Caption,
             const std::string& Width = "100%") {
    THTMLStringArray header;
    const auto columns = static_cast<int32_t>(Titles.size());
    // The caption spans as many columns as there are titles, so Titles sets the table's width;
    // Units and the cells of each body row have to match that number.
    header.push_back(HTMLTableRow(-1, {Title(EscapeHTML(Caption))}, {columns}, {"left"}));
    std::vector<std::string> bold;
    for (const std::string& t : Titles) bold.push_back(HTMLBold(t));
    header.push_back(HTMLTableRow(-1, bold, {}, {"right"}));
    header.push_back(HTMLTableRow(-1, Units, {}, {"right"}));
    HTMLTable(FOut, Width, FSettings.Border, ftBox, "groups", FSettings.FontSize, header, Body, Footer, Caption);
    FOut.push_back("<br>");
  }
  std::vector<std::string> CoordinateCells(const T3DCoordinate& C) const {
    std::vector<std::string> cells;
    // i is the column's place in the table, not an axis: the coordinate order of the settings
    // decides which coordinate stands there. CoordinateCaptions runs through the same order, which
    // keeps each figure under its own head.
    for (int32_t i = 0; i < 3; ++i) 
      cells.push_back(EscapeHTML(GetCoordinateColumnText(i, C, FSettings.CoordinateOrder, true)));
    return cells;
  }
  // Blanks empty cells after the label keep the figures under their heads in a table
  // with more columns before its weight.
  // A total of no weight has no centre: its centre is a dash, not the origin.
  std::string SummaryRow(const std::string& Label, float Weight, const T3DCoordinate& C, const std::string& FSM,
                         int32_t Blanks = 0) const {
    // Label and FSM are put in as HTML, so plain descriptions must be escaped by the caller. The
    // cells are label, blanks, weight, three coordinates and FSM: 6 cells without blanks, 8 with
    // Blanks at 2, which have to match the columns of the table the row goes into.
    std::vector<std::string> cells{HTMLBold(Label)};
    cells.insert(cells.end(), static_cast<size_t>(std::max(Blanks, 0)), "");
    cells.push_back(Number(Weight, FSettings.WeightDecimals));
    // The test is for exactly zero, so a tiny weight that prints as zero still shows its centre.
    // SummaryTable and TotalWithoutCentre test in the same way, so that the note under a table
    // appears when a row has dashes.
    for (const std::string& c : Weight == 0.0f ? std::vector<std::string>(3, "-") : CoordinateCells(C)) cells.push_back(c);
    cells.push_back(FSM);
    return HTMLTableRow(-1, cells, {}, RowAligns(cells.size()));
  }
  std::vector<std::string> CoordinateCaptions() const {
    std::vector<std::string> cells;
    for (int32_t i = 0; i < 3; ++i) cells.push_back(EscapeHTML(GetCoordinateColumnCaption(i, FSettings.CoordinateOrder)));
    return cells;
  }
  void ProjectSettings();
  void WaveInput();
  void CalculationSettings();
  // The case's calculator at Heel and Trim, its items computed anew.
  void SetPosition(float Heel, float Trim);
  void SilhouettePicture();
  // Drawn at the case's own Heel and Trim (its calculator's before the report).
  void TankArrangementPicture(float Heel, float Trim);
  // A picture of the case at one third of its size, named after the case and Picture.
  void Picture(TBitmap Bitmap, const std::string& Picture);
  void Hydrostatics();
  void RightingLevers();
  void GZCurves();
  void SummaryTable();
  // A row of the totals under the tables weighs nothing, and shows no centre.
  bool TotalWithoutCentre() const {
    // These are the three weights TotalsFooter prints. A total added there has to be tested here
    // too, or its dashes would stand without the note that explains them.
    return FCase.LightShipWeight() == 0.0f || FCase.DeadWeight() == 0.0f || FCase.Weight() == 0.0f;
  }
  void Tanks();
  // The summary's closing rows: light ship, dead weight and displacement, Blanks empty
  // cells between the label and the weight.
  THTMLStringArray TotalsFooter(const std::string& FSM, int32_t Blanks = 0);
  void Criteria();
  void HopperDetails();
  void CriticalPoints();
  void OpenTanks();
  void HoppersOpenToSea(const std::vector<TNavoReportHopper>& Hoppers);

  TNavoReportLoadCase& FCase;
  const TNavoStabilityReportSettings& FSettings;
  THTMLStringArray& FOut;
  std::vector<TBitmap>& FImages;
  bool FSummary;
  // Not const, because Write sets the hydrostatics pointer in the solution's criteria input before
  // the sections use it.
  TNavoLoadCaseSolution& FSolution;
  TNavoUnitType FUnits;
};

void TReport::ProjectSettings() {
  // The settings' callback writes this block itself; without one, or with the block switched off,
  // nothing is written.
  if (FSettings.IncludeProjectSettings && FSettings.ProjectSettings) FSettings.ProjectSettings(FOut);
}

void TReport::WaveInput() {
  const TNavoWaveSettings& wave = FCase.Hydrostatics().Wavesettings();
  // Three conditions must hold: the calculation settings are wanted, the wave is switched on in
  // the case's calculator, and there is a callback to write it. Otherwise not even the line break
  // below is put out.
  if (!FSettings.IncludeCalculationSettings || !wave.FEnabled || !FSettings.WaveInput) return;
  FSettings.WaveInput(wave, FOut);
  // The case floats on the wave only where an equilibrium was found on it.
  if (!FSolution.EquilibriumFound) FOut.push_back(HTMLItalic(HTMLUserString(7200)));
  FOut.push_back("<br>");
}

void TReport::CalculationSettings() {
  // The items are looked through first, so that a setting is named only where the case has
  // something it acts on: the shift of liquids needs a tank or solid spoil item, the overflow
  // method an item that holds cargo and has overflows.
  bool liquids = false, overflows = false;
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    const TNavoSolverItem& item = FCase.Item(i);
    const TNavoLoadCaseItemType kind = item.Kind();
    liquids = liquids || kind == ltTank || kind == ltSolidSpoil;
    const bool holdsCargo = kind == ltTank || kind == ltFixedTank || kind == ltGrain || kind == ltSolidSpoil;
    overflows = overflows || (holdsCargo && item.ContainsOverflows());
  }
  THTMLStringArray body;
  // Adds one row of label, colon and bold value to body, which it holds by reference. Both texts
  // go in as HTML, so a plain name such as the hopper method's is escaped before the call.
  const auto row = [&body](const std::string& Label, const std::string& Value) {
    body.push_back(HTMLTableRow(-1, {Label + " ", ":", HTMLBold(Value) + " "}, {}, {"left"}));
  };
  if (liquids)
    row(HTMLUserString(554),
        FCase.Options().IncludeShiftOfCOG ? HTMLUserString(555) : HTMLUserString(556));
  if (FCase.ContainsOpenTanks()) {
    row(HTMLUserString(700), HTMLUserString(FCase.Options().HopperStability == dsAddedWeight ? 785 : 783));
    row(HTMLUserString(996), EscapeHTML(GetHopperCalcName(FCase.Options().HopperCalculations)));
    // The overflow row stands inside the test for open tanks: overflows alone, in a case with no
    // open tank, do not bring it up.
    if (overflows) {
      const TNavoOverflowMethod method = FCase.OverflowMethod();
      row(HTMLUserString(553), HTMLUserString(method == foSpoilLevel ? 551 : method == foMaxLevel ? 552 : 524));
    }
  }
  // The hull and the tanks are calculated at the model's precision; another window's
  // figures at another precision differ in the last places.
  if (FSettings.Precision)
    row(HTMLUserString(1565), HTMLUserString(1566 + static_cast<int32_t>(*FSettings.Precision)));
  // With no row to show, the whole table is left out, title and line break included.
  if (body.empty()) return;
  THTMLStringArray header{HTMLTableRow(-1, {Title(HTMLUserString(557))}, {3}, {"left"})};
  HTMLTable(FOut, "", 0, ftBox, "none", FSettings.FontSize, header, body, {}, Text(557));
  FOut.push_back("<br>");
}

void TReport::Picture(TBitmap Bitmap, const std::string& Picture) {
  // The bitmap is kept at full size and only shown smaller, which leaves three pixels to each
  // shown one for printing: 1950 by 1425 is shown as 650 by 475.
  constexpr int32_t shown = 3;
  FOut.push_back("<center>");
  FOut.push_back(HTMLImage(Bitmap.Width() / shown, Bitmap.Height() / shown,
                           HTMLPictureName(Picture, FCase.Description()), ""));
  FOut.push_back("</center>");
  FOut.push_back("<br>");
  // The move comes last because the width and height are read from the bitmap above; after it
  // Bitmap must not be used.
  FImages.push_back(std::move(Bitmap));
}

// One line in place of a picture that cannot be drawn.
void PictureMissing(THTMLStringArray& Out, int32_t Reason) {
  Out.push_back("<center>" + HTMLItalic(HTMLUserString(Reason)) + "</center>");
  Out.push_back("<br>");
}

void TReport::SilhouettePicture() {
  TNavoWindSilhouette* silhouette = FCase.WindSilhouette();
  if (FSummary || silhouette == nullptr) return;
  // The silhouette is drawn against the solution's waterline plane, so a missing equilibrium is
  // tested first and named as the reason even when the silhouette could not be drawn either.
  if (!FSolution.EquilibriumFound) return PictureMissing(FOut, 7202);
  if (!silhouette->Drawable()) return PictureMissing(FOut, 7201);
  constexpr int32_t width = 1950, height = 1425;
  // Takes the size drawn and the size shown, a third of it, so that the lettering is still
  // readable at the report's font size once the picture is scaled down.
  const int32_t text = ReportPictureTextHeight(width, width / 3, height / 3, FSettings.FontSize);
  Picture(silhouette->DrawToBitmap(width, height, FSolution.WaterlinePlane, 255, text), silhouette->Description());
}

void TReport::SetPosition(float Heel, float Trim) {
  FCase.Hydrostatics().SetHeelingAngle(Heel);
  FCase.Hydrostatics().SetTrim(Trim);
  // The items keep tank properties calculated for an earlier heel and trim. Forgetting them after
  // the calculator has moved makes the next reader compute them for the new position; without
  // this, centres and contents would still belong to the old one.
  FCase.ResetItems();
}

void TReport::TankArrangementPicture(float Heel, float Trim) {
  if (FSummary || !FCase.HasTankArrangement()) return;
  // The tanks are drawn filled as the case floats; the sections after it read the case
  // upright.
  SetPosition(Heel, Trim);
  constexpr int32_t size = 1950;
  const int32_t text = ReportPictureTextHeight(size, size / 3, size / 3, FSettings.FontSize);
  TBitmap picture = FCase.TankArrangementPicture(size, size, text);
  // Goes back to upright before the picture is tested, so that both ways out below leave the
  // position the later sections count on. The early return at the top has not moved anything.
  SetPosition(0.0f, 0.0f);
  if (picture.Width() <= 0 || picture.Height() <= 0) return PictureMissing(FOut, 7203);
  Picture(std::move(picture), Text(664));
}

void TReport::Hydrostatics() {
  if (!FSolution.EquilibriumFound) return;
  const std::string length = Unit(LengthUnitLabel, FUnits), angle = Unit(AngleUnitLabel, FUnits);
  const std::string tpc = Unit(TPCUnitLabel, FUnits), mct = Unit(MCTUnitLabel, FUnits);
  // Taken from the case and not from the solution, in ship axes, so it does not include a shift of
  // the liquids with heel.
  const float vcg = FCase.UprightCentreOfGravity().Z;
  // A figure the case does not have is a dash, never a 0 that reads as a value.
  const bool marks = FSolution.DraftMarksRead;
  // One flag covers all four draft mark figures: either each of them is shown or each is a dash.
  const auto mark = [marks](float Value) { return marks ? Number(Value, 3) : std::string("-"); };
  const std::string maxVCG = MaxVCGFound(FSolution) ? Number(FSolution.MaxVCG, 3) : "-";
  struct TLine {
    std::string LeftLabel, LeftValue, LeftUnit, RightLabel, RightValue, RightUnit;
  };
  // Each entry makes one row of two figures side by side, seven cells with the spacer between the
  // halves. The left half holds heel, drafts and trim, the right half heights, GM values,
  // immersion and trim moment. The units differ in the last two right-hand entries, so unit and
  // value have to be moved together.
  const TLine lines[] = {
      {HTMLUserString(703), HeelText(FSolution.AngleOfHeel), angle, HTMLUserString(437), Number(FSolution.KM_0, 3), length},
      {HTMLUserString(451), Number(FSolution.TAft, 3), length, HTMLUserString(303), Number(vcg, 3), length},
      {HTMLUserString(965), Number(FSolution.Draft, 3), length, HTMLUserString(365),
       Number(FSolution.GG_Acc_Te, 3), length},
      {HTMLUserString(453), Number(FSolution.TForward, 3), length, HTMLUserString(910),
       Number(FSolution.VCG_Acc, 3), length},
      {HTMLUserString(327), Number(FSolution.Trim, 3), length, HTMLUserString(550), maxVCG,
       length},
      {HTMLUserString(395), mark(FSolution.TAftMark), length, HTMLUserString(364),
       Number(FSolution.GMSolid_Te, 3), length},
      {HTMLUserString(452), mark(FSolution.TMeanMark), length, HTMLUserString(366),
       Number(FSolution.GM_Te, 3), length},
      {HTMLUserString(397), mark(FSolution.TForwMark), length, HTMLUserString(477),
       Number(FSolution.Immersionrate, 3), tpc},
      {HTMLUserString(709), mark(FSolution.TrimMarks), length, HTMLUserString(475),
       Number(FSolution.MomentToChangeTrim, FSettings.WeightDecimals), mct},
  };
  THTMLStringArray body;
  for (const TLine& l : lines)
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(l.LeftLabel), l.LeftValue, l.LeftUnit, "&nbsp", HTMLBold(l.RightLabel),
                                 l.RightValue, l.RightUnit},
                                {}, {"left", "right", "left", "left", "left", "right", "left"}));
  THTMLStringArray header{HTMLTableRow(-1, {Title(HTMLUserString(480))}, {7}, {"left"})};
  FOut.push_back("<center>");
  HTMLTable(FOut, "100%", FSettings.Border, ftBox, "groups", FSettings.FontSize, header, body, {},
            Text(480));
  // Why Max VCG' is a dash: the criteria that give no limit.
  if (!MaxVCGFound(FSolution) && !FSolution.MaxVCGMissing.empty())
    FOut.push_back(HTMLItalic(EscapeHTML(Text(550) + ": " + FSolution.MaxVCGMissing)) + "<br>");
  FOut.push_back("<br>");
  FOut.push_back("</center>");
}

void TReport::RightingLevers() {
  // A DR28 case gets its own tables in place of the righting lever table. The return leaves out
  // the page break and the curve end text below as well.
  if (FCase.DR28Calculation()) {
    TNavoDR28ReportSettings dr28;
    dr28.Units = FUnits;
    dr28.WaterDensity = FCase.Settings().ProjectWaterRelativeDensity;
    dr28.AverageSpoilDensity = FCase.AverageSpoilDensity();
    dr28.WeightDecimals = FSettings.WeightDecimals;
    dr28.FontSize = FSettings.FontSize;
    dr28.Border = FSettings.Border;
    FOut.push_back("<center>");
    WriteDR28Tables(FSolution, dr28, FOut);
    FOut.push_back("</center>");
    return;
  }
  if (!FSummary) FOut.push_back(HTMLPageBreak());
  const std::string length = Unit(LengthUnitLabel, FUnits);
  THTMLStringArray body;
  for (const TNavoLoadCaseData& e : FSolution.Stabilitydata) {
    // The column follows the option the case was solved with: GGSinPhi_Actual when the shift of
    // the centre of gravity is included, GGSinPhi_FSC when it is not. Its head is the same in both
    // cases.
    const float gg = FCase.Options().IncludeShiftOfCOG ? e.GGSinPhi_Actual : e.GGSinPhi_FSC;
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(HeelText(e.Angle)), Number(e.Draft, 3), Number(e.Trim, 3),
                                 Number(e.Displacement, FSettings.WeightDecimals), Number(e.KNSinPhi, 3),
                                 Number(e.KGSinPhi, 3), Number(gg, 3), Number(e.TCGCosPhi, 3),
                                 ColouredLever(e.GZ), Number(e.AreaUnderCurve, 3)},
                                {}, {"right"}));
  }
  FOut.push_back("<center>");
  Table({HTMLUserString(295), HTMLUserString(326), HTMLUserString(327), HTMLUserString(4),
         HTMLUserString(377), HTMLUserString(390), HTMLUserString(392),
         HTMLUserString(393), HTMLUserString(328), HTMLUserString(34)},
        {Unit(AngleUnitLabel, FUnits), length, length, Unit(WeightUnitLabel, FUnits), length, length, length, length,
         length, Unit(LengthRadiansUnitLabel, FUnits)},
        body, {}, Text(481));
  // Where the curve stops short, the reason stands under it.
  if (const std::string end = CurveEndText(FSolution.CurveEnd, FUnits); !end.empty()) {
    FOut.push_back(HTMLBold(EscapeHTML(end)));
    FOut.push_back("<br>");
  }
  FOut.push_back("</center>");
}

void TReport::GZCurves() {
  if (FSummary || !FSolution.EquilibriumFound) return;
  FOut.push_back("<center>");
  constexpr int32_t width = 1950, height = 1425, shown = 3;
  // Its texts print no smaller than the report's tables.
  const int32_t text = ReportPictureTextHeight(width, width / shown, height / shown, FSettings.FontSize);
  // One diagram for each criterion section, all from the same criteria input. Bitmap and image tag
  // are added in the same pass, so the images stay in the order of their tags.
  for (TNavoCriterionSection* section : FCase.Criteria()) {
    if (section == nullptr) continue;
    FImages.push_back(section->DrawGZCurve(FSolution.CriteriaInput, width, height, nullptr, false, text));
    FOut.push_back(HTMLImage(width / shown, height / shown,
                             HTMLPictureName(Text(367), FCase.Description()), ""));
    FOut.push_back("<br>");
  }
  FOut.push_back("</center>");
}

THTMLStringArray TReport::TotalsFooter(const std::string& FSM, int32_t Blanks) {
  // The light ship row leaves its FSM cell empty, while dead weight and displacement show the same
  // moment: the light ship adds none. Blanks is handed on to all three rows, so they stay aligned
  // with each other.
  return {SummaryRow(HTMLUserString(347), FCase.LightShipWeight(), FCase.LightShipCOG(), "", Blanks),
          SummaryRow(HTMLUserString(454), FCase.DeadWeight(), FCase.DeadWeightCOG(), FSM, Blanks),
          SummaryRow(HTMLUserString(4), FCase.Weight(), FCase.UprightCentreOfGravity(), FSM, Blanks)};
}

void TReport::SummaryTable() {
  const std::string length = Unit(LengthUnitLabel, FUnits);
  THTMLStringArray body;
  // Starts from the totals, which are always in the footer, and then takes in the groups. Groups
  // kept out of the summary are skipped before the test, so a weightless one does not bring up a
  // note about a dash nobody sees.
  bool noCentre = TotalWithoutCentre();
  for (const TNavoReportGroup& g : FCase.ReportGroups()) {
    if (!g.InSummary) continue;
    body.push_back(SummaryRow(EscapeHTML(g.Description), g.Weight, g.COG, g.ShowFSM ? Number(g.FSM, FSettings.FSMDecimals) : ""));
    noCentre = noCentre || g.Weight == 0.0f;
  }
  std::vector<std::string> titles{HTMLUserString(298), HTMLUserString(36)};
  for (const std::string& c : CoordinateCaptions()) titles.push_back(c);
  titles.push_back(HTMLUserString(930));
  FOut.push_back("<center>");
  // The moment in the totals is the case's own figure, not a sum of the rows above; Tanks adds up
  // its groups instead.
  Table(titles, {"", Unit(WeightUnitLabel, FUnits), length, length, length, Unit(MomentUnitLabel, FUnits)}, body,
        TotalsFooter(Number(FCase.FreeSurfaceMoment(), FSettings.FSMDecimals)),
        Text(360));
  if (noCentre) FOut.push_back(HTMLItalic(EscapeHTML(GetUserString(7645))) + "<br>");
  FOut.push_back("</center>");
}

void TReport::Tanks() {
  if (FSummary) return;
  FOut.push_back(HTMLPageBreak());
  const std::string length = Unit(LengthUnitLabel, FUnits);
  // Group headings print one point larger than the table and subtotals one point smaller: with a
  // font size of 8, 9pt and 7pt.
  const std::string big = "font-size: " + std::to_string(FSettings.FontSize + 1) + "pt;";
  const std::string small = "font-size: " + std::to_string(FSettings.FontSize - 1) + "pt;";
  // Each group becomes a table body of its own, so that the rules between groups separate them.
  std::vector<THTMLStringArray> bodies;
  double fsm = 0.0;
  // An empty tank holds nothing to have a centre: its centre is a dash, not 0.000, and a
  // line under the table says why.
  bool emptyTank = false;
  const auto centreCells = [this](const T3DCoordinate& C, bool Empty) {
    return Empty ? std::vector<std::string>(3, "-") : CoordinateCells(C);
  };
  for (const TNavoReportGroup& g : FCase.ReportGroups()) {
    if (g.Rows.empty()) continue;
    THTMLStringArray body;
    body.push_back(HTMLTableRowStyled(-1, {HTMLBold(EscapeHTML(g.Description))}, {8}, {}, {"left"}, big));
    bool allEmpty = true;
    for (const TNavoReportRow& r : g.Rows) {
      // Only tanks can count as empty: a fixed weight of 0 keeps its centre. Written as not
      // greater than zero, the test also takes in a negative weight and one that is not a number.
      const bool empty = r.Tank && !(r.Weight > 0.0f);
      emptyTank = emptyTank || empty;
      // One row that is not an empty tank turns this false for good, so the subtotal shows dashes
      // only when the whole group consists of empty tanks.
      allEmpty = allEmpty && empty;
      std::vector<std::string> cells{EscapeHTML(r.Description), r.Tank ? Number(r.Density, 4) : "",
                                     r.Tank ? Number(r.FillPercentage, 1) : "", Number(r.Weight, FSettings.WeightDecimals)};
      for (const std::string& c : centreCells(r.COG, empty)) cells.push_back(c);
      cells.push_back(Number(r.FSM, FSettings.FSMDecimals));
      body.push_back(HTMLTableRow(-1, cells, {}, RowAligns(cells.size())));
    }
    // A group of one row gets no subtotal, which would only repeat that row.
    if (g.Rows.size() > 1) {
      std::vector<std::string> cells{HTMLBold(HTMLUserString(537) + " " + EscapeHTML(g.Description)), "", "",
                                     HTMLBold(Number(g.Weight, FSettings.WeightDecimals))};
      for (const std::string& c : centreCells(g.COG, allEmpty)) cells.push_back(HTMLBold(c));
      cells.push_back(g.ShowFSM ? HTMLBold(Number(g.FSM, FSettings.FSMDecimals)) : "");
      body.push_back(HTMLTableRowStyled(-1, cells, {}, {}, RowAligns(cells.size()), small));
    }
    // Added from the group and not from its rows, and only where the group shows its moment, so
    // the total in the footer agrees with the subtotals. Groups without rows were skipped above
    // and add nothing.
    if (g.ShowFSM) fsm += g.FSM;
    bodies.push_back(std::move(body));
  }
  // The light ship's own weights follow as a last body when the case has them. Density, fill and
  // FSM stay blank, and their sum is not repeated here, since the footer has the light ship row.
  const std::vector<TNavoReportRow> lightShip = FCase.LightShipCalculation();
  if (!lightShip.empty()) {
    THTMLStringArray body;
    body.push_back(HTMLTableRowStyled(-1, {HTMLBold(HTMLUserString(274))}, {8}, {}, {"left"}, big));
    for (const TNavoReportRow& r : lightShip) {
      std::vector<std::string> cells{EscapeHTML(r.Description), "", "", Number(r.Weight, FSettings.WeightDecimals)};
      for (const std::string& c : CoordinateCells(r.COG)) cells.push_back(c);
      cells.push_back("");
      body.push_back(HTMLTableRow(-1, cells, {}, RowAligns(cells.size())));
    }
    bodies.push_back(std::move(body));
  }
  std::vector<std::string> titles{HTMLBold(HTMLUserString(298)), HTMLBold(HTMLUserString(680)),
                                  HTMLBold(HTMLUserString(300)), HTMLBold(HTMLUserString(36))};
  for (const std::string& c : CoordinateCaptions()) titles.push_back(HTMLBold(c));
  titles.push_back(HTMLBold(HTMLUserString(930)));
  const THTMLStringArray header{
      HTMLTableRow(-1, titles, {}, {"right"}),
      HTMLTableRow(-1,
                   {"", Unit(DensityUnitLabel, FUnits), "", Unit(WeightUnitLabel, FUnits), length, length, length,
                    Unit(MomentUnitLabel, FUnits)},
                   {}, {"right"})};
  FOut.push_back("<center>");
  // The totals stand under Weight, the coordinates and FSM, past Density and Fill%.
  HTMLTableMultiBody(FOut, "100%", FSettings.Border, ftBox, "groups", FSettings.FontSize, header, bodies,
                     TotalsFooter(Number(fsm, FSettings.FSMDecimals), 2));
  if (emptyTank) FOut.push_back(HTMLItalic(EscapeHTML(GetUserString(1564))) + "<br>");
  if (TotalWithoutCentre()) FOut.push_back(HTMLItalic(EscapeHTML(GetUserString(7645))) + "<br>");
  FOut.push_back("<br>");
  FOut.push_back("</center>");
}

void TReport::HopperDetails() {
  if (FCase.DR28Calculation()) return;
  const bool open = FCase.ContainsOpenTanks();
  // The hoppers are looked up at the solution's waterline, not at the upright position the
  // calculator has at this point.
  const std::vector<TNavoReportHopper> hoppers = FCase.OpenToSeaHoppers(FSolution.WaterlinePlane);
  if (!open && hoppers.empty()) return;
  FOut.push_back("<center>");
  if (open) OpenTanks();
  if (!hoppers.empty()) HoppersOpenToSea(hoppers);
  FOut.push_back("</center>");
}

void TReport::OpenTanks() {
  const int32_t d = FSettings.WeightDecimals;
  const std::string volume = Unit(VolumeUnitLabel, FUnits), weight = Unit(WeightUnitLabel, FUnits);
  const std::string caption = Text(249);
  // The spans 1, 2, 2, 2 and 1 add up to the eight columns below: the heel angle, three pairs of
  // volume and weight, and the displacement. A column added to the rows has to be added to these
  // spans and to the title's span of 8.
  THTMLStringArray header{
      HTMLTableRow(-1, {Title(EscapeHTML(caption))}, {8}, {"left"}),
      HTMLTableRow(-1,
                   {"", HTMLBold(HTMLUserString(780)), HTMLBold(HTMLUserString(252)),
                    HTMLBold(HTMLUserString(779)), ""},
                   {1, 2, 2, 2, 1}, {"left", "center", "center", "center", "left"})};
  std::vector<std::string> titles;
  for (const std::string& t : {HTMLUserString(295), HTMLUserString(350), HTMLUserString(36), HTMLUserString(350),
                               HTMLUserString(36), HTMLUserString(350), HTMLUserString(36), HTMLUserString(4)})
    titles.push_back(HTMLBold(t));
  header.push_back(HTMLTableRow(-1, titles, {}, {"right"}));
  header.push_back(HTMLTableRow(
      -1, {Unit(AngleUnitLabel, FUnits), volume, weight, volume, weight, volume, weight, weight}, {}, {"right"}));
  // What spills out as the ship heels counts from the upright state, where the cargo above
  // the overflows has already gone.
  const TNavoLoadCaseData first = FSolution.Stabilitydata.empty() ? TNavoLoadCaseData{} : FSolution.Stabilitydata.front();
  THTMLStringArray body;
  for (const TNavoLoadCaseData& e : FSolution.Stabilitydata)
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(HeelText(e.Angle)), Number(e.HopperVolume, d), Number(e.HopperWeight, d),
                                 Number(e.SpillingVolume - first.SpillingVolume, d),
                                 Number(e.SpillingWeight - first.SpillingWeight, d), Number(e.WaterVolume, d),
                                 Number(e.WaterWeight, d), Number(e.Displacement, d)},
                                {}, {"right"}));
  HTMLTable(FOut, "100%", FSettings.Border, ftBox, "groups", FSettings.FontSize, header, body, {}, caption);
  FOut.push_back("<br>");
}

void TReport::HoppersOpenToSea(const std::vector<TNavoReportHopper>& Hoppers) {
  const std::string length = Unit(LengthUnitLabel, FUnits);
  THTMLStringArray body;
  // Sums for a common centre weighted by volume: 100 at X = 10 and 300 at X = 20 give mx = 7000,
  // and divided by 400 the centre is at 17.5. They are kept in double, so that adding many float
  // products loses little.
  double volume = 0.0, fsm = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
  for (const TNavoReportHopper& h : Hoppers) {
    std::vector<std::string> cells{EscapeHTML(h.Description), Number(h.Volume, FSettings.WeightDecimals)};
    for (const std::string& c : CoordinateCells(h.COG)) cells.push_back(c);
    cells.push_back(Number(h.FSM, FSettings.FSMDecimals));
    body.push_back(HTMLTableRow(-1, cells, {}, RowAligns(cells.size())));
    volume += h.Volume;
    mx += static_cast<double>(h.Volume) * h.COG.X;
    my += static_cast<double>(h.Volume) * h.COG.Y;
    mz += static_cast<double>(h.Volume) * h.COG.Z;
    fsm += h.FSM;
  }
  const T3DCoordinate centre =
      volume != 0.0
          ? T3DCoordinate{static_cast<float>(mx / volume), static_cast<float>(my / volume), static_cast<float>(mz / volume)}
          : T3DCoordinate{};
  std::vector<std::string> total{HTMLBold(HTMLUserString(37)), HTMLBold(Number(volume, FSettings.WeightDecimals))};
  for (const std::string& c : CoordinateCells(centre)) total.push_back(HTMLBold(c));
  total.push_back(HTMLBold(Number(fsm, FSettings.FSMDecimals)));
  std::vector<std::string> titles{HTMLUserString(298), HTMLUserString(350)};
  for (const std::string& c : CoordinateCaptions()) titles.push_back(c);
  titles.push_back(HTMLUserString(930));
  Table(titles, {"", Unit(VolumeUnitLabel, FUnits), length, length, length, Unit(MomentUnitLabel, FUnits)}, body,
        {HTMLTableRow(-1, total, {}, RowAligns(total.size()))}, Text(935));
}

void TReport::CriticalPoints() {
  if (FSummary) return;
  THTMLStringArray body;
  for (const TNavoReportCriticalPoint& p : FCase.CriticalPoints())
    body.push_back(HTMLTableRow(-1,
                                {EscapeHTML(p.Description), EscapeHTML(p.Type), p.HasDistance ? Number(p.Distance, 3) : "",
                                 p.HasAngle ? Number(std::fabs(p.Angle), 1) : "-"},
                                {}, RowAligns(4, 2)));
  if (body.empty()) return;
  FOut.push_back("<center>");
  Table({HTMLUserString(298), HTMLUserString(299), HTMLUserString(441), HTMLUserString(374)},
        {"", "", Unit(LengthUnitLabel, FUnits), Unit(AngleUnitLabel, FUnits)}, body, {}, Text(373));
  FOut.push_back("</center>");
}

void TReport::Criteria() {
  if (!FSolution.EquilibriumFound) return;
  for (TNavoCriterionSection* section : FCase.Criteria())
    if (section != nullptr) section->EvaluateStability(FSolution.CriteriaInput, &FOut);
}

void TReport::Write() {
  TNavoHydrostaticCalc& calc = FCase.Hydrostatics();
  // Read before anything moves the calculator: these are the values the tank arrangement is drawn
  // at and the ones put back at the end.
  const float heel = calc.HeelingAngle(), trim = calc.Trim();
  struct TRestore {
    TNavoReportLoadCase& Case;
    float Heel, Trim;
    // Runs on every way out of Write, the early return for an unsolved case and an exception
    // included. The items are reset too, or they would keep contents calculated upright while the
    // calculator stands heeled again.
    ~TRestore() {
      Case.Hydrostatics().SetHeelingAngle(Heel);
      Case.Hydrostatics().SetTrim(Trim);
      Case.ResetItems();
    }
  } restore{FCase, heel, trim};
  // The criteria judge openings with the hydrostatics of whoever asks for the report.
  if (TNavoStabilityHydrostatics* h = FCase.StabilityHydrostatics()) FSolution.CriteriaInput.Hydrostatics = h;
  FOut.push_back("<h3>" + HTMLUserString(356) + ": " + EscapeHTML(FCase.Description()) + "</h3>");
  // Stands before the exit below, so tanks in error are named even when the case has no figures to
  // show.
  if (!FSolution.TanksInError.empty())
    FOut.push_back("<p><b>" + EscapeHTML(TanksInErrorText(FSolution.TanksInError)) + "</b></p>");
  // A case that found no upright floating position has no figures to show, only why.
  if (!FSolution.Unsolved.empty()) {
    FOut.push_back("<p><b>" + EscapeHTML(UnsolvedReportText(FSolution.Unsolved)) + "</b></p>");
    return;
  }
  // Without an equilibrium the figures at it are left out: say why.
  if (!FSolution.NoEquilibrium.empty())
    FOut.push_back("<p><b>" + EscapeHTML(FSolution.NoEquilibrium + " " + GetUserString(1456)) + "</b></p>");
  ProjectSettings();
  WaveInput();
  if (FSettings.IncludeCalculationSettings) {
    CalculationSettings();
    if (FSettings.NonBuoyantTanks) FSettings.NonBuoyantTanks(FOut);
  }
  // From here on the case is read upright, which the sections below depend on.
  // TankArrangementPicture is the one step that leaves this position, and it comes back to it.
  SetPosition(0.0f, 0.0f);
  SilhouettePicture();
  TankArrangementPicture(heel, trim);
  // The list decides both which sections appear and in what order. Sections that lack their data,
  // or do not belong in a summary, return on their own, so no test for that is needed here.
  for (const TNavoLoadCaseReportRecord& r : FSettings.Items) {
    if (!r.Visible) continue;
    switch (r.Item) {
      case lrHydrostatics: Hydrostatics(); break;
      case lrNumData: RightingLevers(); break;
      case lrGZCurve: GZCurves(); break;
      case lrSummary: SummaryTable(); break;
      case lrFixedWeights:
        if (!FSummary) {
          FOut.push_back("<center>");
          FOut.push_back("</center>");
        }
        break;
      case lrStabCriteria: Criteria(); break;
      case lrTanks: Tanks(); break;
      case lrHopperDetails: HopperDetails(); break;
      case lrCriticalPoints: CriticalPoints(); break;
    }
  }
}

}  // namespace

void CreateReport_Stability(TNavoReportLoadCase& Case, const TNavoStabilityReportSettings& Settings,
                            THTMLStringArray& Strings, std::vector<TBitmap>& Images, bool Summary) {
  // A case that is not marked solved adds nothing: Strings and Images stay as the caller passed
  // them, without even a heading. Otherwise the report is appended to what they already hold.
  if (!Case.Solution().Solved) return;
  TReport(Case, Settings, Strings, Images, Summary).Write();
}

}  // namespace navo
