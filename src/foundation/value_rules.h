// The rule a reader enforces on one stored number, written once so that every door the
// number comes in by (a dialog, a setter, an import, a command) refuses what the reader
// refuses: a model never holds a value its own file would be refused for.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/snapshot_reading.h"

namespace navo {

// The range a stored number must lie in: finite, and between Lowest and Highest, each
// bound included or not.
struct TNavoValueRule {
  // The field as a user reads it ("relative water density"), a user-string number so that
  // a language names it in its own words; 0 for a number with no name.
  int32_t FieldText = 0;
  double Lowest = 0.0;
  double Highest = 0.0;
  bool LowestIncluded = true;
  bool HighestIncluded = true;

  // Inline: every point of a mesh is checked against the model space's rule.
  bool Accepts(double Value) const {
    if (!std::isfinite(Value)) return false;
    if (LowestIncluded ? Value < Lowest : Value <= Lowest) return false;
    return HighestIncluded ? Value <= Highest : Value < Highest;
  }
  // "from 0 (excluded) to 100": the range in words, for messages.
  std::string RangeText() const;
  // The field's name in the language loaded; empty for a rule with no name.
  std::string Field() const;
};

// The farthest a stored coordinate of a model may lie from its origin (metres or feet).
// Geometry beyond it is no ship: its volumes and moments overflow, and the tables that
// show them read "INF" and "NAN".
inline constexpr float kModelSpaceLimit = 1e6f;
// The largest weight (tonnes), moment (tonne-metres) or area load a stored number may
// hold: far beyond any ship, far below where a product with a length overflows a Single.
// A double, so that refusals read it as people write it (1000000000000000, not the
// Single's 999999986991104); no Single lies between the two.
inline constexpr double kLargestStoredLoad = 1e15;
// The largest a stored angle may be, in degrees either way.
inline constexpr double kLargestStoredAngle = 360.0;

// A number from Lowest to Highest, both included.
constexpr TNavoValueRule WithinRule(int32_t FieldText, double Lowest, double Highest) {
  return {.FieldText = FieldText, .Lowest = Lowest, .Highest = Highest};
}
// A number above 0 (0 itself excluded) and at most Highest: a density, a scale, a factor
// that means nothing at 0.
constexpr TNavoValueRule PositiveRule(int32_t FieldText, double Highest) {
  return {.FieldText = FieldText, .Lowest = 0.0, .Highest = Highest, .LowestIncluded = false, .HighestIncluded = true};
}
// A share of a whole, from none (0) to all (1): a permeability.
constexpr TNavoValueRule FractionRule(int32_t FieldText) { return WithinRule(FieldText, 0.0, 1.0); }
// A coordinate, a length or a place of the model: anywhere within the model space,
// either way.
constexpr TNavoValueRule LengthRule(int32_t FieldText) {
  return WithinRule(FieldText, -static_cast<double>(kModelSpaceLimit), static_cast<double>(kModelSpaceLimit));
}
// A length that is never below 0 (a height, a level): from 0 to the model space's limit.
constexpr TNavoValueRule LengthFromZeroRule(int32_t FieldText) {
  return WithinRule(FieldText, 0.0, static_cast<double>(kModelSpaceLimit));
}
// An angle in degrees, either way.
constexpr TNavoValueRule AngleRule(int32_t FieldText) {
  return WithinRule(FieldText, -kLargestStoredAngle, kLargestStoredAngle);
}
// A weight, moment or area load, either way.
constexpr TNavoValueRule LoadRule(int32_t FieldText) {
  return WithinRule(FieldText, -kLargestStoredLoad, kLargestStoredLoad);
}

// A number as the rules' texts write it, the same in every locale: the shortest text
// that reads back to the same value ("2000000", "0.1", "1e-05"), "NaN", "infinity".
std::string RuleNumberText(double Value);

// Why Value breaks Rule, naming the field, the value and the range:
// "The relative water density 1025 lies outside its range, from 0 (excluded) to 100."
std::string RefusalText(const TNavoValueRule& Rule, double Value);
// The same said of Holder: "Holder: the ..."; as above when Holder is empty.
std::string RefusalText(const TNavoValueRule& Rule, double Value, const std::string& Holder);
// The refusal of Rule naming Field in place of the rule's own name: a field named only
// while the program runs (a criterion's row label).
std::string RefusalTextOfField(const TNavoValueRule& Rule, double Value, const std::string& Field);

// A stored number that breaks its rule. Readers throw it (or their own error type with
// the same text) so that the refusal of a file names the field and its value.
class TNavoRefusedValueError : public std::runtime_error {
 public:
  TNavoRefusedValueError(const TNavoValueRule& Rule, double Value)
      : std::runtime_error(RefusalText(Rule, Value)), FRule(Rule), FValue(Value) {}
  // The same refusal said of Holder, what holds the number or the operation that computed
  // it: "Control point 5: the x-coordinate 2000000 lies outside its range, ...".
  TNavoRefusedValueError(const TNavoValueRule& Rule, double Value, const std::string& Holder)
      : std::runtime_error(RefusalText(Rule, Value, Holder)), FRule(Rule), FValue(Value) {}
  std::string Field() const { return FRule.Field(); }
  double Value() const { return FValue; }
  // The rule that refused.
  const TNavoValueRule& Rule() const { return FRule; }

 private:
  TNavoValueRule FRule;
  double FValue;
};

// Throws Error(RefusalText) when Value breaks Rule. A snapshot the process wrote itself is
// read back as it was written: the road back (Cancel, Undo, the put-back after a refused
// file) must never fail on a value the model held, so rules do not apply to it.
template <class Error = TNavoRefusedValueError>
void RefuseUnlessAccepted(const TNavoValueRule& Rule, double Value) {
  if (Rule.Accepts(Value) || TNavoSnapshotReading::Active()) return;
  if constexpr (std::is_same_v<Error, TNavoRefusedValueError>)
    throw TNavoRefusedValueError(Rule, Value);
  else
    throw Error(RefusalText(Rule, Value));
}

// One checked field of an object of type Owner: its rule and how to read its value. An
// object's reader, its setters' callers and its tests walk the same list.
template <class Owner>
struct TNavoCheckedField {
  TNavoValueRule Rule;
  double (*Read)(const Owner&);
};

// The first field of Item whose value breaks its rule, or nullptr.
template <class Owner>
const TNavoCheckedField<Owner>* FirstRefusedField(const std::vector<TNavoCheckedField<Owner>>& Fields,
                                                  const Owner& Item) {
  for (const TNavoCheckedField<Owner>& field : Fields)
    if (!field.Rule.Accepts(field.Read(Item))) return &field;
  return nullptr;
}

// Throws Error for the first field of Item that breaks its rule (see RefuseUnlessAccepted).
template <class Error = TNavoRefusedValueError, class Owner>
void RefuseUnacceptedFields(const std::vector<TNavoCheckedField<Owner>>& Fields, const Owner& Item) {
  for (const TNavoCheckedField<Owner>& field : Fields) RefuseUnlessAccepted<Error>(field.Rule, field.Read(Item));
}

}  // namespace navo
