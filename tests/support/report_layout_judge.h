// A report judged as its reader sees it: laid out on pages with Qt's fonts, as the
// preview does, and replayed at a zoom onto a canvas that keeps what every text is drawn
// at, so a test can ask whether a table row's cells stand in their columns, whether a row
// is one type size, and whether a cell cuts or a neighbour overprints a text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/scaled_text.h"
#include "report/html_document.h"
#include "report/html_elements.h"
#include "report/html_layout.h"
#include "report/report_page.h"

namespace navo::test {

// The preview's zoom of 100 %: a page of 300 dots an inch on a screen of 96.
inline constexpr double kActualSizeScale = 96.0 / 300.0;

// The laid-out report: its parsed document, its layout (tables, cells) and its pages.
struct TLaidOutReport {
  TBitmap Scratch{4, 4};
  TQtCanvas Measure{Scratch};
  TNavoHTMLDocument Document;
  std::unique_ptr<THTMLLayout> Layout;
  std::vector<std::unique_ptr<TReportPage>> Pages;

  explicit TLaidOutReport(const THTMLStringArray& Lines, std::vector<TBitmap> Pictures = {}) {
    if (!Pictures.empty()) Document.SetPictureList(std::move(Pictures));
    Document.ParseLines(Lines);
    Layout = std::make_unique<THTMLLayout>(Document, Measure);
    Layout->CreatePreview(Pages);
  }
};

// One text as the replay drew it.
struct TDrawnText {
  std::string Text;
  int32_t Page = 0;
  int32_t LaidOutY = 0;       // its top on the laid-out page, printer pixels
  int32_t LaidOutHeight = 0;  // the font height the layout gave it
  double Height = 0;          // the font height drawn (magnified where the canvas magnifies)
  double Left = 0, Right = 0; // its advance as drawn
  std::optional<TRect> Clip;  // the rectangle it was drawn within
};

// A recording canvas that measures with Qt's fonts and writes text magnified as the
// preview's canvas does, keeping each text's magnification beside its record.
class TDrawnTextCanvas : public TRecordingCanvas, public TScaledTextCanvas {
 public:
  TDrawnTextCanvas(int32_t Width, int32_t Height) : TRecordingCanvas(Width, Height), FQt(FScratch) {}
  TSize TextExtent(const std::string& Text) override {
    FQt.Font = Font;
    return FQt.TextExtent(Text);
  }
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override {
    TRecordingCanvas::TextOut(X, Y, Text);
    Scales.push_back(1.0);
  }
  void ScaledTextOut(int32_t X, int32_t Y, const std::string& Text, double Scale) override {
    TRecordingCanvas::TextOut(X, Y, Text);
    Scales.push_back(Scale);
  }
  std::vector<double> Scales;  // one per text, in order

 private:
  TBitmap FScratch{4, 4};
  TQtCanvas FQt;
};

// Every text of page Index replayed at Scale.
inline std::vector<TDrawnText> DrawnTexts(const TLaidOutReport& Report, size_t Index, double Scale) {
  const TReportPage& page = *Report.Pages.at(Index);
  TDrawnTextCanvas target(static_cast<int32_t>(page.Width() * Scale) + 1,
                          static_cast<int32_t>(page.Height() * Scale) + 1);
  page.Replay(target, Scale);
  std::vector<TCanvasRecord> laidOut = page.RecordsOf(TCanvasCall::TextOut);
  std::vector<TDrawnText> texts;
  std::optional<TRect> clip;
  size_t n = 0;
  for (const TCanvasRecord& r : target.Records) {
    if (r.Call == TCanvasCall::SetClipRect) clip = TRect{r.Points[0].X, r.Points[0].Y, r.Points[1].X, r.Points[1].Y};
    if (r.Call == TCanvasCall::ResetClipRect) clip.reset();
    if (r.Call != TCanvasCall::TextOut) continue;
    if (n >= laidOut.size() || n >= target.Scales.size()) break;
    const double scale = target.Scales[n];
    target.Font = r.Font;
    TDrawnText t;
    t.Text = r.Text;
    t.Page = static_cast<int32_t>(Index);
    t.LaidOutY = laidOut[n].Points[0].Y;
    t.LaidOutHeight = laidOut[n].Font.Height();
    t.Height = r.Font.Height() * scale;
    t.Left = r.Points[0].X;
    t.Right = t.Left + target.TextExtent(r.Text).cx * scale;
    t.Clip = clip;
    texts.push_back(t);
    ++n;
  }
  EXPECT_EQ(n, laidOut.size()) << "page " << Index << " at " << Scale;
  return texts;
}

// What a reader would object to in the drawn texts, one line each: a row (the texts of
// one laid-out height) whose texts of one laid-out size are drawn in different sizes or
// at a size other than the zoom's; a text its cell cuts; two texts of a row written over
// each other. Empty when the page reads well.
inline std::string DrawnTextFaults(const std::vector<TDrawnText>& Texts, double Scale) {
  std::ostringstream faults;
  std::map<std::pair<int32_t, int32_t>, std::vector<const TDrawnText*>> rows;  // (page, laid-out top)
  for (const TDrawnText& t : Texts) rows[{t.Page, t.LaidOutY}].push_back(&t);
  for (auto& [at, row] : rows) {
    std::map<int32_t, double> sizes;  // laid-out height: the drawn height of its first text
    for (const TDrawnText* t : row) {
      const auto [size, fresh] = sizes.emplace(t->LaidOutHeight, t->Height);
      if (!fresh && std::fabs(size->second - t->Height) > 1e-6)
        faults << "\"" << t->Text << "\" drawn " << t->Height << " high in a row drawn " << size->second << "\n";
      if (std::fabs(t->Height - t->LaidOutHeight * Scale) > 0.5)
        faults << "\"" << t->Text << "\" drawn " << t->Height << " high, laid out " << t->LaidOutHeight << " x "
               << Scale << "\n";
    }
    std::sort(row.begin(), row.end(), [](const TDrawnText* a, const TDrawnText* b) { return a->Left < b->Left; });
    for (size_t i = 0; i < row.size(); ++i) {
      const TDrawnText& t = *row[i];
      // A pixel over the edge is rounding; more cuts a letter.
      if (t.Clip && (t.Right > t.Clip->Right + 1 || t.Left < t.Clip->Left - 1))
        faults << "\"" << t.Text << "\" cut by its cell\n";
      if (i + 1 < row.size() && t.Right > row[i + 1]->Left + 1)
        faults << "\"" << t.Text << "\" runs into \"" << row[i + 1]->Text << "\"\n";
    }
  }
  return faults.str();
}

// The faults of every page of Report at Scale.
inline std::string ReportFaults(const TLaidOutReport& Report, double Scale) {
  std::string faults;
  for (size_t i = 0; i < Report.Pages.size(); ++i) faults += DrawnTextFaults(DrawnTexts(Report, i, Scale), Scale);
  return faults;
}

// Page Index as the preview shows it at Scale, with the preview's canvas, written to Path
// as a PNG to be looked at; false when it cannot be written.
inline bool SavePagePicture(const TLaidOutReport& Report, size_t Index, double Scale, const std::string& Path) {
  const TReportPage& page = *Report.Pages.at(Index);
  TBitmap picture(static_cast<int32_t>(page.Width() * Scale) + 1, static_cast<int32_t>(page.Height() * Scale) + 1);
  {
    TQtCanvas canvas(picture);
    page.Replay(canvas, Scale);
  }
  return BitmapImage(picture).save(QString::fromStdString(Path), "PNG");
}

// Every table of the document, depth first.
inline void CollectTables(const TNavoHTMLObject& Element, std::vector<const TNavoHTML_TABLE*>& Tables) {
  for (int32_t i = 0; i < Element.ChildCount(); ++i) {
    const TNavoHTMLObject& child = *Element.Child(i);
    if (const auto* table = dynamic_cast<const TNavoHTML_TABLE*>(&child)) Tables.push_back(table);
    CollectTables(child, Tables);
  }
}

// The words of an element's subtree, single spaces between; an empty cell's blank is none.
inline std::string ElementWords(const TNavoHTMLObject& Element) {
  std::string words;
  for (int32_t i = 0; i < Element.ChildCount(); ++i) {
    const TNavoHTMLObject& child = *Element.Child(i);
    if (const auto* text = dynamic_cast<const TNavoHTML_TEXT*>(&child)) {
      for (const std::string& w : text->FWords)
        if (w.find_first_not_of(' ') != std::string::npos) words += (words.empty() ? "" : " ") + w;
    } else {
      const std::string inner = ElementWords(child);
      if (!inner.empty()) words += (words.empty() ? "" : " ") + inner;
    }
  }
  return words;
}

// Every row of Table (sections and direct rows, in order).
inline void CollectRows(const TNavoHTMLObject& Element, std::vector<const TNavoHTML_TR*>& Rows) {
  for (int32_t i = 0; i < Element.ChildCount(); ++i) {
    const TNavoHTMLObject& child = *Element.Child(i);
    if (const auto* row = dynamic_cast<const TNavoHTML_TR*>(&child)) {
      Rows.push_back(row);
      continue;
    }
    if (dynamic_cast<const TNavoHTML_TABLE*>(&child) == nullptr) CollectRows(child, Rows);
  }
}

// The rows of the document's tables that have fewer or more columns than their table,
// one line each with the table's and the row's words.
inline std::string RaggedRows(const TNavoHTMLDocument& Document) {
  std::vector<const TNavoHTML_TABLE*> tables;
  CollectTables(Document, tables);
  std::ostringstream ragged;
  for (const TNavoHTML_TABLE* table : tables) {
    std::vector<const TNavoHTML_TR*> rows;
    CollectRows(*table, rows);
    for (const TNavoHTML_TR* row : rows)
      if (row->NumberOfColumns() != table->NumberOfColumns())
        ragged << row->NumberOfColumns() << " of " << table->NumberOfColumns() << " columns: " << ElementWords(*row)
               << "\n";
  }
  return ragged.str();
}

// The cells of a row, in order.
inline std::vector<const TNavoHTML_TD*> RowCells(const TNavoHTML_TR& Row) {
  std::vector<const TNavoHTML_TD*> cells;
  for (int32_t i = 0; i < Row.ChildCount(); ++i)
    if (const auto* cell = dynamic_cast<const TNavoHTML_TD*>(Row.Child(i))) cells.push_back(cell);
  return cells;
}

}  // namespace navo::test
