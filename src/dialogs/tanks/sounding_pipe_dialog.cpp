/*
 * Connects the window's controls to the sounding pipe of the tank handed to Prepare, with no copy
 * in between. The constructor builds the controls and binds the grid once; the handlers look the
 * tank up through FTank when they run, so the same bindings serve whichever tank Prepare set last.
 * An edit goes from the control through a parse and a rule check into the pipe, then through
 * Changed, which repaints the grid and tells the caller. Grid row 0 is the header and row r stands
 * for point r − 1. Changes to the points need manual mode.
 */
#include "dialogs/tanks/sounding_pipe_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/tanks/tank_point_rows.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "loading/solver/report_text.h"
#include "platform/ui.h"
#include "tanks/tank.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

// The point halfway in parameter between points Index − 1 and Index of the pipe taken
// as the suite's spline (its knuckles kept), not halfway in space.
T3DCoordinate HalfwayInParameter(const TNavoSoundingPipe& Pipe, int32_t Index) {
  // The points go in first because SetKnuckle addresses them by index. Index must lie in 1 to size
  // − 1, since both Index − 1 and Index are looked up.
  TNavoSpline spline;
  for (const TNavoSoundingPipePoint& p : Pipe.Points) spline.Add(p.Point);
  for (size_t i = 0; i < Pipe.Points.size(); ++i) spline.SetKnuckle(static_cast<int32_t>(i), Pipe.Points[i].Knuckle);
  // Parameters 0.2 and 0.6 at the two neighbours give t = 0.4.
  const float t = 0.5f * (spline.Parameter(Index - 1) + spline.Parameter(Index));
  return spline.Value(t);
}

}  // namespace

TNavoSoundingPipeDialog::TNavoSoundingPipeDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoSoundingPipeDialog") {
  SetCaption(GetUserString(4871));
  auto* layout = new QVBoxLayout(Panel2);
  auto* form = new QFormLayout();
  TypeBox = Add<QComboBox>("TypeBox", Panel2);
  StepEdit = Add<QLineEdit>("StepEdit", Panel2);
  auto* typeLabel = Add<QLabel>("Label1", Panel2);
  typeLabel->setText(UserText(4872));
  auto* stepLabel = Add<QLabel>("Label2", Panel2);
  stepLabel->setText(UserText(4873));
  form->addRow(typeLabel, TypeBox);
  form->addRow(stepLabel, StepEdit);
  layout->addLayout(form);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  // Qt sends activated for the user's choice and not for setCurrentIndex, so filling the box in
  // Prepare does not write the mode back. Index 0 is automatic, matching the order in which
  // Prepare adds the items.
  connect(TypeBox, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            if (FTank == nullptr) return;
            FTank->SoundingPipe().Mode = Index == 0 ? smAuto : smManual;
            UpdateGrid();
            Changed();
          }));
  // Setting the text from code does not emit editingFinished, so ShowStep can rewrite the field
  // from inside this handler without starting it again.
  connect(StepEdit, &QLineEdit::editingFinished, this, GuardedHandler([this] { StepEditAfterEdit(); }));
  BindGrid();
  resize(420, 380);
}

bool TNavoSoundingPipeDialog::Execute(TNavoTank& Tank) {
  Prepare(Tank);
  return ShowModal() == mrOk;
}

// FTank has to be set first, because ShowStep reads through it without a null check. The pointer
// is kept after the call, so the tank must outlive the use of the window.
void TNavoSoundingPipeDialog::Prepare(TNavoTank& Tank) {
  FTank = &Tank;
  ShowStep();
  // Without the clear, a second Prepare would append the two modes again.
  TypeBox->clear();
  TypeBox->addItem(QString::fromStdString(GetUserString(429)));
  TypeBox->addItem(QString::fromStdString(GetUserString(428)));
  TypeBox->setCurrentIndex(Tank.SoundingPipe().Mode == smAuto ? 0 : 1);
  UpdateGrid();
}

bool TNavoSoundingPipeDialog::Manual() const { return FTank != nullptr && FTank->SoundingPipe().Mode == smManual; }

// An empty OnChanged is skipped, as calling an empty std::function throws.
void TNavoSoundingPipeDialog::Changed() {
  Grid->viewport()->update();
  if (OnChanged) OnChanged();
}

void TNavoSoundingPipeDialog::ShowStep() {
  const TNavoSoundingPipe& pipe = FTank->SoundingPipe();
  StepEdit->setText(QString::fromStdString(pipe.AutoInterval ? "AUTO" : report_text::Number(pipe.Interval, 3)));
}

void TNavoSoundingPipeDialog::StepEditAfterEdit() {
  if (FTank == nullptr) return;
  TNavoSoundingPipe& pipe = FTank->SoundingPipe();
  // Blanks and case are evened out before the comparison, so " auto " counts as AUTO.
  const std::string text = StepEdit->text().trimmed().toUpper().toStdString();
  if (text == "AUTO") {
    // The stored Interval is left as it was; only the flag changes.
    pipe.AutoInterval = true;
  } else {
    float value = 0;
    // A table needs a step it can take: none of 0, and no number that is not one.
    if (ValidFloat(text, value) && value != 0.0f) {
      if (AcceptedByRule(kSoundingIntervalRule, value)) {
        pipe.AutoInterval = false;
        pipe.Interval = value;
      }
    } else {
      ShowErrorDialog(GetUserString(222) + "!");
    }
  }
  // Reached after refused entries too, so the field falls back to the value the pipe really holds.
  ShowStep();
  Changed();
}

void TNavoSoundingPipeDialog::UpdateGrid() {
  // One row more than the points, for the header: 4 points give 5 rows, and no tank gives the
  // header alone.
  const int32_t points = FTank != nullptr ? static_cast<int32_t>(FTank->SoundingPipe().Points.size()) : 0;
  Grid->SetRowCount(points + 1);
  Grid->SetAllowInsert(Manual());
  Grid->viewport()->update();
}

void TNavoSoundingPipeDialog::BindGrid() {
  using Column = TNavoSoundingPipeColumn;
  Grid->SetColCount(ColumnCount<Column>());
  Grid->SetFixedCols(0);
  Grid->SetDefaultRowHeight(16);
  Grid->SetFitCols(true);
  // The fractions add up to 1: 0.12 + 3 × 0.23 + 0.19.
  const float widths[ColumnCount<Column>()] = {0.12f, 0.23f, 0.23f, 0.23f, 0.19f};
  for (int32_t c = 0; c < ColumnCount<Column>(); ++c) Grid->SetColWidthFraction(c, widths[c]);
  // Gives null for the header, for rows past the last point and while no tank is set. The pointer
  // goes into the vector, so it must not be kept across an insert or erase; each handler asks
  // anew.
  const auto point = [this](int32_t Row) -> TNavoSoundingPipePoint* {
    if (FTank == nullptr) return nullptr;
    std::vector<TNavoSoundingPipePoint>& points = FTank->SoundingPipe().Points;
    return Row >= 1 && Row <= static_cast<int32_t>(points.size()) ? &points[static_cast<size_t>(Row - 1)] : nullptr;
  };
  BindGridCells(*Grid, [this, point](int32_t Col, int32_t Row) {
    return SoundingPipeCell(ColumnAt<Column>(Col), Row, point(Row), Manual());
  });
  Grid->OnSetEditText = [this, point](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoSoundingPipePoint* p = point(Row);
    // A null coordinate marks a cell that has no number to edit, and the edit is then dropped.
    float* coordinate = p != nullptr ? EditedCoordinate(p->Point, ColumnAt<Column>(Col)) : nullptr;
    if (!Manual() || coordinate == nullptr) return;
    float value = 0;
    if (!ValidFloat(Text, value)) {
      ShowErrorDialog(GetUserString(222) + "!");
      return;
    }
    // The value is written after both the parse and the rule have passed, so a refused entry
    // leaves the point untouched.
    if (!AcceptedByRule(kSoundingPipeCoordinateRule, value)) return;
    *coordinate = value;
    Changed();
  };
  Grid->OnButtonPressed = [this, point](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavoSoundingPipePoint* p = point(Row);
    if (!Manual() || p == nullptr || ColumnAt<Column>(Col) != Column::Knuckle) return;
    p->Knuckle = !p->Knuckle;
    Sender->UpdateRow(Row);
    Changed();
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = Manual(); };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (!Manual()) return;
    std::vector<TNavoSoundingPipePoint>& points = FTank->SoundingPipe().Points;
    const int32_t count = static_cast<int32_t>(points.size());
    // Row is brought into 1 to count + 1: with 3 points, row 0 becomes 1 and row 9 becomes 4.
    const int32_t at = std::clamp(Row, 1, count + 1);
    // An empty pipe gets a default point. With 3 points, row 1 doubles the first and row 4 the
    // last, while row 2 puts a point between points 0 and 1, at vector index 1. New points start
    // without a knuckle.
    if (count == 0) points.push_back({});
    else if (at == 1) points.insert(points.begin(), TNavoSoundingPipePoint{points.front().Point, false});
    else if (at > count) points.push_back({points.back().Point, false});
    else points.insert(points.begin() + (at - 1), {HalfwayInParameter(FTank->SoundingPipe(), at - 1), false});
    UpdateGrid();
    Changed();
  };
  Grid->OnAllowDeleteEvent = [this, point](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = Manual() && point(Row) != nullptr;
  };
  // The row is checked again before the erase, since Row − 1 must be an existing index.
  Grid->OnDeleteRow = [this, point](TNavoStringGrid*, int32_t Row) {
    if (!Manual() || point(Row) == nullptr) return;
    std::vector<TNavoSoundingPipePoint>& points = FTank->SoundingPipe().Points;
    points.erase(points.begin() + (Row - 1));
    Changed();
  };
}

}  // namespace navo
