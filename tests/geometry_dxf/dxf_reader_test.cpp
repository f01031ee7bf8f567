// Text that is no drawing gives notices and no entities; a file that is not there is
// named.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/dxf/dxf_object.h"

namespace navo {
namespace {

std::unique_ptr<TNavoDXFObject> Read(const std::string& Text, TNavoNotices& Notices) {
  auto drawing = std::make_unique<TNavoDXFObject>();
  EXPECT_EQ(drawing->LoadFromText(Text, Notices), TNavoDXFReadStatus::Read);
  return drawing;
}

TEST(DXFReader, TextThatIsNoDrawingGivesNoticesAndNoEntities) {
  const std::string entities = "0\nSECTION\n2\nENTITIES\n";
  const struct {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"group code no number", entities + "zero\nLINE\n"},
      {"coordinate no number", entities + "0\nLINE\n10\n1.5x\n"},
      {"coordinate infinite", entities + "0\nLINE\n10\ninf\n"},
      {"cut in a group", entities + "0\nLINE\n10\n"},
      {"cut in a polyline", entities + "0\nPOLYLINE\n0\nVERTEX\n10\n1\n20\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoNotices notices;
    EXPECT_EQ(Read(c.Text, notices)->NumberOfEntities(), 0);
    EXPECT_FALSE(notices.Empty());
  }
  TNavoDXFObject missing("/nonexistent/drawing.dxf");
  TNavoNotices notices;
  EXPECT_EQ(missing.LoadFromFile(notices), TNavoDXFReadStatus::CannotOpen);
  ASSERT_FALSE(notices.Empty());
  EXPECT_NE(notices.Items()[0].Text.find("/nonexistent/drawing.dxf"), std::string::npos);
  // An empty text is a drawing without entities.
  notices.Clear();
  EXPECT_EQ(Read("", notices)->NumberOfEntities(), 0);
}

}  // namespace
}  // namespace navo
