// Copy and Assign of the criterion classes, written once for all of them.
//
// A class keeps the values Assign copies in a value struct of its own (its settings) and
// derives from TNavoCriterionSettings<Class, Parent, Settings>: Assign runs the parent's
// part (the base's part clears the criterion and copies the children), then, when the
// source is of the class or derives from it, copies the struct. What a struct cannot hold
// by value (references to siblings, which must point into the new tree, and owned parts)
// the class takes in its own AssignReferences, which the template calls last. The
// struct's member initialisers are the class's defaults: Clear restores them with
// ResetSettings and writes only what differs from them or lies outside the struct.
//
// A class that can be made derives from TNavoCriterionCopy<Class, Parent>, whose Copy
// makes a new, cleared criterion of the class with the same owner; TNavoCriterionClass
// joins the two for a class with settings of its own.
#pragma once

#include <memory>

#include "stability/criterion_base.h"

namespace navo {

template <class Derived, class Parent, class Settings>
class TNavoCriterionSettings : public Parent, public Settings {
 public:
  using Parent::Parent;

  void Assign(const TNavoCriterionbase& Source) override {
    if (&Source == this) return;
    Parent::Assign(Source);
    const auto* source = dynamic_cast<const Derived*>(&Source);
    if (source == nullptr) return;
    static_cast<Settings&>(*this) = static_cast<const Settings&>(*source);
    static_cast<Derived&>(*this).AssignReferences(*source);
  }

 protected:
  // The settings back to the struct's defaults, which are written nowhere else.
  void ResetSettings() { static_cast<Settings&>(*this) = Settings{}; }

  // Nothing beyond the struct; a class with references hides this with its own (and
  // befriends the template, which calls it).
  void AssignReferences(const Derived&) {}
};

template <class Derived, class Parent>
class TNavoCriterionCopy : public Parent {
 public:
  using Parent::Parent;

  std::unique_ptr<TNavoCriterionbase> Copy() const override { return std::make_unique<Derived>(this->FOwner); }
};

template <class Derived, class Parent, class Settings>
using TNavoCriterionClass = TNavoCriterionCopy<Derived, TNavoCriterionSettings<Derived, Parent, Settings>>;

}  // namespace navo
