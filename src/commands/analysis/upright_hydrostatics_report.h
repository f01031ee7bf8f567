// The upright hydrostatics report: one row per draught at one trim, its columns those the
// preferences choose in their order, then the notes and the nomenclature of the columns.
// The draughts are independent: they are computed over threads in blocks, so a run can
// show progress and stop between blocks, with the same numbers on any thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/hydrostatics/hydrostatic_series.h"
#include "geometry/units.h"
#include "model/preferences.h"

namespace navo {

class TNavoShip;

// The most draughts one report takes.
inline constexpr int32_t kMaxUprightDrafts = 1000;

// How a column writes its value.
enum class TNavoColumnFormat : uint8_t { Fixed3, Fixed2, Weight, Area, Inertia, Automatic, Coefficient };

// One column of the report: its head (a user string), its unit label (none for a pure
// number), its value, its format and its nomenclature line.
struct TNavoHydrostaticsColumn {
  TNavoHydrostaticsReportItems Item;
  int32_t Head;
  void (*Unit)(TNavoUnitType, std::string&);
  float (*Value)(const TNavoHydrostaticsData&, TNavoUnitType);
  TNavoColumnFormat Format;
  int32_t Nomenclature;  // 0: none
  bool FromAftPerpendicular;  // the nomenclature says where it is measured from
};


// "-" when the coefficient lies at or beyond -0.001 or 1.001 (or is not finite), else 3 decimals.
std::string FormatCoefficient(float Value);

struct TNavoUprightHydrostatics {
  float Trim = 0;
  std::vector<TNavoHydrostaticTableRow> Rows;  // up to the first that takes in water
  bool MakingWater = false;                    // the last row took in water: the table ends there
};

// Computes the draughts at Trim with the project's wave and without its non-buoyant tanks.
// Step is told how many draughts are done after every block; it returns false to stop,
// and then so does this. Threads: 0 every processor.
bool CalculateUprightHydrostatics(TNavoShip& Ship, const std::vector<float>& Drafts, float Trim,
                                  TNavoUprightHydrostatics& Result,
                                  const std::function<bool(uint32_t)>& Step = nullptr, unsigned Threads = 0);

// The whole report, "<html>" to "</html>".
void WriteUprightHydrostaticsReport(TNavoShip& Ship, const TNavoUprightHydrostatics& Result,
                                    std::vector<std::string>& Lines);

}  // namespace navo
