/*
 * Shows a ship's external tanks in a grid and lets the points of a tank's mesh be edited in a
 * second dialog. The first dialog holds only a pointer to the ship; its grid callbacks look the
 * tank up by row each time they run and write straight to the model. The second copies the mesh,
 * lists the points on its crease edges and writes the copy back when it is closed with OK. Both
 * must be prepared with their data before the grid has rows to show.
 */
#include "dialogs/tanks/external_tanks_dialog.h"

#include <QVBoxLayout>

#include <algorithm>

#include "commands/edit.h"
#include "commands/tanks/tank_commands.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/tanks/external_tank_rows.h"
#include "dialogs/tanks/tank_point_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/mesh/poly_mesh.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank_external.h"

namespace navo {

TNavoExternalTanksDialog::TNavoExternalTanksDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoExternalTanksDialog") {
  SetCaption(GetUserString(4857));
  auto* layout = new QVBoxLayout(Panel2);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  // The callbacks are set on Grid, so it has to exist by now. They capture the dialog and cope
  // with FNavoship still being null.
  BindGrid();
  resize(720, 320);
}

bool TNavoExternalTanksDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

// The ship is kept by pointer and must outlive the use of the dialog. Calling this again with
// another ship switches the grid over.
void TNavoExternalTanksDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  UpdateTanks();
}

// Row 0 is the heading, so row 1 is list index 0. The heading, or a dialog without a ship, gives
// null, which the callbacks take as nothing to act on.
TNavoTankExternal* TNavoExternalTanksDialog::TankAt(int32_t Row) const {
  return FNavoship != nullptr && Row >= 1 ? FNavoship->TankList().GetExternalTank(Row - 1) : nullptr;
}

void TNavoExternalTanksDialog::UpdateTanks() {
  const int32_t count = FNavoship != nullptr ? FNavoship->TankList().NumberOfExternalTanks() : 0;
  Grid->SetRowCount(count + 1);
  // Column 0 carries the tank of its row as the attached object, so it has to be set again
  // whenever the list order changes.
  for (int32_t r = 1; r <= count; ++r) Grid->SetObjects(0, r, TankAt(r));
  Grid->viewport()->update();
}

void TNavoExternalTanksDialog::EditMesh(TNavoTankExternal& Tank) {
  TNavoExternalTankEditDialog dialog(this);
  // By the time Execute returns true the tank's surface already holds the edited mesh. The tank
  // list is told first, then the load cases and the damage stability are updated.
  if (!dialog.Execute(Tank.Surface())) return;
  FNavoship->TankList().UpdateExternalTank(&Tank);
  FNavoship->UpdateLoadCases();
  FNavoship->UpdateDamageStability();
  FNavoship->SetFileChanged(true);
}

void TNavoExternalTanksDialog::BindGrid() {
  using Column = TNavoExternalTankColumn;
  Grid->SetColCount(ColumnCount<Column>());
  Grid->SetFixedCols(0);
  Grid->SetFitCols(true);
  Grid->SetAllowInsert(true);
  const float widths[ColumnCount<Column>()] = {0.05f, 0.25f, 0.05f, 0.05f, 0.07f, 0.08f, 0.08f, 0.08f, 0.08f};
  for (int32_t c = 0; c < ColumnCount<Column>(); ++c) Grid->SetColWidthFraction(c, widths[c]);
  // The row record is worked out afresh for each cell asked for, so an edit shows at the next
  // repaint without a cache to clear. The heading row takes the null path.
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) {
    TNavoTankExternal* tank = TankAt(Row);
    if (tank == nullptr) return ExternalTankCell(ColumnAt<Column>(Col), Row, nullptr);
    const TNavoExternalTankRow row = ExternalTankRowOf(*FNavoship, *tank);
    return ExternalTankCell(ColumnAt<Column>(Col), Row, &row);
  });
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoTankExternal* tank = TankAt(Row);
    // Text equal to the present description ends here, so leaving a cell unchanged does not mark
    // the file as changed.
    if (tank == nullptr || ColumnAt<Column>(Col) != Column::Description || tank->Description() == Text) return;
    tank->SetDescription(Text);
    FNavoship->SetFileChanged(true);
  };
  Grid->OnButtonPressed = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavoTankExternal* tank = TankAt(Row);
    if (tank == nullptr) return;
    const Column column = ColumnAt<Column>(Col);
    if (column == Column::Load) TNavoEdit::OfShip(*FNavoship).Tanks().ExternalTank_Import(*tank);
    else if (column == Column::Edit) EditMesh(*tank);
    // The row is redrawn after either button, because a new mesh changes its volume and size as
    // well.
    Sender->UpdateRow(Row);
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FNavoship == nullptr) return;
    TNavoTankExternal* added = TNavoEdit::OfShip(*FNavoship).Tanks().Tank_External_New();
    TNavoTankList& list = FNavoship->TankList();
    // Grid row 3 becomes list index 2, and row 0 is held at index 0. With a single tank there is
    // nothing to reorder.
    if (list.NumberOfExternalTanks() > 1) list.MoveExternalTank(added, std::max(Row - 1, 0));
    FNavoship->SetFileChanged(true);
    UpdateTanks();
  };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = TankAt(Row) != nullptr;
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    if (TNavoTankExternal* tank = TankAt(Row)) FNavoship->TankList().DeleteExternalTank(tank);
  };
}

TNavoExternalTankEditDialog::TNavoExternalTankEditDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoExternalTankEditDialog") {
  auto* layout = new QVBoxLayout(Panel2);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  BindGrid();
  resize(420, 420);
}

// Defined here, where TNavoPolyMesh is a complete type, because the unique_ptr member must be able
// to delete it.
TNavoExternalTankEditDialog::~TNavoExternalTankEditDialog() = default;

bool TNavoExternalTankEditDialog::Execute(TNavoPolyMesh& Mesh) {
  Prepare(Mesh);
  const bool ok = ShowModal() == mrOk;
  if (ok) Mesh.Assign(*FSurface);
  // The points belong to FSurface and are only borrowed. With the list empty, the grid's row check
  // finds no point for any row that is still there.
  FPoints.clear();
  return ok;
}

void TNavoExternalTankEditDialog::Prepare(const TNavoPolyMesh& Mesh) {
  // This frees the previous copy and with it the points FPoints still refers to, so the list must
  // be cleared before anything reads it.
  FSurface = std::make_unique<TNavoPolyMesh>();
  FSurface->Assign(Mesh);
  FPoints.clear();
  // Only the ends of crease edges are offered; other points cannot be edited here. A point is
  // added once for each such edge it belongs to.
  for (TNavoPolyMeshEdge* edge : FSurface->EdgeList())
    if (edge->Crease())
      for (TNavoPolyMeshPoint* p : {edge->StartPoint(), edge->EndPoint()}) FPoints.push_back(p);
  // In the mesh's point order, each once: the grid reads the same on every run.
  std::sort(FPoints.begin(), FPoints.end(),
            [](const TNavoPolyMeshPoint* A, const TNavoPolyMeshPoint* B) { return A->VertexIndex() < B->VertexIndex(); });
  // std::unique drops only neighbouring repeats and so depends on the sort above: a corner where
  // three crease edges meet is listed three times and kept once.
  FPoints.erase(std::unique(FPoints.begin(), FPoints.end()), FPoints.end());
  Grid->SetRowCount(static_cast<int32_t>(FPoints.size()) + 1);
  Grid->viewport()->update();
}

void TNavoExternalTankEditDialog::BindGrid() {
  using Column = TNavoMeshPointColumn;
  Grid->SetColCount(ColumnCount<Column>());
  Grid->SetFixedCols(0);
  Grid->SetFitCols(true);
  const float widths[ColumnCount<Column>()] = {0.15f, 0.3f, 0.3f, 0.3f};
  for (int32_t c = 0; c < ColumnCount<Column>(); ++c) Grid->SetColWidthFraction(c, widths[c]);
  // Captures the dialog rather than the list's contents, so the bound callbacks keep working after
  // Prepare has replaced the points.
  const auto point = [this](int32_t Row) -> TNavoPolyMeshPoint* {
    return Row >= 1 && Row <= static_cast<int32_t>(FPoints.size()) ? FPoints[static_cast<size_t>(Row - 1)] : nullptr;
  };
  BindGridCells(*Grid, [point](int32_t Col, int32_t Row) {
    const TNavoPolyMeshPoint* p = point(Row);
    return MeshPointCell(ColumnAt<Column>(Col), Row, p != nullptr ? &p->Coordinate() : nullptr);
  });
  Grid->OnSetEditText = [point](TNavoStringGrid* Sender, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoPolyMeshPoint* p = point(Row);
    if (p == nullptr) return;
    // The edit is made on a local copy and handed over whole through SetCoordinate, so a refused
    // text or a column without a coordinate leaves the mesh as it was.
    T3DCoordinate c = p->Coordinate();
    float* coordinate = EditedCoordinate(c, ColumnAt<Column>(Col));
    float value = 0;
    if (coordinate == nullptr || !EnteredFloat(Text, value)) return;
    *coordinate = value;
    p->SetCoordinate(c);
    Sender->UpdateRow(Row);
  };
}

}  // namespace navo
