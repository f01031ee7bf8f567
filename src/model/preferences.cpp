/*
 * Holds the user's program-wide settings and carries them to and from one compressed file. Load
 * and LoadFromBuffer read through ReadFile, and Save writes through WriteFile; both hand a field
 * transfer to TransferFields, whose single sequence of calls is the file layout in either
 * direction. Reading starts from the defaults Clear sets, and a failed read goes back to them. The
 * recent files belong to the owner and the window layout to the main window, so the transfer
 * fetches them when saving and hands them over when loading. Load prunes old backups last, because
 * the file decides whether backups are on.
 */
#include "model/preferences.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "foundation/compression.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/language_loading.h"
#include "model/model_reading.h"
#include "model/model_owner.h"
#include "model/model_viewport.h"
#include "model/ship_units.h"
#include "platform/main_window.h"
#include "platform/system_services.h"
#include "platform/ui.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// An empty folder stays empty: adding the delimiter would turn "not set" into the root folder.
std::string WithDelimiter(std::string Folder) {
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  return Folder;
}

// The error_code overload makes a path that cannot be examined count as missing instead of
// throwing.
bool FolderExists(const std::string& Folder) {
  std::error_code error;
  return !Folder.empty() && fs::is_directory(Folder, error);
}

// The settings file is named after the running executable, found through its link in /proc; when
// the link cannot be read, a fixed name stands in. Only the last extension is dropped.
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
  // Names of 9 (5 + 4) to 17 (5 + 8 + 4) characters pass; "2024.nbm" has 8 and fails. The lower
  // bound also keeps the subtraction in the extension test from wrapping round.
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
  // Local must end in "/", since the name is appended directly.
  const std::string folder = Local + "Vantrelia/";
  if (FolderExists(folder)) return folder;
  std::error_code error;
  fs::create_directories(folder, error);
  // Checked again after creation, so the caller gets a path only when a folder is really there.
  return !error && FolderExists(folder) ? folder : std::string();
}

// A report's list of items with their visibility: a count, then item and flag per entry.
// Items out of range are clamped; a list of another length than ItemCount is read past
// and Target left as it was.
template <typename Report>
void TransferReportItems(TNavoFieldTransfer& t, int32_t ItemCount, Report& Target) {
  using TItem = decltype(Target.front().Item);
  // Saving works on a copy and loading on an empty list, so Target is not touched until the whole
  // list has been read.
  Report report = t.Saving() ? Target : Report();
  TransferList(t, report, 5, [&](auto& entry) {
    t.As<int32_t>(entry.Item, [&](int32_t item) { return static_cast<TItem>(std::clamp(item, 0, ItemCount - 1)); });
    t.Field(entry.Visible);
  });
  // The entries were consumed even when the length is wrong, which keeps the following fields
  // aligned. A list of 25 entries where 26 are expected leaves the defaults standing.
  if (t.Loading() && static_cast<int32_t>(report.size()) == ItemCount) Target = report;
}

}  // namespace

bool IsPlainLanguageName(const std::string& Name) {
  if (Name.empty() || Name == "." || Name == "..") return false;
  if (Name.find("..") != std::string::npos) return false;
  for (const char c : Name) {
    // Where char is signed, a UTF-8 byte of 0x80 or more would be negative and fail the control
    // character test; as unsigned it passes, so accented names are accepted.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// The backup name is drawn once here and Clear leaves it alone, so AutoBackupName keeps the same
// file name for the life of the object.
TNavoPreferences::TNavoPreferences(TNavoModelOwner* Owner) : FOwner(Owner) {
  ResetImage();
  FAutoBackupName = UniqueIDString();
  Clear();
}

void TNavoPreferences::ResetImage() { LoadJPEGResource("LOGO_JPG", FHTMLLogo); }

// Resets more than colours: transparencies, crease edge thickness, surface edges, image quality,
// wallpaper mode and the logo go back too. The wallpaper picture itself is dropped only by Clear.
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

// Leaves the owner's recent files, the remembered window placement and the pruning result alone;
// callers that need those reset do it themselves.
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
  // Entry i holds item i, so a default report lists the items in enum order. All are shown except
  // hrIt and hrIl.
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
  // A relative HOME is refused, because the result would then depend on the working directory.
  if (home != nullptr && home[0] == '/') return WithDelimiter(home);
  return ProgramFolder();
}

// Falls back in steps: the program's own folder within the data folder, then the data folder
// itself, then the program's folder. Asking for the path may create the first of these.
std::string TNavoPreferences::UserDirectory() const {
  const std::string local = LocalAppDataFolder();
  if (local.empty()) return ApplicationDirectory();
  const std::string folder = ProgramDataFolder(local);
  return folder.empty() ? local : folder;
}

std::string TNavoPreferences::Filename() const { return UserDirectory() + ProgramBaseName() + ".bdt"; }

std::string TNavoPreferences::AutoBackupName() const { return UserDirectory() + FAutoBackupName + ".nbm"; }

// Field only gains its trailing "/"; a folder that is missing now stays remembered and is used
// again once it is back. An empty Field gives the default.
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
  // Wallpaper mode counts only with a picture to show. In that case the viewport gets just the
  // picture, and neither mode nor colour is sent.
  if (FWallpaperMode == wmWallpaper && !FWallpaper.Empty()) {
    Viewport.SetWallpaper(FWallpaper);
    return;
  }
  Viewport.SetWallpaperMode(FWallpaperMode);
  // Reached in wallpaper mode when there is no picture: the view falls back to the gradient while
  // FWallpaperMode keeps the user's choice.
  if (Viewport.WallpaperMode() == wmWallpaper) Viewport.SetWallpaperMode(wmGradient);
  Viewport.SetColor(FViewportColor);
}

// The colour is stored even without an owner; with one, each of its viewports is set up again,
// wallpaper included.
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
  // If the folder cannot be opened, the iterator starts at its end and the loop does nothing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || !IsBackupName(entry.path().filename().string())) continue;
    const fs::file_time_type time = entry.last_write_time(entryError);
    // A file whose time cannot be read has no place in the order, so it is left on disk.
    if (entryError) continue;
    backups.push_back({entry.path(), time});
  }
  // Newest first; equal times keep the order of their names, so the choice is repeatable.
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
    return a.Time != b.Time ? a.Time > b.Time : a.Path < b.Path;
  });
  const fs::file_time_type now = fs::file_time_type::clock::now();
  // Runs from the oldest to the newest; testing before decrementing lets the unsigned index stop
  // at 0 without wrapping.
  for (size_t i = backups.size(); i-- > 0;) {
    const auto age = std::chrono::duration_cast<std::chrono::hours>(now - backups[i].Time);
    // Index 0 is the newest, so i + 1 is the rank: the file at index 20 is the 21st and goes
    // whatever its age. The cast drops part hours, so a backup aged 168 h 59 min is kept and one
    // of 169 h is removed. A failed removal does not stop the rest.
    if (age.count() > 168 || i + 1 > 20) fs::remove(backups[i].Path, error);
  }
  return bpPruned;
}

// Answers from the result Load stored, without pruning again. When there is no data folder to
// name, a user string takes its place in the text.
std::string TNavoPreferences::BackupPruningMessage() const {
  if (FBackupPruning == bpPruned) return "";
  const std::string local = LocalAppDataFolder();
  return FormatUserString(5528, {local.empty() ? GetUserString(5529) : local});
}

// ---- The file ----

void TNavoPreferences::Load(TNavoNotices& Notices) {
  const std::string name = Filename();
  std::error_code error;
  // A missing file is no failure: no notice is given and the settings stay as they are.
  if (fs::exists(name, error)) {
    TNavoFileBuffer source;
    bool ok = true;
    try {
      source.LoadFromFile(name);
      // A file stored without compression is accepted as well.
      if (source.Compressed()) source.Decompress();
      source.Reset();
      ok = ReadFile(source);
    } catch (const std::exception&) {
      ok = false;
    }
    // A failed read may have filled some fields and the owner's recent files already, so both are
    // emptied rather than left half read.
    if (!ok) {
      Clear();
      if (FOwner != nullptr) FOwner->RecentFiles().clear();
      Notices.Add(GetUserString(192) + ":\r\n" + name);
    }
  }
  // Must follow the read, which may have changed FAutoBackup. With backups off the result is
  // bpPruned, so BackupPruningMessage has nothing to tell.
  FBackupPruning = FAutoBackup ? DeleteOldBackups() : bpPruned;
}

// Neither decompresses, gives a notice nor prunes; the caller does what it needs of these. Only a
// model read error is turned into false here, and exceptions of other types go on to the caller.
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

// Defaults come first, so whatever the record does not supply has a defined value, and a placement
// from an earlier read is forgotten.
bool TNavoPreferences::ReadFile(TNavoFileBuffer& Source) {
  Clear();
  FWindowPlacement.reset();
  uint8_t version = 0;
  Source.Load(version);
  if (Source.Error()) return false;
  // The layout of a later version is unknown, so none of its fields are read. It counts as
  // success, which means no notice.
  if (version > kPreferencesFileVersion) return true;  // defaults
  TNavoFieldTransfer t(Source, trLoad, version);
  TransferFields(t);
  // Errors gather in the buffer while the fields are read, so one test at the end covers them all.
  return !Source.Error();
}

// The version byte goes first because ReadFile needs it to know which fields follow.
void TNavoPreferences::WriteFile(TNavoFileBuffer& Destination) {
  Destination.Add(kPreferencesFileVersion);
  TNavoFieldTransfer t(Destination, trSave, kPreferencesFileVersion);
  TransferFields(t);
}

// The versions are the file's own, 1 to kPreferencesFileVersion.
void TNavoPreferences::TransferFields(TNavoFieldTransfer& t) {
  // The order of these calls, and of the colours within each list, is the file format: moving one
  // makes existing files unreadable. A new field needs a Since with a raised
  // kPreferencesFileVersion. A version 5 file, for example, has no crease edge thickness, and the
  // 1 set by Clear stays.
  t.Field(FPointSize);
  for (TColor* c : {&FButtockColor, &FWaterlineColor, &FStationColor, &FCreaseColor, &FCreaseEdgeColor, &FGridColor,
                    &FGridFontColor, &FEdgeColor, &FCreasePointColor})
    t.Color(*c);
  t.Since(6, FCreaseEdgeThickness);
  for (TColor* c : {&FRegularPointColor, &FCornerPointColor, &FDartPointColor, &FSelectColor, &FLayerColor,
                    &FUnderWaterColor, &FNormalColor, &FViewportColor})
    t.Color(*c);
  t.Since(12, [&] {
    // A byte beyond the known modes becomes the gradient, so no invalid enum value gets in.
    t.As<uint8_t>(FWallpaperMode, [](uint8_t mode) {
      return mode <= wmWallpaper ? static_cast<TNavoViewportWallpaperMode>(mode) : wmGradient;
    });
    t.Field(FWallpaper);
  });
  t.Field(FOpenDirectory);
  t.Field(FSaveDirectory);
  t.Field(FImportDirectory);
  t.Field(FExportDirectory);
  t.Color(FDiagonalColor);
  t.Since(5, FAutoBackup);
  TransferRecentFiles(t);
  for (TColor* c : {&FLeakPointColor, &FMarkerColor, &FCurvaturePlotColor, &FControlCurveColor,
                    &FHydrostaticsFontColor, &FZebraStripeColor})
    t.Color(*c);
  // Only a plain name is joined to the languages folder.
  t.Field(FLanguageFile, [&](std::string& name) {
    // A plain name must also have its .lng file; if that was removed, English takes over.
    const fs::path folder = fs::path(ApplicationDirectory()) / "Languages";
    if (!IsPlainLanguageName(name) || FindLanguageFile(folder, folder / (name + ".lng")).empty())
      name = "English";
  });
  t.Field(FMaxUndoMemory);
  TransferWindowPlacement(t);
  // Clear sets only the two zoom fields of this record, so replacing it whole keeps a rectangle
  // from an earlier read from surviving a file older than version 3, which stores none.
  if (t.Loading()) FHTMLReportData = TNavoReportData();
  t.Field(FHTMLReportData.ZoomType, [](int32_t& zoom) { zoom = std::clamp(zoom, 0, 3); });
  t.Since(4, FHTMLReportData.ZoomLevel);
  t.Since(3, [&] {
    t.Field(FHTMLReportData.Top);
    t.Field(FHTMLReportData.Left);
    t.Field(FHTMLReportData.Width);
    t.Field(FHTMLReportData.Height);
  });
  t.Since(9, FHTMLImageQuality);
  t.Since(10, FIncludeCalculationSettings);
  // Any stored number other than coXYZ reads as coZXY; a 7, for example, gives coZXY.
  t.Since(11, [&] { t.As<int32_t>(FCoordinateOrder, [](int32_t order) { return order == coXYZ ? coXYZ : coZXY; }); });
  t.Color(FAutoSoundingPipes);
  t.Color(FManualSoundingpipes);
  t.Field(FTanksTransparency);
  t.Field(FLoadCaseHullTransparency);
  t.Field(FLoadCaseTankTransparency);
  t.Since(2, [&] {
    t.DateTime(FPreviousUpdate);
    t.Field(FContinueUpdateProcess);
    t.As<int32_t>(FAutomaticUpdateInterval, [](int32_t interval) {
      return interval >= uiNever && interval <= uiMonth ? static_cast<TNavoUpdateInterval>(interval) : uiWeek;
    });
  });
  TransferReportItems(t, kHydrostaticsReportItemCount, FHydrostaticsReport);
  TransferReportItems(t, kLoadCaseReportItemCount, FLoadCaseReport);
  t.Field(FLoadCaseIncludeProjectSettings);
  t.Field(FHTMLReportFontSize, [](int32_t& size) {
    if (size == 0) size = 8;
  });
  t.Field(FHTMLShowTableBorders);
  t.Field(FHTMLReportFontName);
  // Saved as it would be used: the folder when it exists, else the default.
  t.As<std::string>(
      FCriteriaDirectory, [&](const std::string&) { return CriteriaDirectory(); },
      [](const std::string& folder) { return folder; });
  for (TColor* c : {&FArrangementDarkHull, &FArrangementLightHull, &FArrangementTankColor,
                    &FArrangementEmptyTankColor, &FArrangementRefColor, &FTankOpenEdgeColor})
    t.Color(*c);
  t.Since(8, FShowSurfaceEdges);
  // The logo's stored bytes are kept as they are: re-encoding would only lose quality.
  bool logo = !FHTMLLogo.Empty();
  // The flag tells whether a picture follows. Loading overwrites it, so the test below goes by the
  // file; a false then clears the built-in logo that Clear put back, and a logo the user removed
  // stays removed.
  t.Field(logo);
  if (logo)
    t.Field(FHTMLLogo);
  else if (t.Loading())
    FHTMLLogo.Clear();
}

// Without an owner the list is still read, or the fields after it would be misread; saving then
// writes an empty list.
void TNavoPreferences::TransferRecentFiles(TNavoFieldTransfer& t) {
  std::vector<std::string>* recent = FOwner != nullptr ? &FOwner->RecentFiles() : nullptr;
  std::vector<std::string> files;
  if (t.Saving() && recent != nullptr) files = *recent;
  TransferList(t, files, 4, [&](std::string& file) { t.Field(file); });
  if (t.Saving()) return;
  // Files that are gone are dropped. Entries are full file names; a list written without
  // extensions names the model or loading-computer file beside it.
  if (recent != nullptr) {
    recent->clear();
    for (const std::string& file : files) {
      if (file.empty() || recent->size() >= static_cast<size_t>(kMaxRecentFiles)) continue;
      std::error_code error;
      // The first name that exists wins: "ship" is tried as "ship", then "ship.nbm", then
      // "ship.klc". If none is a regular file, the entry is dropped.
      for (const std::string& name : {file, file + ".nbm", file + ".klc"})
        if (fs::is_regular_file(name, error)) {
          recent->push_back(name);
          break;
        }
    }
  }
  // Fired after each load, even with an empty list, so that a display of the old list is brought
  // up to date.
  if (FOwner != nullptr) FOwner->FireUpdateRecentFileList();
}

void TNavoPreferences::TransferWindowPlacement(TNavoFieldTransfer& t) {
  // Without a main window: the whole screen, no toolbars.
  int32_t top = 0, left = 0, height = 0, width = 0, state = 0;
  std::vector<TNavoToolbarPlacement> toolbars;
  // The window is null when loading too, so the locals stay at zero until the fields below fill
  // them.
  if (const TNavoMainWindow* window = t.Saving() ? MainWindow() : nullptr) {
    top = window->Top();
    left = window->Left();
    height = window->Height();
    width = window->Width();
    state = static_cast<int32_t>(window->WindowState());
    if (window->HasToolbarDock()) toolbars = window->Toolbars();
  } else if (t.Saving()) {
    const TScreenSize screen = Ui().ScreenSize();
    height = screen.Height;
    width = screen.Width;
  }
  t.Field(top);
  t.Field(left);
  t.Field(height);
  t.Field(width);
  t.Field(state);
  TransferList(t, toolbars, 22, [&](TNavoToolbarPlacement& toolbar) {
    t.Field(toolbar.Name);
    t.Field(toolbar.Visible);
    t.Field(toolbar.Left);
    t.Field(toolbar.Top);
    t.Field(toolbar.Width);
    t.Field(toolbar.Height);
    t.Field(toolbar.Docked);
  });
  // A placement cut short by a read error is neither remembered nor applied. The version is kept
  // with it because PlaceWindow treats toolbars of older files differently.
  if (t.Loading() && !t.Buffer().Error()) {
    FWindowPlacement = TWindowPlacement{top, left, height, width, state, std::move(toolbars), t.Version()};
    PlaceMainWindow();
  }
}

// The stored placement is passed by value, so the corrections made in PlaceWindow do not alter it
// and it can be applied again.
bool TNavoPreferences::PlaceMainWindow() {
  if (!FWindowPlacement || MainWindow() == nullptr) return false;
  PlaceWindow(*FWindowPlacement);
  return true;
}

void TNavoPreferences::PlaceWindow(TWindowPlacement Placement) {
  TNavoMainWindow* window = MainWindow();
  if (window == nullptr) return;
  const TScreenSize screen = Ui().ScreenSize();
  // A corner off the screen, as after a change to a smaller one, goes back to 0: Left 2500 on a
  // screen 1920 wide becomes 0.
  if (Placement.Left < 0 || Placement.Left > screen.Width) Placement.Left = 0;
  if (Placement.Top < 0 || Placement.Top > screen.Height) Placement.Top = 0;
  if (Placement.State == wsMaximized) {
    window->SetWindowState(wsMaximized);
  } else {
    // A window saved minimized comes back as a normal one, so the program does not start out of
    // sight.
    if (Placement.State == wsMinimized) window->SetWindowState(wsNormal);
    window->SetBounds(Placement.Left, Placement.Top, Placement.Width, Placement.Height);
  }
  for (TNavoToolbarPlacement& t : Placement.Toolbars) {
    // Must follow the window's own placing, since the limits use its present size. In a window 800
    // wide, a toolbar at 900 moves to 750 and keeps 50 within reach.
    t.Left = t.Left < 0 ? 0 : std::min(t.Left, window->Width() - 50);
    t.Top = t.Top < 0 ? 0 : std::min(t.Top, window->Height() - 20);
    if (!t.Docked) window->FloatToolbar(t.Name, t.Left, t.Top, t.Left + t.Width, t.Top + t.Height);
    // For files before version 7 only the floating toolbars are placed; the others stay where the
    // window has them.
    if (Placement.Version >= 7) window->PlaceToolbar(t.Name, t.Visible, t.Left, t.Top, t.Width, t.Height);
  }
}

bool TNavoPreferences::Save(TNavoNotices& Notices) {
  TNavoFileBuffer destination;
  WriteFile(destination);
  // The record is complete and compressed in memory before the file is written; Load undoes the
  // compression.
  destination.Compress();
  const std::string name = Filename();
  if (destination.SaveToFile(name)) return true;
  Notices.Add(GetUserString(177) + ":\r\n" + name);
  return false;
}

}  // namespace navo
