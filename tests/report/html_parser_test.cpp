// The report parser: which tags open and end which elements, where each text run goes,
// how attributes and their bad values are read, and that hostile markup ends quickly
// with a bounded tree.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "report/html_document.h"
#include "report/html_elements.h"
#include "report/html_parser.h"

namespace navo {
namespace {

// The tree in one line: elements as TAG(children), text elements as their words joined
// by "|" in quotes.
std::string ParserShapeOf(const TNavoHTMLObject& element) {
  if (const auto* text = dynamic_cast<const TNavoHTML_TEXT*>(&element)) {
    std::string words;
    for (const std::string& w : text->FWords) words += (words.empty() ? "" : "|") + w;
    return "'" + words + "'";
  }
  std::string children;
  for (int32_t i = 0; i < element.ChildCount(); ++i)
    children += (i > 0 ? " " : "") + ParserShapeOf(*element.Child(i));
  if (element.Owner() == nullptr) return children;
  return element.TagName() + (children.empty() ? "" : "(" + children + ")");
}

std::string ParsedShape(const std::string& text) {
  TNavoHTMLDocument document;
  document.ParseText(text);
  return ParserShapeOf(document);
}

TEST(HTMLParser, NestingAndTextRuns) {
  const std::pair<std::string, std::string> cases[] = {
      {"<html><body>Hello world</body></html>", "BODY('Hello|world')"},
      // The first tag is the document's own, whatever it is.
      {"<body>text</body>", ""},
      {"<html><b>x</b>", "B('x')"},
      // Each stretch of text between two tags is taken once, by the element it lies in.
      {"<html><body><p>a <b>x</b> y <i>z</i></p></body>", "BODY(P('a' B('x') 'y' I('z')))"},
      {"<html><body><table><tr><td><b>x</td></tr></table>", "BODY(TABLE(TR(TD(B('x')))))"},
      // Two bare P tags: the second opens a nested P, then ends the outer one.
      {"<html><body><P>one<P>two</body>", "BODY(P('one' P('two')))"},
      // An attributed TABLE does not end a P, the bare tag does.
      {"<html><body><p>a<table border=1></table>b</p></body>", "BODY(P('a' TABLE 'b'))"},
      {"<html><body><p>a<table></table>b</body>", "BODY(P('a' TABLE) 'b')"},
      // "</body>" ends an open P and the body; text after it lies outside and is dropped.
      {"<html><body><p>a</body>after</html>", "BODY(P('a'))"},
      // BR, HR and IMG end after their attributes.
      {"<html><body>a<br>b<hr size=2>c<img src=x.jpg>d</body>", "BODY('a' BR 'b' HR 'c' IMG 'd')"},
      // HR also ends a P, after it has been added to it.
      {"<html><body><p>a<hr>b</body>", "BODY(P('a' HR) 'b')"},
      // A TD inside a B that is never closed swallows the end tags that follow.
      {"<html><body><table><tr><b><td>x</td></TR></table>y", "BODY(TABLE(TR(B(TD('x')))))"},
      // Unknown tags and stray end tags are skipped; their text stays with the element.
      {"<html><body>a<th>b</th></x>c</td>d</body>", "BODY('a' 'b' 'c' 'd')"},
      // A tag split over two lines is still known by its name.
      {"<html><body><b\r\n>x</b\n></body>", "BODY(B('x'))"},
      {"<html><body><center\r\nclass=x>y</center></body>", "BODY(CENTER('y'))"},
      // "<>" and a final "<" start no tag.
      {"<html><body>a<>b</body><", "BODY('a<>b')"},
      // A "<" in text opens a tag (reports write "&lt"): here a B that swallows "</body>".
      {"<html><body>a < b</body>", "BODY('a' B)"},
      // A tag without its ">" ends where the next one starts.
      {"<html><body><b x<i>y</i></body>", "BODY(B(I('y')))"},
      // Text of a SCRIPT is taken and dropped.
      {"<html><body><script>var x</script>y</body>", "BODY(SCRIPT 'y')"},
      // Only a run with a word becomes a text element.
      {"<html><body>\r\n<b>\t </b>\r\n</body>", "BODY(B)"},
      // Headings end by their own level.
      {"<html><body><h2>a</h3>b</h2>c</body>", "BODY(H2('a' 'b') 'c')"},
      // Inside a PRE each line is one word with its spaces; entities stay.
      {"<html><body><pre>  a  b\r\n\r\nc&amp;</pre></body>", "BODY(PRE('  a  b|c&amp;'))"},
      // Entities are decoded in words.
      {"<html><body><td>&nbsp</td><td>a&nbsp;b &amp;lt; x&deg;</td></body>",
       "BODY(TD(' ') TD('a b|<|x\u00B0'))"},
      {"<html><body>&foo; &#0; &#x41;</body>", "BODY('&foo;|\uFFFD|&#x41;')"},
  };
  for (const auto& [text, shape] : cases) EXPECT_EQ(ParsedShape(text), shape) << text;
}

TEST(HTMLParser, TagIndexAndTagText) {
  const std::string text = "<html><>a<b\tc=\"Q r\">x<";
  const std::vector<THTMLTagSpan> tags = BuildTagIndex(text);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[1].Start, 9u);
  EXPECT_EQ(text[tags[1].End], '>');
  const THTMLTagText tag = ReadTagText(text, tags[1]);
  EXPECT_EQ(tag.Upper, "B C=\"Q r\"");
  EXPECT_EQ(tag.Source, "b c=\"Q r\"");
  // A tag without ">" runs to the end of the text.
  const std::string open = "<html><b class=x";
  const std::vector<THTMLTagSpan> openTags = BuildTagIndex(open);
  ASSERT_EQ(openTags.size(), 2u);
  EXPECT_EQ(openTags[1].End, open.size());
  EXPECT_EQ(ReadTagText(open, openTags[1]).Upper, "B CLASS=X");
}

// A body's first element of the given kind.
template <typename T>
T* FirstOf(const TNavoHTMLObject& element) {
  for (int32_t i = 0; i < element.ChildCount(); ++i) {
    if (auto* found = dynamic_cast<T*>(element.Child(i))) return found;
    if (T* found = FirstOf<T>(*element.Child(i))) return found;
  }
  return nullptr;
}

TEST(HTMLParser, TableAttributesAndBadValues) {
  struct Case {
    std::string tag;
    int32_t border, spacing, padding;
    TNavoHTMLFrameType frame;
    std::string width, rules;
    TColor background;
  };
  const Case cases[] = {
      {"<table border=\"2\" cellspacing=0 cellpadding=3 frame=\"Box\" rules=all width=\"90%\">", 2, 0, 3, ftBox,
       "90%", "ALL", -1},
      {"<table frame=\"HSides\" bgcolor=\"#FF0000\">", 1, 1, 1, ftHsides, "", "", 255},
      {"<TABLE FRAME=vsides WIDTH=300px>", 1, 1, 1, ftVsides, "300PX", "", -1},
      // Values that are no number or no colour are absent: the defaults stay.
      {"<table border=abc cellspacing=1.5 cellpadding=\"\" frame=nothing bgcolor=\"#GGGGGG\">", 1, 1, 1, ftBorder,
       "", "", -1},
      {"<table border=&#x41;>", 1, 1, 1, ftBorder, "", "", -1},
  };
  for (const Case& c : cases) {
    TNavoHTMLDocument document;
    document.ParseText("<html>" + c.tag + "</table>");
    const auto* table = FirstOf<TNavoHTML_TABLE>(document);
    ASSERT_NE(table, nullptr) << c.tag;
    EXPECT_EQ(table->FBorder, c.border) << c.tag;
    EXPECT_EQ(table->FCellSpacing, c.spacing) << c.tag;
    EXPECT_EQ(table->FCellPadding, c.padding) << c.tag;
    EXPECT_EQ(table->FFrameType, c.frame) << c.tag;
    EXPECT_EQ(table->FWidth, c.width) << c.tag;
    EXPECT_EQ(table->FRules, c.rules) << c.tag;
    EXPECT_EQ(table->FBackGroundColor, c.background) << c.tag;
  }
}

TEST(HTMLParser, CellAndFontValues) {
  struct CellCase {
    std::string tag;
    int32_t colSpan, rowSpan;
    TNavoHTMLAlignment align;
    TColor background;
  };
  const CellCase cells[] = {
      {"<td colspan=2 rowspan=\"3\" align=\"right\">", 2, 3, haRight, -1},
      {"<td align=center style=\"background: #DDDDDD;\">", 1, 1, haCenter, 0xDDDDDD},
      // The style's colour wins over the attribute, in either order.
      {"<td style=\"background: #DDDDDD;\" background=\"#0000FF\">", 1, 1, haLeft, 0xDDDDDD},
      {"<td background=\"#0000FF\" style=\"background: #DDDDDD;\">", 1, 1, haLeft, 0xDDDDDD},
      {"<td colspan=x rowspan=-4 align=middle background=\"#12345Z\">", 1, 1, haLeft, -1},
      {"<td colspan=5000 rowspan=0>", 1000, 1, haLeft, -1},
      {"<td colspan=99999999999>", 1, 1, haLeft, -1},
  };
  for (const CellCase& c : cells) {
    TNavoHTMLDocument document;
    document.ParseText("<html>" + c.tag + "x</td>");
    const auto* cell = FirstOf<TNavoHTML_TD>(document);
    ASSERT_NE(cell, nullptr) << c.tag;
    EXPECT_EQ(cell->FColSpan, c.colSpan) << c.tag;
    EXPECT_EQ(cell->FRowSpan, c.rowSpan) << c.tag;
    EXPECT_EQ(cell->FTextAlign, c.align) << c.tag;
    EXPECT_EQ(cell->FBackGround, c.background) << c.tag;
  }

  struct FontCase {
    std::string tag;
    int32_t size;
    bool relative, points;
    TColor color;
    std::string face;
  };
  const FontCase fonts[] = {
      {"<font size=\"2\">", 2, false, false, -1, ""},
      {"<font size=+1 color=#FF0000>", 1, true, false, 255, ""},
      {"<font size=\"-2\">", -2, true, false, -1, ""},
      {"<font size=\"8pt\">", 8, false, true, -1, ""},
      {"<font size=\"10Pt\" FACE=\"Times New Roman\">", 10, false, true, -1, "Times New Roman"},
      // Sizes above the seven levels are points, kept to the range, never wrapped; 0
      // keeps the current size.
      {"<font size=20>", 20, false, false, -1, ""},
      {"<font size=130>", 130, false, false, -1, ""},
      {"<font size=9000>", 500, false, false, -1, ""},
      {"<font size=0>", 0, false, false, -1, ""},
      {"<font size=\"9000pt\">", 500, false, true, -1, ""},
      {"<font size=\"0pt\">", 1, false, true, -1, ""},
      {"<font size=big color=\"#XYZXYZ\">", 0, false, false, -1, ""},
  };
  for (const FontCase& c : fonts) {
    TNavoHTMLDocument document;
    document.ParseText("<html>" + c.tag + "x</font>");
    const auto* font = FirstOf<TNavoHTML_FONT>(document);
    ASSERT_NE(font, nullptr) << c.tag;
    EXPECT_EQ(font->FSize, c.size) << c.tag;
    EXPECT_EQ(font->FRelative, c.relative) << c.tag;
    EXPECT_EQ(font->FSizeInPt, c.points) << c.tag;
    EXPECT_EQ(font->FColor, c.color) << c.tag;
    EXPECT_EQ(font->FName, c.face) << c.tag;
  }
}

TEST(HTMLParser, StylesTitlesAndParameters) {
  TNavoHTMLDocument document;
  document.ParseText(
      "<html><body><table STYLE=\"font-size: 8pt;\" Title=\"Hydrostatic particulars\"><THEAD "
      "style='x'><TR><td  STYLE=\"border-top: 1px solid\" align=\"left\" style=\"background: #DDDDDD;\">a</td>"
      "</TR></THEAD></table><br Style=\"page-break-before:auto;\"></body>");
  const auto* table = FirstOf<TNavoHTML_TABLE>(document);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Title(), "Hydrostatic particulars");
  EXPECT_EQ(table->StyleValue("FONT-SIZE"), "8pt");
  const auto* cell = FirstOf<TNavoHTML_TD>(document);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->StyleValue("BORDER-TOP"), "1px solid");
  EXPECT_EQ(cell->StyleValue("BACKGROUND"), "#DDDDDD");
  EXPECT_EQ(cell->FBackGround, 0xDDDDDD);
  const auto* br = FirstOf<TNavoHTML_BR>(document);
  ASSERT_NE(br, nullptr);
  EXPECT_TRUE(br->StyleValue("PAGE-BREAK-BEFORE").has_value());

  // The attribute count is one byte: past 255 attributes the rest are dropped.
  std::string many = "<html><b";
  for (int i = 0; i < 300; ++i) many += " a" + std::to_string(i) + "=" + std::to_string(i);
  many += " title=last>x</b>";
  document.ParseText(many);
  const auto* b = FirstOf<TNavoHTML_B>(document);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FParameters.size(), TNavoHTMLObject::kMaxParameters);
  EXPECT_EQ(b->Title(), "");
}

TEST(HTMLParser, TablesKnowTheirParts) {
  TNavoHTMLDocument document;
  document.ParseText(
      "<html><body><table><THEAD><TR><td colspan=3>h</td></TR></THEAD>"
      "<TBODY><TR><td>a</td><td rowspan=2>b</td></TR><TR><td>c</td></TR></TBODY>"
      "<TBODY><TR><td>d</td></TR></TBODY><TFOOT><TR><td>f</td><td>g</td></TR></TFOOT>"
      "<TR><td>loose</td></TR></table><TR><td>outside</td></TR></body>");
  const auto* table = FirstOf<TNavoHTML_TABLE>(document);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->FHeader, nullptr);
  ASSERT_NE(table->FFooter, nullptr);
  ASSERT_EQ(table->FBodies.size(), 2u);
  EXPECT_EQ(table->FHeader->NumberOfColumns(), 3);
  EXPECT_EQ(table->FBodies[0]->NumberOfColumns(), 2);
  EXPECT_EQ(table->FBodies[0]->NumberOfRows(), 3);  // row spans add up to the rows they reach
  EXPECT_EQ(table->NumberOfColumns(), 3);
  EXPECT_EQ(table->NumberOfRows(), 1 + 3 + 1 + 1 + 1);
  for (int32_t i = 0; i < table->ChildCount(); ++i) {
    const TNavoHTMLObject* part = table->Child(i);
    if (auto* section = dynamic_cast<const TNavoHTML_TableSection*>(part)) {
      EXPECT_EQ(section->FTable, table);
      for (int32_t r = 0; r < section->ChildCount(); ++r)
        EXPECT_EQ(dynamic_cast<const TNavoHTML_TR*>(section->Child(r))->FTable, table);
    } else {
      EXPECT_EQ(dynamic_cast<const TNavoHTML_TR*>(part)->FTable, table);
    }
  }
  // A row outside any table knows none.
  const TNavoHTMLObject* body = document.Body();
  ASSERT_NE(body, nullptr);
  const auto* outside = dynamic_cast<const TNavoHTML_TR*>(body->Child(body->ChildCount() - 1));
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->FTable, nullptr);
  EXPECT_EQ(outside->Objectlevel(), 1);
  EXPECT_EQ(document.Objectlevel(), -1);
}

TEST(HTMLParser, PicturesFromTheListOnePerImage) {
  std::vector<TBitmap> pictures;
  pictures.emplace_back(2, 3);
  pictures.emplace_back(4, 5);
  TNavoHTMLDocument document;
  document.SetPictureList(std::move(pictures));
  // The first IMG names its file twice and still takes one picture.
  document.ParseText("<html><body><img src=a.jpg SRC=b.jpg><img src=c.jpg><img src=d.jpg></body>");
  const std::vector<TNavoHTML_IMG*>& images = document.ImageElements();
  ASSERT_EQ(images.size(), 3u);
  ASSERT_NE(images[0]->FImage, nullptr);
  EXPECT_EQ(images[0]->FImage->Width(), 2);
  ASSERT_NE(images[1]->FImage, nullptr);
  EXPECT_EQ(images[1]->FImage->Width(), 4);
  EXPECT_EQ(images[2]->FImage, nullptr);
}

TEST(HTMLParser, PictureFilesStayInTheReportFolder) {
  std::vector<std::filesystem::path> asked;
  TNavoHTMLDocument document;
  document.FBaseFolder = "/reports/run";
  document.FPictureLoader = [&](const std::filesystem::path& file) {
    asked.push_back(file);
    return std::make_unique<TBitmap>(1, 1);
  };
  // Unquoted names keep their case; other unquoted values are raised.
  document.ParseText(
      "<html><img src=images/Hull.JPG alt=shown><img src=../secret.jpg><img src=/etc/x.gif>"
      "<img src=\"images/a b.gif\"><img src=x.png><img src=sub/../x.jpg>");
  const std::vector<std::filesystem::path> expected{"/reports/run/images/Hull.JPG", "/reports/run/images/a b.gif"};
  EXPECT_EQ(asked, expected);
  const auto* first = FirstOf<TNavoHTML_IMG>(document);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FSrc, "images/Hull.JPG");
  EXPECT_EQ(first->FAltText, "SHOWN");
  EXPECT_EQ(first->FimageType, itJpeg);
  EXPECT_NE(first->FImage, nullptr);

  const std::pair<std::string, bool> paths[] = {
      {"a.jpg", true}, {"images/a.jpg", true}, {"", false}, {"/a.jpg", false}, {"../a.jpg", false},
      {"images/../../a.jpg", false}, {"a/..", false},
  };
  for (const auto& [src, allowed] : paths) EXPECT_EQ(ReportPicturePath("/r", src).has_value(), allowed) << src;
}

TEST(HTMLParser, ImageAttributes) {
  TNavoHTMLDocument document;
  document.ParseText(
      "<html><img border=0 src=\"x.jpg\" alt=\"Gz curve\" width=\"1300\" height=\"950PX\" Title=\"Gz curve\" "
      "Align=\"center\">");
  const auto* image = FirstOf<TNavoHTML_IMG>(document);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->FBorder, 0);
  EXPECT_EQ(image->FWidth, 1300);
  EXPECT_EQ(image->FHeight, 950);
  EXPECT_EQ(image->FAltText, "Gz curve");
  EXPECT_EQ(image->Title(), "Gz curve");
  EXPECT_EQ(image->FAlign, haCenter);
  EXPECT_TRUE(image->FOverRideAlignment);
  EXPECT_EQ(image->FImage, nullptr);  // no list and no loader: an empty frame
  document.ParseText("<html><img width=wide height=-5 border=x align=top>");
  const auto* bad = FirstOf<TNavoHTML_IMG>(document);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->FWidth, 0);
  EXPECT_EQ(bad->FHeight, 0);
  EXPECT_EQ(bad->FBorder, 1);
  EXPECT_FALSE(bad->FOverRideAlignment);
}

TEST(HTMLParser, BookmarksAndObjectTree) {
  TNavoHTMLDocument document;
  document.ParseText(
      "<html><body><table><TR><td>Draft</td><td>m</td></TR></table>"
      "<table Title=\"Named\"></table><img src=pic.jpg></body>");
  const auto* table = FirstOf<TNavoHTML_TABLE>(document);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(const_cast<TNavoHTML_TABLE*>(table)->AddBookMark(), nullptr);  // no list kept
  document.KeepBookmarks(true);
  document.FFinishedPages = 2;
  TNavoHTMLBookmark* bookmark = const_cast<TNavoHTML_TABLE*>(table)->AddBookMark();
  ASSERT_NE(bookmark, nullptr);
  EXPECT_EQ(bookmark->Title(), "Draft ");
  EXPECT_EQ(bookmark->BookmarkType(), btTable);
  EXPECT_EQ(bookmark->PageIndex(), 3);
  TNavoHTMLBookmark* picture = document.ImageElements().at(0)->AddBookMark();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Title(), "pic.jpg");
  EXPECT_EQ(picture->BookmarkType(), btImage);

  THTMLStringArray tree;
  document.SaveObjectTree(tree);
  const THTMLStringArray expected{
      "+TNavoHTMLDocument",        "  +TNavoHTML_BODY",   "    +TNavoHTML_TABLE", "      +TNavoHTML_TR",
      "        +TNavoHTML_TD",     "          -TNavoHTML_TEXT", "        +TNavoHTML_TD", "          -TNavoHTML_TEXT",
      "    -TNavoHTML_TABLE",      "    -TNavoHTML_IMG",
  };
  EXPECT_EQ(tree, expected);
}

// Depth of the deepest element below Element.
size_t TreeDepth(const TNavoHTMLObject& element) {
  size_t depth = 0;
  for (int32_t i = 0; i < element.ChildCount(); ++i) depth = std::max(depth, 1 + TreeDepth(*element.Child(i)));
  return depth;
}

TEST(HTMLParser, HostileMarkupEndsWithABoundedTree) {
  std::string deep = "<html><body>";
  for (int i = 0; i < 200000; ++i) deep += "<b>";
  deep += "x</b>";
  TNavoHTMLDocument document;
  document.ParseText(deep);
  EXPECT_LE(TreeDepth(document), kMaxHTMLDepth + 1);
  ASSERT_NE(document.FirstTextElement(), nullptr);
  EXPECT_EQ(document.FirstTextElement()->FWords, THTMLStringArray{"x"});

  // Many stray end tags and unknown entities: each is passed once.
  std::string stray = "<html><body>";
  for (int i = 0; i < 50000; ++i) stray += "</td>&foo;</TR>";
  document.ParseText(stray);
  ASSERT_NE(document.Body(), nullptr);
  EXPECT_EQ(document.Body()->ChildCount(), 50000);

  // Quotes that never close and tags that never end.
  document.ParseText("<html><body><table border=\"1><tr><td>x");
  EXPECT_NE(document.Body(), nullptr);
  document.ParseText(std::string(100000, '<'));
  EXPECT_EQ(document.ChildCount(), 0);
}

}  // namespace
}  // namespace navo
