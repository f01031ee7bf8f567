#include "loading/exchange/exchange_tables.h"

#include <algorithm>

#include "foundation/user_string_format.h"
#include "geometry/formatting.h"
#include "loading/exchange/exchange_result.h"
#include "loading/load_case_list.h"
#include "model/model_reading.h"

namespace navo {

namespace {

// A position the file's records give must lie in the file's table; an entry may still
// be null (nothing of the model matched it).
template <class T>
T* ExchangeEntry(const std::vector<T*>& Table, int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Table.size()))
    throw TNavoModelReadError(FormatUserString(2609, {std::to_string(Index), std::to_string(Table.size())}));
  return Table[static_cast<size_t>(Index)];
}

template <class T>
int32_t ExchangePosition(const std::vector<T*>& Table, const T* Item) {
  if (Item == nullptr) return -1;
  const auto at = std::find(Table.begin(), Table.end(), Item);
  return at == Table.end() ? -1 : static_cast<int32_t>(at - Table.begin());
}

}  // namespace

std::string ExchangeKey(const std::string& Text) {
  std::string key = Trim(Text);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

TNavoTank* TNavoExchangeHost::GetTank(int32_t Index) const { return ExchangeEntry(Tanks, Index); }
int32_t TNavoExchangeHost::IndexOfTank(const TNavoTank* Tank) const { return ExchangePosition(Tanks, Tank); }
TNavoWeightGroup* TNavoExchangeHost::GetWeightGroup(int32_t Index) const { return ExchangeEntry(Groups, Index); }
int32_t TNavoExchangeHost::IndexOfWeightGroup(const TNavoWeightGroup* Group) const {
  return ExchangePosition(Groups, Group);
}

TNavoWeightGroup* TNavoExchangeHost::AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) {
  TNavoWeightGroup* group = FModel.AddDefaultWeightGroup(Description, PartOfLightShip);
  Groups.push_back(group);
  return group;
}

TNavoExchangeScope::TNavoExchangeScope(TNavoLoadCaseList& List, TNavoExchangeHost& Host, bool WithWeightItems)
    : FList(List) {
  FList.SetExchangeTables(&Host, WithWeightItems ? &Host.WeightItems : nullptr);
}

TNavoExchangeScope::~TNavoExchangeScope() { FList.SetExchangeTables(nullptr, nullptr); }

}  // namespace navo
