/*
 * Changes, checks or inspects a record's numbers by running its own field list. Each Record method
 * builds a walker on the stack, wraps it in a TNavoFieldTransfer and calls the field list, which
 * hands back each number with its kind. One walker moves and scales, one converts weights and the
 * like for the unit switch, and one only notes numbers whose kind is not said. The first two pass
 * their results to a step shared by all records, which decides between checking and storing and
 * remembers a refusal.
 */
#include "ship/record_walk.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "foundation/file_versions.h"
#include "foundation/stored_coordinates.h"
#include "geometry/coordinates.h"
#include "ship/model_registry.h"

namespace navo {

namespace {

bool IsOffset(TNavoFieldKind Kind) { return Kind >= fkOffsetX && Kind <= fkOffsetZ; }

// Gives 0, 1 or 2 for x, y or z, so fkOffsetY gives 1. It leans on the order of the enumerators,
// with the places first and each x, y, z run unbroken. Other kinds fall through to the last line
// and get no meaningful axis, so callers ask only for kinds that have a direction.
int32_t AxisOf(TNavoFieldKind Kind) {
  if (Kind <= fkPlaceZ) return Kind - fkPlaceX;
  if (Kind >= fkSizedPlaceX && Kind <= fkSizedPlaceZ) return Kind - fkSizedPlaceX;
  if (IsOffset(Kind)) return Kind - fkOffsetX;
  return Kind - fkLengthX;
}

// The rule a number is checked by when its record gives none: the model space.
TNavoValueRule DefaultRule(TNavoFieldKind Kind) {
  if (Kind <= fkPlaceZ) return LengthRule(kAxisFields[AxisOf(Kind)]);
  if (Kind <= fkLengthZ || IsOffset(Kind)) return LengthRule(kAxisFields[AxisOf(Kind)]);
  if (Kind >= fkSizedPlaceX && Kind <= fkSizedPlaceZ) return LengthRule(kAxisFields[AxisOf(Kind)]);
  if (Kind == fkWeight || Kind == fkMoment || Kind == fkPressure) return LoadRule(0);
  if (Kind == fkBearing) return AngleRule(0);
  return LengthRule(0);
}

// Walks one record for a move or a scale: Changed works out the new number, and Store hands it to
// the step. It keeps references to the step and the holder's name, so it must not outlive the
// Record call that made it.
class TModelFieldWalk : public TNavoFieldWalk {
 public:
  // Shift: a project unit in the record's own units; Keep: the record follows nothing
  // of this change (its own units under the unit switch).
  TModelFieldWalk(TNavoModelStep& Step, const TNavoHolderName& Holder, double Shift, bool Keep)
      : FStep(Step), FHolder(Holder), FShift(Shift), FKeep(Keep) {}

  void Number(float& Value, TNavoFieldKind Kind, const TNavoValueRule* Rule) override {
    Store(Value, Changed(Value, Kind), Rule, Kind);
  }
  void Bounds(float& Low, float& High, int32_t Axis, const TNavoValueRule* LowRule,
              const TNavoValueRule* HighRule) override {
    const auto kind = static_cast<TNavoFieldKind>(fkPlaceX + Axis);
    float low = Changed(Low, kind), high = Changed(High, kind);
    // A mirror reverses the order: 10 and 30 under a factor of -1 become -10 and -30, and the
    // trade makes the low bound -30 again. It comes before storing so that each number meets the
    // rule of the end it lands on.
    if (!FKeep && FStep.Transform().Mirrors(Axis)) std::swap(low, high);
    Store(Low, low, LowRule, kind);
    Store(High, high, HighRule, kind);
  }
  void Sides(float& Port, float& Starboard, TNavoFieldKind Kind, const TNavoValueRule* PortRule,
             const TNavoValueRule* StarboardRule) override {
    // Both sides are worked out before either is stored, since the first store would overwrite a
    // number the trade still needs. Lengths of 3 to port and 5 to starboard, mirrored across,
    // become 5 and 3.
    float port = Changed(Port, Kind), starboard = Changed(Starboard, Kind);
    if (!FKeep && FStep.Transform().Mirrors(1)) std::swap(port, starboard);
    Store(Port, port, PortRule, Kind);
    Store(Starboard, starboard, StarboardRule, Kind);
  }
  void Ends(std::optional<float>& Low, std::optional<float>& High, int32_t Axis, const TNavoValueRule* LowRule,
            const TNavoValueRule* HighRule) override {
    const auto kind = static_cast<TNavoFieldKind>(fkPlaceX + Axis);
    // An absent end stays absent, but still takes part in the trade: with no low end and a high
    // end of 30, a mirror gives a low end of -30 and no high end.
    const auto changed = [&](const std::optional<float>& End) {
      return End.has_value() ? std::optional<float>(Changed(*End, kind)) : std::nullopt;
    };
    std::optional<float> low = changed(Low), high = changed(High);
    if (!FKeep && FStep.Transform().Mirrors(Axis)) std::swap(low, high);
    StoreEnd(Low, low, LowRule, kind);
    StoreEnd(High, high, HighRule, kind);
  }
  void Side(int32_t& Value, int32_t Port, int32_t Starboard) override {
    // A side is a code and not a measure, so there is nothing to check, and only the change pass
    // turns it over. A value that is neither Port nor Starboard stays.
    if (FKeep || !FStep.Transform().Mirrors(1) || FStep.Checking()) return;
    if (Value == Port)
      Value = Starboard;
    else if (Value == Starboard)
      Value = Port;
  }
  void Unsaid(const std::source_location&) override {}
  // Its direction's numbers are checked as the model file's reader checks them, and its
  // place as -d, the number a refusal names.
  void Plane(T3DPlane& Value, int32_t Across, const TNavoValueRule* DirectionRule,
             const TNavoValueRule* PlaceRule) override {
    if (FKeep) return;
    const TNavoModelTransform& t = FStep.Transform();
    T3DPlane changed = Value;
    // With an axis given only the offset changes and the direction stays as it is, even under a
    // mirror; a negative Across means a plane of any direction.
    if (Across >= 0)
      changed.d = t.ApplyToPlane(Value.d, Across);
    else
      changed = t.ApplyToPlane(Value);
    const TNavoValueRule direction = DirectionRule != nullptr ? *DirectionRule : LengthRule(kPlaneDirectionField);
    const TNavoValueRule place = PlaceRule != nullptr ? *PlaceRule : LengthRule(kPlanePlaceField);
    Store(Value.a, changed.a, &direction, fkFixed);
    Store(Value.b, changed.b, &direction, fkFixed);
    Store(Value.c, changed.c, &direction, fkFixed);
    float at = -Value.d;
    Store(at, -changed.d, &place, fkFixed);
    // In the checking pass at still holds the old place, so this puts back the d that was there.
    Value.d = -at;
  }

 private:
  float Changed(float Value, TNavoFieldKind Kind) const {
    if (FKeep) return Value;
    const TNavoModelTransform& t = FStep.Transform();
    const bool move = t.Kind == TNavoModelTransform::tkMove;
    const T3DCoordinate& v = t.Vector;
    // The absolute product of the three factors, from which sizes without a direction take their
    // mean: factors of 2, 1 and 4 give 8, so a length doubles and an area grows fourfold. A move
    // makes no use of it.
    const double volume = std::fabs(static_cast<double>(v.X) * v.Y * v.Z);
    switch (Kind) {
      case fkPlaceX:
      case fkPlaceY:
      case fkPlaceZ: {
        const double c = Component(v, AxisOf(Kind));
        // A shift comes in project units and is turned into the record's own: in a metre project a
        // record in feet has an FShift of about 3.28, so a move of 2 adds about 6.56. A factor has
        // no unit and needs no such step.
        return static_cast<float>(move ? Value + FShift * c : Value * c);
      }
      case fkOffsetX:
      case fkOffsetY:
      case fkOffsetZ:
        // The distance between two places does not change in a move, but unlike a length it keeps
        // its sign and so turns over in a mirror.
        return move ? Value : static_cast<float>(Value * Component(v, AxisOf(Kind)));
      case fkBearing: {
        double bearing = Value;
        if (move) return Value;
        // Only the signs of the factors count. A bearing of 30 becomes -30 when mirrored across,
        // 150 when mirrored along, and 210 when both are done, in this order.
        if (v.Y < 0) bearing = -bearing;
        if (v.X < 0) bearing = 180.0 - bearing;
        return static_cast<float>(bearing);
      }
      case fkDepthZ:
        // A depth runs against z: a move up by 2 turns a depth of 5 into 3.
        return static_cast<float>(move ? Value - FShift * v.Z : Value * v.Z);
      case fkLengthX:
      case fkLengthY:
      case fkLengthZ:
        // The factor's size alone is used, so that a mirror leaves a length positive.
        return move ? Value : static_cast<float>(Value * std::fabs(Component(v, AxisOf(Kind))));
      // Sizes of no one direction take the scale's mean: its own under an even scale.
      case fkLength:
        return move ? Value : static_cast<float>(Value * std::cbrt(volume));
      case fkArea:
        return move ? Value : static_cast<float>(Value * std::pow(volume, 2.0 / 3.0));
      case fkVolume:
        return move ? Value : static_cast<float>(Value * volume);
      // A machine is no part of the hull: a scale of the hull leaves it, the unit
      // switch (an even scale by the unit's factor) converts it.
      case fkOwnLength:
        return t.SwitchesUnits ? static_cast<float>(Value * std::fabs(v.X)) : Value;
      case fkOwnArea:
        return t.SwitchesUnits ? static_cast<float>(Value * v.X * v.X) : Value;
      case fkSizedPlaceX:
      case fkSizedPlaceY:
      case fkSizedPlaceZ: {
        const double c = Component(v, AxisOf(Kind));
        // It moves as a place does, but a scale drops the sign: 4 under a factor of -2 gives 8.
        return static_cast<float>(move ? Value + FShift * c : std::fabs(Value * c));
      }
      case fkTrim:
        // Trim is a difference in height, so it scales with z; a mirror along the ship trades the
        // ends and so turns its sign.
        return move ? Value : static_cast<float>(Value * v.Z * (v.X < 0 ? -1.0 : 1.0));
      case fkOwnLengthAcross: {
        if (move) return Value;
        // One mirror, along or across, turns the sign. Both together amount to a half turn seen
        // from above, and the sign stays.
        const bool across = (v.X < 0) != (v.Y < 0);
        return static_cast<float>(Value * (t.SwitchesUnits ? std::fabs(v.X) : 1.0) * (across ? -1.0 : 1.0));
      }
      case fkStretchX:
      case fkStretchY:
      case fkStretchZ:
        return move ? Value : static_cast<float>(Value * Component(v, Kind - fkStretchX));
      default:
        // Weights, moments, densities and pressures end here unchanged; TUnitFieldWalk converts
        // them when the units switch.
        return Value;
    }
  }
  // A number the change leaves as it was is not checked: a refusal names what the
  // change would break.
  void Store(float& Value, float New, const TNavoValueRule* Rule, TNavoFieldKind Kind) {
    if (New == Value) return;
    FStep.Value(Value, New, Rule != nullptr ? *Rule : DefaultRule(Kind), FHolder);
  }
  // An end that is no number takes the place it is traded to; a number is checked as any.
  void StoreEnd(std::optional<float>& End, const std::optional<float>& New, const TNavoValueRule* Rule,
                TNavoFieldKind Kind) {
    if (!New.has_value()) {
      if (!FStep.Checking()) End.reset();
      return;
    }
    // An end that was absent starts as not a number, which equals nothing, so Store cannot take
    // the new number for an unchanged one and skip its check.
    float value = End.value_or(std::numeric_limits<float>::quiet_NaN());
    Store(value, *New, Rule, Kind);
    // While checking, value may still be the placeholder, and writing it back would give the
    // record an end it never had.
    if (!FStep.Checking()) End = value;
  }

  TNavoModelStep& FStep;
  const TNavoHolderName& FHolder;
  double FShift;
  bool FKeep;
};

// The unit switch's other half: it converts weights, moments, densities, plate thicknesses and
// pressures, and leaves lengths and places to the scaling walk.
class TUnitFieldWalk : public TNavoFieldWalk {
 public:
  TUnitFieldWalk(TNavoUnitStep& Step, const TNavoHolderName& Holder) : FStep(Step), FHolder(Holder) {}

  void Number(float& Value, TNavoFieldKind Kind, const TNavoValueRule* Rule) override {
    const TNavoUnitType from = FStep.From(), to = FStep.To();
    float converted = Value;
    switch (Kind) {
      case fkWeight:
        converted = ConvertWeight(from, to, Value);
        break;
      case fkMoment:
        converted = ConvertMoment(from, to, Value);
        break;
      case fkDensity:
        converted = ConvertDensity(from, to, Value);
        break;
      // Millimetres and inches.
      case fkPlateThickness:
        // The factor follows from the target alone, so the switch has to come from the other
        // system: 12.7 mm becomes 0.5 inch going to feet, and 0.5 becomes 12.7 going back.
        converted = static_cast<float>(Value * (to == fuImperial_FT ? 0.03937008 : 25.4));
        break;
      case fkPressure:
        converted = ConvertPressure(from, to, Value);
        break;
      default:
        // Leaving before Store keeps numbers that this walk does not convert from being checked or
        // written here.
        return;
    }
    FStep.Store(converted, Rule != nullptr ? *Rule : DefaultRule(Kind), [&](float V) { Value = V; }, FHolder);
  }
  void Bounds(float&, float&, int32_t, const TNavoValueRule*, const TNavoValueRule*) override {}
  void Sides(float& Port, float& Starboard, TNavoFieldKind Kind, const TNavoValueRule* PortRule,
             const TNavoValueRule* StarboardRule) override {
    // Sides can carry a weight as well as a length, so each goes through Number, which picks by
    // Kind. A change of units mirrors nothing, and the two are not traded.
    Number(Port, Kind, PortRule);
    Number(Starboard, Kind, StarboardRule);
  }
  void Side(int32_t&, int32_t, int32_t) override {}
  void Unsaid(const std::source_location&) override {}

 private:
  TNavoUnitStep& FStep;
  const TNavoHolderName& FHolder;
};

// Changes nothing: the numbers with a stated kind are passed over, and only the unsaid ones leave
// an entry.
class TUnsaidFieldWalk : public TNavoFieldWalk {
 public:
  TUnsaidFieldWalk(std::vector<std::string>& Unsaid, const TNavoHolderName& Holder)
      : FUnsaid(Unsaid), FHolder(Holder) {}
  void Number(float&, TNavoFieldKind, const TNavoValueRule*) override {}
  void Bounds(float&, float&, int32_t, const TNavoValueRule*, const TNavoValueRule*) override {}
  void Sides(float&, float&, TNavoFieldKind, const TNavoValueRule*, const TNavoValueRule*) override {}
  void Side(int32_t&, int32_t, int32_t) override {}
  void Unsaid(const std::source_location& Writer) override {
    // An entry names the record, then the function and line that wrote the number. The holder's
    // name is built only here, when there is something to report.
    FUnsaid.push_back(FHolder() + ": " + Writer.function_name() + ":" + std::to_string(Writer.line()));
  }

 private:
  std::vector<std::string>& FUnsaid;
  const TNavoHolderName& FHolder;
};

}  // namespace

void TNavoModelRecordWalk::Record(const TNavoHolderName& Holder, const TNavoRecordFields& Fields,
                                  std::optional<TNavoUnitType> OwnUnits) {
  // Once a number is refused, the remaining records of the same kind are skipped too. Checking()
  // has to be asked first, as there is no check to look into during the change.
  if (FStep.Checking() && FStep.Check().Refused()) return;
  const TNavoModelTransform& transform = FStep.Transform();
  // A record with units of its own keeps its numbers when the project's units switch, but still
  // follows an ordinary move or scale.
  const bool keep = OwnUnits.has_value() && transform.SwitchesUnits;
  // One project unit expressed in the record's units; 1 when the record uses the project's.
  const double shift = OwnUnits.has_value() ? ConvertLength(FProjectUnits, *OwnUnits, 1.0f) : 1.0;
  TModelFieldWalk walk(FStep, Holder, shift, keep);
  TNavoFieldTransfer t(walk, CurrentFileVersion);
  Fields(t);
}

void TNavoUnitRecordWalk::Record(const TNavoHolderName& Holder, const TNavoRecordFields& Fields,
                                 std::optional<TNavoUnitType> OwnUnits) {
  // Records with their own units are left out here for the same reason that the scaling walk keeps
  // them, so none of their numbers is converted by either.
  if (OwnUnits.has_value() || !FStep.Refusal().empty()) return;
  TUnitFieldWalk walk(FStep, Holder);
  TNavoFieldTransfer t(walk, CurrentFileVersion);
  Fields(t);
}

void TNavoUnitRecordWalk::Then(const std::function<void()>& Action) { FStep.Then(Action); }

void TNavoUnsaidNumbers::Record(const TNavoHolderName& Holder, const TNavoRecordFields& Fields,
                                std::optional<TNavoUnitType>) {
  // Counts each record walked, whether or not it has unsaid numbers. The record's own units make
  // no difference here.
  ++FRecords;
  TUnsaidFieldWalk walk(FUnsaid, Holder);
  TNavoFieldTransfer t(walk, CurrentFileVersion);
  Fields(t);
}

}  // namespace navo
