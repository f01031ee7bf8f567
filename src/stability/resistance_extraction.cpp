/*
 * Floats a hull in the hydrostatic engine and copies the results into the resistance inputs. Each
 * query builds its own calculator, sets it upright at a draft and trim, calculates, and only then
 * reads the data. The overload for a module derives settings and hull from the ship and hands both
 * to the overload for the inputs, where three independent switches decide which fields are
 * overwritten.
 */
#include "stability/resistance_extraction.h"

#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/model_owner.h"
#include "model/project_settings.h"

namespace navo {

namespace {

void Float(TNavoHydrostaticCalc& Calc, float Draft, float Trim) {
  Calc.SetHeelingAngle(0.0f);
  Calc.SetDraft(Draft);
  Calc.SetTrim(Trim);
  Calc.Calculate();
}

}  // namespace

TNavoResistanceHullParticulars ResistanceParticularsOfHull(const TNavoHydrostaticHull& Hull,
                                                            const TNavoHydrostaticSettings& Settings, float Draft,
                                                            float Trim) {
  // Length and beam come from the settings, not from the calculation, so the early return below
  // still hands them over.
  TNavoResistanceHullParticulars particulars;
  particulars.Lpp = Settings.ProjectLength;
  particulars.Beam = Settings.ProjectBeam;
  TNavoHydrostaticCalc calc(Hull, Settings);
  Float(calc, Draft, Trim);
  const TNavoHydrostaticsData& d = calc.Data();
  // The negated comparison also catches a volume that is NaN, which a test for <= 0 would let
  // through.
  if (calc.Errors().Contains(feNothingSubmerged) || !(d.MouldedVolume > 0.0f)) return particulars;
  particulars.LengthOverSurface = d.SubMax.X - d.SubMin.X;
  particulars.Lwl = d.LengthWaterline;
  particulars.Bwl = d.BeamWaterline;
  particulars.Displacement = d.Displacement;
  particulars.Am = d.Mainframearea;
  particulars.Awp = d.Waterplanearea;
  particulars.LCF = d.WaterplaneCOG.X;
  particulars.WettedSurface = d.WettedSurface;
  particulars.LongitudinalCOB = d.CenterOfBuoyancy.X;
  particulars.EntranceAngle = d.WaterplaneEntranceAngle;
  return particulars;
}

bool SubmergedStation(const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings, float Draft,
                      float Trim, float X, float& Area, float& CentroidHeight) {
  // The engine's midship section, taken at X.
  TNavoHydrostaticSettings atStation = Settings;
  atStation.ProjectMainframeLocation = X;
  TNavoHydrostaticCalc calc(Hull, atStation);
  Float(calc, Draft, Trim);
  Area = calc.Data().Mainframearea;
  CentroidHeight = Area > 0.0f ? calc.Data().MainFrameCOG.Z : 0.0f;
  // A negative or NaN area becomes 0, so the result is true exactly when Area is positive.
  if (!(Area > 0.0f)) Area = 0.0f;
  return Area > 0.0f;
}

void ExtractVariablesFromHull(TNavoSharedInputData& Inputs, const TNavoHydrostaticHull& Hull,
                              const TNavoHydrostaticSettings& Settings) {
  if (Inputs.FExtractFromHull)
    Inputs.TakeHullParticulars(ResistanceParticularsOfHull(Hull, Settings, Inputs.FDraft, Inputs.FTrim));
  float area = 0.0f, height = 0.0f;
  if (Inputs.FExtractTransomarea) {
    // The result can be ignored: with nothing submerged the area comes back as 0 and replaces the
    // old value.
    SubmergedStation(Hull, Settings, Inputs.FDraft, Inputs.FTrim, Inputs.FTransomLocation, area, height);
    Inputs.FTransomArea = area;
  }
  if (Inputs.FExtractBulbArea) {
    SubmergedStation(Hull, Settings, Inputs.FDraft, Inputs.FTrim, Inputs.FBulbLocation, area, height);
    Inputs.FTransverseBulbArea = area;
    Inputs.FCentreOfBulbArea = height;
  }
}

void ExtractVariablesFromHull(TNavoResistanceModule& Module, TNavoModelOwner& Ship) {
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(Ship.ProjectSettings());
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(Ship.Surface());
  ExtractVariablesFromHull(Module.InputData(), hull, settings);
}

void FillResistanceInputsFromModel(TNavoResistanceModule& Module, TNavoModelOwner& Ship) {
  // The transom and bulb switches do not start an extraction here by themselves, but are honoured
  // once FExtractFromHull does.
  if (Module.InputData().FExtractFromHull) ExtractVariablesFromHull(Module, Ship);
}

}  // namespace navo
