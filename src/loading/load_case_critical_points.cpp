/*
 * Lists, for a report, how far marker and downflooding points lie from the equilibrium waterline
 * and at which heel they submerge. Points are gathered from the ship and from the criterion
 * sections, their locations are copied into one array, and both calculations run on that array.
 * Their results are then matched back to the points by address, which gives one row per point with
 * a result.
 */
#include <cmath>

#include "loading/load_case.h"
#include "loading/load_case_solving.h"
#include "loading/loading_host.h"
#include "model/critical_point.h"
#include "model/hydrostatics/critical_point_immersion.h"
#include "model/model_owner.h"
#include "model/ship_units.h"
#include "stability/criterion_section.h"

namespace navo {

std::vector<TNavoReportCriticalPoint> TNavoLoadCaseSolverView::CriticalPoints() {
  const TNavoModelOwner* ship = FCase.Host().ModelOwner();
  if (ship == nullptr || ship->NumberOfCriticalPoints() == 0) return {};
  std::vector<const TNavoCriticalPoint*> points;
  const auto take = [&points](const TNavoCriticalPoint* P) {
    if (P != nullptr && (P->PointType() == ctMarker || P->PointType() == ctDownFlooding)) points.push_back(P);
  };
  for (int32_t i = 0; i < ship->NumberOfCriticalPoints(); ++i) take(ship->GetCriticalPoint(i));
  for (const TNavoCriterionSection* section : Sections)
    for (int32_t i = 0; i < section->NumberOfPoints(); ++i) take(section->DownfloodingPoint(i));
  std::vector<TNavoCriticalPointLocation> locations;
  // Runs parallel to points, index for index. The results refer to these elements by address, so
  // the array must not grow or be reordered once the first calculation has run.
  for (const TNavoCriticalPoint* p : points) locations.push_back(p->Location());

  const TNavoLoadCaseSolution& solution = FCase.Solution();
  TNavoCriticalpointDataSorted distances, submersions;
  // Without an equilibrium there is no waterline to measure from, so distances stays empty and no
  // row gets one.
  if (solution.EquilibriumFound) ProcessCriticalpoints(distances, solution.WaterlinePlane, false, locations, nullptr);
  std::vector<T3DPlane> planes;
  // One plane per solved heel, kept in the order of the stability data.
  for (const TNavoLoadCaseData& entry : solution.Stabilitydata) planes.push_back(entry.WaterlinePlane);
  const TNavoHydrostaticSettings& settings = Settings();
  ProcessCriticalpoints(submersions, planes, false, locations, nullptr, settings.ProjectLength,
                        settings.ProjectMainframeLocation);

  std::vector<TNavoReportCriticalPoint> rows;
  for (size_t k = 0; k < points.size(); ++k) {
    TNavoReportCriticalPoint row;
    row.Description = points[k]->Description();
    row.Type = GetCriticalPointTypeName(points[k]->PointType());
    for (const TNavoCriticalpointData& d : distances.Data)
      if (d.Point == &locations[k]) {
        row.HasDistance = true;
        row.Distance = d.Value;
        break;
      }
    // The entries come by ascending heel: the first is where the point goes under.
    for (const TNavoCriticalpointData& d : submersions.Data)
      if (d.Point == &locations[k]) {
        row.HasAngle = true;
        row.Angle = d.Value;
        break;
      }
    // A point with neither a distance nor an angle is left out of the report.
    if (row.HasDistance || row.HasAngle) rows.push_back(row);
  }
  return rows;
}

}  // namespace navo
