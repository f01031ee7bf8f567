/*
 * Edits the points of one extrusion curve directly in the curve it is given. Prepare stores the
 * pointer and derives the plane type for the cells; from then on the grid callbacks read and write
 * the curve's point vector. Grid row r stands for point r - 1, and the row count has to follow the
 * vector after an insertion.
 */
#include "dialogs/tanks/extrusion_curve_dialog.h"

#include <QVBoxLayout>

#include <algorithm>

#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/tanks/tank_point_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/polygon_tests.h"
#include "tanks/extrusion_curve.h"
#include "tanks/tank_value_rules.h"

namespace navo {

TNavoExtrusionCurveDialog::TNavoExtrusionCurveDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoExtrusionCurveDialog") {
  SetCaption(GetUserString(4858));
  auto* layout = new QVBoxLayout(Panel2);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  BindGrid();
  resize(320, 380);
}

// Edits have reached Curve by the time this returns, and nothing here undoes them on cancel. The
// caller has to pass a copy and drop it when the result is false.
bool TNavoExtrusionCurveDialog::Execute(TNavoTankExtrusionCurve& Curve) {
  Prepare(Curve);
  return ShowModal() == mrOk;
}

void TNavoExtrusionCurveDialog::Prepare(TNavoTankExtrusionCurve& Curve) {
  FEditCurve = &Curve;
  const T3DPlane& plane = Curve.Plane;
  FPlaneType = PlaneTypeForNormal({plane.a, plane.b, plane.c});
  // A plane in none of the standard directions is shown as a transverse section. This affects only
  // how the cells are built, not the points.
  if (FPlaneType == ptFree) FPlaneType = ptYZ;
  UpdateGrid();
}

void TNavoExtrusionCurveDialog::UpdateGrid() {
  Grid->SetRowCount(FEditCurve != nullptr ? static_cast<int32_t>(FEditCurve->Points.size()) + 1 : 1);
  Grid->viewport()->update();
}

void TNavoExtrusionCurveDialog::BindGrid() {
  using Column = TNavoExtrusionCurveColumn;
  Grid->SetColCount(ColumnCount<Column>());
  Grid->SetFixedCols(0);
  Grid->SetFitCols(true);
  Grid->SetAllowInsert(true);
  // The pointer leads into the vector's storage and is good only until the next insertion or
  // removal, so it is looked up anew in every callback.
  const auto point = [this](int32_t Row) -> T3DCoordinate* {
    if (FEditCurve == nullptr || Row < 1 || Row > static_cast<int32_t>(FEditCurve->Points.size())) return nullptr;
    return &FEditCurve->Points[static_cast<size_t>(Row - 1)];
  };
  BindGridCells(*Grid, [this, point](int32_t Col, int32_t Row) {
    return ExtrusionCurveCell(ColumnAt<Column>(Col), Row, point(Row), FPlaneType);
  });
  Grid->OnSetEditText = [point](TNavoStringGrid* Sender, int32_t Col, int32_t Row, const std::string& Text) {
    T3DCoordinate* p = point(Row);
    float* coordinate = p != nullptr ? EditedCoordinate(*p, ColumnAt<Column>(Col)) : nullptr;
    if (coordinate == nullptr) return;
    float value = 0;
    // The value is parsed and held against the rule before the point is touched, so a refused text
    // changes nothing.
    if (!EnteredRuledFloat(Text, kExtrusionCurveCoordinateRule, value)) return;
    *coordinate = value;
    Sender->UpdateRow(Row);
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FEditCurve == nullptr) return;
    std::vector<T3DCoordinate>& points = FEditCurve->Points;
    const int32_t count = static_cast<int32_t>(points.size());
    // A row past the end is brought back to the last point, so with 4 points row 9 becomes 4 and
    // the new point lands between the third and fourth. The inner max keeps the range valid for an
    // empty curve.
    const int32_t at = std::clamp(Row, 1, std::max(count, 1));
    if (count == 0) points.push_back({});
    else if (count == 1) points.insert(points.begin() + (at - 1), T3DCoordinate{});
    else if (at == 1) points.insert(points.begin(), points.front());
    else {
      // The new point is halfway between its neighbours: (2, 0) and (4, 6) give (3, 3). Both
      // in-plane values are kept in X and Y, and Z is set to 0. The references become invalid with
      // the insertion, so they must not be used after it.
      const T3DCoordinate& a = points[static_cast<size_t>(at - 2)];
      const T3DCoordinate& b = points[static_cast<size_t>(at - 1)];
      points.insert(points.begin() + (at - 1), T3DCoordinate{0.5f * (a.X + b.X), 0.5f * (a.Y + b.Y), 0.0f});
    }
    UpdateGrid();
  };
  Grid->OnAllowDeleteEvent = [point](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = point(Row) != nullptr;
  };
  Grid->OnDeleteRow = [this, point](TNavoStringGrid*, int32_t Row) {
    // The same check as in the permission callback; it guarantees that the iterator arithmetic
    // below stays inside the vector.
    if (point(Row) == nullptr) return;
    FEditCurve->Points.erase(FEditCurve->Points.begin() + (Row - 1));
  };
}

}  // namespace navo
