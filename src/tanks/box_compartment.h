// A box compartment: a hexahedron given by eighteen bound texts (a number, or "Shell"
// for the hull in that direction), cut by the hull, or wrapping an external geometry.
// A simple box moves its breadths and heights in groups of four; an advanced box has a
// value at every corner and is refused when a face is warped beyond the tolerance.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tanks/tank_compartment.h"
#include "tanks/tank_external.h"

namespace navo {

class TNavoFieldWalk;

// The bound texts in the order of the model file.
enum TNavoBoxBound : uint8_t {
  bbAft,
  bbForward,
  bbBreadthBottomAftInside,
  bbHeightBottomAftInside,
  bbBreadthBottomAftOutside,
  bbHeightBottomAftOutside,
  bbBreadthTopAftInside,
  bbHeightTopAftInside,
  bbBreadthTopAftOutside,
  bbHeightTopAftOutside,
  bbBreadthBottomForwInside,
  bbHeightBottomForwInside,
  bbBreadthBottomForwOutside,
  bbHeightBottomForwOutside,
  bbBreadthTopForwInside,
  bbHeightTopForwInside,
  bbBreadthTopForwOutside,
  bbHeightTopForwOutside,
};
inline constexpr int32_t kBoxBoundCount = 18;

// Trims Value and puts it in its normal form: a number with 3 decimals, or "Shell".
// False (Value only trimmed) for anything else.
bool ValidBoundaryValue(std::string& Value);
// Why Text cannot be the bound Which (a TNavoBoxBound) of a box: neither a number nor
// Shell, or a number outside BoxBoundRule; empty when it can, Text then in its normal form.
// The setter, the tank file and the model file's reader all keep this one rule.
std::string BoxBoundRefusal(int Which, std::string& Text);

class TNavoTankBoxCompartment : public TNavoTankCompartment {
 public:
  explicit TNavoTankBoxCompartment(TNavoModelOwner* Owner);

  std::string ClassName() const override { return "TNavoTankBoxCompartment"; }
  void Clear() override;
  void Assign(const TNavoShipBase& Org) override;
  std::unique_ptr<TNavoTankCompartment> Copy() const override;
  void Rebuild() override;
  bool GetUsesShell() const override;
  void SetCompartmentType(TNavoCompartmentType Value) override;
  void GetClippingPlanes(TNavoPlaneArray& Planes) override;
  void ExtractPlanes(TNavoPlaneArray& Planes, int32_t& NPlanes) override;
  // The compartment's rows, then the geometry and the bound texts.
  void Report_InputValues(std::vector<std::string>& Body) override;
  // The compartment's fields, then the bound texts, the wrapped geometry's placement and
  // an advanced box's worst face.
  void TransferFields(TNavoFieldTransfer& t) override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  // The corners are listed aft then forward, bottom then top: a whole-model mirror along
  // x or z lists them anew, so that each corner keeps its breadth and height (the bounds'
  // own ends trade in their walk).
  void TradeCorners(bool AlongX, bool AlongZ);

  const std::string& Bound(TNavoBoxBound Which) const { return FBounds[Which]; }
  // The number a bound holds; none for Shell or a text that is no number.
  std::optional<float> BoundNumber(TNavoBoxBound Which) const;
  // The axis a bound lies along: 0 for the aft and forward bounds, 1 for the breadths,
  // 2 for the heights.
  static int32_t BoundAxis(int32_t Which) { return Which <= bbForward ? 0 : (Which % 2 == 0 ? 1 : 2); }
  // Empty when stored; else the refusal (BoxBoundRefusal) for the caller to show: a text
  // that is neither a number nor Shell, or a number outside its rule (BoxBoundRule). The
  // stored text then stays.
  std::string SetBound(TNavoBoxBound Which, const std::string& Text);
  // Stores a text as read, without checks or notices (files, tests of stored texts).
  void StoreBound(TNavoBoxBound Which, const std::string& Text) { FBounds[Which] = Text; }

  TNavoTankExternal* ExternalTank() const { return FExternalTank; }
  // The record named an external geometry that the model reading it does not give (a
  // tank-list file, a bad index): the compartment builds to nothing and is in error
  // until it is given a geometry or none.
  bool ExternalTankMissing() const { return FExternalMissing; }
  void SetExternalTank(TNavoTankExternal* Value);
  const T3DCoordinate& ExtTankScale() const { return FExtTankScale; }
  // Each axis within its rule (kExtTankScaleRules, kExtTankTranslationRules), or the
  // whole value is refused (TNavoRefusedValueError) and the compartment keeps its own.
  void SetExtTankScale(const T3DCoordinate& Value);
  const T3DCoordinate& ExtTankTranslation() const { return FExtTankTranslation; }
  void SetExtTankTranslation(const T3DCoordinate& Value);
  const T3DPlane& ErrorPlane() const { return FErrorPlane; }
  void SetErrorPlane(const T3DPlane& Value) { FErrorPlane = Value; }
  const TNavoCoordinateArray& Points() const { return FPoints; }

 private:
  // The bound as a coordinate: Shell just beyond Min..Max (or the centre plane), a text that
  // reads as no number (stored unchecked) 0.
  float BoundValue(TNavoBoxBound Which, const T3DCoordinate& Min, const T3DCoordinate& Max, bool External) const;
  void BuildExternal();
  // The bound texts' numbers, each what it is: the aft and forward bounds and each
  // corner's bottom and top the ends of a stretch (an end at the shell stays at the
  // shell); a hull-cut box's breadths sizes from the centre line on its side, a wrapped
  // geometry's the ends of its stretch across the ship.
  void WalkBounds(TNavoFieldWalk& Walk);

  std::array<std::string, kBoxBoundCount> FBounds;
  TNavoCoordinateArray FPoints;
  TNavoTankExternal* FExternalTank = nullptr;
  bool FExternalMissing = false;
  T3DCoordinate FExtTankTranslation;
  T3DCoordinate FExtTankScale{1.0f, 1.0f, 1.0f};
  T3DPlane FErrorPlane{};
};

}  // namespace navo
