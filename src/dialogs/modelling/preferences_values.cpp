// What the preferences dialog reads from the preferences and writes back on OK, and the
// actions that work on the pictures and on "Reset".
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/file_names.h"
#include "controls/check_list_box.h"
#include "controls/color_picker.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "dialogs/modelling/loaded_language.h"
#include "dialogs/modelling/picture_files.h"
#include "dialogs/modelling/preferences_dialog.h"
#include "foundation/user_strings.h"
#include "language/language_loading.h"
#include "language/message_dialog.h"
#include "platform/number_format.h"
#include "ship/ship.h"

namespace navo {

namespace {

std::string LanguagesFolder(const TNavoPreferences& Preferences) {
  return (std::filesystem::path(Preferences.ApplicationDirectory()) / "Languages").string();
}

}  // namespace

void TNavoPreferencesDialog::Fill(TNavoShip& Navoship) {
  FNavoship = &Navoship;
  const TNavoPreferences& p = Navoship.Preferences();
  HydrostaticsReport = p.FHydrostaticsReport;
  LoadCaseReport = p.FLoadCaseReport;
  Loadcaseheader->setChecked(p.FLoadCaseIncludeProjectSettings);
  CheckBox4->setChecked(p.FIncludeCalculationSettings);
  ComboBox1->clear();
  int32_t language = 0;
  const std::vector<std::string> names = LanguageNames(LanguagesFolder(p));
  for (size_t i = 0; i < names.size(); ++i) {
    ComboBox1->addItem(QString::fromStdString(names[i]));
    if (language == 0 && SameFileName(names[i], p.LanguageFile())) language = static_cast<int32_t>(i);
  }
  ComboBox1->setCurrentIndex(language);
  CheckBox2->setChecked(p.FAutoBackup);
  Logo = p.FHTMLLogo;
  Wallpaper = p.FWallpaper;
  ComboBox2->setCurrentIndex(std::clamp<int32_t>(p.FAutomaticUpdateInterval, 0, 3));
  TrackBar3->setValue(p.FHTMLImageQuality);
  ComboBox3->setCurrentIndex(p.FCoordinateOrder == coXYZ ? 1 : 0);
  ComboBox4->setCurrentIndex(std::clamp<int32_t>(p.FWallpaperMode, 0, 2));
  FontName = p.FHTMLReportFontName;
  FontSize = p.FHTMLReportFontSize;
  FillControls();
  PageControl1->setCurrentIndex(0);
  UpdateMenu();
}

void TNavoPreferencesDialog::FillControls() {
  const TNavoPreferences& p = FNavoship->Preferences();
  for (size_t i = 0; i < ColorPanels.size(); ++i) ColorPanels[i]->SetColor(p.*ColorField(i));
  TrackBar1->setValue(p.FPointSize);
  TrackBar2->setValue(p.FCreaseEdgeThickness);
  NavoNumInput1->SetValue(p.FMaxUndoMemory <= 0 ? 1 : p.FMaxUndoMemory);
  CheckBox1->setChecked(p.FHTMLShowTableBorders);
  CheckBox3->setChecked(p.FShowSurfaceEdges);
  TanksAlpha->SetValue(p.FTanksTransparency);
  NavoNumInput2->SetValue(p.FLoadCaseTankTransparency);
  NavoNumInput3->SetValue(p.FLoadCaseHullTransparency);
  FillReports();
  UpdateLogo();
}

void TNavoPreferencesDialog::Apply() {
  TNavoPreferences& p = FNavoship->Preferences();
  p.FPointSize = TrackBar1->value();
  p.FCreaseEdgeThickness = TrackBar2->value();
  p.FAutoBackup = CheckBox2->isChecked();
  for (size_t i = 1; i < ColorPanels.size(); ++i) p.*ColorField(i) = ColorPanels[i]->Color();
  p.FTanksTransparency = TanksAlpha->AsInteger();
  p.FLoadCaseHullTransparency = NavoNumInput3->AsInteger();
  p.FLoadCaseTankTransparency = NavoNumInput2->AsInteger();
  p.FShowSurfaceEdges = CheckBox3->isChecked();
  p.FHydrostaticsReport = HydrostaticsReport;
  p.FLoadCaseReport = LoadCaseReport;
  p.FLoadCaseIncludeProjectSettings = Loadcaseheader->isChecked();
  p.FIncludeCalculationSettings = CheckBox4->isChecked();
  p.FWallpaperMode = static_cast<TNavoViewportWallpaperMode>(std::max(ComboBox4->currentIndex(), 0));
  p.FWallpaper = Wallpaper;
  p.SetViewportColor(ColorPanels[0]->Color());
  // A name with a path in it would load a file from elsewhere: the old language stays.
  const std::string language = ComboBox1->currentText().toStdString();
  const bool bare = !language.empty() && language.find_first_of("/\\") == std::string::npos && language != "." &&
                    language != "..";
  if (bare && !SameFileName(language, p.LanguageFile())) {
    // The windows' English, to go back to before the new language words them: English
    // itself has no file, and a language need not translate every text the old one did.
    const TNavoLanguageFile* spoken = CurrentLanguageFile();
    const std::unique_ptr<TNavoLanguageFile> replaced = spoken != nullptr ? EnglishOriginals(*spoken) : nullptr;
    std::string refusal;
    // A name without a file is English (with a word, unless it is English).
    LoadLanguage(language, refusal);
    UseLoadedLanguage(replaced.get());
    if (!refusal.empty()) MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
    p.SetLanguageFile(language);
  }
  p.FMaxUndoMemory = NavoNumInput1->AsInteger();
  p.FHTMLShowTableBorders = CheckBox1->isChecked();
  p.FHTMLReportFontSize = FontSize;
  p.FHTMLReportFontName = FontName;
  p.FHTMLLogo = Logo;
  p.FHTMLImageQuality = static_cast<uint8_t>(std::clamp(TrackBar3->value(), 0, 100));
  p.FAutomaticUpdateInterval = static_cast<TNavoUpdateInterval>(std::max(ComboBox2->currentIndex(), 0));
  p.FCoordinateOrder = ComboBox3->currentIndex() == 1 ? coXYZ : coZXY;
}

void TNavoPreferencesDialog::UpdateMenu() {
  Button2->setEnabled(true);
  Button3->setEnabled(!Logo.Empty());
  const bool wallpaper = ComboBox4->currentIndex() == wmWallpaper;
  Button4->setVisible(wallpaper);
  ColorPanels[0]->setVisible(!wallpaper);
  if (ViewportColorLabel != nullptr) ViewportColorLabel->setVisible(!wallpaper);
}

void TNavoPreferencesDialog::UpdateLogo() {
  const QPixmap picture = PictureOf(Logo);
  if (picture.isNull()) {
    LogoPreview->setPixmap({});
    LogoPreview->setText(UserText(3995));
  } else {
    LogoPreview->setPixmap(picture.scaled(LogoPreview->size(), Qt::KeepAspectRatio));
  }
  // The report prints the logo at 600 dots per inch.
  LogoWidth->setText(QString::fromStdString(FormatFixed(Logo.Width() * 25.4L / 600.0L, 7, 1) + " mm"));
  LogoHeight->setText(QString::fromStdString(FormatFixed(Logo.Height() * 25.4L / 600.0L, 7, 1) + " mm"));
  UpdateMenu();
}

void TNavoPreferencesDialog::ResetClick() {
  const std::string question = GetUserString(247) + "?\r\n" + GetUserString(248) + ".";
  if (MessageDialog(question, mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes) return;
  FNavoship->Preferences().ResetColors();
  FillControls();
}

void TNavoPreferencesDialog::BrowseLogo() {
  TNavoEditDialogs& dialogs = TNavoEdit::OfShip(*FNavoship).Dialogs();
  std::string name;
  if (!dialogs.OpenImageFileName(FNavoship->Preferences().ImportDirectory(),
                                 GetUserString(3940), name))
    return;
  std::string error;
  if (!LoadPictureFile(name, Logo, error)) MessageDialog(error, mtError, ButtonSet({mbOK}), 0);
  UpdateLogo();
}

void TNavoPreferencesDialog::ClearLogo() {
  Logo.Clear();
  UpdateLogo();
}

void TNavoPreferencesDialog::BrowseWallpaper() {
  TNavoPreferences& p = FNavoship->Preferences();
  TNavoEditDialogs& dialogs = TNavoEdit::OfShip(*FNavoship).Dialogs();
  std::string name;
  if (!dialogs.OpenImageFileName(p.ImportDirectory(), GetUserString(2160), name))
    return;
  p.SetImportDirectory(FolderOf(name));
  // The reader goes by the contents: a bitmap becomes JPEG, a JPEG is kept as it is.
  std::string error;
  if (!LoadPictureFile(name, Wallpaper, error)) MessageDialog(error, mtError, ButtonSet({mbOK}), 0);
}

}  // namespace navo
