// The criteria of the model of every kind that judge the GZ curve, its areas, the
// floating position's angles and the draught, one of each kind.
#pragma once

namespace navo {

class TNavoCriterionbase;
class TNavoCriterionSection;

namespace test {

// Appends to Section the general intact criteria a naval architect sets for a barge:
// areas under the GZ curve to 30° and to 40° (or downflooding), the reserve area between
// the GZ curve and HeelingMoment's lever and its ratio to the area under that lever, the
// largest GZ beyond 30° and the angle it lies at, the range of stability, the
// downflooding angle, heel and trim together, a GM table of the damaged ship and the
// draught amidships against its load lines.
void AddCurveAndDraughtCriteria(TNavoCriterionSection& Section, TNavoCriterionbase* HeelingMoment);

}  // namespace test
}  // namespace navo
