/*
 * Holds two replaceable functions for the whole program, one that makes criteria sets and one that
 * reads a criteria file. Callers in the model reach them through plain functions, so the model
 * needs no knowledge of who installed them. Without a maker, new sets are of the base class.
 */
#include "model/stored_records.h"

#include "model/model_owner.h"

namespace navo {

namespace {

TNavoCriterionSectionMaker& InstalledMaker() {
  static TNavoCriterionSectionMaker maker;
  return maker;
}

TNavoCriteriaFileLoader& InstalledLoader() {
  static TNavoCriteriaFileLoader loader;
  return loader;
}

}  // namespace

void SetCriterionSectionMaker(TNavoCriterionSectionMaker Maker) { InstalledMaker() = std::move(Maker); }

std::unique_ptr<TNavoStoredCriterionSection> NewStoredCriterionSection() {
  // A copy: the set it makes may install the maker again while it runs.
  const TNavoCriterionSectionMaker maker = InstalledMaker();
  return maker ? maker() : std::make_unique<TNavoStoredCriterionSection>();
}

void SetCriteriaFileLoader(TNavoCriteriaFileLoader Loader) { InstalledLoader() = std::move(Loader); }

// The reference shows later installations too. It is an empty function until a loader is
// installed, and calling that would throw.
const TNavoCriteriaFileLoader& CriteriaFileLoader() { return InstalledLoader(); }

std::unique_ptr<TNavoStoredCriterionSection> TNavoModelOwner::NewCriterionSection() { return NewStoredCriterionSection(); }

}  // namespace navo
