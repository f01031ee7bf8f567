// Grouping control faces into rectangular patches of quadrilaterals, and turning a patch
// into the rectangular grid of its subdivided points. Both grow a grid of corner points
// from one quadrilateral, a row or column at a time, across the edges of its sides.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "foundation/user_strings.h"

namespace navo {
namespace {

// Grows a grid of corner points over the faces that Available holds, taking each face
// it covers out of it.
class TGridGrower {
 public:
  // The set is held by reference and shrinks as the grid grows, so the caller reads from it
  // afterwards which faces are still uncovered. It must outlive the grower. A null NurbsGroup
  // switches off the regularity checks.
  TGridGrower(std::unordered_set<const TNavoSubdivisionFace*>& Available, bool AllowCreases,
              const TFasterList* NurbsGroup)
      : FAvailable(Available), FAllowCreases(AllowCreases), FNurbsGroup(NurbsGroup) {}

  // The grid after growing from the quadrilateral Start (already taken out).
  TNavoSubdivisionGrid Grow(const TNavoSubdivisionFace& Start) {
    // Corners 1, 0 over 2, 3: neighbours in the grid are neighbours on the face, so each side of
    // this first cell is an edge that Step can look up.
    FGrid = {{Start.GetPoint(1), Start.GetPoint(0)}, {Start.GetPoint(2), Start.GetPoint(3)}};
    bool open[5] = {false, true, true, true, true};
    if (FNurbsGroup != nullptr) CheckCorners(open);
    auto anyOpen = [&] { return open[1] || open[2] || open[3] || open[4]; };
    // The directions take turns, 1, 2, 3, 4 and again 1, each adding one line, so the grid spreads
    // around the start instead of running off one way. A side that fails once is closed for good.
    // The loop ends when no side is open or no face is left.
    for (int32_t dir = 1; anyOpen() && !FAvailable.empty(); dir = dir % 4 + 1) {
      if (!open[dir]) continue;
      if (!Step(dir)) open[dir] = false;
      if (FNurbsGroup != nullptr) CheckCorners(open);
    }
    return FGrid;
  }

 private:
  int32_t Rows() const { return static_cast<int32_t>(FGrid.size()); }
  int32_t Cols() const { return static_cast<int32_t>(FGrid[0].size()); }

  // The side of the grid in direction Dir: 1 last row, 2 last column, 3 first row,
  // 4 first column.
  std::vector<TNavosubdivisionPoint*> Side(int32_t Dir) const {
    std::vector<TNavosubdivisionPoint*> side;
    if (Dir == 1 || Dir == 3) return FGrid[Dir == 1 ? Rows() - 1 : 0];
    for (const auto& row : FGrid) side.push_back(Dir == 2 ? row.back() : row.front());
    return side;
  }

  // Each comparison adds 0 or 1, so the result is the number of corners the two faces have in
  // common.
  static int32_t Shared(const TNavoSubdivisionFace* A, const TNavoSubdivisionFace* B) {
    int32_t n = 0;
    for (const TNavosubdivisionPoint* p : A->Points()) n += B->IndexOfPoint(p) >= 0;
    return n;
  }

  // The corner of Face next to A that is not B.
  static TNavosubdivisionPoint* Beyond(const TNavoSubdivisionFace* Face, const TNavosubdivisionPoint* A,
                                       const TNavosubdivisionPoint* B) {
    // Needs A and B to be neighbouring corners of Face. In a quadrilateral p0 to p3 with A = p1
    // and B = p2, the next corner is B itself, so the one before, p0, is returned; with the two
    // swapped the answer is p3. Together they give the opposite side.
    const int32_t n = Face->NumberOfpoints();
    const int32_t i = Face->IndexOfPoint(A);
    TNavosubdivisionPoint* next = Face->GetPoint((i + 1) % n);
    return next != B ? next : Face->GetPoint((i + n - 1) % n);
  }

  // Adds one whole line or nothing. It first finds a face across every edge of the side, and up to
  // that point neither the grid nor the set has changed, so an early return needs no undoing.
  bool Step(int32_t Dir) {
    const std::vector<TNavosubdivisionPoint*> side = Side(Dir);
    std::vector<const TNavoSubdivisionFace*> taken;
    for (size_t m = 0; m + 1 < side.size(); ++m) {
      const TNavoSubdivisionEdge* edge = EdgeBetween(side[m], side[m + 1]);
      if (edge == nullptr || (!FAllowCreases && edge->Crease())) return false;
      const TNavoSubdivisionFace* chosen = nullptr;
      for (const TNavoSubdivisionFace* f : edge->Faces()) {
        // Only quadrilaterals not yet covered can extend the grid.
        if (f->NumberOfpoints() != 4 || !FAvailable.count(f)) continue;
        if (std::find(taken.begin(), taken.end(), f) != taken.end()) continue;
        // The new face must share an edge, not just one corner, with the face chosen before it;
        // otherwise the strip would be torn between two cells.
        if (m > 0 && Shared(f, taken.back()) <= 1) continue;
        chosen = f;
        break;
      }
      if (chosen == nullptr) return false;
      taken.push_back(chosen);
    }
    std::vector<TNavosubdivisionPoint*> line(side.size(), nullptr);
    // Each face supplies the two points opposite its edge. Inner places are written twice, by the
    // two faces that meet there, and the later one stands: with two faces, line[1] is set by the
    // first and then by the second.
    for (size_t m = 0; m < taken.size(); ++m) {
      line[m] = Beyond(taken[m], side[m], side[m + 1]);
      line[m + 1] = Beyond(taken[m], side[m + 1], side[m]);
    }
    for (const TNavoSubdivisionFace* f : taken) FAvailable.erase(f);
    Insert(Dir, line);
    // The test reads the new line out of the grid, so it can only run after Insert. A failure
    // takes back both the line and the faces, leaving them free for a later patch.
    if (FNurbsGroup != nullptr && !NurbsStepPasses(Dir)) {
      Remove(Dir);
      for (const TNavoSubdivisionFace* f : taken) FAvailable.insert(f);
      return false;
    }
    return true;
  }

  // Line must have one entry for each point of the side: as many as there are columns for
  // directions 1 and 3, as many as rows for 2 and 4.
  void Insert(int32_t Dir, const std::vector<TNavosubdivisionPoint*>& Line) {
    switch (Dir) {
      case 1: FGrid.push_back(Line); break;
      case 3: FGrid.insert(FGrid.begin(), Line); break;
      case 2:
        for (int32_t r = 0; r < Rows(); ++r) FGrid[r].push_back(Line[r]);
        break;
      default:
        for (int32_t r = 0; r < Rows(); ++r) FGrid[r].insert(FGrid[r].begin(), Line[r]);
    }
  }

  // Exact reverse of Insert for the same direction; it must not run on a grid with just one line
  // that way.
  void Remove(int32_t Dir) {
    switch (Dir) {
      case 1: FGrid.pop_back(); break;
      case 3: FGrid.erase(FGrid.begin()); break;
      case 2:
        for (auto& row : FGrid) row.pop_back();
        break;
      default:
        for (auto& row : FGrid) row.erase(row.begin());
    }
  }

  // The grid point at line position K of the line Depth steps inside from the side of
  // Dir (depth 0 is the side itself).
  TNavosubdivisionPoint* At(int32_t Dir, int32_t Depth, int32_t K) const {
    // Null when the grid has no line that deep, for example depth 2 in a grid of two rows. K is
    // not checked and must lie on the side.
    switch (Dir) {
      case 1: return Depth < Rows() ? FGrid[Rows() - 1 - Depth][K] : nullptr;
      case 3: return Depth < Rows() ? FGrid[Depth][K] : nullptr;
      case 2: return Depth < Cols() ? FGrid[K][Cols() - 1 - Depth] : nullptr;
      default: return Depth < Cols() ? FGrid[K][Depth] : nullptr;
    }
  }

  bool NurbsStepPasses(int32_t Dir) const {
    const int32_t length = (Dir == 1 || Dir == 3) ? Cols() : Rows();
    // The two ends of the new line lie on the borders beside it. There the newest edge must match
    // the one before it, both creased or both smooth, so a border does not change its kind along
    // the way. In a grid that was a single cell wide in Dir until now, depth 2 does exist and the
    // comparison already applies.
    for (int32_t k : {0, length - 1}) {
      const TNavoSubdivisionEdge* outer = EdgeBetween(At(Dir, 0, k), At(Dir, 1, k));
      const TNavosubdivisionPoint* before = At(Dir, 2, k);
      const TNavoSubdivisionEdge* inner = before != nullptr ? EdgeBetween(At(Dir, 1, k), before) : nullptr;
      if (outer != nullptr && inner != nullptr && outer->Crease() != inner->Crease()) return false;
    }
    // Only the points between the ends are tested here; the ends are grid corners, which
    // CheckCorners looks at.
    for (int32_t k = 1; k + 1 < length; ++k) {
      if (!At(Dir, 0, k)->IsRegularNURBSPoint(FNurbsGroup)) return false;
    }
    return true;
  }

  // Clears entries in the caller's own array. A corner that is not regular may only stay a corner,
  // so both sides that meet there are closed: growing past either would turn it into a point along
  // a border. For the point at row 0, column 0 these are 3, the first row, and 4, the first
  // column.
  void CheckCorners(bool Open[5]) const {
    const int32_t r = Rows() - 1, c = Cols() - 1;
    auto fails = [this](const TNavosubdivisionPoint* P) { return !P->IsRegularNURBSPoint(FNurbsGroup); };
    if (fails(FGrid[0][0])) Open[3] = Open[4] = false;
    if (fails(FGrid[r][0])) Open[1] = Open[4] = false;
    if (fails(FGrid[r][c])) Open[1] = Open[2] = false;
    if (fails(FGrid[0][c])) Open[2] = Open[3] = false;
  }

  std::unordered_set<const TNavoSubdivisionFace*>& FAvailable;
  bool FAllowCreases;
  const TFasterList* FNurbsGroup;
  TNavoSubdivisionGrid FGrid;
};

// The control face with the four corners of a grid cell: the first face of TopRight
// that also holds the other three.
TNavoSubdivisionControlFace* CellFace(const TNavoSubdivisionGrid& G, int32_t R, int32_t C) {
  // Null when no face holds all four corners, so a cell of the patch may come out empty.
  for (TNavoSubdivisionFace* f : G[R][C + 1]->Faces()) {
    if (f->IndexOfPoint(G[R][C]) >= 0 && f->IndexOfPoint(G[R + 1][C]) >= 0 && f->IndexOfPoint(G[R + 1][C + 1]) >= 0) {
      return static_cast<TNavoSubdivisionControlFace*>(f);
    }
  }
  return nullptr;
}

}  // namespace

// Works in three stages: collect the faces of the visible layers, split them into groups bounded
// by creases, then cut each group into patches until none of its faces is left. Every collected
// face that is not a quadrilateral becomes a patch of its own.
void TNavoSubdivisionSurface::AssembleFacesToPatches(const TFasterList& Layers, TNavoAssembleMode Mode,
                                                    TNavoFaceArray& AssembledPatches, int32_t& NAssembled) {
  NAssembled = 0;
  // Control-face order stands for identity order, so patches come out the same on
  // every run.
  std::unordered_map<const TNavoSubdivisionFace*, int32_t> order;
  for (size_t i = 0; i < FControlFaces.size(); ++i) order[FControlFaces[i].get()] = static_cast<int32_t>(i);
  std::vector<TNavoSubdivisionControlFace*> pool;
  for (int32_t i = 0; i < Layers.Count(); ++i) {
    const auto* layer = Layers.ItemAs<TNavoSubdivisionLayer>(i);
    if (!layer->Visible()) continue;
    for (TNavoSubdivisionControlFace* f : layer->Faces()) pool.push_back(f);
  }
  std::unordered_set<const TNavoSubdivisionFace*> inPool(pool.begin(), pool.end());

  // Groups: faces connected across edges that are not creases.
  std::vector<std::vector<TNavoSubdivisionControlFace*>> groups;
  // The vector gives the order and the set tells which faces are still free. Faces already claimed
  // by a group are popped off the end first; since every free face is still in the vector, this
  // stops before it runs empty.
  while (!inPool.empty()) {
    while (!inPool.count(pool.back())) pool.pop_back();
    TNavoSubdivisionControlFace* seed = pool.back();
    pool.pop_back();
    inPool.erase(seed);
    std::vector<TNavoSubdivisionControlFace*> group{seed};
    // Depth first, with a stack of our own so that large groups cannot exhaust the
    // call stack.
    std::vector<TNavoSubdivisionControlFace*> stack{seed};
    while (!stack.empty()) {
      TNavoSubdivisionControlFace* face = stack.back();
      stack.pop_back();
      const int32_t n = face->NumberOfpoints();
      for (int32_t k = 0; k < n; ++k) {
        const TNavoSubdivisionEdge* e = EdgeBetween(face->GetPoint((k + n - 1) % n), face->GetPoint(k));
        if (e == nullptr || e->Crease()) continue;
        for (TNavoSubdivisionFace* other : e->Faces()) {
          // Erasing tests and claims in one go: it returns 0 for a face already in a group or in a
          // hidden layer, so no face is stacked twice.
          if (other == face || !inPool.erase(other)) continue;
          auto* next = static_cast<TNavoSubdivisionControlFace*>(other);
          group.push_back(next);
          stack.push_back(next);
        }
      }
    }
    groups.push_back(std::move(group));
  }

  // The array grows in blocks of 50, so it is usually longer than the result: only the first
  // NAssembled entries count, the others are empty.
  AssembledPatches.assign(50, TNavoFaceGrid{});
  for (auto& group : groups) {
    std::sort(group.begin(), group.end(), [&](const auto* A, const auto* B) { return order[A] < order[B]; });
    // Holds the whole group, including faces that earlier patches have used up, whereas remaining
    // shrinks.
    TFasterList full;
    for (TNavoSubdivisionControlFace* f : group) full.Add(f);
    full.Sort();
    std::unordered_set<const TNavoSubdivisionFace*> remaining(group.begin(), group.end());
    while (!remaining.empty()) {
      TNavoSubdivisionControlFace* start = nullptr;
      // Prefers a face with a corner point that no other remaining face touches, that is, one at a
      // free corner of the region. In a block of 2 by 2 faces all four qualify. In a closed cube
      // none does, since three faces meet at each point, and the last remaining face is used.
      for (TNavoSubdivisionControlFace* f : group) {
        if (!remaining.count(f)) continue;
        for (const TNavosubdivisionPoint* p : f->Points()) {
          bool outside = true;
          for (const TNavoSubdivisionFace* g : p->Faces()) outside = outside && (g == f || !remaining.count(g));
          if (outside) {
            start = f;
            break;
          }
        }
        if (start != nullptr) break;
      }
      if (start == nullptr) {
        for (auto it = group.rbegin(); it != group.rend(); ++it) {
          if (remaining.count(*it)) {
            start = *it;
            break;
          }
        }
      }
      // Grow expects its start face to be out of the set already.
      remaining.erase(start);
      TNavoFaceGrid patch;
      if (start->NumberOfpoints() == 4) {
        TGridGrower grower(remaining, false, Mode == amNURBS ? &full : nullptr);
        const TNavoSubdivisionGrid grid = grower.Grow(*start);
        // The grid counts points and the patch counts faces, one fewer each way: 3 by 4 points
        // make 2 by 3 faces.
        patch.NRows = static_cast<int32_t>(grid.size()) - 1;
        patch.NCols = static_cast<int32_t>(grid[0].size()) - 1;
        patch.Faces.assign(patch.NRows, std::vector<TNavoSubdivisionControlFace*>(patch.NCols, nullptr));
        for (int32_t r = 0; r < patch.NRows; ++r) {
          for (int32_t c = 0; c < patch.NCols; ++c) patch.Faces[r][c] = CellFace(grid, r, c);
        }
      } else {
        patch.NRows = patch.NCols = 1;
        patch.Faces = {{start}};
      }
      if (NAssembled == static_cast<int32_t>(AssembledPatches.size())) AssembledPatches.resize(NAssembled + 50);
      AssembledPatches[NAssembled++] = std::move(patch);
    }
  }
}

// Tries the quadrilateral children one after another as the start, until one grows into a grid
// that covers all of them. Creases may be crossed here, because the faces of the patch are already
// settled.
void TNavoSubdivisionSurface::ConvertToGrid(const TNavoFaceGrid& Input, int32_t& Cols, int32_t& Rows,
                                            TNavoSubdivisionGrid& Grid) {
  Cols = Rows = 0;
  if (Input.NCols < 1 || Input.NRows < 1) return;
  std::vector<const TNavoSubdivisionFace*> children;
  for (const auto& row : Input.Faces) {
    for (const TNavoSubdivisionControlFace* face : row) {
      if (face == nullptr) continue;
      for (const auto& child : face->Children()) children.push_back(child.get());
    }
  }
  bool complete = false;
  for (const TNavoSubdivisionFace* start : children) {
    if (start->NumberOfpoints() != 4) continue;
    // A fresh set for each try, as the grower empties the one it gets.
    std::unordered_set<const TNavoSubdivisionFace*> working(children.begin(), children.end());
    working.erase(start);
    TGridGrower grower(working, true, nullptr);
    Grid = grower.Grow(*start);
    Rows = static_cast<int32_t>(Grid.size());
    Cols = static_cast<int32_t>(Grid[0].size());
    // An empty set proves that every child is in the grid.
    if (working.empty()) {
      complete = true;
      break;
    }
  }
  if (!complete) {
    // A partial grid would pass for the patch; callers fall back on an empty one.
    Cols = Rows = 0;
    Grid.clear();
    FNotices.Add(GetUserString(1111));
    return;
  }
  // Turn the grid to run in the faces' own orientation.
  for (const TNavoSubdivisionFace* f : Grid[0][0]->Faces()) {
    // Looks for the face that fills the first cell; other faces at this point lack one of its
    // corners.
    if (f->IndexOfPoint(Grid[0][1]) < 0 || f->IndexOfPoint(Grid[1][1]) < 0 || f->IndexOfPoint(Grid[1][0]) < 0) continue;
    const int32_t i = f->IndexOfPoint(Grid[0][0]);
    // If the corner after Grid[0][0] is Grid[1][0] instead, the face runs the other way round.
    // Reversing each row mirrors the grid: the old Grid[0][1] comes first and is followed on the
    // face by the old Grid[0][0]. Rows and Cols stay the same.
    if (f->GetPoint((i + 1) % f->NumberOfpoints()) != Grid[0][1]) {
      for (auto& row : Grid) std::reverse(row.begin(), row.end());
    }
    break;
  }
}

}  // namespace navo
