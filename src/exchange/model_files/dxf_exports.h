// The text of the DXF files the model's exports write: flat polylines of the cuts in the
// plane of their view, the hull's crease-edge runs, and the file around the entities.
// Each string is one or more groups, "code\r\nvalue", as the kernel's DXF routines add
// them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "platform/value_types.h"

namespace navo {

class TNavoIntersection;
class TNavoShip;

// The unit items of the 2D export dialog.
enum TNavoDXFExportUnit : int32_t { euMeters, euCentimeters, euMillimeters, euFeet, euInch };

// The factor from model lengths to the chosen unit (a foot of 0.304801 m); 1 for other
// items.
double DXFExportFactor(int32_t Unit, TNavoUnitType Units);
// The shortest segment length the 2D export takes.
inline constexpr float kMinDXFSegmentLength = 1e-5f;

// The steps of a curve of Length (in the chosen unit): Length / SegmentLength rounded,
// at least twice the control points, at most 3500.
int32_t DXF2DFragments(long double Length, float SegmentLength, int32_t ControlPoints);

struct TNavoDXF2DOptions {
  double Factor = 1.0;
  float SegmentLength = 0.1f;  // in the chosen unit; raised to kMinDXFSegmentLength
  bool BothSides = false;      // stations and waterlines also mirrored in y = 0
};

// Appends the flat polylines of Intersection's curves, each sampled (on a copy) at about
// the segment length, knuckles kept; Layer is the name of the cut's kind. False for a
// cut of no kind the export knows (nothing appended).
bool AddDXF2DPolylines(TNavoIntersection& Intersection, const TNavoDXF2DOptions& Options, const std::string& Layer,
                       std::vector<std::string>& Strings);
// Appends the runs of crease edges of Ship's hull as 3D polylines on the layer "Edges"
// in the preferences' edge colour, mirrored when BothSides.
void AddDXFEdgeRuns(TNavoShip& Ship, bool BothSides, std::vector<std::string>& Strings);

// A name made from free text for a file of its own: without "/", "\", ".." and control
// characters; "_" when nothing is left.
std::string SafeFileName(const std::string& Text);
// The ENTITIES section around Entities, then EOF, as file text (CR LF, Windows-1252).
std::string DXFEntitiesFile(const std::vector<std::string>& Entities);
// Strings one per line, CR LF, in Windows-1252.
std::string DXFText(const std::vector<std::string>& Lines);
// Writes Text atomically; false with a message naming the file.
bool SaveDXFText(const std::filesystem::path& Path, const std::string& Text, std::string& Message);

}  // namespace navo
