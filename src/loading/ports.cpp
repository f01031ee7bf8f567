/*
 * Keeps ports in a list ordered by upper-cased name, and the three port references of a trip, and
 * reads and writes both. The list owns its ports while a trip holds bare pointers to them, so
 * inserting a port shifts indices but leaves trips intact. From fv351 a trip is stored as list
 * indices, before that as names, so the list must be loaded before the trips that index into it.
 */
#include "loading/ports.h"

#include <algorithm>
#include <cctype>

#include "foundation/owned_list.h"
#include "geometry/color_rules.h"
#include "geometry/notices.h"
#include "model/model_reading.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// Smallest port block: an empty name (its length) and the colour.
constexpr int32_t kMinPortBytes = 8;

std::string UpperPortName(const std::string& Name) {
  std::string result = Name;
  // Works byte by byte; the unsigned char parameter matters because toupper is undefined for
  // negative values other than EOF.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
  return result;
}

}  // namespace

void TNavoPortData::Clear() {
  FPortName.clear();
  FPortColor = RandomColor();
}

void TNavoPortData::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FPortName);
  Destination.Add(static_cast<int32_t>(FPortColor));
}

void TNavoPortData::LoadBinary(TNavoFileBuffer& Source) {
  Source.Load(FPortName);
  int32_t color = 0;
  Source.Load(color);
  FPortColor = static_cast<TColor>(color);
}

TNavoPortData* TNavoPortList::GetPort(int32_t Index) const {
  return OwnedAt(FItems, Index);
}

int32_t TNavoPortList::IndexOf(const TNavoPortData* Port) const {
  return Port == nullptr ? -1 : OwnedIndexOf(FItems, Port);
}

TNavoPortData* TNavoPortList::FindPort(const std::string& Name) const {
  if (Name.empty()) return nullptr;
  const std::string key = UpperPortName(Name);
  // The binary search needs the list in ascending upper-cased order. With Alpha, Beta and Gamma,
  // "BETA" stops at Beta and matches; "Bravo" stops at Gamma and gives null. Among equal names the
  // first is found.
  const auto at = std::lower_bound(FItems.begin(), FItems.end(), key,
                                   [](const auto& Port, const std::string& K) { return UpperPortName(Port->FPortName) < K; });
  return at != FItems.end() && UpperPortName((*at)->FPortName) == key ? at->get() : nullptr;
}

TNavoPortData* TNavoPortList::NewPort(const std::string& Name) {
  auto port = std::make_unique<TNavoPortData>();
  port->FPortName = Name;
  const std::string key = UpperPortName(Name);
  // After every port whose name is not above this one: equal names keep their order.
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), key,
                                   [](const std::string& K, const auto& Port) { return K < UpperPortName(Port->FPortName); });
  return FItems.insert(at, std::move(port))->get();
}

void TNavoPortList::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(Count());
  for (const auto& port : FItems) port->SaveBinary(Destination);
}

void TNavoPortList::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  const int32_t n = LoadCount(Source, kMinPortBytes);
  // Ports keep their stored order, since trips refer to them by index.
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    FItems.push_back(std::make_unique<TNavoPortData>());
    FItems.back()->LoadBinary(Source);
  }
}

void TNavoTripData::Assign(const TNavoTripData& Trip) {
  FPortLoaded = Trip.FPortLoaded;
  FPortShift = Trip.FPortShift;
  FPortDischarge = Trip.FPortDischarge;
}

void TNavoTripData::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoPortData* const ports[] = {FPortLoaded, FPortShift, FPortDischarge};
  for (TNavoPortData* port : ports) {
    // The version written decides the form, and LoadBinary must branch at the same one. No port is
    // -1 or an empty name.
    if (Destination.Version() >= fv351)
      Destination.Add(FOwner != nullptr ? FOwner->IndexOf(port) : int32_t{-1});
    else
      Destination.Add(port != nullptr ? port->FPortName : std::string());
  }
}

void TNavoTripData::LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices) {
  Clear();
  TNavoPortData** const ports[] = {&FPortLoaded, &FPortShift, &FPortDischarge};
  for (TNavoPortData** port : ports) {
    if (Source.Version() >= fv351) {
      int32_t index = -1;
      Source.Load(index);
      // -1 means no port and passes silently; an index that finds none is warned about below.
      if (index == -1 || Source.Error()) continue;
      *port = FOwner != nullptr ? FOwner->GetPort(index) : nullptr;
      if (*port == nullptr && Notices != nullptr)
        Notices->Add(GetUserString(1105), TNavoNoticeKind::Warning);
      continue;
    }
    std::string name;
    Source.Load(name);
    if (name.empty() || Source.Error() || FOwner == nullptr) continue;
    *port = FOwner->FindPort(name);
    // Older files can name a port the list lacks; adding it lets later trips with that name, in
    // whatever case, share it.
    if (*port == nullptr) *port = FOwner->NewPort(name);
  }
}

}  // namespace navo
