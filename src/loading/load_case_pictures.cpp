// Pictures of a load case: its stability curve with the criteria of its sets.
#include <cstddef>

#include "loading/load_case.h"
#include "loading/load_case_solving.h"
#include "loading/loading_host.h"
#include "stability/criterion_section.h"

namespace navo {

std::optional<TBitmap> TNavoLoadCase::DrawGZCurve(int32_t Width, int32_t Height, TNavoCriterionSection* Criteria,
                                                  int32_t SmallestTextHeight) {
  if (!Solved() || FSolution.Stabilitydata.empty()) return std::nullopt;
  // The criteria judge openings with the view's hydrostatics, which live as long as it.
  TNavoLoadCaseSolverView view(*this);
  TNavoCriteriaInput& input = FSolution.CriteriaInput;
  struct TKeptHydrostatics {
    TNavoCriteriaInput& Input;
    TNavoStabilityHydrostatics* Kept;
    ~TKeptHydrostatics() { Input.Hydrostatics = Kept; }
  } kept{input, input.Hydrostatics};
  input.Hydrostatics = view.StabilityHydrostatics();
  // A set judges openings and silhouettes of the model it belongs to: this case's.
  TNavoModelOwner* model = Host().ModelOwner();
  const auto draw = [&](TNavoCriterionSection& Section) {
    if (model != nullptr) Section.SetNavoship(model);
    return Section.DrawGZCurve(input, Width, Height, nullptr, false, SmallestTextHeight);
  };
  if (Criteria != nullptr) return draw(*Criteria);
  // Drawing evaluates a set: every set is drawn, from the last to the first.
  std::optional<TBitmap> first;
  for (size_t i = view.Sections.size(); i-- > 0;) {
    TBitmap picture = draw(*view.Sections[i]);
    if (i == 0) first = std::move(picture);
  }
  return first;
}

}  // namespace navo
