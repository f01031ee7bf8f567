// The rule formulas of the probabilistic method in both rule sets: required index,
// the factors p, r and v, the survival factor s and its moment part, and the extents
// of damage. The rules state their constants in metres, tonnes and degrees; a model in
// feet and long tons is converted where a formula meets its constants, so metric
// models compute exactly with their own values.
#pragma once

#include <cstdint>
#include <string>

#include "damage/probabilistic/prob_types.h"

namespace navo {

class TNavoSubdivisionRules {
 public:
  TNavoProbDamCalculationType Calculation = fcSOLAS2009;
  TNavoVesselType Vessel = fvCargo;
  double AftTerminal = 0.0, ForwardTerminal = 0.0;  // model length units
  double Breadth = 0.0;                             // subdivision breadth B
  double LightDraft = 0.0, PartialDraft = 0.0, SummerDraft = 0.0;
  double ProjectLength = 0.0;                       // the old rules' vertical extent uses it
  int32_t N1 = 0, N2 = 0;                           // persons in lifeboats / the others
  double MetresPerUnit = 1.0;                       // 0.304801 for feet
  double TonnesPerUnit = 1.0;                       // 1.016046976 for long tons

  // Metric or imperial rules for the project's unit type.
  void SetUnits(TNavoUnitType Units);

  double SubdivisionLength() const { return ForwardTerminal - AftTerminal; }
  // False (with the reason) when Ls or B is not a positive finite length.
  bool Usable(std::string* Reason = nullptr) const;
  // Passenger and special-purpose ships are judged under SOLAS 2009 only.
  bool RuleSetFitsVessel() const;

  double MaxDamageLength() const;
  double MaxDamageHeight() const;  // absolute height, model units
  // N1 + 2·N2 for passenger and special-purpose ships, else 0.
  int32_t NumberOfPersons() const;

  double RequiredIndex() const;
  double RequiredPartialIndex() const;

  // Probability that the damage lies within X1..X2 (any penetration).
  double PFactor(double X1, double X2) const;
  // Probability that a damage of X1..X2 does not reach beyond b from the shell.
  double RFactor(double X1, double X2, double B) const;
  // Probability that the damage does not reach above H at draft D; HMax the zone top.
  double VFactor(double D, double H, double HMax) const;

  // s of a final equilibrium: heel (deg), max GZ (model units), range (deg).
  double SFinal(double HeelingAngle, double MaxGZ, double Range) const;
  // The moment factor of passenger and special-purpose ships, limited to 0..1.
  double SMom(double MaxGZ, double Displacement, double MHeel) const;
  // The passengers' heeling moment in tonne-metres (on every person on board).
  double PassengerMoment() const;

  // True when X lies at a terminal (within one tolerance shared by p and r).
  bool AtAftTerminal(double X1) const;
  bool AtForwardTerminal(double X2) const;

 private:
  double Tolerance() const;
};

// The parameters of the SOLAS 2009 damage-length distribution for a length in metres.
struct TNavoLengthDistribution {
  double Jm = 0.0, Jk = 0.0, b11 = 0.0, b12 = 0.0, b21 = 0.0, b22 = 0.0;
  explicit TNavoLengthDistribution(double LsMetres);
  double Probability(double J) const;  // p of a span of relative length J clear of the terminals
};

// The extents of a minor bottom damage (regulation 9.8) at Location, in model units;
// L the project length, B the subdivision breadth.
void MinorDamageExtents(double L, double B, double Location, double MetresPerUnit, double& Longitudinal,
                        double& Transverse, double& Vertical);

}  // namespace navo
