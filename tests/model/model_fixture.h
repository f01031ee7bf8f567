// Shared pieces of the model's tests: a recording viewport, the JPEG fixtures, a model
// holding every kind of part, and reading a buffer's bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/coordinates.h"
#include "model/ship.h"
#include "model/stand_ins/edit.h"
#include "platform/ui.h"

namespace navo::testing {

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

// Colours of new weight groups from a fixed seed, so runs repeat.
inline void SeedColors(TNavoShip& Ship, uint32_t Seed = 7) {
  auto generator = std::make_shared<std::mt19937>(Seed);
  Ship.RandomSource = [generator](int32_t Range) {
    return std::uniform_int_distribution<int32_t>(0, Range - 1)(*generator);
  };
}

// A model with every kind of part the code holds, set away from the defaults.
inline void FillModel(TNavoShip& Ship) {
  SeedColors(Ship);
  TNavoSubdivisionSurface& hull = Ship.Surface();
  hull.Layer(0).FDescription = "Hull";
  hull.Layer(0).FThickness = 12.5f;
  hull.AddNewLayer();
  hull.Layer(1).FUseInHydrostatics = false;
  hull.Layer(1).FSymmetric = false;
  for (int i = 0; i < 6; ++i)
    hull.AddControlPoint(MakePoint(static_cast<float>(i), static_cast<float>(i % 2), 0.5f * static_cast<float>(i)));
  hull.ControlPoint(2)->FLocked = true;
  hull.AddControlEdge(0, 1, true);
  hull.AddControlEdge(1, 2, false);
  hull.AddControlEdge(2, 3, true);
  hull.AddControlFace({0, 1, 2, 3}, 0);
  hull.AddControlFace({2, 3, 4, 5}, 1);
  hull.AddControlCurve({0, 1, 2});
  Ship.SetActiveControlPoint(hull.ControlPoint(4));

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
    auto envelope = std::make_unique<TNavoEnvelope>();
    envelope->FEnvelopeType = type;
    p.AddEnvelope(std::move(envelope));
  }
  p.SortEnvelopes();

  Ship.AddStation()->FDescription = "Station 10";
  Ship.AddStandIn(Ship.Buttocks())->FDescription = "Buttock 2";
  Ship.AddStandIn(Ship.Waterlines())->FDescription = "Waterline 1";
  Ship.AddStandIn(Ship.Diagonals())->FDescription = "Diagonal 1";
  Ship.NewMarker()->FDescription = "Marker";
  Ship.AddStandIn(Ship.BackgroundImages())->FDescription = "Body plan";
  Ship.AddStandIn(Ship.FlowLines())->FDescription = "Flow line";
  Ship.AddStandIn(Ship.WindSilhouettes())->FDescription = "Silhouette";
  Ship.AddStandIn(Ship.CFDMeshes())->FDescription = "Panel mesh";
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

}  // namespace navo::testing
