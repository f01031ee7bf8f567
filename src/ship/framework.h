// The ship's framework: the planes that bound the compartments (bulkheads, decks,
// longitudinal walls, inclined planes). Each reference plane remembers the compartments
// that use it and draws the hull's section in it, with the part of that section inside
// the compartments' box as its outline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/mesh/polygon.h"
#include "model/intersection.h"
#include "model/ship_base.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoShip;
class TNavoTankCompartment;
class TNavoViewportInterface;

// The orientation class of a plane from its normal: transverse, longitudinal vertical,
// horizontal, else free.
TNavoPlaneType PlaneTypeOf(const T3DPlane& Plane);

class TNavoShipFramework;

class TNavoPlaneReference : public TNavoShipBase {
 public:
  // Framework may be null: the reference then belongs to no list.
  TNavoPlaneReference(TNavoModelOwner* Owner, TNavoShipFramework* Framework);
  ~TNavoPlaneReference() override;

  // Red for horizontal, green for longitudinal, blue for transverse, aqua for free planes.
  TColor GetColor() const override;
  TNavoShipObjectList* GetStoragelist() const override;
  void Clear() override;
  void Draw(TNavoModelViewport& Viewport) override;
  void Draw(TNavoViewportInterface& Viewport);
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // Its fields, in file order: the plane, which follows the points it holds, the
  // description and the type.
  void Transfer(TNavoFieldTransfer& t);

  bool Build() const { return FBuild; }
  // False releases the outlines.
  void SetBuild(bool Value);
  const T3DPlane& Plane() const { return FPlane; }
  // Stores the plane, derives its type and marks the section and the outlines unbuilt.
  void SetPlane(const T3DPlane& Value);
  TNavoPlaneType PlaneType() const { return FPlaneType; }
  int32_t RefCount() const { return static_cast<int32_t>(FCompartments.size()); }
  TNavoTankCompartment* Compartment(int32_t Index) const { return FCompartments[static_cast<size_t>(Index)]; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  // A compartment not yet referring is appended; the outlines are to be made again.
  void AddCompartment(TNavoTankCompartment* Item);
  // The box of the referring compartments that build without error; the zero point
  // when none does.
  void RefExtents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // The hull section's curves cut to the compartments' box.
  void Rebuild();
  int32_t NumberOfOutlines() const { return static_cast<int32_t>(FPolygons.size()); }
  TNavoPolygon& Outline(int32_t Index) const { return *FPolygons[static_cast<size_t>(Index)]; }
  TNavoIntersection& Section() { return *FIntersection; }

 private:
  void MakeSection();

  TNavoShipFramework* FFramework;
  T3DPlane FPlane{};
  std::string FDescription;
  TNavoPlaneType FPlaneType = ptFree;
  std::vector<TNavoTankCompartment*> FCompartments;
  std::vector<std::unique_ptr<TNavoPolygon>> FPolygons;
  std::unique_ptr<TNavoIntersection> FIntersection;
  bool FBuild = false;
};

class TNavoShipFramework {
 public:
  explicit TNavoShipFramework(TNavoShip* Owner) : FOwner(Owner) {}
  TNavoShipFramework(const TNavoShipFramework&) = delete;
  TNavoShipFramework& operator=(const TNavoShipFramework&) = delete;

  // Releases every reference plane.
  void Clear() { FPlanes.Clear(); }
  int32_t Count() const { return FPlanes.Count(); }
  // Null outside the list.
  TNavoPlaneReference* GetPlane(int32_t Index) const { return FPlanes[Index]; }
  TNavoOwnedList<TNavoPlaneReference>& Planes() { return FPlanes; }
  // The first reference of the same plane (either orientation), else a new one appended.
  TNavoPlaneReference* AddReference(const T3DPlane& Plane);
  // Adds the clipping planes of every compartment of the tank list with the compartments
  // that use them, then drops the axis-aligned planes that only one compartment uses.
  // Planes already present are reused and kept.
  void BuildFramework();
  void Draw(TNavoModelViewport& Viewport);
  void Draw(TNavoViewportInterface& Viewport);

  // Count (Int32), then each plane: the plane, its description, its type as Int32.
  void SaveBinary(TNavoFileBuffer& Destination) const;
  void LoadBinary(TNavoFileBuffer& Source);

 private:
  TNavoShip* FOwner;
  TNavoOwnedList<TNavoPlaneReference> FPlanes;
};

}  // namespace navo
