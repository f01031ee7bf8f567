#include "model/preferences.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "platform/system_helpers.h"
#include "model/model_reading.h"
#include "model/model_owner.h"
#include "model/model_viewport.h"
#include "model/ship_units.h"
#include "platform/main_window.h"
#include "platform/ui.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

std::string WithDelimiter(std::string Folder) {
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  return Folder;
}

bool FolderExists(const std::string& Folder) {
  std::error_code error;
  return !Folder.empty() && fs::is_directory(Folder, error);
}

std::string ProgramBaseName() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return "navo";
  return exe.stem().string();
}

// A backup model of an earlier run, named as UniqueIDString names it: the five digits
// of a day count and up to eight of its fraction (trailing zeros dropped), then ".nbm".
// A user's "2024.nbm" is not one.
bool IsBackupName(const std::string& Name) {
  constexpr std::string_view kExtension = ".nbm";
  constexpr size_t kDayDigits = 5, kFractionDigits = 8;
  if (Name.size() < kDayDigits + kExtension.size() || Name.size() > kDayDigits + kFractionDigits + kExtension.size())
    return false;
  if (Name.compare(Name.size() - kExtension.size(), kExtension.size(), kExtension) != 0) return false;
  if (Name[0] == '0') return false;
  return std::all_of(Name.begin(), Name.end() - static_cast<std::ptrdiff_t>(kExtension.size()),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The program's own folder in the user's data folder Local, made when missing; "" when
// it is not there and cannot be made.
std::string ProgramDataFolder(const std::string& Local) {
  const std::string folder = Local + "Vantrelia/";
  if (FolderExists(folder)) return folder;
  std::error_code error;
  fs::create_directories(folder, error);
  return !error && FolderExists(folder) ? folder : std::string();
}

// A report's list of items with their visibility: a count, then item and flag per entry.
// Items out of range are clamped; a list of another length than ItemCount is read past
// and Target left as it was.
template <typename Report>
void ReadReportItems(TNavoFileBuffer& Source, int32_t ItemCount, Report& Target) {
  using TItem = decltype(Target.front().Item);
  const int32_t n = LoadCount(Source, 5);
  Report report(static_cast<size_t>(n));
  for (auto& entry : report) {
    int32_t item = 0;
    Source.Load(item);
    Source.Load(entry.Visible);
    entry.Item = static_cast<TItem>(std::clamp(item, 0, ItemCount - 1));
  }
  if (n == ItemCount) Target = report;
}

template <typename Report>
void WriteReportItems(TNavoFileBuffer& Destination, const Report& Source) {
  Destination.Add(static_cast<int32_t>(Source.size()));
  for (const auto& entry : Source) {
    Destination.Add(static_cast<int32_t>(entry.Item));
    Destination.Add(entry.Visible);
  }
}

}  // namespace

bool IsPlainLanguageName(const std::string& Name) {
  if (Name.empty() || Name == "." || Name == "..") return false;
  if (Name.find("..") != std::string::npos) return false;
  for (const char c : Name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

TNavoPreferences::TNavoPreferences(TNavoModelOwner* Owner) : FOwner(Owner) {
  ResetImage();
  FAutoBackupName = UniqueIDString();
  Clear();
}

void TNavoPreferences::ResetImage() { LoadJPEGResource("LOGO_JPG", FHTMLLogo); }

void TNavoPreferences::ResetColors() {
  FButtockColor = RGBColor(0, 0, 0);
  FWaterlineColor = RGBColor(0, 0, 0);
  FStationColor = RGBColor(0, 0, 0);
  FDiagonalColor = RGBColor(0, 0, 0);
  FEdgeColor = RGBColor(111, 111, 111);
  FCreaseColor = RGBColor(50, 50, 50);
  FCreaseEdgeColor = RGBColor(255, 0, 0);
  FGridColor = RGBColor(125, 125, 125);
  FGridFontColor = RGBColor(125, 125, 125);
  FCreasePointColor = RGBColor(128, 64, 0);
  FRegularPointColor = RGBColor(225, 225, 225);
  FCornerPointColor = RGBColor(0, 92, 185);
  FDartPointColor = RGBColor(255, 0, 255);
  FSelectColor = RGBColor(255, 255, 0);
  FLayerColor = RGBColor(0, 128, 0);
  FNormalColor = RGBColor(255, 255, 255);
  FUnderWaterColor = RGBColor(240, 240, 240);
  FViewportColor = RGBColor(235, 235, 235);
  FLeakPointColor = RGBColor(0, 255, 153);
  FMarkerColor = RGBColor(255, 0, 128);
  FCurvaturePlotColor = RGBColor(255, 0, 255);
  FControlCurveColor = RGBColor(128, 0, 255);
  FHydrostaticsFontColor = RGBColor(128, 0, 0);
  FZebraStripeColor = RGBColor(230, 230, 230);
  FAutoSoundingPipes = RGBColor(0, 255, 0);
  FManualSoundingpipes = RGBColor(255, 255, 255);
  FArrangementDarkHull = RGBColor(175, 175, 175);
  FArrangementLightHull = RGBColor(245, 245, 245);
  FArrangementTankColor = RGBColor(90, 90, 90);
  FArrangementEmptyTankColor = RGBColor(235, 235, 235);
  FArrangementRefColor = RGBColor(120, 120, 120);
  FTankOpenEdgeColor = RGBColor(255, 0, 0);
  FSilhouetteColor = RGBColor(12, 42, 76);
  FTanksTransparency = 100;
  FLoadCaseHullTransparency = 160;
  FLoadCaseTankTransparency = 60;
  FCreaseEdgeThickness = 1;
  FShowSurfaceEdges = true;
  FHTMLImageQuality = 95;
  FWallpaperMode = wmGradient;
  ResetImage();
}

void TNavoPreferences::Clear() {
  ResetColors();
  FPointSize = 2;
  FCoordinateOrder = coZXY;
  const std::string folder = DefaultDirectory();
  FOpenDirectory = folder;
  FSaveDirectory = folder;
  FImportDirectory = folder;
  FExportDirectory = folder;
  FCriteriaDirectory = folder;
  FLanguageFile = "English";
  FMaxUndoMemory = 35;
  FHTMLReportData.ZoomType = 3;
  FHTMLReportData.ZoomLevel = 0.0f;
  FHydrostaticsReport.assign(kHydrostaticsReportItemCount, {});
  for (int32_t i = 0; i < kHydrostaticsReportItemCount; ++i) {
    FHydrostaticsReport[static_cast<size_t>(i)].Item = static_cast<TNavoHydrostaticsReportItems>(i);
    FHydrostaticsReport[static_cast<size_t>(i)].Visible = i != hrIt && i != hrIl;
  }
  FLoadCaseReport.assign(kLoadCaseReportItemCount, {});
  for (int32_t i = 0; i < kLoadCaseReportItemCount; ++i)
    FLoadCaseReport[static_cast<size_t>(i)] = {static_cast<TNavoLoadCaseReportItems>(i), true};
  FLoadCaseIncludeProjectSettings = true;
  FIncludeCalculationSettings = true;
  FAutomaticUpdateInterval = uiWeek;
  FPreviousUpdate = 0.0;
  FContinueUpdateProcess = false;
  FAutoBackup = true;
  FWallpaper.Clear();
  FHTMLReportFontName = "Times New Roman";
  FHTMLReportFontSize = 8;
  FHTMLShowTableBorders = false;
}

// ---- Folders ----

std::string TNavoPreferences::ApplicationDirectory() const { return ProgramFolder(); }

std::string TNavoPreferences::DefaultDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return WithDelimiter(home);
  return ProgramFolder();
}

std::string TNavoPreferences::UserDirectory() const {
  const std::string local = LocalAppDataFolder();
  if (local.empty()) return ApplicationDirectory();
  const std::string folder = ProgramDataFolder(local);
  return folder.empty() ? local : folder;
}

std::string TNavoPreferences::Filename() const { return UserDirectory() + ProgramBaseName() + ".bdt"; }

std::string TNavoPreferences::AutoBackupName() const { return UserDirectory() + FAutoBackupName + ".nbm"; }

std::string TNavoPreferences::ExistingFolderOrDefault(std::string& Field) const {
  Field = WithDelimiter(Field);
  return FolderExists(Field) ? Field : DefaultDirectory();
}

std::string TNavoPreferences::OpenDirectory() { return ExistingFolderOrDefault(FOpenDirectory); }
std::string TNavoPreferences::SaveDirectory() { return ExistingFolderOrDefault(FSaveDirectory); }
std::string TNavoPreferences::ImportDirectory() { return ExistingFolderOrDefault(FImportDirectory); }
std::string TNavoPreferences::CriteriaDirectory() { return ExistingFolderOrDefault(FCriteriaDirectory); }
std::string TNavoPreferences::ExportDirectory() const {
  return FolderExists(FExportDirectory) ? FExportDirectory : DefaultDirectory();
}

// ---- Viewports ----

void TNavoPreferences::SetViewportProperties(TNavoModelViewport& Viewport) const {
  if (FWallpaperMode == wmWallpaper && !FWallpaper.Empty()) {
    Viewport.SetWallpaper(FWallpaper);
    return;
  }
  Viewport.SetWallpaperMode(FWallpaperMode);
  if (Viewport.WallpaperMode() == wmWallpaper) Viewport.SetWallpaperMode(wmGradient);
  Viewport.SetColor(FViewportColor);
}

void TNavoPreferences::SetViewportColor(TColor Value) {
  FViewportColor = Value;
  if (FOwner == nullptr) return;
  for (int32_t i = 0; i < FOwner->NumberOfViewports(); ++i) SetViewportProperties(*FOwner->GetViewport(i));
}

// ---- Backups ----

TNavoBackupPruning TNavoPreferences::DeleteOldBackups() {
  // Never in a fallback folder: the data folder or the program's folder hold files of
  // the user's and of other programs.
  const std::string local = LocalAppDataFolder();
  const std::string folder = local.empty() ? std::string() : ProgramDataFolder(local);
  if (folder.empty()) return bpNoBackupFolder;
  struct Backup {
    fs::path Path;
    fs::file_time_type Time;
  };
  std::vector<Backup> backups;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || !IsBackupName(entry.path().filename().string())) continue;
    const fs::file_time_type time = entry.last_write_time(entryError);
    if (entryError) continue;
    backups.push_back({entry.path(), time});
  }
  // Newest first; equal times keep the order of their names, so the choice is repeatable.
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
    return a.Time != b.Time ? a.Time > b.Time : a.Path < b.Path;
  });
  const fs::file_time_type now = fs::file_time_type::clock::now();
  for (size_t i = backups.size(); i-- > 0;) {
    const auto age = std::chrono::duration_cast<std::chrono::hours>(now - backups[i].Time);
    if (age.count() > 168 || i + 1 > 20) fs::remove(backups[i].Path, error);
  }
  return bpPruned;
}

std::string TNavoPreferences::BackupPruningMessage() const {
  if (FBackupPruning == bpPruned) return "";
  const std::string local = LocalAppDataFolder();
  return "The folder for backup models could not be made in " + (local.empty() ? "the user's data folder" : local) +
         ". Old backups were not removed.";
}

// ---- The file ----

void TNavoPreferences::Load() {
  const std::string name = Filename();
  std::error_code error;
  if (fs::exists(name, error)) {
    TNavoFileBuffer source;
    bool ok = true;
    try {
      source.LoadFromFile(name);
      if (source.Compressed()) source.Decompress();
      source.Reset();
      ok = ReadFile(source);
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) {
      Clear();
      if (FOwner != nullptr) FOwner->RecentFiles().clear();
      ShowErrorDialog(GetUserString(192) + ":\r\n" + name);
    }
  }
  FBackupPruning = FAutoBackup ? DeleteOldBackups() : bpPruned;
}

bool TNavoPreferences::LoadFromBuffer(TNavoFileBuffer& Source) {
  bool ok = false;
  try {
    ok = ReadFile(Source);
  } catch (const TNavoModelReadError&) {
    ok = false;
  }
  if (!ok) {
    Clear();
    if (FOwner != nullptr) FOwner->RecentFiles().clear();
  }
  return ok;
}

bool TNavoPreferences::ReadFile(TNavoFileBuffer& Source) {
  // The file's own messages are replaced by one that names it.
  Source.SetShowErrors(false);
  Clear();
  uint8_t version = 0;
  Source.Load(version);
  if (Source.Error()) return false;
  if (version > kPreferencesFileVersion) return true;  // defaults
  Source.Load(FPointSize);
  for (TColor* c : {&FButtockColor, &FWaterlineColor, &FStationColor, &FCreaseColor, &FCreaseEdgeColor, &FGridColor,
                    &FGridFontColor, &FEdgeColor, &FCreasePointColor})
    Source.LoadColor(*c);
  if (version >= 6) Source.Load(FCreaseEdgeThickness);
  for (TColor* c : {&FRegularPointColor, &FCornerPointColor, &FDartPointColor, &FSelectColor, &FLayerColor,
                    &FUnderWaterColor, &FNormalColor, &FViewportColor})
    Source.LoadColor(*c);
  if (version >= 12) {
    uint8_t mode = 0;
    Source.Load(mode);
    FWallpaperMode = mode <= wmWallpaper ? static_cast<TNavoViewportWallpaperMode>(mode) : wmGradient;
    Source.Load(FWallpaper);
  }
  Source.Load(FOpenDirectory);
  Source.Load(FSaveDirectory);
  Source.Load(FImportDirectory);
  Source.Load(FExportDirectory);
  Source.LoadColor(FDiagonalColor);
  if (version >= 5) Source.Load(FAutoBackup);
  {
    const int32_t n = LoadCount(Source, 4);
    std::vector<std::string>* recent = FOwner != nullptr ? &FOwner->RecentFiles() : nullptr;
    if (recent != nullptr) {
      recent->clear();
      recent->reserve(static_cast<size_t>(n));
    }
    for (int32_t i = 0; i < n; ++i) {
      std::string file;
      Source.Load(file);
      std::error_code error;
      if (recent != nullptr && !file.empty() && (fs::exists(file + ".nbm", error) || fs::exists(file + ".klc", error)))
        recent->push_back(file);
    }
    if (FOwner != nullptr) FOwner->FireUpdateRecentFileList();
  }
  for (TColor* c : {&FLeakPointColor, &FMarkerColor, &FCurvaturePlotColor, &FControlCurveColor,
                    &FHydrostaticsFontColor, &FZebraStripeColor})
    Source.LoadColor(*c);
  Source.Load(FLanguageFile);
  // Only a plain name is joined to the languages folder.
  if (!IsPlainLanguageName(FLanguageFile) || !fs::exists(ApplicationDirectory() + "Languages/" + FLanguageFile + ".lng"))
    FLanguageFile = "English";
  Source.Load(FMaxUndoMemory);
  ReadWindowPlacement(Source, version);
  FHTMLReportData = TNavoReportData();
  Source.Load(FHTMLReportData.ZoomType);
  if (FHTMLReportData.ZoomType > 3) FHTMLReportData.ZoomType = 3;
  if (FHTMLReportData.ZoomType < 0) FHTMLReportData.ZoomType = 0;
  if (version >= 4) Source.Load(FHTMLReportData.ZoomLevel);
  if (version >= 3) {
    Source.Load(FHTMLReportData.Top);
    Source.Load(FHTMLReportData.Left);
    Source.Load(FHTMLReportData.Width);
    Source.Load(FHTMLReportData.Height);
  }
  FIncludeCalculationSettings = true;
  FHTMLImageQuality = 95;
  FCoordinateOrder = coZXY;
  if (version >= 9) Source.Load(FHTMLImageQuality);
  if (version >= 10) Source.Load(FIncludeCalculationSettings);
  if (version >= 11) {
    int32_t order = 0;
    Source.Load(order);
    FCoordinateOrder = order == coXYZ ? coXYZ : coZXY;
  }
  Source.LoadColor(FAutoSoundingPipes);
  Source.LoadColor(FManualSoundingpipes);
  Source.Load(FTanksTransparency);
  Source.Load(FLoadCaseHullTransparency);
  Source.Load(FLoadCaseTankTransparency);
  if (version >= 2) {
    Source.LoadDateTime(FPreviousUpdate);
    Source.Load(FContinueUpdateProcess);
    int32_t interval = 0;
    Source.Load(interval);
    FAutomaticUpdateInterval = interval >= uiNever && interval <= uiMonth ? static_cast<TNavoUpdateInterval>(interval) : uiWeek;
  }
  ReadReportItems(Source, kHydrostaticsReportItemCount, FHydrostaticsReport);
  ReadReportItems(Source, kLoadCaseReportItemCount, FLoadCaseReport);
  Source.Load(FLoadCaseIncludeProjectSettings);
  Source.Load(FHTMLReportFontSize);
  if (FHTMLReportFontSize == 0) FHTMLReportFontSize = 8;
  Source.Load(FHTMLShowTableBorders);
  Source.Load(FHTMLReportFontName);
  Source.Load(FCriteriaDirectory);
  for (TColor* c : {&FArrangementDarkHull, &FArrangementLightHull, &FArrangementTankColor,
                    &FArrangementEmptyTankColor, &FArrangementRefColor, &FTankOpenEdgeColor})
    Source.LoadColor(*c);
  if (version >= 8) Source.Load(FShowSurfaceEdges);
  bool logo = false;
  Source.Load(logo);
  if (logo)
    Source.Load(FHTMLLogo);
  else
    FHTMLLogo.Clear();
  return !Source.Error();
}

void TNavoPreferences::ReadWindowPlacement(TNavoFileBuffer& Source, uint8_t Version) {
  int32_t top = 0, left = 0, height = 0, width = 0, state = 0;
  Source.Load(top);
  Source.Load(left);
  Source.Load(height);
  Source.Load(width);
  Source.Load(state);
  const int32_t toolbars = LoadCount(Source, 22);
  std::vector<TNavoToolbarPlacement> stored(static_cast<size_t>(toolbars));
  for (TNavoToolbarPlacement& t : stored) {
    Source.Load(t.Name);
    Source.Load(t.Visible);
    Source.Load(t.Left);
    Source.Load(t.Top);
    Source.Load(t.Width);
    Source.Load(t.Height);
    Source.Load(t.Docked);
  }
  TNavoMainWindow* window = MainWindow();
  if (window == nullptr || Source.Error()) return;
  const TScreenSize screen = Ui().ScreenSize();
  if (left < 0 || left > screen.Width) left = 0;
  if (top < 0 || top > screen.Height) top = 0;
  if (state == wsMaximized) {
    window->SetWindowState(wsMaximized);
  } else {
    if (state == wsMinimized) window->SetWindowState(wsNormal);
    window->SetBounds(left, top, width, height);
  }
  for (TNavoToolbarPlacement& t : stored) {
    t.Left = t.Left < 0 ? 0 : std::min(t.Left, window->Width() - 50);
    t.Top = t.Top < 0 ? 0 : std::min(t.Top, window->Height() - 20);
    if (!t.Docked) window->FloatToolbar(t.Name, t.Left, t.Top, t.Left + t.Width, t.Top + t.Height);
    if (Version >= 7) window->PlaceToolbar(t.Name, t.Visible, t.Left, t.Top, t.Width, t.Height);
  }
}

void TNavoPreferences::WriteWindowPlacement(TNavoFileBuffer& Destination) const {
  const TNavoMainWindow* window = MainWindow();
  if (window == nullptr) {
    const TScreenSize screen = Ui().ScreenSize();
    for (int32_t v : {0, 0, screen.Height, screen.Width, 0, 0}) Destination.Add(v);
    return;
  }
  Destination.Add(window->Top());
  Destination.Add(window->Left());
  Destination.Add(window->Height());
  Destination.Add(window->Width());
  Destination.Add(static_cast<int32_t>(window->WindowState()));
  if (!window->HasToolbarDock()) {
    Destination.Add(int32_t{0});
    return;
  }
  const std::vector<TNavoToolbarPlacement> toolbars = window->Toolbars();
  Destination.Add(static_cast<int32_t>(toolbars.size()));
  for (const TNavoToolbarPlacement& t : toolbars) {
    Destination.Add(t.Name);
    Destination.Add(t.Visible);
    Destination.Add(t.Left);
    Destination.Add(t.Top);
    Destination.Add(t.Width);
    Destination.Add(t.Height);
    Destination.Add(t.Docked);
  }
}

void TNavoPreferences::WriteFile(TNavoFileBuffer& Destination) {
  Destination.Add(kPreferencesFileVersion);
  Destination.Add(FPointSize);
  for (TColor c : {FButtockColor, FWaterlineColor, FStationColor, FCreaseColor, FCreaseEdgeColor, FGridColor,
                   FGridFontColor, FEdgeColor, FCreasePointColor})
    Destination.Add(c);
  Destination.Add(FCreaseEdgeThickness);
  for (TColor c : {FRegularPointColor, FCornerPointColor, FDartPointColor, FSelectColor, FLayerColor, FUnderWaterColor,
                   FNormalColor, FViewportColor})
    Destination.Add(c);
  Destination.Add(static_cast<uint8_t>(FWallpaperMode));
  Destination.Add(FWallpaper);
  Destination.Add(FOpenDirectory);
  Destination.Add(FSaveDirectory);
  Destination.Add(FImportDirectory);
  Destination.Add(FExportDirectory);
  Destination.Add(FDiagonalColor);
  Destination.Add(FAutoBackup);
  const std::vector<std::string> none;
  const std::vector<std::string>& recent = FOwner != nullptr ? FOwner->RecentFiles() : none;
  Destination.Add(static_cast<int32_t>(recent.size()));
  for (const std::string& file : recent) Destination.Add(file);
  for (TColor c : {FLeakPointColor, FMarkerColor, FCurvaturePlotColor, FControlCurveColor, FHydrostaticsFontColor,
                   FZebraStripeColor})
    Destination.Add(c);
  Destination.Add(FLanguageFile);
  Destination.Add(FMaxUndoMemory);
  WriteWindowPlacement(Destination);
  Destination.Add(FHTMLReportData.ZoomType);
  Destination.Add(FHTMLReportData.ZoomLevel);
  Destination.Add(FHTMLReportData.Top);
  Destination.Add(FHTMLReportData.Left);
  Destination.Add(FHTMLReportData.Width);
  Destination.Add(FHTMLReportData.Height);
  Destination.Add(FHTMLImageQuality);
  Destination.Add(FIncludeCalculationSettings);
  Destination.Add(static_cast<int32_t>(FCoordinateOrder));
  Destination.Add(FAutoSoundingPipes);
  Destination.Add(FManualSoundingpipes);
  Destination.Add(FTanksTransparency);
  Destination.Add(FLoadCaseHullTransparency);
  Destination.Add(FLoadCaseTankTransparency);
  Destination.AddDateTime(FPreviousUpdate);
  Destination.Add(FContinueUpdateProcess);
  Destination.Add(static_cast<int32_t>(FAutomaticUpdateInterval));
  WriteReportItems(Destination, FHydrostaticsReport);
  WriteReportItems(Destination, FLoadCaseReport);
  Destination.Add(FLoadCaseIncludeProjectSettings);
  Destination.Add(FHTMLReportFontSize);
  Destination.Add(FHTMLShowTableBorders);
  Destination.Add(FHTMLReportFontName);
  Destination.Add(CriteriaDirectory());
  for (TColor c : {FArrangementDarkHull, FArrangementLightHull, FArrangementTankColor, FArrangementEmptyTankColor,
                   FArrangementRefColor, FTankOpenEdgeColor})
    Destination.Add(c);
  Destination.Add(FShowSurfaceEdges);
  // The logo's stored bytes are kept as they are: re-encoding would only lose quality.
  Destination.Add(!FHTMLLogo.Empty());
  if (!FHTMLLogo.Empty()) Destination.Add(FHTMLLogo);
}

bool TNavoPreferences::Save() {
  TNavoFileBuffer destination;
  WriteFile(destination);
  destination.Compress();
  const std::string name = Filename();
  if (destination.SaveToFile(name)) return true;
  ShowErrorDialog(GetUserString(177) + ":\r\n" + name);
  return false;
}

}  // namespace navo
