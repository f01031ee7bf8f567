// The table of offsets, out and in: the half-breadths of the stations at the waterlines
// with deck, keel and contour ends; read back into a grid of control points with
// stations, waterlines and markers through the rows and columns.
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands/file_names.h"
#include "commands/file_steps.h"
#include "exchange/formats/offsets_file.h"
#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/intersection.h"
#include "model/marker.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr int32_t kOffsetsFilter = 2212;
// Within this of the centre plane a point lies on it.
constexpr float kOnCentreline = 1e-4f;

bool OnCentreline(const T3DCoordinate& P) { return std::fabs(P.Y) < kOnCentreline; }

// The cuts of a kind that hold curves, built first where needed.
std::vector<TNavoIntersection*> CutsWithCurves(TNavoOwnedList<TNavoIntersection>& List) {
  std::vector<TNavoIntersection*> cuts;
  for (int32_t i = 0; i < List.Count(); ++i) {
    TNavoIntersection* cut = List[i];
    if (!cut->Build()) cut->Rebuild();
    if (cut->Count() > 0) cuts.push_back(cut);
  }
  return cuts;
}

// The ends of Curve as (lower or aft, upper or forward) by Z (ByZ) or by X.
std::pair<T3DCoordinate, T3DCoordinate> CurveEnds(const TNavoSpline& Curve, bool ByZ) {
  const T3DCoordinate a = Curve.Points(0), b = Curve.Points(Curve.NumberOfPoints() - 1);
  const bool aFirst = ByZ ? a.Z < b.Z : a.X < b.X;
  return aFirst ? std::pair{a, b} : std::pair{b, a};
}

// The station row of the table: half-breadths where the waterlines cut it, the deck and
// the keel.
TNavoOffsetsStation OffsetsStationRow(TNavoIntersection& Station, const std::vector<TNavoIntersection*>& Waterlines) {
  TNavoOffsetsStation row;
  row.X = -Station.FPlane.d;
  for (TNavoIntersection* waterline : Waterlines) {
    float best = 0;
    bool found = false;
    for (int32_t i = 0; i < Station.Count(); ++i) {
      TNavoIntersectionData cut;
      if (!Station.Items(i)->IntersectPlane(waterline->FPlane, cut)) continue;
      for (int32_t k = 0; k < cut.NumberOfIntersections; ++k) {
        const float y = cut.Points[k].Y;
        if (!found || std::fabs(y) > std::fabs(best)) best = y;
        found = true;
      }
    }
    row.HalfBreadths.push_back(best);
  }
  bool deck = false, keel = false;
  for (int32_t i = 0; i < Station.Count(); ++i) {
    const TNavoSpline& piece = *Station.Items(i);
    if (piece.NumberOfPoints() < 2) continue;
    const auto [lower, upper] = CurveEnds(piece, true);
    if (!deck || std::fabs(upper.Z) > row.DeckZ) {
      row.DeckZ = upper.Z;
      row.DeckHalfBreadth = upper.Y;
      deck = true;
    }
    if (OnCentreline(lower) && (!keel || std::fabs(lower.Z) < row.KeelZ)) {
      row.KeelZ = lower.Z;
      keel = true;
    }
  }
  return row;
}

// The aft (Forward false) or forward end of a waterline: the end on the centre plane
// nearest to it.
float OffsetsContourEnd(TNavoIntersection& Waterline, bool Forward) {
  bool found = false;
  T3DCoordinate chosen{};
  for (int32_t i = 0; i < Waterline.Count(); ++i) {
    const TNavoSpline& piece = *Waterline.Items(i);
    if (piece.NumberOfPoints() < 2) continue;
    const auto ends = CurveEnds(piece, false);
    const T3DCoordinate end = Forward ? ends.second : ends.first;
    if (!OnCentreline(end)) continue;
    if (!found || std::fabs(end.Y) < std::fabs(chosen.Y)) chosen = end;
    found = true;
  }
  return found ? chosen.X : 0.0f;
}

}  // namespace

TNavoOffsetsTable TNavoExchangeCommands::OffsetsTable() {
  TNavoShip& ship = *Owner();
  const std::vector<TNavoIntersection*> waterlines = CutsWithCurves(ship.Waterlines());
  const std::vector<TNavoIntersection*> stations = CutsWithCurves(ship.Stations());
  TNavoOffsetsTable table;
  const TNavoProjectSettings& p = ship.ProjectSettings();
  table.Length = p.ProjectLength();
  table.Beam = p.ProjectBeam();
  table.Draft = p.ProjectDraft();
  for (TNavoIntersection* waterline : waterlines) {
    table.Heights.push_back(-waterline->FPlane.d);
    table.AftEnds.push_back(OffsetsContourEnd(*waterline, false));
    table.ForwardEnds.push_back(OffsetsContourEnd(*waterline, true));
  }
  for (TNavoIntersection* station : stations) table.Stations.push_back(OffsetsStationRow(*station, waterlines));
  return table;
}

bool TNavoExchangeCommands::File_ExportOffsets() {
  std::string fileName;
  return AskExportFile(Edit(), GetUserString(kOffsetsFilter), ".txt", fileName) &&
         SaveTextLines(fileName, OffsetsTableLines(OffsetsTable()));
}

bool TNavoExchangeCommands::File_ImportOffsets() {
  TNavoShip& ship = *Owner();
  std::string chosen;
  if (!AskImportFile(Edit(), GetUserString(kOffsetsFilter), chosen)) return false;
  // Read whole first: a file that cannot serve is reported and changes nothing.
  TNavoOffsetsTable table;
  std::string message, note;
  if (!ReadOffsetsTableFile(chosen, table, message, note)) {
    ShowErrorDialog(message);
    return false;
  }
  // A station's points are one row of the net: a face needs two rows of two.
  const size_t points = table.Heights.size() + (table.Deck ? 1 : 0) + (table.FlatOfBottom ? 1 : 0);
  if (table.Stations.size() < 2 || points < 2) {
    ShowErrorDialog(FormatUserString(2213, {chosen, std::to_string(table.Stations.size()), std::to_string(points)}));
    return false;
  }
  if (!QuerySaveChanges(Edit())) return false;
  if (!ReplaceModelFromFile(Edit(), chosen, GetUserString(136), [&](TNavoShip&) { BuildFromOffsets(table); }))
    return false;
  ship.Display().SetShowMarkers(true);
  ship.Draw();
  if (!note.empty()) MessageDialog(note, mtInformation, ButtonSet({mbOK}), 0);
  return true;
}

}  // namespace navo
