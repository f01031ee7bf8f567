/*
 * Keeps a named point of the ship model: edits it, moves it with the model, stores it in the model
 * file, draws it and measures it against the cursor or a waterline. The setters store a value that
 * differs and then call Changed, while Rotate, Scale and Translate go through Place, which skips
 * that call. One Transfer routine serves both loading and saving, so the order of its steps is the
 * file layout. An edited position is range-checked before it is stored, a loaded one after it is
 * read.
 */
#include "model/critical_point.h"

#include <algorithm>
#include <string>
#include <cmath>

#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "geometry/transformation_matrix.h"
#include "model/model_reading.h"
#include "model/model_owner.h"
#include "model/display.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "model/ship_units.h"

namespace navo {

namespace {

// Files before the weather-tight type hold the other types one code lower above 1.
TNavoCriticalPointType FromOldCode(int32_t Code) {
  // Old codes 0 and 1 are unchanged; 2, 3 and 4 become 3 (deck line), 4 (margin line) and 5 (tank
  // connection).
  return static_cast<TNavoCriticalPointType>(Code > 1 ? Code + 1 : Code);
}

int32_t ToOldCode(TNavoCriticalPointType Type) {
  // A weather-tight point (2) is written as 1, so it reads back as down-flooding; a tank
  // connection (5) becomes 4.
  return Type > 1 ? static_cast<int32_t>(Type) - 1 : static_cast<int32_t>(Type);
}

}  // namespace

TNavoCriticalPoint::TNavoCriticalPoint(TNavoModelOwner* Owner, TNavoShipObjectList* Storage,
                                       TNavoSelectionList* Selection)
    : TNavoShipBase(Owner), FStorage(Storage), FSelection(Selection) {
  Clear();
}

void TNavoCriticalPoint::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  Changed();
}

std::string TNavoCriticalPoint::Holder() const { return FormatUserString(5190, {FDescription}); }

void TNavoCriticalPoint::RefuseUnplaced(const T3DCoordinate& Value) const {
  if (!InModelSpace(Value)) RefuseUnplacedPoint<TNavoRefusedValueError>(Value, Holder());
}

void TNavoCriticalPoint::SetPoint(const T3DCoordinate& Value) {
  // The check comes before the comparison because a NaN would make the distance NaN, fail the test
  // below and be stored.
  RefuseUnplaced(Value);
  if (PointDistance(Value, FPoint) <= 1e-5f) return;
  FPoint = Value;
  Changed();
}

void TNavoCriticalPoint::SetPointType(TNavoCriticalPointType Value) {
  if (Value == FPointType) return;
  FPointType = Value;
  Changed();
}

void TNavoCriticalPoint::SetSymmetric(bool Value) {
  if (Value == FSymmetric) return;
  FSymmetric = Value;
  Changed();
}

void TNavoCriticalPoint::SetTwoWayConnection(bool Value) {
  if (Value == FTwoWayConnection) return;
  FTwoWayConnection = Value;
  Changed();
}

TColor TNavoCriticalPoint::GetColor() const {
  if (Selected() && Owner() != nullptr) return Owner()->Preferences().FSelectColor;
  switch (FPointType) {
    case ctMarker: return 0x00FF00;
    case ctDownFlooding: return 0x0000FF;
    case ctWeatherTight: return 0x004080;
    case ctDeckLine: return 0x4080FF;
    case ctMarginline: return 0x808000;
    case ctTankConnection: return 0xC08000;
  }
  return 0x00FF00;
}

void TNavoCriticalPoint::Assign(const TNavoShipBase& Org) {
  TNavoShipBase::Assign(Org);
  const auto* other = dynamic_cast<const TNavoCriticalPoint*>(&Org);
  if (other == nullptr) return;
  FDescription = other->FDescription;
  FPoint = other->FPoint;
  FSymmetric = other->FSymmetric;
  FPointType = other->FPointType;
  FSubmerged = other->FSubmerged;
  FSubmersionAngle = other->FSubmersionAngle;
  // The tank pointers are copied as they are, so both points refer to the same tanks; FStorage and
  // FSelection are left alone.
  FConnectstank = other->FConnectstank;
  FConnectedTo = other->FConnectedTo;
  FTwoWayConnection = other->FTwoWayConnection;
}

void TNavoCriticalPoint::Clear() {
  FDescription = "<>";
  FPoint = T3DCoordinate{};
  FSymmetric = false;
  FPointType = ctMarker;
  FSubmerged = false;
  FSubmersionAngle = 0.0f;
  FConnectstank = nullptr;
  FConnectedTo = nullptr;
  FTwoWayConnection = false;
}

void TNavoCriticalPoint::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  GrowExtents(FPoint, Min, Max);
  if (FSymmetric && Owner() != nullptr && Owner()->Display().ModelView() == mvBoth)
    GrowExtents(Mirrored(FPoint), Min, Max);
}

void TNavoCriticalPoint::LoadBinary(TNavoFileBuffer& Source) {
  // Older files lack some fields, and the submersion results are not in the record, so the
  // defaults must be set before reading.
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoCriticalPoint::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Saving only reads the fields.
  const_cast<TNavoCriticalPoint*>(this)->Transfer(t);
}

void TNavoCriticalPoint::Transfer(TNavoFieldTransfer& t) {
  // A tank by its index in the model's list (-1: none, or the sea).
  const auto tank = [&](TNavoModelTank*& Tank) {
    // Without an owner there is no list to search: saving writes -1, and loading keeps the
    // pointer, which LoadBinary has already cleared.
    t.As<int32_t>(
        Tank, [&](TNavoModelTank* T) { return Owner() != nullptr ? Owner()->IndexOfTank(T) : int32_t{-1}; },
        [&](int32_t Index) { return Owner() != nullptr ? Owner()->Tank(Index) : Tank; });
  };
  t.Field(FDescription);
  if (t.Holds(fv321)) {
    // The type has to come before the tanks, because the second tank is stored for a tank
    // connection alone and that test reads the type just loaded.
    t.As<int32_t>(FPointType, OrdinalUpTo<TNavoCriticalPointType>(ctTankConnection));
    tank(FConnectstank);
    if (t.Holds(fv330) && FPointType == ctTankConnection) tank(FConnectedTo);
  } else {
    // The upper limit works out as 4: code 4 loads as a tank connection, while 5 or -1 stops the
    // load. This layout holds no tanks.
    t.As<int32_t>(FPointType, ToOldCode, [](int32_t Code) {
      if (Code < 0 || Code > ToOldCode(ctTankConnection)) throw TNavoModelReadError(GetUserString(2641));
      return FromOldCode(Code);
    });
  }
  t.Field(FSymmetric);
  t.Since(fv357, FTwoWayConnection);
  t.Point(FPoint, pkPlace);
  // After a buffer error there is no meaningful point to judge. The description is the first field
  // read, so the message can already name the point.
  if (t.Loading() && !t.Buffer().Error()) RefuseUnplacedPoint<TNavoModelReadError>(FPoint, Holder());
}

void TNavoCriticalPoint::Place(const T3DCoordinate& Value) {
  RefuseUnplaced(Value);
  FPoint = Value;
}

void TNavoCriticalPoint::Rotate(float SinX, float CosX, float SinY, float CosY, float SinZ, float CosZ) {
  // The arguments go over in reverse axis order, Z first and cosine before sine; all are floats,
  // so a swapped pair would still compile.
  Place(RotateCoordinate(FPoint, CosZ, SinZ, CosY, SinY, CosX, SinX));
}

void TNavoCriticalPoint::Scale(const T3DCoordinate& ScaleVector) {
  Place({FPoint.X * ScaleVector.X, FPoint.Y * ScaleVector.Y, FPoint.Z * ScaleVector.Z});
}

void TNavoCriticalPoint::Translate(const T3DCoordinate& Translation) {
  Place({FPoint.X + Translation.X, FPoint.Y + Translation.Y, FPoint.Z + Translation.Z});
}

TNavoStringArray TNavoCriticalPoint::ReportData() const {
  // Columns that a type does not fill stay empty strings: a marker leaves 6 to 8 empty, a
  // down-flooding point 6 and 8.
  TNavoStringArray result(9);
  result[0] = FDescription;
  result[1] = GetCriticalPointTypeName(FPointType);
  FormatValue(3, result[2], FPoint.X);
  FormatValue(3, result[3], FPoint.Y);
  FormatValue(3, result[4], FPoint.Z);
  result[5] = GetUserString(FSymmetric ? 517 : 518);
  // Tanks carry no description in the model yet: their columns stay empty.
  if (FPointType == ctTankConnection) {
    result[8] = GetUserString(FTwoWayConnection ? 517 : 518);
  } else if (FPointType == ctDownFlooding || FPointType == ctWeatherTight) {
    result[7] = GetUserString(723);
  }
  return result;
}

std::string TNavoCriticalPoint::Label() const {
  // Tanks carry no description in the model yet; the label is the point's own name.
  return FDescription;
}

void TNavoCriticalPoint::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

int32_t TNavoCriticalPoint::DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr ? DistanceToCursor(X, Y, *drawing) : TNavoShipBase::DistanceToCursor(X, Y, Viewport);
}

void TNavoCriticalPoint::Draw(TNavoViewportInterface& Viewport) {
  const TColor color = GetColor();
  const std::string label = Label();
  std::string suffix;
  // The 1e-4 band treats a point practically on the centre plane as having no side. A symmetric
  // point at Y = 2.5 is drawn with "(P)" and its image at -2.5 with "(S)"; at Y = 0 the two
  // coincide and one square without a suffix is drawn.
  if (FSymmetric && FPoint.Y < -1e-4f) suffix = " (S)";
  if (FSymmetric && FPoint.Y > 1e-4f) suffix = " (P)";
  DrawOne(Viewport, FPoint, label + suffix, color);
  if (FSymmetric && FPoint.Y > 1e-4f) DrawOne(Viewport, Mirrored(FPoint), label + " (S)", color);
}

void TNavoCriticalPoint::Draw(TNavoViewportInterface& Viewport, const T3DPlane& WlPlane) {
  // Has to run first: DrawOne sets its own pen, brush and font colour, which would replace the red
  // set below.
  Draw(Viewport);
  constexpr TColor kRed = 0x0000FF;
  Viewport.SetPenColor(kRed);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetFontColor(kRed);
  Viewport.SetBrushStyle(bsClear);
  const float length = Owner() != nullptr ? Owner()->ProjectSettings().ProjectLength() : 0.0f;
  Viewport.SetRealFontHeight(0.025f * length, 2, 10);
  auto distanceLine = [&](const T3DCoordinate& P) {
    T3DCoordinate foot = ProjectPointOnPlane(P, WlPlane);
    // The distance is taken before the transformation, so the text gives the model's distance even
    // when the line is drawn elsewhere.
    const float d = PointDistance(P, foot);
    T3DCoordinate from = P;
    if (OnRequestTransformation) {
      from = OnRequestTransformation(from);
      foot = OnRequestTransformation(foot);
    }
    const TPoint a = Viewport.Project(from);
    const TPoint b = Viewport.Project(foot);
    TCanvas& canvas = Viewport.DrawingCanvas();
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
    std::string text;
    FormatValue(3, text, d);
    canvas.TextOut((a.X + b.X) / 2, (a.Y + b.Y) / 2, text);
  };
  distanceLine(FPoint);
  if (FSymmetric) distanceLine(Mirrored(FPoint));
}

void TNavoCriticalPoint::DrawOne(TNavoViewportInterface& Viewport, const T3DCoordinate& P, const std::string& Text,
                                 TColor Color) {
  const T3DCoordinate q = OnRequestTransformation ? OnRequestTransformation(P) : P;
  // The depth buffer is asked about the transformed position, the one that is drawn. A hidden
  // point loses its label as well; wire frame skips the test.
  if (Viewport.ViewportMode() != vmWireFrame && !Viewport.ZBuffer().PointVisible(q)) return;
  // Text grows with the square root of the zoom: zoom 1 gives 7, zoom 4 gives 14, which is cut to
  // 10.
  const long double size = std::nearbyint(std::sqrt(static_cast<long double>(Viewport.Zoom())) * 7.0L);
  Viewport.SetFontSize(static_cast<int32_t>(std::clamp(size, 2.0L, 10.0L)));
  Viewport.SetFontColor(Color);
  Viewport.SetPenColor(Color);
  Viewport.SetPenWidth(1);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetBrushStyle(bsClear);
  // Half the side of the square in pixels. With s = 2 and p at (100, 100) the square spans 98 to
  // 102, the left tick runs from 96 to 98 and the label is placed at (104, 98).
  const int32_t s = Owner() != nullptr ? Owner()->Preferences().FPointSize : 2;
  const TPoint p = Viewport.Project(q);
  TCanvas& canvas = Viewport.DrawingCanvas();
  canvas.Rectangle(p.X - s, p.Y - s, p.X + s, p.Y + s);
  canvas.MoveTo(p.X - s - 2, p.Y);
  canvas.LineTo(p.X - s, p.Y);
  canvas.MoveTo(p.X + s + 2, p.Y);
  canvas.LineTo(p.X + s, p.Y);
  canvas.MoveTo(p.X, p.Y - s - 2);
  canvas.LineTo(p.X, p.Y - s);
  canvas.MoveTo(p.X, p.Y + s + 2);
  canvas.LineTo(p.X, p.Y + s);
  canvas.TextOut(p.X + 2 * s, p.Y - s, Text);
}

int32_t TNavoCriticalPoint::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) const {
  // The answer when the cursor, or the point and its image, project outside the viewport.
  int32_t result = 1000000;
  auto inside = [&](int32_t U, int32_t V) {
    return U >= 0 && V >= 0 && U < Viewport.Width() && V < Viewport.Height();
  };
  if (!inside(X, Y)) return result;
  auto measure = [&](const T3DCoordinate& P) {
    const TPoint p = Viewport.Project(P);
    if (!inside(p.X, p.Y)) return;
    const double d = std::hypot(static_cast<double>(p.X) - X, static_cast<double>(p.Y) - Y);
    result = std::min(result, static_cast<int32_t>(std::nearbyint(d)));
  };
  measure(FPoint);
  if (FSymmetric) measure(Mirrored(FPoint));
  return result;
}

TNavoModelTank* TNavoCriticalPoint::GetConnectedTank(const TNavoModelTank* OrgTank) const {
  // Null stands for the sea, so a null OrgTank on a two-way connection to the sea gives the tank.
  // A null answer means the sea or no way through.
  return ConnectedTankOf(OrgTank, FConnectstank, FConnectedTo, FTwoWayConnection);
}

T3DCoordinate TNavoCriticalPoint::WaveDisplaced(const T3DCoordinate& P) const {
  if (!UseWave()) return P;
  // The wave event yields an offset, not a position, so it is added to the point.
  return VectorSum(P, OnWaveTransformation(P));
}

float TNavoCriticalPoint::DistanceToWlPlane(const T3DPlane& WlPlane) const {
  return Location().DistanceToWlPlane(WlPlane, [this](const T3DCoordinate& P) { return WaveDisplaced(P); });
}

void TNavoCriticalPoint::Delete() {
  if (Owner() != nullptr) Owner()->CriticalPointDeleting(this);
  TNavoShipBase::Delete();
}

}  // namespace navo
