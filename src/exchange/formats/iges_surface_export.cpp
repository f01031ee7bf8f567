/*
 * Turns the visible layers of a subdivision surface into IGES surface entities. WriteIGESSurfaces
 * checks the points, switches the surface to its export settings through TExportSettings, adds the
 * layer colours and then hands each assembled patch to TWriter. TWriter has GridToNURBSurface
 * build the surface, adds it to the list and, for both sides, adds the copy from
 * MirrorNURBSurface. GridToNURBSurface works from the inside out, since border points are derived
 * from grid points and corners from both, and clamps last. Colours must enter the list before
 * surfaces, which refer to them by the numbers returned.
 */
#include "exchange/formats/iges_surface_export.h"

#include <array>
#include <optional>

#include "foundation/faster_list.h"
#include "geometry/curves/bspline_knots.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

using TPointRow = std::vector<TNavosubdivisionPoint*>;

// The points beyond one border of the grid, found through the mesh: P holds the border
// points, Q the points next to them inside. Empty when any edge of the border is missing,
// a crease, or has no face on the far side in the expected arrangement.
TPointRow PointsBeyond(const TNavoSubdivisionSurface& Surface, const TPointRow& P, const TPointRow& Q) {
  // The slots run parallel to P. Points between two edges are set twice, once from each edge, and
  // the later edge wins.
  TPointRow beyond(P.size(), nullptr);
  for (size_t c = 0; c + 1 < P.size(); ++c) {
    const TNavoSubdivisionEdge* edge = Surface.EdgeExists(P[c], P[c + 1]);
    // One unsuitable edge empties the whole result, so the caller takes a border either entirely
    // from the mesh or entirely by extrapolation.
    if (edge == nullptr || edge->Crease()) return {};
    const TNavoSubdivisionFace* taken = nullptr;
    for (const TNavoSubdivisionFace* face : edge->Faces()) {
      // The face inside the grid holds both edge points and both their neighbours from Q. The
      // first face that lacks one of these lies beyond the border; on an open border there is none
      // and taken stays null.
      const bool inner = face->IndexOfPoint(P[c]) >= 0 && face->IndexOfPoint(P[c + 1]) >= 0 &&
                         face->IndexOfPoint(Q[c]) >= 0 && face->IndexOfPoint(Q[c + 1]) >= 0;
      if (!inner) {
        taken = face;
        break;
      }
    }
    if (taken == nullptr) return {};
    const int32_t n = taken->NumberOfpoints();
    const int32_t i = taken->IndexOfPoint(P[c + 1]);
    if (i < 0) return {};
    // Adding n after the first remainder wraps negative indices too: for k = -1 and n = 4 this
    // gives (-1 + 4) % 4 = 3.
    const auto at = [&](int32_t k) { return taken->GetPoint(((k % n) + n) % n); };
    // The winding decides which far point belongs to which border point. In a quad listed as
    // P[c+1], P[c], X, Y, i is 0, so X at i + 2 lies next to P[c] and Y at i + 3 next to P[c+1].
    // Listed as P[c], P[c+1], X, Y, i is 1, and X lies next to P[c+1] instead.
    if (at(i + 1) == P[c]) {
      beyond[c] = at(i + 2);
      beyond[c + 1] = at(i + 3);
    } else if (at(i - 1) == P[c]) {
      beyond[c + 1] = at(i + 1);
      beyond[c] = at(i + 2);
    } else {
      return {};
    }
  }
  return beyond;
}

// The point diagonally beyond Corner, in the last face of Corner holding both A and B.
TNavosubdivisionPoint* DiagonalPoint(const TNavosubdivisionPoint* Corner, const TNavosubdivisionPoint* A,
                                     const TNavosubdivisionPoint* B) {
  // Stays null when no face holds all three points, and the caller then computes the corner from
  // the net. In a quad one point is left besides the three, so the first match in a face is the
  // wanted one.
  TNavosubdivisionPoint* found = nullptr;
  for (const TNavoSubdivisionFace* face : Corner->Faces()) {
    if (face->IndexOfPoint(A) < 0 || face->IndexOfPoint(B) < 0) continue;
    for (TNavosubdivisionPoint* p : face->Points())
      if (p != Corner && p != A && p != B) {
        found = p;
        break;
      }
  }
  return found;
}

// Mirrors B through A: with A at 1 and B at 3 the ghost lies at -1. Extended precision keeps the
// rounding to the one final Narrow.
T3DCoordinate Extrapolate(const T3DCoordinate& A, const T3DCoordinate& B) {
  return Narrow(2.0L * Widen(A) - Widen(B));
}

// Raises the knot Value to multiplicity 3 in one direction.
template <class TInsert, class TMultiplicity>
void RaiseKnot(float Value, TInsert Insert, TMultiplicity Multiplicity) {
  // A knot of multiplicity 3 makes a cubic surface interpolate a row or column of its net there.
  // The break ends the loop when an insertion is refused, as the multiplicity would then never
  // reach 3.
  while (Multiplicity(Value) < 3)
    if (!Insert(Value)) break;
}

// The callers delete one fewer than this index, so the 0 for a missing value means that nothing is
// deleted.
int32_t FirstIndexOf(const TFloatArray& Knots, float Value) {
  for (size_t i = 0; i < Knots.size(); ++i)
    if (KnotsEqual(Knots[i], Value)) return static_cast<int32_t>(i);
  return 0;
}

// Counts the knots behind the last one equal to Value. As with FirstIndexOf, 0 for a missing value
// leads to no deletion.
int32_t KnotsAfter(const TFloatArray& Knots, float Value) {
  for (size_t i = Knots.size(); i-- > 0;)
    if (KnotsEqual(Knots[i], Value)) return static_cast<int32_t>(Knots.size() - 1 - i);
  return 0;
}

// Clamps a uniform cubic surface to its valid range: the range's end knots raised to
// multiplicity 3, then the control points outside the range dropped.
void ClampToValidRange(TNavoNURBSurface& S) {
  // The degrees come first because the length of a knot vector depends on them. Traced for 4
  // columns with the knots numbered 0 to 7: the valid range is 3 to 4, raising both ends gives 0 1
  // 2 3 3 3 4 4 4 5 6 7 and 8 columns, and dropping 2 at each side leaves 4 again.
  S.SetColDegree(3);
  S.SetRowDegree(3);
  S.SetUniformColKnotvector();
  S.SetUniformRowKnotvector();
  const auto colInsert = [&](float U) { return S.InsertColKnot(U); };
  const auto colCount = [&](float U) { return S.KnotMultiplicityColKnots(U); };
  const auto rowInsert = [&](float V) { return S.InsertRowKnot(V); };
  const auto rowCount = [&](float V) { return S.KnotMultiplicityRowKnots(V); };
  RaiseKnot(S.ColKnotVector()[3], colInsert, colCount);
  // Knots and count are read anew here because the first RaiseKnot inserted columns. In the
  // example above the end knot has moved from index 4 to index 6, which is the new ColCount.
  RaiseKnot(S.ColKnotVector()[S.ColCount()], colInsert, colCount);
  RaiseKnot(S.RowKnotVector()[3], rowInsert, rowCount);
  RaiseKnot(S.RowKnotVector()[S.RowCount()], rowInsert, rowCount);
  // These are copies, so the numbers of columns and rows to drop are worked out from the knots as
  // they stood before the deletions.
  const TFloatArray cols = S.ColKnotVector(), rows = S.RowKnotVector();
  const float colStart = cols[3], rowStart = rows[3];
  const float colEnd = cols[cols.size() - 4], rowEnd = rows[rows.size() - 4];
  for (int32_t i = KnotsAfter(cols, colEnd) - 1; i > 0; --i) S.DeleteColumn(S.ColCount() - 1);
  for (int32_t i = FirstIndexOf(cols, colStart) - 1; i > 0; --i) S.DeleteColumn(0);
  for (int32_t i = KnotsAfter(rows, rowEnd) - 1; i > 0; --i) S.DeleteRow(S.RowCount() - 1);
  for (int32_t i = FirstIndexOf(rows, rowStart) - 1; i > 0; --i) S.DeleteRow(0);
  S.SetDefaultColKnotvector();
  S.SetDefaultRowKnotvector();
}

// Puts the surface's settings back however the work ends.
class TExportSettings {
 public:
  // The initialisers save the old settings before the body changes them. Projection is switched
  // off because the plain Catmull-Clark points form the control net; points already moved to the
  // limit surface would describe a different shape.
  explicit TExportSettings(TNavoSubdivisionSurface& Surface)
      : FSurface(Surface),
        FLevel(Surface.DesiredSubdivisionLevel()),
        FMode(Surface.SubdivisionMode()),
        FProject(Surface.ProjectToLimitSurface) {
    Surface.SetDesiredSubdivisionLevel(1);
    Surface.SetSubdivisionMode(fmCatmullClark);
    Surface.ProjectToLimitSurface = false;
    Surface.SetBuild(false);
    Surface.Rebuild();
  }
  ~TExportSettings() {
    FSurface.SetDesiredSubdivisionLevel(FLevel);
    FSurface.SetSubdivisionMode(FMode);
    FSurface.ProjectToLimitSurface = FProject;
    FSurface.SetBuild(false);
    // A destructor that lets an exception out ends the program, and this one may run while another
    // exception is on its way, so a failing Rebuild is swallowed.
    try {
      FSurface.Rebuild();
    } catch (...) {
      // The surface is rebuilt when next needed.
    }
  }
  // A copy would put the settings back a second time, at the end of its own life.
  TExportSettings(const TExportSettings&) = delete;
  TExportSettings& operator=(const TExportSettings&) = delete;

 private:
  TNavoSubdivisionSurface& FSurface;
  int32_t FLevel;
  TNavoSubdivisionMode FMode;
  bool FProject;
};

// One child quad of a control face as a 2 × 2 grid, in the child's own winding.
TNavoSubdivisionGrid ChildGrid(const TNavoSubdivisionFace& Child) {
  // The points run round the quad, so the second row lists 3 before 2. That puts 3 beside 0 and 2
  // beside 1; in plain order the grid would cross over itself.
  return {{Child.GetPoint(0), Child.GetPoint(1)}, {Child.GetPoint(3), Child.GetPoint(2)}};
}

// WriteIGESSurfaces fills this by position, so the order of the first three members matters.
// Written counts mirrored copies as well.
struct TWriter {
  TNavoSubdivisionSurface& Surface;
  bool BothSides;
  TNavoIGESList& List;
  int32_t Written = 0;

  // The mirrored copy is made from the finished surface, so it takes over the clamped net and the
  // limit corners without a second search through the mesh.
  void Write(const TNavoSubdivisionGrid& Grid, int32_t Rows, int32_t Cols, int32_t Color) {
    TNavoNURBSurface nurbs;
    GridToNURBSurface(Surface, Grid, Rows, Cols, nurbs);
    List.Add_Entity_128(nurbs, Color);
    ++Written;
    if (!BothSides) return;
    TNavoNURBSurface mirror;
    MirrorNURBSurface(nurbs, mirror);
    List.Add_Entity_128(mirror, Color);
    ++Written;
  }

  // A Catmull-Clark step splits a face of n sides into n quads, so a triangle gives three
  // surfaces, or six with both sides. A child that is not a quad is passed over.
  void WriteChildren(const TNavoSubdivisionControlFace& Face, int32_t Color) {
    for (int32_t i = 0; i < Face.ChildCount(); ++i) {
      const TNavoSubdivisionFace* child = Face.GetChild(i);
      if (child->NumberOfpoints() == 4) Write(ChildGrid(*child), 2, 2, Color);
    }
  }
};

// The first layer whose control points are not all finite; null when all are.
const TNavoSubdivisionLayer* LayerWithNonFinitePoint(const std::vector<TNavoSubdivisionLayer*>& Layers) {
  for (const TNavoSubdivisionLayer* layer : Layers)
    for (const TNavoSubdivisionControlFace* face : layer->Faces())
      for (const TNavosubdivisionPoint* p : face->Points())
        if (!IsFinite(p->Coordinate())) return layer;
  return nullptr;
}

}  // namespace

void GridToNURBSurface(const TNavoSubdivisionSurface& Surface, const TNavoSubdivisionGrid& G, int32_t Rows,
                       int32_t Cols, TNavoNURBSurface& S) {
  // The grid sits at offset 1 inside a net with one more row and column on each side, so G[r][c]
  // is S point (r + 1, c + 1). SetCapacity takes columns first, SetPoint rows first.
  S.Clear();
  S.SetCapacity(Cols + 2, Rows + 2);
  S.SetColCount(Cols + 2);
  S.SetRowCount(Rows + 2);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c) S.SetPoint(r + 1, c + 1, G[r][c]->Coordinate());
  TPointRow firstRow(G[0].begin(), G[0].begin() + Cols), secondRow(G[1].begin(), G[1].begin() + Cols);
  TPointRow lastRow(G[Rows - 1].begin(), G[Rows - 1].begin() + Cols);
  TPointRow beforeLastRow(G[Rows - 2].begin(), G[Rows - 2].begin() + Cols);
  TPointRow firstCol, secondCol, lastCol, beforeLastCol;
  // The border columns are copied into rows so that PointsBeyond serves all four borders alike.
  for (int32_t r = 0; r < Rows; ++r) {
    firstCol.push_back(G[r][0]);
    secondCol.push_back(G[r][1]);
    lastCol.push_back(G[r][Cols - 1]);
    beforeLastCol.push_back(G[r][Cols - 2]);
  }
  const TPointRow top = PointsBeyond(Surface, firstRow, secondRow);
  const TPointRow bottom = PointsBeyond(Surface, lastRow, beforeLastRow);
  const TPointRow left = PointsBeyond(Surface, firstCol, secondCol);
  const TPointRow right = PointsBeyond(Surface, lastCol, beforeLastCol);
  for (int32_t c = 1; c <= Cols; ++c) {
    // Net column c belongs to grid column c - 1, hence the shift into top. The extrapolation reads
    // net rows 1 and 2, which were filled from the grid above.
    S.SetPoint(0, c, top.empty() ? Extrapolate(S.Point(1, c), S.Point(2, c)) : top[c - 1]->Coordinate());
    S.SetPoint(Rows + 1, c,
               bottom.empty() ? Extrapolate(S.Point(Rows, c), S.Point(Rows - 1, c)) : bottom[c - 1]->Coordinate());
  }
  for (int32_t r = 1; r <= Rows; ++r) {
    S.SetPoint(r, 0, left.empty() ? Extrapolate(S.Point(r, 1), S.Point(r, 2)) : left[r - 1]->Coordinate());
    S.SetPoint(r, Cols + 1,
               right.empty() ? Extrapolate(S.Point(r, Cols), S.Point(r, Cols - 1)) : right[r - 1]->Coordinate());
  }
  // Each corner: the diagonal point where both its borders were found, else 4C − 2D − 2E + F.
  struct TCorner {
    int32_t R, C, DR, DC;  // S index of the corner and the step inwards
    const TPointRow *RowSide, *ColSide;
    int32_t RowAt, ColAt;
  };
  // RowAt picks the point in the row beyond the top or bottom that adjoins the corner, and ColAt
  // does the same for the left or right column. The steps DR and DC point into the grid.
  const TCorner corners[] = {{0, 0, 1, 1, &top, &left, 0, 0},
                             {0, Cols + 1, 1, -1, &top, &right, Cols - 1, 0},
                             {Rows + 1, 0, -1, 1, &bottom, &left, 0, Rows - 1},
                             {Rows + 1, Cols + 1, -1, -1, &bottom, &right, Cols - 1, Rows - 1}};
  for (const TCorner& k : corners) {
    const int32_t cr = k.R + k.DR, cc = k.C + k.DC;
    TNavosubdivisionPoint* diagonal = nullptr;
    // An empty side has no element to index, so both are tested before the diagonal is looked up.
    if (!k.RowSide->empty() && !k.ColSide->empty())
      diagonal = DiagonalPoint(G[cr - 1][cc - 1], (*k.RowSide)[k.RowAt], (*k.ColSide)[k.ColAt]);
    if (diagonal != nullptr) {
      S.SetPoint(k.R, k.C, diagonal->Coordinate());
      continue;
    }
    // This is the border extrapolation applied in both directions: 2(2C - D) - (2E - F) = 4C - 2D
    // - 2E + F.
    const TExtPoint C = Widen(S.Point(cr, cc)), D = Widen(S.Point(cr, cc + k.DC)), E = Widen(S.Point(cr + k.DR, cc)),
                    F = Widen(S.Point(cr + k.DR, cc + k.DC));
    S.SetPoint(k.R, k.C, Narrow(4.0L * C - 2.0L * D - 2.0L * E + F));
  }
  ClampToValidRange(S);
  // The corners are set after clamping, since only then does the surface pass through its corner
  // control points, and the clamping itself replaces the outer rows and columns.
  S.SetPoint(0, 0, G[0][0]->LimitPoint());
  S.SetPoint(0, S.ColCount() - 1, G[0][Cols - 1]->LimitPoint());
  S.SetPoint(S.RowCount() - 1, 0, G[Rows - 1][0]->LimitPoint());
  S.SetPoint(S.RowCount() - 1, S.ColCount() - 1, G[Rows - 1][Cols - 1]->LimitPoint());
}

// Source and Result must be different objects, as Result is cleared before the points of Source
// are read. With 4 columns, column 0 takes the points of column 3. The knots are not copied but
// set by the same default calls that end ClampToValidRange.
void MirrorNURBSurface(const TNavoNURBSurface& Source, TNavoNURBSurface& Result) {
  const int32_t rows = Source.RowCount(), cols = Source.ColCount();
  Result.Clear();
  Result.SetCapacity(cols, rows);
  Result.SetColCount(cols);
  Result.SetRowCount(rows);
  Result.SetColDegree(Source.ColDegree());
  Result.SetRowDegree(Source.RowDegree());
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      T3DCoordinate p = Source.Point(r, cols - 1 - c);
      p.Y = -p.Y;
      Result.SetPoint(r, c, p);
    }
  Result.SetDefaultColKnotvector();
  Result.SetDefaultRowKnotvector();
}

int32_t WriteIGESSurfaces(TNavoSubdivisionSurface& Surface, bool BothSides, TNavoIGESList& List,
                          TNavoNotices& Notices, TNavoProgressReport* Progress) {
  // Layers in the order of the layer list, so every export writes the same file.
  std::vector<TNavoSubdivisionLayer*> layers;
  for (int32_t i = 0; i < Surface.NumberOfLayers(); ++i)
    if (Surface.GetLayer(i)->Visible() && Surface.GetLayer(i)->Count() > 0) layers.push_back(Surface.GetLayer(i));
  // Tested before the settings change and before any colour is added, so on refusal both the
  // surface and the list are as they were.
  if (const TNavoSubdivisionLayer* bad = LayerWithNonFinitePoint(layers)) {
    Notices.Add(FormatUserString(1153, {bad->Name()}));
    return -1;
  }
  // Needs a name to live until the function ends; an unnamed temporary would restore the settings
  // at the end of this line.
  const TExportSettings settings(Surface);
  TFasterList layerList;
  std::vector<int32_t> colors;
  for (TNavoSubdivisionLayer* layer : layers) {
    layerList.Add(layer);
    // colors runs parallel to layers, which colorOf relies on. The value is the negative directory
    // number of the colour definition.
    colors.push_back(List.Add_Entity_314(layer->Color()));
  }
  const auto colorOf = [&](const TNavoSubdivisionLayer* Layer) {
    for (size_t i = 0; i < layers.size(); ++i)
      if (layers[i] == Layer) return colors[i];
    return 0;
  };
  TNavoFaceArray patches;
  int32_t count = 0;
  Surface.AssembleFacesToPatches(layerList, amNURBS, patches, count);
  if (Progress != nullptr) Progress->SetMax(count);
  TWriter writer{Surface, BothSides, List};
  bool gridFailed = false;
  for (int32_t i = 0; i < count; ++i) {
    if (Progress != nullptr) Progress->SetPosition(i + 1);
    const TNavoFaceGrid& patch = patches[static_cast<size_t>(i)];
    // Skipped before Faces[0][0] is read, which an empty patch does not have.
    if (patch.NCols < 1 || patch.NRows < 1) continue;
    const TNavoSubdivisionControlFace* first = patch.Faces[0][0];
    // One surface carries one colour, so the layer of the first face decides for the whole patch.
    const int32_t color = colorOf(first->Layer());
    // A lone face that is not a quad has no rectangular grid and goes straight to its children,
    // without the warning for a failed grid.
    if (patch.NCols * patch.NRows > 1 || first->NumberOfpoints() == 4) {
      int32_t cols = 0, rows = 0;
      TNavoSubdivisionGrid grid;
      Surface.ConvertToGrid(patch, cols, rows, grid);
      // GridToNURBSurface reads the second row and column from each border, so anything below 2 ×
      // 2 would index outside the grid.
      if (cols >= 2 && rows >= 2) {
        writer.Write(grid, rows, cols, color);
        continue;
      }
      // No full grid: every face child by child rather than a partial surface.
      gridFailed = true;
      for (const auto& row : patch.Faces)
        for (const TNavoSubdivisionControlFace* face : row)
          if (face != nullptr) writer.WriteChildren(*face, color);
      continue;
    }
    writer.WriteChildren(*first, color);
  }
  Notices.TakeFrom(Surface.Notices());
  // One warning covers all patches that failed, however many there were.
  if (gridFailed) Notices.Add(GetUserString(1154), TNavoNoticeKind::Warning);
  return writer.Written;
}

}  // namespace navo
