// A ship's profile and body plan drawn by ezdxf as DXF files (profile.dxf and
// bodyplan.dxf in a folder), for the loading computer's views to read.
#pragma once

#include <filesystem>
#include <string>

#include "support/python_judge.h"

namespace navo::test {

// The profile: a 40 m hull outline as a closed LWPOLYLINE, a deckhouse as a 2D POLYLINE,
// the waterline as a LINE and a text. The body plan: two half sections as LWPOLYLINEs
// and the centreline above them as two LINEs that meet.
inline constexpr const char* kLoadicatorDrawingScript = R"(
import sys, ezdxf
folder = open(sys.argv[1]).read().strip()
profile = ezdxf.new()
m = profile.modelspace()
m.add_lwpolyline([(0, 0.5), (4, 0), (36, 0), (40, 1.5), (41, 4.5), (-0.5, 4.5)], close=True)
m.add_polyline2d([(28, 4.5), (28, 7), (35, 7), (36, 4.5)])
m.add_line((0, 2.5), (40, 2.5))
m.add_text("not a line")
profile.saveas(folder + "/profile.dxf")
body = ezdxf.new()
m = body.modelspace()
m.add_lwpolyline([(0, 0), (3.5, 0.2), (4.8, 1.0), (5.0, 2.5), (5.1, 4.5)])
m.add_lwpolyline([(0, 0.5), (2.5, 0.9), (3.8, 2.0), (4.5, 4.5)])
m.add_line((0, 1), (0, 3))
m.add_line((0, 3), (0, 4.5))
body.saveas(folder + "/bodyplan.dxf")
print("written")
)";

// Writes both drawings into Folder; false (with a test failure) when Python failed.
inline bool WriteLoadicatorDrawings(const std::filesystem::path& Folder) {
  std::string output;
  if (!RunPython(kLoadicatorDrawingScript, Folder.string(), output)) return false;
  if (output.find("written") != std::string::npos) return true;
  ADD_FAILURE() << output;
  return false;
}

}  // namespace navo::test
