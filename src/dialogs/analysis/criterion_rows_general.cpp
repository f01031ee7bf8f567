// The property grid's rows of sections and of the general criteria: angles, GZ and GM
// values, freeboard, draught, loss of cargo, ratios and areas.
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <typeinfo>

#include "dialogs/analysis/criterion_row_builders.h"
#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability/heeling_moment_criterion.h"
#include "stability/loss_of_cargo.h"
#include "stability/weather_criterion.h"

namespace navo {

namespace {

// More trims than this are refused: each is a table of its own.
constexpr int32_t kMaxTrimValues = 100;

// Builds the rows shown for a section. Each callback gets the item as an argument and casts it
// with As, so one table can serve every section and holds no pointer to any of them.
TNavoRowTable SectionRows() {
  using T = TNavoCriterionSection;
  TNavoCriterionRow validFor;
  validFor.Label = 601;
  validFor.Format = TNavoRowFormat::Text;
  validFor.GetText = [](const TNavoCriterionbase& Item) { return As<T>(Item).ValidFor(); };
  validFor.SetText = [](TNavoCriterionbase& Item, const std::string& Text) { As<T>(Item).SetValidFor(Text); };
  // The choice reaches every item below; stored values stay, only their display changes.
  TNavoCriterionRow units = EnumRowOf<T>(
      600, {602, 603}, [](const T& C) { return C.OutputUnits() == fuMetric_M ? 0 : 1; },
      [](T& C, int32_t Index) { C.SetOutputUnits(Index == 0 ? fuMetric_M : fuImperial_FT); }, true);
  TNavoRowTable table{{validFor, units}, {}, {}};
  // Count includes row 0, which comes before the rows listed here: 3 means row 0, validFor and
  // units. Without a valid criterion the count is 2, which cuts off the last row, so units has to
  // stay last in the table.
  table.Count = [](const TNavoCriterionbase& Item) { return As<T>(Item).ValidCriterion() ? 3 : 2; };
  return table;
}

// Rows 1 to 3 of the criteria on one value: passes if compare type and required value.
template <class T>
TNavoRowTable SingleValueRows(TNavoRowFormat Format, int32_t Decimals) {
  // The rows reach the fields through member pointers, so T needs nothing but CompareType and
  // Requiredvalue. A class that inherits both can be served through its base, as
  // GeneralCriterionRows does with TNavoOpeningAngleCriterion.
  return {{HeaderRow(546), CompareRow<T>(&T::CompareType), ValueRow<T>(506, Format, Decimals, &T::Requiredvalue)},
          {},
          {}};
}

// The rows of SingleValueRows with the down-flooding limit put between the header and the
// comparison. No other row depends on that check box, so it asks for no repaint.
TNavoRowTable RangeOfStabilityRows() {
  using T = TNavoRangeOfStability;
  return {{HeaderRow(546), CheckRow<T>(870, &T::LimitedByDownFloodingAngle), CompareRow<T>(&T::CompareType),
           ValueRow<T>(506, kAngleFormat, 1, &T::Requiredvalue)},
          {},
          {}};
}

// Two groups: the limits of the search under header 570, the pass condition under 546. The two
// flags are independent of each other, so both boxes may be ticked at once.
TNavoRowTable AngleOfMaxGZRows() {
  using T = TNavoAngleOfMaxGZ;
  return {{HeaderRow(570), CheckRow<T>(542, &T::LimitedByFirstGZPeak),
           CheckRow<T>(540, &T::LimitedByDownfloodingAngle), HeaderRow(546), CompareRow<T>(&T::CompareType),
           ValueRow<T>(506, kAngleFormat, 1, &T::Requiredvalue)},
          {},
          {}};
}

// A check box showing "user defined" as the opposite of UseEquilibriumAngle.
template <class T>
TNavoCriterionRow UserAngleCheck() {
  // The value is inverted on reading and on writing: ticking the box stores UseEquilibriumAngle as
  // false, and the box then reads back as true. The last argument asks for a repaint, because the
  // typed angle's row in the calling tables depends on this flag.
  return CheckRowOf<T>(
      543, [](const T& C) { return !C.UseEquilibriumAngle; },
      [](T& C, bool Value) { C.UseEquilibriumAngle = !Value; }, true);
}

TNavoRowTable ValueOfMaxGZRows() {
  using T = TNavoValueOfMaxGZ;
  // The percentage applies only with a heeling moment chosen. The stored flag alone is not enough,
  // since it can still be set when no moment is there.
  const auto percent = [](const T& C) { return C.HeelingMoment() != nullptr && C.UsePercentageHeelingLever(); };
  // The exact opposite of percent, so one of the two holds for any item. The lambda is captured by
  // value because the rows keep these conditions long after this function has returned and its
  // locals are gone.
  const auto plain = [percent](const T& C) { return !percent(C); };
  // Constant2 is a float, so anything within 0.00001 of zero counts as zero. With Constant2 at 0
  // the two vanishing-stability angles have no use and their condition fails; at 0.05 it holds, as
  // long as no percentage is in force.
  const auto vanishing = [percent](const T& C) { return !percent(C) && std::fabs(C.Constant2) > 0.00001f; };
  TNavoCriterionRow arm = ReferenceRow(
      681, {IsA<TNavoWindMoment>(), IsA<TNavoCriterionHeelingMoment>()},
      [](const TNavoCriterionbase& Item) { return As<T>(Item).HeelingMoment(); },
      [](TNavoCriterionbase& Item, TNavoCriterionbase* Chosen) { As<T>(Item).SetHeelingMoment(Chosen); });
  // Outside a section there is nothing to choose from: the cell only shows the choice.
  TNavoCriterionRow shown = arm;
  // The copy keeps the label and getter of arm and gives up the choosing: the kind becomes
  // read-only and the choices are emptied.
  shown.Kind = TNavoRowKind::ReadOnly;
  shown.Choices = {};
  TNavoCriterionRow armRow;
  // Which returns an index into Alternatives: 0 picks arm, 1 picks shown. An item without a parent
  // gets 1 as well, since dynamic_cast of a null pointer gives null. The test runs on the item
  // passed in, so moving a criterion in or out of a section needs no new table.
  armRow.Which = [](const TNavoCriterionbase& Item) {
    return dynamic_cast<const TNavoCriterionSection*>(Item.Parent()) != nullptr ? 0 : 1;
  };
  armRow.Alternatives = {arm, shown};
  // Reads the flag together with the moment, as percent does, so the box never appears ticked
  // while there is no moment to take a percentage of. Repaint is on because the rows below swap
  // between the percent and the plain set.
  TNavoCriterionRow usePercent = CheckRowOf<T>(
      797, [](const T& C) { return C.HeelingMoment() != nullptr && C.UsePercentageHeelingLever(); },
      [](T& C, bool Value) { C.SetUsePercentageHeelingLever(Value); }, true);
  // The field holds a fraction and the row shows a percentage: 0.5 is displayed as 50, and typing
  // 45 stores 0.45. Both conversions must change together.
  TNavoCriterionRow required = ValueRowOf<T>(
      836, TNavoRowFormat::Percent, 1, [](const T& C) { return C.HeelingLeverPercentage * 100.0f; },
      [](T& C, double Value) { C.HeelingLeverPercentage = static_cast<float>(Value / 100.0); });
  // Header 569 opens the lower bound, 570 the upper bound and 546 the pass condition. Under the
  // last one, either rows 836, 976 and 977 apply (percent) or rows 686 and 687 (plain). Constant2
  // is wrapped in Repainting because its value decides whether rows 684 and 685 apply.
  return {{
              HeaderRow(569),
              UserAngleCheck<T>(),
              When<T>(ValueRow<T>(538, kAngleFormat, 1, &T::Angle1), [](const T& C) { return !C.UseEquilibriumAngle; }),
              CheckRow<T>(545, &T::LimitedByEquilibriumAngle),
              HeaderRow(570),
              ValueRow<T>(539, kAngleFormat, 1, &T::Angle2),
              ValueRow<T>(894, kAngleFormat, 1, &T::RangeFromEquilibrium),
              CheckRow<T>(540, &T::LimitedByDownFloodingAngle),
              CheckRow<T>(542, &T::LimitedByFirstPeak),
              HeaderRow(546),
              armRow,
              CompareRow<T>(&T::CompareType),
              When<T>(usePercent, [](const T& C) { return C.HeelingMoment() != nullptr; }),
              When<T>(required, percent),
              When<T>(ValueRow<T>(976, kLengthFormat, 3, &T::DeltaGZToHeelinglever), percent),
              When<T>(ValueRow<T>(977, kLengthFormat, 3, &T::MinimumValue), percent),
              When<T>(ValueRow<T>(686, kLengthFormat, 3, &T::Constant1), plain),
              Repainting(When<T>(ValueRow<T>(687, kLengthFormat, 3, &T::Constant2), plain)),
              When<T>(ValueRow<T>(684, kAngleFormat, 1, &T::MinAngleVanStab), vanishing),
              When<T>(ValueRow<T>(685, kAngleFormat, 1, &T::MaxAngleVanStab), vanishing),
          },
          {},
          {}};
}

// The heeling angle and the comparison are plain fields reached through TNavoValueOfGMBase. The
// required GM goes through the getter and setter of TNavoValueOfGMtAt, hence ValueRowOf with two
// lambdas in place of a member pointer.
TNavoRowTable GMtAtRows() {
  using T = TNavoValueOfGMtAt;
  using B = TNavoValueOfGMBase;
  return {{UserAngleCheck<B>(),
           When<B>(ValueRow<B>(295, kAngleFormat, 1, &B::HeelingAngle), [](const B& C) { return !C.UseEquilibriumAngle; }),
           HeaderRow(546), CompareRow<B>(&B::CompareType),
           ValueRowOf<T>(
               506, kLengthFormat, 2, [](const T& C) { return C.RequiredGM(); },
               [](T& C, double Value) { C.SetRequiredGM(static_cast<float>(Value)); })},
          {},
          {}};
}

// One damaged-GM trim row for entry Index: its trim typed, its GM table behind the button.
TNavoCriterionRow TrimRow(int32_t Index) {
  using T = TNavoValueOfGMDamaged;
  // Index is captured by value and looked up anew on each call, so the row stands for a position
  // in the list and not for a particular trim. The caller must not use it for an item with fewer
  // than Index + 1 entries; the table's Count sees to that.
  TNavoCriterionRow row = ValueRowOf<T>(
      327, kLengthFormat, 3, [Index](const T& C) { return C.Entry(Index).Trim; },
      [Index](T& C, double Value) {
        // The entry is copied, changed and written back whole, so its GM table stays with the
        // trim. The sort comes last because it may move the entry to another index; this row can
        // then show a different trim from the one just typed.
        TNavoDamagedTrimArray entry = C.Entry(Index);
        entry.Trim = static_cast<float>(Value);
        C.SetEntry(Index, entry);
        C.SortData();
      });
  // ValueRowOf makes a row for typing; the kind is changed afterwards so that it gains a button
  // and keeps its getter and setter. Repaint is needed since sorting can change what the other
  // trim rows show.
  row.Kind = TNavoRowKind::Button;
  row.Repaint = true;
  row.Press = [Index](TNavoCriterionbase& Item) {
    // When EditTrim returns false the list is left unsorted and the false is passed on to the
    // caller.
    if (!As<T>(Item).EditTrim(Index)) return false;
    As<T>(Item).SortData();
    return true;
  };
  return row;
}

TNavoRowTable GMDamagedRows() {
  using T = TNavoValueOfGMDamaged;
  // The number of trims is itself an editable value: setting it rebuilds the entry list, and with
  // it the number of rows in the grid.
  TNavoCriterionRow count = ValueRowOf<T>(
      966, TNavoRowFormat::Integer, 0, [](const T& C) { return C.Count(); },
      [](T& C, double Value) {
        // Entries kept as they are, new ones empty.
        const auto n = static_cast<int32_t>(Value);
        // The entries are copied out before ClearEntries, which would otherwise destroy them.
        // Going from 5 to 3 copies entries 0 to 2 and drops the last two; going from 3 to 5 keeps
        // the three and adds two.
        std::vector<TNavoDamagedTrimArray> kept;
        for (int32_t i = 0; i < n; ++i) kept.push_back(C.Entry(i));
        C.ClearEntries();
        for (const TNavoDamagedTrimArray& e : kept) C.AddEntry(e);
      });
  // The bounds are 1 and 100, so the list keeps at least one trim and the cast to int32_t in the
  // setter deals with small whole numbers.
  count.Limited = true;
  count.Low = 1;
  count.High = kMaxTrimValues;
  count.MaxInteger = kMaxTrimValues;
  count.Repaint = true;
  TNavoRowTable table{{count, BoldHeaderRow(655)}, {}, {}};
  // The 3 stands for row 0, the count row and the bold header. An item with 4 trims has 7 rows, of
  // which rows 3 to 6 are its trims.
  table.Count = [](const TNavoCriterionbase& Item) { return As<T>(Item).Count() + 3; };
  // Rows made once per entry index and kept by the table, which the grids ask for them on
  // every paint (on the GUI thread); a deque, so that rows already handed out stay where
  // they are as more are made.
  table.Extra = [rows = std::make_shared<std::deque<TNavoCriterionRow>>()](const TNavoCriterionbase&,
                                                                          int32_t Row) -> const TNavoCriterionRow* {
    // Inverse of the count above: row 3 is entry 0 and row 6 is entry 3. Adding a fixed row to
    // this table means changing the 3 in both places.
    const int32_t index = Row - 3;
    // Rows 0 to 2 are not trims and get no row from here. For the others the loop below fills
    // every gap: asking for row 6 first makes the rows of entries 0 to 3.
    if (index < 0) return nullptr;
    while (static_cast<int32_t>(rows->size()) <= index) rows->push_back(TrimRow(static_cast<int32_t>(rows->size())));
    // The deque sits behind a shared pointer, so copies of the table share it and a pointer given
    // out by one stays valid while any copy lives. The rows depend on the index alone, so items
    // with different numbers of trims can use the same ones.
    return &(*rows)[static_cast<size_t>(index)];
  };
  return table;
}

TNavoRowTable FreeboardRows() {
  using T = TNavoFreeboard;
  const auto byHand = [](const T& C) { return !C.UseCriticalPoints; };
  // One helper for the three axes: Axis is a pointer to X, Y or Z of the coordinate, so getter and
  // setter are written once. Each row carries the byHand condition, since a typed point has no use
  // while the critical points are taken.
  const auto coordinate = [byHand](int32_t Label, float T3DCoordinate::*Axis) {
    return When<T>(ValueRowOf<T>(
                       Label, kLengthFormat, 3, [Axis](const T& C) { return C.Coordinate.*Axis; },
                       [Axis](T& C, double Value) { C.Coordinate.*Axis = static_cast<float>(Value); }),
                   byHand);
  };
  // The first check box asks for a repaint because the three coordinate rows hang on it.
  return {{CheckRow<T>(753, &T::UseCriticalPoints, true), EnumRow<T>(987, kFreeboardTypeStrings, &T::FreeboardType),
           coordinate(210, &T3DCoordinate::X), coordinate(211, &T3DCoordinate::Y),
           coordinate(212, &T3DCoordinate::Z), HeaderRow(546), CompareRow<T>(&T::CompareType),
           ValueRow<T>(506, kLengthFormat, 3, &T::Requiredvalue)},
          {},
          {}};
}

TNavoRowTable DraftRows() {
  using T = TNavoDraftCriterion;
  TNavoCriterionRow keel = ValueRow<T>(829, kLengthFormat, 4, &T::KeelThickness);
  // The list of labels is empty because the names belong to the item and not to the string table;
  // Choices.Items below supplies them.
  TNavoCriterionRow draught = EnumRowOf<T>(
      1056, {}, [](const T& C) { return C.DraughtIndex; }, [](T& C, int32_t Index) { C.DraughtIndex = Index; }, true);
  // The names are listed in the order of FDraughts, with none left out, so the position chosen in
  // the list is directly the DraughtIndex to store.
  draught.Choices.Items = [](const TNavoCriterionbase& Item) {
    std::vector<std::string> items;
    for (const TNavoDraughtSetting& d : As<T>(Item).FDraughts) items.push_back(d.Description);
    return items;
  };
  // With no draught or a single one there is nothing to choose between. The button in the second
  // column opens Edit on the item itself.
  draught.Enabled = [](const TNavoCriterionbase& Item) { return As<T>(Item).NumberOfDraughts() >= 2; };
  draught.Column2Button = true;
  draught.Press = [](TNavoCriterionbase& Item) { return As<T>(Item).Edit(); };
  // Shown without making the "Summer draught" entry the criterion makes when it is read.
  TNavoCriterionRow required = ValueRowOf<T>(
      506, kLengthFormat, 3,
      [](const T& C) {
        // Must come before the clamp: with an empty list the upper bound would be -1, below the
        // lower bound 0, and std::clamp is undefined for that.
        if (C.FDraughts.empty()) return 0.0f;
        // The stored index may lie outside the list. With three draughts an index of 5 reads entry
        // 2 and an index of -1 reads entry 0; the stored index itself is not changed by showing
        // it.
        return C.FDraughts[static_cast<size_t>(std::clamp(C.DraughtIndex, 0, C.NumberOfDraughts() - 1))].Draught;
      },
      [](T& C, double Value) { C.SetRequiredvalue(static_cast<float>(Value)); });
  return {{HeaderRow(546), keel, CompareRow<T>(&T::CompareType), draught, required}, {}, {}};
}

TNavoRowTable LossOfCargoRows() {
  using T = TNavoLossOfCargoDuringLifting;
  TNavoCriterionRow rollback = ValueRow<T>(135, kAngleFormat, 1, &T::RollbackAngle_Phi_1);
  // The symbol is appended here since string 135 also serves elsewhere without it. The text is
  // looked up on each call and not kept in the row.
  rollback.LabelText = [](const TNavoCriterionbase&) { return GetUserString(135) + " " + "Φ_1"; };
  TNavoCriterionRow ballast = ReferenceRow(
      869, {IsA<TNavoCriterionHeelingMoment>()},
      [](const TNavoCriterionbase& Item) { return As<T>(Item).BallastHeelingMoment(); },
      [](TNavoCriterionbase& Item, TNavoCriterionbase* Chosen) {
        // The setter takes the concrete type, so the chosen item is cast down. A null choice stays
        // null and clears the reference.
        As<T>(Item).SetBallastHeelingMoment(dynamic_cast<TNavoCriterionHeelingMoment*>(Chosen));
      });
  // No other row of this table depends on the ballast moment, so choosing one needs no repaint of
  // the rest.
  ballast.Repaint = false;
  return {{CheckRow<T>(870, &T::LimitedByDownFloodingAngle), ValueRow<T>(871, kAngleFormat, 1, &T::ReserveRangeOfStability),
           rollback, ballast, HeaderRow(546), CompareRow<T>(&T::CompareType),
           ValueRow<T>(253, kNumberFormat, 3, &T::RequiredRatio)},
          {},
          {}};
}

TNavoRowTable AreaRatioRows() {
  using T = TNavoAreaRatio;
  // Makes the row of the first or second area, with Which being 1 or 2. It is captured by value in
  // each callback, because the rows outlive this call.
  const auto area = [](int32_t Which) {
    TNavoCriterionRow row = ReferenceRow(
        1046, {IsA<TNavoAreaBaseCriterion>()},
        [Which](const TNavoCriterionbase& Item) -> const TNavoCriterionbase* {
          return Which == 1 ? As<T>(Item).Criterion1() : As<T>(Item).Criterion2();
        },
        [Which](TNavoCriterionbase& Item, TNavoCriterionbase* Chosen) {
          auto* a = dynamic_cast<TNavoAreaBaseCriterion*>(Chosen);
          if (Which == 1) As<T>(Item).SetCriterion1(a);
          else As<T>(Item).SetCriterion2(a);
        },
        [Which](const TNavoCriterionbase& Item) -> const TNavoCriterionbase* {
          // Gives ReferenceRow the criterion held by the opposite row: for row 1 this is
          // Criterion2, for row 2 it is Criterion1.
          return Which == 1 ? As<T>(Item).Criterion2() : As<T>(Item).Criterion1();
        });
    // Both rows share string 1046, so the number is what tells them apart.
    row.LabelText = [Which](const TNavoCriterionbase&) { return GetUserString(1046) + " " + std::to_string(Which); };
    row.Repaint = false;
    return row;
  };
  return {{area(1), area(2), HeaderRow(546),
           EnumRowOf<T>(
               505, kCompareTypeStrings, [](const T& C) { return C.CompareType(); },
               [](T& C, int32_t Index) { C.SetCompareType(static_cast<TNavoCompareType>(Index)); }),
           ValueRowOf<T>(
               253, kNumberFormat, 3, [](const T& C) { return C.RequiredRatio(); },
               [](T& C, double Value) { C.SetRequiredRatio(static_cast<float>(Value)); })},
          {},
          {}};
}

// Rows 1 to 17 of every area criterion: the two integration bounds and the heeling arm.
std::vector<TNavoCriterionRow> AreaBoundRows() {
  using T = TNavoAreaBaseCriterion;
  using Bound = TNavoAngleType& (T::*)();
  // Of selects the lower or the upper bound and Field the flag in it, so one helper covers all the
  // check boxes. Bound is a pointer to a non-const accessor, hence the const_cast in the getter,
  // which does nothing but read through it.
  const auto check = [](int32_t Label, Bound Of, bool TNavoAngleType::*Field, bool Repaint) {
    return CheckRowOf<T>(
        Label, [Of, Field](const T& C) { return (const_cast<T&>(C).*Of)().*Field; },
        [Of, Field](T& C, bool Value) { (C.*Of)().*Field = Value; }, Repaint);
  };
  // The typed angle applies while its own bound has UseUserDefinedAngle set; the lower and upper
  // bound are judged separately.
  const auto angle = [](int32_t Label, Bound Of) {
    return When<T>(ValueRowOf<T>(
                       Label, kAngleFormat, 1, [Of](const T& C) { return (const_cast<T&>(C).*Of)().UserDefinedValue; },
                       [Of](T& C, double Value) { (C.*Of)().UserDefinedValue = static_cast<float>(Value); }),
                   [Of](const T& C) { return (const_cast<T&>(C).*Of)().UseUserDefinedAngle; });
  };
  const auto withArm = [](const T& C) { return C.HeelingMoment() != nullptr; };
  const Bound lower = &T::LowerIntegrationAngle;
  const Bound upper = &T::UpperIntegrationAngle;
  // Leaves the repaint setting of ReferenceRow alone, unlike the ballast and area rows: choosing
  // or clearing the arm changes whether the intersection rows apply.
  TNavoCriterionRow arm = ReferenceRow(
      681, {IsA<TNavoCriterionHeelingMoment>()},
      [](const TNavoCriterionbase& Item) { return As<T>(Item).HeelingMoment(); },
      [](TNavoCriterionbase& Item, TNavoCriterionbase* Chosen) { As<T>(Item).SetHeelingMoment(Chosen); });
  // The two 543 boxes ask for a repaint because the angle row after each depends on them. Tables
  // that append to these 17 rows continue at row 18, directly under header 546, so that header has
  // to stay last.
  return {
      HeaderRow(569),
      check(543, lower, &TNavoAngleType::UseUserDefinedAngle, true),
      angle(538, lower),
      check(545, lower, &TNavoAngleType::UseEquilibriumAngle, false),
      When<T>(check(1042, lower, &TNavoAngleType::UseFirstHeelingArmIntersection, false), withArm),
      HeaderRow(570),
      check(543, upper, &TNavoAngleType::UseUserDefinedAngle, true),
      angle(539, upper),
      When<T>(check(1054, upper, &TNavoAngleType::AddFirstHeelingArmIntToUserAngle, false),
              [withArm](const T& C) {
                // Adding the intersection to the typed angle needs both parts: an arm to intersect
                // and a typed angle to add to.
                return withArm(C) && const_cast<T&>(C).UpperIntegrationAngle().UseUserDefinedAngle;
              }),
      When<T>(check(1042, upper, &TNavoAngleType::UseFirstHeelingArmIntersection, false), withArm),
      When<T>(check(1043, upper, &TNavoAngleType::UseSecondHeelingArmIntersection, false), withArm),
      check(540, upper, &TNavoAngleType::UseDownFloodingAngle, false),
      check(541, upper, &TNavoAngleType::UseVanishingStabilityAngle, false),
      check(542, upper, &TNavoAngleType::UseFirstPeakInCurve, false),
      check(547, upper, &TNavoAngleType::UseMaxGZAngle, false),
      arm,
      HeaderRow(546),
  };
}

TNavoRowTable AreaUnderHeelingArmRows() {
  using T = TNavoAreaBaseCriterion;
  TNavoRowTable table{AreaBoundRows(), {}, {}};
  // Row 18 and, after it, row 19. Comparison and required area are reached through accessors, so
  // the rows use lambdas and not member pointers.
  table.Rows.push_back(EnumRowOf<T>(
      505, kCompareTypeStrings, [](const T& C) { return C.CompareType(); },
      [](T& C, int32_t Index) { C.SetCompareType(static_cast<TNavoCompareType>(Index)); }));
  table.Rows.push_back(ValueRowOf<T>(
      506, kAreaFormat, 4, [](const T& C) { return C.RequiredArea(); },
      [](T& C, double Value) { C.SetRequiredArea(static_cast<float>(Value)); }));
  return table;
}

TNavoRowTable AreaUnderGZRows() {
  using T = TNavoAreaUnderGZCurve;
  const auto varies = [](const T& C) { return !C.ConstantRequiredValue(); };
  TNavoRowTable table{AreaBoundRows(), {}, {}};
  // This row has no condition, as it serves both cases. With a constant requirement it is the one
  // required area and carries label 786; otherwise it is the area at the lower limit, with label
  // 594.
  TNavoCriterionRow lowerArea = ValueRowOf<T>(
      786, kAreaFormat, 4, [](const T& C) { return C.RequiredAreaLowerAngle(); },
      [](T& C, double Value) { C.SetRequiredAreaLowerAngle(static_cast<float>(Value)); });
  lowerArea.LabelText = [](const TNavoCriterionbase& Item) {
    return GetUserString(As<T>(Item).ConstantRequiredValue() ? 786 : 594);
  };
  // The check box shows the opposite of ConstantRequiredValue: ticking it stores false. It then
  // brings in both limits and the upper area and changes the label of lowerArea, hence its
  // repaint.
  const std::vector<TNavoCriterionRow> rows = {
      CheckRowOf<T>(
          597, [](const T& C) { return !C.ConstantRequiredValue(); },
          [](T& C, bool Value) { C.SetConstantRequiredValue(!Value); }, true),
      When<T>(ValueRowOf<T>(
                  593, kAngleFormat, 1, [](const T& C) { return C.LowerLimit(); },
                  [](T& C, double Value) { C.SetLowerLimit(static_cast<float>(Value)); }),
              varies),
      lowerArea,
      When<T>(ValueRowOf<T>(
                  595, kAngleFormat, 1, [](const T& C) { return C.UpperLimit(); },
                  [](T& C, double Value) { C.SetUpperLimit(static_cast<float>(Value)); }),
              varies),
      When<T>(ValueRowOf<T>(
                  596, kAreaFormat, 4, [](const T& C) { return C.RequiredAreaUpperAngle(); },
                  [](T& C, double Value) { C.SetRequiredAreaUpperAngle(static_cast<float>(Value)); }),
              varies),
      EnumRowOf<T>(
          505, kCompareTypeStrings, [](const T& C) { return C.CompareType(); },
          [](T& C, int32_t Index) { C.SetCompareType(static_cast<TNavoCompareType>(Index)); }),
  };
  table.Rows.insert(table.Rows.end(), rows.begin(), rows.end());
  return table;
}

}  // namespace

// Pairs each criterion class with its rows. A typeid names one exact class and not those derived
// from it, so a class that shares its rows with another still needs its own entry, as the two
// opening angles and the two GZ areas have. A new class must be added here with a table whose As
// casts fit it.
TNavoRowTables GeneralCriterionRows() {
  return {
      {typeid(TNavoCriterionSection), SectionRows()},
      {typeid(TNavoEquilibriumAngle), SingleValueRows<TNavoEquilibriumAngle>(kAngleFormat, 1)},
      {typeid(TNavoDownfloodingAngle), SingleValueRows<TNavoOpeningAngleCriterion>(kAngleFormat, 1)},
      {typeid(TNavoDeckImmersionAngle), SingleValueRows<TNavoOpeningAngleCriterion>(kAngleFormat, 1)},
      {typeid(TNavoCombinedHeelTrimAngle), SingleValueRows<TNavoCombinedHeelTrimAngle>(kAngleFormat, 1)},
      {typeid(TNavoMarginLine), SingleValueRows<TNavoMarginLine>(kLengthFormat, 3)},
      {typeid(TNavoRangeOfStability), RangeOfStabilityRows()},
      {typeid(TNavoAngleOfMaxGZ), AngleOfMaxGZRows()},
      {typeid(TNavoValueOfMaxGZ), ValueOfMaxGZRows()},
      {typeid(TNavoValueOfGMtAt), GMtAtRows()},
      {typeid(TNavoValueOfGMDamaged), GMDamagedRows()},
      {typeid(TNavoFreeboard), FreeboardRows()},
      {typeid(TNavoDraftCriterion), DraftRows()},
      {typeid(TNavoLossOfCargoDuringLifting), LossOfCargoRows()},
      {typeid(TNavoAreaRatio), AreaRatioRows()},
      {typeid(TNavoAreaUnderGZCurve), AreaUnderGZRows()},
      {typeid(TNavoAreaBetweenGZCurveAndHeelingArm), AreaUnderGZRows()},
      {typeid(TNavoAreaUnderHeelingArm), AreaUnderHeelingArmRows()},
  };
}

}  // namespace navo
