#include "dialogs/tanks/external_tanks_dialog.h"

#include <QVBoxLayout>

#include <algorithm>

#include "commands/edit.h"
#include "controls/entered_number.h"
#include "controls/string_grid.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/solver/report_text.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank_external.h"

namespace navo {

TNavoExternalTanksDialog::TNavoExternalTanksDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoExternalTanksDialog") {
  SetCaption("Externally defined tanks.");
  auto* layout = new QVBoxLayout(Panel2);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  BindGrid();
  resize(720, 320);
}

bool TNavoExternalTanksDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoExternalTanksDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  UpdateTanks();
}

TNavoTankExternal* TNavoExternalTanksDialog::TankAt(int32_t Row) const {
  return FNavoship != nullptr && Row >= 1 ? FNavoship->TankList().GetExternalTank(Row - 1) : nullptr;
}

void TNavoExternalTanksDialog::UpdateTanks() {
  const int32_t count = FNavoship != nullptr ? FNavoship->TankList().NumberOfExternalTanks() : 0;
  Grid->SetRowCount(count + 1);
  for (int32_t r = 1; r <= count; ++r) Grid->SetObjects(0, r, TankAt(r));
  Grid->viewport()->update();
}

void TNavoExternalTanksDialog::EditMesh(TNavoTankExternal& Tank) {
  TNavoExternalTankEditDialog dialog(this);
  if (!dialog.Execute(Tank.Surface())) return;
  FNavoship->TankList().UpdateExternalTank(&Tank);
  FNavoship->UpdateLoadCases();
  FNavoship->UpdateDamageStability();
  FNavoship->SetFileChanged(true);
}

void TNavoExternalTanksDialog::BindGrid() {
  Grid->SetColCount(9);
  Grid->SetFixedCols(0);
  Grid->SetFitCols(true);
  Grid->SetAllowInsert(true);
  const float widths[9] = {0.05f, 0.25f, 0.05f, 0.05f, 0.07f, 0.08f, 0.08f, 0.08f, 0.08f};
  for (int32_t c = 0; c < 9; ++c) Grid->SetColWidthFraction(c, widths[c]);
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      static const int32_t heads[9] = {0, 298, 692, 848, 979, 350, 698, 713, 697};
      if (Col > 0) Value = GetUserString(heads[Col]);
      return;
    }
    TNavoTankExternal* tank = TankAt(Row);
    if (tank == nullptr) return;
    TNavoPolyMesh& mesh = tank->Surface();
    if (!mesh.Build()) mesh.Rebuild();
    T3DCoordinate min{}, max{};
    if (mesh.NumberOfPoints() > 0) mesh.Extents(min, max);
    switch (Col) {
      case 0: Value = std::to_string(Row); break;
      case 1: Value = tank->Description(); break;
      case 4: Value = std::to_string(FNavoship->TankList().ExternalTankCount(tank)); break;
      case 5: Value = report_text::Number(mesh.Closed() ? mesh.MaxVolume() : 0.0f, FNavoship->WeightDecimals()); break;
      case 6: Value = report_text::Number(max.X - min.X, 3); break;
      case 7: Value = report_text::Number(max.Y - min.Y, 3); break;
      case 8: Value = report_text::Number(max.Z - min.Z, 3); break;
      default: break;
    }
  };
  Grid->OnGetCellType = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                               TAlignment& Align, bool&, std::string& Caption, TColor& Color, TFontStyles& Style) {
    if (Col >= 2) Align = taRightJustify;
    HeaderRowLook(Sender, Row, Kind, Align, Color, Style);
    if (Row == 0 || TankAt(Row) == nullptr || (Col != 2 && Col != 3)) return;
    Kind = ctButtonEnabled;
    Caption = Col == 2 ? "..." : ">";
  };
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = Col == 1 && TankAt(Row) != nullptr;
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoTankExternal* tank = TankAt(Row);
    if (tank == nullptr || Col != 1 || tank->Description() == Text) return;
    tank->SetDescription(Text);
    FNavoship->SetFileChanged(true);
  };
  Grid->OnButtonPressed = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavoTankExternal* tank = TankAt(Row);
    if (tank == nullptr) return;
    if (Col == 2) TNavoEdit::Install(*FNavoship).ExternalTank_Import(*tank);
    else if (Col == 3) EditMesh(*tank);
    Sender->UpdateRow(Row);
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FNavoship == nullptr) return;
    TNavoTankExternal* added = TNavoEdit::Install(*FNavoship).Tank_External_New();
    TNavoTankList& list = FNavoship->TankList();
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

TNavoExternalTankEditDialog::~TNavoExternalTankEditDialog() = default;

bool TNavoExternalTankEditDialog::Execute(TNavoPolyMesh& Mesh) {
  Prepare(Mesh);
  const bool ok = ShowModal() == mrOk;
  if (ok) Mesh.Assign(*FSurface);
  FPoints.clear();
  return ok;
}

void TNavoExternalTankEditDialog::Prepare(const TNavoPolyMesh& Mesh) {
  FSurface = std::make_unique<TNavoPolyMesh>();
  FSurface->Assign(Mesh);
  FPoints.clear();
  for (TNavoPolyMeshEdge* edge : FSurface->EdgeList())
    if (edge->Crease())
      for (TNavoPolyMeshPoint* p : {edge->StartPoint(), edge->EndPoint()}) FPoints.push_back(p);
  // In the mesh's point order, each once: the grid reads the same on every run.
  std::sort(FPoints.begin(), FPoints.end(),
            [](const TNavoPolyMeshPoint* A, const TNavoPolyMeshPoint* B) { return A->VertexIndex() < B->VertexIndex(); });
  FPoints.erase(std::unique(FPoints.begin(), FPoints.end()), FPoints.end());
  Grid->SetRowCount(static_cast<int32_t>(FPoints.size()) + 1);
  Grid->viewport()->update();
}

void TNavoExternalTankEditDialog::BindGrid() {
  Grid->SetColCount(4);
  Grid->SetFixedCols(0);
  Grid->SetFitCols(true);
  const float widths[4] = {0.15f, 0.3f, 0.3f, 0.3f};
  for (int32_t c = 0; c < 4; ++c) Grid->SetColWidthFraction(c, widths[c]);
  const auto point = [this](int32_t Row) -> TNavoPolyMeshPoint* {
    return Row >= 1 && Row <= static_cast<int32_t>(FPoints.size()) ? FPoints[static_cast<size_t>(Row - 1)] : nullptr;
  };
  Grid->OnGetCellText = [point](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      static const char* heads[4] = {"", "X", "Y", "Z"};
      Value = heads[Col];
      return;
    }
    const TNavoPolyMeshPoint* p = point(Row);
    if (p == nullptr) return;
    const T3DCoordinate& c = p->Coordinate();
    Value = Col == 0 ? std::to_string(Row) : report_text::Number(Col == 1 ? c.X : Col == 2 ? c.Y : c.Z, 3);
  };
  Grid->OnGetCellType = [](TNavoStringGrid* Sender, int32_t, int32_t Row, TNavoCellType& Kind, TAlignment& Align,
                           bool&, std::string&, TColor& Color, TFontStyles& Style) {
    Align = taRightJustify;
    HeaderRowLook(Sender, Row, Kind, Align, Color, Style);
  };
  Grid->OnAllowEditEvent = [point](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = Col >= 1 && point(Row) != nullptr;
  };
  Grid->OnSetEditText = [point](TNavoStringGrid* Sender, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoPolyMeshPoint* p = point(Row);
    if (p == nullptr || Col < 1 || Col > 3) return;
    float value = 0;
    if (!EnteredFloat(Text, value)) return;
    T3DCoordinate c = p->Coordinate();
    (Col == 1 ? c.X : Col == 2 ? c.Y : c.Z) = value;
    p->SetCoordinate(c);
    Sender->UpdateRow(Row);
  };
}

}  // namespace navo
