// The hypothetical sub-compartment method: a tank cut into slices, each slice measured
// against the hull, and the damage probability summed band by band, each band taking
// the distance of the slice that governs it. It is the more exact way of Regulation
// 23.10.1 for tanks whose distance to the shell varies, with the tables and penetration
// formulas of 12A.11.6 (side) and 11.7 (bottom).
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "damage/oil_outflow/hull_faces.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/oil_outflow/probability_tables.h"
#include "damage/oil_outflow/report_rows.h"
#include "geometry/mesh/poly_mesh.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "tanks/tank.h"

namespace navo {

using namespace oilreport;

namespace {

// Slack for Covers, equal to the gap under which SortAndThin drops a value. A slice limit that was
// dropped for a slightly lower neighbour is therefore still matched to its band.
constexpr double kBandTolerance = 0.00001;

// Adds Count + 1 values, both ends included: 0 to 10 with Count 4 gives 0, 2.5, 5, 7.5 and 10.
// Count must be at least 1, because the step is divided by it.
void AddEven(std::vector<double>& Values, double From, double To, int32_t Count) {
  for (int32_t i = 0; i <= Count; ++i) Values.push_back(From + (To - From) * i / Count);
}

// Sorted, with values closer than 0.00001 to the one kept before them dropped.
std::vector<double> SortAndThin(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  std::vector<double> kept;
  // The gap is taken from the last value kept, not the last one seen, so a chain of close values
  // does not collapse into one: of 1, 1.000006 and 1.000012 the first and third stay.
  for (double v : Values)
    if (kept.empty() || v - kept.back() >= 0.00001) kept.push_back(v);
  return kept;
}

// Slices (boundaries B) of a grid of values V[i][k]; a slice merges with the next when
// Same holds for all values across; the merged slice keeps the later one's values.
template <class T>
void MergeRows(std::vector<double>& B, std::vector<std::vector<T>>& V, const std::function<bool(const T&, const T&)>& Same) {
  size_t i = 0;
  // B must hold one more entry than V. A merge removes the boundary shared by the two slices and
  // the earlier row, and leaves i alone so that the merged slice is tested against the next.
  // Boundaries 0, 10, 20, 30 with rows 4, 4, 7 become 0, 20, 30 with rows 4, 7.
  while (i + 1 < V.size()) {
    bool same = true;
    for (size_t k = 0; k < V[i].size() && same; ++k) same = Same(V[i][k], V[i + 1][k]);
    if (!same) {
      ++i;
      continue;
    }
    B.erase(B.begin() + static_cast<std::ptrdiff_t>(i + 1));
    V.erase(V.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The same merge along the second index. Two columns must agree in every row before either goes,
// and the column is then erased from all rows, which keeps the grid rectangular and in step with
// B.
template <class T>
void MergeColumns(std::vector<double>& B, std::vector<std::vector<T>>& V, const std::function<bool(const T&, const T&)>& Same) {
  size_t k = 0;
  while (!V.empty() && k + 1 < V.front().size()) {
    bool same = true;
    for (size_t i = 0; i < V.size() && same; ++i) same = Same(V[i][k], V[i][k + 1]);
    if (!same) {
      ++k;
      continue;
    }
    B.erase(B.begin() + static_cast<std::ptrdiff_t>(k + 1));
    for (auto& row : V) row.erase(row.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// The share of damages that reach a slice, as a range on a 0 to 1 scale. With a lower table value
// of 0.2 and an upper one of 0.3 the range is 0.2 to 0.7, so its width 0.5 is what remains after
// both table values are taken from 1. Ranges of neighbouring slices may overlap.
struct TSliceBand {
  double Lo = 0.0, Hi = 0.0;  // the table's lower value and one less the upper one
};

bool Covers(const TSliceBand& S, double From, double To) {
  return S.Lo <= From + kBandTolerance && S.Hi >= To - kBandTolerance;
}

std::vector<double> BandValues(const std::vector<TSliceBand>& Slices) {
  std::vector<double> values;
  for (const TSliceBand& s : Slices) {
    values.push_back(s.Lo);
    values.push_back(s.Hi);
  }
  return SortAndThin(values);
}

struct TDistances {
  double Port = 0.0, Starboard = 0.0;
};

// One body of a slice table: a bold header row, then per slice its number, four
// measures (3 decimals) and the band's lower value, upper table value and band top.
std::vector<std::string> SliceBody(const std::vector<std::string>& Header,
                                   const std::vector<std::array<double, 4>>& Measures,
                                   const std::vector<TSliceBand>& Bands) {
  std::vector<std::string> header;
  for (const std::string& h : Header) header.push_back(HTMLBold(h));
  std::vector<std::string> body{Row(header)};
  // Bands sets the number of rows, so Measures must have at least as many entries, in the same
  // order.
  for (size_t i = 0; i < Bands.size(); ++i) {
    std::vector<std::string> cells{std::to_string(i + 1)};
    for (double m : Measures[i]) cells.push_back(Num(m, 3));
    // Hi was stored as one less the upper table value, so subtracting it from 1 gives that table
    // value back for printing.
    cells.insert(cells.end(), {Num(Bands[i].Lo, 4), Num(1.0 - Bands[i].Hi, 4), Num(Bands[i].Hi, 4)});
    body.push_back(Row(cells));
  }
  return body;
}

void SliceTables(std::vector<std::string>& Strings, const TNavoPreferences& Prefs, const std::string& Title,
                 const std::vector<std::vector<std::string>>& Bodies) {
  Strings.push_back("<br>");
  HTMLTableMultiBody(Strings, "100%", Prefs.FHTMLShowTableBorders ? 1 : 0, ftBox, "groups", Prefs.FHTMLReportFontSize,
                     {Row({HTMLBold(Title)}, {8}, {"left"})}, Bodies, {});
}

}  // namespace

// The parts of the tank's positive compartments behind Planes.
std::vector<std::unique_ptr<TNavoPolyMesh>> TNavoProbOilOutflow::SliceParts(TNavoTank& Tank,
                                                                           const TNavoPlaneList& Planes) const {
  std::vector<std::unique_ptr<TNavoPolyMesh>> parts;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    // Compartments of another sign are left out here, although the callers take their slice
    // boundaries from all compartments of the tank.
    if (c.Sign() != csPositive) continue;
    if (!c.Build() && !c.Error()) c.Rebuild();
    if (c.Error()) continue;
    // A compartment with nothing left behind the planes adds no part, so the list may be empty but
    // holds no null entries.
    if (std::unique_ptr<TNavoPolyMesh> part = CutMesh(c.Surface(), Planes)) parts.push_back(std::move(part));
  }
  return parts;
}

// Sums the side damage probability for both sides in one pass. Slice boundaries in x and z form a
// grid, each cell gets its least distance to either side, and similar neighbours are merged. The
// slices' probability ranges are then cut into bands, and each pair of bands adds its share.
// Strings may be null when only the sums are wanted.
void TNavoProbOilOutflow::Ps(TNavoTank& Tank, std::vector<std::string>* Strings, double& P_PS, double& P_SB) {
  P_PS = P_SB = 0.0;
  const int32_t n = FNSubComp;
  const double hb = BilgeTurnZ() - 0.002;
  std::vector<double> xs, zs;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    c.BuildIfNeeded();
    const T3DCoordinate min = c.GetMin(), max = c.GetMax();
    const double top = std::min<double>(max.Z, FDepth);
    AddEven(xs, min.X, max.X, n);
    // When the height hb falls inside the compartment it becomes a boundary of its own, with one
    // slice below and n - 1 above. For n = 5, min.Z = 0, hb = 2 and top = 10 the boundaries are 0,
    // 2, 4, 6, 8 and 10. The test on n keeps the count passed to AddEven above zero.
    if (hb > min.Z && hb < top && n > 1) {
      zs.push_back(min.Z);
      AddEven(zs, hb, top, n - 1);
    } else {
      AddEven(zs, min.Z, top, n);
    }
  }
  // The boundaries of all compartments are pooled into one grid, so one compartment's ends also
  // cut the others.
  xs = SortAndThin(xs);
  zs = SortAndThin(zs);
  // Fewer than two boundaries leave no slice in that direction, so both sums stay 0 and nothing is
  // added to the report.
  if (xs.size() < 2 || zs.size() < 2) return;
  std::vector<std::vector<TDistances>> d(xs.size() - 1, std::vector<TDistances>(zs.size() - 1));
  // Each compartment is cut to an x slice once, and that part to each z slice: the same
  // sub-compartments as cutting by all four planes at once.
  const double h = SideCutHeight(Tank);
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    // The planes stand 0.001 outside the slice at both ends, so neighbouring slices overlap
    // slightly and geometry lying exactly on a boundary is seen by both.
    const std::vector<std::unique_ptr<TNavoPolyMesh>> parts = SliceParts(
        Tank, {KeepPlane(2, h, true), KeepPlane(0, xs[i] - 0.001, true), KeepPlane(0, xs[i + 1] + 0.001, false)});
    for (size_t k = 0; k + 1 < zs.size(); ++k) {
      // The breadth is the starting value and the upper limit: the minima below can only lower it,
      // and a cell that no part reaches keeps it.
      d[i][k] = {FBreadth_Bs, FBreadth_Bs};
      for (const auto& part : parts) {
        const std::unique_ptr<TNavoPolyMesh> sub =
            CutMesh(*part, {KeepPlane(2, zs[k] - 0.001, true), KeepPlane(2, zs[k + 1] + 0.001, false)});
        if (sub == nullptr) continue;
        double port = 0.0, starboard = 0.0;
        PartSideDistances(*sub, &Tank, port, starboard);
        // A cell may hold pieces of several compartments, and the one nearest the shell governs,
        // separately for each side.
        d[i][k].Port = std::min(d[i][k].Port, port);
        d[i][k].Starboard = std::min(d[i][k].Starboard, starboard);
      }
    }
  }
  // Both sides must agree before slices merge, since one grid serves both sums. The std::function
  // type is written out because the merge templates cannot deduce T from a bare lambda.
  const std::function<bool(const TDistances&, const TDistances&)> same = [](const TDistances& A, const TDistances& B) {
    return std::fabs(A.Port - B.Port) <= OptimizeDist() && std::fabs(A.Starboard - B.Starboard) <= OptimizeDist();
  };
  // The merges shorten xs and zs together with d, so index i or k still names the same slice in
  // all of them. The ranges below must be built after this step or they would no longer match the
  // grid.
  MergeRows(xs, d, same);
  MergeColumns(zs, d, same);

  const double L = Length();
  std::vector<TSliceBand> sx, sz;
  // The lower limit is read at the slice's lower x and the upper one at its higher x, both as
  // fractions of the length from the aft terminal.
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    sx.push_back({OutflowTableValue(TOilOutflowTable::Psa, (xs[i] - FAftTerminal) / L),
                  1.0 - OutflowTableValue(TOilOutflowTable::Psf, (xs[i + 1] - FAftTerminal) / L)});
  for (size_t k = 0; k + 1 < zs.size(); ++k)
    sz.push_back({OutflowTableValue(TOilOutflowTable::Psl, (zs[k] - FKeel) / DepthAboveKeel()),
                  1.0 - OutflowTableValue(TOilOutflowTable::Psu, (zs[k + 1] - FKeel) / DepthAboveKeel())});
  const std::vector<double> psx = BandValues(sx), psz = BandValues(sz);

  std::vector<std::string> bands;
  for (size_t j = 0; j + 1 < psx.size(); ++j)
    for (size_t k = 0; k + 1 < psz.size(); ++k) {
      // A band that no slice covers keeps -1, which goes on to P_SY and the printed Y column as it
      // is.
      TDistances y{-1.0, -1.0};
      // Where ranges overlap, the first covering slice takes the band, so the lowest x and then
      // the lowest z win. The outer search ends at the first x slice that covers, whatever the z
      // search finds.
      for (size_t i = 0; i < sx.size(); ++i) {
        if (!Covers(sx[i], psx[j], psx[j + 1])) continue;
        for (size_t m = 0; m < sz.size(); ++m)
          if (Covers(sz[m], psz[k], psz[k + 1])) {
            y = d[i][m];
            break;
          }
        break;
      }
      // The product of the two band widths is the share of damages falling in this pair, and the
      // factor after it is the part that gets past distance y. Widths 0.2 and 0.5 with P_SY = 0.6
      // add 0.1 * 0.4 = 0.04.
      const double width = (psx[j + 1] - psx[j]) * (psz[k + 1] - psz[k]);
      const double port = width * (1.0 - P_SY(y.Port, FBreadth_Bs));
      const double starboard = width * (1.0 - P_SY(y.Starboard, FBreadth_Bs));
      P_PS += port;
      P_SB += starboard;
      bands.push_back(Row({std::to_string(j + 1), Num(psx[j], 4), Num(psx[j + 1], 4), Num(psx[j + 1] - psx[j], 4),
                           std::to_string(k + 1), Num(psz[k], 4), Num(psz[k + 1], 4), Num(psz[k + 1] - psz[k], 4),
                           Num(y.Port, 3), Num(1.0 - P_SY(y.Port, FBreadth_Bs), 4), Num(port, 4),
                           Num(y.Starboard, 3), Num(1.0 - P_SY(y.Starboard, FBreadth_Bs), 4), Num(starboard, 4)}));
    }
  if (Strings == nullptr) return;

  const std::string name = EscapeHTML(Tank.GetPreferredDescription());
  std::vector<std::array<double, 4>> xm, zm;
  // Uses the merged boundaries, so each row of measures stands beside the range of the same index
  // in sx.
  for (size_t i = 0; i < sx.size(); ++i) xm.push_back({xs[i], xs[i + 1], xs[i] - FAftTerminal, xs[i + 1] - FAftTerminal});
  // Shown above the keel, as the simplified method's Zl and Zu.
  for (size_t k = 0; k < sz.size(); ++k) {
    const double lo = zs[k] - FKeel, hi = zs[k + 1] - FKeel;
    zm.push_back({lo, hi, lo / DepthAboveKeel(), hi / DepthAboveKeel()});
  }
  SliceTables(*Strings, FOwner->Preferences(), name + "   : " + LowerCase(Text(369)) + " " + LowerCase(Text(313)),
              {SliceBody({"J", "X1", "X2", "Xa", "Xf", "Psa", "Psf", "1-Psf"}, xm, sx),
               SliceBody({"K", "Zl", "Zu", "Zl/D", "Zu/D", "Psl", "Psu", "1-Psu"}, zm, sz)});
  // This switch governs the band table alone; the slice tables are already written by now.
  if (!FShowTables) return;
  std::string unit;
  LengthUnitLabelHTML(FOwner->ProjectSettings().FProjectUnits, unit);
  // The title spans 8, 3 and 3 columns, which must add up to the 14 cells of a band row.
  const std::vector<std::string> header{
      Row({Large(name), HTMLBold(Text(486)), HTMLBold(Text(487))}, {8, 3, 3}, {"left", "center", "center"}),
      Row({"J", "Psx(J)", "Psx(J+1)", "Psx", "K", "Psz(K)", "Psz(K+1)", "Psz", "Y", "1-Psy", "Ps", "Y", "1-Psy", "Ps"}),
      Row({"", "", "", "", "", "", "", "", HTMLItalic(unit), "", "", HTMLItalic(unit), "", ""})};
  const std::vector<std::string> footer{Row({"", "", "", "", "", "", "", "", "", "", HTMLBold("P=" + Num(P_PS, 4)), "",
                                             "", HTMLBold("P=" + Num(P_SB, 4))})};
  // The band tables carry the tank's name and "PS" as their title, whichever side.
  Table(*Strings, "100%", header, bands, footer, "groups", Tank.GetPreferredDescription() + " PS");
}

// The bottom counterpart of Ps, working on an x and y grid with the height of each cell as its
// distance. It handles one side per call, because the transverse table values depend on the side
// measured from. Cdb is handed back separately and is not multiplied into P.
void TNavoProbOilOutflow::Pb(TNavoTank& Tank, std::vector<std::string>* Strings, TNavoHydrostaticsHeel Side,
                             double& Cdb, double& P) {
  P = 0.0;
  const int32_t n = FNSubComp;
  bool bounded = false;
  std::vector<double> xs, ys;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    c.BuildIfNeeded();
    const T3DCoordinate min = c.GetMin(), max = c.GetMax();
    AddEven(xs, min.X, max.X, n);
    double ymin = 0.0, ymax = 0.0;
    bool found = false, onShell = false;
    CalculateYsYpValue(c, ymin, ymax, found, onShell);
    // One compartment reported as on the shell is enough to set the flag for the whole tank.
    bounded = bounded || onShell;
    // A compartment without a y range adds no y boundaries, though its x boundaries are already in
    // the pool.
    if (found) AddEven(ys, ymin, ymax, n);
  }
  // Set before the early return below, so the caller gets the factor even when the tank yields no
  // slices and P stays 0.
  Cdb = BottomFactor(Tank, bounded);
  xs = SortAndThin(xs);
  ys = SortAndThin(ys);
  if (xs.size() < 2 || ys.size() < 2) return;
  std::vector<std::vector<double>> z(xs.size() - 1, std::vector<double>(ys.size() - 1));
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const std::vector<std::unique_ptr<TNavoPolyMesh>> parts =
        SliceParts(Tank, {KeepPlane(0, xs[i] - 0.001, true), KeepPlane(0, xs[i + 1] + 0.001, false)});
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
      // The depth above the keel is the upper limit, kept by a cell that no part reaches;
      // otherwise the lowest part governs.
      z[i][k] = DepthAboveKeel();
      for (const auto& part : parts) {
        const std::unique_ptr<TNavoPolyMesh> sub =
            CutMesh(*part, {KeepPlane(1, ys[k] - 0.001, true), KeepPlane(1, ys[k + 1] + 0.001, false)});
        if (sub != nullptr) z[i][k] = std::min(z[i][k], PartZValue(*sub));
      }
    }
  }
  const std::function<bool(const double&, const double&)> same = [](const double& A, const double& B) {
    return std::fabs(A - B) <= OptimizeDist();
  };
  MergeRows(xs, z, same);
  MergeColumns(ys, z, same);

  const double L = Length(), half = FBreadth_Bb / 2.0, bb = FBreadth_Bb;
  const bool port = Side == hhPort;
  std::vector<TSliceBand> sx, sy;
  std::vector<double> yp, yss;
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    sx.push_back({OutflowTableValue(TOilOutflowTable::Pba, (xs[i] - FAftTerminal) / L),
                  1.0 - OutflowTableValue(TOilOutflowTable::Pbf, (xs[i + 1] - FAftTerminal) / L)});
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    // Both distances run inwards from the edge of the breadth on the side asked for, which is +y
    // for port. With a breadth of 20 and a slice from y = 2 to 5, port gives yss = 5 and yp = 8,
    // the other side yss = 12 and yp = 15. For port they therefore shrink as k grows.
    yp.push_back(port ? half - ys[k] : half + ys[k + 1]);
    yss.push_back(port ? half - ys[k + 1] : half + ys[k]);
    sy.push_back({OutflowTableValue(TOilOutflowTable::Pbs, yss.back() / bb),
                  1.0 - OutflowTableValue(TOilOutflowTable::Pbp, yp.back() / bb)});
  }
  const std::vector<double> pbx = BandValues(sx), pby = BandValues(sy);

  std::vector<std::string> bands;
  for (size_t j = 0; j + 1 < pbx.size(); ++j)
    for (size_t k = 0; k + 1 < pby.size(); ++k) {
      double zz = -1.0;
      for (size_t i = 0; i < sx.size(); ++i) {
        if (!Covers(sx[i], pbx[j], pbx[j + 1])) continue;
        for (size_t m = 0; m < sy.size(); ++m) {
          // Port walks the slices backwards, so on either side the search starts with the slice
          // nearest the edge measured from, and that slice wins where ranges overlap. With four
          // slices port tries 3, 2, 1, 0.
          const size_t at = port ? sy.size() - 1 - m : m;
          if (Covers(sy[at], pby[k], pby[k + 1])) {
            zz = z[i][at];
            break;
          }
        }
        break;
      }
      // Adds up as in Ps, with the height zz and the depth above the keel in place of the side
      // distance and the breadth.
      const double width = (pbx[j + 1] - pbx[j]) * (pby[k + 1] - pby[k]);
      const double part = width * (1.0 - P_BZ(zz, DepthAboveKeel()));
      P += part;
      bands.push_back(Row({std::to_string(j + 1), Num(pbx[j], 4), Num(pbx[j + 1], 4), Num(pbx[j + 1] - pbx[j], 4),
                           std::to_string(k + 1), Num(pby[k], 4), Num(pby[k + 1], 4), Num(pby[k + 1] - pby[k], 4),
                           Num(zz, 3), Num(1.0 - P_BZ(zz, DepthAboveKeel()), 4), Num(part, 4)}));
    }
  if (Strings == nullptr) return;

  const std::string name = EscapeHTML(Tank.GetPreferredDescription());
  const std::string sideName = Text(port ? 486 : 487);
  std::vector<std::array<double, 4>> xm, ym;
  for (size_t i = 0; i < sx.size(); ++i) xm.push_back({xs[i], xs[i + 1], xs[i] - FAftTerminal, xs[i + 1] - FAftTerminal});
  // Rows follow rising y on both sides, so for port the printed distances fall from one row to the
  // next.
  for (size_t k = 0; k < sy.size(); ++k) ym.push_back({yss[k], yp[k], yss[k] / bb, yp[k] / bb});
  SliceTables(*Strings, FOwner->Preferences(),
              name + "   : " + LowerCase(Text(369)) + " " + LowerCase(Text(314) + " (" + sideName + ")"),
              {SliceBody({"J", "X1", "X2", "Xa", "Xf", "Pba", "Pbf", "1-Pbf"}, xm, sx),
               SliceBody({"K", "Ys", "Yp", "Ys/Bb", "Yp/Bb", "Pbs", "Pbp", "1-Pbp"}, ym, sy)});
  if (!FShowTables) return;
  std::string unit;
  LengthUnitLabelHTML(FOwner->ProjectSettings().FProjectUnits, unit);
  // The spans 5 and 6 cover the 11 cells of a band row, one distance group instead of the two in
  // Ps.
  const std::vector<std::string> header{
      Row({Large(name), HTMLBold(sideName)}, {5, 6}, {"left", "center"}),
      Row({"J", "Pbx(J)", "Pbx(J+1)", "Pbx", "K", "Pby(K)", "Pby(K+1)", "Pby", "Z", "1-Pbz", "P"}),
      Row({"", "", "", "", "", "", "", "", HTMLItalic(unit), "", ""})};
  const std::vector<std::string> footer{
      Row({"", "", "", "", "", "", "", "", "", "", HTMLBold("P=" + Num(P, 4))})};
  Table(*Strings, "100%", header, bands, footer, "groups", Tank.GetPreferredDescription() + " PS");
}

}  // namespace navo
