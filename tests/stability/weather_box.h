// A wall-sided box as the weather and library tests judge it: its model with the main
// dimensions, its wind silhouette and its GZ table at one loading.
#pragma once

#include <cmath>
#include <utility>

#include "criteria_templates.h"
#include "model/project_settings.h"
#include "model/wind_silhouette.h"
#include "ship/ship.h"

namespace navo::test {

// The side of a box of Length × Depth as the outline of Silhouette.
inline void OutlineBox(TNavoWindSilhouette& Silhouette, double Length, double Depth) {
  TNavoWindSilhouetteItem* outline = Silhouette.AddItem();
  for (const auto& [x, z] : {std::pair{0.0, 0.0}, {Length, 0.0}, {Length, Depth}, {0.0, Depth}}) {
    outline->Curve().Add(MakePoint(static_cast<float>(x), 0, static_cast<float>(z)));
    outline->Curve().SetKnuckle(outline->Curve().NumberOfPoints() - 1, true);
  }
}

// A box of Length × Beam × Depth at Draft with KG, its silhouette and its GZ table.
struct TWeatherBox {
  TWeatherBox(double Length, double Beam, double Depth, double Draft, double KG) : Silhouette(nullptr) {
    ship.ProjectSettings().FProjectLength = static_cast<float>(Length);
    ship.ProjectSettings().FProjectBeam = static_cast<float>(Beam);
    ship.ProjectSettings().FProjectDraft = static_cast<float>(Draft);
    OutlineBox(Silhouette, Length, Depth);
    BM = Beam * Beam / (12 * Draft);
    Input = BoxInput(Draft / 2, BM, KG, Draft);
    Input.GZCurve = BuildGZCurve(Input);
    Input.Navoship = &ship;
    Input.Draft = static_cast<float>(Draft);
    Input.Lwl = static_cast<float>(Length);
    Input.Displacement = static_cast<float>(1.025 * Length * Beam * Draft);
    Input.WindSilhouette = &Silhouette;
    Input.DecklinePresent = true;
    Input.DeckImmersionAngle = static_cast<float>(std::atan((Depth - Draft) / (Beam / 2)) / kRad);
  }
  TNavoShip ship;
  TNavoWindSilhouette Silhouette;
  TNavoCriteriaInput Input;
  double BM = 0;
};

}  // namespace navo::test
