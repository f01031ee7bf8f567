// The small dialogs that collect the values of one geometry command each: the extrusion
// vector, the deck extrusion, the three values of rotating, scaling and moving, the
// mirror plane, a box and a cylinder. They change nothing in the model: the command
// presets them, runs Execute and reads them after OK. OK checks every number first: a
// text that is no number, a value that is not finite or lies beyond the command's range
// is named (user string 222) and the dialog stays open on that field.
#pragma once

#include <string>
#include <vector>

#include "commands/edit_dialogs.h"
#include "controls/standard_dialog.h"
#include "foundation/user_strings.h"
#include "platform/value_types.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QShowEvent;

namespace navo {

class TNavoNumInput;

class TNavoValueDialog : public TNavoStandardDialog {
 public:
  TNavoValueDialog(QWidget* Parent, const std::string& ClassName, const std::string& Caption);
  // Shows the dialog modally; true on OK.
  bool Execute();
  // The field's number; 0 for a text that is no number (OK refuses those first).
  long double NumberOf(const TNavoNumInput& Input) const;

 protected:
  // A labelled number field in the grid's next row, with a unit label when Unit is given.
  TNavoNumInput* AddNumber(const std::string& Name, const std::string& Label, int32_t Decimals,
                           QLabel** Unit = nullptr);
  void SetUnits(const std::string& Units);
  QGridLayout* Grid() const { return FGrid; }
  // A dialog's own checks beyond finite numbers in range: the message, empty when the
  // values serve, and the field to go back to.
  virtual std::string Refusal(TNavoNumInput*& Field) { return {}; }
  // The form's size holds a few rows: a taller grid makes the dialog taller, never its
  // fields flatter.
  void showEvent(QShowEvent* Event) override;

 private:
  void Accept();
  QGridLayout* FGrid = nullptr;
  std::vector<TNavoNumInput*> FInputs;
  std::vector<QLabel*> FUnits;
};

// The extrusion vector (also the three values of rotating, scaling and moving).
class TNavoExtrudeDialog : public TNavoValueDialog {
 public:
  explicit TNavoExtrudeDialog(QWidget* Parent = nullptr, const std::string& ClassName = "TNavoExtrudeDialog",
                              const std::string& Caption = GetUserString(3816));
  T3DCoordinate Values() const;
  void SetValues(const T3DCoordinate& Values);
  bool Execute(const std::string& Units);
  TNavoNumInput* Input(int32_t Axis) const { return FInputs[Axis]; }

 private:
  TNavoNumInput* FInputs[3] = {};
};

class TNavoRotateDialog : public TNavoExtrudeDialog {
 public:
  explicit TNavoRotateDialog(QWidget* Parent = nullptr);
  bool Execute(const std::string& Caption, const std::string& Units);
};

class TNavoExtrudeDeckDialog : public TNavoValueDialog {
 public:
  explicit TNavoExtrudeDeckDialog(QWidget* Parent = nullptr);
  TNavoExtrudeDeckInput Values() const;
  TNavoNumInput* Faces() const { return FFaces; }
  TNavoNumInput* Percentage() const { return FPercentage; }

 private:
  std::string Refusal(TNavoNumInput*& Field) override;
  TNavoNumInput* FFaces = nullptr;
  TNavoNumInput* FPercentage = nullptr;
};

class TNavoMirrorPlaneDialog : public TNavoValueDialog {
 public:
  explicit TNavoMirrorPlaneDialog(QWidget* Parent = nullptr);
  // a = 1 transverse, c = 1 horizontal, b = 1 vertical; d = -distance.
  T3DPlane GetPlane() const;
  bool Connect() const;
  QRadioButton* RadioButton(int32_t Index) const { return FRadio[Index]; }
  TNavoNumInput* Distance() const { return FDistance; }
  QCheckBox* ConnectBox() const { return FConnect; }

 private:
  QRadioButton* FRadio[3] = {};
  TNavoNumInput* FDistance = nullptr;
  QCheckBox* FConnect = nullptr;
};

// The add-box dialog; the cylinder dialog adds the radii and the point count.
class TNavoAddBoxDialog : public TNavoValueDialog {
 public:
  explicit TNavoAddBoxDialog(QWidget* Parent = nullptr, const std::string& ClassName = "TNavoAddBoxDialog",
                             const std::string& Caption = GetUserString(3817));
  T3DCoordinate StartPoint() const;
  T3DCoordinate EndPoint() const;
  void SetPoints(const T3DCoordinate& Start, const T3DCoordinate& End);
  bool NewLayer() const;
  void SetNewLayer(bool Value);
  bool Execute(const std::string& Units);
  TNavoNumInput* Input(int32_t Index) const { return FInputs[Index]; }
  QCheckBox* NewLayerBox() const { return FNewLayer; }

 protected:
  TNavoNumInput* FInputs[6] = {};
  QCheckBox* FNewLayer = nullptr;
};

class TNavoCylinderDialog : public TNavoAddBoxDialog {
 public:
  explicit TNavoCylinderDialog(QWidget* Parent = nullptr);
  TNavoCylinderInput Values() const;
  void SetValues(const TNavoCylinderInput& Values);
  TNavoNumInput* StartRadius() const { return FStartRadius; }
  TNavoNumInput* EndRadius() const { return FEndRadius; }
  TNavoNumInput* Points() const { return FPoints; }

 private:
  std::string Refusal(TNavoNumInput*& Field) override;
  TNavoNumInput* FStartRadius = nullptr;
  TNavoNumInput* FPoints = nullptr;
  TNavoNumInput* FEndRadius = nullptr;
};

}  // namespace navo
