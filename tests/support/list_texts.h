// The texts of a list box's items, in order, for comparing with what a test expects.
#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace navo::test {

inline std::vector<std::string> ListTexts(const QListWidget& List) {
  std::vector<std::string> texts;
  for (int i = 0; i < List.count(); ++i) texts.push_back(List.item(i)->text().toStdString());
  return texts;
}

}  // namespace navo::test
