// The report layout on the recording canvas's fixed metric (each character half the
// font height wide), so table widths, rules and page breaks can be checked exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "platform/recording_canvas.h"
#include "report/html_document.h"
#include "report/html_layout.h"

namespace navo {
namespace {

struct TLaidOut {
  std::unique_ptr<TNavoHTMLDocument> Document = std::make_unique<TNavoHTMLDocument>();
  TRecordingCanvas Measure;
  std::unique_ptr<THTMLLayout> Layout;
  std::vector<std::unique_ptr<TReportPage>> Pages;
};

std::unique_ptr<TLaidOut> LaidOut(const std::string& html, const THTMLPageSetup& setup = {}) {
  auto result = std::make_unique<TLaidOut>();
  result->Document->ParseText(html);
  result->Layout = std::make_unique<THTMLLayout>(*result->Document, result->Measure, setup);
  result->Layout->Footer.MidText = "today";
  result->Layout->CreatePreview(result->Pages);
  return result;
}

template <typename T>
T* FirstElementOf(const TNavoHTMLObject& element) {
  for (int32_t i = 0; i < element.ChildCount(); ++i) {
    if (auto* found = dynamic_cast<T*>(element.Child(i))) return found;
    if (T* found = FirstElementOf<T>(*element.Child(i))) return found;
  }
  return nullptr;
}

// The text a fixed-metric canvas measures: every character half the font height wide.
int32_t FixedWidth(const std::string& text, int32_t fontHeight) {
  return static_cast<int32_t>(text.size()) * std::max(1, fontHeight / 2);
}

// Times 8 points at 300 dots per inch: 11 pixels at 96, times 3.125.
constexpr int32_t kBodyFontHeight = 34;
constexpr double kPrintScale = 300.0 / 96.0;

int32_t RoundEven(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

TEST(HTMLLayout, OneCellTableIsItsWordWithPaddingAndGaps) {
  auto laid = LaidOut("<html><body><table><tr><td>Draft</td></tr></table></body></html>");
  const auto* table = FirstElementOf<TNavoHTML_TABLE>(*laid->Document);
  ASSERT_NE(table, nullptr);
  const THTMLTableLayout* layout = laid->Layout->TableLayout(table);
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->Ready);
  const int32_t word = FixedWidth("Draft ", kBodyFontHeight) + 1;
  const int32_t padding = RoundEven((1 + 2) * 2 * kPrintScale);
  const int32_t gap = RoundEven((1 + 1) * kPrintScale);  // one column counts once
  EXPECT_EQ(layout->ColWidths, std::vector<int32_t>{word + padding});
  EXPECT_EQ(layout->Width, word + padding + gap);
}

TEST(HTMLLayout, SpanningHeaderWidensColumnsEvenly) {
  auto laid = LaidOut(
      "<html><body><table><THEAD><tr><td colspan=3>A very long heading over three narrow columns</td></tr>"
      "</THEAD><TBODY><tr><td>a</td><td>bb</td><td>c</td></tr></TBODY></table></body></html>");
  const auto* table = FirstElementOf<TNavoHTML_TABLE>(*laid->Document);
  const THTMLTableLayout* layout = laid->Layout->TableLayout(table);
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->ColWidths.size(), 3u);
  // Each word is measured with a space after it and one pixel more.
  int32_t heading = RoundEven(6 * kPrintScale);
  for (const char* word : {"A", "very", "long", "heading", "over", "three", "narrow", "columns"})
    heading += FixedWidth(std::string(word) + " ", kBodyFontHeight) + 1;
  const int32_t average = heading / 3;
  int32_t total = 0;
  for (int32_t w : layout->ColWidths) {
    EXPECT_LE(w, average);
    EXPECT_GE(w, average - 2);
    total += w;
  }
  EXPECT_GE(total, heading - 3);
}

// A title over columns that are already wider than it takes nothing from them: a narrow
// column (a unit) keeps the width of its own words, as it has without the title (the
// report's wave table printed "45.000 m)").
TEST(HTMLLayout, ANarrowSpanningTitleLeavesTheColumnsTheirWidths) {
  const std::string rows =
      "<TBODY><tr><td>Wave top location</td><td>30.000</td><td>(m)</td></tr>"
      "<tr><td>Wave length</td><td>45.000</td><td>(m)</td></tr></TBODY></table></body></html>";
  auto titled = LaidOut("<html><body><table><THEAD><tr><td colspan=3><b><font size=\"+1\">Wave settings</font></b></td></tr></THEAD>" + rows);
  auto plain = LaidOut("<html><body><table>" + rows);
  const THTMLTableLayout* withTitle = titled->Layout->TableLayout(FirstElementOf<TNavoHTML_TABLE>(*titled->Document));
  const THTMLTableLayout* without = plain->Layout->TableLayout(FirstElementOf<TNavoHTML_TABLE>(*plain->Document));
  ASSERT_NE(withTitle, nullptr);
  ASSERT_NE(without, nullptr);
  EXPECT_EQ(withTitle->ColWidths, without->ColWidths);
}

TEST(HTMLLayout, HalfRuleIsCentred) {
  THTMLPageSetup setup;
  setup.Width = 2440;  // margins of 220 leave a text area of 2000 pixels
  auto laid = LaidOut("<html><body><hr width=\"50%\" size=2></body></html>", setup);
  ASSERT_EQ(laid->Layout->PageRect().Right - laid->Layout->PageRect().Left, 2000);
  ASSERT_EQ(laid->Pages.size(), 1u);
  std::vector<TCanvasRecord> lines;
  for (const TCanvasRecord& r : laid->Pages[0]->RecordsOf(TCanvasCall::LineTo))
    if (r.Pen.Color == 0xC0C0C0) lines.push_back(r);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points[0].X, 720);
  EXPECT_EQ(lines[0].Points[1].X, 1720);
  EXPECT_EQ(lines[0].Pen.Width, RoundEven(2 * kPrintScale));
}

// A report that fills Lines lines of text and then a table of Rows rows.
std::string TextThenTable(int lines, int rows) {
  std::string html = "<html><body>";
  for (int i = 0; i < lines; ++i) html += "line" + std::to_string(i) + "<br>";
  html += "<table border=1>";
  for (int i = 0; i < rows; ++i) html += "<tr><td>row" + std::to_string(i) + "</td></tr>";
  return html + "</table></body></html>";
}

// The page each text was written on, 0-based; -1 when none.
int PageOf(const TLaidOut& laid, const std::string& text) {
  for (size_t p = 0; p < laid.Pages.size(); ++p) {
    const std::vector<std::string> texts = laid.Pages[p]->Texts();
    if (std::find(texts.begin(), texts.end(), text) != texts.end()) return static_cast<int>(p);
  }
  return -1;
}

TEST(HTMLLayout, TablesMoveWholeOrSplitBetweenRows) {
  // Find how many lines fill the first page.
  auto probe = LaidOut(TextThenTable(200, 0));
  int firstOnSecond = 0;
  while (PageOf(*probe, "line" + std::to_string(firstOnSecond)) == 0) ++firstOnSecond;
  ASSERT_GT(firstOnSecond, 20);

  // Starting within the last eighth of the page, a short table moves whole.
  auto late = LaidOut(TextThenTable(firstOnSecond - 2, 5));
  EXPECT_EQ(PageOf(*late, "line" + std::to_string(firstOnSecond - 3)), 0);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(PageOf(*late, "row" + std::to_string(r)), 1) << r;

  // Starting higher, a long table splits between rows; the next page starts at the top.
  auto early = LaidOut(TextThenTable(firstOnSecond / 2, 200));
  EXPECT_EQ(PageOf(*early, "row0"), 0);
  int firstRowOnNext = 0;
  while (PageOf(*early, "row" + std::to_string(firstRowOnNext)) == 0) ++firstRowOnNext;
  EXPECT_EQ(PageOf(*early, "row" + std::to_string(firstRowOnNext)), 1);
  const auto* table = FirstElementOf<TNavoHTML_TABLE>(*early->Document);
  const TNavoHTML_TR* row = nullptr;
  for (int32_t i = 0; i < table->ChildCount() && !row; ++i)
    if (i == firstRowOnNext) row = dynamic_cast<const TNavoHTML_TR*>(table->Child(i));
  ASSERT_NE(row, nullptr);
  const TRect cell = early->Layout->CellRect(dynamic_cast<const TNavoHTML_TD*>(row->Child(0)));
  EXPECT_EQ(cell.Top, early->Layout->PageRect().Top);
  // No row is cut by the page's bottom.
  for (int32_t i = 0; i < table->ChildCount(); ++i) {
    const auto* td = dynamic_cast<const TNavoHTML_TD*>(table->Child(i)->Child(0));
    EXPECT_LE(early->Layout->CellRect(td).Bottom, early->Layout->PageRect().Bottom) << i;
  }
}

TEST(HTMLLayout, OneTableReportIsOnePageEndingInPageOne) {
  auto laid = LaidOut(
      "<html><body><table border=1 Title=\"T\"><tr><td>Draft</td><td>2.5</td></tr></table></body></html>");
  ASSERT_EQ(laid->Pages.size(), 1u);
  const std::vector<std::string> texts = laid->Pages[0]->Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Draft"), texts.end());
  // The footer's last text is the page number.
  std::vector<std::string> footer;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "today"), texts.end());
  EXPECT_TRUE(laid->Layout->Messages().empty());
}

TEST(HTMLLayout, PageMetricsWithoutAPrinter) {
  auto laid = LaidOut("<html><body>x</body></html>");
  ASSERT_EQ(laid->Pages.size(), 1u);
  EXPECT_EQ(laid->Pages[0]->Width(), 2399);
  EXPECT_EQ(laid->Pages[0]->Height(), 3349);
  EXPECT_EQ(laid->Layout->PageRect().Left, 216);
  const std::vector<TCanvasRecord> texts = laid->Pages[0]->RecordsOf(TCanvasCall::TextOut);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().Points[0].Y, 151);  // the header's left text at the top margin
}

TEST(HTMLLayout, MeasuringEqualsDrawingForSpanningRows) {
  auto laid = LaidOut(
      "<html><body><table><tr><td rowspan=2>a<br>b<br>c<br>d<br>e<br>f</td><td>x</td></tr>"
      "<tr><td>y</td></tr><tr><td>z</td><td>w</td></tr></table></body></html>");
  const auto* table = FirstElementOf<TNavoHTML_TABLE>(*laid->Document);
  const THTMLTableLayout* layout = laid->Layout->TableLayout(table);
  ASSERT_NE(layout, nullptr);
  const auto* tall = FirstElementOf<TNavoHTML_TD>(*table);
  const TRect r = laid->Layout->CellRect(tall);
  // The last of its six lines lies within the cell.
  int32_t lastY = 0;
  for (const TCanvasRecord& rec : laid->Pages[0]->RecordsOf(TCanvasCall::TextOut))
    if (rec.Text == "f") lastY = rec.Points[0].Y;
  EXPECT_GT(lastY, r.Top);
  EXPECT_LE(lastY + kBodyFontHeight, r.Bottom);
}

TEST(HTMLLayout, OddStructuresAreLaidOutWithoutHarm) {
  const char* const cases[] = {
      "<html><body><tr><td>loose row</td></tr><td>loose cell</td></body></html>",
      "<html><body><table><td>cell directly in table</td><tr><td>a<td>nested cell</td></td></tr></table></body>",
      "<html><body><table><tr><td><table><tr><td>inner</td><td colspan=2>x</td></tr></table></td></tr></table>",
      "<html><body><table><tr><td colspan=1000 rowspan=1000>big</td></tr></table></body></html>",
      "<html><body><table><tr></tr></table><table></table><blockquote><blockquote>q</blockquote></blockquote>",
      "<html><body><font size=\"500pt\">huge</font><font size=\"-7\">tiny</font><h1>H</h1><pre>a  b\r\nc</pre>",
      "<html><body><img src=x.jpg width=60000 height=60000 alt=\"missing\"><img><hr width=x size=999>",
      "<html><body><table width=\"999999%\"><tr><td width=\"*\">a</td><td width=\"50%\">b</td></tr></table>",
  };
  // Tables nested deep inside one another, each wider than the cell that holds it.
  std::string nested = "<html><body>";
  for (int i = 0; i < 30; ++i) nested += "<table><tr><td>Displacement</td><td>Displacement</td><td>";
  std::vector<std::string> all(std::begin(cases), std::end(cases));
  all.push_back(nested + "x</body></html>");
  for (const std::string& html : all) {
    auto laid = LaidOut(html);
    EXPECT_GE(laid->Pages.size(), 1u) << html;
    EXPECT_LE(laid->Pages.size(), 60u) << html;
  }
  // Text in cells outside a table is still shown.
  auto loose = LaidOut(cases[0]);
  const std::vector<std::string> texts = loose->Pages[0]->Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "loose row"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "loose cell"), texts.end());
  EXPECT_NE(std::find(loose->Layout->Messages().begin(), loose->Layout->Messages().end(),
                      GetUserString(kDrawnCellWithoutTableMessage)),
            loose->Layout->Messages().end());
}

TEST(HTMLLayout, DeepQuotesKeepAWidthAndTheirTableItsWords) {
  std::string html = "<html><body>";
  for (int i = 0; i < 200; ++i) html += "<blockquote>";
  html += "deep words here<table><tr>";
  for (int i = 0; i < 12; ++i) html += "<td>column" + std::to_string(i) + "</td>";
  html += "</tr></table></body></html>";
  auto laid = LaidOut(html);
  const auto* table = FirstElementOf<TNavoHTML_TABLE>(*laid->Document);
  const THTMLTableLayout* layout = laid->Layout->TableLayout(table);
  ASSERT_NE(layout, nullptr);
  EXPECT_GE(layout->MaxWidth, (laid->Layout->PageRect().Right - laid->Layout->PageRect().Left) / 4);
  // Twelve words do not fit a quarter of the text area: every column keeps its word and
  // the page widens to hold the table.
  for (int32_t w : layout->ColWidths) EXPECT_GE(w, FixedWidth("column10 ", kBodyFontHeight));
  EXPECT_GE(laid->Pages[0]->Width(), layout->Anchor.X + layout->Width);
}

// The rectangles of the cells under Element, as drawn.
std::vector<TRect> CellRects(const TLaidOut& laid, const TNavoHTMLObject& element) {
  std::vector<TRect> rects;
  for (int32_t i = 0; i < element.ChildCount(); ++i) {
    const TNavoHTMLObject* child = element.Child(i);
    if (const auto* cell = dynamic_cast<const TNavoHTML_TD*>(child)) rects.push_back(laid.Layout->CellRect(cell));
    const std::vector<TRect> below = CellRects(laid, *child);
    rects.insert(rects.end(), below.begin(), below.end());
  }
  return rects;
}

// A table wider than its text area never writes one column over another: headers of
// several words wrap within their columns, no column gets narrower than its longest word,
// and what is still too wide runs past the margin on a page that widens with it.
TEST(HTMLLayout, TablesWiderThanTheTextAreaNeverOverprint) {
  struct TCase {
    const char* Name;
    int Columns;
    std::string Head;
    std::string Value;
    bool Fits;  // within the text area once its headers wrap
  };
  const TCase cases[] = {
      {"headers that wrap", 8, "Vol. mould displaced", "12.345", true},
      {"words wider than the text area", 16, "Displacement", "12345.678", false},
      {"short headers, long values", 14, "KMt", "1234567.890", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string head, units, body;
    for (int i = 0; i < c.Columns; ++i) {
      head += "<td><b>" + c.Head + "</b></td>";
      units += "<td>m<sup>3</sup></td>";
      body += "<td align=right>" + c.Value + "</td>";
    }
    auto laid = LaidOut("<html><body><center><table width=\"100%\" rules=groups frame=box border=1><thead><tr>" +
                        head + "</tr><tr>" + units + "</tr></thead><tbody><tr>" + body + "</tr><tr>" + body +
                        "</tr></tbody></table></center></body></html>");
    ASSERT_EQ(laid->Pages.size(), 1u);
    const TReportPage& page = *laid->Pages[0];
    const auto* table = FirstElementOf<TNavoHTML_TABLE>(*laid->Document);
    const THTMLTableLayout* layout = laid->Layout->TableLayout(table);
    ASSERT_NE(layout, nullptr);
    const std::vector<TRect> cells = CellRects(*laid, *table);
    ASSERT_EQ(cells.size(), static_cast<size_t>(4 * c.Columns));
    for (size_t i = 0; i < cells.size(); ++i)
      for (size_t j = i + 1; j < cells.size(); ++j) {
        const TRect& a = cells[i];
        const TRect& b = cells[j];
        EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom) << i << " " << j;
      }
    // Every word of the table is written whole inside one cell, within the clip it is
    // written with.
    size_t words = 0;
    std::optional<TRect> clip;
    for (const TCanvasRecord& r : page.Records) {
      if (r.Call == TCanvasCall::SetClipRect) clip = TRect{r.Points[0].X, r.Points[0].Y, r.Points[1].X, r.Points[1].Y};
      if (r.Call == TCanvasCall::ResetClipRect) clip.reset();
      if (r.Call != TCanvasCall::TextOut || !clip) continue;
      ++words;
      const TRect box{r.Points[0].X, r.Points[0].Y, r.Points[0].X + FixedWidth(r.Text, r.Font.Height()),
                      r.Points[0].Y + r.Font.Height()};
      EXPECT_GE(box.Left, clip->Left) << r.Text;
      EXPECT_LE(box.Right, clip->Right) << r.Text;
      const bool inOneCell = std::any_of(cells.begin(), cells.end(), [&](const TRect& cell) {
        return box.Left >= cell.Left && box.Right <= cell.Right && box.Top >= cell.Top && box.Bottom <= cell.Bottom;
      });
      EXPECT_TRUE(inOneCell) << r.Text << " at " << box.Left << "," << box.Top;
    }
    EXPECT_GE(words, cells.size());
    EXPECT_EQ(layout->Width <= layout->MaxWidth, c.Fits) << layout->Width;
    EXPECT_GE(page.Width(), layout->Anchor.X + layout->Width);
    EXPECT_GE(layout->Anchor.X, laid->Layout->PageRect().Left);
  }
}

// A right-aligned or centred line of several pieces (a unit with its superscript) is
// aligned as a whole: its pieces follow one another instead of each being aligned alone
// over the others.
TEST(HTMLLayout, AlignedLinesOfSeveralPiecesKeepTheirOrder) {
  for (const char* align : {"right", "center"}) {
    SCOPED_TRACE(align);
    auto laid = LaidOut(std::string("<html><body><table width=\"50%\"><tr><td align=") + align +
                        ">(m<sup>3</sup>) per <b>day</b></td></tr></table></body></html>");
    const auto* cell = FirstElementOf<TNavoHTML_TD>(*laid->Document);
    const TRect r = laid->Layout->CellRect(cell);
    std::vector<TCanvasRecord> pieces;
    for (const TCanvasRecord& text : laid->Pages[0]->RecordsOf(TCanvasCall::TextOut))
      if (text.Points[0].Y >= r.Top && text.Points[0].Y < r.Bottom) pieces.push_back(text);
    ASSERT_EQ(pieces.size(), 4u);
    const std::vector<std::string> expected{"(m", "3", ") per", "day"};
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].Text, expected[i]);
      if (i == 0) continue;
      const int32_t previousEnd = pieces[i - 1].Points[0].X + FixedWidth(pieces[i - 1].Text, pieces[i - 1].Font.Height());
      EXPECT_GE(pieces[i].Points[0].X, previousEnd) << pieces[i].Text;
    }
    const int32_t end = pieces.back().Points[0].X + FixedWidth("day", pieces.back().Font.Height());
    const int32_t left = r.Left + RoundEven(2 * kPrintScale), right = r.Right;
    if (std::string(align) == "right") EXPECT_NEAR(end, right, RoundEven(2 * kPrintScale) + 1);
    else EXPECT_NEAR(pieces[0].Points[0].X - left, right - end, RoundEven(2 * kPrintScale) + 2);
  }
}

// Thousands of line breaks, some with a page break, put the text between them where
// they always did.
TEST(HTMLLayout, ManyLineBreaksKeepTheirPositions) {
  std::string html = "<html><body>";
  for (int i = 0; i < 3000; ++i) {
    html += "<br>";
    if (i % 250 != 0) continue;
    html += "m" + std::to_string(i);
    if (i % 500 == 0) html += "<br style=\"page-break-after:always\">";
  }
  auto laid = LaidOut(html + "end</body></html>");
  struct TPlace {
    std::string Text;
    size_t Page;
    int32_t X, Y;
  };
  const TPlace expected[] = {
      {"m0", 0, 216, 294},      {"m250", 4, 216, 1893},   {"m500", 8, 216, 663},    {"m750", 12, 216, 1893},
      {"m1000", 16, 216, 663},  {"m1250", 20, 216, 1893}, {"m1500", 24, 216, 663},  {"m1750", 28, 216, 1893},
      {"m2000", 32, 216, 663},  {"m2250", 36, 216, 1893}, {"m2500", 40, 216, 663},  {"m2750", 44, 216, 1893},
      {"end", 48, 216, 622},
  };
  ASSERT_EQ(laid->Pages.size(), 49u);
  for (const TPlace& place : expected) {
    SCOPED_TRACE(place.Text);
    const std::vector<TCanvasRecord> texts = laid->Pages[place.Page]->RecordsOf(TCanvasCall::TextOut);
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const TCanvasRecord& r) { return r.Text == place.Text; });
    ASSERT_NE(found, texts.end());
    EXPECT_EQ(found->Points[0].X, place.X);
    EXPECT_EQ(found->Points[0].Y, place.Y);
  }
}

TEST(HTMLLayout, TallRowBreaksOnceWithoutABlankPage) {
  std::string cell;
  for (int i = 0; i < 150; ++i) cell += "l" + std::to_string(i) + "<br>";
  auto laid = LaidOut("<html><body>before<table><tr><td>" + cell + "</td></tr></table>after</body></html>");
  ASSERT_GE(laid->Pages.size(), 2u);
  for (size_t p = 0; p < laid->Pages.size(); ++p) {
    const std::vector<std::string> texts = laid->Pages[p]->Texts();
    // Every page holds report text besides its header and footer.
    const bool any = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
      return t == "before" || t == "after" || (t.size() > 1 && t[0] == 'l' && std::isdigit(t[1]));
    });
    EXPECT_TRUE(any) << "page " << p + 1;
  }
  EXPECT_EQ(PageOf(*laid, "before"), 0);
  EXPECT_EQ(PageOf(*laid, "l0"), 0);
}

TEST(HTMLLayout, NoBodyNoPages) {
  auto laid = LaidOut("<html><table><tr><td>x</td></tr></table></html>");
  EXPECT_TRUE(laid->Pages.empty());
  EXPECT_EQ(laid->Layout->Messages(), std::vector<std::string>{GetUserString(kNoBodyMessage)});
}

TEST(HTMLLayout, FontSizesFollowLevels) {
  auto laid = LaidOut(
      "<html><body><font size=\"+1\">ten</font> <font size=\"-1\">eight</font> <font size=\"12pt\">twelve</font>"
      " <font size=7>level7</font> <font size=20>twenty</font> <font size=0>kept</font>"
      " <font size=9000>huge</font><h2>eighteen</h2></body></html>");
  auto heightOf = [&](const std::string& word) {
    for (const auto& page : laid->Pages)
      for (const TCanvasRecord& r : page->RecordsOf(TCanvasCall::TextOut))
        if (r.Text == word) return r.Font.Height();
    return -1;
  };
  const struct {
    const char* Word;
    int32_t Points;
  } rows[] = {{"ten", 10},     {"eight", 8}, {"twelve", 12}, {"level7", 36},
              {"twenty", 20}, {"kept", 8},  {"huge", 500},  {"eighteen", 18}};
  for (const auto& row : rows)
    EXPECT_EQ(heightOf(row.Word), RoundEven(RoundEven(row.Points * 96.0 / 72.0) * kPrintScale)) << row.Word;
}

TEST(HTMLLayout, SubscriptsDropAndBothScriptsHalveTheFont) {
  // A subscript is written at half the font height and lowered by 0.8 of its own text
  // height; a superscript is half height on the line's own top; the text after either
  // is back on the line at full size, right behind it.
  auto laid = LaidOut("<html><body>H<sub>2</sub>O x<sup>3</sup>y</body></html>");
  ASSERT_EQ(laid->Pages.size(), 1u);
  std::vector<TCanvasRecord> texts = laid->Pages[0]->RecordsOf(TCanvasCall::TextOut);
  const auto at = std::find_if(texts.begin(), texts.end(), [](const TCanvasRecord& r) { return r.Text == "H"; });
  ASSERT_EQ(std::distance(at, texts.end()), 5);
  const int32_t half = kBodyFontHeight / 2;
  struct TRow {
    const char* Text;
    int32_t Height, Drop;
  };
  const TRow rows[] = {{"H", kBodyFontHeight, 0}, {"2", half, RoundEven(0.8 * half)}, {"O x", kBodyFontHeight, 0},
                       {"3", half, 0}, {"y", kBodyFontHeight, 0}};
  const int32_t line = at->Points[0].Y;
  int32_t right = at->Points[0].X;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const TCanvasRecord& r = at[static_cast<std::ptrdiff_t>(i)];
    SCOPED_TRACE(rows[i].Text);
    EXPECT_EQ(r.Text, rows[i].Text);
    EXPECT_EQ(r.Font.Height(), rows[i].Height);
    EXPECT_EQ(r.Points[0].Y, line + rows[i].Drop);
    EXPECT_GE(r.Points[0].X, right);  // each piece follows the one before on the line
    right = r.Points[0].X + FixedWidth(r.Text, r.Font.Height());
  }
}

TEST(HTMLLayout, BlackCellsAreNotFilledAndPageBreaksBreak) {
  auto laid = LaidOut(
      "<html><body><table><tr><td background=\"#000000\">a</td><td background=\"#FF0000\">b</td></tr></table>"
      "<br Style=\"page-break-before:auto;\">second</body></html>");
  ASSERT_EQ(laid->Pages.size(), 2u);
  EXPECT_EQ(PageOf(*laid, "second"), 1);
  int redFills = 0, blackFills = 0;
  for (const TCanvasRecord& r : laid->Pages[0]->RecordsOf(TCanvasCall::FillRect)) {
    redFills += r.Brush.Color() == 255;
    blackFills += r.Brush.Color() == 0;
  }
  EXPECT_EQ(redFills, 1);
  EXPECT_EQ(blackFills, 0);
}

TEST(HTMLLayout, CellStyleBackgroundBeatsItsAttribute) {
  const struct {
    const char* Cell;
    TColor Fill;  // -1: nothing filled
  } cases[] = {
      {"<td background=\"#FF0000\" style=\"background: #DDDDDD;\">", 0xDDDDDD},
      {"<td style=\"background: #DDDDDD;\" background=\"#FF0000\">", 0xDDDDDD},
      {"<td background=\"#FF0000\">", 0x0000FF},
      {"<td>", 0x00FF00},  // the table's colour
      // A black style paints nothing, even over a coloured attribute or table.
      {"<td background=\"#FF0000\" style=\"background: #000000;\">", -1},
  };
  for (const auto& c : cases) {
    auto laid = LaidOut(std::string("<html><body><table bgcolor=\"#00FF00\"><tr>") + c.Cell + "x</td></tr></table>");
    std::vector<TColor> fills;
    const TRect cell = laid->Layout->CellRect(FirstElementOf<TNavoHTML_TD>(*laid->Document));
    for (const TCanvasRecord& r : laid->Pages[0]->RecordsOf(TCanvasCall::FillRect))
      if (r.Points[0].X == cell.Left && r.Points[0].Y == cell.Top) fills.push_back(r.Brush.Color());
    EXPECT_EQ(fills, c.Fill < 0 ? std::vector<TColor>{} : std::vector<TColor>{c.Fill}) << c.Cell;
  }
}

}  // namespace
}  // namespace navo
