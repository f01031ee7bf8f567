/*
 * Writes the tables that let a reader retrace the blended righting levers of a dredger case. The
 * same table routine serves the liquid and the solid treatment, choosing per heel which of the
 * record's two data sets to print, and a last table sets both levers beside the final one.
 * Everything is appended to the caller's array in reading order. The density limit that decides on
 * the solid table also decides whether the last table shows solid levers.
 */
#include "loading/solver/dr28_report_tables.h"

#include <vector>

#include "loading/solver/report_text.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;
using report_text::Title;
using report_text::Unit;

// Spoil denser than this lies as a solid; at or below it the solid treatment is not
// applicable.
constexpr float kSolidSpoilDensity = 1.4001f;

// Builds three header rows: the caption across all columns, the bold titles, and the units. Spans
// must add up to Columns and Units must have one entry per column, or the rows no longer line up.
// The caption is plain text and is escaped here; the titles are inserted as they come, so they
// must already be HTML.
THTMLStringArray Head(const std::string& Caption, int32_t Columns, const std::vector<std::string>& Titles,
                      const std::vector<int32_t>& Spans, const std::string& TitleAlign,
                      const std::vector<std::string>& Units) {
  std::vector<std::string> bold;
  for (const std::string& t : Titles) bold.push_back(HTMLBold(t));
  return {HTMLTableRow(-1, {Title(EscapeHTML(Caption))}, {Columns}, {"left"}),
          HTMLTableRow(-1, bold, Spans, {TitleAlign}), HTMLTableRow(-1, Units, {}, {"right"})};
}

void SpoilTable(const TNavoLoadCaseSolution& Solution, const TNavoDR28ReportSettings& S, bool Solid,
                THTMLStringArray& Out) {
  const std::string length = Unit(LengthUnitLabel, S.Units), volume = Unit(VolumeUnitLabel, S.Units),
                    weight = Unit(WeightUnitLabel, S.Units);
  const std::string caption = Text(Solid ? 998 : 997);
  // Nine titles cover twelve columns: the three titles with span 2 each stand over a volume and a
  // weight. The units below and the cells of each body row follow the same twelve-column order, so
  // a new column has to be added in all of them.
  const THTMLStringArray header =
      Head(caption, 12,
           {HTMLUserString(295), HTMLUserString(326), HTMLUserString(327), HTMLUserString(4), HTMLUserString(377),
            HTMLUserString(880), HTMLUserString(252), HTMLUserString(779), HTMLUserString(328)},
           {1, 1, 1, 1, 1, 2, 2, 2, 1}, "center",
           {Unit(AngleUnitLabel, S.Units), length, length, weight, length, volume, weight, volume, weight, volume,
            weight, length});
  // Applies to volumes as well as weights; draught, trim and levers keep three decimals.
  const int32_t d = S.WeightDecimals;
  THTMLStringArray body;
  for (const TNavoLoadCaseData& record : Solution.Stabilitydata) {
    const TNavoCrosscurvesData& e = Solid ? record.DR28SolidData : record.DR28LiquidData;
    // The record holds only the volume of the water on the cargo, so its weight is worked out here
    // from the water density in the settings. Hopper and spill weights are taken from the record.
    const float water = WeightOfVolume(S.Units, e.WaterInflow, S.WaterDensity);
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(report_text::WithSide(record.Angle, 1)), Number(e.Draft, 3),
                                 Number(e.Trim, 3), Number(e.Displacement, d), Number(e.KNSinPhi, 3),
                                 Number(e.HopperVolume, d), Number(e.HopperWeight, d), Number(e.SpillingVolume, d),
                                 Number(e.SpillingWeight, d), Number(e.WaterInflow, d), Number(water, d),
                                 HTMLBold(Number(e.GZ, 3))},
                                {}, {"right"}));
  }
  HTMLTable(Out, "100%", S.Border, ftBox, "groups", S.FontSize, header, body, {}, caption);
  Out.push_back("<br>");
}

void LeverTable(const TNavoLoadCaseSolution& Solution, const TNavoDR28ReportSettings& S, THTMLStringArray& Out) {
  const std::string length = Unit(LengthUnitLabel, S.Units);
  const std::string caption = Text(481);
  // Each title has one column of its own, so no spans are given.
  const THTMLStringArray header = Head(caption, 3, {HTMLUserString(999), HTMLUserString(1000), HTMLUserString(328)},
                                       {}, "right", {length, length, length});
  // The same test as in WriteDR28Tables, so figures appear in the solid column exactly when the
  // solid table was written above. Otherwise the column stays and holds a fixed text instead of a
  // lever.
  const bool solid = S.AverageSpoilDensity > kSolidSpoilDensity;
  THTMLStringArray body;
  for (const TNavoLoadCaseData& e : Solution.Stabilitydata)
    body.push_back(HTMLTableRow(-1,
                                {Number(e.DR28LiquidData.GZ, 3),
                                 solid ? Number(e.DR28SolidData.GZ, 3) : HTMLUserString(856), ColouredLever(e.GZ)},
                                {}, {"right"}));
  HTMLTable(Out, "50%", S.Border, ftBox, "groups", S.FontSize, header, body, {}, caption);
  Out.push_back("<br>");
}

}  // namespace

// The colour has red in its lowest byte, so 0x0000FF is red, not blue. The small margin keeps a
// lever that is zero but for rounding green: -0.0004 is green, -0.002 red.
std::string ColouredLever(float GZ) { return HTMLFont("", GZ < -0.001f ? 0x0000FF : 0x008000, Number(GZ, 3)); }

// A density of 1.4 gives two tables, 1.5 gives three. The lever table comes last because it draws
// on the levers of the tables before it.
void WriteDR28Tables(const TNavoLoadCaseSolution& Solution, const TNavoDR28ReportSettings& Settings,
                     THTMLStringArray& Out) {
  SpoilTable(Solution, Settings, false, Out);
  if (Settings.AverageSpoilDensity > kSolidSpoilDensity) SpoilTable(Solution, Settings, true, Out);
  LeverTable(Solution, Settings, Out);
}

}  // namespace navo
