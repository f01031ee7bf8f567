// The rule a reader enforces on one stored number, written once so that every door the
// number comes in by (a dialog, a setter, an import, a command) refuses what the reader
// refuses: a model never holds a value its own file would be refused for.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/snapshot_reading.h"

namespace navo {

// The range a stored number must lie in: finite, and between Lowest and Highest, each
// bound included or not.
struct TNavoValueRule {
  const char* Field = "";  // the field as a user reads it: "relative water density"
  double Lowest = 0.0;
  double Highest = 0.0;
  bool LowestIncluded = true;
  bool HighestIncluded = true;

  bool Accepts(double Value) const;
  // "from 0 (excluded) to 100": the range in words, for messages.
  std::string RangeText() const;
};

// A number above 0 (0 itself excluded) and at most Highest: a density, a scale, a factor
// that means nothing at 0.
constexpr TNavoValueRule PositiveRule(const char* Field, double Highest) {
  return {.Field = Field, .Lowest = 0.0, .Highest = Highest, .LowestIncluded = false, .HighestIncluded = true};
}

// Why Value breaks Rule, naming the field, the value and the range:
// "The relative water density 1025 lies outside its range, from 0 (excluded) to 100."
std::string RefusalText(const TNavoValueRule& Rule, double Value);
// The same said of Holder: "Holder: the ..."; as above when Holder is empty.
std::string RefusalText(const TNavoValueRule& Rule, double Value, const std::string& Holder);

// A stored number that breaks its rule. Readers throw it (or their own error type with
// the same text) so that the refusal of a file names the field and its value.
class TNavoRefusedValueError : public std::runtime_error {
 public:
  TNavoRefusedValueError(const TNavoValueRule& Rule, double Value)
      : std::runtime_error(RefusalText(Rule, Value)), FRule(Rule), FField(Rule.Field), FValue(Value) {}
  // The same refusal said of Holder, what holds the number or the operation that computed
  // it: "Control point 5: the x-coordinate 2000000 lies outside its range, ...".
  TNavoRefusedValueError(const TNavoValueRule& Rule, double Value, const std::string& Holder)
      : std::runtime_error(RefusalText(Rule, Value, Holder)), FRule(Rule), FField(Rule.Field), FValue(Value) {}
  const std::string& Field() const { return FField; }
  double Value() const { return FValue; }
  // The rule that refused, its field held as long as this error.
  TNavoValueRule Rule() const {
    TNavoValueRule rule = FRule;
    rule.Field = FField.c_str();
    return rule;
  }

 private:
  TNavoValueRule FRule;
  std::string FField;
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
