// The input file of the thin-ship wave-resistance program: the hull cut into a regular
// grid of stations and waterlines below the draught (its offset table), the environment,
// the speeds and the wave-field cuts, written as the commented text file it reads. The
// numbers are written with "." whatever the locale, and the file is saved atomically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace navo {

class TNavoShip;

enum class TNavoMichletHulls : int32_t { Monohull, MonohullAsCatamaran, Catamaran };

// The file's own limits: speeds in m/s and their number.
inline constexpr float kMichletMaxSpeed = 40.0f;  // m/s
inline constexpr int32_t kMichletMaxSpeeds = 50;

struct TNavoMichletInput {
  int32_t Stations = 21, Waterlines = 11;  // odd, 5 .. 81
  float Draft = 0;
  TNavoMichletHulls Hulls = TNavoMichletHulls::Monohull;
  float Distance = 0;  // between the centres of the hulls
  float G = 9.81f, WaterDensity = 1.025f, WaterViscosity = 1.18831f, WaterDepth = 10000;
  float StartSpeed = 5, EndSpeed = 20;  // knots
  int32_t NumberOfSpeeds = 20;
  int32_t SkinFriction = 1;  // 0 none, 1 ITTC 1957, 2 Grigson
  float R0 = 0, R1 = 0, Beta = 10;
  int32_t Nr = 10, NBeta = 10;
  float X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
  int32_t Nx = 10, Ny = 10;
  std::string ProjectName, FileName, Designer;
};

struct TNavoMichletHull {
  // One row per station from the forward-most (row 0, never cut: zeros) to the aft-most,
  // one column per waterline from the lowest up.
  std::vector<std::vector<float>> Offsets;
  float Length = 0;  // the span the stations are cut over: the submerged body's length
  float Volume = 0;
  float XMin = 0, ZMin = 0;
};

// An odd count within 5 .. 81: an even one is raised by 1.
int32_t MichletGridCount(int32_t Value);
// The speed in knots as a Froude number on Length (0 when Length·G is not above 0).
float MichletFroudeNumber(float Knots, float Length, float G);
// The largest speed in knots the file takes.
float MichletMaxKnots();

// Cuts the hull of Ship at Input's draught.
TNavoMichletHull CalculateMichletHull(TNavoShip& Ship, const TNavoMichletInput& Input);

// The file's lines; Input's speeds and their number are kept to the file's limits.
std::vector<std::string> MichletFileLines(const TNavoMichletInput& Input, const TNavoMichletHull& Hull);

// Writes the lines atomically; false with the reason, naming the file, in Error.
bool SaveMichletFile(const std::string& FileName, const std::vector<std::string>& Lines, std::string& Error);

}  // namespace navo
