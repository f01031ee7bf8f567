// Reading the line work of DXF drawings that ezdxf writes, with everything else of the
// file (header variables, blocks, text, arcs) passed over; text that is no drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/dxf_reader.h"
#include "support/python_judge.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// The script reads the target path from the file named by its first argument. The arc, the text
// and the block with its own line are there to be skipped; only the line and the two polylines
// should come back.
constexpr const char* kLineWorkScript = R"(
import sys, ezdxf
path = open(sys.argv[1]).read().strip()
doc = ezdxf.new()
block = doc.blocks.new(name="MARK")
block.add_line((100, 100), (200, 200))
m = doc.modelspace()
m.add_line((1, 2, 3), (4, 5, 6))
m.add_lwpolyline([(0, 0), (2, 0), (2, 1)], close=True)
m.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 1, 3)])
m.add_arc((0, 0), 1, 0, 90)
m.add_text("text")
m.add_blockref("MARK", (0, 0))
doc.saveas(path)
print("written")
)";

TEST(DXFReader, LinesAndPolylinesOfTheEntitiesSectionOnly) {
  test::ScratchFolder folder("navo_dxf_reader");
  const std::string path = (folder.Path() / "lines.dxf").string();
  std::string output;
  ASSERT_TRUE(test::RunPython(kLineWorkScript, path, output));
  std::vector<TNavoDXFLine> lines;
  std::string error;
  ASSERT_TRUE(ReadDXFFile(path, lines, error)) << error;
  // The line from (100, 100) to (200, 200) must not appear, neither from the block's definition
  // nor through its insertion.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (TNavoDXFLine{{1, 2, 3}, {4, 5, 6}}));
  // A closed polyline repeats its first point at the end, so three vertices give four points; its
  // two-dimensional vertices get z = 0.
  EXPECT_EQ(lines[1], (TNavoDXFLine{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}}));
  EXPECT_EQ(lines[2], (TNavoDXFLine{{0, 0, 0}, {1, 1, 1}, {2, 1, 3}}));
}

TEST(DXFReader, TextThatIsNoDrawingIsRefusedWithAReason) {
  // DXF text alternates a group code line with a value line. This prefix opens the entities
  // section, so each case fails on what follows it.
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
    // Starts with one line in the list, so the final check proves that a refusal empties it.
    std::vector<TNavoDXFLine> lines{{{1, 1, 1}}};
    std::string error;
    EXPECT_FALSE(ReadDXFLines(c.Text, lines, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(lines.empty());
  }
  std::vector<TNavoDXFLine> lines;
  std::string error;
  EXPECT_FALSE(ReadDXFFile("/nonexistent/drawing.dxf", lines, error));
  EXPECT_NE(error.find("/nonexistent/drawing.dxf"), std::string::npos);
  // An empty text is a drawing without lines.
  EXPECT_TRUE(ReadDXFLines("", lines, error));
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace navo
