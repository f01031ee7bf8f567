/*
 * Turns the suite's filter text into Qt's form and asks for a file to open through Qt's own
 * dialog.
 */
#include "translation/editor_ui_host.h"

#include <QApplication>
#include <QFileDialog>

#include <vector>

namespace navo {

// A bar at the very end starts no further part, and a description left without a pattern is
// dropped. "All|*.a;*.b" becomes "All (*.a *.b)", since Qt parts patterns by spaces.
std::string QtFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start < filter.size()) {
    const auto bar = filter.find('|', start);
    const auto end = bar == std::string::npos ? filter.size() : bar;
    parts.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  std::string result;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    for (char& c : patterns) {
      if (c == ';') c = ' ';
    }
    std::string entry = parts[i];
    if (entry.find('(') == std::string::npos) entry += " (" + patterns + ")";
    if (!result.empty()) result += ";;";
    result += entry;
  }
  return result;
}

bool TEditorUiHost::OpenFileDialog(const std::string& initialFolder, const std::string& filter,
                                   std::string& fileName) {
  const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                      QString::fromStdString(initialFolder),
                                                      QString::fromStdString(QtFileFilter(filter)));
  // Qt returns an empty name on cancel; fileName then keeps the caller's value.
  if (chosen.isEmpty()) return false;
  fileName = chosen.toStdString();
  return true;
}

}  // namespace navo
