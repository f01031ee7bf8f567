/*
 * Turns the text of a drawing into point lists. A group reader cuts the text into pairs of lines,
 * a code and its value, and ReadDXFLines runs them through a small state machine: code 0 closes
 * the entity gathered so far and opens the next, and the codes after it fill that entity in. An
 * old-style polyline is gathered apart, because its vertices arrive as entities of their own.
 * Results collect in a local list and reach the caller on success alone. The file variant loads
 * the whole file and hands its text on.
 */
#include "geometry/dxf_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

namespace navo {
namespace dxf_reader_detail {

// One group: its code and its value, both trimmed.
struct TGroup {
  int32_t Code = 0;
  // Points into the text given to the reader, so that text must outlive the group.
  std::string_view Value;
};

std::string_view Trimmed(std::string_view Text) {
  const size_t first = Text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = Text.find_last_not_of(" \t\r\n");
  return Text.substr(first, last - first + 1);
}

class TGroupReader {
 public:
  explicit TGroupReader(std::string_view Text) : FText(Text) {}

  // The next group; nothing at the end of the text. A code that is no number is an error.
  std::optional<TGroup> Next(std::string& Error) {
    std::string_view codeLine, valueLine;
    if (!NextLine(codeLine)) return std::nullopt;
    if (!NextLine(valueLine)) {
      // A lone blank line at the end is an ordinary end of the text. Both outcomes return nothing,
      // so the caller must look at Error to tell the end from a failure.
      if (Trimmed(codeLine).empty()) return std::nullopt;
      Error = "The DXF drawing ends in the middle of a group (line " + std::to_string(FLine) + ").";
      return std::nullopt;
    }
    TGroup group;
    const std::string_view code = Trimmed(codeLine);
    const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), group.Code);
    if (ec != std::errc() || end != code.data() + code.size()) {
      Error = "Line " + std::to_string(FLine - 1) + " of the DXF drawing is no group code.";
      return std::nullopt;
    }
    group.Value = Trimmed(valueLine);
    return group;
  }
  int32_t Line() const { return FLine; }

 private:
  bool NextLine(std::string_view& Line) {
    if (FPosition >= FText.size()) return false;
    const size_t end = FText.find('\n', FPosition);
    const size_t stop = end == std::string_view::npos ? FText.size() : end;
    Line = FText.substr(FPosition, stop - FPosition);
    // After a last line without a line feed this lands one past the size, which the test at the
    // top takes as the end. A carriage return stays in the line and goes when the line is trimmed.
    FPosition = stop + 1;
    ++FLine;
    return true;
  }

  std::string_view FText;
  size_t FPosition = 0;
  int32_t FLine = 0;
};

// An entity being read: its kind, its points as the coordinates come, its flags.
struct TEntity {
  std::string Kind;
  std::vector<T3DCoordinate> Points;
  T3DCoordinate End{};  // the second point of a LINE
  int32_t Flags = 0;
};

// Reads "." as the decimal point whatever the locale. The bound of 1e30 lies well inside the float
// range, so the cast below cannot overflow.
bool Number(const TGroup& Group, float& Value, std::string& Error, int32_t Line) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(Group.Value.data(), Group.Value.data() + Group.Value.size(), value);
  if (ec != std::errc() || end != Group.Value.data() + Group.Value.size() || !std::isfinite(value) ||
      std::fabs(value) > 1e30) {
    Error = "Line " + std::to_string(Line) + " of the DXF drawing holds no finite number.";
    return false;
  }
  Value = static_cast<float>(value);
  return true;
}

}  // namespace dxf_reader_detail

bool ReadDXFLines(std::string_view Text, std::vector<TNavoDXFLine>& Lines, std::string& Error) {
  using namespace dxf_reader_detail;
  Lines.clear();
  Error.clear();
  std::vector<TNavoDXFLine> lines;
  TGroupReader reader(Text);
  bool inEntities = false, sectionName = false;
  TEntity entity;
  std::optional<TEntity> polyline;  // a POLYLINE collecting its VERTEX entities
  // Emits or drops the gathered entity by its kind, then resets it, so a second call adds nothing.
  // A VERTEX goes to the open polyline and not to the result.
  const auto finish = [&](TEntity& Done) {
    if (Done.Kind == "LINE") {
      if (Done.Points.empty()) Done.Points.push_back({});
      lines.push_back({Done.Points.front(), Done.End});
    } else if (Done.Kind == "LWPOLYLINE") {
      // Closing repeats the first point: three points with bit 1 set become four. Two points are
      // left alone, since closing them would just retrace the segment.
      if ((Done.Flags & 1) != 0 && Done.Points.size() > 2) Done.Points.push_back(Done.Points.front());
      if (Done.Points.size() >= 2) lines.push_back(Done.Points);
    } else if (Done.Kind == "VERTEX" && polyline) {
      if (!Done.Points.empty()) polyline->Points.push_back(Done.Points.front());
    }
    Done = TEntity{};
  };
  while (std::optional<TGroup> group = reader.Next(Error)) {
    if (group->Code == 0) {
      // Must run before the new kind is looked at: a code 0 group is the sole sign that the
      // previous entity is complete, and that holds for ENDSEC and SEQEND too.
      finish(entity);
      const std::string_view kind = group->Value;
      if (kind == "SECTION") {
        sectionName = true;
        continue;
      }
      if (kind == "ENDSEC") {
        inEntities = false;
        continue;
      }
      if (kind == "EOF") break;
      if (!inEntities) continue;
      if (kind == "POLYLINE") {
        polyline = TEntity{};
        polyline->Kind = "POLYLINE";
        // A marker kind that finish ignores. It sends the header's groups to the branch below,
        // which takes the flags and drops the header's own coordinates, as those are no vertex.
        entity.Kind = "POLYLINE-HEAD";
        continue;
      }
      if (kind == "SEQEND") {
        if (polyline) {
          // The last VERTEX has already been added by the finish call above, so the polyline is
          // complete here. The entity's kind stays empty, and the groups that follow SEQEND
          // produce nothing.
          if ((polyline->Flags & 1) != 0 && polyline->Points.size() > 2)
            polyline->Points.push_back(polyline->Points.front());
          if (polyline->Points.size() >= 2) lines.push_back(polyline->Points);
          polyline.reset();
        }
        continue;
      }
      entity.Kind = std::string(kind);
      continue;
    }
    // The name of a section is the first code 2 group after SECTION; clearing the flag keeps later
    // code 2 groups from being taken for one.
    if (sectionName && group->Code == 2) {
      inEntities = group->Value == "ENTITIES";
      sectionName = false;
      continue;
    }
    if (!inEntities) continue;
    const int32_t line = reader.Line();
    float value = 0.0f;
    const bool coordinate = (group->Code >= 10 && group->Code <= 31);
    // Checked for entities of whatever kind within the section, so a bad coordinate in one that is
    // passed over still fails the whole drawing.
    if (coordinate && !Number(*group, value, Error, line)) return false;
    if (entity.Kind == "POLYLINE-HEAD") {
      if (group->Code == 70 && polyline) {
        float flags = 0.0f;
        if (!Number(*group, flags, Error, line)) return false;
        polyline->Flags = static_cast<int32_t>(flags);
      }
      continue;
    }
    if (group->Code == 70) {
      float flags = 0.0f;
      if (!Number(*group, flags, Error, line)) return false;
      entity.Flags = static_cast<int32_t>(flags);
      continue;
    }
    if (!coordinate) continue;
    // A new X begins a point; Y and Z fill in the last one.
    switch (group->Code) {
      case 10: entity.Points.push_back(MakePoint(value, 0.0f, 0.0f)); break;
      // Without a point to fill, the value is dropped, as back() needs a non-empty list. The
      // groups 10=1, 20=2, 10=4 give the points (1, 2, 0) and (4, 0, 0).
      case 20: if (!entity.Points.empty()) entity.Points.back().Y = value; break;
      case 30: if (!entity.Points.empty()) entity.Points.back().Z = value; break;
      case 11: entity.End.X = value; break;
      case 21: entity.End.Y = value; break;
      case 31: entity.End.Z = value; break;
      default: break;
    }
  }
  // The loop ends alike for the end of the text and for a bad group; Error, cleared at the start,
  // tells which it was.
  if (!Error.empty()) return false;
  // Takes in a last entity that no code 0 group followed. After EOF the entity is already reset,
  // and this does nothing.
  finish(entity);
  if (polyline) {
    Error = "The DXF drawing ends inside a polyline.";
    return false;
  }
  Lines = std::move(lines);
  return true;
}

bool ReadDXFFile(const std::filesystem::path& Path, std::vector<TNavoDXFLine>& Lines, std::string& Error) {
  Lines.clear();
  std::ifstream file(Path, std::ios::binary);
  if (!file) {
    Error = "The file " + Path.string() + " cannot be read.";
    return false;
  }
  std::ostringstream text;
  // An empty file sets the fail bit of text, not of file, so it goes on as empty text and succeeds
  // with no lines.
  text << file.rdbuf();
  if (file.bad()) {
    Error = "The file " + Path.string() + " cannot be read.";
    return false;
  }
  return ReadDXFLines(text.str(), Lines, Error);
}

}  // namespace navo
