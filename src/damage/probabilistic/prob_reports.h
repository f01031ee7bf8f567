// The HTML reports of the probabilistic damage stability: the result tables, the reports
// of one case and of a minor damage set, and the assembled reports with the summary per
// damage zone and its probability triangle. Each report takes the side it is about and
// returns its lines and pictures with a status; the commands choose the side and show
// the report. Reports change no results: an identical case is reported from its
// parent's solutions, and no recomputed plane is written back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "damage/damage_progress.h"
#include "damage/damage_stability.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "report/html_writer.h"

namespace navo {

class TNavo2DTankArrangement;
class TNavoCriterionSection;
class TNavoGraph;
class TNavoViewportInterface;

// What became of a report: Built shows it; every other status shows Message instead
// (empty for a report that simply has nothing to show, as the rules want).
enum class TNavoProbReportStatus { Built, Nothing, BadSide, Cancelled, Failed };
struct TNavoProbReportOutcome {
  TNavoProbReportStatus Status = TNavoProbReportStatus::Built;
  std::string Message;
  bool Built() const { return Status == TNavoProbReportStatus::Built; }
};

// One row of the summary per damage zone: the cases of one span of k zones.
struct TZoneData {
  int32_t Cases = 0;
  float X1 = 0.0f, X2 = 0.0f;
  float Max = 0.0f;             // Σ p·v
  float TheoreticalMax = 0.0f;  // p of the span with full penetration
  float Attained = 0.0f;        // Σ p·v·s
  float Percentage = 0.0f;      // Attained / Max
};
struct TZoneSummary {
  int32_t NoZones = 0;
  float Max = 0.0f, Attained = 0.0f;
};

class TNavoProbDamageReports {
 public:
  // Arrangement draws the cases and the tank overview (none: no pictures); Progress
  // counts the cases of the long reports and may cancel them.
  TNavoProbDamageReports(TNavoProbDamageStability& Prob, TNavo2DTankArrangement* Arrangement,
                         TNavoDamageProgress* Progress = nullptr);
  ~TNavoProbDamageReports();
  TNavoProbDamageReports(const TNavoProbDamageReports&) = delete;
  TNavoProbDamageReports& operator=(const TNavoProbDamageReports&) = delete;

  // ---- the tables ----
  void CreateDefinitionsTable(THTMLStringArray& Destination) const;
  void CreatePermeabilityTable(THTMLStringArray& Destination) const;
  // A dredger's loading rows are derived again; no tank's density or flags change.
  void CreateInputTable(THTMLStringArray& Destination);
  void CreateOpeningsTable(THTMLStringArray& Destination) const;
  void CreateRequiredIndexTable(THTMLStringArray& Destination) const;
  // Lists identical cases too (clears ShowUniqueCasesOnly, as the settings mean it).
  void CreateSummaryTable(THTMLStringArray& Destination, TNavoHydrostaticsHeel Side);
  void CreateSubdivisionMatrix(THTMLStringArray& Destination, TNavoHydrostaticsHeel Side) const;
  void CreateTankOverview(TNavoDamageReport& Report);
  void CreateResultsTable(TNavoDamageReport& Report);

  // ---- one case ----
  void CaseReport_Extended(const TNavoProbDamageCase& Case, TNavoDamageReport& Report);
  void CaseReport_MinorDamage(const TNavoProbDamageCase& Case, TNavoDamageReport& Report);
  // The rows describing the case in a table of cases (Rows replaced).
  void CaseReport_DamageCase(const TNavoProbDamageCase& Case, THTMLStringArray& Rows) const;
  // The b and H of a regular case (0 when its indices lie outside the values).
  float CaseB(const TNavoProbDamageCase& Case) const;
  float CaseH(const TNavoProbDamageCase& Case) const;

  // ---- a minor damage set ----
  void SetReport_Extended(const TNavoProbDamageMinorDamageSet& Set, TNavoDamageReport& Report);
  void SetReport_Summary(const TNavoProbDamageMinorDamageSet& Set, THTMLStringArray& Lines) const;

  // ---- the reports (Report replaced) ----
  TNavoProbReportOutcome Report_Case(const TNavoProbDamageCase& Case, TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_DamageCases(TNavoHydrostaticsHeel Side, TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_Results(TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_Extended(TNavoHydrostaticsHeel Side, TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_MinorDamages(TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_SubdivisionMatrix(TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_Summary(TNavoHydrostaticsHeel Side, TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_SummaryZones(TNavoHydrostaticsHeel Side, TNavoDamageReport& Report);
  TNavoProbReportOutcome Report_Total(TNavoDamageReport& Report);

  // The zone table of k damaged zones of Side at Draft, unfinished (before Max is
  // raised to the theoretical maximum): one entry per first zone.
  std::vector<TZoneData> CollectZoneData(TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft,
                                         int32_t K) const;
  // The sorted zone boundaries of Side, neighbours closer than 1e-5 merged.
  std::vector<float> ZoneBoundaries(TNavoHydrostaticsHeel Side) const;

  // The density axis of the last dredger graph (min, max).
  std::pair<float, float> DredgerAxis() const { return FDredgerAxis; }
  // The damaged-stability section a report judges with; none outside a report.
  TNavoCriterionSection* Criteria() const { return FCriteria.get(); }

 private:
  class TCriteriaScope;
  struct TTriangle;
  bool Cancelled();
  void Begin(THTMLStringArray& Lines, bool Header) const;
  void End(THTMLStringArray& Lines) const;
  // Title as the reader reads it (the table escapes it).
  void ResultsTable(const TNavoProbDamageCase& Case, const std::string& Title, TNavoProbDamDraftType Draft,
                    int32_t Index, bool Minor, TNavoDamageReport& Report);
  void CaseReport(const TNavoProbDamageCase& Case, bool Minor, TNavoDamageReport& Report);
  void SpacesTable(const TNavoProbDamageCase& Case, bool GreyHeader, THTMLStringArray& Lines) const;
  void CasePicture(const TNavoProbDamageCase& Case, bool Widen, TNavoDamageReport& Report);
  void DredgerResults(TNavoDamageReport& Report);
  void CreateMinorDamagesSummary(THTMLStringArray& Lines) const;
  void CreateMinorDamagesReport(TNavoDamageReport& Report);
  bool MinorDamagesReported() const;
  void ZoneTables(TNavoHydrostaticsHeel Side, TNavoProbDamDraftType Draft, TNavoDamageReport& Report);
  void DrawTriangleFrame(TTriangle& Triangle, const std::vector<float>& X) const;
  int32_t Decimals() const;
  std::vector<TNavoProbDamageCase*> SideCases(TNavoHydrostaticsHeel Side, bool UniqueOnly) const;

  TNavoProbDamageStability& FProb;
  TNavo2DTankArrangement* FArrangement;
  TNavoDamageProgress* FProgress;
  std::unique_ptr<TNavoCriterionSection> FCriteria;
  std::pair<float, float> FDredgerAxis{1.0f, 2.2f};
};

// The summary's probability triangle, the zone boundaries rising at 0.75·Ls over Ls/2:
// where the right-rising line of U meets the left-rising line of V (a meeting at the
// lines' ends counts; none when they do not meet); the polygon of the span of K zones
// from boundary First (empty when a corner is missing); the colour of a span by the
// part of its index attained.
std::optional<T2DCoordinate> TriangleApex(float U, float V, float Ls);
std::vector<T2DCoordinate> ZonePolygon(const std::vector<float>& X, size_t First, int32_t K, float Ls);
TColor ZoneColour(float Percentage);

// How the b of Tank in the zone X1..X2 of Side is found, drawn in a plan view: the
// damaged side of the subdivision waterline, the tank's parts in the zone, the
// waterline breadths at the zone ends, the inner line at b and its value.
void DrawBFactor(TNavoProbDamageStability& Prob, TNavoViewportInterface& Viewport, const TNavoTank& Tank, float X1,
                 float X2, TNavoHydrostaticsHeel Side);

}  // namespace navo
