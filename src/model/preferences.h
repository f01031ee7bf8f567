// The user's program-wide preferences: colours, point size, coordinate column order,
// default folders, language, undo memory, report appearance, update interval, automatic
// backups, main window and toolbar layout and recent files. One file per user and
// program, "<program>.bdt" in the user folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/jpeg_image.h"
#include "geometry/notices.h"
#include "platform/value_types.h"
#include "model/model_viewport.h"
#include "platform/main_window.h"
#include "platform/colors.h"  // RGBColor

namespace navo {

class TNavoModelOwner;
class TNavoFieldTransfer;
struct TNavoToolbarPlacement;

struct TNavoReportData {
  float Top = 0.0f;
  float Left = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
  int32_t ZoomType = 0;
  float ZoomLevel = 0.0f;
  uint8_t JPEGQuality = 0;
};

enum TNavoHydrostaticsReportItems : int32_t {
  hrDraft = 0, hrLwl, hrBwl, hrMouldedVol, hrTotVol, hrDisplFW, hrDisplSW, hrLcb, hrVcb, hrTCB, hrCb, hrAm, hrCm,
  hrAw, hrCw, hrLcf, hrCp, hrS, hrKmt, hrKml, hrMCT, hrIt, hrIl, hrBMt, hrBMl, hrTpcm
};
inline constexpr int32_t kHydrostaticsReportItemCount = 26;
enum TNavoLoadCaseReportItems : int32_t {
  lrHydrostatics = 0, lrNumData, lrHopperDetails, lrGZCurve, lrSummary, lrCriticalPoints, lrTanks, lrFixedWeights,
  lrStabCriteria
};
inline constexpr int32_t kLoadCaseReportItemCount = 9;

struct TNavoHydrostaticsReportRecord {
  TNavoHydrostaticsReportItems Item = hrDraft;
  bool Visible = true;
  friend bool operator==(const TNavoHydrostaticsReportRecord&, const TNavoHydrostaticsReportRecord&) = default;
};
struct TNavoLoadCaseReportRecord {
  TNavoLoadCaseReportItems Item = lrHydrostatics;
  bool Visible = true;
  friend bool operator==(const TNavoLoadCaseReportRecord&, const TNavoLoadCaseReportRecord&) = default;
};
using TNavoHydrostaticsReport = std::vector<TNavoHydrostaticsReportRecord>;
using TNavoLoadCaseReport = std::vector<TNavoLoadCaseReportRecord>;

enum TNavoCoordinateOrder : int32_t { coZXY = 0, coXYZ = 1 };
enum TNavoUpdateInterval : int32_t { uiNever = 0, uiDay, uiWeek, uiMonth };
// What pruning the backups did. Without the program's own folder nothing is pruned,
// since another folder holds files of the user's that only look like backups; the user
// should be told, because backups then pile up.
enum TNavoBackupPruning : uint8_t { bpPruned, bpNoBackupFolder };

// The version of the preferences file this program writes.
inline constexpr uint8_t kPreferencesFileVersion = 12;

class TNavoPreferences {
 public:
  explicit TNavoPreferences(TNavoModelOwner* Owner);

  TNavoModelOwner* Owner() const { return FOwner; }
  void Clear();
  void ResetColors();
  void ResetImage();
  // Reads the preferences file; a missing, unreadable or damaged file leaves the
  // defaults (the last two with a notice naming the file in Notices, for the caller to
  // show). Then prunes old backups when asked to.
  void Load(TNavoNotices& Notices);
  // Writes the preferences file; false, with a notice naming the file in Notices for the
  // caller to show, when it cannot be written.
  bool Save(TNavoNotices& Notices);
  // Puts the installed main window and its toolbars where the file last read left them,
  // for a program that installs its window after reading its preferences. False when
  // no file has been read (the program's first run) or no main window is installed.
  bool PlaceMainWindow();
  // Reads the fields from an uncompressed preferences record; false (the defaults back)
  // when it cannot be read.
  bool LoadFromBuffer(class TNavoFileBuffer& Source);
  void SetViewportProperties(TNavoModelViewport& Viewport) const;
  void SetViewportColor(TColor Value);
  TColor ViewportColor() const { return FViewportColor; }
  // Removes the backups of earlier runs that are over a week old or beyond the 20
  // newest: only files named as AutoBackupName names them, only in the program's own
  // folder. Load does this and keeps the answer in BackupPruning for the window to show.
  TNavoBackupPruning DeleteOldBackups();
  TNavoBackupPruning BackupPruning() const { return FBackupPruning; }
  // The text the user is shown for a pruning that could not be done, else "".
  std::string BackupPruningMessage() const;

  // The folder of the running program, with a trailing "/".
  std::string ApplicationDirectory() const;
  // The user's own folder where folders are not set or gone: the home folder.
  static std::string DefaultDirectory();
  std::string UserDirectory() const;
  std::string Filename() const;
  std::string AutoBackupName() const;
  std::string OpenDirectory();
  std::string SaveDirectory();
  std::string ImportDirectory();
  std::string ExportDirectory() const;
  std::string CriteriaDirectory();
  void SetOpenDirectory(const std::string& Value) { FOpenDirectory = Value; }
  void SetSaveDirectory(const std::string& Value) { FSaveDirectory = Value; }
  void SetImportDirectory(const std::string& Value) { FImportDirectory = Value; }
  void SetExportDirectory(const std::string& Value) { FExportDirectory = Value; }
  void SetCriteriaDirectory(const std::string& Value) { FCriteriaDirectory = Value; }
  const std::string& LanguageFile() const { return FLanguageFile; }
  void SetLanguageFile(const std::string& Value) { FLanguageFile = Value; }

  int32_t FPointSize = 2;
  TNavoCoordinateOrder FCoordinateOrder = coZXY;
  TColor FButtockColor = 0, FWaterlineColor = 0, FStationColor = 0, FDiagonalColor = 0;
  TColor FEdgeColor = 0, FCreaseColor = 0, FCreaseEdgeColor = 0;
  int32_t FCreaseEdgeThickness = 1;
  TColor FGridColor = 0, FGridFontColor = 0, FCreasePointColor = 0, FRegularPointColor = 0, FCornerPointColor = 0;
  TColor FDartPointColor = 0, FSelectColor = 0, FLayerColor = 0, FNormalColor = 0, FUnderWaterColor = 0;
  TColor FViewportColor = 0, FLeakPointColor = 0, FMarkerColor = 0, FCurvaturePlotColor = 0, FControlCurveColor = 0;
  TColor FHydrostaticsFontColor = 0, FZebraStripeColor = 0, FAutoSoundingPipes = 0, FManualSoundingpipes = 0;
  TColor FArrangementDarkHull = 0, FArrangementLightHull = 0, FArrangementTankColor = 0;
  TColor FArrangementEmptyTankColor = 0, FArrangementRefColor = 0, FTankOpenEdgeColor = 0, FSilhouetteColor = 0;
  int32_t FMaxUndoMemory = 35;
  TNavoReportData FHTMLReportData;
  int32_t FTanksTransparency = 100;
  int32_t FLoadCaseHullTransparency = 160;
  int32_t FLoadCaseTankTransparency = 60;
  TNavoHydrostaticsReport FHydrostaticsReport;
  TNavoLoadCaseReport FLoadCaseReport;
  bool FLoadCaseIncludeProjectSettings = true;
  bool FIncludeCalculationSettings = true;
  TNavoUpdateInterval FAutomaticUpdateInterval = uiWeek;
  TDateTime FPreviousUpdate = 0.0;
  bool FContinueUpdateProcess = false;
  bool FAutoBackup = true;
  bool FShowSurfaceEdges = true;
  TNavoViewportWallpaperMode FWallpaperMode = wmGradient;
  TJPEGImage FWallpaper;
  TJPEGImage FHTMLLogo;
  std::string FHTMLReportFontName = "Times New Roman";
  int32_t FHTMLReportFontSize = 8;
  bool FHTMLShowTableBorders = false;
  uint8_t FHTMLImageQuality = 95;

 private:
  bool ReadFile(class TNavoFileBuffer& Source);
  void WriteFile(class TNavoFileBuffer& Destination);
  // The file's fields in file order, for saving and loading alike.
  void TransferFields(TNavoFieldTransfer& t);
  void TransferRecentFiles(TNavoFieldTransfer& t);
  void TransferWindowPlacement(TNavoFieldTransfer& t);
  // The main window's placement as a file of Version recorded it.
  struct TWindowPlacement {
    int32_t Top = 0, Left = 0, Height = 0, Width = 0, State = 0;
    std::vector<TNavoToolbarPlacement> Toolbars;
    int32_t Version = 0;
  };
  // Puts the main window and its toolbars where Placement says.
  void PlaceWindow(TWindowPlacement Placement);
  std::string ExistingFolderOrDefault(std::string& Field) const;

  TNavoModelOwner* FOwner;
  std::string FOpenDirectory, FSaveDirectory, FImportDirectory, FExportDirectory, FCriteriaDirectory;
  std::string FLanguageFile = "English";
  std::string FAutoBackupName;
  TNavoBackupPruning FBackupPruning = bpPruned;
  // The placement of the file last read; none before a file has been read.
  std::optional<TWindowPlacement> FWindowPlacement;
};

// A language name the program can use as a file's base name: no folder separator, no
// "..", not absolute, no control character, not empty.
bool IsPlainLanguageName(const std::string& Name);

}  // namespace navo
