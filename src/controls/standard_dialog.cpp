#include "controls/standard_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "controls/commit_edit.h"
#include "controls/user_text.h"

namespace navo {

namespace {

constexpr int kTopBarHeight = 28;
constexpr int kBottomBarHeight = 16;
constexpr int kButtonWidth = 86;
constexpr int kButtonHeight = 26;
constexpr int kMargin = 5;

QToolButton* MakeDialogButton(TNavoForm& form, QWidget* parent, const std::string& name, const QString& caption,
                              const QString& hint, QStyle::StandardPixmap glyph) {
  auto* button = form.Add<QToolButton>(name, parent);
  button->setText(caption);
  button->setToolTip(hint);
  button->setIcon(button->style()->standardIcon(glyph));
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setFocusPolicy(Qt::NoFocus);  // as a speed button: never takes the focus
  button->setGeometry(0, 1, kButtonWidth, kButtonHeight);
  return button;
}

}  // namespace

TNavoStandardDialog::TNavoStandardDialog(QWidget* parent, std::string className)
    : TNavoForm(std::move(className), parent) {
  Panel1 = Add<QFrame>("Panel1");
  Panel1->setFrameStyle(QFrame::NoFrame);
  Panel2 = Add<QFrame>("Panel2");
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel2->setLineWidth(1);
  Panel3 = Add<QFrame>("Panel3");
  Panel3->setFrameStyle(QFrame::NoFrame);
  OKButton = MakeDialogButton(*this, Panel1, "OKButton", UserText(4774), UserText(4205), QStyle::SP_DialogOkButton);
  CancelButton = MakeDialogButton(*this, Panel1, "CancelButton", UserText(4775), UserText(4206),
                                  QStyle::SP_DialogCancelButton);
  connect(OKButton, &QToolButton::clicked, this, GuardedHandler([this] { OKButtonClick(); }));
  connect(CancelButton, &QToolButton::clicked, this, GuardedHandler([this] { CancelButtonClick(); }));
  resize(425, 223);
  LayoutPanels();
  FormResize();
}

void TNavoStandardDialog::OKButtonClick() {
  // The OK button takes no focus, so a field being typed in has not ended its edit yet.
  if (!CommitFocusedEdit(this)) return;
  SetModalResult(mrOk);
}

void TNavoStandardDialog::CancelButtonClick() { SetModalResult(mrCancel); }

void TNavoStandardDialog::LayoutPanels() {
  const int w = width();
  const int h = height();
  Panel1->setGeometry(0, 0, w, kTopBarHeight);
  Panel3->setGeometry(0, std::max(kTopBarHeight, h - kBottomBarHeight), w, kBottomBarHeight);
  Panel2->setGeometry(0, kTopBarHeight, w, std::max(0, h - kTopBarHeight - kBottomBarHeight));
}

void TNavoStandardDialog::FormResize() {
  LayoutPanels();
  CancelButton->move(Panel1->width() - kMargin - CancelButton->width(), CancelButton->y());
  FPlacedCancelX = CancelButton->x();
  if (CancelButton->isVisibleTo(this)) {
    OKButton->move(CancelButton->x() - OKButton->width(), OKButton->y());
  } else {
    OKButton->move(Panel1->width() - kMargin - OKButton->width(), OKButton->y());
  }
}

void TNavoStandardDialog::FormShow() {
  // A dialog resized before it shows has its buttons where the frame put them at the
  // earlier size (resizes of a hidden form wait): it keeps its size. A Cancel button the
  // design moved sets the width.
  if (CancelButton->x() != FPlacedCancelX) resize(CancelButton->x() + CancelButton->width() + kMargin, height());
  // Centred on the owner form, or on the screen for a dialog without one.
  QRect area;
  if (parentWidget()) {
    area = parentWidget()->window()->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  const QSize frame = frameGeometry().size();
  if (area.isValid()) move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

}  // namespace navo
