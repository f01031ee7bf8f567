// Where table cells land in the grid: the layout's placement is judged against the
// plain rule (scan rows from the top, columns from the left, take the first empty block)
// written out here cell by cell, over hand-made and generated row- and column-spanning
// tables, with and without sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "platform/recording_canvas.h"
#include "report/html_document.h"
#include "report/html_layout.h"

namespace navo {
namespace {

// The cells of a table in reading order: the rows of its sections and its own rows.
std::vector<TNavoHTML_TD*> CellsInOrder(TNavoHTML_TABLE& table) {
  std::vector<TNavoHTML_TD*> cells;
  auto visitRow = [&](TNavoHTMLObject& row) {
    for (int32_t i = 0; i < row.ChildCount(); ++i)
      if (auto* cell = dynamic_cast<TNavoHTML_TD*>(row.Child(i))) cells.push_back(cell);
  };
  for (int32_t i = 0; i < table.ChildCount(); ++i) {
    TNavoHTMLObject* part = table.Child(i);
    if (dynamic_cast<TNavoHTML_TR*>(part)) visitRow(*part);
    if (dynamic_cast<TNavoHTML_TableSection*>(part))
      for (int32_t r = 0; r < part->ChildCount(); ++r)
        if (dynamic_cast<TNavoHTML_TR*>(part->Child(r))) visitRow(*part->Child(r));
  }
  return cells;
}

// The rule as it reads, one place at a time.
std::vector<THTMLGridRect> PlainPlacement(const std::vector<TNavoHTML_TD*>& cells, int32_t rows, int32_t columns) {
  std::vector<std::vector<bool>> taken(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns)));
  std::vector<THTMLGridRect> placed;
  for (const TNavoHTML_TD* cell : cells) {
    const int32_t cs = cell->FColSpan, rs = cell->FRowSpan;
    THTMLGridRect dest;
    for (int32_t r = 0; r + rs <= rows && dest.Left < 0; ++r) {
      const auto& row = taken[static_cast<size_t>(r)];
      if (std::all_of(row.begin(), row.end(), [](bool t) { return t; })) continue;
      for (int32_t c = 0; c + cs <= columns && dest.Left < 0; ++c) {
        bool free = true;
        for (int32_t y = r; y < r + rs; ++y)
          for (int32_t x = c; x < c + cs; ++x) free = free && !taken[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (free) dest = {c, r, c + cs, r + rs};
      }
    }
    for (int32_t y = dest.Top; dest.Left >= 0 && y < dest.Bottom; ++y)
      for (int32_t x = dest.Left; x < dest.Right; ++x) taken[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
    placed.push_back(dest);
  }
  return placed;
}

// Lays the page out and compares every cell of its first table with the plain rule.
void ExpectPlainPlacement(const std::string& html) {
  TNavoHTMLDocument document;
  document.ParseText(html);
  TRecordingCanvas measure;
  THTMLLayout layout(document, measure);
  std::vector<std::unique_ptr<TReportPage>> pages;
  layout.CreatePreview(pages);
  TNavoHTML_TABLE* table = nullptr;
  TNavoHTMLObject* body = document.Body();
  for (int32_t i = 0; body && i < body->ChildCount() && !table; ++i)
    table = dynamic_cast<TNavoHTML_TABLE*>(body->Child(i));
  ASSERT_NE(table, nullptr) << html;
  const THTMLTableLayout* laid = layout.TableLayout(table);
  ASSERT_NE(laid, nullptr) << html;
  ASSERT_TRUE(laid->Ready) << html;
  const std::vector<TNavoHTML_TD*> cells = CellsInOrder(*table);
  const std::vector<THTMLGridRect> expected = PlainPlacement(cells, laid->Rows, laid->Columns);
  bool anyLeftOut = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const THTMLGridRect& got = cells[i]->FDest;
    const THTMLGridRect& want = expected[i];
    EXPECT_TRUE(got.Left == want.Left && got.Top == want.Top && got.Right == want.Right && got.Bottom == want.Bottom)
        << "cell " << i << " at (" << got.Left << "," << got.Top << ")-(" << got.Right << "," << got.Bottom
        << "), the rule gives (" << want.Left << "," << want.Top << ")-(" << want.Right << "," << want.Bottom
        << ") in " << html;
    anyLeftOut = anyLeftOut || want.Left < 0;
  }
  const bool complained = std::find(layout.Messages().begin(), layout.Messages().end(),
                                    GetUserString(kNoSpaceForCellMessage)) != layout.Messages().end();
  EXPECT_EQ(complained, anyLeftOut) << html;
}

std::string Cell(int32_t colSpan, int32_t rowSpan) {
  return "<td colspan=" + std::to_string(colSpan) + " rowspan=" + std::to_string(rowSpan) + ">x</td>";
}

TEST(TablePlacement, HandMadeTablesFollowTheRule) {
  const char* const cases[] = {
      "<tr><td>a</td><td>b</td></tr><tr><td>c</td></tr>",
      "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>d</td><td>e</td></tr>",
      "<tr><td colspan=3>head</td></tr><tr><td>a</td><td rowspan=3>b</td><td>c</td></tr><tr><td>d</td></tr>",
      // A gap at the end of the first row that the wider cells after it never fill.
      "<tr><td>a</td><td>b</td><td>c</td></tr><tr><td colspan=2>d</td><td colspan=2>e</td></tr>"
      "<tr><td colspan=2>f</td><td colspan=2>g</td></tr><tr><td>late</td></tr>",
      // Row spans that would leave the grid, and a cell that finds no place at all.
      "<tr><td>a</td></tr><tr><td rowspan=2>b</td><td rowspan=5>c</td></tr>",
      "<THEAD><tr><td colspan=2 rowspan=2>h</td><td>i</td></tr></THEAD>"
      "<TBODY><tr><td>j</td><td>k</td></tr><tr><td colspan=3>l</td></tr></TBODY><tr><td>m</td></tr>",
  };
  for (const char* rows : cases) ExpectPlainPlacement(std::string("<html><body><table>") + rows + "</table>");
}

TEST(TablePlacement, GeneratedSpanningTablesFollowTheRule) {
  std::mt19937 random(20261214);
  auto pick = [&](uint32_t n) { return static_cast<int32_t>(random() % n); };
  for (int table = 0; table < 300; ++table) {
    std::string html = "<html><body><table>";
    const int32_t sections = pick(3);
    for (int32_t s = 0; s <= sections; ++s) {
      const bool inSection = sections > 0;
      if (inSection) html += s == 0 ? "<THEAD>" : "<TBODY>";
      for (int32_t r = 1 + pick(5); r > 0; --r) {
        html += "<tr>";
        for (int32_t c = 1 + pick(6); c > 0; --c) {
          const int32_t colSpan = pick(4) == 0 ? 2 + pick(3) : 1;
          const int32_t rowSpan = pick(4) == 0 ? 2 + pick(2) : 1;
          html += Cell(colSpan, rowSpan);
        }
        html += "</tr>";
      }
      if (inSection) html += s == 0 ? "</THEAD>" : "</TBODY>";
    }
    ExpectPlainPlacement(html + "</table></body></html>");
  }
}

}  // namespace
}  // namespace navo
