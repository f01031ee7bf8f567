// Text, rules, pictures and block quotes in the flow of the page.
#include <algorithm>
#include <optional>
#include <string>

#include "report/html_layout.h"
#include "report/html_layout_parts.h"

namespace navo {

namespace {

constexpr TColor kRuleColor = 0xC0C0C0;
// Counts in printer pixels, as it is added to the margin without scaling.
constexpr int32_t kQuoteIndent = 35;

}  // namespace

// Adds up lines as RenderText would break them: Width becomes the widest line and Height the sum.
// Both are accumulated, so they must be 0 on entry, as MeasureElement sees to. Each word counts
// with a blank and one extra pixel behind it.
void THTMLLayout::MeasureText(TNavoHTML_TEXT& Text, int32_t& Width, int32_t& Height) {
  TCanvas& canvas = Canvas();
  PushFont();
  if (dynamic_cast<const TNavoHTML_A*>(Text.Owner())) canvas.Font.Style |= fsUnderline;
  const bool preformatted = Text.Preformatted();
  const int32_t area = FMargin.Right - FMargin.Left;
  int32_t w = 0, h = 0;
  bool firstLine = true;
  auto endLine = [&] {
    // Three lines with a text height of 40 give 44 + 48 + 48 = 140.
    Width = std::max(Width, w);
    // Lines after the first advance as drawing does.
    Height += Round((firstLine ? 1.1 : 1.2) * h);
    firstLine = false;
    w = 0;
    h = 0;
  };
  for (const std::string& word : Text.FWords) {
    const TSize size = canvas.TextExtent(word + " ");
    // The test for w > 0 lets a word wider than the area stand on its own line without an empty
    // one before it.
    if (!preformatted && w > 0 && w + size.cx + 1 > area) endLine();
    w += size.cx + 1;
    h = std::max(h, size.cy);
    if (preformatted) endLine();
  }
  // Preformatted entries have each ended their own line already; flowing text still has its last
  // line open here.
  if (!preformatted || Text.FWords.empty()) endLine();
  PopFont();
}

void THTMLLayout::RenderText(TNavoHTML_TEXT& Text) {
  TCanvas& canvas = Canvas();
  PushFont();
  if (dynamic_cast<const TNavoHTML_A*>(Text.Owner())) {
    canvas.Font.Style |= fsUnderline;
    if (FDocument.Body()) canvas.Font.Color = FDocument.Body()->FLinkColor;
  }
  canvas.Brush.SetStyle(bsClear);
  const bool preformatted = Text.Preformatted();
  const std::vector<std::string>& words = Text.FWords;
  size_t next = 0;
  int32_t lineWidth = 0;
  while (next < words.size()) {
    TCanvas& page = Canvas();  // a line end may have started a new page
    // A word that no longer fits behind inline text before it starts the next line.
    if (!preformatted && FCursor.X > FMargin.Left && FCursor.X + page.TextWidth(words[next]) >= FMargin.Right)
      NewLine();
    // One word is taken whatever its width, so the loop advances even when a word is wider than
    // the area; the clip rectangle then cuts it off.
    std::string line = words[next++];
    if (!preformatted)
      while (next < words.size() && FCursor.X + Canvas().TextWidth(line + " " + words[next]) < FMargin.Right)
        line += " " + words[next++];
    // Asked for again because the NewLine above may have opened another page.
    TCanvas& target = Canvas();
    lineWidth = target.TextWidth(line);
    // A subscript is lowered by 0.8 of its own text height, for example 16 pixels at a height of
    // 20.
    const int32_t y = FCursor.Y + (FSubScript ? Round(0.8 * TextHeight()) : 0);
    const int32_t x = AlignedX(lineWidth);
    target.SetClipRect(FMargin);
    target.TextOut(x, y, line);
    // AddToLine takes the page's last record for this text, so no other call that may be recorded
    // can come between TextOut and it.
    AddToLine(lineWidth);
    target.ResetClipRect();
    // The last line of flowing text stays open, so that the next inline element continues behind
    // it.
    if (next < words.size() || preformatted) NewLine();
  }
  if (!preformatted && !words.empty()) {
    FCursor.X += lineWidth;
    if (FCursor.X < FMargin.Right) FCursor.X += Canvas().TextWidth(" ");
    // AlignedX recognises a continued line by FLine.End being equal to the cursor, so the blank
    // just added must be included here.
    FLine.End = FCursor.X;
    if (FCursor.X > FMargin.Right) NewLine();
  }
  FPrevRendered = &Text;
  PopFont();
}

int32_t THTMLLayout::AlignedX(int32_t Width) {
  const TReportPage* page = FPages->back().get();
  const bool continues = FLine.Page == page && FLine.Y == FCursor.Y && FLine.End == FCursor.X &&
                         FLine.Left == FMargin.Left && FLine.Right == FMargin.Right && FLine.Align == FTextAlign;
  // Any difference in page, line, cursor, margins or alignment starts a new line. The page check
  // also keeps the stored record indexes from being used on another page's records.
  if (!continues) FLine = {page, FCursor.Y, FMargin.Left, FMargin.Right, FTextAlign, FCursor.X, FCursor.X, {}};
  if (FTextAlign == haLeft) return FCursor.X;
  // The line from its first piece to the end of this one, placed as one.
  const int32_t end = FCursor.X + Width;
  // With margins 100 and 900, a right-aligned piece 200 wide at flow position 100 ends at 300, so
  // the shift is 599 and it is drawn at 699. If a piece 50 wide follows at 310, the shift becomes
  // 539: the first moves to 639 and the second, drawn at 849, ends at 899.
  const int32_t shift = FTextAlign == haRight ? FMargin.Right - 1 - end
                                              : (FMargin.Left + FMargin.Right - (end - FLine.Start)) / 2 - FLine.Start;
  std::vector<TCanvasRecord>& records = FPages->back()->Records;
  // The pieces keep their flow positions, not their drawn ones, so each new shift replaces the
  // former instead of adding to it.
  for (const auto& [record, flowX] : FLine.Pieces) records[record].Points[0].X = flowX + shift;
  return FCursor.X + shift;
}

void THTMLLayout::AddToLine(int32_t Width) {
  // Left-aligned pieces never move, so their records need not be remembered.
  if (FTextAlign != haLeft) FLine.Pieces.emplace_back(FPages->back()->Records.size() - 1, FCursor.X);
  FLine.End = FCursor.X + Width;
}

// --- rules, pictures, quotes

void THTMLLayout::RenderRule(TNavoHTML_HR& Rule) {
  EndLine();
  TCanvas& canvas = Canvas();
  const TPen pen = canvas.Pen;
  const std::optional<std::string> color = Rule.StyleValue("COLOR");
  canvas.Pen.Color = color ? HTMLColorToColor(*color, kRuleColor) : kRuleColor;
  canvas.Pen.Width = std::max(1, Scaled(Rule.FSize));
  canvas.Pen.Style = psSolid;
  const int32_t area = FMargin.Right - FMargin.Left;
  std::optional<THTMLLength> length = ReadHTMLLength(Rule.FWidth);
  if (!length) length = THTMLLength{98, true};
  // A percentage is taken of the text area and a plain number as screen pixels: 98% of 1967 gives
  // 1928, and 200 gives 625 at a scale of 3.125. A missing or unreadable width becomes 98%.
  int32_t width = length->Percent ? Round(length->Value * 0.01 * area) : Scaled(length->Value);
  width = std::clamp(width, 0, area);
  const int32_t centre = (FMargin.Left + FMargin.Right) / 2;
  canvas.MoveTo(centre - width / 2, FCursor.Y);
  canvas.LineTo(centre + width / 2, FCursor.Y);
  canvas.Pen = pen;
  NewLine();
  FPrevRendered = &Rule;
}

void THTMLLayout::ImageSize(const TNavoHTML_IMG& Image, int32_t& Width, int32_t& Height) {
  const int32_t area = FMargin.Right - FMargin.Left;
  if (Image.FImage) {
    Width = Image.FWidth > 0 ? Image.FWidth : Image.FImage->Width();
    Height = Image.FHeight > 0 ? Image.FHeight : Image.FImage->Height();
    if (Width > area && Width > 0) {
      Height = Round(static_cast<double>(area) * Height / Width);
      Width = area;
    }
    return;
  }
  // Without a picture, a side that has no given size takes 20 for the placeholder box.
  Width = Image.FWidth > 0 ? Image.FWidth : 20;
  Height = Image.FHeight > 0 ? Image.FHeight : 20;
}

void THTMLLayout::RenderImage(TNavoHTML_IMG& Image) {
  const int32_t areaWidth = std::max(1, FMargin.Right - FMargin.Left);
  const int32_t areaHeight = std::max(1, FPageRect.Bottom - FPageRect.Top);
  int32_t w = 0, h = 0;
  ImageSize(Image, w, h);
  // A missing picture gets a frame of at least one screen pixel, so that its place shows.
  int32_t frame = Image.FImage ? Image.FBorder : std::max(1, Image.FBorder);
  int32_t W = Scaled(w);
  const double hs = h * FPrintScale;
  int32_t H = 0;
  if (W > areaWidth) {
    // The width is limited first, then the height, each keeping the proportions. At a scale of
    // 3.125 a picture of 800 by 600 becomes 2500 by 1875, and in an area 1967 wide 1967 by 1475.
    H = Round(static_cast<double>(Round(hs)) * areaWidth / W);
    W = areaWidth;
  } else {
    H = Round(hs);
  }
  if (H > areaHeight) {
    W = Round(static_cast<double>(W) * areaHeight / H);
    H = areaHeight;
  }
  frame = Scaled(frame);
  TNavoHTMLAlignment align = Image.FAlign;
  if (FObjectAlign == haCenter && !Image.FOverRideAlignment) align = haCenter;
  EndLine();
  // EndLine has to come first, as it moves the cursor. A picture at the top of the area does not
  // break, since that would leave an empty page behind.
  if (FCursor.Y + H > FMargin.Bottom && H <= areaHeight && FCursor.Y > FMargin.Top) NewPage();
  TRect r{0, FCursor.Y, 0, FCursor.Y + H};
  if (align == haLeft) {
    r.Left = FMargin.Left + 1;
    r.Right = std::min(r.Left + W, FMargin.Right);
  } else if (align == haRight) {
    r.Left = FMargin.Right - W;
    r.Right = FMargin.Right;
  } else {
    r.Left = (FMargin.Left + FMargin.Right - W) / 2;
    r.Right = (FMargin.Left + FMargin.Right + W) / 2;
  }
  // Only now, after the possible NewPage, is it settled which page the picture is on.
  Image.AddBookMark();
  TCanvas& canvas = Canvas();
  if (Image.FImage) {
    canvas.StretchDraw(r, *Image.FImage);
  } else if (!Image.FAltText.empty()) {
    PushFont();
    SetFontName("Arial");
    SetFontSize(7);
    canvas.Font.Color = clBlack;
    canvas.Font.Style = 0;
    canvas.Brush.SetStyle(bsClear);
    canvas.SetClipRect(r);
    canvas.TextOut(r.Left + Scaled(2), r.Top + Scaled(2), Image.FAltText);
    canvas.ResetClipRect();
    PopFont();
  }
  if (frame > 0) {
    const TPen pen = canvas.Pen;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = frame;
    canvas.Pen.Style = psSolid;
    canvas.Brush.SetStyle(bsClear);
    canvas.Rectangle(r);
    canvas.Pen = pen;
  }
  FCursor.Y += H + Scaled(4);
  FPrevRendered = &Image;
}

void THTMLLayout::RenderBlockQuote(TNavoHTMLObject& Quote) {
  EndLine();
  EmptyLine();
  // Deep nesting stops indenting, so the text keeps a usable width.
  const bool indent = FMargin.Right - FMargin.Left - kQuoteIndent >= FMinTextWidth;
  const int32_t savedLeft = FMargin.Left;
  if (indent) FMargin.Left += kQuoteIndent;
  FCursor.X = FMargin.Left;
  RenderChildren(Quote);
  EndLine();
  // Restored only after EndLine, so that the quote's last line still ends within the quote's own
  // margin.
  FMargin.Left = savedLeft;
  FCursor.X = std::max(FCursor.X, FMargin.Left);
  EmptyLine();
}

}  // namespace navo
