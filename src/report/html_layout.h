// Lays a parsed report out on printer-sized pages: every element measures and draws
// itself at a cursor that moves through the page's text area, tables size their columns
// and rows from their cells and split between rows over pages, and every page gets its
// header and footer. Pages are recorded drawing calls (report_page.h), so the preview
// and the printer replay them at their own scale.
//
// The layout never asks the user anything: its complaints (no body, a cell without a
// table) are collected in Messages for the window to show once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "report/html_cell_grid.h"
#include "report/html_document.h"
#include "report/html_elements.h"
#include "report/report_page.h"

namespace navo {

// The printer's page: its printable size in dots and its resolution. The default is
// the page assumed without a printer: A4 at 300 dots per inch.
struct THTMLPageSetup {
  int32_t Width = 2399;
  int32_t Height = 3349;
  int32_t HorResolution = 300;
  int32_t VertResolution = 300;
  int32_t ScreenPixelsPerInch = 96;
};

struct THeaderData {
  bool Visible = true;
  int32_t Height = 0;
  std::string LeftText;
  std::string MidText;
};

// The user-string numbers of the layout's messages on HTML it cannot place.
inline constexpr int32_t kNoBodyMessage = 4213;
inline constexpr int32_t kNoSpaceForCellMessage = 4215;
inline constexpr int32_t kDrawnCellWithoutTableMessage = 4216;

// What the layout found for one table: its grid of cells and the sizes of its columns
// and rows, in printer pixels.
struct THTMLTableLayout {
  // Tables with more grid places than this are not laid out (a hostile span count must
  // not claim unbounded memory); the report's tables stay far below it.
  static constexpr int64_t kMaxGridPlaces = 4'000'000;

  bool Ready = false;
  int32_t MaxWidth = 0;
  int32_t Columns = 0;
  int32_t Rows = 0;
  THTMLCellGrid Grid;
  std::vector<int32_t> ColWidths;
  std::vector<int32_t> RowHeights;
  // Where each column and row starts from the table's inner corner: the sizes before it
  // (negative ones as 0) and one gap after each of them; one entry more than there are
  // columns or rows. Made once the sizes are known, so a cell's rectangle costs the same
  // wherever it lies in a wide table.
  std::vector<int64_t> ColOffsets;
  std::vector<int64_t> RowOffsets;
  TPoint Anchor;
  int32_t Width = 0;
  int32_t Height = 0;
};

class THTMLLayout {
 public:
  // Measure sizes every text (the printer's or a screen canvas); it must outlive the
  // layout's CreatePreview call only.
  THTMLLayout(TNavoHTMLDocument& Document, TCanvas& Measure, const THTMLPageSetup& Setup = {});

  THeaderData Header;
  THeaderData Footer;
  const TBitmap* HeaderLogo = nullptr;  // drawn at 600 pixels per inch, at most a quarter page
  std::string Today;                    // shown in the footer when its middle text is empty

  // Lays the whole document out, appending the pages to Pages. Without a body nothing
  // is laid out and the message is collected. Bookmarks go to the document's list when
  // it keeps one.
  void CreatePreview(std::vector<std::unique_ptr<TReportPage>>& Pages);
  const std::vector<std::string>& Messages() const { return FMessages; }

  // The print scale: printer pixels per screen pixel (1 outside a layout).
  double PrintScale() const { return FPrintScale; }
  TRect PageRect() const { return FPageRect; }
  // A table's layout as the last CreatePreview left it, or null.
  const THTMLTableLayout* TableLayout(const TNavoHTML_TABLE* Table) const;
  // A cell's rectangle on its page, as last drawn (empty when never drawn).
  TRect CellRect(const TNavoHTML_TD* Cell) const;

 private:
  struct TSavedFont {
    TFont Font;
    int32_t Size;
  };

  TCanvas& Canvas() { return *FPages->back(); }
  int32_t Round(double Value) const;
  int32_t Scaled(double Value) const { return Round(Value * FPrintScale); }
  int32_t TextHeight();
  void Message(const std::string& Text);

  // Pages, lines and fonts.
  void NewPage();
  void NewLine();
  void EndLine();  // NewLine when the cursor is right of the left margin
  void EmptyLine();
  void DrawHeader(TRect& Area);
  void DrawFooter(TRect& Area);
  void PushFont();
  void PopFont();
  void SetFontSize(int32_t Points);
  void SetFontName(const std::string& Name);

  // Every element: the style's font and page breaks around what the class does.
  void Render(TNavoHTMLObject& Element);
  void Measure(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height);
  void RenderElement(TNavoHTMLObject& Element);
  void MeasureElement(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height);
  void RenderChildren(TNavoHTMLObject& Element);
  void MeasureChildren(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height);
  bool ApplyStyleFont(const TNavoHTMLObject& Element);
  // The font change of an inline element; false when it changes nothing.
  bool ApplyInlineFont(const TNavoHTMLObject& Element, bool Drawing);
  int32_t FontPoints(const TNavoHTML_FONT& Font) const;

  void RenderText(TNavoHTML_TEXT& Text);
  // Where a piece of text of Width, met at the cursor, is written on its line; a right-
  // aligned or centred line of several pieces (a unit with a superscript) is aligned as a
  // whole, the pieces written before on it moving along.
  int32_t AlignedX(int32_t Width);
  void AddToLine(int32_t Width);
  void MeasureText(TNavoHTML_TEXT& Text, int32_t& Width, int32_t& Height);
  void RenderRule(TNavoHTML_HR& Rule);
  void ImageSize(const TNavoHTML_IMG& Image, int32_t& Width, int32_t& Height);
  void RenderImage(TNavoHTML_IMG& Image);
  void RenderBlockQuote(TNavoHTMLObject& Quote);

  // Tables.
  THTMLTableLayout& PrepareTable(TNavoHTML_TABLE& Table);
  void PlaceCells(TNavoHTML_TABLE& Table, THTMLTableLayout& Layout);
  using TCellSizes = std::unordered_map<const TNavoHTML_TD*, TSize>;
  void SizeColumnsAndRows(TNavoHTML_TABLE& Table, THTMLTableLayout& Layout);
  // Single-row cells set their row's height; a cell spanning rows lengthens the last.
  void SetRowHeights(const TNavoHTML_TABLE& Table, THTMLTableLayout& Layout, const std::vector<TNavoHTML_TD*>& Cells,
                     const TCellSizes& Sizes);
  // Narrowing a table's columns towards the widths of their longest words (measured once,
  // when first needed), so that their text wraps instead of running into the next column.
  struct TColumnFit {
    TNavoHTML_TABLE& Table;
    THTMLTableLayout& Layout;
    const std::vector<TNavoHTML_TD*>& Cells;
    std::vector<int32_t> Least;  // per column
    bool Narrowed = false;
  };
  // Takes the columns' total towards Target, each column no narrower than its least width;
  // nothing while an enclosing table's cells are measured within their columns.
  void NarrowColumns(TColumnFit& Fit, int32_t Target);
  // The cells measured again within their narrowed columns (their heights grow as they wrap).
  void MeasureAtColumnWidths(TColumnFit& Fit, TCellSizes& Sizes);
  void LeastColumnWidths(TColumnFit& Fit);
  // The cell's size with its content laid out within Width (the text area's width).
  void MeasureCellWithin(TNavoHTML_TD& Cell, int32_t MaxWidth, int32_t Width, int32_t& CellWidth, int32_t& CellHeight);
  int32_t TotalWidth(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout) const;
  int32_t TableWidth(const TNavoHTML_TABLE& Table) const;
  // The gap between two neighbouring columns or rows: twice the padding and the spacing.
  int32_t CellGap(const TNavoHTML_TABLE& Table) const;
  void MeasureCell(TNavoHTML_TD& Cell, int32_t MaxWidth, int32_t& Width, int32_t& Height);
  void RenderTable(TNavoHTML_TABLE& Table);
  void RenderRow(TNavoHTML_TR& Row);
  void RenderCell(TNavoHTML_TD& Cell);
  TRect GridRect(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout, const THTMLGridRect& Dest) const;
  void DrawBorder(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout);
  void DrawCellLines(const TNavoHTML_TD& Cell, const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout,
                     const TRect& R);

  TNavoHTMLDocument& FDocument;
  TCanvas& FMeasure;
  THTMLPageSetup FSetup;
  std::vector<std::unique_ptr<TReportPage>>* FPages = nullptr;
  std::vector<std::string> FMessages;
  double FPrintScale = 1.0;
  TRect FBaseRect;  // the page less its margins
  TRect FPageRect;  // the text area of every page: the base less header and footer
  TRect FMargin;    // the current text area
  TPoint FCursor;
  int32_t FPageNr = 0;
  const TNavoHTMLObject* FPrevRendered = nullptr;
  std::vector<TSavedFont> FFonts;
  // The pieces of text on the line being written: the page, line and text area they are
  // on, and per piece its drawing record and where the flow put it.
  struct TLinePieces {
    const TReportPage* Page = nullptr;
    int32_t Y = 0, Left = 0, Right = 0;
    TNavoHTMLAlignment Align = haLeft;
    int32_t Start = 0, End = 0;  // the flow's x at the first piece and after the last
    std::vector<std::pair<size_t, int32_t>> Pieces;
  };
  TLinePieces FLine;
  int32_t FMeasuringWithin = 0;  // cells being measured within a narrowed width
  std::optional<TFont> FTextHeightFont;  // the font FTextHeight was measured in
  int32_t FTextHeight = 0;
  int32_t FCurFontSize = 8;
  TNavoHTMLAlignment FObjectAlign = haLeft;
  TNavoHTMLAlignment FTextAlign = haLeft;
  bool FSubScript = false;
  int32_t FMinTextWidth = 0;  // block quotes stop indenting at this width
  std::unordered_map<const TNavoHTML_TABLE*, THTMLTableLayout> FTables;
  std::unordered_map<const TNavoHTML_TD*, TRect> FCellRects;
};

}  // namespace navo
