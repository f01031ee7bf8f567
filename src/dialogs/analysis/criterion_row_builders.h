// Makers of the property grid's rows for the class tables: a row is written once as
// label, format and the field it reads and writes, for a criterion class T; the
// type-erased row casts back to T, which is safe because a class's table is only ever
// asked for an item of that class.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/analysis/criterion_rows.h"
#include "foundation/user_strings.h"
#include "stability/criterion_base.h"

namespace navo {

template <class T>
const T& As(const TNavoCriterionbase& Item) {
  return static_cast<const T&>(Item);
}
template <class T>
T& As(TNavoCriterionbase& Item) {
  return static_cast<T&>(Item);
}

// The formats the tables name most.
inline constexpr auto kAngleFormat = TNavoRowFormat::Angle;
inline constexpr auto kLengthFormat = TNavoRowFormat::Length;
inline constexpr auto kNumberFormat = TNavoRowFormat::Number;
inline constexpr auto kAreaFormat = TNavoRowFormat::Area;
inline constexpr auto kWeightFormat = TNavoRowFormat::Weight;

using TNavoClassTest = std::function<bool(const TNavoCriterionbase&)>;
template <class C>
TNavoClassTest IsA() {
  return [](const TNavoCriterionbase& Item) { return dynamic_cast<const C*>(&Item) != nullptr; };
}

TNavoCriterionRow HeaderRow(int32_t Label);
TNavoCriterionRow BoldHeaderRow(int32_t Label);

// A row live only while Predicate holds for the item.
template <class T, class P>
TNavoCriterionRow When(TNavoCriterionRow Row, P Predicate) {
  Row.Enabled = [Predicate](const TNavoCriterionbase& Item) { return static_cast<bool>(Predicate(As<T>(Item))); };
  return Row;
}
inline TNavoCriterionRow Repainting(TNavoCriterionRow Row) {
  Row.Repaint = true;
  return Row;
}

// A number read and written through Get(const T&) and Set(T&, double).
template <class T, class G, class S>
TNavoCriterionRow ValueRowOf(int32_t Label, TNavoRowFormat Format, int32_t Decimals, G Get, S Set) {
  TNavoCriterionRow row;
  row.Label = Label;
  row.Format = Format;
  row.Decimals = Decimals;
  row.Get = [Get](const TNavoCriterionbase& Item) { return static_cast<double>(Get(As<T>(Item))); };
  row.Set = [Set](TNavoCriterionbase& Item, double Value) { Set(As<T>(Item), Value); };
  return row;
}
// A number field of T (or of a base of T that holds T's settings).
template <class T, class Holder, class V>
TNavoCriterionRow ValueRow(int32_t Label, TNavoRowFormat Format, int32_t Decimals, V Holder::*Field) {
  return ValueRowOf<T>(
      Label, Format, Decimals, [Field](const T& C) { return C.*Field; },
      [Field](T& C, double Value) { C.*Field = static_cast<V>(Value); });
}
// A number shown and never typed.
template <class T, class G>
TNavoCriterionRow ReadOnlyRow(int32_t Label, TNavoRowFormat Format, int32_t Decimals, G Get) {
  TNavoCriterionRow row = ValueRowOf<T>(Label, Format, Decimals, Get, [](T&, double) {});
  row.Kind = TNavoRowKind::ReadOnly;
  row.Set = nullptr;
  return row;
}

// A check box showing Get and setting Set(T&, bool) on a press.
template <class T, class G, class S>
TNavoCriterionRow CheckRowOf(int32_t Label, G Get, S Set, bool Repaint = false) {
  TNavoCriterionRow row;
  row.Label = Label;
  row.Kind = TNavoRowKind::Check;
  row.Repaint = Repaint;
  row.Checked = [Get](const TNavoCriterionbase& Item) { return static_cast<bool>(Get(As<T>(Item))); };
  row.Toggle = [Get, Set](TNavoCriterionbase& Item) { Set(As<T>(Item), !Get(As<T>(Item))); };
  return row;
}
template <class T>
TNavoCriterionRow CheckRow(int32_t Label, bool T::*Field, bool Repaint = false) {
  return CheckRowOf<T>(
      Label, [Field](const T& C) { return C.*Field; }, [Field](T& C, bool V) { C.*Field = V; }, Repaint);
}

// A drop-down of fixed user strings whose item index is Get / Set.
template <class T, class G, class S>
TNavoRowChoices EnumChoicesOf(std::vector<int32_t> Strings, G Get, S Set) {
  TNavoRowChoices choices;
  choices.Items = [Strings](const TNavoCriterionbase&) {
    std::vector<std::string> items;
    for (int32_t s : Strings) items.push_back(GetUserString(s));
    return items;
  };
  choices.Current = [Get](const TNavoCriterionbase& Item) { return static_cast<int32_t>(Get(As<T>(Item))); };
  choices.Choose = [Set](TNavoCriterionbase& Item, int32_t Index) { Set(As<T>(Item), Index); };
  return choices;
}
template <class T, class G, class S>
TNavoCriterionRow EnumRowOf(int32_t Label, std::vector<int32_t> Strings, G Get, S Set, bool Repaint = false) {
  TNavoCriterionRow row;
  row.Label = Label;
  row.Kind = TNavoRowKind::DropDown;
  row.Repaint = Repaint;
  row.Choices = EnumChoicesOf<T>(std::move(Strings), Get, Set);
  return row;
}
template <class T, class Holder, class E>
TNavoCriterionRow EnumRow(int32_t Label, std::vector<int32_t> Strings, E Holder::*Field, bool Repaint = false) {
  return EnumRowOf<T>(
      Label, std::move(Strings), [Field](const T& C) { return C.*Field; },
      [Field](T& C, int32_t Index) { C.*Field = static_cast<E>(Index); }, Repaint);
}

// The compare type and freeboard type lists.
extern const std::vector<int32_t> kCompareTypeStrings;
extern const std::vector<int32_t> kFreeboardTypeStrings;
template <class T, class Holder, class E>
TNavoCriterionRow CompareRow(E Holder::*Field, int32_t Label = 505) {
  return EnumRow<T>(Label, kCompareTypeStrings, Field);
}

// A reference to a sibling criterion of one of the classes, "None" first; Exclude names
// a sibling left out (the other area of a ratio).
using TNavoReferenceGet = std::function<const TNavoCriterionbase*(const TNavoCriterionbase&)>;
using TNavoReferenceSet = std::function<void(TNavoCriterionbase&, TNavoCriterionbase*)>;
TNavoCriterionRow ReferenceRow(int32_t Label, std::vector<TNavoClassTest> Classes, TNavoReferenceGet Get,
                               TNavoReferenceSet Set, TNavoReferenceGet Exclude = {});
// The siblings a reference row offers.
std::vector<TNavoCriterionbase*> ReferenceCandidates(const TNavoCriterionbase& Item,
                                                     const std::vector<TNavoClassTest>& Classes,
                                                     const TNavoCriterionbase* Exclude);

// The additional heeling arm every heeling-arm criterion may take.
TNavoCriterionRow AdditionalMomentRow();
// Rows of the heeling-arm criteria's check of a required righting lever at the crossing.
std::vector<TNavoCriterionRow> GZRequirementRows();
// The freeboard check: a check box and the required freeboard as a length.
std::vector<TNavoCriterionRow> FreeboardCheckRows();

}  // namespace navo
