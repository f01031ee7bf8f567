// The model check: double boundary edges merged, the normals of every connected region
// made consistent and outward, leak points and edges of more than two faces counted.
#include "commands/model_check.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "commands/edit.h"
#include "commands/normal_repair.h"
#include "commands/rounded_order.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "language/message_dialog.h"
#include "platform/number_format.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr float kDoubleEdgeTolerance = 1e-4f;

bool Near(const T3DCoordinate& A, const T3DCoordinate& B) { return PointDistance(A, B) <= kDoubleEdgeTolerance; }

TNavoSubdivisionControlFace* OnlyFace(const TNavoSubdivisionEdge& Edge) {
  return static_cast<TNavoSubdivisionControlFace*>(Edge.GetFace(0));
}

// The pairs of boundary edges that run along each other, in the order of their first edge.
std::vector<std::pair<TNavoSubdivisionControlEdge*, TNavoSubdivisionControlEdge*>> FindDoubleEdges(
    TNavoSubdivisionSurface& Surface) {
  std::vector<TNavoSubdivisionControlEdge*> boundary;
  for (const auto& edge : Surface.ControlEdges())
    if (edge->NumberOfFaces() == 1) boundary.push_back(edge.get());
  // Both ends of every boundary edge by x, so that the edges near a point are found
  // without looking at all of them.
  std::vector<std::pair<float, int32_t>> ends;
  for (int32_t i = 0; i < static_cast<int32_t>(boundary.size()); ++i) {
    ends.emplace_back(boundary[i]->StartPoint()->Coordinate().X, i);
    ends.emplace_back(boundary[i]->EndPoint()->Coordinate().X, i);
  }
  std::sort(ends.begin(), ends.end());
  std::vector<char> paired(boundary.size(), 0);
  std::vector<std::pair<TNavoSubdivisionControlEdge*, TNavoSubdivisionControlEdge*>> pairs;
  for (int32_t e = 0; e < static_cast<int32_t>(boundary.size()); ++e) {
    if (paired[e]) continue;
    const TNavoSubdivisionControlEdge& E = *boundary[e];
    const T3DCoordinate es = E.StartPoint()->Coordinate(), ee = E.EndPoint()->Coordinate();
    if (!IsFinite(es) || !IsFinite(ee)) continue;
    auto it = std::lower_bound(ends.begin(), ends.end(), std::make_pair(es.X - kDoubleEdgeTolerance, -1));
    for (; it != ends.end() && it->first <= es.X + kDoubleEdgeTolerance; ++it) {
      const int32_t f = it->second;
      if (f == e || paired[f]) continue;
      const TNavoSubdivisionControlEdge& F = *boundary[f];
      if (OnlyFace(F) == OnlyFace(E)) continue;
      const T3DCoordinate fs = F.StartPoint()->Coordinate(), fe = F.EndPoint()->Coordinate();
      if ((Near(fs, es) && Near(fe, ee)) || (Near(fe, es) && Near(fs, ee))) {
        paired[e] = paired[f] = 1;
        pairs.emplace_back(boundary[e], boundary[f]);
        break;
      }
    }
  }
  return pairs;
}

// Rebuilds the face of F on the points of E, so that the two faces share E. The number of
// pairs merged.
int32_t MergeDoubleEdges(TNavoSubdivisionSurface& Surface) {
  const auto pairs = FindDoubleEdges(Surface);
  // Only this loop deletes faces, and an edge goes only with its last face: an edge whose
  // face is not among the deleted ones still exists.
  std::unordered_set<const TNavoSubdivisionFace*> deleted;
  int32_t merged = 0;
  for (const auto& [E, F] : pairs) {
    TNavoSubdivisionControlFace* faceE = nullptr;
    TNavoSubdivisionControlFace* faceF = nullptr;
    if (deleted.count(E->GetFace(0)) == 0) faceE = OnlyFace(*E);
    if (deleted.count(F->GetFace(0)) == 0) faceF = OnlyFace(*F);
    if (faceE == nullptr || faceF == nullptr) continue;
    if (E->NumberOfFaces() != 1 || F->NumberOfFaces() != 1) continue;
    const auto counterpart = [&](TNavosubdivisionPoint* P) {
      return Near(P->Coordinate(), E->StartPoint()->Coordinate()) ? E->StartPoint() : E->EndPoint();
    };
    TNavosubdivisionPoint* fs = F->StartPoint();
    TNavosubdivisionPoint* fe = F->EndPoint();
    TNavosubdivisionPoint* newStart = counterpart(fs);
    TNavosubdivisionPoint* newEnd = counterpart(fe);
    std::vector<TNavoSubdivisionControlPoint*> points;
    for (TNavosubdivisionPoint* p : faceF->Points()) {
      TNavosubdivisionPoint* q = p == fs ? newStart : (p == fe ? newEnd : p);
      auto* point = static_cast<TNavoSubdivisionControlPoint*>(q);
      if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    }
    if (points.size() <= 2) continue;
    if (Surface.AddControlFace(points, false, faceF->Layer()) == nullptr) continue;
    deleted.insert(faceF);
    faceF->Delete();
    ++merged;
  }
  return merged;
}

std::string LeakPointMessage(const std::vector<T3DCoordinate>& Leaks) {
  std::string text = GetUserString(149) + " " + std::to_string(Leaks.size()) + " " + GetUserString(150) + ".";
  if (Leaks.size() > 10) text += "\r\n" + GetUserString(151) + ":";
  text += "\r\n";
  for (size_t i = 0; i < Leaks.size() && i < 10; ++i)
    text += "\r\n" + FormatFixed(Leaks[i].X, 7, 3) + ", " + FormatFixed(Leaks[i].Y, 7, 3) + ", " +
            FormatFixed(Leaks[i].Z, 7, 3);
  return text;
}

std::string CorrectionMessage(const TNavoModelCheckResult& R) {
  std::string text = GetUserString(152) + ":";
  if (R.DoubleEdges > 0) text += "\r\n" + std::to_string(R.DoubleEdges) + " " + GetUserString(158) + ".";
  if (R.InconsistentNormals > 0)
    text += "\r\n" + std::to_string(R.InconsistentNormals) + " " + GetUserString(153) + ".";
  if (R.FlippedOutward > 0) text += "\r\n" + std::to_string(R.FlippedOutward) + " " + GetUserString(154) + ".";
  if (R.ManyFaceEdges > 0) text += "\r\n" + std::to_string(R.ManyFaceEdges) + " " + GetUserString(155);
  return text;
}

}  // namespace

TNavoModelCheckResult Model_Check(TNavoEdit& Edit, bool ShowResult) {
  TNavoShip& ship = *Edit.Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  auto snapshot = Edit.CreatePendingUndoObject(GetUserString(148));
  TNavoModelCheckResult result;
  bool corrected = false;
  if (ShowResult) result.DoubleEdges = MergeDoubleEdges(surface);

  for (const auto& point : surface.ControlPoints())
    if (point->IsLeak()) result.LeakPoints.push_back(point->Coordinate());
  std::sort(result.LeakPoints.begin(), result.LeakPoints.end(),
            [](const T3DCoordinate& A, const T3DCoordinate& B) { return RoundedLess(A, B, 1e-6, {2, 0, 1}); });

  for (const auto& edge : surface.ControlEdges())
    if (edge->NumberOfFaces() > 2) ++result.ManyFaceEdges;

  const TNormalRepair repair = MakeNormalsConsistent(surface);
  result.InconsistentNormals = repair.Inconsistent;
  result.FlippedOutward = repair.Outward;
  corrected = repair.RegionFlipped;

  if (ShowResult && !result.LeakPoints.empty())
    MessageDialog(LeakPointMessage(result.LeakPoints), mtWarning, ButtonSet({mbOK}), 0);

  // Edges of more than two faces are a finding, not a repair: alone they change nothing.
  result.Changed = corrected || result.InconsistentNormals > 0 || result.DoubleEdges > 0;
  if (result.Changed) {
    TNavoUndoObject::Accept(std::move(snapshot));
    ship.SetBuild(false);
    ship.Redraw();
    ship.SetFileChanged(true);
  }
  if (result.Changed || result.ManyFaceEdges > 0) {
    if (ShowResult) {
      MessageDialog(CorrectionMessage(result), mtInformation, ButtonSet({mbOK}), 0);
      Fire(ship.OnUpdateGeometryInfo, &Edit);
    }
  } else if (ShowResult && result.LeakPoints.empty()) {
    Ui().ShowMessage(GetUserString(156));
  }
  return result;
}

}  // namespace navo
