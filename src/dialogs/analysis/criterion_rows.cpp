/*
 * Finds the row table for a criterion's class and turns its rows into texts and typed texts back
 * into stored values. CriterionRow looks up a row and resolves its alternatives; the text
 * functions and StoreTypedText then work on that resolved row. Values pass through Converted in
 * both directions, so display and storage use the same pair of units. The tables are shared by all
 * criteria and hold no item's data.
 */
#include "dialogs/analysis/criterion_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>

#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/project_settings_rules.h"
#include "platform/typed_number.h"
#include "stability/criterion_base.h"

namespace navo {

namespace {

// Stored units to shown units (Shown) or back. A mass (a person's) is kept in kilograms
// whatever the criterion's units.
double Converted(TNavoRowFormat Format, const TNavoCriterionbase& Item, double Value, bool Shown) {
  const TNavoUnitType stored = Format == TNavoRowFormat::Mass ? fuMetric_M : Item.Units();
  const TNavoUnitType from = Shown ? stored : Item.OutputUnits();
  const TNavoUnitType to = Shown ? Item.OutputUnits() : stored;
  // Formats that convert go through a float and keep about seven significant digits; the others
  // return the double unchanged.
  const auto v = static_cast<float>(Value);
  switch (Format) {
    case TNavoRowFormat::Length:
    case TNavoRowFormat::Area:
      return ConvertLength(from, to, v);
    case TNavoRowFormat::Weight:
      return ConvertWeight(from, to, v);
    case TNavoRowFormat::Mass:
      return ConvertMass(from, to, v);
    default:
      return Value;
  }
}

const TNavoRowTable* TableOf(const TNavoCriterionbase& Item) {
  static const TNavoRowTables tables = [] {
    TNavoRowTables all = GeneralCriterionRows();
    // merge keeps the entry already present, so a class listed in both families would use its
    // general table.
    all.merge(HeelingCriterionRows());
    return all;
  }();
  // typeid looks at the object's actual class, not at the base type of the reference.
  const auto found = tables.find(typeid(Item));
  return found != tables.end() ? &found->second : nullptr;
}

const TNavoCriterionRow& Resolve(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) {
  // The check for an empty list also protects the clamp below, whose upper bound would otherwise
  // be -1, under its lower bound.
  if (!Row.Which || Row.Alternatives.empty()) return Row;
  // An index out of range is brought to the nearest alternative: with two of them, 5 picks the
  // second and -1 the first. The pick may have alternatives of its own, hence the recursion.
  const auto pick = static_cast<size_t>(std::clamp<int32_t>(Row.Which(Item), 0,
                                                              static_cast<int32_t>(Row.Alternatives.size()) - 1));
  return Resolve(Row.Alternatives[pick], Item);
}

}  // namespace

int32_t CriterionRowCount(const TNavoCriterionbase* Item) {
  if (Item == nullptr) return 0;
  const TNavoRowTable* table = TableOf(*Item);
  if (table == nullptr) return 0;
  // The added 1 is row 0, so a table of five rows counts six. A Count function must include row 0
  // itself.
  return table->Count ? table->Count(*Item) : static_cast<int32_t>(table->Rows.size()) + 1;
}

const TNavoCriterionRow* CriterionRow(const TNavoCriterionbase& Item, int32_t Row) {
  // A class without a table has count 0 and leaves here, so table is not null below.
  if (Row < 1 || Row >= CriterionRowCount(&Item)) return nullptr;
  const TNavoRowTable* table = TableOf(Item);
  const auto at = static_cast<size_t>(Row - 1);
  if (at < table->Rows.size()) return &Resolve(table->Rows[at], Item);
  // Extra receives the grid's row number, not an index from zero. The result may point into what
  // it returns, so that row must outlive the call.
  const TNavoCriterionRow* extra = table->Extra ? table->Extra(Item, Row) : nullptr;
  return extra != nullptr ? &Resolve(*extra, Item) : nullptr;
}

std::string RowLabel(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) {
  if (Row.LabelChoices) {
    const std::vector<std::string> items = Row.LabelChoices.Items(Item);
    const int32_t at = Row.LabelChoices.Current(Item);
    return at >= 0 && at < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(at)] : std::string();
  }
  if (Row.LabelText) return Row.LabelText(Item);
  return Row.Label > 0 ? GetUserString(Row.Label) : std::string();
}

std::string RowValueText(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) {
  // GetText comes before Choices: a reference row has both, and its text still shows the chosen
  // criterion when Current gives -1.
  if (Row.GetText) return Row.GetText(Item);
  if (Row.Choices) {
    const std::vector<std::string> items = Row.Choices.Items(Item);
    const int32_t at = Row.Choices.Current(Item);
    return at >= 0 && at < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(at)] : std::string();
  }
  if (!Row.Get) return {};
  const double value = Converted(Row.Format, Item, Row.Get(Item), true);
  if (Row.Format == TNavoRowFormat::Integer) return std::to_string(std::lround(value));
  std::string text;
  FormatValue(Row.Decimals, text, value);
  return text;
}

std::string RowUnitText(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) {
  // A unit named in words wins over a fixed text, and that wins over the format's own unit.
  if (Row.UnitLabel != 0) return GetUserString(Row.UnitLabel);
  if (!Row.Unit.empty()) return Row.Unit;
  std::string text;
  switch (Row.Format) {
    case TNavoRowFormat::Angle:
      AngleUnitLabel(Item.OutputUnits(), text);
      break;
    case TNavoRowFormat::Length:
      LengthUnitLabel(Item.OutputUnits(), text);
      break;
    case TNavoRowFormat::Area:
      LengthRadiansUnitLabel(Item.OutputUnits(), text);
      break;
    case TNavoRowFormat::Weight:
      WeightUnitLabel(Item.OutputUnits(), text);
      break;
    case TNavoRowFormat::Mass:
      MassUnitLabel(Item.OutputUnits(), text);
      break;
    case TNavoRowFormat::Percent:
      text = "%";
      break;
    case TNavoRowFormat::Pressure:
      PressureUnitLabel(Item.OutputUnits(), text);
      break;
    default:
      break;
  }
  return text;
}

bool RowTakesTyping(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item) {
  // A button row takes typing only if it also has a setter; otherwise it can just be pressed.
  const bool typed = Row.Kind == TNavoRowKind::Value || (Row.Kind == TNavoRowKind::Button && (Row.Set || Row.SetText));
  return typed && (Row.Set || Row.SetText) && (!Row.Enabled || Row.Enabled(Item));
}

bool StoreTypedText(const TNavoCriterionRow& Row, TNavoCriterionbase& Item, const std::string& Text) {
  // Text rows take the text as it is, with no number check or conversion.
  if (Row.SetText) {
    Row.SetText(Item, Text);
    return true;
  }
  if (!Row.Set) return false;
  if (Row.Format == TNavoRowFormat::Integer) {
    int32_t whole = 0;
    if (!EnteredInteger(Text, whole)) return false;
    // Too large a number is refused, not lowered: with MaxInteger 10, typing 12 shows the message
    // and stores nothing.
    if (Row.MaxInteger > 0 && whole > Row.MaxInteger) {
      MessageDialog(GetUserString(222) + ": " + RowLabel(Row, Item) + " (" + std::to_string(Row.MaxInteger) + ")",
                    mtError, ButtonSet({mbOK}), 0);
      return false;
    }
    if (Row.Limited) whole = static_cast<int32_t>(std::clamp<double>(whole, Row.Low, Row.High));
    Row.Set(Item, whole);
    return true;
  }
  const std::optional<long double> number = ReadTypedNumber(Text);
  float none = 0.0f;
  if (!number) return EnteredFloat(Text, none);  // says the text is no number
  // A criterion's file keeps any number a Single holds: one beyond is refused by name, as
  // typed and as stored in the criterion's own units (a Single's largest number in feet
  // is none in metres).
  const std::string field = LowerCase(RowLabel(Row, Item));
  const TNavoValueRule rule = FiniteRule(0);
  double typed = static_cast<double>(*number);
  // Checked before the limits, so a number the rule rejects is refused instead of being pulled to
  // High.
  if (!AcceptedByRule(rule, typed, field)) return false;
  // Low and High are in shown units, as the conversion comes after. With limits 0 and 100, a typed
  // 120 percent is stored as 100. Low must not exceed High, or std::clamp is undefined.
  if (Row.Limited) typed = std::clamp(typed, Row.Low, Row.High);
  const double stored = Converted(Row.Format, Item, typed, false);
  if (!AcceptedByRule(rule, stored, field)) return false;
  // The criterion changes only once both checks have passed, so a refused number leaves the old
  // value in place.
  Row.Set(Item, stored);
  return true;
}

}  // namespace navo
