// The value dialogs of the cuts and the surface tools: the interval of a range of cuts,
// and the start, end and offset of a surface interrogation. Like every value dialog,
// OK refuses a text that is no number or a value beyond the range first.
#pragma once

#include <array>
#include <string>

#include "dialogs/modelling/value_dialogs.h"

namespace navo {

class TNavoIntersectionIntervalDialog : public TNavoValueDialog {
 public:
  explicit TNavoIntersectionIntervalDialog(QWidget* Parent = nullptr);
  float Startvalue() const;
  float Endvalue() const;
  float Interval() const;
  void SetValues(float Start, float End, float Interval);
  TNavoNumInput* Input(int32_t Index) const { return FInputs[Index]; }

 private:
  TNavoNumInput* FInputs[3] = {};
};

class TNavoSurfaceInterrogationDialog : public TNavoValueDialog {
 public:
  explicit TNavoSurfaceInterrogationDialog(QWidget* Parent = nullptr);
  // Start point, end point and added offset.
  std::array<T3DCoordinate, 3> Values() const;
  void SetValues(const std::array<T3DCoordinate, 3>& Values);
  bool Execute(const std::string& Units);
  TNavoNumInput* Input(int32_t Index) const { return FInputs[Index]; }

 private:
  TNavoNumInput* FInputs[9] = {};
};

}  // namespace navo
