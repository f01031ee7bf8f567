// The line-oriented text file of tanks and load cases: parsed and checked whole into
// plain records, so that a model is changed only by a file that reads to its end.
// Numbers are free-format and locale-free; a line holding numbers may carry more after
// them, which is skipped; a text takes its whole line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/hydrostatic_options.h"
#include "model/ship_units.h"
#include "platform/value_types.h"
#include "tanks/box_compartment.h"
#include "tanks/compartment_types.h"

namespace navo {

struct TNavoTextCompartment {
  std::string Description;
  TNavoCompartmentType Type = ctBoxSimple;
  float Permeability = 0.98f;
  TNavoCompartmentSign Sign = csPositive;
  TNavoCompartmentSide Side = csCenter;
  bool ClipShell = true;
  bool UseAllLayers = true;
  // Layer identification numbers as the file gives them.
  std::vector<int32_t> Layers;
  // In their normal form (ValidBoundaryValue), in the order of TNavoBoxBound.
  std::array<std::string, kBoxBoundCount> Bounds;
};

struct TNavoTextTank {
  std::string Description;
  TColor Color = 0;
  std::string Abbreviation;
  float RelativeDensity = 1.0f;
  float DamagePermeability = 0.95f;
  std::vector<T3DCoordinate> SoundingPipe;
  std::vector<TNavoTextCompartment> Compartments;
};

struct TNavoTextLoadItem {
  std::string Description;
  T3DCoordinate CentreOfGravity;
  float Weight = 0.0f;
  // Weight-list and light-ship items are read as fixed items.
  TNavoLoadCaseItemType ItemType = ltFixed;
  // Positions in the file's tanks, each checked.
  std::vector<int32_t> Tanks;
  // The lines (from 1) of the centre of gravity and of the weight, whose rules belong to
  // the load-case item and are checked where items are made (ItemRefusal).
  int32_t CentreLine = 0, WeightLine = 0;
};

struct TNavoTextLoadCase {
  std::string Description;
  std::vector<TNavoTextLoadItem> Items;
};

struct TNavoTankTextFile {
  std::vector<TNavoTextTank> Tanks;
  // The load-case options are in the file only when it holds load cases.
  bool HasLoadCases = false;
  std::vector<float> HeelAngles;
  bool IncludeShiftOfCOG = true;
  TNavoHydrostaticsHeel HydrostaticsHeel = hhAuto;
  std::vector<TNavoTextLoadCase> LoadCases;
};

// Parses Text whole. False, with the 1-based line that failed and why, for a malformed
// or missing number, an ordinal outside its enumeration, a count the file cannot hold,
// an invalid box bound, a tank index outside the file's tanks, or a number that breaks
// the rule of the setter it is for (a density, a permeability, a sounding-pipe point, a
// heel angle), named with its range.
bool ParseTankTextFile(std::string_view Text, TNavoTankTextFile& Result, int32_t& Line, std::string& Message);

// The refusal of a file at Line (from 1) for Why: "Line 12: The weight 1e+30 lies ...".
std::string TankTextLineRefusal(int32_t Line, std::string Why);

}  // namespace navo
