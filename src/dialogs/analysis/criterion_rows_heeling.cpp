// The property grid's rows of the heeling-arm criteria and of the two weather criteria.
#include <typeinfo>
#include <vector>

#include "dialogs/analysis/criterion_row_builders.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/weather_criterion.h"

namespace navo {

namespace {

using H = TNavoCriterionHeelingMoment;

// Puts the groups one after another in the order given, which becomes the order in the grid. The
// parts are copied, as the elements of an initializer_list are const and cannot be moved from.
std::vector<TNavoCriterionRow> JoinRows(std::initializer_list<std::vector<TNavoCriterionRow>> Parts) {
  std::vector<TNavoCriterionRow> rows;
  for (const auto& part : Parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

// This row and the helpers below read their fields through H, so any table whose items derive from
// H can use them.
TNavoCriterionRow CosPowerRow() { return ValueRow<H>(503, kNumberFormat, 3, &H::CosPower); }
TNavoCriterionRow RequiredAngleRow() { return ValueRow<H>(506, kAngleFormat, 1, &H::Requiredvalue); }
// Returned as a vector, like PassesIf, so that it can stand as a part in JoinRows.
std::vector<TNavoCriterionRow> AdditionalArm() { return {HeaderRow(900), AdditionalMomentRow()}; }
std::vector<TNavoCriterionRow> PassesIf() { return {HeaderRow(546)}; }
std::vector<TNavoCriterionRow> CompareAndRequired() { return {CompareRow<H>(&H::CompareType), RequiredAngleRow()}; }
// Asks for no repaint by itself; a table that needs one sets it on its own copy, as
// GrainMomentRows does.
TNavoCriterionRow DeckImmersionRow() { return CheckRow<H>(789, &H::SmallerThanDeckImmersionAngle); }

// Weight and location belong to TNavoAdditionalHeelingMoment; the rows after them work on H and
// are shared. FreeboardCheckRows has to follow PassesIf, whose header opens the pass conditions.
TNavoRowTable AdditionalMomentRows() {
  using T = TNavoAdditionalHeelingMoment;
  return {JoinRows({{ValueRow<T>(36, kWeightFormat, 1, &T::Weight), ValueRow<T>(682, kLengthFormat, 3, &T::Location), CosPowerRow()},
                AdditionalArm(),
                PassesIf(),
                FreeboardCheckRows(),
                CompareAndRequired(),
                {DeckImmersionRow(), ValueRow<H>(871, kAngleFormat, 1, &H::ReserveRangeOfStability)},
                GZRequirementRows()}),
          {},
          {}};
}

// The weight and its place come from the stability input: shown only.
TNavoRowTable GrainMomentRows() {
  using T = TNavoAdditionalHeelingMoment;
  // Each call of DeckImmersionRow makes a new row, so setting Repaint here leaves the other tables
  // as they are.
  TNavoCriterionRow deck = DeckImmersionRow();
  deck.Repaint = true;
  // ReadOnlyRow takes a getter and no setter, so weight and location cannot be typed. The fields
  // are those of TNavoAdditionalHeelingMoment, which the grain moment is cast to.
  return {{ReadOnlyRow<T>(36, kWeightFormat, 1, [](const T& C) { return C.Weight; }),
           ReadOnlyRow<T>(682, kLengthFormat, 3, [](const T& C) { return C.Location; }), CosPowerRow(), HeaderRow(546),
           CompareRow<H>(&H::CompareType), RequiredAngleRow(), deck},
          {},
          {}};
}

// Rows 2 to 10 of the heeling lever and the derived wind lever.
std::vector<TNavoCriterionRow> LeverRows() {
  // Starts at row 2 because each caller puts one row of its own in front. A row added here appears
  // in both lever tables.
  return JoinRows({{CosPowerRow()}, AdditionalArm(), PassesIf(), FreeboardCheckRows(), CompareAndRequired(),
               {DeckImmersionRow()}});
}

TNavoRowTable HeelingLeverRows() {
  using T = TNavoHeelingLever;
  // The lever is row 1 and the shared rows follow. The double braces make a one-row part for
  // JoinRows.
  return {JoinRows({{ValueRow<T>(933, kLengthFormat, 3, &T::Lever)}, LeverRows()}), {}, {}};
}

TNavoRowTable DerivedWindLeverRows() {
  using T = TNavoDerivedWindHeelingLever;
  return {JoinRows({{ValueRow<T>(951, kAngleFormat, 1, &T::MaxDownfloodingAngle)}, LeverRows()}), {}, {}};
}

TNavoRowTable PassengerRows() {
  using T = TNavoPassengerCrowdingHeelingAngle;
  // The transverse location is typed when half the beam is not used for it. UseHalfBeam asks for a
  // repaint for that reason, and the location goes through its getter and setter.
  TNavoCriterionRow location = When<T>(ValueRowOf<T>(
                                           573, kLengthFormat, 3, [](const T& C) { return C.PassengerTrvLocation(); },
                                           [](T& C, double V) { C.SetPassengerTrvLocation(static_cast<float>(V)); }),
                                       [](const T& C) { return !C.UseHalfBeam; });
  return {JoinRows({{ValueRow<T>(571, TNavoRowFormat::Integer, 0, &T::NumberOfPassengers),
                 ValueRow<T>(572, TNavoRowFormat::Mass, 1, &T::PassengerWeight),
                 CheckRow<T>(574, &T::UseHalfBeam, true), location, CosPowerRow()},
                AdditionalArm(), PassesIf(), FreeboardCheckRows(), CompareAndRequired()}),
          {},
          {}};
}

TNavoRowTable HighSpeedTurningRows() {
  using T = TNavoHighSpeedTurningHeelingAngle;
  // kNumberFormat is a plain number format, so the unit of the speed is given separately by its
  // string number.
  TNavoCriterionRow speed = ValueRow<T>(575, kNumberFormat, 2, &T::ServiceSpeed);
  speed.UnitLabel = 5135;
  // Rows 577 and 578 have opposite conditions, so exactly one way of giving the radius applies: a
  // part of the length or the radius itself. The lever row 580 likewise applies when it is not
  // taken from KG and half the draught. Both switches therefore ask for a repaint.
  return {JoinRows({{speed, CheckRow<T>(576, &T::UsePercOfLengthAsRadius, true),
                 When<T>(ValueRow<T>(577, kNumberFormat, 3, &T::PercOfLength),
                         [](const T& C) { return C.UsePercOfLengthAsRadius; }),
                 When<T>(ValueRow<T>(578, kLengthFormat, 3, &T::RadiusOfTurn),
                         [](const T& C) { return !C.UsePercOfLengthAsRadius; }),
                 CheckRow<T>(579, &T::UseKGToHalfDraftAsLever, true),
                 When<T>(ValueRow<T>(580, kLengthFormat, 3, &T::Lever), [](const T& C) { return !C.UseKGToHalfDraftAsLever; }),
                 ValueRow<T>(581, kNumberFormat, 3, &T::ConstMultiplier), CosPowerRow()},
                PassesIf(), FreeboardCheckRows(), CompareAndRequired(), GZRequirementRows()}),
          {},
          {}};
}

TNavoRowTable EscortTugRows() {
  using T = TNavoEscortTugCriterion;
  // Two member pointers are combined: Point selects the towing or the lateral point, Axis the
  // coordinate in it. For the towing point and X the getter reads C.TowingPoint.X.
  const auto point = [](int32_t Label, T3DCoordinate T::*Point, float T3DCoordinate::*Axis) {
    return ValueRowOf<T>(
        Label, kLengthFormat, 3, [Point, Axis](const T& C) { return (C.*Point).*Axis; },
        [Point, Axis](T& C, double V) { (C.*Point).*Axis = static_cast<float>(V); });
  };
  // Labels 210 and 212 occur under both points, so headers 772 and 773 are what tells them apart.
  // The lateral point has X and Z rows but none for Y.
  return {{CosPowerRow(), HeaderRow(772), ValueRow<T>(771, kWeightFormat, 3, &T::TowingForce),
           point(210, &T::TowingPoint, &T3DCoordinate::X), point(211, &T::TowingPoint, &T3DCoordinate::Y),
           point(212, &T::TowingPoint, &T3DCoordinate::Z), HeaderRow(773),
           point(210, &T::LateralPoint, &T3DCoordinate::X), point(212, &T::LateralPoint, &T3DCoordinate::Z),
           HeaderRow(546), CompareRow<H>(&H::CompareType), RequiredAngleRow()},
          {},
          {}};
}

// Rows 1 to 4 of both wind criteria of class W (their wind data): the variable-speed
// switch, the speed (a button to the speed table while it varies), Cd and the pressure.
template <class W>
std::vector<TNavoCriterionRow> WindDataRows() {
  // The result is an index and not a yes or no: 0 while the wind speed varies, 1 while it is
  // fixed. In both rows below, the varying form must therefore be the first alternative.
  const auto varies = [](const TNavoCriterionbase& Item) { return As<W>(Item).UseVariableWindSpeed ? 0 : 1; };
  const auto variesText = [](const TNavoCriterionbase&) { return GetUserString(727); };
  // The form of the speed row for a varying wind: no single number fits, so it shows text 727 and
  // its button opens the speed table. Repaint is on because an edited table can change the other
  // rows.
  TNavoCriterionRow table;
  table.Label = 689;
  table.Kind = TNavoRowKind::Button;
  table.GetText = variesText;
  table.Unit = "(kn.)";
  table.Repaint = true;
  table.Press = [](TNavoCriterionbase& Item) { return As<W>(Item).EditWindSpeeds(); };
  // The form for a fixed wind. It repaints because the pressure below is worked out and not stored
  // in the row.
  TNavoCriterionRow speed = Repainting(ValueRow<W>(689, kNumberFormat, 2, &W::WindSpeed));
  speed.Unit = "(kn.)";
  // A row that holds only the choice; label, kind and callbacks come from the alternative picked.
  // Both alternatives carry label 689, so the row keeps its name when it switches.
  TNavoCriterionRow speedRow;
  speedRow.Which = varies;
  speedRow.Alternatives = {table, speed};
  // WindPressure is taken as metric and converted to the units the item displays. With imperial
  // output the shown number changes and the criterion's own value does not.
  TNavoCriterionRow pressure = ReadOnlyRow<W>(501, TNavoRowFormat::Pressure, 1, [](const W& C) {
    return ConvertPressure(fuMetric_M, C.OutputUnits(), C.WindPressure());
  });
  // Same label, unit format and kind as the fixed pressure, with the number replaced by the text,
  // since one pressure cannot stand for a whole table of speeds.
  TNavoCriterionRow variesPressure = pressure;
  variesPressure.GetText = variesText;
  TNavoCriterionRow pressureRow;
  pressureRow.Which = varies;
  pressureRow.Alternatives = {variesPressure, pressure};
  // Ticking the switch swaps the speed row and the pressure row together, as both use the same
  // Which.
  return {CheckRow<W>(751, &W::UseVariableWindSpeed, true), speedRow,
          Repainting(ValueRow<W>(688, kNumberFormat, 3, &W::DragCoefficient)), pressureRow};
}

// Rows 8 to 25 of the wind heeling criterion (12 to 29 of the fishing one).
std::vector<TNavoCriterionRow> WeatherCheckRows() {
  using W = TNavoWindMoment;
  const auto staticTest = [](const W& C) { return C.UseMaxAllowedStaticAngle; };
  // The label number is 0 because the label is itself a choice: LabelChoices offers 592 and 892,
  // and picking the second sets InvertRatioCheck. The value column still selects the comparison.
  TNavoCriterionRow ratio = EnumRow<W>(0, kCompareTypeStrings, &W::AreaCompareType);
  ratio.LabelChoices = EnumChoicesOf<W>(
      {592, 892}, [](const W& C) { return C.InvertRatioCheck ? 1 : 0; },
      [](W& C, int32_t Index) { C.InvertRatioCheck = Index == 1; });
  // These 18 rows follow the 7 head rows, giving rows 8 to 25. Rows 890 and 135 exclude each other
  // by the rollback type. The ratio row 562 tests both flags, because UseDeckImmersionRatio can
  // remain set after the static angle test is switched off.
  return {
      HeaderRow(570),
      CheckRow<W>(133, &W::Area1ToUseHeel, true),
      When<W>(ValueRow<W>(539, kAngleFormat, 1, &W::Area1MaxHeelAngle), [](const W& C) { return C.Area1ToUseHeel; }),
      CheckRow<W>(540, &W::LimitedByDownFloodingAngle),
      CheckRow<W>(541, &W::LimitedByVanishingStabilityAngle),
      CheckRow<W>(542, &W::LimitedByFirstPeak),
      CheckRow<W>(547, &W::LimitedByMaxGZAngle),
      HeaderRow(135),
      EnumRow<W>(767, {134, 768, 766}, &W::RollbackAngleType, true),
      When<W>(EnumRow<W>(890, {891, 17}, &W::IMORollbackLWL, true),
              [](const W& C) { return C.RollbackAngleType == raIMORollbackAngle; }),
      When<W>(ValueRow<W>(135, kAngleFormat, 1, &W::RollbackAngle),
              [](const W& C) { return C.RollbackAngleType != raIMORollbackAngle; }),
      HeaderRow(546),
      CheckRow<W>(250, &W::UseMaxAllowedStaticAngle, true),
      When<W>(ValueRow<W>(251, kAngleFormat, 1, &W::MaxAllowedStaticAngle), staticTest),
      When<W>(CheckRow<W>(561, &W::UseDeckImmersionRatio, true), staticTest),
      When<W>(ValueRow<W>(562, kNumberFormat, 3, &W::MaxAllowedAngleRatioDeckImmersion),
              [](const W& C) { return C.UseDeckImmersionRatio && C.UseMaxAllowedStaticAngle; }),
      ratio,
      ValueRow<W>(253, kNumberFormat, 3, &W::RequiredAreaRatio),
  };
}

std::vector<TNavoCriterionRow> WindMomentHeadRows() {
  using W = TNavoWindMoment;
  // CosPower is shown here as an integer and read from TNavoWindMoment, so CosPowerRow, which
  // reads it through H with three decimals, does not fit.
  return JoinRows({WindDataRows<W>(),
               {ValueRow<W>(503, TNavoRowFormat::Integer, 0, &W::CosPower),
                ValueRow<W>(502, kNumberFormat, 2, &W::WindGustMultiplier), CheckRow<W>(549, &W::UseHalfDraftLateralCE)}});
}

TNavoRowTable WindMomentRows() { return {JoinRows({WindMomentHeadRows(), WeatherCheckRows()}), {}, {}}; }

// Header 749 and the three cable rows take places 8 to 11, which moves the shared checks to 12.
// Head and checks read through TNavoWindMoment, and F is needed for the cable fields alone.
TNavoRowTable WindFishingRows() {
  using F = TNavoWindMomentFishing;
  return {JoinRows({WindMomentHeadRows(),
                {HeaderRow(749), ValueRow<F>(746, kWeightFormat, 2, &F::NominalDrumForce),
                 ValueRow<F>(747, kLengthFormat, 3, &F::HorizontalCableDeparture),
                 ValueRow<F>(748, kLengthFormat, 3, &F::VerticalCableDeparture)},
                WeatherCheckRows()}),
          {},
          {}};
}

TNavoRowTable InlandWindRows() {
  using T = TNavoInlandWindMoment;
  const auto check = [](const H& C) { return C.CheckFreeboard; };
  // RequiredFreeboard holds either a length or a percentage, and this flag says which. Switching
  // does not convert the number: a length of 250 becomes 100 percent, 0.3 becomes 0.3 percent, and
  // switching back leaves it as it is.
  TNavoCriterionRow usePercent = CheckRowOf<H>(
      943, [](const H& C) { return C.UseFreeboardPercentage; },
      [](H& C, bool Value) {
        C.UseFreeboardPercentage = Value;
        // A length above 100 makes no percentage.
        if (Value && C.RequiredFreeboard > 100.0f) C.RequiredFreeboard = 100.0f;
      },
      true);
  TNavoCriterionRow percent = When<H>(ValueRow<H>(660, TNavoRowFormat::Percent, 1, &H::RequiredFreeboard), check);
  // Typed percentages are held to 0 to 100, the same upper bound the switch above applies to a
  // length taken over. The length form has no such limits.
  percent.Limited = true;
  percent.Low = 0.0;
  percent.High = 100.0;
  // Both alternatives edit the same field under the same label and differ in format and limits.
  // Each carries the check condition itself, as the outer row has nothing but the choice.
  TNavoCriterionRow required;
  required.Which = [](const TNavoCriterionbase& Item) { return As<H>(Item).UseFreeboardPercentage ? 0 : 1; };
  required.Alternatives = {percent, When<H>(ValueRow<H>(660, kLengthFormat, 3, &H::RequiredFreeboard), check)};
  // The freeboard rows are written out here in place of FreeboardCheckRows, because this criterion
  // can also take the requirement as a percentage. Row 988 needs both flags, since the equilibrium
  // freeboard matters for a percentage and not for a length.
  return {JoinRows({WindDataRows<T>(),
                {CosPowerRow(), CheckRow<T>(549, &T::UseHalfDraftLateralCE, true)},
                AdditionalArm(),
                PassesIf(),
                {CheckRow<H>(623, &H::CheckFreeboard, true),
                 When<H>(EnumRow<H>(989, kFreeboardTypeStrings, &H::HeeledFreeboardType), check),
                 When<H>(usePercent, check),
                 When<H>(EnumRow<H>(988, kFreeboardTypeStrings, &H::EquilibriumFreeboardType),
                         [](const H& C) { return C.CheckFreeboard && C.UseFreeboardPercentage; }),
                 required},
                CompareAndRequired()}),
          {},
          {}};
}

}  // namespace

// Pairs each heeling class with its rows by exact type. The grain moment and the fishing wind
// moment have their own entries, although their rows read through TNavoAdditionalHeelingMoment and
// TNavoWindMoment, because their tables differ from those of these classes.
TNavoRowTables HeelingCriterionRows() {
  return {
      {typeid(TNavoGrainHeelingMoment), GrainMomentRows()},
      {typeid(TNavoAdditionalHeelingMoment), AdditionalMomentRows()},
      {typeid(TNavoHeelingLever), HeelingLeverRows()},
      {typeid(TNavoDerivedWindHeelingLever), DerivedWindLeverRows()},
      {typeid(TNavoPassengerCrowdingHeelingAngle), PassengerRows()},
      {typeid(TNavoHighSpeedTurningHeelingAngle), HighSpeedTurningRows()},
      {typeid(TNavoEscortTugCriterion), EscortTugRows()},
      {typeid(TNavoWindMomentFishing), WindFishingRows()},
      {typeid(TNavoWindMoment), WindMomentRows()},
      {typeid(TNavoInlandWindMoment), InlandWindRows()},
  };
}

}  // namespace navo
