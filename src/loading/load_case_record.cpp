// The block of a load case in the model file: its settings, gated on the model's file
// version, then its containers, cargo objects and items.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "foundation/field_transfer.h"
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
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoLoadCase*>(this)->Transfer(t, false);
}

void TNavoLoadCase::LoadBinary(TNavoFileBuffer& Source, bool ImportLoadCase) {
  if (!ImportLoadCase) Clear();
  const size_t held = FItems.size();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t, ImportLoadCase);
  // Every case has its light ship: one the block holds, else a new one.
  const bool lightShip = std::any_of(FItems.begin() + static_cast<std::ptrdiff_t>(held), FItems.end(),
                                     [](const auto& item) { return item->LoadItemType() == ltLightShip; });
  if (!lightShip) {
    FItems.push_back(std::make_unique<TNavoLoadCaseItem>(this));
    FItems.back()->SetLoadItemTypeQuietly(ltLightShip);
    if (FOwner->GetLightshipFilter(0) != nullptr) FItems.back()->SetLightshipFilterQuietly(FOwner->GetLightshipFilter(0));
  }
  SetSolved(false);
}

// Versions hold the fields in the order they came: each Since below holds all before it
// (3.52's containers and cargo come after the settings of 4.03 to 4.26).
void TNavoLoadCase::Transfer(TNavoFieldTransfer& t, bool ImportLoadCase) {
  TNavoNotices* notices = &FOwner->Notices();
  if (t.Loading()) FWindSilhouette = -1;
  t.Field(FDescription);
  t.Since(fv310, [&] {
    int32_t silhouette = FWindSilhouette;
    t.Field(silhouette);
    if (!t.Loading() || silhouette == -1) return;
    if (silhouette >= 0 && silhouette < Host().NumberOfWindSilhouettes())
      FWindSilhouette = silhouette;
    else
      WarnOfCase(FOwner, GetUserString(2583));
  });
  t.Since(fv311, FActive);
  t.Since(fv324, [&] {
    t.Field(FLocked);
    t.Field(FDefault);
  });
  t.Since(fv403, [&] {
    t.Field(HideLightshipDetails);
    // The low byte of the stored Int32 is the value.
    t.As<int32_t>(FOverflowMethod, [&](int32_t stored) {
      return static_cast<TNavoOverflowMethod>(
          CheckedOrdinal(stored & 0xFF, kLastOverflowMethod, foSpoilLevel, notices, 5509));
    });
    t.Field(FAllowSpoilAboveOverflow);
  });
  t.Since(fv408, [&] {
    FWaveSettings.Transfer(t);
    // The case's wave keeps the project wave's rules.
    if (t.Loading() && !t.Buffer().Error())
      RefuseUnacceptedFields<TNavoModelReadError>(WaveSettingsFields(), FWaveSettings);
    t.Field(SelectedMultipleCases);
  });
  t.Since(fv416, FUseAdditionalCriteria);
  t.Since(fv424, [&] {
    t.As<int32_t>(FDefaultCriteria, [&](int32_t stored) {
      return stored >= 0 && stored < Host().NumberOfCriteriaSections() ? stored : -1;
    });
  });
  t.Since(fv426, [&] {
    t.As<int32_t>(FEnvelope, [&](int32_t stored) {
      return static_cast<TNavoLoadCaseEnvelope>(
          CheckedOrdinal(stored & 0xFF, kLastLoadCaseEnvelope, leSea, notices, 5510));
    });
  });
  t.Since(fv352, [&] {
    t.Custom([&](TNavoFileBuffer& d) { FContainers->SaveBinary(d); },
             [&](TNavoFileBuffer& s) { FContainers->LoadBinary(s, notices); });
    t.Custom(
        [&](TNavoFileBuffer& d) {
          d.Add(NumberOfGeneralCargoObjects());
          for (const auto& object : FGeneralCargo) object->SaveBinary(d, &FOwner->CargoModels());
        },
        [&](TNavoFileBuffer& s) {
          const int32_t objects = LoadCount(s, kMinCargoObjectBytes);
          for (int32_t i = 0; i < objects && !s.Error(); ++i) {
            FGeneralCargo.push_back(std::make_unique<TNavoLoadCaseCargoObject>(FCargoOwner.get()));
            FGeneralCargo.back()->LoadBinary(s, &FOwner->CargoModels(), notices);
          }
        });
  });
  t.Custom(
      [&](TNavoFileBuffer& d) {
        d.Add(Count());
        for (const auto& item : FItems) item->SaveBinary(d);
      },
      [&](TNavoFileBuffer& s) {
        const int32_t n = LoadCount(s, kMinItemBytes);
        for (int32_t i = 0; i < n && !s.Error(); ++i) {
          FItems.push_back(std::make_unique<TNavoLoadCaseItem>(this));
          TNavoLoadCaseItem* item = FItems.back().get();
          item->LoadBinary(s, ImportLoadCase);
          // Files before 3.46 give the light ship the first filter.
          if (item->LoadItemType() == ltLightShip && t.Before(fv346) && item->LightshipFilter() == nullptr &&
              FOwner->GetLightshipFilter(0) != nullptr)
            item->SetLightshipFilterQuietly(FOwner->GetLightshipFilter(0));
        }
      });
}

}  // namespace navo
