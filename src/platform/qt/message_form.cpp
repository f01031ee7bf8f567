/*
 * Builds a modal message box in one pass: the constructor completes a copy of the request,
 * measures its texts with the form's font, has the layout computed from those measures and places
 * the child widgets at the rectangles it returns. A button other than Help, Escape when there is a
 * cancel button, and the window's close button each record a modal result and mark the form
 * finished. ShowMessageForm reads both after exec returns.
 */
#include "platform/qt/message_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <array>
#include <tuple>

#include "platform/message_dialog_layout.h"
#include "platform/message_dialog_text.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_convert.h"

namespace navo {

namespace {

// Button widths measured once per kind and kept for the life of the process (GUI thread
// only, as every widget).
std::array<int, kMsgDlgBtnCount>& MeasuredButtonWidths() {
  static std::array<int, kMsgDlgBtnCount> widths{};
  return widths;
}

QStyle::StandardPixmap IconOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return QStyle::SP_MessageBoxWarning;
    case mtError:
      return QStyle::SP_MessageBoxCritical;
    case mtInformation:
      return QStyle::SP_MessageBoxInformation;
    case mtConfirmation:
      return QStyle::SP_MessageBoxQuestion;
    default:
      // Serves as the mark for a type without an icon; both the measuring and the constructor
      // compare against it.
      return QStyle::SP_CustomBase;  // none
  }
}

QRect ScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The button set holds one bit per kind: kind 3 is tested with mask 8.
bool Requested(TMsgDlgButtons buttons, int kind) { return buttons & (1u << kind); }

// What the layout follows, measured with the form's font: the message and the check
// box's caption wrapped within half the screen's width, each requested caption on one
// line.
TMessageDialogMeasures MeasureDialog(const QFontMetrics& metrics, const MessageDialogRequest& request,
                                     const QCheckBox* checkBox, Qt::LayoutDirection direction) {
  const QRect screen = ScreenGeometry();
  // Only the width limits the wrapping, 960 pixels on a screen 1920 wide; height 0 lets the text
  // run down as far as its lines need.
  const QRect wrapArea(0, 0, screen.width() / 2, 0);
  const int textFlags = Qt::TextWordWrap | Qt::TextExpandTabs;
  TMessageDialogMeasures measures;
  std::tie(measures.CharWidth, measures.CharHeight) = GetAverageCharSize(metrics);
  const QRect textRect = metrics.boundingRect(wrapArea, textFlags, ToQt(request.Msg));
  // QRect::right() is the last column inside, so a rectangle at 0 that is 200 wide has right() 199
  // and yields 200.
  measures.TextWidth = textRect.right() + 1;
  measures.TextHeight = request.Msg.empty() ? 0 : textRect.bottom() + 1;
  measures.WithIcon = IconOf(request.DlgType) != QStyle::SP_CustomBase;
  measures.Buttons = request.Buttons;
  for (int kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    if (!Requested(request.Buttons, kind)) continue;
    int& measured = MeasuredButtonWidths()[static_cast<size_t>(kind)];
    // Zero marks a kind not measured yet. The 8 pixels are added once, before storing: a caption
    // 42 wide is kept as 50.
    if (measured == 0) measured = metrics.horizontalAdvance(ToQt(request.ButtonCaptions[static_cast<size_t>(kind)])) + 8;
    measures.CaptionWidths[static_cast<size_t>(kind)] = measured;
  }
  if (checkBox) {
    measures.WithCheckBox = true;
    measures.CheckTextWidth = metrics.boundingRect(wrapArea, textFlags, ToQt(request.CheckText)).right() + 1;
    measures.CheckBoxHeight = checkBox->sizeHint().height();
  }
  measures.Screen = {screen.width(), screen.height()};
  measures.X = request.X;
  measures.Y = request.Y;
  measures.RightToLeft = direction == Qt::RightToLeft;
  return measures;
}

}  // namespace

std::pair<int32_t, int32_t> GetAverageCharSize(const QFontMetrics& metrics) {
  const int width = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {width / 52, metrics.height()};
}

TMessageForm::THelpViewer& TMessageForm::HelpViewer() {
  static THelpViewer viewer;
  return viewer;
}

TMessageForm::TMessageForm(const MessageDialogRequest& source, QWidget* parent) : QDialog(parent) {
  // The texts are filled into a copy, so the caller's request stays as given; ShowMessageForm
  // writes only Checked back to it.
  MessageDialogRequest request = source;
  FillMessageDialogTexts(request);
  for (int32_t kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    std::string& caption = request.ButtonCaptions[static_cast<size_t>(kind)];
    // Runs after the language texts were filled in, so English covers just the captions still
    // empty.
    if (caption.empty()) caption = MessageDialogEnglishCaption(static_cast<TMsgDlgBtn>(kind));
  }
  request.Title = MessageDialogTitle(request.DlgType);
  FTitle = request.Title.empty() ? ApplicationTitle() : request.Title;
  FMessage = request.Msg;
  FHelpFile = request.HelpFileName;
  FHelpContext = request.HelpCtx;
  setObjectName("TMessageForm");
  // Font and layout direction are set before MeasureDialog reads them below; the rectangles
  // computed from them are fixed afterwards.
  setFont(QApplication::font("QMessageBox"));
  setLayoutDirection(QApplication::layoutDirection());
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(ToQt(FTitle));

  if (request.WithCheckBox) {
    // Has to exist before the measuring, which asks for its size hint. As a child of the form it
    // is deleted with it, like the label and buttons; the pointers kept here own nothing.
    FCheckBox = new QCheckBox(ToQt(request.CheckText), this);
    FCheckBox->setChecked(request.Checked);
  }
  const TMessageDialogLayout layout =
      LayOutMessageDialog(MeasureDialog(QFontMetrics(font()), request, FCheckBox, layoutDirection()));
  setFixedSize(layout.ClientWidth, layout.ClientHeight);
  move(layout.Position.X, layout.Position.Y);
  if (FCheckBox) FCheckBox->setGeometry(ToQRect(layout.CheckBox));

  if (IconOf(request.DlgType) != QStyle::SP_CustomBase) {
    auto* image = new QLabel(this);
    image->setObjectName("Image");
    image->setPixmap(style()
                         ->standardIcon(IconOf(request.DlgType), nullptr, this)
                         .pixmap(kMessageDialogIconSize, kMessageDialogIconSize));
    image->setGeometry(ToQRect(layout.Icon));
  }

  Message = new QLabel(ToQt(FMessage), this);
  Message->setObjectName("Message");
  Message->setWordWrap(true);
  // Keeps a message with angle brackets from being taken for rich text.
  Message->setTextFormat(Qt::PlainText);
  Message->setTextInteractionFlags(Qt::NoTextInteraction);
  Message->setGeometry(ToQRect(layout.Message));

  AddButtons(request, layout);
}

// Appends to FButtons and FButtonCaptions together, so the two lists stay parallel. The default
// and cancel checks are independent: one button may be both.
void TMessageForm::AddButtons(const MessageDialogRequest& request, const TMessageDialogLayout& layout) {
  const TMsgDlgBtn defaultKind = MessageDialogDefaultButton(request.Buttons);
  const TMsgDlgBtn cancelKind = MessageDialogCancelButton(request.Buttons);
  for (int kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    if (!Requested(request.Buttons, kind)) continue;
    const auto btn = static_cast<TMsgDlgBtn>(kind);
    const std::string& caption = request.ButtonCaptions[static_cast<size_t>(kind)];
    auto* button = new QPushButton(ToQt(caption), this);
    button->setObjectName(MessageDialogButtonName(btn));
    button->setGeometry(ToQRect(layout.Buttons[static_cast<size_t>(kind)]));
    button->setAutoDefault(true);  // Enter presses the focused button, else the default one
    if (btn == defaultKind) {
      button->setDefault(true);
      FDefaultButton = button;
    }
    if (btn == cancelKind) {
      FCancelButton = button;
      FCancelResult = MessageDialogButtonResult(btn);
    }
    // Help is the one kind not connected to Finish, so pressing it leaves the dialog open.
    if (btn == mbHelp) {
      connect(button, &QPushButton::clicked, this, [this] { ShowHelp(); });
    } else {
      const int32_t result = MessageDialogButtonResult(btn);
      connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
    }
    FButtons.push_back(button);
    FButtonCaptions.push_back(caption);
  }
  // A check box was created earlier and so comes first in the tab order; the focus is put on the
  // default button explicitly.
  if (FDefaultButton) FDefaultButton->setFocus();
}

bool TMessageForm::Checked() const { return FCheckBox && FCheckBox->isChecked(); }

std::string TMessageForm::GetDialogText() const { return MessageDialogText(FTitle, FMessage, FButtonCaptions); }

void TMessageForm::CopyTextToClipboard() { Ui().SetClipboardText(GetDialogText()); }

void TMessageForm::Finish(int32_t result) {
  // Result and flag are recorded before done() begins to close the dialog; a closeEvent that finds
  // FFinished set keeps this result.
  FModalResult = result;
  FFinished = true;
  done(result);
}

void TMessageForm::ShowHelp() {
  if (HelpViewer()) HelpViewer()(FHelpFile, FHelpContext);
}

void TMessageForm::keyPressEvent(QKeyEvent* event) { HandleKeyDown(event); }

void TMessageForm::HandleKeyDown(QKeyEvent* event) {
  // The keypad flag is masked off, then Ctrl must be the only modifier: Ctrl+Shift+C goes on to
  // QDialog.
  if (event->key() == Qt::Key_C && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
    Ui().Beep();
    CopyTextToClipboard();
    event->accept();
    return;
  }
  // Escape is consumed even without a cancel button, so QDialog's own rejection does not run and
  // the box stays open.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    if (FCancelButton) Finish(FCancelResult);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Closed by the window's close button: as if cancelled.
void TMessageForm::closeEvent(QCloseEvent* event) {
  if (!FFinished) FModalResult = mrCancel;
  FFinished = true;
  QDialog::closeEvent(event);
}

// Returns the form's own result rather than that of exec(), which knows nothing of mrCancel set by
// closeEvent. Without a check box request.Checked is left alone.
int32_t ShowMessageForm(MessageDialogRequest& request) {
  TMessageForm form(request, QApplication::activeWindow());
  form.setModal(true);
  form.exec();
  if (form.CheckBox()) request.Checked = form.Checked();
  return form.Finished() ? form.ModalResult() : mrCancel;
}

}  // namespace navo
