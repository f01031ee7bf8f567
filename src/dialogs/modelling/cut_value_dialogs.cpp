/*
 * Builds two number-entry dialogs on the shared value dialog, one for a start, an end and an
 * interval and one for three 3D points. Each constructor creates its inputs once in a fixed order,
 * and the getters and setters rely on that index order. The values are read from the inputs again
 * on each call, so there is no second copy to keep in step.
 */
#include "dialogs/modelling/cut_value_dialogs.h"

#include "controls/num_input.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

TNavoIntersectionIntervalDialog::TNavoIntersectionIntervalDialog(QWidget* Parent)
    : TNavoValueDialog(Parent, "TNavoIntersectionIntervalDialog", GetUserString(3808)) {
  const int32_t labels[3] = {3809, 3810, 3811};
  for (int32_t i = 0; i < 3; ++i)
    FInputs[i] = AddNumber("NavoNumInput" + std::to_string(i + 1), GetUserString(labels[i]), 4);
  SetValues(0, 1, 1);
}

float TNavoIntersectionIntervalDialog::Startvalue() const { return static_cast<float>(NumberOf(*FInputs[0])); }
float TNavoIntersectionIntervalDialog::Endvalue() const { return static_cast<float>(NumberOf(*FInputs[1])); }
float TNavoIntersectionIntervalDialog::Interval() const { return static_cast<float>(NumberOf(*FInputs[2])); }

void TNavoIntersectionIntervalDialog::SetValues(float Start, float End, float Interval) {
  FInputs[0]->SetValue(Start);
  FInputs[1]->SetValue(End);
  FInputs[2]->SetValue(Interval);
}

TNavoSurfaceInterrogationDialog::TNavoSurfaceInterrogationDialog(QWidget* Parent)
    : TNavoValueDialog(Parent, "TNavoSurfaceInterrogationDialog", GetUserString(3812)) {
  const char* axes[3] = {"X", "Y", "Z"};
  // "Startpoint X", "Endpoint Y", "Add Z": each group's text takes the axis.
  const int32_t groups[3] = {3813, 3814, 3815};
  for (int32_t i = 0; i < 9; ++i) {
    QLabel* unit = nullptr;
    // The first six inputs are Input1 to Input6, then the count starts again: i = 6 gives 6 - 5 =
    // 1, NavoNumInput1.
    const std::string name = i < 6 ? "Input" + std::to_string(i + 1) : "NavoNumInput" + std::to_string(i - 5);
    // i / 3 picks the group and i % 3 the axis: i = 4 is group 1, axis 1, the Y of the end point.
    // Just the Z input of a group passes a place for a unit label.
    FInputs[i] = AddNumber(name, FormatUserString(groups[i / 3], {axes[i % 3]}), 3, i % 3 == 2 ? &unit : nullptr);
  }
}

std::array<T3DCoordinate, 3> TNavoSurfaceInterrogationDialog::Values() const {
  std::array<T3DCoordinate, 3> values{};
  for (int32_t i = 0; i < 3; ++i)
    values[i] = T3DCoordinate{static_cast<float>(NumberOf(*FInputs[3 * i])), static_cast<float>(NumberOf(*FInputs[3 * i + 1])),
                              static_cast<float>(NumberOf(*FInputs[3 * i + 2]))};
  return values;
}

void TNavoSurfaceInterrogationDialog::SetValues(const std::array<T3DCoordinate, 3>& Values) {
  for (int32_t i = 0; i < 3; ++i) {
    FInputs[3 * i]->SetValue(Values[i].X);
    FInputs[3 * i + 1]->SetValue(Values[i].Y);
    FInputs[3 * i + 2]->SetValue(Values[i].Z);
  }
}

bool TNavoSurfaceInterrogationDialog::Execute(const std::string& Units) {
  // The units go in before the modal run, so that the dialog opens with them.
  SetUnits(Units);
  return TNavoValueDialog::Execute();
}

}  // namespace navo
