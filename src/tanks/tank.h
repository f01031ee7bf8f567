// A tank: a named space made of the signed union of its compartments, with the liquid's
// relative density, a damage permeability and the flags the loading and damage
// calculations read. It is the model's tank (TNavoModelTank) for the hydrostatics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/model_tank.h"
#include "tanks/tank_base.h"
#include "tanks/tank_compartment.h"
#include "tanks/tank_host.h"
#include "tanks/tank_properties.h"
#include "tanks/sounding_pipe.h"

namespace navo {

class TNavoHeeledPosition;

class TNavoTank : public TNavoTankBase, public TNavoModelTank {
 public:
  // Host may be null: no hull, no notices.
  TNavoTank(TNavoModelOwner* Owner, TNavoTankHost* Host);
  ~TNavoTank() override;

  std::string ClassName() const override { return "TNavoTank"; }
  TNavoTankHost* Host() const { return FHost; }
  void Clear() override;

  // ---- Compartments ----
  int32_t NumberOfCompartments() const { return static_cast<int32_t>(FCompartments.size()); }
  // Null outside the list.
  TNavoTankCompartment* Compartment(int32_t Index) const;
  // A new compartment of the type's class with its defaults, appended.
  TNavoTankCompartment* AddNewCompartment(TNavoCompartmentType Type);
  TNavoTankCompartment* AddCompartment(std::unique_ptr<TNavoTankCompartment> Compartment);
  // Takes the compartment out of the list; null when it is not listed.
  std::unique_ptr<TNavoTankCompartment> RemoveCompartment(TNavoTankCompartment* Compartment);
  int32_t IndexOfCompartment(const TNavoTankCompartment* Compartment) const;

  // ---- Sounding pipe and overflows ----
  TNavoSoundingPipe& SoundingPipe() { return FSoundingPipe; }
  int32_t NumberOfOverflows() const { return static_cast<int32_t>(FOverflows.size()); }
  // Null outside the list.
  TNavoTankOverflow* Overflow(int32_t Index) const;
  TNavoTankOverflow* AddNewOverflow();
  // Every overflow to its top, in list order: before worker threads use the tank.
  void RaiseOverflows();

  // ---- Model file (tank_record.cpp); gates read the model's file version ----
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;

  // ---- Properties ----
  T3DCoordinate GetCentreOfGravity() override;
  TNavoCompartmentSide GetCompartmentSide() const override;
  T3DCoordinate GetMax() override;
  T3DCoordinate GetMin() override;
  // The compartments' volumes, each with its own permeability, negative ones subtracted.
  float GetMaxVolume() override;
  // Rebuilds unbuilt compartments, then weights their permeabilities by their volumes.
  float GetPermeability() override;
  bool GetVisible() const override { return FVisible && FActive; }
  void SetCompartmentSide(TNavoCompartmentSide Value) override;
  void SetPermeability(float Value) override;
  void SetVisible(bool Value) override;
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const std::string& Abbreviation() const { return FAbbreviation; }
  void SetAbbreviation(const std::string& Value);
  float RelativeDensity() const { return FRelativeDensity; }
  void SetRelativeDensity(float Value);
  bool NonBuoyant() const { return FNonBuoyant; }
  void SetNonBuoyant(bool Value);
  void SetDamagePermeability(float Value);
  float MaxFillingLevel() const { return FMaxFillingLevel; }
  void SetMaxFillinglevel(float Value);
  // Any compartment in error, unbuilt ones rebuilt first.
  bool GetError();
  bool GetOpenTop() const;
  // False marks every compartment unbuilt; True does nothing.
  void SetBuild(bool Value);
  // The compartments' mesh areas (negative ones subtracted) and their centre.
  TNavoMeshProperties GetSurfaceproperties();
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;
  void Translate(const T3DCoordinate& Vector) override;
  void Scale(const T3DCoordinate& Vector) override;
  void Mirror();
  void ExtractPlanes(TNavoPlaneArray& Planes, int32_t& NPlanes);
  // Builds every compartment that is not built: before worker threads use the tank.
  void BuildAll();

  // ---- Volumes (a permeability equal to the tank's own applies each compartment's) ----
  TNavoMeshProperties CalculateVolume(const T3DPlane& Plane, float Permeability) override;
  TNavoMeshProperties CalculateVolume(const std::vector<T3DPlane>& Planes, float Permeability);
  TNavoMeshProperties CalculateVolume(const T3DPlane& Plane1, const T3DPlane& Plane2, float Permeability) override;

  // ---- Filling and free surface (tank_filling.cpp, free_surface.cpp) ----
  // The extreme points along Plane's normal and the lowest opening.
  void CalcMinMaxValues(const T3DPlane& Plane, bool IncludeOverflows, TNavoTankProperties& Properties);
  // The rims of open-top compartments, each loop from its aftmost point and thinned.
  void ExtractOpenings(bool SpillOutOnly, TNavoCoordinateArray& Points, int32_t& NoPoints);
  // The fluid plane with normal PlaneNormal holding Volume (volume × permeability). False
  // with zeroed Properties when no plane holds it; a fill stopped by the lowest opening
  // is a success and says so in Report.
  bool CalculateFillingLevel(float Volume, float Permeability, const T3DCoordinate& PlaneNormal,
                             bool IncludeOverflows, T3DPlane& Plane, TNavoMeshProperties& Properties,
                             TNavoFillingReport* Report = nullptr);
  // ρ μ Ix of the fluid surface in Plane; with Position the sections are first turned
  // into the floating position. 0 when negative sections cover the positive ones.
  float CalculateFreeSurfaceMoment(const T3DPlane& Plane, const TNavoHeeledPosition* Position = nullptr);
  // The largest upright free-surface moment over the tank's height.
  float GetMaxFreeSurfaceMoment();

  // ---- The model's tank ----
  bool IntersectPlane(const T3DPlane& Plane, TFasterList& Pos, TFasterList* Neg) override;
  float Permeability() const override;
  float DamagePermeability() const override { return FDamagePermeability; }
  void SetWaveData(TNavoWaveSource* Hydrostatics) override;
  std::vector<const TNavoTankConnection*> AssembleConnections() const override { return {}; }

  void Notify(std::initializer_list<TNavoTankNotice> Notices);
  void NotifyRedraw();

 private:
  template <class Measure>
  TNavoMeshProperties SumVolumes(float Permeability, const Measure& MeasureMesh);

  TNavoTankHost* FHost;
  std::vector<std::unique_ptr<TNavoTankCompartment>> FCompartments;
  std::string FAbbreviation;
  bool FActive = true;
  bool FVisible = true;
  bool FNonBuoyant = false;
  float FRelativeDensity = 1.0f;
  float FDamagePermeability = 0.95f;
  float FMaxFillingLevel = 0.0f;
  TNavoWaveSource* FWave = nullptr;
  TNavoSoundingPipe FSoundingPipe;
  std::vector<std::unique_ptr<TNavoTankOverflow>> FOverflows;
  TColor FColor = 0;
  int32_t FWeightGroupIndex = -1;  // kept as read until weight groups list tanks
  bool FUsedInSoundingTable = false;
  bool FAutogenerated = false;
};

}  // namespace navo
