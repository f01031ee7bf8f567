// A curve of permissible shear force or bending moment along the ship, for one loading
// situation (sea, harbour, dredging). The project settings keep the model's envelopes;
// the longitudinal strength of a load case reads its allowed values from them.
#pragma once

#include <cstdint>

#include "foundation/field_transfer.h"
#include "model/ship_base.h"
#include "model/ship_units.h"
#include "platform/value_types.h"

namespace navo {

class TNavoEnvelope : public TNavoShipBase {
 public:
  explicit TNavoEnvelope(TNavoModelOwner* Owner);
  ~TNavoEnvelope() override;

  TNavoEnvelopeType EnvelopeType() const { return FEnvelopeType; }
  // Marks the model changed when the type differs.
  void SetEnvelopeType(TNavoEnvelopeType Value);
  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  // Keeps the first points; the count is limited to the new capacity.
  void SetCapacity(int32_t Value);
  // Index runs from 0 to Count - 1; outside it GetPoint gives (0, 0) and SetPoint does nothing.
  T2DCoordinate GetPoint(int32_t Index) const;
  void SetPoint(int32_t Index, const T2DCoordinate& Point);

  // Appends a point; a full array grows by 5 first. Does not mark the model changed.
  void Add(float X, float Y);
  // Inserts (0, 0) at Index (0 .. Count); other indices are ignored.
  void InsertPoint(int32_t Index);
  // Removes the point at Index and shrinks the capacity to the new count; an index
  // outside 0 .. Count - 1 is ignored.
  void DeletePoint(int32_t Index);
  // Orders the points by ascending X, as the strength judgement reads them; points at
  // one X keep their order. Does not mark the model changed.
  void SortPoints();

  void Assign(const TNavoShipBase& Org) override;
  void Clear() override;
  // Puts the points in the opposite order: after a mirror along the ship they run by
  // ascending X again. Does not mark the model changed.
  void TurnOver();
  // The record at the buffer's file version: type code, point count, points. Files older
  // than fv425 know no dredging types: those are written as sagging in harbour.
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // Throws TNavoModelReadError for a type code outside the nine types, a point count
  // the bytes left cannot hold, or a point that is not a finite number; the envelope is
  // then unchanged.
  void LoadBinary(TNavoFileBuffer& Source) override;
  // The record's fields, each number saying what it is: the points' places along the
  // ship follow the whole model; the allowed values keep their numbers.
  void Transfer(TNavoFieldTransfer& t);

 private:
  TNavoEnvelopeType FEnvelopeType = etShearSea;
  int32_t FCount = 0;
  int32_t FCapacity = 0;
  TNavo2DCoordinateArray FPoints;
};

// The allowed value of an envelope curve (points by ascending X) at X: the linear
// interpolation in the first pair of neighbouring points around X, 0 outside the curve
// and for a curve without points. A pair of points at the same X gives the first one's
// value rather than dividing by their zero distance.
double EnvelopeValueAt(const TNavo2DCoordinateArray& Curve, int32_t Count, double X);

}  // namespace navo
