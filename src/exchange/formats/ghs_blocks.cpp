// The blocks of a GHS geometry file: shapes with their sections, components and parts.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "exchange/formats/ghs_object.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// The most points a section of a GHS file may hold.
constexpr int32_t kMaxGHSSectionPoints = 256;

std::string CoordinateLine(const T3DCoordinate& P, int32_t Decimals) {
  return GHSFixedText(P.X, Decimals) + "," + GHSFixedText(P.Y, Decimals) + "," + GHSFixedText(P.Z, Decimals);
}

// Reads through GHSNumber, so "3.0" passes as 3 while "3.5" raises an error naming the file line.
// The bound is the largest float below 2^31, which keeps the cast to int32_t in range.
int32_t GHSInteger(const std::string& Text, int32_t Line) {
  const float value = GHSNumber(Text, Line);
  if (value != std::floor(value) || std::fabs(value) > 2147483520.0f)
    throw std::runtime_error(FormatUserString(5128, {std::to_string(Line), Text}));
  return static_cast<int32_t>(value);
}

}  // namespace

std::string GHSCompactText(long double Value, int32_t Decimals) {
  std::string text;
  FormatValueCompact(Decimals, text, Value);
  return text;
}

std::string GHSFixedText(long double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, Value);
  return text;
}

// The finite test is made after narrowing to float: 1e39 fits a long double but not a float, so it
// is refused like text that is no number. Line only serves the error message.
float GHSNumber(const std::string& Text, int32_t Line) {
  const std::string trimmed = Trim(Text);
  const std::optional<long double> value = TextToFloat(trimmed);
  if (!value || !std::isfinite(static_cast<float>(*value)))
    throw std::runtime_error(FormatUserString(5129, {std::to_string(Line), trimmed}));
  return static_cast<float>(*value);
}

// Empty fields are dropped, so later ones move up: "1,,2" gives two fields, "1" and "2". Callers
// that pick fields by position or by count depend on this.
std::vector<std::string> GHSFields(const std::string& Text) {
  std::vector<std::string> fields;
  size_t start = 0;
  // With no comma left, the end of the text stands in for one, so the last field is still taken;
  // start then becomes size + 1 and ends the loop.
  while (start <= Text.size()) {
    const size_t comma = std::min(Text.find(',', start), Text.size());
    const std::string field = Trim(Text.substr(start, comma - start));
    if (!field.empty()) fields.push_back(field);
    start = comma + 1;
  }
  return fields;
}

// Fewer than two fields give a default coordinate without raising an error, two leave Z at 0, and
// fields after the third are ignored.
T3DCoordinate GHSCoordinate(const std::string& Text, int32_t Line) {
  const std::vector<std::string> f = GHSFields(Text);
  if (f.size() < 2) return {};
  return {GHSNumber(f[0], Line), GHSNumber(f[1], Line), f.size() > 2 ? GHSNumber(f[2], Line) : 0.0f};
}

// ---- Shapes ----

TNavoGHSShape::TNavoGHSShape(TNavoGHSObject* Owner) : FOwner(Owner) {}
TNavoGHSShape::~TNavoGHSShape() = default;

void TNavoGHSShape::Clear() {
  FSections.clear();
  FShapeName.clear();
  FShellThickness = {};
}

void TNavoGHSShape::SetShapeName(const std::string& Value) { FShapeName = UpperCase(Value).substr(0, 8); }

int32_t TNavoGHSShape::NumberOfPoints() const {
  int32_t n = 0;
  for (const auto& s : FSections) n += s->NumberOfPoints();
  return n;
}

// The shape owns the section. The returned pointer survives later additions, because the vector
// moves only its unique_ptrs, but it dangles once Clear or the destructor runs.
TNavoSpline* TNavoGHSShape::AddSection() {
  FSections.push_back(std::make_unique<TNavoSpline>());
  return FSections.back().get();
}

// Expects the name, the section count, then for each section a header "x,points" followed by its
// point lines. Sections are added to those already held, so call Clear first when reusing a shape.
// A block of fewer than two lines changes nothing.
void TNavoGHSShape::Load(const TNavoGHSBlock& Block) {
  const std::vector<std::string>& lines = Block.Lines;
  if (lines.size() < 2) return;
  SetShapeName(lines[0]);
  const int32_t sections = GHSInteger(lines[1], Block.FirstLine + 1);
  size_t at = 2;
  // The counts are followed only as far as the block's lines go.
  for (int32_t s = 0; s < sections && at < lines.size(); ++s) {
    // The first line of the block stands at FirstLine in the file, so adding the index gives the
    // number shown in errors.
    const int32_t headerLine = Block.FirstLine + static_cast<int32_t>(at);
    const std::vector<std::string> header = GHSFields(lines[at++]);
    // A header without exactly two fields still uses up one of the counted sections, and the line
    // after it is tried as the next header.
    if (header.size() != 2) continue;
    const float x = GHSNumber(header[0], headerLine);
    const int32_t points = GHSInteger(header[1], headerLine);
    auto section = std::make_unique<TNavoSpline>();
    for (int32_t p = 0; p < points && at < lines.size(); ++p) {
      const int32_t line = Block.FirstLine + static_cast<int32_t>(at);
      const std::vector<std::string> f = GHSFields(lines[at++]);
      if (f.size() < 2) continue;
      section->Add({x, GHSNumber(f[0], line), GHSNumber(f[1], line)});
      // Lines of six fields or more mark a knuckle by their fifth; shorter ones always do.
      const bool knuckle = f.size() < 6 || UpperCase(f[4]) == "DK";
      // Skipped lines advance p without adding a point, so the index comes from the section and
      // not from p.
      section->SetKnuckle(section->NumberOfPoints() - 1, knuckle);
    }
    if (section->NumberOfPoints() > 0) FSections.push_back(std::move(section));
  }
}

// Sections are filtered before anything is written, so that the count on the third line agrees
// with the sections that follow. Empty ones and those of more than 256 points are left out with a
// warning; the rest go out from last to first.
void TNavoGHSShape::Save(std::vector<std::string>& Strings, TNavoNotices& Notices) const {
  std::vector<const TNavoSpline*> written;
  for (auto it = FSections.rbegin(); it != FSections.rend(); ++it) {
    const TNavoSpline& s = **it;
    if (s.NumberOfPoints() < 1) {
      Notices.Add(GetUserString(1133), TNavoNoticeKind::Warning);
    } else if (s.NumberOfPoints() > kMaxGHSSectionPoints) {
      Notices.Add(FormatUserString(1134, {GHSFixedText(s.Points(0).X, 3)}), TNavoNoticeKind::Warning);
    } else {
      written.push_back(&s);
    }
  }
  Strings.push_back("*");
  Strings.push_back(FShapeName);
  Strings.push_back(std::to_string(written.size()));
  for (const TNavoSpline* s : written) {
    // The first point's X stands for the whole section, as point lines carry only Y and Z.
    Strings.push_back(GHSCompactText(s->Points(0).X, 4) + "," + std::to_string(s->NumberOfPoints()));
    for (int32_t i = 0; i < s->NumberOfPoints(); ++i) {
      std::string line = GHSCompactText(s->Points(i).Y, 4) + "," + GHSCompactText(s->Points(i).Z, 4);
      // Only the last point but one gets the longer line: in a section of three points that is
      // index 1, and a section of one point has none.
      if (i == s->NumberOfPoints() - 2) line += ",0,0,DK";
      Strings.push_back(line);
    }
  }
  Strings.push_back(GHSFixedText(FShellThickness[0], 4) + "," + GHSFixedText(FShellThickness[1], 4) + "," +
                    GHSFixedText(FShellThickness[2], 4));
}

// Only widens the box it is given, so the caller must set Min and Max beforehand; a shape without
// points leaves them as they were. Attach is added to each point before comparing.
void TNavoGHSShape::Extents(const T3DCoordinate& Attach, T3DCoordinate& Min, T3DCoordinate& Max) const {
  for (const auto& s : FSections)
    for (int32_t i = 0; i < s->NumberOfPoints(); ++i) {
      const T3DCoordinate p = s->Points(i);
      const T3DCoordinate q{p.X + Attach.X, p.Y + Attach.Y, p.Z + Attach.Z};
      Min = {std::min(Min.X, q.X), std::min(Min.Y, q.Y), std::min(Min.Z, q.Z)};
      Max = {std::max(Max.X, q.X), std::max(Max.Y, q.Y), std::max(Max.Z, q.Z)};
    }
}

// ---- Components ----

TNavoGHSComponent::TNavoGHSComponent(TNavoGHSObject* Owner) : FOwner(Owner) {}

// Dropping the cached shape makes the next call of Shape look it up again by name.
void TNavoGHSComponent::Clear() {
  FComponentName.clear();
  FShapeName.clear();
  FEffectiveness = 1.0f;
  FSide = ghsCenter;
  AttachPoint = {};
  FShape = nullptr;
}

// Builds the name from the stored one and the side: at most 12 characters, cut at the first dot,
// then a suffix indexed by FSide. "tank.s" with side value 1 becomes "TANK.C". Twelve characters
// and a suffix of two just fit the limit of 14.
std::string TNavoGHSComponent::ComponentName() const {
  std::string name = FComponentName.size() >= 13 ? FComponentName.substr(0, 12) : FComponentName;
  name = name.substr(0, name.find('.'));
  static const char* const kSides[] = {".P", ".C", ".S"};
  return UpperCase(name + kSides[FSide]).substr(0, 14);
}

void TNavoGHSComponent::SetComponentName(const std::string& Value) {
  // The raw text has to be stored first, because ComponentName works from this field.
  FComponentName = Value;
  FComponentName = ComponentName();
}

void TNavoGHSComponent::SetSide(TSymmetryType Value) {
  FSide = Value;
  // Runs after the side is set, so the stored name swaps its old suffix for the new one.
  FComponentName = ComponentName();
}

void TNavoGHSComponent::SetEffectiveness(float Value) { FEffectiveness = std::clamp(Value, -1.0f, 1.0f); }

// Looks the shape up on first use and keeps the pointer, so a component can be loaded before its
// shape. A failed search is not remembered and is tried again on the next call.
TNavoGHSShape* TNavoGHSComponent::Shape() const {
  if (FShape == nullptr) FShape = FOwner->FindShape(FShapeName);
  return FShape;
}

// Each line is optional: where the block ends early, the remaining fields keep their present
// values.
void TNavoGHSComponent::Load(const TNavoGHSBlock& Block, TNavoNotices& Notices) {
  const std::vector<std::string>& lines = Block.Lines;
  const int32_t first = Block.FirstLine;
  if (lines.size() > 0) FComponentName = UpperCase(lines[0]).substr(0, 14);
  if (lines.size() > 1) {
    const int32_t code = GHSInteger(lines[1], first + 1);
    if (code < -1 || code > 1)
      Notices.Add(FormatUserString(1135, {std::to_string(first + 1), std::to_string(code)}),
                  TNavoNoticeKind::Warning);
    // File codes -1, 0 and 1 become side values 0, 1 and 2, the order of the suffixes in
    // ComponentName. Any other code falls back to the centre after the warning above.
    FSide = code >= -1 && code <= 1 ? static_cast<TSymmetryType>(code + 1) : ghsCenter;
  }
  if (lines.size() > 2) FEffectiveness = GHSNumber(lines[2], first + 2);
  if (lines.size() > 3) AttachPoint = GHSCoordinate(lines[3], first + 3);
  if (lines.size() > 4) FShapeName = lines[4].substr(0, 8);
}

// Subtracting 1 from the side undoes the shift made in Load. When no shape is found the stored
// shape name is written, so the reference is not lost.
void TNavoGHSComponent::Save(std::vector<std::string>& Strings) const {
  const TNavoGHSShape* shape = Shape();
  Strings.insert(Strings.end(), {"**", ComponentName(), std::to_string(static_cast<int32_t>(FSide) - 1),
                                 GHSFixedText(FEffectiveness, 5), CoordinateLine(AttachPoint, 4),
                                 shape != nullptr ? UpperCase(shape->ShapeName()) : FShapeName});
}

// ---- Parts ----

TNavoGHSPart::TNavoGHSPart(TNavoGHSObject* Owner) : FOwner(Owner) {}

void TNavoGHSPart::Clear() {
  FPartName.clear();
  FFluidName.clear();
  FPartDescription.clear();
  PartType = ptDisplacement;
  SpecificGravity = 1.0f;
  ReferencePoint = {};
  // The list only borrows components from the owner, so clearing it destroys none of them.
  Components.clear();
  SoundingTube.clear();
  Visible = true;
}

void TNavoGHSPart::SetPartName(const std::string& Value) { FPartName = UpperCase(Value).substr(0, 14); }
void TNavoGHSPart::SetFluidName(const std::string& Value) { FFluidName = UpperCase(Value).substr(0, 12); }
void TNavoGHSPart::SetPartDescription(const std::string& Value) {
  FPartDescription = UpperCase(Value).substr(0, 20);
}

// Takes the lines in a fixed order through one running index and stops quietly where the block
// ends. The owner's components must be loaded before its parts, since names are matched against
// them here.
void TNavoGHSPart::Load(const TNavoGHSBlock& Block, TNavoNotices& Notices) {
  const std::vector<std::string>& lines = Block.Lines;
  const int32_t first = Block.FirstLine;
  size_t at = 0;
  const auto line = [&](size_t I) { return first + static_cast<int32_t>(I); };
  if (at < lines.size()) {
    const std::string& text = lines[at++];
    // "HULL\MAIN" gives the name HULL and the description MAIN. Without a backslash the whole line
    // is the name and the description stays unchanged.
    const size_t slash = text.find('\\');
    SetPartName(text.substr(0, slash));
    if (slash != std::string::npos) SetPartDescription(text.substr(slash + 1));
    if (FPartName == "HULL") Color = 0x808080;
  }
  if (at < lines.size()) FFluidName = lines[at++].substr(0, 12);
  if (at < lines.size()) {
    const int32_t code = GHSInteger(lines[at], line(at));
    ++at;
    // Code 4 is containment and 10 windage; every other number, 1 included, counts as displacement
    // without a notice.
    PartType = code == 4 ? ptContainment : code == 10 ? ptWindage : ptDisplacement;
  }
  // The comma operator finishes the assignment before the index moves, so an error still names the
  // line being read.
  if (at < lines.size()) SpecificGravity = GHSNumber(lines[at], line(at)), ++at;
  if (at < lines.size()) ReferencePoint = GHSCoordinate(lines[at], line(at)), ++at;
  if (at < lines.size()) {
    const int32_t names = GHSInteger(lines[at], line(at));
    ++at;
    for (int32_t i = 0; i < names && at < lines.size(); ++i, ++at) {
      const std::string name = lines[at].substr(0, 14);
      bool found = false;
      for (int32_t c = 0; c < FOwner->NumberOfComponents(); ++c)
        if (FOwner->Component(c)->StoredName() == name || FOwner->Component(c)->ComponentName() == name) {
          // A name listed twice is added once but still counts as found, so it draws no warning.
          if (std::find(Components.begin(), Components.end(), FOwner->Component(c)) == Components.end())
            Components.push_back(FOwner->Component(c));
          found = true;
          break;
        }
      if (!found)
        Notices.Add(FormatUserString(1136, {std::to_string(line(at)), name}), TNavoNoticeKind::Warning);
    }
  }
  // Only containment parts carry a sounding tube, a count followed by its points; Save writes it
  // under the same condition.
  if (PartType == ptContainment && at < lines.size()) {
    const int32_t points = GHSInteger(lines[at], line(at));
    ++at;
    for (int32_t i = 0; i < points && at < lines.size(); ++i, ++at)
      SoundingTube.push_back(GHSCoordinate(lines[at], line(at)));
  }
}

void TNavoGHSPart::Save(std::vector<std::string>& Strings) const {
  // Indexed by PartType, so the enumerators must run displacement, containment, windage from zero
  // to agree with the codes Load reads.
  static const char* const kCodes[] = {"1", "4", "10"};
  Strings.push_back("***");
  Strings.push_back(FPartDescription.empty() ? FPartName : FPartName + "\\" + FPartDescription);
  Strings.push_back(FFluidName);
  Strings.push_back(kCodes[PartType]);
  Strings.push_back(GHSFixedText(SpecificGravity, 4));
  Strings.push_back(CoordinateLine(ReferencePoint, 6));
  Strings.push_back(std::to_string(Components.size()));
  for (const TNavoGHSComponent* c : Components) Strings.push_back(c->ComponentName());
  if (PartType != ptContainment) return;
  Strings.push_back(std::to_string(SoundingTube.size()));
  for (const T3DCoordinate& p : SoundingTube) Strings.push_back(CoordinateLine(p, 6));
}

}  // namespace navo
