// The input report of a tank: what the user entered for it and its compartments, as
// rows of one five-column table.
#include "foundation/user_strings.h"
#include "model/ship_units.h"
#include "platform/colors.h"
#include "platform/number_format.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_error_text.h"
#include "tanks/tank_external.h"

namespace navo {

namespace {

std::string Fixed4(double Value) { return FormatFixed(Value, 7, 4); }

// The user string with its first letter raised ("compartment" becomes "Compartment").
std::string WithCapital(std::string Text) {
  // Only plain a to z is raised; a text that starts with an entity or an accented letter stays as
  // it is.
  if (!Text.empty() && Text[0] >= 'a' && Text[0] <= 'z') Text[0] = static_cast<char>(Text[0] - 'a' + 'A');
  return Text;
}

// Sets off the heading row of each compartment from the rows below it.
constexpr TColor kCompartmentRowColor = RGBColor(0xDD, 0xDD, 0xDD);

}  // namespace

// Starts the table afresh: Body is emptied here and the compartments append to it, so rows put in
// before the call are lost. The tank's own rows come first, then the compartments in their order
// in the tank.
void TNavoTank::Report_InputValues(std::vector<std::string>& Body) {
  Body.clear();
  const std::vector<std::string> aligns = {"left", "left", "left", "left", "right"};
  Body.push_back(HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, EscapeHTML(GetDescription())))}, {5}, {"left"}));
  Body.push_back(HTMLTableRow(
      -1, {HTMLUserString(351), EscapeHTML(Abbreviation()), "", HTMLUserString(690), Fixed4(GetPermeability())}, {},
      aligns));
  const std::string side = EscapeHTML(GetCompartmentSideName(GetCompartmentSide()));
  // The last two cells show either the non-buoyant mark or the relative density, so a non-buoyant
  // tank's report gives no density.
  if (NonBuoyant())
    Body.push_back(HTMLTableRow(-1, {HTMLUserString(852), side, "", HTMLUserString(1029), HTMLUserString(517)}, {},
                                aligns));
  else
    Body.push_back(HTMLTableRow(-1, {HTMLUserString(852), side, "", HTMLUserString(604), Fixed4(RelativeDensity())},
                                {}, aligns));
  for (int32_t i = 0; i < NumberOfCompartments(); ++i) Compartment(i)->Report_InputValues(Body);
}

// Appends the rows every kind of compartment shares. A derived compartment calls this first and
// adds its own rows after it, so a build error is shown above the shape's figures.
void TNavoTankCompartment::Report_InputValues(std::vector<std::string>& Body) {
  TNavoTankBase::Report_InputValues(Body);
  // Three cells spanning 1, 1 and 3 columns fill the five columns of the tank's rows; a change of
  // one span needs a change of another.
  const std::vector<int32_t> spans = {1, 1, 3};
  const std::vector<std::string> aligns = {"left", "right", "right"};
  Body.push_back(HTMLTableRow(kCompartmentRowColor,
                              {HTMLBold(WithCapital(HTMLUserString(770))), HTMLBold(EscapeHTML(GetDescription())), ""},
                              spans, aligns));
  Body.push_back(
      HTMLTableRow(-1, {HTMLUserString(852), EscapeHTML(GetCompartmentSideName(GetCompartmentSide())), ""}, spans, aligns));
  Body.push_back(HTMLTableRow(-1, {HTMLUserString(1030), HTMLUserString(Sign() == csPositive ? 1031 : 1032), ""},
                              spans, aligns));
  // A compartment that cannot be built says why, under what was typed for it.
  BuildIfNeeded();
  // Asked only after the build above, since an unbuilt compartment does not yet know whether it
  // fails. The reason spans four columns, which with the label makes five.
  if (Error())
    Body.push_back(HTMLTableRow(-1, {HTMLBold(HTMLUserString(1463)), EscapeHTML(CompartmentErrorReason(*this))},
                                {1, 4}, {"left", "left"}));
}

// Adds the geometry, the aft and forward bounds and a grid of the corner bounds to the shared
// rows.
void TNavoTankBoxCompartment::Report_InputValues(std::vector<std::string>& Body) {
  TNavoTankCompartment::Report_InputValues(Body);
  const std::vector<std::string> aligns = {"left", "right", "right", "right", "right"};
  // The description of an external geometry is free text and is escaped; the user string shown
  // without one comes from HTMLUserString and is not escaped again.
  const std::string geometry =
      FExternalTank != nullptr ? EscapeHTML(FExternalTank->Description()) : HTMLUserString(256);
  Body.push_back(HTMLTableRow(-1, {HTMLUserString(1033), geometry}, {}, aligns));
  Body.push_back(HTMLTableRow(-1, {HTMLBold(HTMLUserString(1038)), HTMLBold(HTMLUserString(1039))}, {}, aligns));
  // Bounds go out as escaped text and not through Fixed4, so they are not rounded to a fixed
  // number of decimals.
  Body.push_back(HTMLTableRow(-1, {EscapeHTML(Bound(bbAft)), EscapeHTML(Bound(bbForward))}, {}, aligns));
  Body.push_back(HTMLTableRow(-1,
                              {"", HTMLBold(HTMLUserString(1040)), HTMLBold(HTMLUserString(697)),
                               HTMLBold(HTMLUserString(1040)), HTMLBold(HTMLUserString(697))},
                              {}, aligns));
  // Each row: a corner pair, the aft corner's breadth and height, then the forward one's.
  struct TCornerRow {
    // The number of the user string that heads the row, looked up when the row is written.
    int32_t Label;
    TNavoBoxBound AftBreadth, AftHeight, ForwardBreadth, ForwardHeight;
  };
  // The order here is the order in the report, and the four bounds of an entry must follow the
  // column headings: breadth and height aft, then breadth and height forward.
  static constexpr TCornerRow kRows[] = {
      {1034, bbBreadthBottomAftInside, bbHeightBottomAftInside, bbBreadthBottomForwInside, bbHeightBottomForwInside},
      {1035, bbBreadthBottomAftOutside, bbHeightBottomAftOutside, bbBreadthBottomForwOutside,
       bbHeightBottomForwOutside},
      {1036, bbBreadthTopAftInside, bbHeightTopAftInside, bbBreadthTopForwInside, bbHeightTopForwInside},
      {1037, bbBreadthTopAftOutside, bbHeightTopAftOutside, bbBreadthTopForwOutside, bbHeightTopForwOutside},
  };
  // Each entry gives five cells: the first writes string 1034, then the breadth and height of the
  // inside bottom corner aft, then the same pair forward.
  for (const TCornerRow& row : kRows)
    Body.push_back(HTMLTableRow(-1,
                                {HTMLBold(HTMLUserString(row.Label)), EscapeHTML(Bound(row.AftBreadth)),
                                 EscapeHTML(Bound(row.AftHeight)), EscapeHTML(Bound(row.ForwardBreadth)),
                                 EscapeHTML(Bound(row.ForwardHeight))},
                                {}, aligns));
}

}  // namespace navo
