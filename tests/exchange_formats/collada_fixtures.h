// Small Collada texts built in the tests: a box of triangles between two corners, with a
// choice of unit, node matrix and the raw pieces a test wants to damage.
#pragma once

#include <string>

#include "platform/value_types.h"

namespace navo::test {

struct TColladaBoxText {
  T3DCoordinate Min{10.0f, 0.0f, 0.0f};
  T3DCoordinate Max{12.0f, 2.0f, 4.0f};
  std::string Unit = "";         // e.g. "0.0254"; empty: no unit element
  std::string Matrix = "";       // 16 numbers for the scene node; empty: no matrix
  std::string Positions = "";    // replaces the position values when set
  std::string Indices = "";      // replaces the triangle indices when set
  std::string TriangleCount = "12";
  std::string ArrayCount = "";   // float_array count attribute; empty: the true count
  std::string Preamble = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

  static std::string Corners(const T3DCoordinate& A, const T3DCoordinate& B) {
    std::string s;
    for (int i = 0; i < 8; ++i) {
      const float x = (i & 1) ? B.X : A.X;
      const float y = (i & 2) ? B.Y : A.Y;
      const float z = (i & 4) ? B.Z : A.Z;
      s += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " ";
    }
    return s;
  }

  std::string Text() const {
    // Corner i has bit 0 for X, bit 1 for Y, bit 2 for Z; two triangles per side.
    const std::string indices = Indices.empty()
                                    ? "0 2 1 1 2 3 4 5 6 5 7 6 0 1 4 1 5 4 2 6 3 3 6 7 0 4 2 2 4 6 1 3 5 3 7 5"
                                    : Indices;
    const std::string positions = Positions.empty() ? Corners(Min, Max) : Positions;
    const std::string count = ArrayCount.empty() ? "24" : ArrayCount;
    std::string t = Preamble + "\n<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n";
    t += "<asset>" + (Unit.empty() ? std::string() : "<unit meter=\"" + Unit + "\" name=\"u\"/>") +
         "</asset>\n";
    t += "<library_geometries><geometry id=\"box-geom\" name=\"box\"><mesh>\n";
    t += "<source id=\"box-pos\"><float_array id=\"box-pos-array\" count=\"" + count + "\">" + positions +
         "</float_array>\n<technique_common><accessor source=\"#box-pos-array\" count=\"8\" stride=\"3\">"
         "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/>"
         "</accessor></technique_common></source>\n";
    t += "<vertices id=\"box-vtx\"><input semantic=\"POSITION\" source=\"#box-pos\"/></vertices>\n";
    t += "<triangles count=\"" + TriangleCount + "\"><input semantic=\"VERTEX\" source=\"#box-vtx\" offset=\"0\"/><p>" +
         indices + "</p></triangles>\n";
    t += "</mesh></geometry></library_geometries>\n";
    t += "<library_visual_scenes><visual_scene id=\"scene\" name=\"scene\"><node id=\"n\" name=\"n\">" +
         (Matrix.empty() ? std::string() : "<matrix>" + Matrix + "</matrix>") +
         "<instance_geometry url=\"#box-geom\"/></node></visual_scene></library_visual_scenes>\n";
    t += "<scene><instance_visual_scene url=\"#scene\"/></scene>\n</COLLADA>\n";
    return t;
  }
};

// The box as the leaf of a tree of library nodes: n0 .. n<Levels>, each but the last
// holding Fan instances of the next and the last an instance of the box, which the
// scene places through n0: Fan^Levels boxes of 12 triangles from a text of a few
// kilobytes. With a Step, instance i of level k is moved i · Step · Fan^(Levels − 1 − k)
// along X, so that the boxes stand in a row Step apart; without one they share a place.
inline std::string InstanceTreeText(int Levels, int Fan, float Step = 0.0f) {
  std::string nodes;
  long long spacing = 1;
  for (int level = 1; level < Levels; ++level) spacing *= Fan;
  for (int level = 0; level < Levels; ++level, spacing /= Fan) {
    const std::string next = "<instance_node url=\"#n" + std::to_string(level + 1) + "\"/>";
    nodes += "<node id=\"n" + std::to_string(level) + "\">";
    for (int i = 0; i < Fan; ++i)
      nodes += Step == 0.0f ? next
                            : "<node><matrix>1 0 0 " + std::to_string(i * Step * static_cast<float>(spacing)) +
                                  " 0 1 0 0 0 0 1 0 0 0 0 1</matrix>" + next + "</node>";
    nodes += "</node>";
  }
  nodes += "<node id=\"n" + std::to_string(Levels) + "\"><instance_geometry url=\"#box-geom\"/></node>";
  std::string text = TColladaBoxText{}.Text();
  const std::string use = "<instance_geometry url=\"#box-geom\"/>";
  text.replace(text.find(use), use.size(), "<instance_node url=\"#n0\"/>");
  const std::string end = "</COLLADA>";
  text.replace(text.find(end), end.size(), "<library_nodes>" + nodes + "</library_nodes>" + end);
  return text;
}

}  // namespace navo::test
