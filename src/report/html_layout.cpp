/*
 * Runs the layout and provides the page, line and font steps that element drawing builds on.
 * CreatePreview resets the state of the run, derives the scale and margins from the page setup,
 * opens a page and renders the document tree. Drawing goes through Canvas(), the last page in the
 * caller's vector, so NewPage redirects all later drawing by appending a page; a canvas reference
 * taken before a possible line end may therefore point to the previous page. FPages is set only
 * while CreatePreview runs, so the drawing steps must not be called outside it.
 */
#include "report/html_layout.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr const char* kTextHeightSample = "1927abcdefghijklmnopqrtuvwxyTYJXG";

// A null element is no heading, since dynamic_cast of null yields null; EmptyLine relies on this
// at the top of a page.
bool IsHeading(const TNavoHTMLObject* Element) { return dynamic_cast<const TNavoHTML_HEADER*>(Element) != nullptr; }

}  // namespace

THTMLLayout::THTMLLayout(TNavoHTMLDocument& Document, TCanvas& Measure, const THTMLPageSetup& Setup)
    : FDocument(Document), FMeasure(Measure), FSetup(Setup) {}

// Infinity and NaN become 0, and the clamp keeps the cast within int32_t. In the default rounding
// mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t THTMLLayout::Round(double Value) const {
  if (!std::isfinite(Value)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(Value, -1e9, 1e9)));
}

int32_t THTMLLayout::TextHeight() {
  // Every line end asks for it, and the font seldom changes between them; the measuring
  // canvas (the printer's fonts) is slow to ask, so a page of breaks would pay per break.
  const TFont& font = Canvas().Font;
  if (!FTextHeightFont || !(*FTextHeightFont == font)) {
    FTextHeight = Canvas().TextHeight(kTextHeightSample);
    FTextHeightFont = font;
  }
  return FTextHeight;
}

void THTMLLayout::Message(const std::string& Text) {
  if (std::find(FMessages.begin(), FMessages.end(), Text) == FMessages.end()) FMessages.push_back(Text);
}

// The pointer leads into FTables, so it is valid only until the next CreatePreview clears the map.
const THTMLTableLayout* THTMLLayout::TableLayout(const TNavoHTML_TABLE* Table) const {
  const auto it = FTables.find(Table);
  return it == FTables.end() ? nullptr : &it->second;
}

TRect THTMLLayout::CellRect(const TNavoHTML_TD* Cell) const {
  const auto it = FCellRects.find(Cell);
  return it == FCellRects.end() ? TRect{} : it->second;
}

// --- the document

void THTMLLayout::CreatePreview(std::vector<std::unique_ptr<TReportPage>>& Pages) {
  if (!FDocument.Body()) {
    Message(GetUserString(kNoBodyMessage));
    return;
  }
  FPages = &Pages;
  FTextHeightFont.reset();
  FLine = {};
  FMeasuringWithin = 0;
  FFonts.clear();
  FTables.clear();
  FCellRects.clear();
  FPrevRendered = nullptr;
  FPageNr = 0;
  FDocument.FFinishedPages = 0;
  FObjectAlign = haLeft;
  FTextAlign = haLeft;
  FSubScript = false;
  // With the defaults this is 300 / 96 = 3.125 printer pixels per screen pixel.
  FPrintScale = static_cast<double>(FSetup.HorResolution) / std::max(1, FSetup.ScreenPixelsPerInch);
  const int32_t side = Round(FSetup.Width * 0.09);
  const int32_t top = Round(0.09 * 0.5 * FSetup.Height);
  // For the default page the margins are 216 at the sides and 151 above and below, which leaves a
  // text area 1967 wide and a least quote width of 491.
  FBaseRect = {side, top, FSetup.Width - side, FSetup.Height - top};
  FMinTextWidth = (FBaseRect.Right - FBaseRect.Left) / 4;
  FMargin = FBaseRect;
  // The caller's vector may already hold pages; only those added by this run are detached from the
  // measuring canvas, which need not outlive the call.
  const size_t first = Pages.size();
  NewPage();
  Render(FDocument);
  for (size_t i = first; i < Pages.size(); ++i) Pages[i]->DetachMeasure();
  FPrintScale = 1.0;
  FPages = nullptr;
}

void THTMLLayout::NewPage() {
  auto page = std::make_unique<TReportPage>(FSetup.Width, FSetup.Height, &FMeasure);
  // Until the push_back below, Canvas() is still the finished page, so its font, pen and brush can
  // be carried over and text continues unchanged across the break.
  if (!FPages->empty()) {
    page->Font = Canvas().Font;
    page->Pen = Canvas().Pen;
    page->Brush = Canvas().Brush;
    FDocument.FFinishedPages = static_cast<int32_t>(FPageNr);
  }
  FPages->push_back(std::move(page));
  TCanvas& canvas = Canvas();
  const TBrush brush = canvas.Brush;
  canvas.Brush.SetColor(clWhite);
  canvas.FillRect({0, 0, FSetup.Width, FSetup.Height});
  ++FPageNr;
  TRect area = FBaseRect;
  if (Header.Visible || Footer.Visible) {
    // Header and footer set their own fonts; the saved one must come back for an element that is
    // being drawn across the page break.
    PushFont();
    if (Header.Visible) DrawHeader(area);
    if (Footer.Visible) DrawFooter(area);
    PopFont();
  }
  FPageRect = area;
  // Only top and bottom are set, so a left margin narrowed by a block quote survives the page
  // break.
  FMargin.Top = area.Top;
  FMargin.Bottom = area.Bottom;
  canvas.Brush.SetColor(FDocument.Body() ? FDocument.Body()->FBackGroundColor : clWhite);
  canvas.Pen.Style = psClear;
  canvas.FillRect(area);
  canvas.Pen.Style = psSolid;
  canvas.Brush = brush;
  canvas.Brush.SetStyle(bsClear);
  FCursor = {FMargin.Left, FMargin.Top};
  // With nothing rendered on this page yet, EmptyLine adds no blank line at its top.
  FPrevRendered = nullptr;
}

void THTMLLayout::DrawHeader(TRect& Area) {
  TCanvas& canvas = Canvas();
  SetFontName("Arial");
  SetFontSize(8);
  canvas.Font.Style = fsBold;
  canvas.Font.Color = clBlack;
  int32_t height = 2 * TextHeight();
  if (HeaderLogo && !HeaderLogo->Empty()) {
    // A logo pixel is 1/600 inch; a logo larger than a quarter of the page is shrunk so
    // that the text area keeps most of the page.
    double w = HeaderLogo->Width() * FSetup.HorResolution / 600.0;
    double h = HeaderLogo->Height() * FSetup.VertResolution / 600.0;
    // One factor for both sides keeps the proportions, and the 1.0 prevents enlarging. On the
    // default page a logo 1200 pixels wide would take 600 dots; a quarter of the area is 491.75,
    // so it shrinks by about 0.82.
    const double shrink = std::min({1.0, (Area.Right - Area.Left) / 4.0 / w, (Area.Bottom - Area.Top) / 4.0 / h});
    w *= shrink;
    h *= shrink;
    canvas.StretchDraw({Area.Right - Round(w), Area.Top, Area.Right, Area.Top + Round(h)}, *HeaderLogo);
    height = std::max(height, Round(h * 1.01));
  }
  Header.Height = height;
  canvas.Pen.Color = clGray;
  canvas.Pen.Width = std::max(1, Round(FPrintScale));
  canvas.MoveTo(Area.Left, Area.Top + height);
  canvas.LineTo(Area.Right, Area.Top + height);
  canvas.Brush.SetStyle(bsClear);
  canvas.TextOut(Area.Left, Area.Top, Header.LeftText);
  int32_t size = 8;
  if (!Header.MidText.empty()) {
    size = 9;
    SetFontSize(size);
    canvas.TextOut((Area.Left + Area.Right - canvas.TextWidth(Header.MidText)) / 2, Area.Top, Header.MidText);
  }
  SetFontName("Arial Black");
  canvas.Font.Style = 0;
  SetFontSize(size);
  // The text area begins one text height below the line, measured in the font set just above.
  Area.Top += height + TextHeight();
}

void THTMLLayout::DrawFooter(TRect& Area) {
  TCanvas& canvas = Canvas();
  SetFontName("Arial");
  SetFontSize(6);
  canvas.Font.Style = 0;
  canvas.Font.Color = clBlack;
  const int32_t height = 2 * TextHeight();
  Footer.Height = height;
  const int32_t bottom = Area.Bottom;
  canvas.Pen.Color = clGray;
  canvas.Pen.Width = std::max(1, Round(FPrintScale));
  // With a height of 100 the line lies 70 above the bottom, the text starts 50 above it, and the
  // text area ends 100 above it.
  canvas.MoveTo(Area.Left, bottom - Round(0.7 * height));
  canvas.LineTo(Area.Right, bottom - Round(0.7 * height));
  canvas.Brush.SetStyle(bsClear);
  const int32_t y = bottom - height / 2;
  canvas.TextOut(Area.Left, y, Footer.LeftText);
  SetFontSize(7);
  const std::string middle = Footer.MidText.empty() ? Today : Footer.MidText;
  canvas.TextOut((Area.Left + Area.Right - canvas.TextWidth(middle)) / 2, y, middle);
  SetFontSize(8);
  const std::string page = FormatUserString(4212, {std::to_string(FPageNr)});
  canvas.TextOut(Area.Right - canvas.TextWidth(page + " "), y, page);
  Area.Bottom = bottom - height;
}

// The step and the test use the current font: at a text height of 40 the cursor moves 48 down, and
// a new page starts unless another 40 fit below it.
void THTMLLayout::NewLine() {
  FCursor.X = FMargin.Left;
  const int32_t lineHeight = TextHeight();
  FCursor.Y += Round(1.2 * lineHeight);
  if (FMargin.Bottom < FCursor.Y + lineHeight) NewPage();
}

void THTMLLayout::EndLine() {
  if (FCursor.X > FMargin.Left) NewLine();
}

// A heading has already moved to a fresh line, so nothing is added after it. Elsewhere an
// unfinished line is ended first, and the second step makes the gap.
void THTMLLayout::EmptyLine() {
  if (IsHeading(FPrevRendered)) return;
  if (!FPrevRendered) {
    EndLine();
    return;
  }
  EndLine();
  NewLine();
}

void THTMLLayout::PushFont() { FFonts.push_back({Canvas().Font, FCurFontSize}); }

void THTMLLayout::PopFont() {
  if (FFonts.empty()) return;
  Canvas().Font = FFonts.back().Font;
  FCurFontSize = FFonts.back().Size;
  FFonts.pop_back();
}

// The height belonging to the point size at screen resolution is scaled to printer pixels, while
// FCurFontSize keeps the points, from which FontPoints works out relative sizes.
void THTMLLayout::SetFontSize(int32_t Points) {
  Points = std::clamp(Points, TNavoHTML_FONT::kMinPointSize, TNavoHTML_FONT::kMaxPointSize);
  TFont& font = Canvas().Font;
  font.SetPixelsPerInch(FSetup.ScreenPixelsPerInch);
  font.SetSize(Points);
  font.SetHeight(Round(font.Height() * FPrintScale));
  FCurFontSize = Points;
}

void THTMLLayout::SetFontName(const std::string& Name) { Canvas().Font.Name = Name; }

}  // namespace navo
