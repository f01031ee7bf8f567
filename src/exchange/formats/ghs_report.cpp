// The GHS object drawn into a viewport and written as a text report of its parts.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "exchange/formats/ghs_object.h"
#include "foundation/atomic_file.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/viewport_interface.h"
#include "platform/canvas.h"

namespace navo {

namespace {

constexpr TColor kGHSWhite = 0xFFFFFF;
// TColor holds red in the lowest byte, so this is full green and red.
constexpr TColor kGHSYellow = 0x00FFFF;
constexpr int32_t kGHSSectionSamples = 300;

// Ten characters wide to stand under the headings in ExportData: 12.5 becomes "12.500" with four
// blanks before it.
std::string Column(long double Value) { return PadLeft(GHSFixedText(Value, 3), 10, ' '); }

// One section of a component as a closed polygon, Y mirrored by Side.
void DrawSection(TNavoViewportInterface& Viewport, const TNavoSpline& Section, const T3DCoordinate& Attach,
                 float Side) {
  // Sampling works on a copy, so the shape's own section, which other components may share, is
  // left alone.
  TNavoSpline curve;
  curve.Assign(Section);
  std::vector<TPoint> points;
  // Both ends are included, which makes 301 points over the curve's parameter from 0 to 1.
  for (int32_t i = 0; i <= kGHSSectionSamples; ++i) {
    const T3DCoordinate p = curve.Value(static_cast<long double>(i) / kGHSSectionSamples);
    points.push_back(Viewport.Project({p.X + Attach.X, Side * p.Y + Attach.Y, p.Z + Attach.Z}));
  }
  Viewport.DrawingCanvas().Polygon(points);
}

void DrawCriticalPoint(TNavoViewportInterface& Viewport, const TNavoGHSObject::TCriticalPoint& Point) {
  TCanvas& canvas = Viewport.DrawingCanvas();
  const TPoint p = Viewport.Project(Point.Point);
  // The mark is sized after projection, so it stays equally large at any zoom. For a point at
  // (100, 50) the square spans 97 to 103 by 47 to 53, and the right tick runs from x 103 to 105.
  canvas.Rectangle(p.X - 3, p.Y - 3, p.X + 3, p.Y + 3);
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
    canvas.MoveTo(p.X + 3 * dx, p.Y + 3 * dy);
    canvas.LineTo(p.X + 5 * dx, p.Y + 5 * dy);
  }
  Viewport.SetFontColor(kGHSYellow);
  canvas.TextOut(p.X, p.Y, Point.Description);
}

}  // namespace

void TNavoGHSObject::DrawToViewport(TNavoViewportInterface& Viewport) const {
  // With a clear brush the polygons are outlines and do not hide the sections drawn before them.
  Viewport.SetBrushStyle(bsClear);
  for (const auto& part : FParts) {
    if (!part->Visible) continue;
    // The pen is set again for every part, because a sounding tube leaves it white and three wide.
    Viewport.SetPenColor(part->Color);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenWidth(1);
    for (const TNavoGHSComponent* component : part->Components) {
      const TNavoGHSShape* shape = component->Shape();
      if (shape == nullptr) continue;
      for (int32_t i = 0; i < shape->NumberOfSections(); ++i) {
        // A centre component passes both tests and is drawn on both sides.
        if (component->Side() != ghsStarboard) DrawSection(Viewport, shape->Section(i), component->AttachPoint, 1.0f);
        if (component->Side() != ghsPort) DrawSection(Viewport, shape->Section(i), component->AttachPoint, -1.0f);
      }
    }
    // A line needs two points. The tube's points are projected as they are, with no attach point
    // added.
    if (part->SoundingTube.size() > 1) {
      Viewport.SetPenColor(kGHSWhite);
      Viewport.SetPenWidth(3);
      std::vector<TPoint> tube;
      for (const T3DCoordinate& p : part->SoundingTube) tube.push_back(Viewport.Project(p));
      Viewport.DrawingCanvas().Polyline(tube);
    }
  }
  for (const TCriticalPoint& point : CriticalPoints) DrawCriticalPoint(Viewport, point);
}

std::vector<std::string> TNavoGHSObject::ExportData() const {
  // These two tables are indexed by the values of TPartType and TSymmetryType, so their order must
  // follow the enums: ghsCenter is 1 and picks "Center".
  static const char* const kTypes[] = {"     Displacement part", "     Tank", "     Sail"};
  static const char* const kSides[] = {"          Portside", "          Center", "          Starboardside"};
  std::vector<std::string> s;
  for (const auto& part : FParts) {
    s.push_back("");
    s.push_back(std::string(80, '-'));
    s.push_back(part->PartName() + " " + part->PartDescription());
    s.push_back(kTypes[part->PartType]);
    if (!part->FluidName().empty()) s.push_back("     Fluidname : " + part->FluidName());
    s.push_back("     Specific gravity : " + GHSFixedText(part->SpecificGravity, 4));
    for (const TNavoGHSComponent* component : part->Components) {
      s.push_back("     " + component->ComponentName());
      s.push_back(kSides[component->Side()]);
      s.push_back("          Permeability : " + GHSFixedText(component->Effectiveness(), 4));
      // Each heading ends where its column does, at 20, 30, 40, 50 and 60 characters: ten blanks
      // and then five columns of ten.
      s.push_back("             Longpos    Inside    bottom   outside       top");
      const TNavoGHSShape* shape = component->Shape();
      // A component whose shape is not found keeps its heading but gets no rows.
      if (shape == nullptr) continue;
      const T3DCoordinate a = component->AttachPoint;
      for (int32_t i = 0; i < shape->NumberOfSections(); ++i) {
        T3DCoordinate min{1e20f, 1e20f, 1e20f}, max{-1e20f, -1e20f, -1e20f};
        shape->Section(i).Extents(min, max);
        // Inside and outside are the section's smallest and largest Y, mirrored for starboard
        // before the attach point is added. With Y from 0 to 12 attached at Y 1, the port row
        // shows 1 and 13, the starboard row 1 and -11. Values stay in file units.
        if (component->Side() != ghsStarboard)
          s.push_back("          " + Column(min.X + a.X) + Column(min.Y + a.Y) + Column(min.Z + a.Z) +
                      Column(max.Y + a.Y) + Column(max.Z + a.Z));
        if (component->Side() != ghsPort)
          s.push_back("          " + Column(min.X + a.X) + Column(-min.Y + a.Y) + Column(min.Z + a.Z) +
                      Column(-max.Y + a.Y) + Column(max.Z + a.Z));
      }
    }
  }
  return s;
}

bool TNavoGHSObject::ExportData(const std::string& FileName, std::string& Message) const {
  std::string text;
  // The call without arguments picks the overload that builds the lines; every line, the last too,
  // ends in CR LF.
  for (const std::string& line : ExportData()) text += line + "\r\n";
  return WriteFileAtomically(FileName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                             &Message);
}

}  // namespace navo
