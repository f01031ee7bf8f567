// Joining a layer's loose lines and open polylines into long polylines. The joins are
// those of a scan through the work list in order (the first piece with an end near an
// end of the chain is taken, then the scan restarts), but the pieces near a chain end
// are found through a grid of their end points instead of by a rescan of the whole list.
#include <cmath>
#include <deque>
#include <unordered_map>

#include "geometry/dxf/dxf_layer.h"

namespace navo {

namespace {

// The end points of the work list's pieces, bucketed in cubes twice the join distance
// wide: every end within the join distance of a point lies in the 27 cubes around it.
class TEndGrid {
 public:
  explicit TEndGrid(double Tolerance) : FCell(2.0 * Tolerance) {}

  void Add(const T3DCoordinate& P, int32_t Piece) { FCells[Key(Cell(P.X), Cell(P.Y), Cell(P.Z))].push_back(Piece); }

  // The pieces with an end in a cube around P (possibly more than once).
  template <typename F>
  void Near(const T3DCoordinate& P, F&& Visit) const {
    const int64_t x = Cell(P.X), y = Cell(P.Y), z = Cell(P.Z);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto it = FCells.find(Key(x + dx, y + dy, z + dz));
          if (it == FCells.end()) continue;
          for (const int32_t piece : it->second) Visit(piece);
        }
  }

 private:
  int64_t Cell(float V) const {
    const double c = std::floor(double(V) / FCell);
    // Far-out or undefined values share the outermost cells; distances still decide.
    if (!(c > -1e12)) return -1'000'000'000'000;
    if (!(c < 1e12)) return 1'000'000'000'000;
    return static_cast<int64_t>(c);
  }
  static uint64_t Key(int64_t X, int64_t Y, int64_t Z) {
    uint64_t h = static_cast<uint64_t>(X) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<uint64_t>(Y) * 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(Z) * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
    return h;
  }

  double FCell;
  // Cells of different coordinates may share a key; that only adds candidates.
  std::unordered_map<uint64_t, std::vector<int32_t>> FCells;
};

struct TPiece {
  std::vector<T3DCoordinate> Points;
  bool Taken = false;
};

// Builds chains from Pieces in list order. Join decides, for the chain's ends and a
// piece, whether (and how) the piece joins; it returns false when it does not.
template <typename TJoin>
std::vector<std::deque<T3DCoordinate>> Chains(std::vector<TPiece>& Pieces, double Tolerance, TJoin&& Join) {
  TEndGrid grid(Tolerance);
  for (size_t i = 0; i < Pieces.size(); ++i) {
    if (Pieces[i].Points.empty()) continue;
    grid.Add(Pieces[i].Points.front(), static_cast<int32_t>(i));
    grid.Add(Pieces[i].Points.back(), static_cast<int32_t>(i));
  }
  std::vector<std::deque<T3DCoordinate>> chains;
  for (size_t start = 0; start < Pieces.size(); ++start) {
    if (Pieces[start].Taken) continue;
    Pieces[start].Taken = true;
    std::deque<T3DCoordinate> chain(Pieces[start].Points.begin(), Pieces[start].Points.end());
    while (!chain.empty()) {
      int32_t best = -1;
      const auto consider = [&](int32_t piece) {
        if (Pieces[static_cast<size_t>(piece)].Taken || (best >= 0 && piece >= best)) return;
        if (Join(chain, Pieces[static_cast<size_t>(piece)].Points, false)) best = piece;
      };
      grid.Near(chain.front(), consider);
      grid.Near(chain.back(), consider);
      if (best < 0) break;
      Pieces[static_cast<size_t>(best)].Taken = true;
      Join(chain, Pieces[static_cast<size_t>(best)].Points, true);
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

// Phase 1: two-point pieces within 0.0005, by the nearest pairing of ends (a, b, c, d).
bool JoinLine(std::deque<T3DCoordinate>& Chain, const std::vector<T3DCoordinate>& Line, bool Apply) {
  const T3DCoordinate &s = Line.front(), &e = Line.back();
  const float a = PointDistance(Chain.front(), s), b = PointDistance(Chain.front(), e);
  const float c = PointDistance(Chain.back(), s), d = PointDistance(Chain.back(), e);
  const float m = std::min(std::min(a, b), std::min(c, d));
  if (!(m < 0.0005f)) return false;
  if (!Apply) return true;
  if (a == m)
    Chain.push_front(e);
  else if (b == m)
    Chain.push_front(s);
  else if (c == m)
    Chain.push_back(e);
  else
    Chain.push_back(s);
  return true;
}

// Phase 2: polylines within 0.05, the joint point kept once.
bool JoinPolyline(std::deque<T3DCoordinate>& Chain, const std::vector<T3DCoordinate>& Q, bool Apply) {
  if (Q.empty()) return false;
  const size_t n = Q.size();
  const float b = PointDistance(Chain.front(), Q.front()), c = PointDistance(Chain.front(), Q.back());
  const float e = PointDistance(Chain.back(), Q.front()), f = PointDistance(Chain.back(), Q.back());
  const float m = std::min(std::min(b, c), std::min(e, f));
  if (!(m < 0.05f)) return false;
  if (!Apply) return true;
  if (b == m) {
    for (size_t k = 1; k < n; ++k) Chain.push_front(Q[k]);  // Q(n-1) … Q1 before the chain
  } else if (c == m) {
    for (size_t k = n - 1; k-- > 0;) Chain.push_front(Q[k]);  // Q0 … Q(n-2)
  } else if (e == m) {
    for (size_t k = 1; k < n; ++k) Chain.push_back(Q[k]);
  } else {
    for (size_t k = n - 1; k-- > 0;) Chain.push_back(Q[k]);  // Q(n-2) … Q0
  }
  return true;
}

std::vector<T3DCoordinate> PointsOf(const TNavoDXFPolyline& Polyline) {
  std::vector<T3DCoordinate> points;
  for (int32_t i = 0; i < Polyline.NumberOfVertices(); ++i) points.push_back(Polyline.GetPoint(i));
  const TNavoDXFPlacement world = TNavoDXFPlacement::ObjectToWorld(Polyline.Extrusion());
  if (!world.IsIdentity())
    for (T3DCoordinate& p : points) p = world.Apply(p);
  return points;
}

}  // namespace

void TNavoDXFLayer::MergeLines() {
  // Phase 1: lines, and polylines of two vertices as lines, walked from the last.
  std::vector<TPiece> lines;
  std::vector<std::unique_ptr<TNavoDXFEntity>> kept;
  for (size_t i = FEntities.size(); i-- > 0;) {
    std::unique_ptr<TNavoDXFEntity>& entity = FEntities[i];
    if (const auto* line = dynamic_cast<const TNavoDXFLine*>(entity.get())) {
      lines.push_back({{line->StartPoint(), line->EndPoint()}});
    } else if (const auto* polyline = dynamic_cast<const TNavoDXFPolyline*>(entity.get());
               polyline != nullptr && polyline->NumberOfVertices() == 2) {
      lines.push_back({PointsOf(*polyline)});
    } else {
      kept.push_back(std::move(entity));
    }
  }
  FEntities.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
  for (std::deque<T3DCoordinate>& chain : Chains(lines, 0.0005, JoinLine)) {
    auto polyline = std::make_unique<TNavoDXFPolyline>(std::vector<T3DCoordinate>(chain.begin(), chain.end()),
                                                       kDXFNoColor, false);
    if (polyline->NumberOfVertices() >= 2) FEntities.push_back(std::move(polyline));
  }

  // Phase 2: open polylines of any kind, walked from the last.
  std::vector<TPiece> polylines;
  kept.clear();
  for (size_t i = FEntities.size(); i-- > 0;) {
    std::unique_ptr<TNavoDXFEntity>& entity = FEntities[i];
    const auto* polyline = dynamic_cast<const TNavoDXFPolyline*>(entity.get());
    if (polyline != nullptr && !polyline->Closed())
      polylines.push_back({PointsOf(*polyline)});
    else
      kept.push_back(std::move(entity));
  }
  FEntities.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
  for (std::deque<T3DCoordinate>& chain : Chains(polylines, 0.05, JoinPolyline)) {
    if (chain.size() <= 1) continue;
    // Merged polylines keep no layer of their own; they are written on this one's name.
    FEntities.push_back(std::make_unique<TNavoDXFPolyline>(std::vector<T3DCoordinate>(chain.begin(), chain.end()),
                                                           kDXFNoColor, false));
  }
}

}  // namespace navo
