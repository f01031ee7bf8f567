// What the concrete criteria share: the units a criterion converts between, the rows of
// the result table, the GZ curve of an input checked for use, and references to sibling
// criteria kept as objects, written as positions and re-made on copies.
#pragma once

#include <optional>
#include <string>

#include "geometry/units.h"
#include "platform/colors.h"
#include "report/html_entities.h"
#include "stability/criterion_base.h"

namespace navo {

class TNavoSpline;

inline constexpr const char* kCriterionIndent = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
inline constexpr TColor kHeadingBackground = 0xDDDDDD;
inline constexpr TColor kCriterionMarkGreen = RGBColor(0, 128, 0);

// The project's unit system of the criterion's model, else of the input's model, else
// metric.
TNavoUnitType ProjectUnitsOf(const TNavoCriterionbase& Criterion, const TNavoCriteriaInput* Inputdata = nullptr);
// The height of the hull's lowest point, in the project's units, of the criterion's model
// or else the input's (0 without either): the input's draught and centre of gravity are
// places along z, and what a rule counts from the keel (a draught, KG) is counted from here.
float KeelHeightOf(const TNavoCriterionbase& Criterion, const TNavoCriteriaInput& Inputdata);
// The input's draught above Keel, in the project's units, at the midship location, which
// goes with the model where the perpendiculars stay: the input's mean draught (at half
// the length) carried there along its waterline.
float DraughtAboveKeel(const TNavoCriterionbase& Criterion, const TNavoCriteriaInput& Inputdata, float Keel);

// Value with a fixed number of decimals, as the report shows it.
std::string DecimalText(long double Value, int32_t Decimals);
// The HTML unit labels of the report: "(Degr.)", "(m)"/"(ft)", "(mrad)"/"(ftrad)".
std::string AngleLabelHTML(TNavoUnitType Units);
std::string LengthLabelHTML(TNavoUnitType Units);
std::string AreaLabelHTML(TNavoUnitType Units);
std::string MomentLabelHTML(TNavoUnitType Units);
// "COULD NOT BE CALCULATED!" in bold.
std::string NotCalculatedHTML();
// DecimalText of a finite value; NotCalculatedHTML for one that is not a number.
std::string ReportedValue(long double Value, int32_t Decimals);

// The seven-cell check row: label, value, unit, comparison (spanning 2), required, unit,
// verdict. The heading row of a criterion has a grey background, further checks none.
std::string CheckRow(bool Heading, const std::string& Label, const std::string& Value, const std::string& Unit,
                     const std::string& Compare, const std::string& Required, const std::string& RequiredUnit,
                     const std::string& Verdict);
// An indented value row: label, value, unit, then an empty cell spanning 5.
std::string ValueRow(const std::string& Label, const std::string& Value, const std::string& Unit);
// An indented label and a text spanning the remaining 7 columns.
std::string NoteRow(const std::string& Label, const std::string& Text);
// The row naming the wind silhouette a wind criterion was last judged with, or saying
// that none was selected. The name is kept by value: the silhouette is the model's and
// may be gone when the report is written.
std::string SilhouetteRow(const std::optional<std::string>& Description);

// A compare type read from a file; a value out of range gives Default.
TNavoCompareType CompareTypeFromFile(int32_t Value, TNavoCompareType Default);

// The input's GZ curve (built when missing) when it has at least two points and the
// table can be judged; null otherwise.
TNavoSpline* UsableGZCurve(TNavoCriteriaInput& Inputdata);

// The position of Reference among the children of Self's parent that a record at Self's
// FileVersion holds, when that parent is a section; -1 otherwise.
int32_t ReferenceIndex(const TNavoCriterionbase& Self, const TNavoCriterionbase* Reference);
// The child at Index of Self's parent when that parent is a section; null otherwise.
TNavoCriterionbase* SiblingAt(const TNavoCriterionbase& Self, int32_t Index);
// For a copy: the criterion of Target's section at the position SourceReference has in
// Source's section, when it is of the same class; null otherwise.
TNavoCriterionbase* RelinkReference(const TNavoCriterionbase& Source, const TNavoCriterionbase* SourceReference,
                                    const TNavoCriterionbase& Target);

}  // namespace navo
