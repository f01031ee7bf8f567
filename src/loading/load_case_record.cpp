// The block of a load case in the model file: its settings, gated on the model's file
// version, then its containers, cargo objects and items.
#include <memory>
#include <string>

#include "foundation/user_strings.h"
#include "loading/containers.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_cargo.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"
#include "model/project_settings_rules.h"

namespace navo {

namespace {

// Smallest stored item: description, kind, count, centre, weight and extent.
constexpr int32_t kMinItemBytes = 36;
// Smallest stored general cargo object: description, weight, centre, colour, harbours.
constexpr int32_t kMinCargoObjectBytes = 36;

void WarnOfCase(TNavoLoadCaseList* List, const std::string& Text) { List->Notices().Add(Text, TNavoNoticeKind::Warning); }

}  // namespace

void TNavoLoadCase::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = Destination.Version();
  Destination.Add(FDescription);
  if (v >= fv310) {
    Destination.Add(FWindSilhouette);
    if (v >= fv311) {
      Destination.Add(FActive);
      if (v >= fv324) {
        Destination.Add(FLocked);
        Destination.Add(FDefault);
        if (v >= fv352) {
          if (v >= fv403) {
            Destination.Add(HideLightshipDetails);
            Destination.Add(static_cast<int32_t>(FOverflowMethod));
            Destination.Add(FAllowSpoilAboveOverflow);
            if (v >= fv408) {
              FWaveSettings.SaveBinary(Destination, v);
              Destination.Add(SelectedMultipleCases);
              if (v >= fv416) {
                Destination.Add(FUseAdditionalCriteria);
                if (v >= fv424) {
                  Destination.Add(FDefaultCriteria);
                  if (v >= fv426) Destination.Add(static_cast<int32_t>(FEnvelope));
                }
              }
            }
          }
          FContainers->SaveBinary(Destination);
          Destination.Add(NumberOfGeneralCargoObjects());
          for (const auto& object : FGeneralCargo) object->SaveBinary(Destination, &FOwner->CargoModels());
        }
      }
    }
  }
  Destination.Add(Count());
  for (const auto& item : FItems) item->SaveBinary(Destination);
}

void TNavoLoadCase::LoadBinary(TNavoFileBuffer& Source, bool ImportLoadCase) {
  const TNavoFileVersion v = Source.Version();
  if (!ImportLoadCase) Clear();
  FWindSilhouette = -1;
  Source.Load(FDescription);
  TNavoNotices* notices = &FOwner->Notices();
  if (v >= fv310) {
    int32_t silhouette = -1;
    Source.Load(silhouette);
    if (silhouette != -1) {
      if (silhouette >= 0 && silhouette < Host().NumberOfWindSilhouettes())
        FWindSilhouette = silhouette;
      else
        WarnOfCase(FOwner, GetUserString(2583));
    }
    if (v >= fv311) {
      Source.Load(FActive);
      if (v >= fv324) {
        Source.Load(FLocked);
        Source.Load(FDefault);
        if (v >= fv352) {
          if (v >= fv403) {
            Source.Load(HideLightshipDetails);
            // The low byte of the stored Int32 is the value.
            int32_t overflow = 0;
            Source.Load(overflow);
            FOverflowMethod = static_cast<TNavoOverflowMethod>(
                CheckedOrdinal(overflow & 0xFF, kLastOverflowMethod, foSpoilLevel, notices, 5509));
            Source.Load(FAllowSpoilAboveOverflow);
            if (v >= fv408) {
              FWaveSettings.LoadBinary(Source, v);
              // The case's wave keeps the project wave's rules.
              if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(WaveSettingsFields(), FWaveSettings);
              Source.Load(SelectedMultipleCases);
              if (v >= fv416) {
                Source.Load(FUseAdditionalCriteria);
                if (v >= fv424) {
                  int32_t criteria = -1;
                  Source.Load(criteria);
                  FDefaultCriteria = criteria >= 0 && criteria < Host().NumberOfCriteriaSections() ? criteria : -1;
                  if (v >= fv426) {
                    int32_t envelope = 0;
                    Source.Load(envelope);
                    FEnvelope = static_cast<TNavoLoadCaseEnvelope>(
                        CheckedOrdinal(envelope & 0xFF, kLastLoadCaseEnvelope, leSea, notices, 5510));
                  }
                }
              }
            }
          }
          FContainers->LoadBinary(Source, notices);
          const int32_t objects = LoadCount(Source, kMinCargoObjectBytes);
          for (int32_t i = 0; i < objects && !Source.Error(); ++i) {
            FGeneralCargo.push_back(std::make_unique<TNavoLoadCaseCargoObject>(FCargoOwner.get()));
            FGeneralCargo.back()->LoadBinary(Source, &FOwner->CargoModels(), notices);
          }
        }
      }
    }
  }
  const int32_t n = LoadCount(Source, kMinItemBytes);
  bool lightShip = false;
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    FItems.push_back(std::make_unique<TNavoLoadCaseItem>(this));
    TNavoLoadCaseItem* item = FItems.back().get();
    item->LoadBinary(Source, ImportLoadCase);
    if (item->LoadItemType() != ltLightShip) continue;
    lightShip = true;
    if (v < fv346 && item->LightshipFilter() == nullptr && FOwner->GetLightshipFilter(0) != nullptr)
      item->SetLightshipFilterQuietly(FOwner->GetLightshipFilter(0));
  }
  // Every case has its light ship.
  if (!lightShip) {
    FItems.push_back(std::make_unique<TNavoLoadCaseItem>(this));
    FItems.back()->SetLoadItemTypeQuietly(ltLightShip);
    if (FOwner->GetLightshipFilter(0) != nullptr) FItems.back()->SetLightshipFilterQuietly(FOwner->GetLightshipFilter(0));
  }
  SetSolved(false);
}

}  // namespace navo
