// The XML reader: its tolerant tree building, attribute and text access, and its
// refusal of declarations, which could expand without end or reach outside the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/formats/xml_document.h"

namespace navo {
namespace {

std::vector<std::string> ChildNames(const TNavoXMLNode& Node) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < Node.ChildCount(); ++i) names.push_back(Node.Child(i)->NodeName());
  return names;
}

TEST(XMLDocument, AnEndTagOfAnotherNameClosesTheCurrentElement) {
  TNavoXMLDocument doc;
  doc.LoadFromText("<a><b></c><d/></a>");
  ASSERT_EQ(doc.ChildCount(), 1);
  const TNavoXMLNode& a = *doc.Child(0);
  EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"B", "D"}));
  EXPECT_EQ(a.Child(1)->ChildCount(), 0);
  EXPECT_EQ(a.Level(), 1);
  EXPECT_EQ(a.Child(0)->Level(), 2);
  EXPECT_EQ(doc.TotalCount(), 3);
}

TEST(XMLDocument, CommentsAreNoElementsAndCDataIsText) {
  TNavoXMLDocument doc;
  doc.LoadFromText("<a><!-- note <x/> > --><b/><![CDATA[<y/>]]><c/><!-- <!DOCTYPE x> --></a>");
  const TNavoXMLNode& a = *doc.Child(0);
  EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(a.Child(0)->Data(), "<y/>");
}

TEST(XMLDocument, EmptyElementsDeclarationsAndAttributes) {
  TNavoXMLDocument doc;
  doc.LoadFromText("<?xml version=\"1.0\"?>\n<asset><unit meter=\"0.0254\" name=\"inch\"/><x id=\"MiXed\"/></asset>");
  ASSERT_EQ(ChildNames(doc), (std::vector<std::string>{"?XML", "ASSET"}));
  const TNavoXMLNode& xml = *doc.Child(0);
  EXPECT_EQ(xml.ChildCount(), 0);
  ASSERT_EQ(xml.NumberOfParameters(), 1);
  EXPECT_EQ(xml.Parameters()[0].value, "1.0");
  const TNavoXMLNode& unit = *doc.Child(1)->Child(0);
  EXPECT_EQ(unit.NodeName(), "UNIT");
  EXPECT_EQ(unit.ChildCount(), 0);
  std::string value;
  ASSERT_TRUE(unit.HasParam("METER", value));
  EXPECT_EQ(value, "0.0254");
  for (const char* name : {"ID", "id", "Id"}) {
    ASSERT_TRUE(doc.Child(1)->Child(1)->HasParam(name, value)) << name;
    EXPECT_EQ(value, "MIXED");
  }
  EXPECT_FALSE(unit.HasParam("id", value));
}

TEST(XMLDocument, TextIsTrimmedAtAnyLength) {
  const struct {
    const char* Text;
    const char* Data;
  } cases[] = {{"<p>12</p>", "12"},
               {"<p>1</p>", "1"},
               {"<p>123</p>", "123"},
               {"<p>\r\n  4 5 6 \r\n</p>", "4 5 6"},
               {"<p>", ""},
               {"<p>a<!-- x -->b<![CDATA[ <&amp;> ]]></p>", "ab <&amp;>"},
               {"<p>x &amp; y &#65;&#x42; &unknown; &lt</p>", "x & y AB &unknown; &lt"}};
  for (const auto& c : cases) {
    TNavoXMLDocument doc;
    doc.LoadFromText(c.Text);
    ASSERT_EQ(doc.ChildCount(), 1) << c.Text;
    EXPECT_EQ(doc.Child(0)->Data(), c.Data) << c.Text;
  }
}

TEST(XMLDocument, QuotedValuesAreTakenWhole) {
  TNavoXMLDocument doc;
  doc.LoadFromText("<n name=\"Main hull\" t = 'a>b \"c\"' u=\"&lt;&amp;&#233;\" bare=v flag/>");
  ASSERT_EQ(doc.ChildCount(), 1);
  const TNavoXMLNode& n = *doc.Child(0);
  EXPECT_EQ(n.ChildCount(), 0);
  std::string value;
  ASSERT_TRUE(n.HasParam("name", value));
  EXPECT_EQ(value, "MAIN HULL");
  ASSERT_EQ(n.NumberOfParameters(), 4);
  EXPECT_EQ(n.Parameters()[0].value, "Main hull");
  EXPECT_EQ(n.Parameters()[1].value, "a>b \"c\"");
  EXPECT_EQ(n.Parameters()[2].value, "<&\xC3\xA9");
  EXPECT_EQ(n.Parameters()[3].value, "v");
}

TEST(XMLDocument, AssembleNodesSearchesDepthFirst) {
  TNavoXMLDocument doc;
  doc.LoadFromText("<r><m id=\"1\"><m id=\"2\"/></m><m id=\"3\"/></r>");
  std::vector<TNavoXMLNode*> found;
  doc.AssembleNodes("m", found, true);
  std::vector<std::string> ids;
  for (TNavoXMLNode* n : found) {
    std::string id;
    n->HasParam("id", id);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3"}));
  found.clear();
  doc.Child(0)->AssembleNodes("M", found, false);
  EXPECT_EQ(found.size(), 2u);
}

TEST(XMLDocument, DeclarationsAndRunawayNestingAreRefused) {
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n<lolz>&lol3;</lolz>";
  const std::string external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE c [ <!ENTITY xxe SYSTEM \"file:///etc/passwd\"> ]>\n<c>&xxe;</c>";
  const std::string entityOnly = "<c><!entity x SYSTEM \"http://example.invalid/x\"></c>";
  std::string deep;
  for (int i = 0; i <= TNavoXMLDocument::kMaxNesting + 1; ++i) deep += "<n>";
  for (const std::string& text : {laughs, external, entityOnly, deep}) {
    TNavoXMLDocument doc;
    EXPECT_THROW(doc.LoadFromText(text), TNavoXMLError) << text.substr(0, 60);
    EXPECT_EQ(doc.ChildCount(), 0);
  }
  // Nesting up to the bound is read.
  std::string fine;
  for (int i = 0; i < TNavoXMLDocument::kMaxNesting; ++i) fine += "<n>";
  TNavoXMLDocument doc;
  doc.LoadFromText(fine);
  EXPECT_EQ(doc.TotalCount(), TNavoXMLDocument::kMaxNesting);
}

TEST(XMLDocument, SaveWritesTheTreeInLowerCase) {
  TNavoXMLDocument doc;
  doc.LoadFromText("<?xml version=\"1.0\"?><Root a=\"1 &amp; &lt;2&gt; &quot;x&quot;\"><Leaf/></Root>");
  std::vector<std::string> lines;
  doc.Save(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"<?xml version=\"1.0\"?>", "<root a=\"1 &amp; &lt;2&gt; &quot;x&quot;\">",
                                             "<leaf>", "</leaf>", "</root>"}));
}

}  // namespace
}  // namespace navo
