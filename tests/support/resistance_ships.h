// Hulls for the resistance tests: the published Holtrop and Mennen example and ships of
// our own of every kind the methods meet, as the shared inputs hold them (metric), with
// their imperial twins.
#pragma once

#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_versions.h"
#include "geometry/units.h"
#include "stability/resistance/resistance_inputs.h"

namespace navo::test {

struct TResistanceShip {
  std::string Name;
  TNavoSharedInputData Input;
  std::vector<double> Speeds;  // knots
};

// L 205 m, Lpp 200, B 32, T 10, volume 37,500 m³, CM 0.98, CWP 0.75, lcb -0.75 %,
// S 7381.45 m², bulb 20 m² at 4 m, transom 16 m², appendages 50 m² at (1 + k2) 1.5,
// Cstern 10, sea water of 1.025 at 15 °C.
TNavoSharedInputData HoltropMennenExample();

// Tanker, container ship, ferry, trawler, tug, 10 m sailing yacht, patrol boat, 80 m
// barge.
std::vector<TResistanceShip> ResistanceShips();

// The same hull in imperial units (ft, ft², long tons).
TNavoSharedInputData ImperialTwin(const TNavoSharedInputData& Metric);



namespace resistance_ships {

struct TMainData {
  float Lpp, Lwl, Los, Beam, Bwl, Draft, Volume, Cm, Cwp, LcbPercent, Lcf, Wetted;
};

// Fills the hull inputs from main data in the form the regressions ask for: the
// displacement from the volume, the midship and waterplane areas from their
// coefficients and the centre of buoyancy from lcb in per cent of Lwl forward of Lpp/2.
inline TNavoSharedInputData Hull(const TMainData& d) {
  TNavoSharedInputData in;
  in.Clear(d.Draft);
  in.FProject = {fuMetric_M, 1.025f, 1.0f};
  in.FExtractFromHull = false;
  in.FLpp = d.Lpp;
  in.FLwl = d.Lwl;
  in.FLengthOverSurface = d.Los;
  in.FBeam = d.Beam;
  in.FBwl = d.Bwl;
  in.FDisplacement = d.Volume * 1.025f;
  in.FAm = d.Cm * d.Bwl * d.Draft;
  in.FAwp = d.Cwp * d.Lwl * d.Bwl;
  in.FLongitudinalCOB = d.Lpp / 2 + d.LcbPercent * d.Lwl / 100;
  in.FLCF = d.Lcf;
  in.FWettedSurface = d.Wetted;
  in.FNRudders = 0;
  return in;
}

}  // namespace resistance_ships

inline TNavoSharedInputData HoltropMennenExample() {
  TNavoSharedInputData in = resistance_ships::Hull({200, 205, 205, 32, 32, 10, 37500, 0.98f, 0.75f, -0.75f, 97, 7381.45f});
  in.FSternType = stUShapedHogner;
  in.FTransverseBulbArea = 20;
  in.FCentreOfBulbArea = 4;
  in.FTransomArea = 16;
  // 50 m² of appendages whose area-weighted (1 + k2) is 1.5: a rudder behind the stern
  // (1.4) and shaft brackets (3.0).
  in.FNRudders = 1;
  in.FRudderType = rtBehindStern;
  in.FRudderArea = 46.875f;
  in.FShaftBracketsArea = 3.125f;
  in.FNProps = 1;
  in.FPropDiam = 8;
  return in;
}

inline std::vector<TResistanceShip> ResistanceShips() {
  std::vector<TResistanceShip> ships;
  {
    TNavoSharedInputData in = resistance_ships::Hull({320, 325, 328, 58, 58, 20.8f, 316500, 0.995f, 0.9f, 3.0f, 165, 27000});
    in.FNProps = 1;
    in.FPropDiam = 9.5f;
    in.FNRudders = 1;
    in.FRudderType = rtBehindStern;
    in.FRudderArea = 80;
    ships.push_back({"tanker", in, {6, 10, 14, 16}});
  }
  {
    TNavoSharedInputData in = resistance_ships::Hull({270, 275, 276, 40, 40, 12, 80352, 0.97f, 0.76f, -1.5f, 128, 13500});
    in.FTransverseBulbArea = 40;
    in.FCentreOfBulbArea = 5;
    in.FTransomArea = 20;
    in.FNProps = 1;
    in.FPropDiam = 8.5f;
    in.FNRudders = 1;
    in.FRudderArea = 60;
    in.FSternType = stVShaped;
    ships.push_back({"container ship", in, {10, 18, 24, 28}});
  }
  {
    TNavoSharedInputData in = resistance_ships::Hull({120, 122, 124, 20, 20, 5, 6720, 0.94f, 0.78f, -3.0f, 54, 2800});
    in.FNProps = 2;
    in.FPropDiam = 3.8f;
    in.FShaftArea = 6;
    in.FNRudders = 2;
    in.FRudderType = rtTwinScrewBalance;
    in.FRudderArea = 8;
    in.FNBrackets = 2;
    in.FShaftBracketsArea = 4;
    in.FNBossings = 2;
    in.FStrutBossingsArea = 3;
    in.FNThrusters = 2;
    in.FBowThrusterDiam = 1.8f;
    in.FTransomArea = 8;
    ships.push_back({"ferry", in, {8, 14, 18, 22}});
  }
  {
    TNavoSharedInputData in = resistance_ships::Hull({30, 31, 32, 8, 8, 3.2f, 422.4f, 0.85f, 0.82f, -2.0f, 13.8f, 300});
    in.FTrim = -0.6f;
    in.FNProps = 1;
    in.FPropDiam = 2.2f;
    in.FNRudders = 1;
    in.FRudderArea = 3;
    in.FSternType = stUShapedHogner;
    ships.push_back({"trawler", in, {4, 8, 10, 12}});
  }
  {
    TNavoSharedInputData in = resistance_ships::Hull({28, 29, 30, 10, 10, 4, 582.4f, 0.83f, 0.8f, -1.0f, 13.2f, 360});
    in.FNProps = 2;
    in.FPropDiam = 2.6f;
    in.FNRudders = 2;
    in.FRudderArea = 3.5f;
    in.FSkegArea = 4;
    in.FNSkegs = 1;
    ships.push_back({"tug", in, {4, 8, 11, 13}});
  }
  {
    TNavoSharedInputData in = resistance_ships::Hull({10, 10, 10.5f, 3.2f, 3, 0.6f, 6, 0.61f, 0.7f, -3.0f, 4.5f, 22});
    in.FNRudders = 1;
    in.FRudderArea = 0.6f;
    in.FNSkegs = 1;
    in.FSkegArea = 1.2f;
    in.FSternType = stVShaped;
    ships.push_back({"sailing yacht", in, {2, 4, 6, 7, 8}});
  }
  {
    TNavoSharedInputData in = resistance_ships::Hull({25, 24, 26, 6, 6, 1.2f, 81, 0.7f, 0.8f, -6.0f, 10.5f, 150});
    in.FTransomArea = 4;
    in.FNProps = 2;
    in.FPropDiam = 0.9f;
    in.FNRudders = 2;
    in.FRudderArea = 0.5f;
    in.FSternType = stPramGondola;
    ships.push_back({"patrol boat", in, {8, 15, 22, 30, 35}});
  }
  {
    TNavoSharedInputData in = resistance_ships::Hull({80, 80, 80, 20, 20, 4, 6080, 0.995f, 0.98f, 2.5f, 40.5f, 2250});
    in.FNProps = 0;
    in.FNRudders = 0;
    in.FSternType = stPramGondola;
    ships.push_back({"barge", in, {2, 5, 8}});
  }
  return ships;
}

// Converts each input to feet by what its record says it is: a length, an area, a weight.
class TImperialInputs : public TNavoFieldWalk {
 public:
  void Number(float& Value, TNavoFieldKind Kind, const TNavoValueRule*) override {
    if (Kind == fkOwnLength) Value = ConvertLength(fuMetric_M, fuImperial_FT, Value);
    if (Kind == fkOwnArea) Value = ConvertArea(fuMetric_M, fuImperial_FT, Value);
    if (Kind == fkWeight) Value = ConvertWeight(fuMetric_M, fuImperial_FT, Value);
  }
  void Bounds(float&, float&, int32_t, const TNavoValueRule*, const TNavoValueRule*) override {}
  void Sides(float&, float&, TNavoFieldKind, const TNavoValueRule*, const TNavoValueRule*) override {}
  void Side(int32_t&, int32_t, int32_t) override {}
  void Unsaid(const std::source_location&) override {}
};

inline TNavoSharedInputData ImperialTwin(const TNavoSharedInputData& Metric) {
  TNavoSharedInputData twin = Metric;
  twin.FProject.Units = fuImperial_FT;
  TImperialInputs feet;
  TNavoFieldTransfer walk(feet, CurrentFileVersion);
  twin.Transfer(walk, true);
  return twin;
}

}  // namespace navo::test
