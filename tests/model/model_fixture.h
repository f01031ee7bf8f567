// Shared pieces of the model's tests: a recording viewport, the JPEG fixtures, a model
// holding every kind of part, and reading a buffer's bytes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/coordinates.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "platform/ui.h"

namespace navo::test {

class RecordingViewport : public TNavoModelViewport {
 public:
  float Zoom() const override { return FZoom; }
  float PanX() const override { return FPanX; }
  float PanY() const override { return 0.0f; }
  void ZoomExtents() override { ++ZoomExtentsCount; }
  void Refresh() override { ++RefreshCount; }
  bool WireFrame() const override { return FWireFrame; }
  void ResetBackgroundImage() override { ++ResetBackgroundCount; }
  TNavoViewportWallpaperMode WallpaperMode() const override { return FMode; }
  void SetWallpaperMode(TNavoViewportWallpaperMode Mode) override { FMode = Mode; }
  void SetWallpaper(const TJPEGImage&) override { ++WallpaperCount; }
  void SetColor(TColor Color) override { FColor = Color; }

  float FZoom = 1.0f;
  float FPanX = 0.0f;
  bool FWireFrame = true;
  TNavoViewportWallpaperMode FMode = wmSolid;
  TColor FColor = 0;
  int ZoomExtentsCount = 0, RefreshCount = 0, ResetBackgroundCount = 0, WallpaperCount = 0;
};

// The texts the model handed its edit object, taken from it as a window would show them:
// without the command library the edit object keeps them (TNavoShipEdit::Notify).
inline std::vector<std::string> TakeNotices(TNavoShip& Ship) {
  std::vector<std::string> texts;
  for (const TNavoNotice& notice : Ship.Edit().Notices().Take()) texts.push_back(notice.Text);
  return texts;
}

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline TJPEGImage Fixture(const char* Name) {
  TJPEGImage image;
  EXPECT_TRUE(image.LoadFromBytes(ReadFileBytes(std::string(NAVO_TEST_DATA_DIR) + "/model/" + Name))) << Name;
  return image;
}

inline std::vector<uint8_t> Bytes(const TNavoFileBuffer& Buffer) {
  return {Buffer.ValidBytes().begin(), Buffer.ValidBytes().end()};
}

// The bytes of Ship's project settings record as written at Version with Preview.
inline std::vector<uint8_t> SettingsRecordBytes(TNavoShip& Ship, TNavoFileVersion Version, const TJPEGImage* Preview) {
  Ship.SetFileVersion(Version);
  TNavoFileBuffer buffer;
  buffer.SetVersion(Version);
  Ship.ProjectSettings().SaveBinary(buffer, Preview);
  return Bytes(buffer);
}

// Records as they were written when the fixture in tests/data/model/records/ was made:
// reworking a writer or reader must not move one byte of what users' files hold.
// Recorded is a sequence of entries: a name (string), a byte count (Int32) and the bytes.
class RecordedBytes {
 public:
  explicit RecordedBytes(const std::string& Name) {
    const std::vector<uint8_t> file = ReadFileBytes(std::string(NAVO_TEST_DATA_DIR) + "/model/records/" + Name);
    EXPECT_FALSE(file.empty()) << Name;
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(file));
    while (buffer.BytesLeft() > 0 && !buffer.Error()) {
      std::string entry;
      int32_t n = 0;
      buffer.Load(entry);
      buffer.Load(n);
      std::vector<uint8_t> bytes(static_cast<size_t>(std::clamp(n, 0, buffer.BytesLeft())));
      buffer.Load(bytes.data(), static_cast<int32_t>(bytes.size()));
      FEntries.emplace_back(entry, std::move(bytes));
    }
    EXPECT_FALSE(buffer.Error()) << Name;
  }
  // The bytes recorded under Entry; empty when there are none.
  std::vector<uint8_t> operator[](const std::string& Entry) const {
    for (const auto& [name, bytes] : FEntries)
      if (name == Entry) return bytes;
    ADD_FAILURE() << "no recorded entry " << Entry;
    return {};
  }
  size_t Count() const { return FEntries.size(); }

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> FEntries;
};

// Colours of new weight groups from a fixed seed, so runs repeat.
inline void SeedColors(TNavoShip& Ship, uint32_t Seed = 7) {
  auto generator = std::make_shared<std::mt19937>(Seed);
  Ship.RandomSource = [generator](int32_t Range) {
    return std::uniform_int_distribution<int32_t>(0, Range - 1)(*generator);
  };
}

// A traced flow line as a file holds it: started in the profile at (12.5, 1.25), three
// points, the middle one a knuckle, built and selected.
inline TNavoFlowline* AddStoredFlowLine(TNavoShip& Ship) {
  TNavoFileBuffer record;
  record.Add(12.5f);
  record.Add(1.25f);
  record.Add(static_cast<int32_t>(fvProfile));
  record.Add(true);
  record.Add(true);
  record.Add(int32_t{3});
  for (const T3DCoordinate& p : {MakePoint(12.5f, 4.0f, 1.25f), MakePoint(8.0f, 4.5f, 1.5f), MakePoint(2.0f, 3.0f, 2.0f)}) {
    record.Add(p);
    record.Add(p.X == 8.0f);
  }
  TNavoFlowline* line = Ship.AddFlowLine();
  line->LoadBinary(record);
  return line;
}

// The bytes of a flow line's record.
inline std::vector<uint8_t> FlowLineRecord(const TNavoFlowline& Line) {
  TNavoFileBuffer record;
  Line.SaveBinary(record);
  return {record.ValidBytes().begin(), record.ValidBytes().end()};
}

// A model with every kind of part the code holds, set away from the defaults.
inline void FillModel(TNavoShip& Ship) {
  SeedColors(Ship);
  TNavoSubdivisionSurface& hull = Ship.Surface();
  TNavoSubdivisionLayer* shell = hull.GetLayer(0);
  shell->SetName("Hull");
  shell->Thickness = 12.5f;
  TNavoSubdivisionLayer* deck = hull.AddNewLayer();
  deck->SetName("Deck");
  deck->SetUseInHydrostatics(false);
  deck->SetSymmetric(false);
  std::vector<TNavoSubdivisionControlPoint*> c;
  for (int i = 0; i < 6; ++i)
    c.push_back(hull.AddControlPoint(
        MakePoint(static_cast<float>(i), static_cast<float>(i % 2), 0.5f * static_cast<float>(i))));
  c[2]->SetLocked(true);
  hull.AddControlFace({c[0], c[1], c[2], c[3]}, true, shell);
  hull.AddControlFace({c[2], c[3], c[4], c[5]}, true, deck);
  hull.EdgeExists(c[0], c[1])->SetCrease(true);
  hull.EdgeExists(c[2], c[3])->SetCrease(true);
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&hull);
  for (int i = 0; i < 3; ++i) curve->AddPoint(c[static_cast<size_t>(i)]);
  hull.AddControlCurve(std::move(curve));
  Ship.SetActiveControlPoint(c[4]);

  Ship.SetPrecision(fpHigh);
  Ship.Display().SetShowControlNet(false);
  Ship.Display().SetModelView(mvBoth);
  Ship.Display().SetCursorIncrement(0.25f);
  Ship.Display().FShowHydrostLCF = false;
  Ship.Display().SetShowLeakPointsOnly(true);

  TNavoProjectSettings& p = Ship.ProjectSettings();
  p.SetProjectName("Test barge");
  p.SetProjectDesigner("Designer");
  p.SetProjectComment("Comment");
  p.SetProjectFileCreatedBy("Author");
  p.SetProjectLength(80.0f);
  p.SetProjectBeam(12.0f);
  p.SetProjectDraft(4.5f);
  p.SetProjectWaterRelativeDensity(1.0f);
  p.SetUseDefaultMainframeLocation(false);
  p.SetProjectMainframeLocation(38.0f);
  p.FHeaderText = "Header";
  p.FFooterText = "Footer";
  p.FKelvanoidLogo = Fixture("logo.jpg");
  p.FStabTrims = {0.0f, 1.5f};
  p.FDisplacements = {100.0f, 200.0f};
  p.FHeelingSide = hhStarboard;
  p.FPreferredTankDescription = tdDescription;
  p.FWavesettings.FEnabled = true;
  p.FWavesettings.FWaveLength = 80.0f;
  p.FShellThicknessCompensation = fhActualThickness;
  p.FTankCalibrationMode = tmCalibration;
  p.FGrainStowageFactor = gsLongTons;
  p.FUseReadOutPoints = true;
  p.FReadoutPoints = {10.0f, 20.0f};
  for (const char* name : {"IMO A.749", "Own criteria"}) {
    auto section = std::make_unique<TNavoStoredCriterionSection>();
    section->FDescription = name;
    p.AddCriteria(std::move(section));
  }
  p.FGrainCriteria = std::make_unique<TNavoStoredCriterionSection>();
  p.FGrainCriteria->FDescription = "Grain";
  p.FAdditionalCriteria = std::make_unique<TNavoStoredCriterionSection>();
  p.FAdditionalCriteria->FDescription = "Additional";
  for (int i = 0; i < 2; ++i) {
    auto mark = std::make_unique<TNavoDraftMark>(&Ship);
    mark->FDescription = i == 0 ? "Aft" : "Fore";
    mark->FLocation = i == 0 ? 1.0f : 79.0f;
    p.AddDraftMark(std::move(mark));
  }
  for (int type : {3, 1}) {
    auto envelope = std::make_unique<TNavoEnvelope>(&Ship);
    envelope->SetEnvelopeType(static_cast<TNavoEnvelopeType>(type));
    envelope->Add(0.0f, 100.0f * static_cast<float>(type));
    envelope->Add(80.0f, 50.0f);
    p.AddEnvelope(std::move(envelope));
  }
  p.SortEnvelopes();

  // Cuts as stored: a station with its curve, the others not yet built.
  TNavoIntersection* station = Ship.AddIntersection(fiStation, {1, 0, 0, -10});
  auto section = std::make_unique<TNavoSpline>();
  for (const T3DCoordinate& q : {MakePoint(10, 0, 0), MakePoint(10, 3, 0.5f), MakePoint(10, 4, 3)}) section->Add(q);
  section->SetKnuckle(1, true);
  station->Add(std::move(section));
  station->FShowCurvature = true;
  Ship.AddIntersection(fiButtock, {0, 1, 0, -2});
  Ship.AddIntersection(fiWaterline, {0, 0, 1, -1});
  Ship.AddIntersection(fiDiagonal, {0, 1, 1, -2});
  TNavoMarker* marker = Ship.NewMarker();
  for (const T3DCoordinate& q : {MakePoint(0, 1, 2), MakePoint(20, 3, 2.5f), MakePoint(40, 4, 3)}) marker->Curve().Add(q);
  marker->SetSelected(true);
  // A picture in each of three views, with placements that differ in every field.
  const char* pictures[] = {"logo.jpg", "preview.jpg", "logo.jpg"};
  for (int32_t i = 0; i < 3; ++i) {
    TNavoBackgroundImageData* image =
        Ship.BackgroundImages().Add(std::make_unique<TNavoBackgroundImageData>(&Ship));
    image->Clear();
    image->FAssignedView = static_cast<TNavoViewType>(i);
    image->FImageData = Fixture(pictures[i]);
    image->FQuality = 60 + i;
    image->FOrigin = {10 + i, -20 - i};
    image->FXScale = 0.01f * (i + 1);
    image->FYScale = 0.02f * (i + 1);
    image->FSameXYScale = i == 1;
    image->FImageType = i == 2 ? biSilhouette : biHull;
    image->FBlendingValue = 100 + i;
    image->FTransparent = i != 0;
    image->FTransparentColor = 0x123456 + i;
    image->FNonTransparentColor = i == 0 ? -1 : 0x00FF00;
    image->FTolerance = 10 * i;
    image->FVisible = i != 1;
  }
  AddStoredFlowLine(Ship);
  Ship.AddWindSilhouette()->SetDescription("Silhouette");
  Ship.AddCFDMesh()->FDescription = "Panel mesh";
  TNavoCriticalPoint* opening = Ship.AddCriticalPoint();
  opening->FPointType = ctDownFlooding;
  opening->FPoint = MakePoint(40.0f, 5.0f, 6.0f);
  opening->FDescription = "Vent";
  TNavoCriticalPoint* connection = Ship.AddCriticalPoint();
  connection->FPointType = ctTankConnection;
  connection->FDescription = "Pipe";

  TNavoWeightGroup* cargo = Ship.AddWeightGroup();
  cargo->SetDescription("Cargo");
  cargo->SetWeightGroupType(pdWaterBallast);
  cargo->SetUserDefinedPermeability(0.7f);
  cargo->FActive = true;
  cargo->FWeightGroupCargoType = wtCrane;
  cargo->SetTanksVisible(false);
}

}  // namespace navo::test
