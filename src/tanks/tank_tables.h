// A tank's capacity documents: the sounding table at one trim and heel, the volume table
// over a series of trims, and the volumetric heeling moment of grain. The values come as
// rows of numbers; the report writers append them as HTML lines in the model's units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/mesh_properties.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/preferences.h"
#include "platform/bitmap.h"
#include "platform/value_types.h"
#include "report/html_writer.h"

namespace navo {

class TNavoTank;

enum TNavoGrainMomentType : uint8_t { gmFilled, gmPartiallyFilled };

// What the tables are computed and written with: the hydrostatic settings (the project
// length turns a trim into an angle), the units and decimals of the model and the look
// of the report's tables.
struct TNavoTankTableSettings {
  TNavoHydrostaticSettings Hydrostatics;
  int32_t WeightDecimals = 3;
  int32_t FSMDecimals = 2;
  TNavoCoordinateOrder CoordinateOrder = coZXY;
  int32_t Border = 0;
  int32_t FontSize = 8;
};

// One level of a sounding table.
struct TNavoSoundingRow {
  float Sounding = 0.0f;
  float Ullage = 0.0f;
  TNavoMeshProperties Properties;  // volume with the tank's permeability and its centre
  float Weight = 0.0f;
  float FreeSurfaceMoment = 0.0f;
};

// The levels of a table column: the normal of the fluid planes at Heel (degrees) and Trim,
// and the sounding, ullage and volume at each sounding point, from the lowest up.
struct TNavoTankTableColumn {
  T3DCoordinate Normal;
  std::vector<TNavoSoundingRow> Rows;
};

// The normal of the waterline plane of a floating position: Heel in degrees, Trim over
// the project length.
T3DCoordinate FluidPlaneNormal(const TNavoHydrostaticSettings& Settings, float Heel, float Trim);

// The levels at Heel and Trim every Interval; with WithMoments the free-surface moment of
// each. False (no rows) for a tank in error or an interval that is not a finite number.
bool CalculateTableColumn(TNavoTank& Tank, const TNavoTankTableSettings& Settings, float Interval, float Heel,
                          float Trim, bool IgnoreSoundingpipe, bool WithMoments, TNavoTankTableColumn& Column);

// Appends the sounding table; nothing for a tank in error or without levels.
void CalculateSoundingTable(TNavoTank& Tank, const TNavoTankTableSettings& Settings, THTMLStringArray& Dest,
                            float Interval, float HeelingAngle, float Trim, bool IgnoreSoundingpipe);

// The grid of one volume table: per row the sounding and ullage texts and per trim column
// the volume text (" " where the tank is full at that trim and above); trailing rows that
// are blank in every trim column are dropped.
struct TNavoVolumeTableGrid {
  std::vector<std::vector<std::string>> Texts;  // rows of 2 + q cells
  std::vector<std::vector<float>> Values;       // rows of q volumes
};
// The tables of NTrims of Trims, at most 12 trims each; none for NTrims outside
// 1..len(Trims) or a tank in error.
std::vector<TNavoVolumeTableGrid> VolumeTableGrids(TNavoTank& Tank, const TNavoTankTableSettings& Settings,
                                                   float Interval, float HeelingAngle, int32_t NTrims,
                                                   const TFloatArray& Trims, bool IgnoreSoundingpipe);
// Appends the volume tables; nothing when VolumeTableGrids gives none.
void CalculateVolumeTable(TNavoTank& Tank, const TNavoTankTableSettings& Settings, THTMLStringArray& Dest,
                          float Interval, float HeelingAngle, int32_t NTrims, const TFloatArray& Trims,
                          bool IgnoreSoundingpipe);

// The volumetric heeling moment of Volume of grain: Volume × the shift of its transverse
// centre between the level surface and the surface heeled 15° (filled, × 1.06) or 25°
// (partly filled, × 1.12), both holding the same volume. COG is the heeled centre. False,
// with COG at the origin and Moment unchanged, when either filling cannot be found.
bool CalculateGrainHeelingMoment(TNavoTank& Tank, const TNavoTankTableSettings& Settings, float Volume,
                                 TNavoGrainMomentType CalcType, float& Moment, T3DCoordinate& COG);

// One level of the grain particulars: the horizontal grain surface at Z, the volume below
// it with the tank's permeability and its centre, and the volumetric heeling moment of the
// grain shifting (partly filled).
struct TNavoGrainLevel {
  float Z = 0.0f;
  TNavoMeshProperties Properties;
  float Moment = 0.0f;
};
// The levels every 0.05 from the tank's lowest point up to 0.15 below its highest, the
// lowest left out; none for a tank in error or one no taller than those 0.15.
struct TNavoGrainParticulars {
  float Lowest = 0.0f;
  float Highest = 0.0f;
  std::vector<TNavoGrainLevel> Levels;
};
TNavoGrainParticulars GrainParticulars(TNavoTank& Tank, const TNavoTankTableSettings& Settings);
// Appends the grain particulars table and a reference to its graph, whose picture is
// added to Images; nothing for a tank in error.
void CalculateGrainParticulars(TNavoTank& Tank, const TNavoTankTableSettings& Settings, THTMLStringArray& Dest,
                               std::vector<TBitmap>& Images);

}  // namespace navo
