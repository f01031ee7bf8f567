// The model's tanks: it owns them, is the host they are cut from and report their
// changes to, keeps the display settings of tanks and the model's tank arrangement, and
// writes them all as the tank list's block of the model file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"
#include "model/model_tank.h"
#include "ship/block_transfer.h"
#include "tanks/box_compartment.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank.h"
#include "tanks/tank_external.h"
#include "tanks/tank_host.h"

namespace navo {

class TNavoShip;
class TNavoTankList;
struct TNavoTextLoadCase;
class TNavoViewportInterface;

class TNavoTankListDisplay {
 public:
  explicit TNavoTankListDisplay(TNavoTankList* Owner = nullptr) : FOwner(Owner) {}
  // Each setter stores a change, redraws the model when it has tanks and marks it
  // changed; hiding the tanks also empties the selection of tanks.
  void SetShowTanks(bool Value);
  void SetShowSoundingPipes(bool Value);
  void SetShowTransparent(bool Value);
  void SetShowTankNames(bool Value);
  void Clear() { FShowTanks = FShowSoundingPipes = FShowTransparent = FShowTanknames = true; }
  void Transfer(TNavoBlockTransfer& T) {
    T.Field(FShowTanks);
    T.Field(FShowSoundingPipes);
    T.Field(FShowTransparent);
    T.Field(FShowTanknames);
  }

  bool FShowTanks = true;
  bool FShowSoundingPipes = true;
  bool FShowTransparent = true;
  bool FShowTanknames = true;

 private:
  void Changed(bool& Field, bool Value);

  TNavoTankList* FOwner;
};

// What a tank-list file import did: the tanks and the groups it added (described with
// "#"), the compartments whose external geometry the file could not carry, or why the
// file was refused.
struct TNavoTankImportReport {
  int32_t Tanks = 0;
  std::vector<std::string> AddedGroups;
  std::vector<std::string> MissingExternalGeometry;
  std::string Message;
};

// What the text import did: the tanks and the load cases it made, or the line that
// failed and why.
struct TNavoTankTextImportReport {
  int32_t Tanks = 0;
  int32_t LoadCases = 0;
  int32_t Line = 0;
  std::string Message;
};

// Makes the arrangement a new tank list holds: the arrangement views install one that
// keeps views; without it the list keeps the arrangement without views.
using TNavoTankArrangementMaker = std::function<std::unique_ptr<TNavo2DTankArrangement>(TNavoShip&)>;
void SetTankArrangementMaker(TNavoTankArrangementMaker Maker);

class TNavoTankList : public TNavoTankHost {
 public:
  explicit TNavoTankList(TNavoShip* Owner);
  ~TNavoTankList() override;
  TNavoTankList(const TNavoTankList&) = delete;
  TNavoTankList& operator=(const TNavoTankList&) = delete;

  // Frees every tank (which leaves the selection), resets the display settings, ends any
  // suppression of rebuilding and clears the tank arrangement.
  void Clear();
  int32_t NumberOfTanks() const { return static_cast<int32_t>(FItems.size()); }
  // The tank at Index; nil outside the list.
  TNavoTank* Tank(int32_t Index) const;
  // Position of Tank in the list; -1 when it is not listed.
  int32_t IndexOf(const TNavoModelTank* Tank) const;
  // A new, empty tank of this model in a colour of its own, appended to the list.
  TNavoTank* AddNewTank();
  // Appends Tank (a copy, an import); nil for none.
  TNavoTank* Add(std::unique_ptr<TNavoTank> Tank);
  // Takes Tank out of the list; nil when it is not listed.
  std::unique_ptr<TNavoTank> Remove(TNavoTank* Tank);
  // Puts Tank at NewIndex (clamped) of the list, the others keeping their order; the
  // model is marked changed. Nothing for a tank not listed.
  void MoveTank(TNavoTank* Tank, int32_t NewIndex);
  // The critical points, the load cases (items, holds, moveable objects) and the damage
  // calculations let go of Tank; then it leaves the selection and the list and is freed.
  // False when it is not listed.
  bool DeleteTank(TNavoTank* Tank) override;

  // Long edits: while suppressed, ordinary tanks are neither rebuilt nor marked unbuilt.
  void BeginUpdate() { FSuppressRebuild = true; }
  void EndUpdate() { FSuppressRebuild = false; }
  // False: the hull changed; every compartment is marked unbuilt unless suppressed.
  void SetBuild(bool Value);
  // Once the model is read whole: builds the compartments stored in error, so that their
  // geometry decides their state.
  void BuildCompartmentsStoredInError();
  // Before the model's record is written: every compartment not built since the hull
  // changed is built, unless rebuilds are held back, so that a record holds the meshes of
  // the model as it is, whatever happened to build them since (a solve, a drawing).
  void BuildForRecord();
  // Once the model is read whole: a compartment cut from the hull whose stored mesh a
  // build now makes differently (a file written before the hull was cut as it is now) is
  // built again, so that its volume follows from the model from the start and not from
  // the first rebuild an unrelated edit causes. The lines that say so, one a tank (its
  // name, its volume as stored and as built), empty when every stored mesh holds.
  std::vector<std::string> BuildAgainStoredCutsThatMoved();
  // By weight group in the model's order, then by upper-cased description; tanks without
  // a group of the model follow the grouped ones, sorted alike.
  void SortTanks();
  // Sorts List in place: by the key alone, or group by group as above. The key is the
  // upper-cased preferred description or the upper-cased description.
  void SortTanks(std::vector<TNavoTank*>& List, bool SortByWeightGroup, bool UsePrefDescription) const;
  void SortTanks(std::vector<TNavoTank*>& List, bool UsePrefDescription) const {
    SortTanks(List, true, UsePrefDescription);
  }
  // Active tanks that count as buoyant space, and the active non-buoyant ones.
  void AssembleActiveTanks(TNavoModelTanks& Dest) const;
  void AssembleNonBuoyantTanks(TNavoModelTanks& Dest) const;
  // Builds every compartment with its extents and takes every tank's connections anew:
  // the tanks are then only read by the calculations that worker threads run. The
  // overflows stay where they are: the workers never read them.
  void PrepareForWorkers();
  // Every tank takes its connections anew from the model's critical points.
  void RefreshConnections();

  // ---- Drawing (tank_list_drawing.cpp) ----
  // Unless tanks are hidden or rebuilding is suppressed, every visible tank whose weight
  // group shows its tanks (a tank without a group of the model is shown); then, always,
  // the ship's framework. With Labels the tanks' names go to them (TNavoTank::Draw).
  void DrawToViewport(TNavoViewportInterface& Viewport, TNavoTextOptimizer* Labels = nullptr);
  // Widens the box by the tanks DrawToViewport draws.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  // The first tank DrawToViewport draws whose cursor distance is at most Tolerance
  // pixels; null when none is, or while tanks are hidden or rebuilding is suppressed.
  TNavoTank* TankUnderCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport, int32_t Tolerance);
  // Whether Tank is drawn: visible, and its weight group (when it has one) shows tanks.
  bool TankShown(const TNavoTank& Tank) const;

  // Before the hull layer at LayerIndex is deleted: every compartment lets go of it (see
  // TNavoTankCompartment::RemoveLayerReference); the model is marked changed when any
  // compartment selected it.
  void RemoveLayerReferences(int32_t LayerIndex);
  // When active non-buoyant tanks exist: a table 50% wide headed "Non-buoyant tanks" with
  // one row per tank (its preferred description), then "<br>"; nothing otherwise.
  void Report_NonBuoyantTanks(std::vector<std::string>& Strings) const;

  // ---- External tank geometries ----
  int32_t NumberOfExternalTanks() const { return static_cast<int32_t>(FExternalTanks.size()); }
  // Null outside the list.
  TNavoTankExternal* GetExternalTank(int32_t Index) const;
  TNavoTankExternal* AddExternalTank(std::unique_ptr<TNavoTankExternal> Tank);
  // The number of box compartments of all tanks that use Tank.
  int32_t ExternalTankCount(const TNavoTankExternal* Tank) const;
  // To position NewIndex (appended at or beyond the end); nothing when not listed.
  void MoveExternalTank(TNavoTankExternal* Tank, int32_t NewIndex);
  // Every box compartment using Tank loses it and is rebuilt; then it leaves the list
  // and is freed. Nothing when not listed.
  void DeleteExternalTank(TNavoTankExternal* Tank);
  // Marks every box compartment using Tank unbuilt, after its mesh changed.
  void UpdateExternalTank(const TNavoTankExternal* Tank);

  // ---- The tank arrangement ----
  TNavo2DTankArrangement& TankArrangement() const { return *FTankArrangement; }

  // The hull box's planarity tolerance: 0.0005 × the cube root of its volume, at least
  // 0.001; 0.001 for a box of at most 0.001.
  static float MaxTankDeviationOfBox(const T3DCoordinate& Min, const T3DCoordinate& Max);

  // ---- The tank-list file (tank_list_file.cpp) ----
  // The model's weight groups that hold tanks, in the model's order: what an export offers.
  std::vector<int32_t> GroupsWithTanks() const;
  // The file's content for the tanks of Groups (each group's tanks in list order), at
  // the newest tank-file version, compressed; returns the number of tanks, and writes
  // nothing for none. Warnings names the compartments whose external geometry the file
  // does not carry.
  int32_t WriteTankFile(const std::vector<int32_t>& Groups, TNavoFileBuffer& Destination,
                        std::vector<std::string>& Warnings) const;
  // Saves that content as FileName with the extension .vtl. False, with the reason in
  // Message, when there is nothing to write or the file cannot be saved.
  bool ExportTanks(const std::vector<int32_t>& Groups, std::filesystem::path FileName,
                   std::vector<std::string>& Warnings, std::string& Message) const;
  // Reads a tank-list file whole before anything of the model changes; then appends its
  // tanks, and the groups that received tanks. False, with the reason in the report's
  // Message, leaves the model as it was.
  bool ImportTanks(const std::filesystem::path& FileName, TNavoTankImportReport& Report);
  bool ImportTanks(TNavoFileBuffer& Source, TNavoTankImportReport& Report);

  // ---- The text import (tank_text_import.cpp) ----
  // Parses and checks the whole text; only a file read to its end clears the tanks, the
  // load-case list and the damage cases, and makes the file's tanks (without a weight
  // group), load-case options and load cases. False, with the line and the reason in the
  // report, leaves the model untouched.
  bool ImportVantreliaTankText(std::string_view Text, TNavoTankTextImportReport& Report);
  bool ImportVantreliaTanks(const std::filesystem::path& FileName, TNavoTankTextImportReport& Report);

  // ---- The host of the tanks ----
  const TNavoHydrostaticHull* Hull() override;
  bool RebuildSuppressed() const override { return FSuppressRebuild; }
  // 0.0005 × the cube root of the hull box's volume, at least 0.001.
  float MaxTankDeviation() const override;
  void Notify(TNavoTankNotice Notice, TNavoTank* Tank) override;
  TNavoTankExternal* ExternalTank(int32_t Index) const override {
    return FReadingTankFile ? nullptr : GetExternalTank(Index);
  }
  int32_t ExternalTankIndex(const TNavoTankExternal* Tank) const override;
  TNavoTankDisplayFlags DisplayFlags() const override {
    return {FDisplay.FShowSoundingPipes, FDisplay.FShowTransparent, FDisplay.FShowTanknames};
  }
  TNavoSelectionList* SelectedTanks() const override;
  const TNavoSubdivisionLayer* HullLayer(int32_t Position) const override;
  int32_t HullLayerPosition(const TNavoSubdivisionLayer* Layer) const override;

  // ---- The model file ----
  void SaveBinary(TNavoFileBuffer& Destination) const { WriteBlock(*this, Destination); }
  void LoadBinary(TNavoFileBuffer& Source);
  void Transfer(TNavoBlockTransfer& T);

  TNavoShip* Owner() const { return FOwner; }

  TNavoTankListDisplay FDisplay{this};

 private:
  void TransferOldGroups(TNavoBlockTransfer& T, std::vector<float>& Densities);
  void TransferExternalTanks(TNavoBlockTransfer& T);
  void TransferTanks(TNavoBlockTransfer& T, int32_t OldGroupBase, const std::vector<float>& OldDensities);
  void TransferOldConnections(TNavoBlockTransfer& T);
  // What of the model refers to Tank lets go of it; the tank itself stays.
  void ReleaseTank(TNavoTank& Tank);
  // One load case of the text file, appended to the model's list.
  void AddTextLoadCase(const TNavoTextLoadCase& Read);
  // Every box compartment that uses Tank.
  std::vector<TNavoTankBoxCompartment*> CompartmentsUsing(const TNavoTankExternal* Tank) const;

  TNavoShip* FOwner;
  std::vector<std::unique_ptr<TNavoTank>> FItems;
  std::vector<std::unique_ptr<TNavoTankExternal>> FExternalTanks;
  std::unique_ptr<TNavo2DTankArrangement> FTankArrangement;
  bool FSuppressRebuild = false;
  bool FReadingTankFile = false;
  // The hull the compartments are cut from, taken from the surface once per hull change,
  // and what it was taken from: the surface's layers in the order the hull's layers
  // follow, and how finely the surface was refined.
  struct THullKey {
    std::vector<const TNavoSubdivisionLayer*> Layers;
    int32_t SubdivisionLevel = 0;
    int32_t SubdivisionMode = 0;
    bool operator==(const THullKey&) const = default;
  };
  std::unique_ptr<TNavoHydrostaticHull> FHull;
  THullKey FHullKey;
};

}  // namespace navo
