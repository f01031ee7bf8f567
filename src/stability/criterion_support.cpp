/*
 * Gives the criteria what they share: units, keel height and draught from the model, the row
 * layouts of the report table, a checked GZ curve, and references between siblings. Model data
 * come from the criterion's own ship first and from the input's ship otherwise, with a fixed
 * fallback when there is neither. References travel as positions within the parent section:
 * ReferenceIndex turns a pointer into a position for a file, SiblingAt turns a position back into
 * a pointer, and RelinkReference carries a reference over to a copied tree.
 */
#include "stability/criterion_support.h"

#include <cctype>
#include <cmath>
#include <typeinfo>

#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "report/html_entities.h"
#include "stability/criterion_section.h"

namespace navo {

TNavoUnitType ProjectUnitsOf(const TNavoCriterionbase& Criterion, const TNavoCriteriaInput* Inputdata) {
  if (Criterion.Navoship() != nullptr) return Criterion.Navoship()->ProjectSettings().ProjectUnits();
  if (Inputdata != nullptr && Inputdata->Navoship != nullptr)
    return Inputdata->Navoship->ProjectSettings().ProjectUnits();
  return fuMetric_M;
}

float KeelHeightOf(const TNavoCriterionbase& Criterion, const TNavoCriteriaInput& Inputdata) {
  TNavoModelOwner* ship = Criterion.Navoship() != nullptr ? Criterion.Navoship() : Inputdata.Navoship;
  if (ship == nullptr) return 0.0f;
  // The box starts inside out. If the surface leaves it so, min.Z is still above max.Z and the
  // keel height is taken as 0 instead of 1e30.
  T3DCoordinate min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
  ship->Surface().Extents(min, max);
  return min.Z <= max.Z ? min.Z : 0.0f;
}

float DraughtAboveKeel(const TNavoCriterionbase& Criterion, const TNavoCriteriaInput& Inputdata, float Keel) {
  const TNavoModelOwner* ship = Criterion.Navoship() != nullptr ? Criterion.Navoship() : Inputdata.Navoship;
  const T3DPlane& plane = Inputdata.WaterlinePlane;
  const float draught = Inputdata.Draft - Keel;
  // Without a ship there is no length to correct over, and a plane with c of 0 has no height at a
  // given length, so the mean draught is returned as it is.
  if (ship == nullptr || plane.c == 0.0f) return draught;
  // The input's draught is the mean of those at the perpendiculars, at half the length.
  const TNavoProjectSettings& p = ship->ProjectSettings();
  // The waterline rises by -a/c per unit of length. With a draught of 5, a/c of 0.01, a length of
  // 100 and the mainframe at 60, the correction is 0.01 times 10 and the result 4.9.
  return draught - plane.a / plane.c * (p.ProjectMainframeLocation() - p.ProjectLength() / 2.0f);
}

std::string DecimalText(long double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, Value);
  return text;
}

std::string AngleLabelHTML(TNavoUnitType Units) {
  std::string text;
  AngleUnitLabelHTML(Units, text);
  return text;
}

std::string LengthLabelHTML(TNavoUnitType Units) {
  std::string text;
  LengthUnitLabelHTML(Units, text);
  return text;
}

std::string AreaLabelHTML(TNavoUnitType Units) {
  std::string text;
  LengthRadiansUnitLabelHTML(Units, text);
  return text;
}

std::string MomentLabelHTML(TNavoUnitType Units) {
  std::string text;
  MomentUnitLabelHTML(Units, text);
  return text;
}

std::string NotCalculatedHTML() {
  std::string text = GetUserString(756);
  // Capitals are made before escaping, as they would spoil the entities EscapeHTML writes. The
  // cast to unsigned char is required because toupper is undefined for negative values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return HTMLBold(EscapeHTML(text) + "!");
}

// An infinite value or one that is not a number gets the bold notice instead of figures.
std::string ReportedValue(long double Value, int32_t Decimals) {
  return std::isfinite(Value) ? DecimalText(Value, Decimals) : NotCalculatedHTML();
}

// The texts are placed as markup, so labels must arrive escaped. Seven cells fill the eight
// columns because the comparison spans two.
std::string CheckRow(bool Heading, const std::string& Label, const std::string& Value, const std::string& Unit,
                     const std::string& Compare, const std::string& Required, const std::string& RequiredUnit,
                     const std::string& Verdict) {
  return HTMLTableRow(Heading ? kHeadingBackground : -1,
                      {Label, Value, HTMLItalic(Unit), Compare, Required, HTMLItalic(RequiredUnit), Verdict},
                      {1, 1, 1, 2, 1, 1, 1}, {"left", "right", "left", "center", "right", "left", "right"});
}

std::string ValueRow(const std::string& Label, const std::string& Value, const std::string& Unit) {
  return HTMLTableRow(-1, {kCriterionIndent + Label, Value, HTMLItalic(Unit), ""}, {1, 1, 1, 5},
                      {"left", "right", "left", "left"});
}

std::string NoteRow(const std::string& Label, const std::string& Text) {
  return HTMLTableRow(-1, {kCriterionIndent + Label, Text}, {1, 7}, {"left", "left"});
}

std::string SilhouetteRow(const std::optional<std::string>& Description) {
  return NoteRow(HTMLUserString(416) + ":", Description ? EscapeHTML(*Description) : HTMLBold(HTMLUserString(447)));
}

// The bounds are tested before the cast, so a number from a file outside the enumeration never
// becomes a value of it.
TNavoCompareType CompareTypeFromFile(int32_t Value, TNavoCompareType Default) {
  return Value >= ctLessThan && Value <= ctGreater ? static_cast<TNavoCompareType>(Value) : Default;
}

// Returns null for fewer than two rows, a table with a problem or a curve with fewer than two
// points, so callers must test the result. A curve built here is stored in the input and reused by
// later calls; the pointer is borrowed and ends with the input's hold on it.
TNavoSpline* UsableGZCurve(TNavoCriteriaInput& Inputdata) {
  if (Inputdata.Data.size() < 2 || !CriteriaTableProblem(Inputdata).empty()) return nullptr;
  if (Inputdata.GZCurve == nullptr) Inputdata.GZCurve = BuildGZCurve(Inputdata);
  return Inputdata.GZCurve->NumberOfPoints() >= 2 ? Inputdata.GZCurve.get() : nullptr;
}

namespace {
const TNavoCriterionSection* SectionParent(const TNavoCriterionbase& Self) {
  return dynamic_cast<const TNavoCriterionSection*>(Self.Parent());
}
}  // namespace

int32_t ReferenceIndex(const TNavoCriterionbase& Self, const TNavoCriterionbase* Reference) {
  const TNavoCriterionSection* section = SectionParent(Self);
  if (section == nullptr || Reference == nullptr) return -1;
  // Positions count the siblings the record of Self's version holds: a sibling left out
  // of an older file moves the ones after it.
  const TNavoFileVersion version = Self.FileVersion();
  int32_t position = 0;
  for (int32_t i = 0; i < section->Count(); ++i) {
    const TNavoCriterionbase* sibling = section->Items(i);
    if (!sibling->ValidFileVersion(version)) {
      // Gives -1 although the sibling exists, since the file will not contain it.
      if (sibling == Reference) return -1;
      continue;
    }
    if (sibling == Reference) return position;
    // Advances only for siblings that are written: of A, B and C with B left out, C gets position
    // 1, not 2.
    ++position;
  }
  return -1;
}

TNavoCriterionbase* SiblingAt(const TNavoCriterionbase& Self, int32_t Index) {
  const TNavoCriterionSection* section = SectionParent(Self);
  // The index can come from a file, so it is checked against the section; -1, which stands for no
  // reference, gives null too.
  if (section == nullptr || Index < 0 || Index >= section->Count()) return nullptr;
  return section->Items(Index);
}

TNavoCriterionbase* RelinkReference(const TNavoCriterionbase& Source, const TNavoCriterionbase* SourceReference,
                                    const TNavoCriterionbase& Target) {
  if (SourceReference == nullptr) return nullptr;
  const TNavoCriterionSection* section = SectionParent(Source);
  int32_t position = -1;
  // Counts each child, without the version test of ReferenceIndex, because both trees are in
  // memory. Without a parent section the position stays -1 and SiblingAt returns null.
  for (int32_t i = 0; section != nullptr && i < section->Count(); ++i)
    if (section->Items(i) == SourceReference) position = i;
  TNavoCriterionbase* candidate = SiblingAt(Target, position);
  // The sibling at that position must be of exactly the same class, not merely a derived one;
  // otherwise the reference is dropped rather than pointed at another kind of criterion.
  if (candidate == nullptr || typeid(*candidate) != typeid(*SourceReference)) return nullptr;
  return candidate;
}

}  // namespace navo
