// One piece of general cargo in a loading condition: a described weight with its centre
// of gravity, drawn with a shared general cargo model that a 4 × 4 matrix scales, turns
// and places in the ship. It is stowed (moves with the ship as it heels and trims) or
// hoisting (hangs in one or more cranes and follows their hook).
//
// Cranes find their load by pointer: a lifting item keeps a TNavoGeneralCargoObject*,
// and files refer to an object by its position in its load case's list. The object asks
// its load case, through TNavoGeneralCargoOwner, which items lift it and where their
// hook is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "geometry/entity.h"
#include "geometry/notices.h"
#include "geometry/coordinates.h"
#include "geometry/units.h"
#include "foundation/value_rules.h"

namespace navo {

// What a piece of cargo weighs: nothing or more, never less.
inline constexpr TNavoValueRule kCargoObjectWeightRule = WithinRule(3050 /* weight */, 0.0, kLargestStoredLoad);

class TNavo2DArrangementView;
class TNavoGeneralCargoModel;
class TNavoGeneralCargoModelList;
class TNavoGeneralCargoObject;
class TNavoViewportInterface;

enum TNavoGeneralCargoState : int32_t { csLoaded = 0, csHoisting = 1 };
inline constexpr int32_t kLastGeneralCargoState = csHoisting;

// What an object asks of the load case that holds it.
class TNavoGeneralCargoOwner {
 public:
  virtual ~TNavoGeneralCargoOwner() = default;
  virtual bool Locked() const = 0;
  // Solved, with the heeled equilibrium found.
  virtual bool SolvedInEquilibrium() const = 0;
  // The case's solution no longer holds.
  virtual void Unsolve() = 0;
  // The model file changed.
  virtual void Changed() const = 0;
  // The general-cargo arrangement must be laid out again.
  virtual void CargoArrangementChanged() = 0;
  virtual TNavoGeneralCargoModelList* CargoModels() const = 0;
  // The cargo objects the case holds: a new object takes the colour of that number.
  virtual int32_t NumberOfCargoObjects() const { return 0; }
  // The crane and A-frame items that lift Object, in item order; the hook point of the
  // Index-th (its crane properties computed when they are not yet); and the weight each
  // of them is to carry.
  virtual int32_t NumberOfLiftingItems(const TNavoGeneralCargoObject& Object) const = 0;
  virtual T3DCoordinate LiftingHookPoint(const TNavoGeneralCargoObject& Object, int32_t Index) = 0;
  virtual void SetLiftingWeight(const TNavoGeneralCargoObject& Object, float Weight) = 0;
  // A ship-fixed point turned into the case's current floating position (what drawing
  // binds to OnRequestTransformation); the point itself by default.
  virtual T3DCoordinate FloatingPoint(const T3DCoordinate& Point) const { return Point; }
};

class TNavoGeneralCargoObject {
 public:
  explicit TNavoGeneralCargoObject(TNavoGeneralCargoOwner* Owner);
  TNavoGeneralCargoObject(const TNavoGeneralCargoObject&) = delete;
  TNavoGeneralCargoObject& operator=(const TNavoGeneralCargoObject&) = delete;

  // Weight 0, no model, centre at the origin, no attach points, stowed, the colour of
  // the sequence (SequenceColor) numbered by the objects the owner holds, no harbours,
  // identity matrix, uniform scale on. The description stays.
  void Clear();
  // Clear, then description, weight, centre, colour, state, attach points, model, matrix
  // and the uniform-scale flag of Org.
  void Assign(const TNavoGeneralCargoObject& Org);

  TNavoGeneralCargoOwner* Owner() const { return FOwner; }

  // ---- Reading ----
  std::string Description() const;
  const std::string& HarbourLoaded() const { return FHarbourLoaded; }
  const std::string& HarbourShift() const { return FHarbourShift; }
  const std::string& HarbourOffLoad() const { return FHarbourOffLoad; }
  float Weight() const { return FWeight; }
  TColor FillColor() const { return FColor; }
  TNavoGeneralCargoModel* CargoModel() const { return FCargoModel; }
  TNavoGeneralCargoState CargoState() const { return FCargoState; }
  void SetCargoState(TNavoGeneralCargoState Value) { FCargoState = Value; }
  bool UniformScale() const { return FUniformScale; }
  const TNavoTransformationMatrix& TransformationMatrix() const { return FTransformationMatrix; }
  bool DefaultShape() const;
  bool Locked() const;
  T3DCoordinate Scale() const;
  // The matrix's translation; the origin while the object is edited.
  T3DCoordinate Translation() const;
  // The model's untransformed extent along X, Y and Z times that axis's scale; 0
  // without a model.
  float Length() const;
  float Width() const;
  float Height() const;
  T3DCoordinate Min() const;
  T3DCoordinate Max() const;
  float AftBoundary() const;
  float ForwardBoundary() const;
  // The stored centre (model coordinates) through TransformPoint.
  T3DCoordinate CenterOfGravity() const;
  const T3DCoordinate& OwnCenterOfGravity() const { return FCenterOfGravity; }
  // The matrix applied to the stored centre, whatever the state and the floating position.
  T3DCoordinate RealCenterOfGravity() const;
  // Degrees about X, Y and Z taken from the matrix without its scale.
  T3DCoordinate Rotation() const;
  int32_t NumberOfCranes() const;
  int32_t NumberOfCraneAttachPoints() const { return static_cast<int32_t>(FCraneAttachPoints.size()); }
  // Index in 0 .. NumberOfCraneAttachPoints − 1; the origin outside.
  T3DCoordinate CraneAttachPoint(int32_t Index) const;

  // ---- Writing ----
  void SetDescription(const std::string& Value);
  void SetHarbourLoaded(const std::string& Value);
  void SetHarbourShift(const std::string& Value);
  void SetHarbourOffLoad(const std::string& Value);
  void SetColor(TColor Value);
  // Refuses (TNavoRefusedValueError) a weight outside kCargoObjectWeightRule.
  void SetWeight(float Value);
  void SetCenterOfGravity(const T3DCoordinate& Value);
  void SetCargoModel(TNavoGeneralCargoModel* Value);
  void SetTranslation(const T3DCoordinate& Value);
  void SetTransformationMatrix(const TNavoTransformationMatrix& Value);
  // A dimension whose current value is 0 (no model, a flat mesh, a zero column) cannot
  // be scaled to another and is left as it is.
  void SetLength(float Value);
  void SetWidth(float Value);
  void SetHeight(float Value);
  void SetScale(const T3DCoordinate& Value);
  void SetUniformScale(bool Value);
  void SetCraneAttachPoints(const TNavoCoordinateArray& Points);
  void SetCraneAttachPoint(int32_t Index, const T3DCoordinate& Point);
  void ResetTransformationMatrix();

  // The object's point mapping: the matrix, then the floating position (stowed) or the
  // hook's displacement (hoisting) when the load case is solved in equilibrium.
  T3DCoordinate TransformPoint(const T3DCoordinate& Point) const;
  // The transformed mesh's box; (0,0,0)–(1,1,1) without a model or for an empty mesh.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // The object in a 3D viewport, in the case's floating position: the model's mesh
  // through TransformPoint, the centre-of-gravity mark with the description and a hook
  // mark at every crane attach point (general_cargo_object_drawing.cpp).
  void Draw(TNavoViewportInterface& Viewport);
  // Picking in a 2D arrangement view, in pixels: 0 on the object's mesh (anywhere in its
  // screen box without a model), the distance to its nearest crease edge inside the box,
  // 10000 outside the box and in views that show no general cargo. With HandleMode only a
  // handle of the box, attached at the translation, picks it (0), nothing else (10000).
  // general_cargo_object_picking.cpp
  int32_t DistanceToCursor(int32_t X, int32_t Y, bool HandleMode, const TNavo2DArrangementView& View,
                           TNavoViewportInterface& Viewport) const;

  // The object in a 2D arrangement view (general_cargo_object_view.cpp), when the view's
  // slab holds it: its mesh filled in its colour with black crease edges, its placing
  // point and centre of gravity, its label (red and bold when Active); while hoisted a
  // hook over each attach point and, when Active, its height over the hatches
  // (HeightHatches, or the base when it hangs below them); else, when Active, its box with
  // its sizes and handles. The object and its model keep no drawing hook.
  void DrawInView(const TNavo2DArrangementView& View, TNavoViewportInterface& Viewport, bool Active,
                  float HeightHatches);

  // Maps a ship-fixed point into the load case's floating position; bound by whoever
  // draws the object in 3D for the duration of the drawing.
  TOnRequestTransformation OnRequestTransformation;
  // True while the general cargo dialog edits the object: it is shown at the origin.
  bool Editing = false;
  float RotationHandleOrientation = 0.0f;

  // ---- Block ----
  // Models are referred to by position in Models; a bad index leaves the object without
  // one; a state out of range reads as stowed, with a warning.
  void LoadBinary(TNavoFileBuffer& Source, const TNavoGeneralCargoModelList* Models, TNavoNotices* Notices);
  void SaveBinary(TNavoFileBuffer& Destination, const TNavoGeneralCargoModelList* Models) const;
  // The object's fields in file order, each number saying what it is. A whole-model move
  // moves the placing point; a scale multiplies the matrix's rows, so that every placed
  // point of the object (its centre, its attach points, its mesh) lands where the scale
  // puts the points of the ship around it; the unit switch converts the weight alone (the
  // items lifting the object keep their hook loads' numbers). The caller unsolves the case.
  void Transfer(TNavoFieldTransfer& T, const TNavoGeneralCargoModelList* Models, TNavoNotices* Notices);

 private:
  void Changed() const;
  void Unsolve() const;
  // Stores Value trimmed in Field; the model changes when the text differs.
  void SetTrimmed(std::string& Field, const std::string& Value);
  // The model's untransformed extent on Axis (0, 1, 2); 0 without a model.
  float ModelExtent(int32_t Axis) const;
  void ScaleColumn(int32_t Column, float Factor);
  static void TransferMatrix(TNavoFieldTransfer& T, TNavoTransformationMatrix& M);
  void SetDimension(int32_t Axis, float Value);
  template <class F>
  void ForEachTransformedPoint(F&& Visit) const;

  TNavoGeneralCargoOwner* FOwner;
  std::string FDescription;
  std::string FHarbourLoaded;
  std::string FHarbourShift;
  std::string FHarbourOffLoad;
  float FWeight = 0.0f;
  T3DCoordinate FCenterOfGravity;
  TNavoGeneralCargoModel* FCargoModel = nullptr;
  TColor FColor = 0;
  bool FUniformScale = true;
  TNavoCoordinateArray FCraneAttachPoints;
  TNavoGeneralCargoState FCargoState = csLoaded;
  TNavoTransformationMatrix FTransformationMatrix{};
};

}  // namespace navo
