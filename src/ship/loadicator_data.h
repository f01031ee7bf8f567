// The loading computer's line drawings of the ship: a profile and a body plan read from
// DXF drawings, drawn turned to a load case's trim and heel with the water shaded below
// the waterline; and the ports of the voyage. Stored in the model file behind a flag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "geometry/curves/spline.h"
#include "loading/ports.h"

namespace navo {

class TNavoFileBuffer;
class TNavoLoadCase;
class TNavoShip;
class TNavoViewportInterface;

// One line drawing: curves in the model's x-z plane (y = 0), moved by the attach point
// when drawn. Across says what a point's x is: a place along the ship (fkPlaceX, the
// profile) or across it (fkPlaceY, the body plan, whose drawing's x lies across the ship).
class TNavoLoadicatorView {
 public:
  TNavoLoadicatorView(TNavoShip* Owner, TNavoFieldKind Across) : FOwner(Owner), FAcross(Across) {}

  TNavoShip* Owner() const { return FOwner; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TNavoSpline& Items(int32_t Index) const { return *FItems.at(static_cast<size_t>(Index)); }
  // Takes Curve over.
  void Add(std::unique_ptr<TNavoSpline> Curve) { FItems.push_back(std::move(Curve)); }
  const T3DCoordinate& AttachPoint() const { return FAttachPoint; }
  void SetAttachPoint(const T3DCoordinate& Value) { FAttachPoint = Value; }

  // No curves, the attach point at zero.
  void Clear();
  void Assign(const TNavoLoadicatorView& Org);
  // The box of the curves moved by the attach point; (0, 0, 0)-(1, 1, 1) without curves.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // Each curve as one grey polyline, its points (x, z) turned by Rotation degrees in the
  // x-z plane and raised by Translation; with ProjectToBodyplan laid into the transverse
  // plane (the drawing's x becomes y); then moved by the attach point.
  void Draw(TNavoViewportInterface& Viewport, bool ProjectToBodyplan, float Translation, float Rotation) const;

  // Replaces the curves by the line work of the DXF drawing FileName, every point (x, y)
  // of the drawing becoming (x, 0, y); with MergeSegments, lines that meet end to end are
  // joined. A file that is not a ".dxf", cannot be read or holds no lines is refused
  // (false, the reason in Message) and the view stays as it was.
  bool ImportDXF(const std::string& FileName, bool MergeSegments, std::string& Message);
  // Whether FileName names a DXF drawing, the only kind ImportDXF reads (the user is
  // asked about merging segments for these only).
  static bool IsDXFName(const std::string& FileName);

  // Curve count, then per curve its point count and per point x, z and the knuckle flag.
  // A damaged record throws TNavoModelReadError and leaves the view as it was.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The record's fields, each number saying what it is: a point's x is a place of the
  // view's Across, its z a place up.
  void Transfer(TNavoFieldTransfer& t);

 private:
  TNavoShip* FOwner;
  TNavoFieldKind FAcross;
  std::vector<std::unique_ptr<TNavoSpline>> FItems;
  T3DCoordinate FAttachPoint{};
};

// How a load case floats, as the views are drawn in it.
struct TNavoLoadicatorAttitude {
  float TrimAngle = 0.0f;  // degrees, the profile's rotation
  float HeelingAngle = 0.0f;  // degrees; the body plan turns by minus this
  float WaterlineHeight = 0.0f;  // z of the water in the drawings
  float BodyplanTranslation = 0.0f;  // rise of the body plan
};

class TNavoLoadicatorData {
 public:
  explicit TNavoLoadicatorData(TNavoShip* Owner);

  TNavoShip* Owner() const { return FOwner; }
  TNavoLoadicatorView& ProfileView() { return FProfileView; }
  const TNavoLoadicatorView& ProfileView() const { return FProfileView; }
  TNavoLoadicatorView& BodyplanView() { return FBodyplanView; }
  const TNavoLoadicatorView& BodyplanView() const { return FBodyplanView; }
  TNavoPortList& PortList() { return FPorts; }

  void Clear();
  // Widens Min..Max by the profile and, placed to its right with a gap of half its
  // width, the body plan (whose attach point x is set so); nothing when both are empty.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max);
  // The attitude of LoadCase; none without a load case or when its equilibrium was not
  // found (then the views are drawn upright, without water).
  std::optional<TNavoLoadicatorAttitude> AttitudeOf(const TNavoLoadCase* LoadCase) const;
  // Both views: upright without an attitude; else the water filled from the bottom of the
  // viewport up to the waterline, the profile turned by the trim and the body plan by the
  // heel and raised to the waterline.
  void Draw(TNavoViewportInterface& Viewport, const std::optional<TNavoLoadicatorAttitude>& Attitude) const;
  void Draw(TNavoViewportInterface& Viewport, const TNavoLoadCase* LoadCase) const;

  // The profile view, the body plan, then (from the version that has them) the ports.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The same block with both views empty: what a model that is no loading-computer file
  // writes so that its ports travel with it.
  void SavePortsOnly(TNavoFileBuffer& Destination) const;
  // True for a block that holds ports and nothing else, as SavePortsOnly writes it.
  bool HoldsPortsOnly() const;

 private:
  void WriteBlock(TNavoFileBuffer& Destination, const TNavoLoadicatorView& Profile,
                  const TNavoLoadicatorView& Bodyplan) const;

  TNavoShip* FOwner;
  TNavoLoadicatorView FProfileView;
  TNavoLoadicatorView FBodyplanView;
  TNavoPortList FPorts;
};

}  // namespace navo
