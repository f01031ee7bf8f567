// The GHS object: reading and writing a whole file, and the sections in model terms.
#include "exchange/formats/ghs_object.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>

#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/sorting.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

// Only ConvertCoordinate applies this factor; Length, Breadth, the frame table and the saved text
// all stay in file units.
constexpr float kFootInMetresOfFiles = 0.3048f;

// The leading number of a header value ("150", "12.5 FT"); 0 when it begins with none.
float LeadingNumber(const std::string& Text) {
  const std::string t = Trim(Text);
  double value = 0.0;
  // std::from_chars accepts "-" but no leading "+", so a plus sign is stepped over. Parsing stops
  // at the first character that does not fit, so "12.5 FT" gives 12.5.
  const char* first = t.c_str() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
  const auto result = std::from_chars(first, t.c_str() + t.size(), value);
  // The check is made on the float, because a value such as 1e50 fits a double but becomes
  // infinite as a float.
  if (result.ec != std::errc() || !std::isfinite(static_cast<float>(value))) return 0.0f;
  return static_cast<float>(value);
}

bool GHSLineBegins(const std::string& Text, const std::string& Key) { return Text.compare(0, Key.size(), Key) == 0; }

bool WriteLines(const std::string& FileName, const std::vector<std::string>& Lines, std::string& Message) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\r\n";
  return WriteFileAtomically(FileName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                             &Message);
}

}  // namespace

TNavoGHSObject::TNavoGHSObject() { Clear(); }
TNavoGHSObject::~TNavoGHSObject() = default;

// The order matters at the end: parts point at components and components keep a pointer to their
// shape, so those that refer go before those referred to.
void TNavoGHSObject::Clear() {
  Comments.clear();
  ProjectDescription = "GHS file";
  Breadth = Length = 0.0f;
  Origin = {};
  OL.clear();
  CriticalPoints.clear();
  FParts.clear();
  FComponents.clear();
  FShapes.clear();
}

// The pointer returned here, as by AddComponent and AddPart, stays valid while the list grows,
// since the list holds owning pointers and not the objects themselves. It ends with Clear or the
// object.
TNavoGHSShape* TNavoGHSObject::AddShape() {
  FShapes.push_back(std::make_unique<TNavoGHSShape>(this));
  return FShapes.back().get();
}

TNavoGHSComponent* TNavoGHSObject::AddComponent() {
  FComponents.push_back(std::make_unique<TNavoGHSComponent>(this));
  return FComponents.back().get();
}

TNavoGHSPart* TNavoGHSObject::AddPart() {
  FParts.push_back(std::make_unique<TNavoGHSPart>(this));
  FParts.back()->Color = RandomColor();
  return FParts.back().get();
}

// Letter case is ignored, and when two shapes share a name the one added first is found.
TNavoGHSShape* TNavoGHSObject::FindShape(const std::string& Name) const {
  for (const auto& shape : FShapes)
    if (UpperCase(shape->ShapeName()) == UpperCase(Name)) return shape.get();
  return nullptr;
}

bool TNavoGHSObject::LoadFromFile(const std::string& FileName, std::string& Message, TNavoNotices& Notices) {
  // The extension becomes ".Gf", unless the name has that one in other letters already.
  std::filesystem::path path(FileName);
  if (UpperCase(path.extension().string()) != ".GF") path.replace_extension(".Gf");
  const std::string name = path.string();
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    Message = GetUserString(106);
    return false;
  }
  return LoadFromText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Message,
                      Notices);
}

bool TNavoGHSObject::LoadFromText(const std::string& Text, std::string& Message, TNavoNotices& Notices) {
  // A part the file brings gets the same colour in every model and run.
  const TNavoRepeatableRandom repeatable;
  std::vector<std::string> lines;
  {
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);) lines.push_back(Trim(line));
  }
  // Read into a scratch object: a file that cannot be read leaves this one as it was.
  TNavoGHSObject read;
  // Notices are gathered here and handed to the caller only at the end, so a failed load reports
  // its reason in Message and adds no warnings.
  TNavoNotices notices;
  try {
    size_t header = 0;
    while (header < lines.size() && !GHSLineBegins(lines[header], "*")) ++header;
    // Line one is the description, cut at 58 characters. An empty text, or one whose first line
    // already begins with "*", has no header and keeps the default description.
    if (header > 0) read.ProjectDescription = lines[0].substr(0, 58);
    // These flags make the first "L:", "W:" and "OL:" line count and later ones be ignored.
    bool length = false, breadth = false, ol = false;
    for (size_t i = 1; i < header; ++i) {
      const std::string upper = UpperCase(lines[i]);
      // The index counts from 0 and error messages count lines from 1.
      const int32_t number = static_cast<int32_t>(i) + 1;
      if (!length && GHSLineBegins(upper, "L:")) read.Length = GHSNumber(lines[i].substr(2), number), length = true;
      if (!breadth && GHSLineBegins(upper, "W:")) read.Breadth = GHSNumber(lines[i].substr(2), number), breadth = true;
      if (!ol && GHSLineBegins(upper, "OL:")) {
        read.OL = lines[i].substr(3);
        read.Origin.X = LeadingNumber(read.OL);
        ol = true;
      }
      // The backslash is kept, so SaveToStrings can write the comment back as it stands.
      if (GHSLineBegins(lines[i], "\\")) read.Comments.push_back(lines[i]);
    }
    // Each kind of block in a pass of its own; components before the parts that name them.
    for (const char* kind : {"*", "**", "***", "*CRT"}) {
      for (size_t i = header; i < lines.size(); ++i) {
        // The whole line must equal the marker, because "*" also begins every other marker. Upper
        // case lets "*crt" match as well.
        if (UpperCase(lines[i]) != kind) continue;
        TNavoGHSBlock block;
        block.FirstLine = static_cast<int32_t>(i) + 2;
        size_t end = i + 1;
        while (end < lines.size() && !GHSLineBegins(lines[end], "*")) block.Lines.push_back(lines[end++]);
        // A block counts as complete only when another line beginning with "*" follows it. One
        // that runs to the end of the text is left out with a warning naming the marker's line.
        if (end == lines.size()) {
          notices.Add(FormatUserString(1137, {std::to_string(i + 1)}),
                      TNavoNoticeKind::Warning);
          continue;
        }
        const std::string k = kind;
        if (k == "*") {
          read.AddShape()->Load(block);
        } else if (k == "**") {
          read.AddComponent()->Load(block, notices);
        } else if (k == "***") {
          read.AddPart()->Load(block, notices);
        } else {
          // Critical points come in pairs, a description and then its coordinates, so the first
          // pair's coordinates are on line FirstLine + 1. An odd last line has no coordinates and
          // is reported instead.
          for (size_t p = 0; p + 1 < block.Lines.size(); p += 2)
            read.CriticalPoints.push_back(
                {block.Lines[p], GHSCoordinate(block.Lines[p + 1], block.FirstLine + static_cast<int32_t>(p) + 1)});
          if (block.Lines.size() % 2 == 1)
            notices.Add(FormatUserString(1138, {block.Lines.back()}),
                        TNavoNoticeKind::Warning);
        }
        // The loop's own increment then lands on the line that ended this block, which may open
        // another of the same kind.
        i = end - 1;
      }
    }
  } catch (const std::exception& e) {
    Message = e.what();
    return false;
  }
  // This waits until the header is read, since "L:" may come after "OL:". With a Length of 200,
  // "MIDSHIP" puts the origin at 100; an empty text or one containing "FRAME" puts it at 0, even
  // "10 FRAME"; otherwise the leading number found earlier stands.
  if (read.OL.empty() || UpperCase(read.OL).find("FRAME") != std::string::npos) {
    read.Origin.X = 0.0f;
  } else if (UpperCase(Trim(read.OL)) == "MIDSHIP") {
    read.Origin.X = read.Length / 2.0f;
  }
  Clear();
  Comments = std::move(read.Comments);
  ProjectDescription = read.ProjectDescription;
  Breadth = read.Breadth;
  Length = read.Length;
  Origin = read.Origin;
  OL = read.OL;
  CriticalPoints = std::move(read.CriticalPoints);
  // Moving the lists leaves the shapes, components and parts at their addresses, so the pointers
  // from parts to components remain good.
  FShapes = std::move(read.FShapes);
  FComponents = std::move(read.FComponents);
  FParts = std::move(read.FParts);
  // Everything read was created with the scratch object as owner, and that object is destroyed on
  // return, so each owner has to be set to this one.
  for (auto& shape : FShapes) shape->FOwner = this;
  for (auto& component : FComponents) component->FOwner = this;
  for (auto& part : FParts) part->FOwner = this;
  Notices.TakeFrom(notices);
  return true;
}

std::vector<std::string> TNavoGHSObject::SaveToStrings(TNavoNotices& Notices) const {
  // The description must come first, because LoadFromText takes line one for it.
  std::vector<std::string> s{ProjectDescription};
  if (Length != 0.0f) s.push_back("L:" + GHSFixedText(Length, 3));
  if (Breadth != 0.0f) s.push_back("W:" + GHSFixedText(Breadth, 3));
  // At most ten comment lines are written.
  for (size_t i = 0; i < Comments.size() && i < 10; ++i) s.push_back(Comments[i]);
  s.push_back("P:M");
  for (const auto& shape : FShapes) shape->Save(s, Notices);
  for (const auto& component : FComponents) component->Save(s);
  for (const auto& part : FParts) part->Save(s);
  // This closes the last block, which LoadFromText would otherwise drop as unfinished. It equals
  // none of the markers, so it opens no block itself.
  s.push_back("****");
  return s;
}

bool TNavoGHSObject::SaveToFile(const std::string& FileName, std::string& Message, TNavoNotices& Notices) const {
  return WriteLines(std::filesystem::path(FileName).replace_extension(".Gf").string(), SaveToStrings(Notices), Message);
}

T3DCoordinate TNavoGHSObject::ConvertCoordinate(const T3DCoordinate& P) const {
  // X is measured back from the origin and so changes direction: with Origin.X at 100, the point
  // (40, 10, 5) becomes (18.288, 3.048, 1.524).
  return {(Origin.X - P.X) * kFootInMetresOfFiles, P.Y * kFootInMetresOfFiles, P.Z * kFootInMetresOfFiles};
}

void TNavoGHSObject::ExtractHullIntersections(std::vector<std::unique_ptr<TNavoSpline>>& Dest) const {
  for (const auto& part : FParts) {
    if (part->PartType != ptDisplacement) continue;
    for (const TNavoGHSComponent* component : part->Components) {
      const TNavoGHSShape* shape = component->Shape();
      if (shape == nullptr) continue;
      const T3DCoordinate a = component->AttachPoint;
      for (int32_t i = 0; i < shape->NumberOfSections(); ++i) {
        const TNavoSpline& section = shape->Section(i);
        for (float side : {1.0f, -1.0f}) {
          if (side > 0.0f && component->Side() == ghsStarboard) continue;
          if (side < 0.0f && component->Side() == ghsPort) continue;
          auto copy = std::make_unique<TNavoSpline>();
          // The points are changed in a copy, since several components may place the same shape.
          copy->Assign(section);
          for (int32_t k = 0; k < copy->NumberOfPoints(); ++k) {
            const T3DCoordinate p = section.Points(k);
            // The section's Y is mirrored before the attach point is added: Y 10 attached at Y 2
            // gives 12 on one side and -8 on the other, then goes to metres.
            copy->SetPoints(k, ConvertCoordinate({p.X + a.X, side * p.Y + a.Y, p.Z + a.Z}));
          }
          Dest.push_back(std::move(copy));
        }
      }
    }
  }
}

std::vector<float> TNavoGHSObject::ExtractFrameTable() const {
  TFloatArray frames;
  for (const auto& part : FParts) {
    if (part->PartType != ptDisplacement) continue;
    for (const TNavoGHSComponent* component : part->Components)
      if (const TNavoGHSShape* shape = component->Shape())
        for (int32_t i = 0; i < shape->NumberOfSections(); ++i)
          frames.push_back(shape->Section(i).Points(0).X + component->AttachPoint.X);
  }
  int32_t n = static_cast<int32_t>(frames.size());
  // The same position often comes from several components. SortValues leaves the count of values
  // kept in n, and the resize cuts off the rest.
  SortValues(frames, n, true);
  frames.resize(static_cast<size_t>(n));
  return frames;
}

void TNavoGHSObject::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // The box starts inside out, so the first point met sets both corners; if it is still so after
  // both loops, there was nothing to measure. Components are taken from the object's own list, so
  // one that no part uses counts too.
  Min = {1e20f, 1e20f, 1e20f};
  Max = {-1e20f, -1e20f, -1e20f};
  for (const auto& component : FComponents)
    if (const TNavoGHSShape* shape = component->Shape()) shape->Extents(component->AttachPoint, Min, Max);
  for (const TCriticalPoint& c : CriticalPoints) {
    Min = {std::min(Min.X, c.Point.X), std::min(Min.Y, c.Point.Y), std::min(Min.Z, c.Point.Z)};
    Max = {std::max(Max.X, c.Point.X), std::max(Max.Y, c.Point.Y), std::max(Max.Z, c.Point.Z)};
  }
  if (Min.X > Max.X) {
    Min = {0, 0, 0};
    Max = {20, 20, 20};
    return;
  }
  // The box is made symmetric from its largest Y: 0 to 15 becomes -15 to 15.
  Min.Y = -Max.Y;
}

}  // namespace navo
