/*
 * Turns a ship's hull into an offset table and then into the text input of a wave-resistance
 * program. The hull is first floated upright and untrimmed at the given draught to find the
 * submerged body's extent and volume; stations are then cut across that extent and sampled at
 * evenly spaced waterlines. The text stage does no geometry: it prints the finished table among
 * the settings, so both stages need the same input, as the hull arrangement, distance and draught
 * are used in each. Saving is a separate last step on the finished lines.
 */
#include "exchange/model_files/michlet_file.h"

#include <algorithm>
#include <cmath>

#include "foundation/atomic_file.h"
#include "geometry/formatting.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/intersection.h"
#include "platform/number_format.h"
#include "ship/ship.h"

namespace navo {

namespace {

// A knot is 1852 metres an hour, so 10 knots are about 5.144 m/s.
constexpr double kKnot = 1852.0 / 3600.0;  // m/s

std::string Fixed(double Value, int32_t Decimals) {
  return FormatFixed(static_cast<long double>(Value), 18, Decimals);
}

// A comment line of user text: one line, at most 79 characters, cut at a character.
std::string CommentLine(const std::string& Head, const std::string& Text) {
  std::string line = Head;
  // Line breaks become spaces, since text running on to a second line would stand there without
  // its "#" and no longer be a comment.
  for (const char c : Text) line += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  if (line.size() > 79) {
    // The limit counts bytes, Head included. In UTF-8 a continuation byte has the top bits 10, so
    // the cut steps back to a character's first byte: a two-byte character at positions 78 and 79
    // is dropped whole, leaving 78 bytes.
    size_t cut = 79;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
  }
  return line;
}

// The largest crossing y (at least Centre) of the cut's curves with the waterline at Z.
// The cut's points are the mesh's own crossings, joined straight: a spline through them
// would round the hull's knuckles. A stretch lying in the waterline counts with both ends.
float OffsetAt(const TNavoIntersection& Cut, float Z, float Centre) {
  float offset = 0;
  bool found = false;
  const auto take = [&](float Y) {
    // The small tolerance admits points that rounding put just across the centre. The separate
    // flag lets the first accepted point count even if its Y is below the initial 0. With Centre
    // 3, crossings at 2.2 and 3.8 give 3.8, as the inner side is passed over.
    if (Y >= Centre - 0.0001f && (!found || Y > offset)) {
      offset = Y;
      found = true;
    }
  };
  for (int32_t c = 0; c < Cut.Count(); ++c) {
    const TNavoSpline& curve = *Cut.Items(c);
    for (int32_t k = 0; k + 1 < curve.NumberOfPoints(); ++k) {
      const T3DCoordinate p = curve.Points(k), q = curve.Points(k + 1);
      const float dp = p.Z - Z, dq = q.Z - Z;
      // Handled apart because the interpolation below would divide by dp - dq, which is 0 here.
      if (dp == 0 && dq == 0) {
        take(p.Y);
        take(q.Y);
      } else if ((dp <= 0 && dq >= 0) || (dp >= 0 && dq <= 0)) {
        // Linear interpolation between the ends. The signs differ or just one is zero, so the
        // divisor is not 0. From Y 2, Z 1 to Y 3, Z 2 with the waterline at 1.25, dp is -0.25 and
        // dq 0.75, which gives 2 + 1 * 0.25 = 2.25.
        take(p.Y + (q.Y - p.Y) * dp / (dp - dq));
      }
    }
  }
  return found ? offset : 0.0f;
}

}  // namespace

int32_t MichletGridCount(int32_t Value) {
  // Clamping comes first, and as both bounds are odd, raising an even count cannot pass 81: 4
  // gives 5, 12 gives 13, 80 and 100 give 81.
  const int32_t v = std::clamp(Value, 5, 81);
  return v % 2 == 0 ? v + 1 : v;
}

float MichletFroudeNumber(float Knots, float Length, float G) {
  const double lg = static_cast<double>(Length) * G;
  // The speed is turned into m/s before it is divided by the root of length times gravity. At 10
  // knots, 10 m and 9.81 this is 5.144 / 9.905, about 0.52.
  return lg > 0 ? static_cast<float>(Knots * kKnot / std::sqrt(lg)) : 0.0f;
}

// About 77.75 knots for 40 m/s.
float MichletMaxKnots() { return static_cast<float>(kMichletMaxSpeed / kKnot); }

TNavoMichletHull CalculateMichletHull(TNavoShip& Ship, const TNavoMichletInput& Input) {
  TNavoMichletHull hull;
  const int32_t n = MichletGridCount(Input.Stations), w = MichletGridCount(Input.Waterlines);
  // Filled with zeros before the early return below, so a hull with nothing submerged still yields
  // a table of the full size, and row 0 keeps its zeros.
  hull.Offsets.assign(static_cast<size_t>(n), std::vector<float>(static_cast<size_t>(w), 0.0f));
  const float draft = std::max(0.0f, Input.Draft);
  const TNavoHydrostaticHull shape = HydrostaticHullFromSurface(Ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(Ship.ProjectSettings());
  TNavoHydrostaticCalc calc(shape, settings);
  calc.SetHeelingAngle(0);
  calc.SetTrim(0);
  calc.SetDraft(draft);
  calc.Calculate();
  const TNavoHydrostaticsData& d = calc.Data();
  // Written as a negated comparison so that a volume that is not a number is turned away along
  // with zero.
  if (calc.Errors().Contains(feNothingSubmerged) || !(d.TotVolume > 0)) return hull;
  hull.Volume = d.TotVolume;
  hull.XMin = d.SubMin.X;
  hull.ZMin = d.SubMin.Z;
  hull.Length = std::max(0.0f, d.SubMax.X - d.SubMin.X);
  // For a catamaran the offsets are measured from the middle of one hull, half the distance from
  // the ship's centre plane; the other arrangements measure from the centre plane itself.
  const float centre = Input.Hulls == TNavoMichletHulls::Catamaran ? 0.5f * Input.Distance : 0.0f;
  // The waterlines span the submerged depth, from the body's bottom to the draught.
  const float depth = std::max(0.0f, draft - hull.ZMin);
  for (int32_t k = 1; k < n; ++k) {
    // The stations run from forward to aft, drawn in by 0.0001 so the last cut lies just inside
    // the body's end and not on it. With n = 5, XMin 0 and a length of 10.0002, rows 1 to 4 lie at
    // 7.5001, 5.0001, 2.5001 and 0.0001.
    const float x = static_cast<float>(n - 1 - k) / static_cast<float>(n - 1) * (hull.Length - 0.0002f) + hull.XMin +
                    0.0001f;
    TNavoIntersection cut(&Ship);
    cut.FIntersectionType = fiStation;
    // The plane's constant is the negated position, which makes it the plane X = x.
    cut.FPlane = MakePlane(1, 0, 0, -x);
    cut.FUseHydrostaticsSurfacesOnly = true;
    cut.Rebuild(Ship.Surface());
    for (int32_t i = 0; i < w; ++i) {
      // Column 0 lies at the body's lowest point and the last one at the draught. With ZMin -0.5,
      // a draught of 2 and 11 waterlines, the step is 0.25.
      const float z = static_cast<float>(i) / static_cast<float>(w - 1) * depth + hull.ZMin;
      const float y = OffsetAt(cut, z, centre);
      // The clamp turns two cases into 0: a point accepted slightly inside the centre, and a
      // waterline with no crossing, where OffsetAt gives 0 and a catamaran would otherwise get
      // -centre.
      hull.Offsets[static_cast<size_t>(k)][static_cast<size_t>(i)] = std::max(0.0f, y - centre);
    }
  }
  return hull;
}

std::vector<std::string> MichletFileLines(const TNavoMichletInput& Input, const TNavoMichletHull& Hull) {
  std::vector<std::string> l;
  // Each value follows its own comment line; the order of these calls is the order of the values
  // in the file.
  const auto pair = [&](const char* Comment, const std::string& Value) {
    l.push_back(Comment);
    l.push_back(Value);
  };
  // A monohull used as a catamaran is also written as two hulls, both with the same offset table.
  const int32_t hulls = Input.Hulls == TNavoMichletHulls::Monohull ? 1 : 2;
  const float maxKnots = MichletMaxKnots();
  const float start = std::clamp(Input.StartSpeed, 0.0f, maxKnots);
  // The start speed is the lower bound, so a range given backwards, 20 to 5 knots, becomes 20 to
  // 20.
  const float end = std::clamp(Input.EndSpeed, start, maxKnots);
  const int32_t speeds = std::clamp(Input.NumberOfSpeeds, 2, kMichletMaxSpeeds);
  std::string depth;
  FormatValueCompact(3, depth, Input.WaterDepth);
  l.push_back("# ======================================================================");
  l.push_back("#");
  l.push_back(CommentLine("# Project  : ", Input.ProjectName));
  l.push_back(CommentLine("# File     : ", Input.FileName));
  l.push_back(CommentLine("# Designer : ", Input.Designer));
  l.push_back("#");
  l.push_back("# =================== INPUT FILE TYPE AND SUBTYPE ======================");
  pair("# Input File Type (0=Standard)", "0");
  pair("# Input File Subtype (0=Standard)", "0");
  l.push_back("# =================== OUTPUT FILE TYPE AND SUBTYPE =====================");
  pair("# Output File Type (0=Standard)", "0");
  pair("# Output File Subtype (0=Standard)", "0");
  l.push_back("# ====================== COURSE AND VESSEL TYPE ========================");
  pair("# Course Particulars (0=None)", "0");
  pair("# Number of Hulls (1, 2,..., or 5)", std::to_string(hulls));
  l.push_back("# ======================== PHYSICAL QUANTITIES =========================");
  pair("# Gravitational Acceleration (m/sec/sec) (min 9.6, max 9.9)", Fixed(Input.G, 6));
  l.push_back("# ========================= WATER PROPERTIES ===========================");
  // The input density is in tonnes per cubic metre: 1.025 is written as 1025.00.
  pair("# Water Density (kg/cubic metre) (min 995.0, max 1030.0)", Fixed(Input.WaterDensity * 1000.0, 2));
  pair("# Water Kin. Viscosity (sq. m/sec * 10^-6) (min 0.8, max 1.31)", Fixed(Input.WaterViscosity, 5));
  pair("# Base Eddy Kin. Viscosity (non-dimensional, min 1.0)", "10.0");
  pair("# Water Depth (metres) (max=10000.0)", depth);
  l.push_back("# ========================== AIR PROPERTIES ============================");
  pair("# Air Density (kg/cubic metre) (min 0.9, max 2.0)", "1.26");
  pair("# Air Kin. Viscosity (sq. m/sec * 10^-6) (min 10.0, max 20.0)", "14.4");
  pair("# Wind Speed (m/sec)", "0.0");
  pair("# Wind Direction (degrees)", "0.0");
  l.push_back("# ======================= CALCULATION PARMETERS ========================");
  pair("# Minimum Speed (m/sec) (min 0.01, max 39.9)", Fixed(start * kKnot, 3));
  pair("# Maximum Speed (m/sec) (max 40.0)", Fixed(end * kKnot, 3));
  pair("# Number of Speeds (min 2, max 50)", std::to_string(speeds));
  pair("# Leeway Parameters (0=None)", "0");
  pair("# Wave Drag Ntheta", "1024");
  pair("# Skin Friction Method (0=None, 1=ITTC1957, 2=Grigson)", std::to_string(std::clamp(Input.SkinFriction, 0, 2)));
  pair("# Viscous Drag Form Factor", "1.0");
  pair("# Wave Drag Form Factor", "1.0");
  pair("# Pressure Signature Method (0=None,1=Slender body)", "1");
  l.push_back("# ==================== SHIP CALCULATION PARAMETERS =====================");
  // Rows and columns are counted from the table and not from Input, so the counts match the offset
  // lines written below.
  pair("# Number of Offset Stations (rows) (odd integer: min 5, max 81)", std::to_string(Hull.Offsets.size()));
  pair("# Number of Offset Waterlines (columns) (odd integer: min 5, max 81)",
       std::to_string(Hull.Offsets.empty() ? 0 : Hull.Offsets[0].size()));
  pair("# Ship Loading Type", "3");
  pair("# Ship Loading Formula Parameters", "1.0,0.0,0.0");
  l.push_back("# ===================== WAVE ELEVATION PARAMETERS ======================");
  l.push_back("# Sectorial Cuts and Patches");
  pair("# R0", Fixed(Input.R0, 3));
  pair("# R1", Fixed(Input.R1, 3));
  pair("# Beta", Fixed(Input.Beta, 3));
  pair("# Nr", std::to_string(Input.Nr));
  pair("# Nbeta", std::to_string(Input.NBeta));
  l.push_back("# Rectangular Cuts and Patches");
  pair("# x0", Fixed(Input.X0, 3));
  pair("# x1", Fixed(Input.X1, 3));
  pair("# y0", Fixed(Input.Y0, 3));
  pair("# y1", Fixed(Input.Y1, 3));
  pair("# Nwx", std::to_string(Input.Nx));
  pair("# Nwy", std::to_string(Input.Ny));
  l.push_back("# Beaches and Walls");
  for (const auto& [c, v] : {std::pair{"# x0", "200.0"}, {"# x1", "2200.0"}, {"# y0", "500.0"}, {"# z0", "-1.0"},
                             {"# z1", "0.0"}, {"# Slope", "90.0"}, {"# Nbx", "11"}, {"# Nbz", "11"}})
    pair(c, v);
  // A catamaran's calculated volume covers both hulls, so 12 cubic metres become 6 for each. A
  // monohull used as a catamaran was calculated as one hull, and each copy keeps the full volume.
  const double volume = Input.Hulls == TNavoMichletHulls::Catamaran ? 0.5 * Hull.Volume : Hull.Volume;
  for (int32_t j = 1; j <= hulls; ++j) {
    l.push_back(j == 1 ? "# ============================ FIRST HULL =============================="
                       : "# ============================ SECOND HULL =============================");
    l.push_back("# Offsets");
    for (const std::vector<float>& row : Hull.Offsets) {
      std::string line;
      for (size_t i = 0; i < row.size(); ++i) line += (i > 0 ? "," : "") + Fixed(row[i], 3);
      l.push_back(line);
    }
    pair("# Displacement Volume (cubic metres)", Fixed(volume, 5));
    pair("# Length (metres)", Fixed(Hull.Length, 4));
    pair("# Draft (metres)", Fixed(std::max(0.0f, Input.Draft), 4));
    pair("# Longitudinal Separation (metres) (0.0 for a monohull)", "0.0");
    // Hull 1 is the reference of the lateral separations; hull 2 lies the distance off.
    pair("# Lateral Separation Distance (metres) (0.0 for a monohull)", j == 1 ? "0.0" : Fixed(Input.Distance, 4));
    pair("# Loading Type for this hull", "3");
    pair("# Loading Formula Parameters", "1.0,0.0,0.0");
    pair("# Trim Method", "0");
    pair("# Trim: Number of speeds ( >= 2)", "2");
    pair("# Trim: speed, angle", "0.0,0.0");
    // The second of the two speed and angle entries announced above; it has no comment line of its
    // own, so it bypasses pair. The same holds for sinkage and heel.
    l.push_back("10.0,0.0");
    pair("# Sinkage Method", "0");
    pair("# Sinkage: Number of speeds ( >= 2)", "2");
    pair("# Sinkage: speed, amount", "0.0,0.0");
    l.push_back("10.0,0.0");
    pair("# Heel Method", "0");
    pair("# Heel: Number of speeds ( >= 2)", "2");
    pair("# Heel: speed, angle", "0.0,0.0");
    l.push_back("10.0,0.0");
    pair("# Appendages (0=None)", "0");
    pair("# Other Particulars (0=None)", "0");
  }
  return l;
}

bool SaveMichletFile(const std::string& FileName, const std::vector<std::string>& Lines, std::string& Error) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\n";
  TAtomicFileWriter writer(FileName);
  // Commit is reached only after a successful write. Error is set only on failure and otherwise
  // keeps what the caller had in it.
  if (writer.Write(text) && writer.Commit()) return true;
  Error = writer.ErrorMessage();
  return false;
}

}  // namespace navo
