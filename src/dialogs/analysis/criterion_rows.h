// The rows the criteria editor's property grid shows for each class of criterion: one
// table per class of label, value format, cell kind, the condition under which the cell
// is live, and how the value is read and written. The grid asks these tables for every
// cell; nothing is copied out of the criterion.
//
// Stored values are in the criterion's Units; lengths, areas, weights and masses are
// shown in its OutputUnits and typed values are converted back before they are stored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace navo {

class TNavoCriterionbase;

enum class TNavoRowKind : uint8_t {
  Value,       // a number or text the user may type where Enabled allows
  ReadOnly,    // a number shown only
  Header,      // a sub-header: label only
  BoldHeader,  // a sub-header in bold instead of italic
  Check,       // a check box
  DropDown,    // a drop-down list
  Button,      // a button that runs Press (its text is the value)
};

enum class TNavoRowFormat : uint8_t {
  None,
  Text,     // stored as typed
  Angle,    // degrees, stored as typed
  Length,   // converted between Units and OutputUnits
  Area,     // an area under a lever curve: converts like a length
  Number,   // no unit, stored as typed
  Integer,  // a whole number
  Weight,
  Mass,     // kilograms whatever the criterion's units, shown in kg or lbs
  Percent,  // shown and stored as typed, with "%"
  Pressure, // an area load the getter already gives in OutputUnits
};

// A drop-down's choices: their texts, the one now chosen (-1: none of them) and the
// choosing of one.
struct TNavoRowChoices {
  std::function<std::vector<std::string>(const TNavoCriterionbase&)> Items;
  std::function<int32_t(const TNavoCriterionbase&)> Current;
  std::function<void(TNavoCriterionbase&, int32_t)> Choose;
  explicit operator bool() const { return static_cast<bool>(Items); }
};

struct TNavoCriterionRow {
  int32_t Label = 0;                                          // user string of column 0
  std::function<std::string(const TNavoCriterionbase&)> LabelText;  // instead of Label
  TNavoRowKind Kind = TNavoRowKind::Value;
  TNavoRowFormat Format = TNavoRowFormat::None;
  int32_t Decimals = 0;
  // Whether the cell takes typing, a press or a choice (the lock is checked apart).
  std::function<bool(const TNavoCriterionbase&)> Enabled;
  std::function<double(const TNavoCriterionbase&)> Get;  // in stored units
  std::function<void(TNavoCriterionbase&, double)> Set;  // in stored units
  std::function<std::string(const TNavoCriterionbase&)> GetText;  // text rows
  std::function<void(TNavoCriterionbase&, const std::string&)> SetText;
  // Limits a typed value to Low … High (Percent rows); a value outside them is brought in.
  bool Limited = false;
  double Low = 0.0;
  double High = 0.0;
  // A typed whole number above this is refused (Integer rows; 0: no limit).
  int32_t MaxInteger = 0;
  std::function<bool(const TNavoCriterionbase&)> Checked;
  std::function<void(TNavoCriterionbase&)> Toggle;
  TNavoRowChoices Choices;
  TNavoRowChoices LabelChoices;  // a drop-down in column 0
  // A button's action (column 1, or column 2 with Column2Button); true when something changed.
  std::function<bool(TNavoCriterionbase&)> Press;
  bool Column2Button = false;
  std::string Unit;  // a fixed unit text instead of the format's
  int32_t UnitLabel = 0;  // user string of a fixed unit named in words, read when shown
  // Every cell is asked again after a change: other rows depend on this one.
  bool Repaint = false;
  // Rows whose whole shape follows the item (a percentage or a length, a number or
  // "Varies"): Which picks one of Alternatives.
  std::function<int32_t(const TNavoCriterionbase&)> Which;
  std::vector<TNavoCriterionRow> Alternatives;
};

// Rows of the item, row 0 (the description) included; 0 for none or an unknown class.
int32_t CriterionRowCount(const TNavoCriterionbase* Item);
// The row of the item with its alternatives resolved; null for row 0 and rows past the count.
const TNavoCriterionRow* CriterionRow(const TNavoCriterionbase& Item, int32_t Row);

// The cells' texts: the label, the value (column 1) and the unit (column 2).
std::string RowLabel(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item);
std::string RowValueText(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item);
std::string RowUnitText(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item);
// Whether typing into column 1 is allowed for the item as it stands (the lock aside).
bool RowTakesTyping(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item);
// Stores a typed text; false, after the number reader's message, when it is not a valid
// value (nothing changes then).
bool StoreTypedText(const TNavoCriterionRow& Row, TNavoCriterionbase& Item, const std::string& Text);

// The rows of one class: Rows are rows 1 …; a class whose row count follows the item
// says so in Count (row 0 included), and rows past Rows come from Extra.
struct TNavoRowTable {
  std::vector<TNavoCriterionRow> Rows;
  std::function<int32_t(const TNavoCriterionbase&)> Count;
  std::function<const TNavoCriterionRow*(const TNavoCriterionbase&, int32_t Row)> Extra;
};

// The row tables by the exact class they serve: a class has rows only when it is listed
// itself, so a class derived from a listed one never borrows its base's rows by accident.
using TNavoRowTables = std::unordered_map<std::type_index, TNavoRowTable>;

// The tables of each family of classes, listed by their own files.
TNavoRowTables GeneralCriterionRows();
TNavoRowTables HeelingCriterionRows();

}  // namespace navo
