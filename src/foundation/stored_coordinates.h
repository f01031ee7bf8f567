// The rule of a stored coordinate (a point of the hull, of a curve, a plane's place): a
// finite number within the model space. A reader refuses a coordinate that breaks it,
// naming what holds it, the coordinate and its value, as it refuses any stored number:
// "Control point 12: the x-coordinate is not a number (NaN)."
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/capital_first.h"
#include "foundation/model_space.h"
#include "foundation/snapshot_reading.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "foundation/value_rules.h"

namespace navo {

// "Holder: the field ..." for a refusal of a coordinate of Holder, the field a user-string
// number.
inline std::string CoordinateRefusalText(const std::string& Holder, int32_t FieldText, float Value) {
  return RefusalText(LengthRule(FieldText), Value, Holder);
}

// The names of a point's axes in refusals ("x-coordinate"): user-string numbers.
inline constexpr int32_t kAxisFields[3] = {1747, 1748, 1749};
// The names of a plane point's two coordinates ("first coordinate").
inline constexpr int32_t kPlaneAxisFields[2] = {1750, 1751};
// The names of a plane's direction (its normal's numbers) and its place in refusals.
inline constexpr int32_t kPlaneDirectionField = 1740;
inline constexpr int32_t kPlanePlaceField = 1741;

// Throws Error when Value, the field FieldText (a user-string number) of Holder ("Control
// point 12"), is not finite or lies beyond the model space. A snapshot the process wrote
// reads back as written (see RefuseUnlessAccepted).
template <class Error>
void RefuseUnplacedCoordinate(float Value, int32_t FieldText, const std::string& Holder) {
  if (InModelSpace(Value) || TNavoSnapshotReading::Active()) return;
  if constexpr (std::is_same_v<Error, TNavoRefusedValueError>)
    throw TNavoRefusedValueError(LengthRule(FieldText), Value, Holder);
  else
    throw Error(CoordinateRefusalText(Holder, FieldText, Value));
}

// The same for each axis of a point.
template <class Error>
void RefuseUnplacedPoint(const T3DCoordinate& P, const std::string& Holder) {
  if (InModelSpace(P)) return;
  const float axes[3] = {P.X, P.Y, P.Z};
  for (int i = 0; i < 3; ++i) RefuseUnplacedCoordinate<Error>(axes[i], kAxisFields[i], Holder);
}

template <class Error>
void RefuseUnplacedPoint(const T2DCoordinate& P, const std::string& Holder) {
  if (InModelSpace(P)) return;
  RefuseUnplacedCoordinate<Error>(P.X, kPlaneAxisFields[0], Holder);
  RefuseUnplacedCoordinate<Error>(P.Y, kPlaneAxisFields[1], Holder);
}

// An operation refused because one of its results would leave the model space; its text
// names the operation and that point (TNavoPlacementCheck::Refusal).
class TNavoOutsideModelSpaceError : public std::runtime_error {
 public:
  explicit TNavoOutsideModelSpaceError(const std::string& Message) : std::runtime_error(Message) {}
};

// The results of an operation that computes many coordinates (a scale, a move, a unit
// switch, an import), walked before any of them is stored: the first that would leave the
// model space refuses the whole operation, naming the operation and that point, so that
// nothing moves. Name is called only for that point ("control point 5").
class TNavoPlacementCheck {
 public:
  explicit TNavoPlacementCheck(std::string Operation) : FOperation(std::move(Operation)) {}

  template <class TName>
  void Point(const T3DCoordinate& P, const TName& Name) {
    if (FRefused || InModelSpace(P)) return;
    const float axes[3] = {P.X, P.Y, P.Z};
    for (int i = 0; i < 3; ++i)
      if (!InModelSpace(axes[i])) return Refuse(axes[i], LengthRule(kAxisFields[i]), Name());
  }
  template <class TName>
  void Point(const T2DCoordinate& P, const TName& Name) {
    Point(T3DCoordinate{P.X, P.Y, 0.0f}, Name);
  }
  // One stored coordinate, the field FieldText (a user-string number: kPlanePlaceField, a
  // rule's FieldText) of what Name names ("place" of "station 3").
  template <class TName>
  void Coordinate(float Value, int32_t FieldText, const TName& Name) {
    if (!FRefused && !InModelSpace(Value)) Refuse(Value, LengthRule(FieldText), Name());
  }
  // One number with a rule of its own (a draught above the keel, a length never below 0).
  template <class TName>
  void Value(double Value, const TNavoValueRule& Rule, const TName& Name) {
    if (!FRefused && !Rule.Accepts(Value)) Refuse(Value, Rule, Name());
  }

  bool Refused() const { return FRefused; }
  // "Scale refused at control point 5: the x-coordinate 2000000 lies outside its range,
  // from -1000000 to 1000000."; empty when every result keeps the rule.
  std::string Refusal() const {
    return FRefused ? RefusalText(FRule, FValue, Holder()) : std::string();
  }
  // Throws the refusal (TNavoOutsideModelSpaceError) when a result broke the rule.
  void ThrowWhenRefused() const {
    if (FRefused) throw TNavoOutsideModelSpaceError(Refusal());
  }

 private:
  void Refuse(double Value, const TNavoValueRule& Rule, const std::string& Name) {
    FRefused = true;
    FValue = Value;
    FRule = Rule;
    FName = Name;
  }
  // It begins the refusal's sentence: an operation named in lower case ("point move")
  // is raised.
  std::string Holder() const { return WithCapitalFirst(FormatUserString(1559, {FOperation, FName})); }

  std::string FOperation;
  bool FRefused = false;
  double FValue = 0.0;
  TNavoValueRule FRule;
  std::string FName;
};

}  // namespace navo
