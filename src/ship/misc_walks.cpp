// The registry's kinds of the project's own records walked by their field lists
// (model_registry.cpp lists them): the project settings, the strength envelopes, the wind
// silhouettes, the stored hydrostatic calculations, the resistance inputs, the weight
// groups and the display settings.
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "model/display.h"
#include "model/project_settings.h"
#include "model/ship_units.h"
#include "model/strength_envelope.h"
#include "model/weight_group.h"
#include "model/wind_silhouette.h"
#include "ship/loadicator_data.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/ship_resistance.h"
#include "stability/resistance/resistance_module.h"

namespace navo {

// The main dimensions, the midship location the user set, the analyses' ranges and the
// default centre of gravity; the resistance's draught, which follows the project's while
// it is the project's, is the resistance inputs' own number.
void WalkProjectSettings(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  Walk.Record([] { return GetUserString(7750); },
              [&](TNavoFieldTransfer& t) { settings.TransferFields(t, nullptr, nullptr); });
}

// A mirror along the ship turns each curve over: its points run by ascending x again.
void WalkEnvelopes(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  for (int32_t i = 0; i < settings.NumberOfEnvelopes(); ++i) {
    TNavoEnvelope& envelope = *settings.Envelope(i);
    Walk.Record([&] { return FormatUserString(7752, {GetEnvelopeTypeName(envelope.EnvelopeType())}); },
                [&](TNavoFieldTransfer& t) { envelope.Transfer(t); });
    if (Walk.Mirrors(0)) Walk.Then([&] { envelope.TurnOver(); });
  }
}

void WalkWindSilhouettes(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberOfWindSilhouettes(); ++i) {
    TNavoWindSilhouette& silhouette = *Ship.GetWindSilhouette(i);
    Walk.Record([&] { return FormatUserString(7342, {silhouette.Description()}); },
                [&](TNavoFieldTransfer& t) { silhouette.Transfer(t); });
  }
}

// Each calculation kept with the model is worked out again on the changed hull.
void WalkHydrostaticCalculations(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberOfHydrostaticCalculations(); ++i) {
    TNavoHydrostaticsLink& calculation = *Ship.HydrostaticCalculation(i);
    Walk.Record([i] { return FormatUserString(7751, {std::to_string(i + 1)}); },
                [&](TNavoFieldTransfer& t) { calculation.TransferDraught(t); });
    Walk.Then([&] { calculation.SetCalculated(false); });
  }
}

// A hull in other units is taken to be a new hull: its stored entrance angle goes back to
// the default.
void WalkResistanceInputs(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoResistanceModule& resistance = Ship.ResistanceComponent();
  Walk.Record([] { return GetUserString(1746); }, [&](TNavoFieldTransfer& t) { resistance.Transfer(t); });
  if (Walk.SwitchesUnits()) Walk.Then([&] { resistance.InputData().FEntranceAngle = TNavoSharedInputData{}.FEntranceAngle; });
}

// The loading computer's line drawings of the ship: the profile in x and z, the body plan
// across and up.
void WalkLoadicatorViews(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoLoadicatorData& data = Ship.LoadicatorData();
  Walk.Record([] { return GetUserString(7755); },
              [&](TNavoFieldTransfer& t) { data.ProfileView().Transfer(t); });
  Walk.Record([] { return GetUserString(7756); },
              [&](TNavoFieldTransfer& t) { data.BodyplanView().Transfer(t); });
}

// What the weight groups and the display settings store follows nothing: walked, they say
// so, and a number added to them later without saying what it is is named.
void WalkWeightGroups(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i) {
    TNavoWeightGroup& group = *Ship.GetWeightGroup(i);
    Walk.Record([&] { return FormatUserString(7753, {group.Description()}); },
                [&](TNavoFieldTransfer& t) { group.Transfer(t); });
  }
}

void WalkDisplay(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  Walk.Record([] { return GetUserString(7754); }, [&](TNavoFieldTransfer& t) { Ship.Display().Transfer(t); });
}

}  // namespace navo
