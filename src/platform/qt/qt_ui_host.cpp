/*
 * Serves the application's requests for boxes, file dialogs, cursor, clipboard and screen size
 * with Qt's widgets. Helpers translate the platform's icons, buttons and filters into Qt's terms
 * and the clicked button back into an mr code. The dialogs that fill a caller's string leave it
 * untouched when the user cancels. The one state kept between calls is FCursor, which pairs the
 * wait cursor's setting with its removal.
 */
#include "platform/qt/qt_ui_host.h"

#include "platform/qt/message_form.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_convert.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <array>
#include <memory>
#include <vector>

namespace navo {

namespace {

// A box's caption: the caller's, or the program's name where the caller gives none.
QString BoxCaption(const std::string& caption) { return ToQt(caption.empty() ? ApplicationTitle() : caption); }

// The window a box is shown over, so it stays in front of the suite's windows.
QWidget* BoxParent() { return QApplication::activeWindow(); }

QMessageBox::Icon ToQtIcon(TMessageBoxIcon icon) {
  switch (icon) {
    case TMessageBoxIcon::Information: return QMessageBox::Information;
    case TMessageBoxIcon::Warning: return QMessageBox::Warning;
    case TMessageBoxIcon::Error: return QMessageBox::Critical;
    case TMessageBoxIcon::Question: return QMessageBox::Question;
    case TMessageBoxIcon::None: break;
  }
  // None ends up here, as does a value outside the enumeration.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(TMessageBoxButtons buttons) {
  switch (buttons) {
    case TMessageBoxButtons::Ok: return QMessageBox::Ok;
    case TMessageBoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case TMessageBoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case TMessageBoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Turns Qt's button into the mr code callers compare with. It knows more buttons than ToQtButtons
// can put on a box.
int32_t ResultOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::YesToAll: return mrYesToAll;
    case QMessageBox::NoToAll: return mrNoToAll;
    // Covers NoButton as well, so a box closed without a standard button counts as cancelled.
    default: return mrCancel;
  }
}

int32_t RunBox(QMessageBox& box) {
  box.exec();
  // clickedButton is valid only after exec returns; the box, not exec's return value, is asked
  // which button ended it.
  return ResultOf(box.standardButton(box.clickedButton()));
}

}  // namespace

QtUiHost::~QtUiHost() {
  // Qt keeps override cursors on a stack for the whole application, so a wait cursor still set
  // would outlive the host. Without an application object there is nothing left to restore.
  if (FCursor == TCursor::crHourGlass && QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

void QtUiHost::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, BoxCaption(""), ToQt(text), QMessageBox::Ok, BoxParent());
  box.exec();
}

int32_t QtUiHost::MessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                             TMessageBoxIcon icon) {
  QMessageBox box(ToQtIcon(icon), BoxCaption(caption), ToQt(text), ToQtButtons(buttons), BoxParent());
  return RunBox(box);
}

// The suite's own message dialog form: translated title and captions, Ctrl+C, check box.
int32_t QtUiHost::MessageDialog(MessageDialogRequest& request) { return ShowMessageForm(request); }

// True means OK was chosen, even with an empty text; value then becomes empty.
bool QtUiHost::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  bool ok = false;
  const QString text = QInputDialog::getText(BoxParent(), BoxCaption(caption), ToQt(prompt), QLineEdit::Normal,
                                             ToQt(value), &ok);
  if (!ok) return false;
  value = text.toStdString();
  return true;
}

void QtUiHost::SetCursor(TCursor cursor) {
  // Repeating a cursor must not push a second override: two hourglass calls followed by one
  // default call still end with the normal cursor.
  if (cursor == FCursor) return;
  if (cursor == TCursor::crHourGlass) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  FCursor = cursor;
}

// Handles the events pending now and returns. Their handlers run inside this call, so a caller can
// be re-entered and must have its state in order first.
void QtUiHost::ProcessMessages() { QCoreApplication::processEvents(); }

void QtUiHost::Beep() { QApplication::beep(); }

TScreenSize QtUiHost::ScreenSize() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kDefaultScreenSize;
  const QSize size = screen->size();
  // A screen that reports an empty size is treated like no screen, so callers can divide by the
  // result.
  if (size.width() <= 0 || size.height() <= 0) return kDefaultScreenSize;
  return {size.width(), size.height()};
}

void QtUiHost::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(ToQt(text)); }

std::string QtUiHost::ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtUiHost::SetClipboardHtml(const std::string& html, const std::string& plainText) {
  // Both forms travel in one object, because a second call to the clipboard would replace the
  // first. A program that does not take HTML can then paste the plain text.
  auto data = std::make_unique<QMimeData>();
  data->setHtml(ToQt(html));
  data->setText(ToQt(plainText));
  QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard takes ownership
}

// Cuts the filter at the bars, then joins each description with its patterns.
// "Pictures|*.jpg;*.bmp" becomes "Pictures (*.jpg *.bmp)", and further pairs follow after ";;". An
// empty filter gives an empty result.
std::string QtFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // A bar at the very end adds no empty part: "A|*.a|" gives the two parts "A" and "*.a".
  while (start < filter.size()) {
    const auto bar = filter.find('|', start);
    const auto end = bar == std::string::npos ? filter.size() : bar;
    parts.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  std::string result;
  // Steps by pairs; a last description without a pattern is left out.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    // The suite separates patterns by semicolons, Qt by blanks.
    for (char& c : patterns) {
      if (c == ';') c = ' ';
    }
    std::string entry = parts[i];
    // A description that has a bracket is kept as it is, and Qt takes the patterns from that
    // bracket; the pattern part of the pair is then not used.
    if (entry.find('(') == std::string::npos) {
      // "Version 4.38 |*.nbm" shows as "Version 4.38 (*.nbm)", without a double blank.
      entry.erase(entry.find_last_not_of(' ') + 1);
      entry += " (" + patterns + ")";
    }
    if (!result.empty()) result += ";;";
    result += entry;
  }
  return result;
}

bool QtUiHost::OpenFileDialog(const std::string& initialFolder, const std::string& filter,
                                   std::string& fileName) {
  const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                      QString::fromStdString(initialFolder),
                                                      QString::fromStdString(QtFileFilter(filter)));
  // Qt answers a cancelled dialog with an empty name.
  if (chosen.isEmpty()) return false;
  fileName = chosen.toStdString();
  return true;
}

bool QtUiHost::SaveFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) {
  // Qt's save dialog asks before an existing file is replaced.
  const QString proposed = QDir(QString::fromStdString(initialFolder)).filePath(QString::fromStdString(fileName));
  const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), proposed,
                                                      QString::fromStdString(QtFileFilter(filter)));
  if (chosen.isEmpty()) return false;
  fileName = chosen.toStdString();
  return true;
}

// As SaveFileDialog, but also carries the chosen filter in and out through filterIndex, which
// counts from 1. With 2 passed in, the second entry is preselected; if the user switches to the
// third, indexOf finds 2 and filterIndex becomes 3.
bool QtUiHost::SaveFileDialogFiltered(const std::string& initialFolder, const std::string& filter,
                                      std::string& fileName, int32_t& filterIndex) {
  const QString proposed = QDir(QString::fromStdString(initialFolder)).filePath(QString::fromStdString(fileName));
  const QStringList entries = QString::fromStdString(QtFileFilter(filter)).split(";;");
  // value gives an empty string for an index outside the list, so a filterIndex of 0 preselects
  // nothing instead of failing.
  QString selected = entries.value(filterIndex - 1);
  const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), proposed,
                                                      entries.join(";;"), &selected);
  if (chosen.isEmpty()) return false;
  fileName = chosen.toStdString();
  // The dialog reports the filter by its text, so of two identical entries the first one is found.
  const int32_t index = static_cast<int32_t>(entries.indexOf(selected));
  // A text that is not in the list leaves the caller's index as it was.
  if (index >= 0) filterIndex = index + 1;
  return true;
}

// True means the desktop accepted the request; the file manager may still fail to open the folder.
bool QtUiHost::ShowFolder(const std::string& folder) {
  // The desktop's own file manager, as the user would open the folder by hand; the
  // folder is handed over as a file URL, never as a command line.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

}  // namespace navo
