// "Export intersections to DXF as 2D polylines.": the longest line segment, the export
// folder (typed or browsed for), the unit of the file and whether each cut gets a file of
// its own.
#pragma once

#include "commands/edit_dialogs.h"
#include "controls/standard_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace navo {

class TNavoNumInput;

class TNavoDXFExport2DDialog : public TNavoStandardDialog {
 public:
  explicit TNavoDXFExport2DDialog(QWidget* Parent = nullptr);

  // The folder with a separator at its end.
  std::string ExportDirectory() const;
  void SetExportDirectory(const std::string& Value);
  float SegmentLength() const;
  // A value below 0.00001 is written as 0.00001.
  void SetSegmentLength(float Value);
  // Presets the dialog from Input, shows it and on OK reads it back; true on OK.
  bool Execute(TNavoDXFExport2DInput& Input);

  TNavoNumInput* SegmentEdit() const { return FSegment; }
  QLineEdit* FolderEdit() const { return FFolder; }
  QComboBox* UnitBox() const { return FUnits; }
  QCheckBox* IndividualBox() const { return FIndividual; }
  QLabel* UnitLabel() const { return FUnitLabel; }
  QPushButton* BrowseButton() const { return FBrowse; }

 private:
  void UpdateUnitLabel();
  void Browse();

  TNavoNumInput* FSegment = nullptr;
  QLabel* FUnitLabel = nullptr;
  QLineEdit* FFolder = nullptr;
  QPushButton* FBrowse = nullptr;
  QComboBox* FUnits = nullptr;
  QCheckBox* FIndividual = nullptr;
};

}  // namespace navo
