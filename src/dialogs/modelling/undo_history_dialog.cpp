/*
 * Lists the undo steps of a ship and previews the clicked one in a second ship that the dialog
 * owns. Execute stores the caller's ship in FNavoship and fills the list, where the row number is
 * the undo index. A click passes that row to ShowStep, which reads a copy of the step into
 * NavoShip1 and refreshes the viewport. FNavoship is a plain pointer, so that ship must outlive
 * any later call of ShowStep.
 */
#include "dialogs/modelling/undo_history_dialog.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/notice_display.h"
#include "controls/user_text.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "platform/qt/qt_panel.h"
#include "platform/text_encoding.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/undo_object.h"

namespace navo {

TNavoUndoHistoryDialog::TNavoUndoHistoryDialog(QWidget* Parent)
    : TNavoForm("TNavoUndoHistoryDialog", Parent),
      NavoShip1(std::make_unique<TNavoShip>()),
      FViewport(std::make_unique<TNavoViewport>()) {
  SetCaption(GetUserString(3637));
  // What the scratch model said as it was made (the preferences read) is shown, as for
  // the program's own model.
  ShowNotices(NavoShip1->Edit().Notices());
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(this);
  layout->addWidget(splitter, 1);
  UndoBox = Add<QListWidget>("UndoBox", splitter);
  UndoBox->setFont(QFont("Liberation Mono"));
  splitter->addWidget(UndoBox);
  FPanel = new TQtPanel(*FViewport, splitter);
  FPanel->setObjectName("Viewport");
  FPanel->setMinimumSize(200, 150);
  splitter->addWidget(FPanel);
  splitter->setStretchFactor(1, 1);
  FButtonPanel = new QWidget(this);
  FButtonPanel->setObjectName("Panel");
  FButtonPanel->setFixedHeight(32);
  layout->addWidget(FButtonPanel);
  SpeedButton1 = Add<QToolButton>("SpeedButton1", FButtonPanel);
  SpeedButton1->setText(UserText(582));
  SpeedButton2 = Add<QToolButton>("SpeedButton2", FButtonPanel);
  SpeedButton2->setText(UserText(519));
  // Neither button applies a step; they only end the modal run, and the chosen step remains the
  // current row of UndoBox.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(UndoBox, &QListWidget::itemClicked, this,
          GuardedHandler([this](QListWidgetItem* Item) { ShowStep(UndoBox->row(Item)); }));
  // Both callbacks look at NavoShip1 when they are called, so the viewport follows the step read
  // last without being set up again.
  FViewport->OnRedraw = [this](TNavoViewport& View) { NavoShip1->DrawToViewport(View, View.Color()); };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    NavoShip1->Extents(Min, Max);
  };
  resize(640, 400);
}

TNavoUndoHistoryDialog::~TNavoUndoHistoryDialog() {
  // Left to the base class, the panel would be deleted after the members, when FViewport is
  // already gone. Deleting a child also takes it off its parent, so it is not deleted twice.
  delete FPanel;  // before the viewport it shows
  FPanel = nullptr;
}

std::vector<std::string> TNavoUndoHistoryDialog::ItemTexts(const TNavoShip& Navoship) {
  int32_t longest = 0;
  // The first pass finds the common width. With texts of 4 and 9 units both are padded to 11, so
  // in the fixed-width font the times line up.
  for (int32_t i = 0; i < Navoship.UndoCount(); ++i)
    longest = std::max(longest, Utf16Length(Navoship.GetUndoObject(i)->UndoText()));
  std::vector<std::string> texts;
  for (int32_t i = 0; i < Navoship.UndoCount(); ++i) {
    const TNavoUndoObject& step = *Navoship.GetUndoObject(i);
    std::string text = step.UndoText();
    // Only a to z are raised, as m to M. The bytes of a multi-byte UTF-8 character lie outside
    // that range and stay whole.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    texts.push_back(PadRight(text, longest + 2) + " (" + step.Time() + ")");
  }
  return texts;
}

void TNavoUndoHistoryDialog::ShowStep(int32_t Index) {
  // Covers a call before Execute as well as the row -1 that Qt gives for an item not in the list.
  if (FNavoship == nullptr || Index < 0 || Index >= FNavoship->UndoCount()) return;
  // A copy is read: the list's own step stays byte for byte as it is.
  const TNavoFileBuffer& data = FNavoship->GetUndoObject(Index)->UndoData();
  TNavoFileBuffer copy;
  // The bytes are copied as stored, so version and compression flag must come along for the reader
  // to interpret them.
  copy.SetVersion(data.Version());
  copy.LoadFromStream(data.ValidBytes());
  copy.SetCompressed(data.Compressed());
  // Read as the step was written; one that cannot be read says so.
  const bool read = NavoShip1->ReadSnapshot(copy);
  // The step's model has only the basic edit object: what it says is shown here.
  ShowNotices(NavoShip1->Edit().Notices());
  // Clearing keeps the remains of a failed read, or the step shown before, from passing for this
  // step.
  if (!read) NavoShip1->Clear();
  FViewport->ZoomExtents();
  FViewport->Invalidate();
}

void TNavoUndoHistoryDialog::resizeEvent(QResizeEvent* Event) {
  TNavoForm::resizeEvent(Event);
  const int width = FButtonPanel->width();
  // Right-aligned by hand, the first button before the second, which is placed from it. In a panel
  // 600 wide with buttons of 60 and 70, they start at 467 and 529 and end one pixel short of the
  // edge.
  SpeedButton1->setGeometry(width - SpeedButton2->width() - SpeedButton1->width() - 3, 4, SpeedButton1->width(), 24);
  SpeedButton2->setGeometry(SpeedButton1->x() + SpeedButton1->width() + 2, 4, SpeedButton2->width(), 24);
}

bool TNavoUndoHistoryDialog::Execute(TNavoShip& Navoship) {
  FNavoship = &Navoship;
  UndoBox->setUpdatesEnabled(false);
  UndoBox->clear();
  for (const std::string& text : ItemTexts(Navoship)) UndoBox->addItem(QString::fromStdString(text));
  UndoBox->setUpdatesEnabled(true);
  // The position counts from 1: position 3 marks row 2, and 0 gives -1, which marks no row.
  // Setting the row is not a click, so no preview is read until the user clicks.
  const int32_t position = Navoship.UndoPosition() - 1;
  if (position >= 0 && position < UndoBox->count()) UndoBox->setCurrentRow(position);
  FViewport->SetColor(Navoship.Preferences().ViewportColor());
  return ShowModal() == mrOk;
}

}  // namespace navo
