// A draft mark: the scale painted on the hull at one longitudinal position, read at port
// and starboard. It keeps the station cut at its position, computes the readings for a
// waterline plane and the hull point for a reading, and draws itself as a red band with a
// white core over its vertical range.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/coordinates.h"
#include "model/hydrostatic_options.h"
#include "model/ship_base.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoIntersection;
class TNavoSpline;
class TNavoViewportInterface;

// Why CalculateCoordinate found no hull point: no hull section at the mark, or the
// reading lies outside the mark's scale or above what the section reaches.
enum TNavoDraftMarkError : uint8_t { deNone, deNoGeometry, deOutRange };

class TNavoDraftMark : public TNavoShipBase {
 public:
  explicit TNavoDraftMark(TNavoModelOwner* Owner);
  ~TNavoDraftMark() override;

  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  float Location() const { return FLocation; }
  void SetLocation(float Value);
  float KeelThickness() const { return FKeelThickness; }
  void SetKeelThickness(float Value);
  bool Symmetric() const { return FSymmetric; }
  void SetSymmetric(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  float ZMin() const { return FZMin; }
  void SetZMin(float Value);
  float ZMax() const { return FZMax; }
  void SetZMax(float Value);
  float DraftPS() const { return FDraftPS; }
  void SetDraftPS(float Value);
  float DraftSB() const { return FDraftSB; }
  void SetDraftSB(float Value);
  bool Build() const;
  void SetBuild(bool Value);

  TColor GetColor() const override;
  void Assign(const TNavoShipBase& Org) override;
  void Clear() override;
  void Draw(TNavoModelViewport& Viewport) override;
  void Draw(TNavoViewportInterface& Viewport);
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;

  // The station cut anew from the owner's hull surface.
  void Rebuild();
  // The reading on the centre plane: the distance from the keel underside at the mark
  // to where the vertical line there meets WlPlane; none for a plane that the vertical
  // line never meets.
  virtual std::optional<float> CalculateDraft(const T3DPlane& WlPlane);
  // The readings at port and starboard. A symmetric mark reads where the waterline
  // crosses its section on each side; a side the waterline does not cross has no
  // reading. True when both sides read.
  bool CalculateDraft(const T3DPlane& WlPlane, std::optional<float>& TPS, std::optional<float>& TSB);
  // The hull point at which Draft is read on Side (a symmetric mark) or on the centre
  // plane; false with Error saying why there is none.
  bool CalculateCoordinate(float Draft, TNavoHydrostaticsHeel Side, T3DCoordinate& P, TNavoDraftMarkError& Error);

  // The 12 bytes that files before 3.51 hold per mark: the enabled flag padded to 4
  // bytes, the location and the keel thickness; zeros for no mark.
  static std::array<uint8_t, 12> OldRecord(const TNavoDraftMark* Mark);
  // A mark from such a block, with the name and scale that files of that age imply.
  void ReadOldRecord(const std::array<uint8_t, 12>& Record);

  std::string FDescription;
  float FLocation = 0.0f;
  float FKeelThickness = 0.0f;
  bool FSymmetric = true;
  bool FEnabled = true;
  bool FVisible = true;
  float FZMin = 0.0f;
  float FZMax = 0.0f;
  float FDraftPS = 0.0f;
  float FDraftSB = 0.0f;

  // The record's fields, in file order, for saving, loading and the whole-model walks.
  void Transfer(TNavoFieldTransfer& t);

 private:
  void EnsureBuilt();
  // The crossing of the section's curves with Plane that lies farthest to port (Port)
  // or to starboard, over every curve of the cut; the section mirrored for starboard.
  std::optional<T3DCoordinate> OuterCrossing(const T3DPlane& Plane, bool Port);
  void DrawCurve(TNavoViewportInterface& Viewport, TNavoSpline& Curve);

  std::unique_ptr<TNavoIntersection> FHullIntersection;
};

}  // namespace navo
