/*
 * Turns ship-model values into text for the user and holds a few small calculations. The
 * enumeration names go through NameFrom, which uses the enumeration value as an index into a table
 * of user string numbers. Texts with a side are built from one formatted number, so the side word
 * and the digits agree. The column routines rely on one component order for reading, writing and
 * captions. The state kept here between calls is the JPEG map: RegisterJPEGResource has to fill it
 * before LoadJPEGResource can find a name.
 */
#include "model/ship_units.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "geometry/transformation_matrix.h"

namespace navo {

namespace {

// N is deduced from the braced list at the call, so the bounds check follows the table when an
// entry is added. Entries must stand in the order of the enumeration values. A value outside the
// table, or an entry of 0, gives an empty name.
template <size_t N>
std::string NameFrom(const int32_t (&Numbers)[N], int32_t Value) {
  if (Value < 0 || Value >= static_cast<int32_t>(N) || Numbers[Value] == 0) return "";
  return GetUserString(Numbers[Value]);
}

// Filled at start-up, before any window opens or worker runs; only read afterwards.
std::map<std::string, std::vector<uint8_t>>& JPEGResources() {
  // Constructed at the first call, so registration also works from code that runs during static
  // initialisation.
  static std::map<std::string, std::vector<uint8_t>> resources;
  return resources;
}

}  // namespace

std::string GetMoveableObjectTypeName(TNavoMoveableObjectType Value) { return NameFrom({259, 345, 33}, Value); }
std::string GetOilOutflowTypeName(TNavoProbOilOutflowType Value) { return NameFrom({322, 323}, Value); }
std::string GetTankReportModeName(TNavoTankReportMode Value) { return NameFrom({1023, 1058, 1025, 1060}, Value); }
// ltAFrame has the value 9, and entry 9 is 0, so it gives an empty name. The 0 must stay, because
// without it ltSolidSpoil (10) would fall outside the table.
std::string GetLoadCaseItemTypeName(TNavoLoadCaseItemType Value) {
  return NameFrom({336, 478, 710, 346, 347, 734, 716, 296, 934, 0, 955}, Value);
}
std::string GetMinorDamageTypeName(TNavoProbMinorDamageType Value) { return NameFrom({1018, 1019}, Value); }
std::string GetCriticalPointTypeName(TNavoCriticalPointType Value) {
  return NameFrom({332, 333, 672, 583, 334, 656}, Value);
}
std::string GetZoneGenerationName(TNavoProbDamZoneGeneration Value) {
  return NameFrom({668, 726, 669, 670, 671, 1020}, Value);
}
std::string GetVesselTypeName(TNavoVesselType Value) { return NameFrom({853, 854, 855, 956}, Value); }
std::string GetFSCModeName(TNavoLoadCaseFSCMode Value) { return NameFrom({794, 795, 796}, Value); }
std::string GetCompartmentSideName(TNavoCompartmentSide Value) { return NameFrom({486, 487, 605}, Value); }
std::string GetWeightGroupTypeName(TNavoWeightGroupType Value) {
  return NameFrom({629, 630, 631, 632, 633, 634, 635, 636, 637, 671, 565}, Value);
}
std::string GetEnvelopeTypeName(TNavoEnvelopeType Value) {
  return NameFrom({968, 969, 970, 971, 972, 973, 1001, 1002, 1003}, Value);
}
std::string GetLoadCaseEnvelopeName(TNavoLoadCaseEnvelope Value) { return NameFrom({1004, 1005, 1006}, Value); }
std::string GetHopperCalcName(TNavoLoadCaseHopperCalc Value) {
  switch (Value) {
    case fhDR67: return "DR67/DR68";
    case fhDR28: return GetUserString(5533);
  }
  return "";
}

namespace {
// The centre is a fixed band of 1e-4 either side of zero, independent of how many decimals are
// shown.
std::string SideText(float Value) {
  if (Value < -1e-4f) return GetUserString(606);
  if (Value <= 1e-4f) return GetUserString(605);
  return GetUserString(607);
}
}  // namespace

std::string GetSideLabel(float Value) {
  const std::string side = SideText(Value);
  return side.empty() ? "" : "(" + side + ")";
}

namespace {
// |Value| as shown with Decimals: the side word carries the sign.
std::string Unsigned(int32_t Decimals, double Value) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(std::fabs(Value)));
  return text;
}
}  // namespace

std::string GetSideLabel(int32_t Decimals, double Value) {
  if (!std::isfinite(Value)) return "";
  // A value that rounds to nothing is on the centre line.
  const bool centre = Unsigned(Decimals, Value).find_first_of("123456789") == std::string::npos;
  // The test reads the formatted digits instead of comparing Value with a tolerance, so it follows
  // the rounding of FormatValue. With 3 decimals -0.0004 has no digit from 1 to 9 and counts as
  // centre, while the overload without decimals puts it on the negative side.
  const std::string side = GetUserString(centre ? 605 : Value < 0 ? 606 : 607);
  return side.empty() ? "" : "(" + side + ")";
}

std::string FormatWithSide(int32_t Decimals, double Value) {
  const std::string side = GetSideLabel(Decimals, Value);
  // An empty side, as for an infinite value, leaves the number alone without a trailing space.
  return side.empty() ? Unsigned(Decimals, Value) : Unsigned(Decimals, Value) + " " + side;
}

bool IsInMiddleThird(float Aft, float Value, float Forward) {
  // An empty or reversed range has no middle, and the test also keeps the division below from a
  // zero divisor.
  if (Forward - Aft <= 1e-6f) return false;
  // From 10 to 40, a Value of 20 gives 0.333 and is inside; 19 gives 0.3 and is not.
  const float r = (Value - Aft) / (Forward - Aft);
  return r > 0.33f && r < 0.67f;
}

std::string GetCoordinateColumnCaption(int32_t Column, TNavoCoordinateOrder Order) {
  // These two orders must match the pointer tables in ColumnComponent, or a caption would stand
  // above another component's numbers.
  static constexpr int32_t kXYZ[] = {301, 302, 303};
  static constexpr int32_t kZXY[] = {303, 301, 302};
  if (Column < 0 || Column > 2) return "";
  return GetUserString(Order == coXYZ ? kXYZ[Column] : kZXY[Column]);
}

namespace {
// The coordinate component shown in a column, or null for another column.
float* ColumnComponent(int32_t Column, T3DCoordinate& C, TNavoCoordinateOrder Order) {
  // The result points into C itself, so one lookup serves both reading and writing. It is valid
  // only as long as C is.
  float* xyz[] = {&C.X, &C.Y, &C.Z};
  float* zxy[] = {&C.Z, &C.X, &C.Y};
  if (Column < 0 || Column > 2) return nullptr;
  return Order == coXYZ ? xyz[Column] : zxy[Column];
}
}  // namespace

std::string GetCoordinateColumnText(int32_t Column, const T3DCoordinate& Coordinate, TNavoCoordinateOrder Order,
                                    bool WithSide) {
  // ColumnComponent needs an object it may change, so it gets a copy of the const argument.
  T3DCoordinate c = Coordinate;
  const float* value = ColumnComponent(Column, c, Order);
  if (value == nullptr) return "";
  // Comparing addresses finds the transverse component in either column order, even when two
  // components hold equal values.
  if (WithSide && value == &c.Y) return FormatWithSide(3, *value);
  std::string text;
  FormatValue(3, text, *value);
  return text;
}

void SetCoordinateColumnValue(int32_t Column, T3DCoordinate& Coordinate, TNavoCoordinateOrder Order, float Value) {
  if (float* component = ColumnComponent(Column, Coordinate, Order)) *component = Value;
}

void InsertSortedTrim(const TTrimData& Item, TTrimArray& Trims, int32_t& Count, int32_t& Capacity) {
  // The slots from Count up to the vector's size are spare. Clamping keeps the loops below inside
  // the vector when the caller's Count does not fit it.
  Count = std::clamp(Count, 0, static_cast<int32_t>(Trims.size()));
  // Room is made before the search for an equal trim, so a replacement in a full table also grows
  // it. An empty table with Count and Capacity 0 gets 10 slots.
  if (Count == Capacity || Count >= static_cast<int32_t>(Trims.size())) {
    Capacity = std::max(Capacity, Count) + 10;
    Trims.resize(static_cast<size_t>(Capacity));
  }
  for (int32_t i = 0; i < Count; ++i) {
    if (std::fabs(Trims[static_cast<size_t>(i)].Trim - Item.Trim) < 1e-6f) {
      Trims[static_cast<size_t>(i)] = Item;
      // The new trim may differ from the old by almost 1e-6, enough to pass a close neighbour, so
      // the order is restored after replacing.
      for (int32_t a = 0; a < Count; ++a)
        for (int32_t b = a + 1; b < Count; ++b)
          if (Trims[static_cast<size_t>(b)].Trim < Trims[static_cast<size_t>(a)].Trim)
            std::swap(Trims[static_cast<size_t>(a)], Trims[static_cast<size_t>(b)]);
      return;
    }
  }
  int32_t at = Count;
  for (int32_t i = 0; i < Count; ++i)
    if (Trims[static_cast<size_t>(i)].Trim > Item.Trim) {
      at = i;
      break;
    }
  // Moving from the end down copies each entry before it is overwritten. Inserting 2 into 1, 3
  // gives at = 1: the 3 moves to slot 2 and the 2 goes into slot 1.
  for (int32_t i = Count; i > at; --i) Trims[static_cast<size_t>(i)] = Trims[static_cast<size_t>(i - 1)];
  Trims[static_cast<size_t>(at)] = Item;
  ++Count;
}

// The bytes are copied, so the caller's buffer may go afterwards. Registering a name again
// replaces its bytes.
void RegisterJPEGResource(const std::string& ResName, std::span<const uint8_t> Bytes) {
  JPEGResources()[ResName].assign(Bytes.begin(), Bytes.end());
}

void LoadJPEGResource(const std::string& ResName, TJPEGImage& Image) {
  const auto& resources = JPEGResources();
  // Uses find because operator[] would add an empty entry for an unknown name and so change a map
  // that is only read after start-up. Bytes that fail to load also leave an empty image.
  const auto it = resources.find(ResName);
  if (it == resources.end() || !Image.LoadFromBytes(it->second)) Image.Clear();
}

float KinematicViscosity(TNavoUnitType Units, float Density) {
  long double rho = Density;
  if (Units == fuImperial_FT) rho = ConvertDensity(fuImperial_FT, fuMetric_M, Density);
  // A straight line in the metric density, which is why imperial input is converted first: 0.999
  // gives 1.13902 and 1.0259 gives 1.18831.
  long double nu = 1.13902L + (rho - 0.999L) / 0.0269L * 0.04929L;
  if (Units == fuImperial_FT) nu /= kSquareFootInSquareMetres;
  return static_cast<float>(nu);
}

T3DCoordinate FillingDirection(float HeelAngle, float TrimAngle, float Density) {
  long double heel = HeelAngle;
  long double trim = TrimAngle;
  const long double rho = static_cast<long double>(Density) * 1000.0L;
  // The reduction is continuous at both limits: the factor is 1 at 1400 and 0 at 2000. A Density
  // of 1.7 gives (2000 - 1700) / 600 = 0.5, so both angles are halved.
  if (rho >= 2000.0L) {
    heel = 0.0L;
    trim = 0.0L;
  } else if (rho > 1400.0L) {
    const long double factor = (2000.0L - rho) / 600.0L;
    heel *= factor;
    trim *= factor;
  }
  const long double h = -heel * std::numbers::pi_v<long double> / 180.0L;
  const long double t = -trim * std::numbers::pi_v<long double> / 180.0L;
  // The pair 1, 0 is the cosine and sine of a zero angle; the pairs after it carry trim and then
  // heel, both with their sign reversed.
  const T3DCoordinate up = RotateCoordinate(MakePoint(0.0f, 0.0f, 1.0f), 1.0f, 0.0f, static_cast<float>(std::cos(t)),
                                            static_cast<float>(std::sin(t)), static_cast<float>(std::cos(h)),
                                            static_cast<float>(std::sin(h)));
  return NormalizeVector(up);
}

}  // namespace navo
