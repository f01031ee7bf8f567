/*
 * Stores a ship's background images, marker curves and wind silhouettes as a count followed by
 * that many records, and reads each kind back through one shared template. The readers return new
 * objects and add nothing to the ship's lists themselves; that is left to the caller. The count
 * must match the records that follow, as nothing else marks where they end.
 */
#include "exchange/model_files/model_data_files.h"

#include <string>

#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_record_count.h"
#include "model/background_image_data.h"
#include "model/marker.h"
#include "model/wind_silhouette.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Each record's least size: an image's fields up to its picture's three integers; a
// curve's flag, scale and point count; a silhouette's description and item count.
constexpr int32_t kMinImageRecord = 4 + 1 + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 4 + 4 + 12;
// Together 9 bytes, the size of a curve without points, so a count of 10 needs at least 90 bytes.
constexpr int32_t kMinCurveRecord = 1 + 4 + 4;
constexpr int32_t kMinSilhouetteRecord = 4 + 4;

// What is counted and Where are user-string numbers: a refusal names both.
template <class T, class Make>
std::vector<std::unique_ptr<T>> ReadRecords(TNavoFileBuffer& Source, int32_t MinRecord, int32_t What, int32_t Where,
                                            Make New) {
  const std::string where = GetUserString(Where);
  const int32_t n = ReadRecordCount(Source, MinRecord, GetUserString(What), where);
  std::vector<std::unique_ptr<T>> items;
  for (int32_t i = 0; i < n; ++i) {
    // The object joins the list before it loads, so if loading throws, it is released with the
    // others.
    items.push_back(New());
    items.back()->LoadBinary(Source);
  }
  // Checked once after the loop; a throw here discards all records read, so no partial list
  // reaches the caller.
  RefuseShortRead(Source, where);
  return items;
}

}  // namespace

void WriteBackgroundImages(TNavoShip& Ship, TNavoFileBuffer& Destination) {
  Destination.Add(Ship.NumberofBackgroundImages());
  for (int32_t i = 0; i < Ship.NumberofBackgroundImages(); ++i) Ship.GetBackgroundImage(i)->SaveBinary(Destination);
}

std::vector<std::unique_ptr<TNavoBackgroundImageData>> ReadBackgroundImages(TNavoShip& Ship, TNavoFileBuffer& Source) {
  return ReadRecords<TNavoBackgroundImageData>(Source, kMinImageRecord, 5191, 5192,
                                               [&Ship] { return std::make_unique<TNavoBackgroundImageData>(&Ship); });
}

void WriteMarkerCurves(TNavoShip& Ship, TNavoFileBuffer& Destination) {
  Destination.Add(Ship.NumberofMarkers());
  // Only the marker's curve is stored, which is why ReadMarkerCurves returns plain splines and not
  // markers.
  for (int32_t i = 0; i < Ship.NumberofMarkers(); ++i) Ship.GetMarker(i)->Curve().SaveBinary(Destination);
}

std::vector<std::unique_ptr<TNavoSpline>> ReadMarkerCurves(TNavoFileBuffer& Source) {
  return ReadRecords<TNavoSpline>(Source, kMinCurveRecord, 5193, 5194, [] { return std::make_unique<TNavoSpline>(); });
}

void WriteWindSilhouettes(TNavoShip& Ship, TNavoFileBuffer& Destination) {
  Destination.Add(Ship.NumberOfWindSilhouettes());
  for (int32_t i = 0; i < Ship.NumberOfWindSilhouettes(); ++i) Ship.GetWindSilhouette(i)->SaveBinary(Destination);
}

std::vector<std::unique_ptr<TNavoWindSilhouette>> ReadWindSilhouettes(TNavoShip& Ship, TNavoFileBuffer& Source) {
  return ReadRecords<TNavoWindSilhouette>(Source, kMinSilhouetteRecord, 5195, 5196, [&Ship] {
    // The ship's silhouette collection is passed to the constructor only; this code does not add
    // the new object to it.
    return std::make_unique<TNavoWindSilhouette>(&Ship, &Ship.WindSilhouettes());
  });
}

}  // namespace navo
