/*
 * Checks how preferences are written, read back, defaulted and pruned of old backups, with real
 * files under a scoped data home. PreferencesFile builds the bytes of a file for a chosen version
 * by hand, WriteFile puts them where a TNavoPreferences looks, and ReadPreferences or a new
 * TNavoShip reads them. The order matters: the data home comes first and the file must be in place
 * before the read, since a ship reads its preferences while it is made. The main window is state
 * shared through SetMainWindow, so a test that installs a fake one takes it out again. Problems
 * come back as notices, and the headless UI's Shown list proves that nothing was displayed
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data_home.h"
#include "model/preferences.h"
#include "model_fixture.h"
#include "platform/main_window.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// Reads P's file; the texts of what the read left for the caller to show.
std::vector<std::string> ReadPreferences(TNavoPreferences& P) {
  TNavoNotices notices;
  P.Load(notices);
  std::vector<std::string> texts;
  for (const TNavoNotice& notice : notices.Items()) texts.push_back(notice.Text);
  return texts;
}

// Writes P's file; true when it was written without a word for the user.
bool WritePreferences(TNavoPreferences& P) {
  TNavoNotices notices;
  const bool saved = P.Save(notices);
  // A non-fatal check, so the result of Save is still returned and the caller can assert on it.
  EXPECT_TRUE(notices.Empty());
  return saved;
}
using test::ScopedDataHome;

// A preferences file as a program of file version Version wrote it; Change may alter the
// values written.
struct StoredValues {
  // Differs from the default of 2, so a test can tell a value that was read from one that was left
  // alone.
  int32_t pointSize = 5;
  TColor color = 0x123456;
  std::string language = "English";
  int32_t zoomType = 2;
  // The builder writes this count as it stands but at most 64 entries after it: 25 gives 25
  // entries, 1 << 28 gives 64, and a negative count gives none.
  int32_t hydrostaticsCount = kHydrostaticsReportItemCount;
  int32_t fontSize = 11;
  // Second of the five placement numbers, which are stored as top, left, height, width and one
  // more.
  int32_t left = 10;
  // Written without entries, as is toolbarCount below, so a value other than 0 makes a file that
  // claims more than it holds.
  int32_t recentCount = 0;
  int32_t toolbarCount = 0;
};

// Values follow one another with no field names, so the order here must match the reader's
// exactly; one value too many or too few shifts what comes after it. Each version test marks the
// version that introduced the value, which is why a version 1 file is shorter but still has the
// later ungated values. Compressed chooses between the marked, compressed form and the bare
// values.
std::vector<uint8_t> PreferencesFile(uint8_t Version, const StoredValues& s, bool Compressed = true) {
  TNavoFileBuffer b;
  b.Add(Version);
  b.Add(s.pointSize);
  for (int i = 0; i < 9; ++i) b.Add(s.color);
  // The crease edge thickness: a version 12 file gives 3, while a version 1 file leaves the
  // default of 1.
  if (Version >= 6) b.Add(int32_t{3});
  for (int i = 0; i < 8; ++i) b.Add(s.color);
  if (Version >= 12) {
    b.Add(uint8_t{wmSolid});
    b.Add(TJPEGImage());
  }
  for (const char* folder : {"/o", "/s", "/i", "/e"}) b.Add(std::string(folder));
  b.Add(s.color);
  if (Version >= 5) b.Add(false);
  b.Add(s.recentCount);
  for (int i = 0; i < 6; ++i) b.Add(s.color);
  b.Add(s.language);
  b.Add(int32_t{12});
  // Read back as top 5, left s.left, height 600 and width 800, so the vertical value comes before
  // the horizontal one in both pairs.
  for (int32_t v : {5, s.left, 600, 800, 0}) b.Add(v);
  b.Add(s.toolbarCount);
  b.Add(s.zoomType);
  if (Version >= 4) b.Add(1.5f);
  if (Version >= 3)
    for (float f : {0.1f, 0.2f, 0.3f, 0.4f}) b.Add(f);
  // The image quality of the HTML report, 70 here against the default of 95 that older files keep.
  if (Version >= 9) b.Add(uint8_t{70});
  if (Version >= 10) b.Add(false);
  if (Version >= 11) b.Add(int32_t{coXYZ});
  b.Add(s.color);
  b.Add(s.color);
  for (int32_t v : {11, 22, 33}) b.Add(v);
  if (Version >= 2) {
    b.AddDateTime(45000.5);
    b.Add(true);
    b.Add(int32_t{uiMonth});
  }
  b.Add(s.hydrostaticsCount);
  // A count that cannot be true is written without the entries it claims.
  for (int32_t i = 0; i < std::min(s.hydrostaticsCount, 64); ++i) {
    // Counts down from the last item, so the stored order differs from the numbering and a reader
    // that ignored it would be noticed. The remainder keeps item numbers in range when more
    // entries are asked for than there are items.
    b.Add(kHydrostaticsReportItemCount - 1 - (i % kHydrostaticsReportItemCount));
    b.Add(false);
  }
  b.Add(kLoadCaseReportItemCount);
  for (int32_t i = 0; i < kLoadCaseReportItemCount; ++i) {
    b.Add(i);
    // Hides the odd items. Item 1 being hidden after a read shows that the reader reached this
    // list at the right byte.
    b.Add(i % 2 == 0);
  }
  b.Add(false);
  b.Add(s.fontSize);
  b.Add(true);
  b.Add(std::string("Arial"));
  b.Add(std::string("/c"));
  for (int i = 0; i < 6; ++i) b.Add(s.color);
  if (Version >= 8) b.Add(false);
  b.Add(false);
  // The bare form has no marker in front, which lets a test cut the file in the middle of its
  // values.
  if (!Compressed) return {b.ValidBytes().begin(), b.ValidBytes().end()};
  // Compression replaces the buffer's contents, so the bytes are taken from it afterwards and the
  // marker is put in front uncompressed.
  b.Compress();
  std::vector<uint8_t> bytes(kCompressionMarker, kCompressionMarker + kCompressionMarkerLength);
  bytes.insert(bytes.end(), b.ValidBytes().begin(), b.ValidBytes().end());
  return bytes;
}

// Makes missing parent folders first, as an output stream does not create them, and replaces the
// contents of a file that is already there.
void WriteFile(const fs::path& Path, const std::vector<uint8_t>& Bytes) {
  fs::create_directories(Path.parent_path());
  std::ofstream file(Path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

TEST(Preferences, FolderAndFileNames) {
  ScopedDataHome home;
  TNavoPreferences p(nullptr);
  EXPECT_EQ(p.UserDirectory(), (home.UserFolder() / "").string());
  EXPECT_TRUE(fs::is_directory(home.UserFolder()));
  EXPECT_EQ(p.Filename(), (home.UserFolder() / "test_model.bdt").string());
  EXPECT_EQ(fs::path(p.AutoBackupName()).extension(), ".nbm");
  // Folders that are gone fall back to the home folder, never the program's folder.
  p.SetOpenDirectory("/nonexistent/models");
  // The setter takes the missing folder without complaint; the fallback shows when the folder is
  // asked for.
  EXPECT_EQ(p.OpenDirectory(), TNavoPreferences::DefaultDirectory());
  p.SetSaveDirectory(home.Folder());
  // Set without a closing slash and returned with one, so callers can append a file name directly.
  EXPECT_EQ(p.SaveDirectory(), home.Folder() + "/");
}

TEST(Preferences, RelativeDataHomeIsIgnored) {
  ScopedDataHome home;
  ::setenv("XDG_DATA_HOME", "relative/folder", 1);
  TNavoPreferences p(nullptr);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // XDG base directory rules call for a relative XDG_DATA_HOME to be ignored in favour of
  // .local/share under the home folder.
  EXPECT_EQ(p.UserDirectory().rfind(std::string(std::getenv("HOME")) + "/.local/share/Vantrelia/", 0), 0u);
}

TEST(Preferences, SaveThenLoadGivesEveryStoredField) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  TNavoShip ship;
  TNavoPreferences& p = ship.Preferences();
  p.FPointSize = 4;
  p.FCoordinateOrder = coXYZ;
  // Counts up by one per field, so no two colours are equal and a pair swapped between writer and
  // reader would give a wrong value. The silhouette colour comes last and is set although it is
  // not stored; the reader must show its default instead.
  TColor c = 0x010203;
  for (TColor* color :
       {&p.FButtockColor, &p.FWaterlineColor, &p.FStationColor, &p.FDiagonalColor, &p.FEdgeColor, &p.FCreaseColor,
        &p.FCreaseEdgeColor, &p.FGridColor, &p.FGridFontColor, &p.FCreasePointColor, &p.FRegularPointColor,
        &p.FCornerPointColor, &p.FDartPointColor, &p.FSelectColor, &p.FLayerColor, &p.FNormalColor, &p.FUnderWaterColor,
        &p.FViewportColor, &p.FLeakPointColor, &p.FMarkerColor, &p.FCurvaturePlotColor, &p.FControlCurveColor,
        &p.FHydrostaticsFontColor, &p.FZebraStripeColor, &p.FAutoSoundingPipes, &p.FManualSoundingpipes,
        &p.FArrangementDarkHull, &p.FArrangementLightHull, &p.FArrangementTankColor, &p.FArrangementEmptyTankColor,
        &p.FArrangementRefColor, &p.FTankOpenEdgeColor, &p.FSilhouetteColor})
    *color = c++;
  p.FCreaseEdgeThickness = 3;
  p.FMaxUndoMemory = 64;
  // The fourth, fifth and sixth values are the height 0.6, the zoom type 2 and the zoom level
  // 1.25, which are compared after the read.
  p.FHTMLReportData = {0.1f, 0.2f, 0.5f, 0.6f, 2, 1.25f, 0};
  p.FTanksTransparency = 1;
  p.FLoadCaseHullTransparency = 2;
  p.FLoadCaseTankTransparency = 3;
  p.FHydrostaticsReport[hrCb].Visible = false;
  p.FLoadCaseReport[lrTanks].Visible = false;
  p.FLoadCaseIncludeProjectSettings = false;
  p.FIncludeCalculationSettings = false;
  p.FAutomaticUpdateInterval = uiDay;
  p.FPreviousUpdate = 46000.25;
  p.FContinueUpdateProcess = true;
  p.FAutoBackup = false;
  p.FShowSurfaceEdges = false;
  p.FWallpaperMode = wmWallpaper;
  p.FWallpaper = test::Fixture("preview.jpg");
  p.FHTMLLogo = test::Fixture("logo.jpg");
  p.FHTMLReportFontName = "Liberation Serif";
  p.FHTMLReportFontSize = 10;
  p.FHTMLShowTableBorders = true;
  p.FHTMLImageQuality = 80;
  // The folder used here exists, so the getters return it rather than falling back to the default
  // one.
  for (auto setter : {&TNavoPreferences::SetOpenDirectory, &TNavoPreferences::SetSaveDirectory,
                      &TNavoPreferences::SetImportDirectory, &TNavoPreferences::SetExportDirectory,
                      &TNavoPreferences::SetCriteriaDirectory})
    (p.*setter)(home.Folder() + "/");
  // Two models exist on disk and two do not. One of each is listed without its extension, so the
  // test covers both adding .nbm to a name and dropping an entry whose file is gone: four names go
  // in and two come back.
  const std::string model = home.Folder() + "/hull";
  WriteFile(model + ".nbm", {1});
  WriteFile(model + "2.nbm", {1});
  ship.Edit().RecentFiles = {model, home.Folder() + "/gone", model + "2.nbm", home.Folder() + "/gone.nbm"};
  ASSERT_TRUE(WritePreferences(p));

  // Must be made after the save; a ship made earlier would have found no file and kept the
  // defaults.
  TNavoShip reader;  // loads the file while it is made
  const TNavoPreferences& r = reader.Preferences();
  EXPECT_EQ(r.FPointSize, 4);
  EXPECT_EQ(r.FCoordinateOrder, coXYZ);
  EXPECT_EQ(r.FButtockColor, 0x010203);
  EXPECT_EQ(r.FTankOpenEdgeColor, p.FTankOpenEdgeColor);
  EXPECT_EQ(r.FArrangementRefColor, p.FArrangementRefColor);
  EXPECT_EQ(r.FViewportColor, p.FViewportColor);
  EXPECT_EQ(r.FSilhouetteColor, RGBColor(12, 42, 76));  // not stored
  EXPECT_EQ(r.FCreaseEdgeThickness, 3);
  EXPECT_EQ(r.FMaxUndoMemory, 64);
  EXPECT_FLOAT_EQ(r.FHTMLReportData.ZoomLevel, 1.25f);
  EXPECT_EQ(r.FHTMLReportData.ZoomType, 2);
  EXPECT_FLOAT_EQ(r.FHTMLReportData.Height, 0.6f);
  EXPECT_EQ(r.FLoadCaseTankTransparency, 3);
  EXPECT_EQ(r.FHydrostaticsReport, p.FHydrostaticsReport);
  EXPECT_EQ(r.FLoadCaseReport, p.FLoadCaseReport);
  EXPECT_FALSE(r.FLoadCaseIncludeProjectSettings);
  EXPECT_FALSE(r.FIncludeCalculationSettings);
  EXPECT_EQ(r.FAutomaticUpdateInterval, uiDay);
  EXPECT_DOUBLE_EQ(r.FPreviousUpdate, 46000.25);
  EXPECT_TRUE(r.FContinueUpdateProcess);
  EXPECT_FALSE(r.FAutoBackup);
  EXPECT_FALSE(r.FShowSurfaceEdges);
  EXPECT_EQ(r.FWallpaperMode, wmWallpaper);
  EXPECT_EQ(r.FWallpaper.Bytes(), p.FWallpaper.Bytes());
  EXPECT_EQ(r.FHTMLLogo.Bytes(), p.FHTMLLogo.Bytes());
  EXPECT_EQ(r.FHTMLReportFontName, "Liberation Serif");
  EXPECT_EQ(r.FHTMLReportFontSize, 10);
  EXPECT_TRUE(r.FHTMLShowTableBorders);
  EXPECT_EQ(r.FHTMLImageQuality, 80);
  EXPECT_EQ(reader.Preferences().OpenDirectory(), home.Folder() + "/");
  EXPECT_EQ(reader.Preferences().CriteriaDirectory(), home.Folder() + "/");
  // The ones whose model exists, by their full names.
  EXPECT_EQ(reader.Edit().RecentFiles, (std::vector<std::string>{model + ".nbm", model + "2.nbm"}));
  EXPECT_EQ(r.LanguageFile(), "English");
  EXPECT_TRUE(ui->Shown.empty());
}

// Reads the same values as versions 1, 12 and 13: the first lacks the gated ones, the second has
// them all, and the third is newer than the reader accepts.
TEST(Preferences, OlderFilesKeepTheDefaultsOfWhatTheyLack) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  TNavoPreferences p(nullptr);
  WriteFile(p.Filename(), PreferencesFile(1, {}));
  EXPECT_TRUE(ReadPreferences(p).empty());
  EXPECT_EQ(p.FPointSize, 5);
  EXPECT_EQ(p.FButtockColor, 0x123456);
  EXPECT_EQ(p.FCreaseEdgeThickness, 1);
  EXPECT_EQ(p.FWallpaperMode, wmGradient);
  EXPECT_TRUE(p.FAutoBackup);
  EXPECT_FLOAT_EQ(p.FHTMLReportData.ZoomLevel, 0.0f);
  EXPECT_FLOAT_EQ(p.FHTMLReportData.Top, 0.0f);
  EXPECT_EQ(p.FHTMLImageQuality, 95);
  EXPECT_TRUE(p.FIncludeCalculationSettings);
  EXPECT_EQ(p.FCoordinateOrder, coZXY);
  EXPECT_EQ(p.FAutomaticUpdateInterval, uiWeek);
  EXPECT_TRUE(p.FShowSurfaceEdges);
  EXPECT_EQ(p.FHTMLReportFontName, "Arial");  // read after the gated items
  // The builder stores the last item number first, so finding hrTpcm in slot 0 shows that the
  // order of the file is kept.
  EXPECT_EQ(p.FHydrostaticsReport[0].Item, hrTpcm);
  EXPECT_TRUE(ui->Shown.empty());

  TNavoPreferences q(nullptr);
  WriteFile(q.Filename(), PreferencesFile(12, {}));
  EXPECT_TRUE(ReadPreferences(q).empty());
  EXPECT_EQ(q.FCreaseEdgeThickness, 3);
  EXPECT_EQ(q.FCoordinateOrder, coXYZ);
  EXPECT_EQ(q.FHTMLImageQuality, 70);
  EXPECT_EQ(q.FAutomaticUpdateInterval, uiMonth);

  // Version 13 is passed over whole and without a notice: the file holds point size 5 and font
  // Arial, yet the defaults 2 and Times New Roman remain.
  TNavoPreferences later(nullptr);
  WriteFile(later.Filename(), PreferencesFile(13, {}));
  EXPECT_TRUE(ReadPreferences(later).empty());
  EXPECT_EQ(later.FPointSize, 2);
  EXPECT_EQ(later.FButtockColor, 0);
  EXPECT_EQ(later.FHTMLReportFontName, "Times New Roman");
}

// A value outside its range is replaced on its own, without a notice and without giving up the
// rest of the file: font size 0 becomes 8 and zoom type 7 becomes 3, while the font name after
// them is read as stored.
TEST(Preferences, ValuesOutOfTheirRange) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  StoredValues s;
  // The 25 entries are really present, so the reader has to step over them even though it then
  // keeps the default report.
  s.hydrostaticsCount = 25;
  s.fontSize = 0;
  s.zoomType = 7;
  TNavoPreferences p(nullptr);
  WriteFile(p.Filename(), PreferencesFile(12, s));
  EXPECT_TRUE(ReadPreferences(p).empty());
  // Never loaded, so it holds the constructor's values even though a file now exists.
  TNavoPreferences defaults(nullptr);
  EXPECT_EQ(p.FHydrostaticsReport, defaults.FHydrostaticsReport);
  EXPECT_EQ(p.FLoadCaseReport[1].Visible, false);  // the next item is still read in step
  EXPECT_EQ(p.FHTMLReportFontSize, 8);
  EXPECT_EQ(p.FHTMLReportData.ZoomType, 3);
  EXPECT_EQ(p.FHTMLReportFontName, "Arial");
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(Preferences, LanguageMustBeAPlainExistingName) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  // Dutch is a plain word, so it tests that the language must exist; the names with separators or
  // a line break test the form. All of them end as English, and none produces a notice.
  for (const char* name : {"Dutch", "../../etc/passwd", "/etc/passwd", "Languages\\x", "a\nb", ""}) {
    StoredValues s;
    s.language = name;
    TNavoPreferences p(nullptr);
    WriteFile(p.Filename(), PreferencesFile(12, s));
    EXPECT_TRUE(ReadPreferences(p).empty());
    EXPECT_EQ(p.LanguageFile(), "English") << name;
  }
  EXPECT_TRUE(IsPlainLanguageName("Nederlands"));
  EXPECT_FALSE(IsPlainLanguageName(".."));
}

// Stands in for the program's window: it keeps the bounds and state it is given, reports one
// docked toolbar, and notes each toolbar placed as its name and position, such as "File 3,4".
class FakeMainWindow : public TNavoMainWindow {
 public:
  int32_t Left() const override { return FBounds[0]; }
  int32_t Top() const override { return FBounds[1]; }
  int32_t Width() const override { return FBounds[2]; }
  int32_t Height() const override { return FBounds[3]; }
  TNavoWindowState WindowState() const override { return FState; }
  void SetWindowState(TNavoWindowState State) override { FState = State; }
  void SetBounds(int32_t L, int32_t T, int32_t W, int32_t H) override { FBounds = {L, T, W, H}; }
  bool HasToolbarDock() const override { return true; }
  std::vector<TNavoToolbarPlacement> Toolbars() const override { return {{"File", true, 3, 4, 100, 20, true}}; }
  // Leaves no trace, so a toolbar that was floated instead of placed would be missing from Placed.
  void FloatToolbar(const std::string&, int32_t, int32_t, int32_t, int32_t) override {}
  void PlaceToolbar(const std::string& Name, bool, int32_t L, int32_t T, int32_t, int32_t) override {
    Placed.push_back(Name + " " + std::to_string(L) + "," + std::to_string(T));
  }
  std::vector<uint8_t> PreviewJpeg() const override { return {}; }
  // Left, top, width and height, which is not the order the file uses.
  std::array<int32_t, 4> FBounds{0, 0, 0, 0};
  TNavoWindowState FState = wsNormal;
  std::vector<std::string> Placed;
};

TEST(Preferences, MainWindowOffTheScreenComesBackAtTheEdge) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  FakeMainWindow window;
  SetMainWindow(&window);
  StoredValues s;
  s.left = 5000;  // beyond the 1920 pixels of the screen
  TNavoPreferences p(nullptr);
  WriteFile(p.Filename(), PreferencesFile(12, s));
  EXPECT_TRUE(ReadPreferences(p).empty());
  // From the stored 5, 5000, 600 and 800 only the left edge changes, to 0; top, width and height
  // stay as stored.
  EXPECT_EQ(window.FBounds, (std::array<int32_t, 4>{0, 5, 800, 600}));
  // Saved with the window: placement and toolbars come back.
  window.FBounds = {30, 40, 1000, 700};
  ASSERT_TRUE(WritePreferences(p));
  // Zeroed so that the bounds checked below can have come only from the file.
  window.FBounds = {};
  EXPECT_TRUE(ReadPreferences(p).empty());
  // Uninstalled before the window goes out of scope, so the shared pointer does not outlive it.
  SetMainWindow(nullptr);
  EXPECT_EQ(window.FBounds, (std::array<int32_t, 4>{30, 40, 1000, 700}));
  // A single entry, because the first file had a toolbar count of 0 and placed nothing; this one
  // comes from the saved list.
  EXPECT_EQ(window.Placed, std::vector<std::string>{"File 3,4"});
}

// Covers a program that reads its preferences before it has a window: the stored placement must
// wait in the preferences until it is asked for.
TEST(Preferences, AWindowInstalledAfterReadingIsPlacedOnRequest) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  FakeMainWindow window;
  TNavoPreferences p(nullptr);
  SetMainWindow(&window);
  EXPECT_FALSE(p.PlaceMainWindow());  // no file read yet: the program's first run
  window.FBounds = {30, 40, 1000, 700};
  ASSERT_TRUE(WritePreferences(p));
  SetMainWindow(nullptr);
  // Read while no window is installed, as a program reads its preferences before it
  // makes its main window.
  EXPECT_TRUE(ReadPreferences(p).empty());
  FakeMainWindow later;
  // With no window installed the request fails but must not use up the placement, since the next
  // call still applies it.
  EXPECT_FALSE(p.PlaceMainWindow());
  SetMainWindow(&later);
  EXPECT_TRUE(p.PlaceMainWindow());
  SetMainWindow(nullptr);
  EXPECT_EQ(later.FBounds, (std::array<int32_t, 4>{30, 40, 1000, 700}));
  EXPECT_EQ(later.Placed, std::vector<std::string>{"File 3,4"});
}

TEST(Preferences, MissingUnreadableOrDamagedFilesGiveTheDefaults) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  {
    TNavoPreferences p(nullptr);
    EXPECT_TRUE(ReadPreferences(p).empty());  // no file: defaults, no message
    EXPECT_EQ(p.FPointSize, 2);
    EXPECT_TRUE(ui->Shown.empty());
  }
  {
    TNavoPreferences p(nullptr);
    fs::create_directories(p.Filename());  // exists but cannot be read as a file
    const std::vector<std::string> notices = ReadPreferences(p);
    EXPECT_EQ(p.FPointSize, 2);
    // The caller shows it: the preferences show nothing.
    EXPECT_TRUE(ui->Shown.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(".bdt"), std::string::npos);
    // Cleared away so that the damaged files below can be written under the same name.
    fs::remove(p.Filename());
  }
  const std::vector<uint8_t> valid = PreferencesFile(12, {});
  // Cut from the uncompressed form, so the missing half costs values rather than breaking a
  // compressed stream.
  const std::vector<uint8_t> plain = PreferencesFile(12, {}, false);
  std::vector<uint8_t> damaged = valid;
  // Starts at byte 12, leaving the opening bytes alone. XOR with a value other than zero changes
  // each byte it touches, so the damage is certain.
  for (size_t i = 12; i < damaged.size(); i += 2) damaged[i] ^= 0xA5;
  StoredValues tooMany;
  // The largest count an int32_t can hold, with no names behind it; a reader that reserved room by
  // the count alone would ask for far too much memory.
  tooMany.recentCount = std::numeric_limits<int32_t>::max();
  StoredValues negative;
  negative.toolbarCount = -1;
  StoredValues bigReport;
  bigReport.hydrostaticsCount = 1 << 28;
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"damaged stream", damaged},
      {"cut short", std::vector<uint8_t>(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain.size() / 2))},
      {"recent files", PreferencesFile(12, tooMany)},
      {"toolbars", PreferencesFile(12, negative)},
      {"report entries", PreferencesFile(12, bigReport)}};
  // Each case must give the defaults as a whole, and exactly one notice.
  for (const auto& [label, bytes] : files) {
    WriteFile(TNavoPreferences(nullptr).Filename(), bytes);
    ui->Shown.clear();
    TNavoShip next;  // start-up goes on
    // Point size and colours stand at the very front of the file, ahead of the bad counts, so
    // finding 2 and 0 here instead of 5 and 0x123456 shows that values from a failed read are not
    // kept.
    EXPECT_EQ(next.Preferences().FPointSize, 2) << label;
    EXPECT_EQ(next.Preferences().FButtockColor, 0) << label;
    // Kept by the model's edit object until the program's takes its place and shows it.
    EXPECT_TRUE(ui->Shown.empty()) << label;
    EXPECT_EQ(next.Edit().Notices().Items().size(), 1u) << label;
  }
}

TEST(Preferences, SaveFailureNamesTheFile) {
  ScopedHeadlessUi ui;
  ScopedDataHome home;
  TNavoPreferences p(nullptr);
  // Holding a subfolder, it cannot be taken away by a plain remove either, so the save has to
  // fail.
  fs::create_directories(fs::path(p.Filename()) / "blocked");  // a folder where the file should go
  TNavoNotices notices;
  // Calls Save directly, because WritePreferences expects that there are no notices.
  EXPECT_FALSE(p.Save(notices));
  EXPECT_TRUE(ui->Shown.empty());  // the caller shows it
  ASSERT_EQ(notices.Items().size(), 1u);
  EXPECT_EQ(notices.Items()[0].Text,
            "Could not save program preferences to the following location:\r\n" + p.Filename());
}

TEST(Preferences, OldBackupsArePruned) {
  ScopedDataHome home;
  TNavoPreferences p(nullptr);
  const fs::path folder = home.UserFolder();
  const auto now = fs::file_time_type::clock::now();
  // The files are a minute apart, so their order by age is certain. Names ending in 10 to 29 are
  // the newest 20 and stay; those ending in 30 to 34 go.
  for (int i = 0; i < 25; ++i) {
    const fs::path file = folder / ("4600012345" + std::to_string(10 + i) + ".nbm");
    WriteFile(file, {1});
    fs::last_write_time(file, now - std::chrono::minutes(i));
  }
  const fs::path old = folder / "460001234599.nbm";
  WriteFile(old, {1});
  // One hour more than seven days, and older than the 25 files above.
  fs::last_write_time(old, now - std::chrono::hours(169));
  WriteFile(folder / "hull.nbm", {1});
  // Far older than the backups but named like a user's model, so its age must not count against
  // it.
  fs::last_write_time(folder / "hull.nbm", now - std::chrono::hours(1000));
  p.DeleteOldBackups();
  int backups = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("4600012345", 0) == 0) ++backups;
  EXPECT_EQ(backups, 20);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(folder / "hull.nbm"));
  EXPECT_TRUE(fs::exists(folder / "460001234510.nbm"));   // newest kept
  EXPECT_FALSE(fs::exists(folder / "460001234534.nbm"));  // 21st newest gone
}

// Only files named as the backups are named go, and only from the program's own folder:
// where that folder cannot be made, nothing is pruned and the answer says so.
TEST(Preferences, PruningLeavesFilesThatAreNotBackups) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(200);
  // Sets the time after writing, since the write itself would make the file new again.
  auto oldFile = [&](const fs::path& File) {
    WriteFile(File, {1});
    fs::last_write_time(File, old);
  };
  {
    ScopedDataHome home;
    TNavoPreferences p(nullptr);
    const fs::path folder = home.UserFolder();
    // Near misses of a backup's name: four digits, a leading zero, seventeen digits, a letter
    // among the digits, and the extension in capitals. The eight digits of 46000123 below do
    // match, and that file goes on age alone, as there are too few files to reach the limit of 20.
    const char* kept[] = {"2024.nbm", "1999.nbm", "0460001234.nbm", "46000123456789012.nbm", "46000a1.nbm",
                          "46000123.NBM"};
    for (const char* name : kept) oldFile(folder / name);
    oldFile(folder / "46000123.nbm");
    EXPECT_EQ(p.DeleteOldBackups(), bpPruned);
    for (const char* name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(folder / "46000123.nbm"));
  }
  {
    // A file where the program's folder should be: the data folder itself is the
    // fallback, and its files stay.
    ScopedDataHome home;
    // Must happen before the preferences are made, so that they find the name taken and fall back
    // to the data folder.
    WriteFile(home.UserFolder(), {1});
    const fs::path data(home.Folder());
    // The second name is one that pruning would accept in the program's own folder; here it must
    // stay because of where it lies.
    for (const char* name : {"1999.nbm", "4600012345.nbm"}) oldFile(data / name);
    TNavoPreferences p(nullptr);
    EXPECT_EQ(p.UserDirectory(), home.Folder() + "/");
    EXPECT_EQ(p.DeleteOldBackups(), bpNoBackupFolder);
    EXPECT_TRUE(fs::exists(data / "1999.nbm"));
    EXPECT_TRUE(fs::exists(data / "4600012345.nbm"));
    p.FAutoBackup = true;
    EXPECT_TRUE(ReadPreferences(p).empty());
    EXPECT_EQ(p.BackupPruning(), bpNoBackupFolder);
    // The message names the folder concerned, so the user can tell where backups are not being
    // pruned.
    EXPECT_NE(p.BackupPruningMessage().find(home.Folder()), std::string::npos) << p.BackupPruningMessage();
    EXPECT_TRUE(fs::exists(data / "4600012345.nbm"));
  }
}

// A preferences file with every field away from its default, as saved with and without a
// main window.
std::vector<uint8_t> SavedPreferences(TNavoMainWindow* Window) {
  // A data home of its own for each call, so the second save does not start from the file the
  // first one left.
  ScopedDataHome home;
  TNavoShip ship;
  TNavoPreferences& p = ship.Preferences();
  p.FPointSize = 4;
  p.FCoordinateOrder = coXYZ;
  p.FButtockColor = 0x010203;
  p.FTankOpenEdgeColor = 0x040506;
  p.FCreaseEdgeThickness = 3;
  p.FMaxUndoMemory = 64;
  p.FHTMLReportData = {0.1f, 0.2f, 0.5f, 0.6f, 2, 1.25f, 0};
  p.FHydrostaticsReport[hrCb].Visible = false;
  p.FLoadCaseReport[lrTanks].Visible = false;
  p.FAutomaticUpdateInterval = uiDay;
  p.FPreviousUpdate = 46000.25;
  p.FContinueUpdateProcess = true;
  p.FAutoBackup = false;
  p.FWallpaperMode = wmWallpaper;
  p.FWallpaper = test::Fixture("preview.jpg");
  p.FHTMLLogo = test::Fixture("logo.jpg");
  p.FHTMLReportFontName = "Liberation Serif";
  p.FHTMLImageQuality = 80;
  // Fixed paths rather than ones under the data home, so the saved bytes do not vary with where
  // the test runs.
  p.SetOpenDirectory("/models/open/");
  p.SetSaveDirectory("/models/save/");
  p.SetImportDirectory("/models/import/");
  p.SetExportDirectory("/models/export/");
  p.SetCriteriaDirectory("/");  // an existing folder is written as it is
  p.SetLanguageFile("English");
  ship.Edit().RecentFiles = {"/models/hull", "/models/barge"};
  // Installed just for the save, so the two calls differ only in the window part of the file.
  SetMainWindow(Window);
  const bool saved = WritePreferences(p);
  SetMainWindow(nullptr);
  EXPECT_TRUE(saved);
  TNavoFileBuffer file;
  file.LoadFromFile(p.Filename());
  // Compared after decompression, so a compressor that packs the same values differently does not
  // fail the test.
  file.Decompress();
  return test::Bytes(file);
}

// Guards the stored format itself: a round trip would still pass if writer and reader changed
// together, but a comparison with recorded bytes does not.
TEST(Preferences, SavedBytesAreAsRecorded) {
  ScopedHeadlessUi ui;
  FakeMainWindow window;
  window.FBounds = {30, 40, 1000, 700};
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"without window", SavedPreferences(nullptr)}, {"with window", SavedPreferences(&window)}};
  const test::RecordedBytes recorded("preferences.bin");
  // Catches a recorded entry that is no longer compared; a name missing from the record is
  // reported by the lookup below.
  EXPECT_EQ(recorded.Count(), files.size());
  for (const auto& [name, bytes] : files) EXPECT_EQ(bytes, recorded[name]) << name;
}

}  // namespace
}  // namespace navo
