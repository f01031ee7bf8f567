// The real load case on the creased box barge L 100 × B 20 × D 10 in water of 1.025:
// the ship owns the load-case list, its tank list holds box tanks the hull does not cut,
// and the case is solved through its own command with the messages recorded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/solver/stability_report.h"
#include "loading_solver/box_case.h"
#include "support/report_lines.h"
#include "ship/ship.h"
#include "tanks/tank.h"

namespace navo::test {

class TRealBarge {
 public:
  // Deck false: the barge is open at the top, and takes in water over its upper edges.
  explicit TRealBarge(bool Deck = true);
  TNavoLoadCaseList& List() { return Ship.LoadCases(); }
  TNavoLoadCaseListOptions& Options() { return List().CalculationOptions(); }

  // A box tank x0..x1 × y0..y1 × z0..z1 (across the centre line when Y0 < 0 < Y1, to
  // starboard when Y1 <= 0) with permeability Mu and density Rho.
  TNavoTank& AddTank(float X0, float X1, float Y0, float Y1, float Z0, float Z1, float Mu = 0.98f,
                     float Rho = kRho);
  // A fixed weight at (L/2 + LCG, TCG, KG).
  TNavoLoadCaseItem& AddWeight(float Weight, float KG, float LCG = 0.0f, float TCG = 0.0f);
  // A tank item of Tank asked to hold Weight.
  TNavoLoadCaseItem& AddContent(TNavoTank& Tank, float Weight);

  // The events are counted from the solve's start.
  void Solve(bool DisplayWarnings = true) {
    AngleEvents = DoneEvents = 0;
    Case->SolveLoadCase(Messages, DisplayWarnings);
  }
  const TNavoLoadCaseSolution& Solution() const { return Case->Solution(); }

  TNavoShip Ship;
  TNavoLoadCase* Case = nullptr;
  TRecordingMessages Messages;
  int32_t AngleEvents = 0, DoneEvents = 0;
};

// The stability report of the case as one text, each line ended; Lines, when given,
// receives the lines as written. The pictures are dropped.
std::string StabilityReportHtml(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings = {},
                                bool Summary = false, THTMLStringArray* Lines = nullptr);

// Every table row of Html as Python's parser reads it, by its first cell (the first row
// of each first cell); a last row "open tables N" counts the tables left open.
std::map<std::string, std::vector<std::string>> ReportRowsOf(const std::string& Html);

}  // namespace navo::test
