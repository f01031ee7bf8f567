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

#include <algorithm>
#include <array>

#include "platform/message_dialog_text.h"

namespace navo {

namespace {

constexpr int kIconSize = 32;

// The platform's rounded a * b / c.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long half = (product >= 0) == (c > 0) ? std::abs(c) / 2 : -(std::abs(c) / 2);
  return static_cast<int>((product + half) / c);
}

// Button widths measured once per kind and kept for the life of the process.
std::array<int, kMsgDlgBtnCount>& MeasuredButtonWidths() {
  static std::array<int, kMsgDlgBtnCount> widths{};
  return widths;
}

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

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
      return QStyle::SP_CustomBase;  // none
  }
}

QRect ScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

bool Requested(TMsgDlgButtons buttons, int kind) { return buttons & (1u << kind); }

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
  MessageDialogRequest request = source;
  FillMessageDialogTexts(request);
  for (int32_t kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    std::string& caption = request.ButtonCaptions[static_cast<size_t>(kind)];
    if (caption.empty()) caption = MessageDialogEnglishCaption(static_cast<TMsgDlgBtn>(kind));
  }
  FTitle = request.Title.empty() ? QGuiApplication::applicationDisplayName().toStdString() : request.Title;
  FMessage = request.Msg;
  FHelpFile = request.HelpFileName;
  FHelpContext = request.HelpCtx;
  setObjectName("TMessageForm");
  setFont(QApplication::font("QMessageBox"));
  setLayoutDirection(QApplication::layoutDirection());
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(ToQt(FTitle));

  const QFontMetrics metrics(font());
  const auto [cx, cy] = GetAverageCharSize(metrics);
  const int horzMargin = MulDiv(10, cx, 4);
  const int vertMargin = MulDiv(10, cy, 8);
  const int horzSpacing = MulDiv(10, cx, 4);
  const int vertSpacing = MulDiv(10, cy, 8);
  int buttonWidth = MulDiv(50, cx, 4);
  const int buttonHeight = MulDiv(18, cy, 8);
  const int buttonSpacing = MulDiv(4, cx, 4);

  int buttonCount = 0;
  for (int kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    if (!Requested(request.Buttons, kind)) continue;
    ++buttonCount;
    int& measured = MeasuredButtonWidths()[static_cast<size_t>(kind)];
    if (measured == 0) measured = metrics.horizontalAdvance(ToQt(request.ButtonCaptions[static_cast<size_t>(kind)])) + 8;
    buttonWidth = std::max(buttonWidth, measured);
  }

  const QRect screen = ScreenGeometry();
  const QRect wrapArea(0, 0, screen.width() / 2, 0);
  const int textFlags = Qt::TextWordWrap | Qt::TextExpandTabs;
  const QRect textRect = metrics.boundingRect(wrapArea, textFlags, ToQt(FMessage));
  const int textWidth = textRect.right() + 1;
  const int textHeight = FMessage.empty() ? 0 : textRect.bottom() + 1;

  const bool withIcon = IconOf(request.DlgType) != QStyle::SP_CustomBase;
  int iconTextWidth = textWidth;
  int iconTextHeight = textHeight;
  if (withIcon) {
    iconTextWidth += horzSpacing + kIconSize;
    iconTextHeight = std::max(iconTextHeight, kIconSize);
  }
  const int buttonGroupWidth = buttonCount > 0 ? buttonWidth * buttonCount + buttonSpacing * (buttonCount - 1) : 0;

  int boxWidth = 0;
  int boxHeight = 0;
  if (request.WithCheckBox) {
    FCheckBox = new QCheckBox(ToQt(request.CheckText), this);
    FCheckBox->setChecked(request.Checked);
    const QRect checkRect = metrics.boundingRect(wrapArea, textFlags, ToQt(request.CheckText));
    boxWidth = checkRect.right() + 1 + 25;
    boxHeight = FCheckBox->sizeHint().height();
  }

  const int clientWidth = std::max({std::max(iconTextWidth, buttonGroupWidth) + 2 * horzMargin, boxWidth + 10});
  const int clientHeight = iconTextHeight + buttonHeight + vertSpacing + 2 * vertMargin + boxHeight;
  setFixedSize(clientWidth, clientHeight);
  if (FCheckBox) {
    FCheckBox->setGeometry((clientWidth - boxWidth) / 2, vertMargin + iconTextHeight + vertSpacing - 5, boxWidth,
                           boxHeight);
  }

  // Centred on the screen unless the caller places it.
  int left = screen.width() / 2 - clientWidth / 2;
  int top = screen.height() / 2 - clientHeight / 2;
  if (source.X >= 0) left = source.X;
  if (source.Y >= 0) top = source.Y;
  move(left, top);

  if (withIcon) {
    auto* image = new QLabel(this);
    image->setObjectName("Image");
    image->setPixmap(style()->standardIcon(IconOf(request.DlgType), nullptr, this).pixmap(kIconSize, kIconSize));
    image->setGeometry(horzMargin, vertMargin, kIconSize, kIconSize);
  }

  Message = new QLabel(ToQt(FMessage), this);
  Message->setObjectName("Message");
  Message->setWordWrap(true);
  Message->setTextFormat(Qt::PlainText);
  Message->setTextInteractionFlags(Qt::NoTextInteraction);
  int messageLeft = iconTextWidth - textWidth + horzMargin;
  if (layoutDirection() == Qt::RightToLeft) messageLeft = clientWidth - messageLeft - textWidth;
  Message->setGeometry(messageLeft, vertMargin, textWidth, textHeight);

  const int defaultKind = Requested(request.Buttons, mbOK) ? mbOK : Requested(request.Buttons, mbYes) ? mbYes : mbRetry;
  const int cancelKind = Requested(request.Buttons, mbCancel) ? mbCancel
                         : Requested(request.Buttons, mbNo)   ? mbNo
                                                              : mbOK;
  int x = (clientWidth - buttonGroupWidth) / 2;
  const int y = iconTextHeight + vertMargin + vertSpacing + boxHeight;
  for (int kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    if (!Requested(request.Buttons, kind)) continue;
    const auto btn = static_cast<TMsgDlgBtn>(kind);
    const std::string& caption = request.ButtonCaptions[static_cast<size_t>(kind)];
    auto* button = new QPushButton(ToQt(caption), this);
    button->setObjectName(MessageDialogButtonName(btn));
    button->setGeometry(x, y, buttonWidth, buttonHeight);
    button->setAutoDefault(true);  // Enter presses the focused button, else the default one
    if (kind == defaultKind) {
      button->setDefault(true);
      FDefaultButton = button;
    }
    if (kind == cancelKind) {
      FCancelButton = button;
      FCancelResult = MessageDialogButtonResult(btn);
    }
    if (btn == mbHelp) {
      connect(button, &QPushButton::clicked, this, [this] { ShowHelp(); });
    } else {
      const int32_t result = MessageDialogButtonResult(btn);
      connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
    }
    FButtons.push_back(button);
    FButtonCaptions.push_back(caption);
    x += buttonWidth + buttonSpacing;
  }
  if (FDefaultButton) FDefaultButton->setFocus();
}

bool TMessageForm::Checked() const { return FCheckBox && FCheckBox->isChecked(); }

std::string TMessageForm::GetDialogText() const { return MessageDialogText(FTitle, FMessage, FButtonCaptions); }

void TMessageForm::CopyTextToClipboard() { Ui().SetClipboardText(GetDialogText()); }

void TMessageForm::Finish(int32_t result) {
  FModalResult = result;
  FFinished = true;
  done(result);
}

void TMessageForm::ShowHelp() {
  if (HelpViewer()) HelpViewer()(FHelpFile, FHelpContext);
}

void TMessageForm::keyPressEvent(QKeyEvent* event) { HandleKeyDown(event); }

void TMessageForm::HandleKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_C && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
    Ui().Beep();
    CopyTextToClipboard();
    event->accept();
    return;
  }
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

int32_t ShowMessageForm(MessageDialogRequest& request) {
  TMessageForm form(request, QApplication::activeWindow());
  form.setModal(true);
  form.exec();
  if (form.CheckBox()) request.Checked = form.Checked();
  return form.Finished() ? form.ModalResult() : mrCancel;
}

}  // namespace navo
