/*
 * Lets a user change a criterion's tables through whatever dialogs have been installed in one
 * shared set. An edit runs the dialog on a copy and moves the copy back only if it was confirmed
 * and the criterion is open to change. Both wind criteria go through one helper, which also puts
 * the speeds in height order before storing them.
 */
#include "stability/criterion_table_editors.h"

#include <algorithm>

#include "stability/heeling_moment_criteria.h"
#include "stability/weather_criterion.h"

namespace navo {

TNavoCriterionTableEditors& CriterionTableEditors() {
  static TNavoCriterionTableEditors editors;
  return editors;
}

// X is the height. Rows of equal height keep the order they were entered in.
void SortWindSpeeds(TNavo2DCoordinateArray& Speeds) {
  std::stable_sort(Speeds.begin(), Speeds.end(), [](const T2DCoordinate& A, const T2DCoordinate& B) { return A.X < B.X; });
}

namespace {

bool ReadOnly(const TNavoCriterionbase& Criterion) { return Criterion.Locked() || !Criterion.Editable(); }

bool EditSpeeds(const TNavoCriterionbase& Criterion, TNavo2DCoordinateArray& Speeds, float Rho, float Cd) {
  const auto& edit = CriterionTableEditors().WindSpeeds;
  if (!edit) return false;
  TNavo2DCoordinateArray copy = Speeds;
  const bool readOnly = ReadOnly(Criterion);
  // The flag is tested after the dialog has run, so a locked table is still shown but a
  // confirmation of it is dropped.
  if (!edit(copy, Rho, Cd, readOnly) || readOnly) return false;
  SortWindSpeeds(copy);
  Speeds = std::move(copy);
  return true;
}

}  // namespace

bool TNavoValueOfGMDamaged::EditTrim(int32_t Index) {
  const auto& edit = CriterionTableEditors().GMValues;
  if (!edit || Index < 0 || Index >= Count()) return false;
  TNavoDamagedTrimArray copy = Entry(Index);
  const bool readOnly = ReadOnly(*this);
  if (!edit(copy, readOnly) || readOnly) return false;
  SetEntry(Index, copy);
  return true;
}

bool TNavoDraftCriterion::Edit() {
  const auto& edit = CriterionTableEditors().Draughts;
  if (!edit) return false;
  std::vector<TNavoDraughtSetting> copy = FDraughts;
  const bool readOnly = ReadOnly(*this);
  if (!edit(copy, readOnly) || readOnly) return false;
  FDraughts = std::move(copy);
  // The new list may be shorter, so this follows the move: index 4 with two draughts left becomes
  // 1, and an empty list gives 0.
  DraughtIndex = std::clamp(DraughtIndex, 0, std::max(NumberOfDraughts() - 1, 0));
  return true;
}

bool TNavoWindMoment::EditWindSpeeds() { return EditSpeeds(*this, FUserSpeeds, FAirDensity, DragCoefficient); }

bool TNavoInlandWindMoment::EditWindSpeeds() { return EditSpeeds(*this, FUserSpeeds, FAirDensity, DragCoefficient); }

}  // namespace navo
