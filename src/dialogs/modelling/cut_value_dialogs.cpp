#include "dialogs/modelling/cut_value_dialogs.h"

#include "controls/num_input.h"

namespace navo {

TNavoIntersectionIntervalDialog::TNavoIntersectionIntervalDialog(QWidget* Parent)
    : TNavoValueDialog(Parent, "TNavoIntersectionIntervalDialog", "Intersection interval.") {
  const char* labels[3] = {"Start value", "End value", "Interval"};
  for (int32_t i = 0; i < 3; ++i) FInputs[i] = AddNumber("NavoNumInput" + std::to_string(i + 1), labels[i], 4);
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
    : TNavoValueDialog(Parent, "TNavoSurfaceInterrogationDialog", "Interrogate surface.") {
  const char* axes[3] = {"X", "Y", "Z"};
  const char* groups[3] = {"Startpoint ", "Endpoint ", "Add "};
  for (int32_t i = 0; i < 9; ++i) {
    QLabel* unit = nullptr;
    const std::string name = i < 6 ? "Input" + std::to_string(i + 1) : "NavoNumInput" + std::to_string(i - 5);
    FInputs[i] = AddNumber(name, std::string(groups[i / 3]) + axes[i % 3], 3, i % 3 == 2 ? &unit : nullptr);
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
  SetUnits(Units);
  return TNavoValueDialog::Execute();
}

}  // namespace navo
