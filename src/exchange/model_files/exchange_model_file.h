// The exchange model file (*.nef: project identification, main dimensions, critical
// points and the hull's control net) and the triangle-mesh file (*.vtm: the control
// net alone), both after their version byte. Reading checks the whole file before the
// model changes: a file that cannot serve throws and leaves the model as it was.
#pragma once

#include <string>
#include <vector>

#include "geometry/notices.h"
#include "geometry/units.h"
#include "model/critical_point_type.h"
#include "model/model_types.h"
#include "platform/value_types.h"

namespace navo {

class TNavoFileBuffer;
class TNavoShip;

// What the exchange model file holds ahead of the control net.
struct TNavoExchangeModelHead {
  std::string Name, Designer, CreatedBy, Comment;
  float Length = 0, Beam = 0, Draft = 0, WaterDensity = 0, AppendageCoefficient = 0;
  TNavoUnitType Units = fuMetric_M;
  bool ParticularsSet = false;
  TNavoPrecisionType Precision = fpLow;
  struct TPoint {
    std::string Description;
    TNavoCriticalPointType Type = ctMarker;
    bool Symmetric = false;
    T3DCoordinate Point;
  };
  std::vector<TPoint> CriticalPoints;
};

// The content of an exchange model file after the version byte Destination starts with.
void WriteExchangeModel(TNavoShip& Ship, TNavoFileBuffer& Destination);
// Reads the head and checks the control net that follows, from Source's position just
// past the version byte; enumerations out of range take their default, noted in
// Notices. Throws for a file that cannot serve. The position is left past the head.
TNavoExchangeModelHead ReadExchangeModelHead(TNavoFileBuffer& Source, TNavoNotices& Notices);
// Checks the control net at Source's position (the file's rest): throws for one that
// cannot serve; the position goes back to where it was.
void CheckExchangeControlNet(TNavoFileBuffer& Source);
// Replaces the hull's control net by the one at Source's position, checked before; the
// tanks' compartments let go of the replaced layers. With Head, the project fields and
// precision are taken and its critical points appended.
void TakeExchangeModel(TNavoShip& Ship, TNavoFileBuffer& Source, const TNavoExchangeModelHead* Head);

}  // namespace navo
