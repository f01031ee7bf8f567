// The heeling-moment criteria of the model of every kind: a fixed lever as the crane's
// counter-ballast and the loss of the load it balances, a wind lever derived from the
// righting lever, inland wind, crowding passengers, a turn at service speed, and the
// severe wind and rolling criterion with its fishing variant.
#pragma once

namespace navo {

class TNavoCriterionSection;

namespace test {

// Adds one criterion of each of those kinds to Section, in the settings of a coaster's
// stability booklet.
void AddHeelingCriteria(TNavoCriterionSection& Section);

}  // namespace test
}  // namespace navo
