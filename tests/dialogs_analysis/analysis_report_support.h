// What the hydrostatic analysis windows' tests share: the box barge afloat in water of
// 1.025 with its main particulars set and a design draught of 4 m, and the tables of an
// HTML report as Qt's HTML reader lays them out.
#pragma once

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <string>
#include <vector>

#include "ship/ship.h"
#include "support/box_hull.h"

namespace navo::test {

using TReportTable = std::vector<std::vector<std::string>>;

// The creased box L 100 x B x D 10, unchanged since.
inline void BuildAnalysisBarge(TNavoShip& Ship, float B) {
  BuildCreasedBoxBarge(Ship, 100, B, 10);
  TNavoProjectSettings& p = Ship.ProjectSettings();
  p.SetProjectDraft(4);
  p.SetProjectWaterRelativeDensity(1.025f);
  p.FMainparticularsHasBeenset = true;
  Ship.SetFileChanged(false);
}

// Every table of the report, cell texts trimmed.
inline std::vector<TReportTable> ReportTables(const std::vector<std::string>& Lines) {
  std::string html;
  for (const std::string& l : Lines) html += l + "\n";
  QTextDocument doc;
  doc.setHtml(QString::fromStdString(html));
  std::vector<TReportTable> tables;
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    TReportTable t(static_cast<size_t>(table->rows()));
    for (int r = 0; r < table->rows(); ++r)
      for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        QTextCursor from = cell.firstCursorPosition();
        from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        t[static_cast<size_t>(r)].push_back(from.selectedText().trimmed().toStdString());
      }
    tables.push_back(std::move(t));
  }
  return tables;
}

// The rows under the three head rows of the hydrostatics report's draught table, its
// columns in order: a table the page cannot hold is split into tables that each repeat
// the draught, and they are joined again here. Empty without such a table.
inline TReportTable DraftRows(const std::vector<std::string>& Lines) {
  TReportTable rows;
  for (const TReportTable& t : ReportTables(Lines)) {
    if (t.size() <= 3 || t[1].empty() || t[1][0] != "Draught") continue;
    const TReportTable body(t.begin() + 3, t.end());
    if (rows.empty()) {
      rows = body;
      continue;
    }
    if (body.size() != rows.size()) return {};
    for (size_t r = 0; r < rows.size(); ++r) rows[r].insert(rows[r].end(), body[r].begin() + 1, body[r].end());
  }
  return rows;
}

}  // namespace navo::test
