// The program's preferences on six pages. The controls are filled from a model's
// preferences and written back on OK (Fill and Apply); "Reset" acts at once after its
// question. The report logo and the wallpaper are edited on copies that OK assigns, so
// Cancel keeps the pictures as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"
#include "foundation/jpeg_image.h"
#include "model/preferences.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;

namespace navo {

class TNavoCheckListBox;
class TNavoColorDialog;
class TNavoNumInput;
class TNavoShip;

class TNavoPreferencesDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoPreferencesDialog(QWidget* Parent = nullptr);

  // Fills the controls from Navoship's preferences and shows the dialog; on OK the
  // values go back (Apply). True on OK.
  bool Execute(TNavoShip& Navoship);
  void Fill(TNavoShip& Navoship);
  void Apply();

  // The names the language list offers: "English", then the base name of every ".lng"
  // file (any letter case) in Folder, each once without regard to case.
  static std::vector<std::string> LanguageNames(const std::string& Folder);
  // The preference shown by colour panel Index.
  static TColor TNavoPreferences::*ColorField(size_t Index);
  // The name of the report list entries.
  static std::string HydrostaticsItemText(TNavoHydrostaticsReportItems Item);
  static std::string LoadCaseItemText(TNavoLoadCaseReportItems Item);
  // Moves the record at OldIndex to NewIndex, the ones between shifting by one.
  template <class T>
  static void MoveRecord(std::vector<T>& Records, int32_t OldIndex, int32_t NewIndex);
  void HydReportAfterDragDrop(int32_t OldIndex, int32_t NewIndex);
  void LoadReportAfterDragDrop(int32_t OldIndex, int32_t NewIndex);

  void UpdateMenu();
  void UpdateLogo();
  void ResetClick();
  void BrowseLogo();
  void ClearLogo();
  void BrowseWallpaper();

  TNavoHydrostaticsReport HydrostaticsReport;
  TNavoLoadCaseReport LoadCaseReport;
  TJPEGImage Logo, Wallpaper;  // the previews OK assigns
  std::string FontName;
  int32_t FontSize = 8;

  QTabWidget* PageControl1 = nullptr;
  QPushButton* SpeedButton3 = nullptr;  // "Reset"
  QSlider *TrackBar1 = nullptr, *TrackBar2 = nullptr, *TrackBar3 = nullptr;
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr;
  TNavoNumInput *NavoNumInput1 = nullptr, *TanksAlpha = nullptr, *NavoNumInput2 = nullptr, *NavoNumInput3 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
  QCheckBox *Loadcaseheader = nullptr, *CheckBox4 = nullptr;
  TNavoCheckListBox *HydReport = nullptr, *LoadReport = nullptr;
  QLabel *LogoPreview = nullptr, *LogoWidth = nullptr, *LogoHeight = nullptr, *ViewportColorLabel = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
  // The colour panels in the order of the preference table.
  std::vector<TNavoColorDialog*> ColorPanels;

 private:
  void BuildPages();
  void FillControls();
  void FillReports();
  TNavoShip* FNavoship = nullptr;
};

}  // namespace navo
