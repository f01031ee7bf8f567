#include "report/html_layout.h"

#include <algorithm>
#include <cmath>

namespace navo {

namespace {

constexpr const char* kTextHeightSample = "1927abcdefghijklmnopqrtuvwxyTYJXG";
constexpr TColor kRuleColor = 0xC0C0C0;
constexpr int32_t kQuoteIndent = 35;

// A number written in a width or height: a whole number, optionally followed by "%" or
// "PX" in any case; none for anything else.
struct TLength {
  int32_t Value = 0;
  bool Percent = false;
};

std::optional<TLength> ReadLength(std::string text) {
  TLength length;
  if (text.ends_with('%')) {
    length.Percent = true;
    text.pop_back();
  } else if (text.size() > 2 && (text.ends_with("PX") || text.ends_with("px") || text.ends_with("Px") ||
                                 text.ends_with("pX"))) {
    text.resize(text.size() - 2);
  }
  const std::optional<int32_t> value = HTMLInteger(text);
  if (!value) return std::nullopt;
  length.Value = *value;
  return length;
}

// The point size of a FONT-SIZE declaration ("8pt", "8"), kept to the font range.
std::optional<int32_t> StylePoints(std::string value) {
  for (char& c : value)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (size_t at = value.find("PT"); at != std::string::npos; at = value.find("PT")) value.erase(at, 2);
  const std::optional<int32_t> points = HTMLInteger(value);
  if (!points) return std::nullopt;
  return std::clamp(*points, TNavoHTML_FONT::kMinPointSize, TNavoHTML_FONT::kMaxPointSize);
}

// The nearest table among the ancestors, stopping at the document.
TNavoHTML_TABLE* OwningTable(const TNavoHTMLObject& Element) {
  for (TNavoHTMLObject* owner = Element.Owner(); owner; owner = owner->Owner())
    if (auto* table = dynamic_cast<TNavoHTML_TABLE*>(owner)) return table;
  return nullptr;
}

// The rows of a table in document order: those of its sections and its own.
template <typename F>
void ForEachRow(TNavoHTML_TABLE& Table, F&& Visit) {
  for (int32_t i = 0; i < Table.ChildCount(); ++i) {
    TNavoHTMLObject* part = Table.Child(i);
    if (auto* row = dynamic_cast<TNavoHTML_TR*>(part)) Visit(*row);
    if (auto* section = dynamic_cast<TNavoHTML_TableSection*>(part))
      for (int32_t r = 0; r < section->ChildCount(); ++r)
        if (auto* row = dynamic_cast<TNavoHTML_TR*>(section->Child(r))) Visit(*row);
  }
}

bool IsHeading(const TNavoHTMLObject* Element) { return dynamic_cast<const TNavoHTML_HEADER*>(Element) != nullptr; }

}  // namespace

THTMLLayout::THTMLLayout(TNavoHTMLDocument& Document, TCanvas& Measure, const THTMLPageSetup& Setup)
    : FDocument(Document), FMeasure(Measure), FSetup(Setup) {}

int32_t THTMLLayout::Round(double Value) const {
  if (!std::isfinite(Value)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(Value, -1e9, 1e9)));
}

int32_t THTMLLayout::TextHeight() { return Canvas().TextHeight(kTextHeightSample); }

void THTMLLayout::Message(const std::string& Text) {
  if (std::find(FMessages.begin(), FMessages.end(), Text) == FMessages.end()) FMessages.push_back(Text);
}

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
    Message(kNoBodyMessage);
    return;
  }
  FPages = &Pages;
  FFonts.clear();
  FTables.clear();
  FCellRects.clear();
  FPrevRendered = nullptr;
  FPageNr = 0;
  FDocument.FFinishedPages = 0;
  FObjectAlign = haLeft;
  FTextAlign = haLeft;
  FSubScript = false;
  FPrintScale = static_cast<double>(FSetup.HorResolution) / std::max(1, FSetup.ScreenPixelsPerInch);
  const int32_t side = Round(FSetup.Width * 0.09);
  const int32_t top = Round(0.09 * 0.5 * FSetup.Height);
  FBaseRect = {side, top, FSetup.Width - side, FSetup.Height - top};
  FMinTextWidth = (FBaseRect.Right - FBaseRect.Left) / 4;
  FMargin = FBaseRect;
  const size_t first = Pages.size();
  NewPage();
  Render(FDocument);
  for (size_t i = first; i < Pages.size(); ++i) Pages[i]->DetachMeasure();
  FPrintScale = 1.0;
  FPages = nullptr;
}

void THTMLLayout::NewPage() {
  auto page = std::make_unique<TReportPage>(FSetup.Width, FSetup.Height, &FMeasure);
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
    PushFont();
    if (Header.Visible) DrawHeader(area);
    if (Footer.Visible) DrawFooter(area);
    PopFont();
  }
  FPageRect = area;
  FMargin.Top = area.Top;
  FMargin.Bottom = area.Bottom;
  canvas.Brush.SetColor(FDocument.Body() ? FDocument.Body()->FBackGroundColor : clWhite);
  canvas.Pen.Style = psClear;
  canvas.FillRect(area);
  canvas.Pen.Style = psSolid;
  canvas.Brush = brush;
  canvas.Brush.SetStyle(bsClear);
  FCursor = {FMargin.Left, FMargin.Top};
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
  canvas.MoveTo(Area.Left, bottom - Round(0.7 * height));
  canvas.LineTo(Area.Right, bottom - Round(0.7 * height));
  canvas.Brush.SetStyle(bsClear);
  const int32_t y = bottom - height / 2;
  canvas.TextOut(Area.Left, y, Footer.LeftText);
  SetFontSize(7);
  const std::string middle = Footer.MidText.empty() ? Today : Footer.MidText;
  canvas.TextOut((Area.Left + Area.Right - canvas.TextWidth(middle)) / 2, y, middle);
  SetFontSize(8);
  const std::string page = "Page " + std::to_string(FPageNr);
  canvas.TextOut(Area.Right - canvas.TextWidth(page + " "), y, page);
  Area.Bottom = bottom - height;
}

void THTMLLayout::NewLine() {
  FCursor.X = FMargin.Left;
  const int32_t lineHeight = TextHeight();
  FCursor.Y += Round(1.2 * lineHeight);
  if (FMargin.Bottom < FCursor.Y + lineHeight) NewPage();
}

void THTMLLayout::EndLine() {
  if (FCursor.X > FMargin.Left) NewLine();
}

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

void THTMLLayout::SetFontSize(int32_t Points) {
  Points = std::clamp(Points, TNavoHTML_FONT::kMinPointSize, TNavoHTML_FONT::kMaxPointSize);
  TFont& font = Canvas().Font;
  font.SetPixelsPerInch(FSetup.ScreenPixelsPerInch);
  font.SetSize(Points);
  font.SetHeight(Round(font.Height() * FPrintScale));
  FCurFontSize = Points;
}

void THTMLLayout::SetFontName(const std::string& Name) { Canvas().Font.Name = Name; }

// --- every element

bool THTMLLayout::ApplyStyleFont(const TNavoHTMLObject& Element) {
  const std::optional<std::string> size = Element.StyleValue("FONT-SIZE");
  if (!size) return false;
  PushFont();
  if (const std::optional<int32_t> points = StylePoints(*size)) SetFontSize(*points);
  return true;
}

void THTMLLayout::Render(TNavoHTMLObject& Element) {
  const bool styled = Element.StyleObject() != nullptr;
  const bool pushed = styled && ApplyStyleFont(Element);
  if (styled && Element.StyleValue("PAGE-BREAK-BEFORE") && FCursor.Y > FMargin.Top) NewPage();
  RenderElement(Element);
  if (pushed) PopFont();
  if (styled && Element.StyleValue("PAGE-BREAK-AFTER") && FCursor.Y > FMargin.Top) NewPage();
}

void THTMLLayout::Measure(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height) {
  const bool pushed = Element.StyleObject() != nullptr && ApplyStyleFont(Element);
  MeasureElement(Element, Width, Height);
  if (pushed) PopFont();
}

void THTMLLayout::RenderChildren(TNavoHTMLObject& Element) {
  for (int32_t i = 0; i < Element.ChildCount(); ++i) Render(*Element.Child(i));
}

void THTMLLayout::MeasureChildren(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height) {
  Width = 0;
  Height = 0;
  for (int32_t i = 0; i < Element.ChildCount(); ++i) {
    int32_t w = 0, h = 0;
    Measure(*Element.Child(i), w, h);
    Width = std::max(Width, w);
    Height += h;
  }
}

int32_t THTMLLayout::FontPoints(const TNavoHTML_FONT& Font) const {
  if (Font.FSizeInPt) return Font.FSize;
  int32_t level = Font.FSize;
  if (Font.FRelative) {
    const int32_t current = FCurFontSize;
    const int32_t currentLevel = current <= 8    ? 1
                                 : current <= 10 ? 2
                                 : current <= 12 ? 3
                                 : current <= 14 ? 4
                                 : current <= 18 ? 5
                                 : current <= 24 ? 6
                                                 : 7;
    level = std::clamp(currentLevel + Font.FSize, 1, 7);
  }
  static constexpr int32_t kLevelPoints[] = {0, 8, 10, 12, 14, 18, 24, 36};
  if (level == 0) return FCurFontSize;
  if (level >= 1 && level <= 7) return kLevelPoints[level];
  return level;
}

bool THTMLLayout::ApplyInlineFont(const TNavoHTMLObject& Element, bool Drawing) {
  TCanvas& canvas = Canvas();
  if (dynamic_cast<const TNavoHTML_B*>(&Element)) {
    PushFont();
    canvas.Font.Style |= fsBold;
  } else if (dynamic_cast<const TNavoHTML_I*>(&Element)) {
    PushFont();
    canvas.Font.Style |= fsItalic;
  } else if (dynamic_cast<const TNavoHTML_U*>(&Element)) {
    if (!Drawing) return false;
    PushFont();
    canvas.Font.Style |= fsUnderline;
  } else if (dynamic_cast<const TNavoHTML_SUB*>(&Element) || dynamic_cast<const TNavoHTML_SUP*>(&Element)) {
    PushFont();
    if (Drawing) canvas.Font.SetHeight(canvas.Font.Height() / 2);
    else canvas.Font.Style |= fsItalic;
  } else if (dynamic_cast<const TNavoHTML_TT*>(&Element) || dynamic_cast<const TNavoHTML_PRE*>(&Element)) {
    PushFont();
    SetFontName("Courier New");
  } else if (const auto* font = dynamic_cast<const TNavoHTML_FONT*>(&Element)) {
    PushFont();
    if (!font->FName.empty()) SetFontName(font->FName);
    if (font->FSize != 0 || font->FSizeInPt) SetFontSize(FontPoints(*font));
    if (Drawing && font->FColor != -1) canvas.Font.Color = font->FColor;
  } else if (const auto* heading = dynamic_cast<const TNavoHTML_HEADER*>(&Element)) {
    static constexpr int32_t kHeadingPoints[] = {24, 18, 14, 12, 10, 8};
    PushFont();
    SetFontSize(kHeadingPoints[heading->FHeaderType]);
    canvas.Font.Style |= fsBold;
  } else {
    return false;
  }
  return true;
}

void THTMLLayout::RenderElement(TNavoHTMLObject& Element) {
  if (auto* text = dynamic_cast<TNavoHTML_TEXT*>(&Element)) return RenderText(*text);
  if (auto* table = dynamic_cast<TNavoHTML_TABLE*>(&Element)) return RenderTable(*table);
  if (auto* row = dynamic_cast<TNavoHTML_TR*>(&Element)) return RenderRow(*row);
  if (auto* cell = dynamic_cast<TNavoHTML_TD*>(&Element)) return RenderCell(*cell);
  if (auto* image = dynamic_cast<TNavoHTML_IMG*>(&Element)) return RenderImage(*image);
  if (auto* rule = dynamic_cast<TNavoHTML_HR*>(&Element)) return RenderRule(*rule);
  if (dynamic_cast<TNavoHTML_SCRIPT*>(&Element)) return;
  if (auto* body = dynamic_cast<TNavoHTML_BODY*>(&Element)) {
    SetFontName("Times New Roman");
    SetFontSize(8);
    Canvas().Font.Style = 0;
    Canvas().Font.Color = body->FTextColor;
    return RenderChildren(Element);
  }
  if (dynamic_cast<TNavoHTML_BR*>(&Element)) {
    if (Element.StyleValue("PAGE-BREAK-BEFORE") || Element.StyleValue("PAGE-BREAK-AFTER")) {
      if (FCursor.Y > FMargin.Top) NewPage();
      return;
    }
    return NewLine();
  }
  if (dynamic_cast<TNavoHTML_DIV*>(&Element)) {
    EndLine();
    RenderChildren(Element);
    return EndLine();
  }
  if (dynamic_cast<TNavoHTML_P*>(&Element)) {
    EmptyLine();
    RenderChildren(Element);
    return EmptyLine();
  }
  if (dynamic_cast<TNavoHTML_CENTER*>(&Element)) {
    EndLine();
    const TNavoHTMLAlignment saved = FObjectAlign;
    FObjectAlign = haCenter;
    RenderChildren(Element);
    FObjectAlign = saved;
    return;
  }
  if (dynamic_cast<TNavoHTML_BLOCKQUOTE*>(&Element)) return RenderBlockQuote(Element);
  if (dynamic_cast<TNavoHTML_HEADER*>(&Element)) {
    ApplyInlineFont(Element, true);
    EmptyLine();
    RenderChildren(Element);
    EndLine();
    PopFont();
    NewLine();
    FPrevRendered = &Element;
    return;
  }
  const bool sub = dynamic_cast<TNavoHTML_SUB*>(&Element) != nullptr;
  const bool pushed = ApplyInlineFont(Element, true);
  const bool savedSub = FSubScript;
  if (sub) FSubScript = true;
  RenderChildren(Element);
  FSubScript = savedSub;
  if (pushed) PopFont();
}

void THTMLLayout::MeasureElement(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height) {
  Width = 0;
  Height = 0;
  if (auto* text = dynamic_cast<TNavoHTML_TEXT*>(&Element)) return MeasureText(*text, Width, Height);
  if (auto* table = dynamic_cast<TNavoHTML_TABLE*>(&Element)) {
    const THTMLTableLayout& layout = PrepareTable(*table);
    Width = layout.Width;
    Height = layout.Height;
    return;
  }
  if (auto* cell = dynamic_cast<TNavoHTML_TD*>(&Element)) return MeasureCell(*cell, FMargin.Right - FMargin.Left, Width, Height);
  if (auto* image = dynamic_cast<TNavoHTML_IMG*>(&Element)) {
    ImageSize(*image, Width, Height);
    Width = Scaled(Width);
    Height = Scaled(Height);
    return;
  }
  if (dynamic_cast<TNavoHTML_SCRIPT*>(&Element)) return;
  if (dynamic_cast<TNavoHTML_BR*>(&Element)) {
    Height = Round(1.2 * TextHeight());
    return;
  }
  if (dynamic_cast<TNavoHTML_HR*>(&Element)) {
    Height = TextHeight();
    return;
  }
  const bool pushed = ApplyInlineFont(Element, false);
  MeasureChildren(Element, Width, Height);
  if (dynamic_cast<TNavoHTML_DIV*>(&Element) || dynamic_cast<TNavoHTML_P*>(&Element)) Height += 2 * TextHeight();
  if (pushed) PopFont();
}

// --- text

void THTMLLayout::MeasureText(TNavoHTML_TEXT& Text, int32_t& Width, int32_t& Height) {
  TCanvas& canvas = Canvas();
  PushFont();
  if (dynamic_cast<const TNavoHTML_A*>(Text.Owner())) canvas.Font.Style |= fsUnderline;
  const bool preformatted = Text.Preformatted();
  const int32_t area = FMargin.Right - FMargin.Left;
  int32_t w = 0, h = 0;
  bool firstLine = true;
  auto endLine = [&] {
    Width = std::max(Width, w);
    // Lines after the first advance as drawing does.
    Height += Round((firstLine ? 1.1 : 1.2) * h);
    firstLine = false;
    w = 0;
    h = 0;
  };
  for (const std::string& word : Text.FWords) {
    const TSize size = canvas.TextExtent(word + " ");
    if (!preformatted && w > 0 && w + size.cx + 1 > area) endLine();
    w += size.cx + 1;
    h = std::max(h, size.cy);
    if (preformatted) endLine();
  }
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
    std::string line = words[next++];
    if (!preformatted)
      while (next < words.size() && FCursor.X + Canvas().TextWidth(line + " " + words[next]) < FMargin.Right)
        line += " " + words[next++];
    TCanvas& target = Canvas();
    lineWidth = target.TextWidth(line);
    const int32_t y = FCursor.Y + (FSubScript ? Round(0.8 * TextHeight()) : 0);
    int32_t x = FCursor.X;
    if (FTextAlign == haRight) x = FMargin.Right - lineWidth - 1;
    if (FTextAlign == haCenter) x = (FMargin.Left + FMargin.Right - lineWidth) / 2;
    target.SetClipRect(FMargin);
    target.TextOut(x, y, line);
    target.ResetClipRect();
    if (next < words.size() || preformatted) NewLine();
  }
  if (!preformatted && !words.empty()) {
    FCursor.X += lineWidth;
    if (FCursor.X < FMargin.Right) FCursor.X += Canvas().TextWidth(" ");
    if (FCursor.X > FMargin.Right) NewLine();
  }
  FPrevRendered = &Text;
  PopFont();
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
  std::optional<TLength> length = ReadLength(Rule.FWidth);
  if (!length) length = TLength{98, true};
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
  Width = Image.FWidth > 0 ? Image.FWidth : 20;
  Height = Image.FHeight > 0 ? Image.FHeight : 20;
}

void THTMLLayout::RenderImage(TNavoHTML_IMG& Image) {
  const int32_t areaWidth = std::max(1, FMargin.Right - FMargin.Left);
  const int32_t areaHeight = std::max(1, FPageRect.Bottom - FPageRect.Top);
  int32_t w = 0, h = 0;
  ImageSize(Image, w, h);
  int32_t frame = Image.FImage ? Image.FBorder : std::max(1, Image.FBorder);
  int32_t W = Scaled(w);
  const double hs = h * FPrintScale;
  int32_t H = 0;
  if (W > areaWidth) {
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
  FMargin.Left = savedLeft;
  FCursor.X = std::max(FCursor.X, FMargin.Left);
  EmptyLine();
}

// --- tables: grid and sizes

int32_t THTMLLayout::TableWidth(const TNavoHTML_TABLE& Table) const {
  const std::optional<TLength> length = ReadLength(Table.FWidth);
  if (!length || Table.FWidth.empty()) return 0;
  const int32_t area = FMargin.Right - FMargin.Left;
  const int32_t width = length->Percent ? Round(length->Value * 0.01 * area) : Scaled(length->Value);
  return std::min(width, area);
}

void THTMLLayout::PlaceCell(TNavoHTML_TD& Cell, THTMLTableLayout& Layout) {
  Cell.FDest = {};
  const int32_t cs = Cell.FColSpan, rs = Cell.FRowSpan;
  while (Layout.FirstOpenRow < Layout.RowFull.size() && Layout.RowFull[Layout.FirstOpenRow]) ++Layout.FirstOpenRow;
  for (int32_t r = static_cast<int32_t>(Layout.FirstOpenRow); r + rs <= Layout.Rows; ++r) {
    if (Layout.RowFull[static_cast<size_t>(r)]) continue;
    for (int32_t c = 0; c + cs <= Layout.Columns; ++c) {
      bool free = true;
      for (int32_t y = r; y < r + rs && free; ++y)
        for (int32_t x = c; x < c + cs && free; ++x) free = Layout.At(y, x) == nullptr;
      if (!free) continue;
      for (int32_t y = r; y < r + rs; ++y) {
        for (int32_t x = c; x < c + cs; ++x) Layout.At(y, x) = &Cell;
        bool full = true;
        for (int32_t x = 0; x < Layout.Columns && full; ++x) full = Layout.At(y, x) != nullptr;
        Layout.RowFull[static_cast<size_t>(y)] = full;
      }
      Cell.FDest = {c, r, c + cs, r + rs};
      return;
    }
  }
  Message(kNoSpaceForCellMessage);
}

void THTMLLayout::PlaceCells(TNavoHTML_TABLE& Table, THTMLTableLayout& Layout) {
  ForEachRow(Table, [&](TNavoHTML_TR& row) {
    for (int32_t i = 0; i < row.ChildCount(); ++i)
      if (auto* cell = dynamic_cast<TNavoHTML_TD*>(row.Child(i))) PlaceCell(*cell, Layout);
  });
}

void THTMLLayout::MeasureCell(TNavoHTML_TD& Cell, int32_t MaxWidth, int32_t& Width, int32_t& Height) {
  const TNavoHTML_TABLE* table = OwningTable(Cell);
  const int32_t padding = table ? table->FCellPadding : 1;
  // The padding goes around the content as well as around a given size, so a cell is
  // never narrower than its words with their padding.
  Width = 0;
  if (const std::optional<TLength> width = ReadLength(Cell.FWidth))
    Width = width->Percent ? Round(MaxWidth * width->Value * 0.01) : Scaled(width->Value);
  const std::optional<TLength> height = ReadLength(Cell.FHeight);
  Height = height && !height->Percent ? Scaled(height->Value) : TextHeight();
  int32_t w = 0, h = 0;
  MeasureChildren(Cell, w, h);
  Width = std::max(std::max(Width, 0), w) + Round((padding + 2) * 2 * FPrintScale);
  Height = std::max(std::max(Height, 0), h) + Round(padding * 2 * FPrintScale);
}

int32_t THTMLLayout::TotalWidth(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout) const {
  int64_t total = 0;
  for (int32_t w : Layout.ColWidths) total += std::max(w, 0);
  const int32_t gap = Scaled(Table.FCellSpacing + Table.FCellPadding);
  total += Layout.Columns == 1 ? gap : static_cast<int64_t>(2 * Layout.Columns - 2) * gap;
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

void THTMLLayout::SizeColumnsAndRows(TNavoHTML_TABLE& Table, THTMLTableLayout& Layout) {
  const int32_t C = Layout.Columns, R = Layout.Rows;
  std::unordered_map<const TNavoHTML_TD*, TSize> sizes;
  // Every cell once, at its top-left place, in reading order.
  std::vector<TNavoHTML_TD*> cells;
  for (int32_t r = 0; r < R; ++r)
    for (int32_t c = 0; c < C; ++c) {
      TNavoHTML_TD* cell = Layout.At(r, c);
      if (cell && cell->FDest.Left == c && cell->FDest.Top == r) cells.push_back(cell);
    }
  for (TNavoHTML_TD* cell : cells) {
    int32_t w = 0, h = 0;
    MeasureCell(*cell, Layout.MaxWidth, w, h);
    sizes[cell] = {w, h};
    if (cell->FColSpan == 1) {
      int32_t& column = Layout.ColWidths[static_cast<size_t>(cell->FDest.Left)];
      column = std::max(column, w);
    }
    if (cell->FRowSpan == 1) {
      int32_t& row = Layout.RowHeights[static_cast<size_t>(cell->FDest.Top)];
      row = std::max(row, h);
    }
  }
  const int32_t rowGap = Round(2 * FPrintScale * Table.FCellPadding + Table.FCellSpacing);
  for (TNavoHTML_TD* cell : cells) {
    const TSize size = sizes[cell];
    const int32_t span = cell->FDest.Right - cell->FDest.Left;
    if (span > 1) {
      auto first = Layout.ColWidths.begin() + cell->FDest.Left;
      auto last = Layout.ColWidths.begin() + cell->FDest.Right;
      auto spanTotal = [&] {
        int64_t sum = 0;
        for (auto it = first; it != last; ++it) sum += std::max(*it, 0);
        return sum;
      };
      const int32_t w = size.cx;
      const int32_t avg = w / span;
      const int64_t sum = spanTotal();
      if (sum == 0) {
        std::fill(first, last, avg);
      } else {
        const int32_t least = static_cast<int32_t>((w - sum) / span);
        for (auto it = first; it != last; ++it) *it = std::max(*it, least);
        int64_t total = spanTotal();
        for (int round = 0; round < 101 && total > 0; ++round) {
          const double f = static_cast<double>(w) / static_cast<double>(total);
          for (auto it = first; it != last; ++it)
            if (*it < avg) *it = std::min(avg, Round(*it * f));
          total = spanTotal();
          if (total >= w - span) break;
        }
      }
    }
    // A cell spanning rows that is taller than those rows lengthens the last of them.
    if (cell->FDest.Bottom - cell->FDest.Top > 1) {
      int64_t rows = 0;
      for (int32_t r = cell->FDest.Top; r < cell->FDest.Bottom; ++r)
        rows += std::max(Layout.RowHeights[static_cast<size_t>(r)], 0);
      rows += static_cast<int64_t>(cell->FDest.Bottom - cell->FDest.Top - 1) * rowGap;
      int32_t& lastRow = Layout.RowHeights[static_cast<size_t>(cell->FDest.Bottom - 1)];
      if (rows < size.cy) lastRow = std::max(lastRow, 0) + static_cast<int32_t>(size.cy - rows);
    }
  }
  const int32_t tableWidth = TableWidth(Table);
  if (tableWidth > 0) {
    const int32_t add = (tableWidth - TotalWidth(Table, Layout)) / C;
    for (int32_t& w : Layout.ColWidths) w += add;
  }
  for (TNavoHTML_TD* cell : cells) {
    if (cell->FWidth != "*") continue;
    const int32_t add = (Layout.MaxWidth - TotalWidth(Table, Layout)) / (cell->FDest.Right - cell->FDest.Left);
    for (int32_t c = cell->FDest.Left; c < cell->FDest.Right; ++c) Layout.ColWidths[static_cast<size_t>(c)] += add;
    break;
  }
  // A table never runs off the page: its columns shrink in proportion to fit.
  const int32_t excess = TotalWidth(Table, Layout) - Layout.MaxWidth;
  if (excess > 0) {
    int64_t columns = 0;
    for (int32_t w : Layout.ColWidths) columns += std::max(w, 0);
    const int64_t target = std::max<int64_t>(columns - excess, C);
    for (int32_t& w : Layout.ColWidths)
      if (w > 0 && columns > 0) w = static_cast<int32_t>(w * target / columns);
  }
  Layout.Width = TotalWidth(Table, Layout);
  int64_t height = Scaled(Table.FBorder + Table.FCellSpacing) + Scaled(Table.FBorder);
  for (int32_t h : Layout.RowHeights) height += std::max(h, 0);
  height += static_cast<int64_t>(R - 1) * rowGap;
  Layout.Height = static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
}

THTMLTableLayout& THTMLLayout::PrepareTable(TNavoHTML_TABLE& Table) {
  THTMLTableLayout& layout = FTables[&Table];
  layout = THTMLTableLayout();
  layout.MaxWidth = FMargin.Right - FMargin.Left;
  layout.Columns = Table.NumberOfColumns();
  layout.Rows = Table.NumberOfRows();
  if (layout.Columns <= 0 || layout.Rows <= 0 ||
      static_cast<int64_t>(layout.Columns) * layout.Rows > THTMLTableLayout::kMaxGridPlaces)
    return layout;
  layout.Grid.assign(static_cast<size_t>(layout.Columns) * static_cast<size_t>(layout.Rows), nullptr);
  layout.RowFull.assign(static_cast<size_t>(layout.Rows), 0);
  layout.ColWidths.assign(static_cast<size_t>(layout.Columns), -1);
  layout.RowHeights.assign(static_cast<size_t>(layout.Rows), -1);
  PlaceCells(Table, layout);
  SizeColumnsAndRows(Table, layout);
  layout.Ready = true;
  return layout;
}

// --- tables: drawing

TRect THTMLLayout::GridRect(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout,
                            const THTMLGridRect& Dest) const {
  const int32_t g = Round(2 * FPrintScale * Table.FCellPadding + Table.FCellSpacing);
  const int32_t o = Scaled(Table.FBorder + Table.FCellSpacing);
  auto offset = [&](const std::vector<int32_t>& sizes, int32_t count) {
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += std::max(sizes[static_cast<size_t>(i)], 0);
    return sum + static_cast<int64_t>(std::max(count, 0)) * g;
  };
  TRect r;
  r.Left = static_cast<int32_t>(Layout.Anchor.X + o + offset(Layout.ColWidths, Dest.Left) + Scaled(Table.FCellSpacing));
  r.Right = static_cast<int32_t>(Layout.Anchor.X + o + offset(Layout.ColWidths, Dest.Right) - g);
  r.Top = static_cast<int32_t>(Layout.Anchor.Y + o + offset(Layout.RowHeights, Dest.Top));
  r.Bottom = static_cast<int32_t>(Layout.Anchor.Y + o + offset(Layout.RowHeights, Dest.Bottom) - g);
  return r;
}

void THTMLLayout::DrawBorder(const TNavoHTML_TABLE& Table, const THTMLTableLayout& Layout) {
  if (Table.FBorder == 0 || Table.FFrameType == ftVoid) return;
  TCanvas& canvas = Canvas();
  const TPen pen = canvas.Pen;
  canvas.Pen.Color = clSilver;
  canvas.Pen.Width = std::max(1, Scaled(Table.FBorder));
  canvas.Pen.Style = psSolid;
  canvas.Brush.SetStyle(bsClear);
  const int32_t left = Layout.Anchor.X, right = Layout.Anchor.X + Layout.Width;
  const int32_t top = std::max(Layout.Anchor.Y, FPageRect.Top);
  const int32_t bottom = std::min(Layout.Anchor.Y + Layout.Height, FPageRect.Bottom);
  const TNavoHTMLFrameType f = Table.FFrameType;
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  if (f == ftBox || f == ftBorder) {
    canvas.Rectangle(left, top, right, bottom);
  } else {
    if (f == ftAbove || f == ftHsides) line(left, top, right, top);
    if (f == ftBelow || f == ftHsides) line(left, bottom, right, bottom);
    if (f == ftLhs || f == ftVsides) line(left, top, left, bottom);
    if (f == ftRhs || f == ftVsides) line(right, top, right, bottom);
  }
  canvas.Pen = pen;
}

void THTMLLayout::RenderTable(TNavoHTML_TABLE& Table) {
  THTMLTableLayout& layout = PrepareTable(Table);
  if (!layout.Ready) return;
  EndLine();
  layout.Anchor = FCursor;
  const TRect savedMargin = FMargin;
  if (FObjectAlign == haCenter) layout.Anchor.X = (FMargin.Left + FMargin.Right - layout.Width) / 2;
  const int32_t areaHeight = FPageRect.Bottom - FPageRect.Top;
  if (layout.Anchor.Y + layout.Height > FMargin.Bottom && FMargin.Bottom - layout.Anchor.Y < 0.125 * areaHeight &&
      FCursor.Y > FMargin.Top) {
    NewPage();
    layout.Anchor.Y = FCursor.Y;
  }
  Table.AddBookMark();
  DrawBorder(Table, layout);
  for (int32_t i = 0; i < Table.ChildCount(); ++i) Render(*Table.Child(i));
  FCursor.X = layout.Anchor.X;
  FMargin.Left = savedMargin.Left;
  FMargin.Right = savedMargin.Right;
  FCursor.Y = layout.Anchor.Y + layout.Height;
}

void THTMLLayout::RenderRow(TNavoHTML_TR& Row) {
  TNavoHTML_TABLE* table = Row.FTable;
  const auto it = table ? FTables.find(table) : FTables.end();
  if (it == FTables.end() || !it->second.Ready) return RenderChildren(Row);
  THTMLTableLayout& layout = it->second;
  // The row's band: its grid row, from the first placed cell.
  for (int32_t i = 0; i < Row.ChildCount(); ++i) {
    const auto* cell = dynamic_cast<const TNavoHTML_TD*>(Row.Child(i));
    if (!cell || cell->FDest.Left < 0) continue;
    const TRect band = GridRect(*table, layout, {0, cell->FDest.Top, 1, cell->FDest.Top + 1});
    // A row that does not fit moves to the next page, unless it is taller than a whole
    // text area: then it starts here and runs over, so no page is left blank for it.
    const bool fitsOnAPage = band.Bottom - band.Top <= FPageRect.Bottom - FPageRect.Top;
    if (band.Bottom > FPageRect.Bottom && band.Top > FPageRect.Top && fitsOnAPage) {
      NewPage();
      layout.Anchor.Y += FPageRect.Top - band.Top;
      DrawBorder(*table, layout);
    }
    break;
  }
  RenderChildren(Row);
}

void THTMLLayout::DrawCellLines(const TNavoHTML_TD& Cell, const TNavoHTML_TABLE& Table,
                                const THTMLTableLayout& Layout, const TRect& R) {
  bool top = false, bottom = false, left = false, right = false;
  const auto* row = dynamic_cast<const TNavoHTML_TR*>(Cell.Owner());
  const auto* section = row ? dynamic_cast<const TNavoHTML_TableSection*>(row->Owner()) : nullptr;
  if (Table.FRules == "GROUPS" && section) {
    const bool firstRow = section->ChildCount() > 0 && section->Child(0) == row;
    const bool lastRow = section->ChildCount() > 0 && section->Child(section->ChildCount() - 1) == row;
    if (section == Table.FFooter && firstRow) top = true;
    const auto body = std::find(Table.FBodies.begin(), Table.FBodies.end(), section);
    if (body != Table.FBodies.end() && firstRow && (!Table.FHeader || body != Table.FBodies.begin())) top = true;
    if (section == Table.FHeader && lastRow) bottom = true;
    if (!Table.FFooter && !Table.FBodies.empty() && section == Table.FBodies.back() && lastRow) bottom = true;
  }
  if (Table.FRules == "COLS") left = right = true;
  if (Table.FBorder != 0) {
    const TNavoHTMLFrameType f = Table.FFrameType;
    const bool all = f == ftBox || f == ftBorder;
    if (Cell.FDest.Top == 0 && (all || f == ftAbove || f == ftHsides)) top = true;
    if (Cell.FDest.Left == 0 && (all || f == ftLhs || f == ftVsides)) left = true;
    if (Cell.FDest.Bottom == Layout.Rows && (all || f == ftBelow || f == ftHsides)) bottom = true;
    if (Cell.FDest.Right == Layout.Columns && (all || f == ftRhs || f == ftVsides)) right = true;
  }
  if (!(top || bottom || left || right)) return;
  TCanvas& canvas = Canvas();
  const TPen pen = canvas.Pen;
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = std::max(1, Round(FPrintScale));
  canvas.Pen.Style = psSolid;
  const int32_t e = Scaled(Table.FCellPadding + Table.FCellSpacing);
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  if (top) line(R.Left - e, R.Top, R.Right + e, R.Top);
  if (bottom) line(R.Left - e, R.Bottom, R.Right + e, R.Bottom);
  if (left) line(R.Left, R.Bottom + e, R.Left, R.Top - e);
  if (right) line(R.Right, R.Bottom + e, R.Right, R.Top - e);
  canvas.Pen = pen;
}

void THTMLLayout::RenderCell(TNavoHTML_TD& Cell) {
  TNavoHTML_TABLE* table = OwningTable(Cell);
  if (!table) Message(kDrawnCellWithoutTableMessage);
  const auto it = table ? FTables.find(table) : FTables.end();
  // A cell outside a table, or one the grid never took, shows its content in the flow.
  if (it == FTables.end() || !it->second.Ready || Cell.FDest.Left < 0) return RenderChildren(Cell);
  THTMLTableLayout& layout = it->second;
  const TNavoHTMLAlignment savedAlign = FTextAlign;
  FTextAlign = Cell.FTextAlign;
  TRect r = GridRect(*table, layout, Cell.FDest);
  if (Cell.FDest.Right == layout.Columns)
    r.Right = std::max(r.Right, layout.Anchor.X + layout.Width - Scaled(table->FCellSpacing));
  FCellRects[&Cell] = r;
  const TRect savedMargin = FMargin;
  FMargin.Left = r.Left + Scaled(table->FCellPadding + 1);
  FMargin.Right = std::max(FMargin.Left + 1, r.Right - Scaled(table->FCellPadding - 1));
  FCursor = {FMargin.Left, r.Top + Scaled(table->FCellPadding + 1)};
  TColor background = Cell.FBackGround > 0 ? Cell.FBackGround : table->FBackGroundColor;
  TCanvas& canvas = Canvas();
  if (background >= 1) {
    const TBrush brush = canvas.Brush;
    canvas.Brush.SetColor(background);
    canvas.FillRect(r);
    canvas.Brush = brush;
    canvas.Brush.SetStyle(bsClear);
  }
  DrawCellLines(Cell, *table, layout, r);
  RenderChildren(Cell);
  DrawCellLines(Cell, *table, layout, r);
  FMargin.Left = savedMargin.Left;
  FMargin.Right = savedMargin.Right;
  FTextAlign = savedAlign;
}

}  // namespace navo
