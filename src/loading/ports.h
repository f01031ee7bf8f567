// The ports of a voyage: one list per ship, sorted by name, and the trip of a container
// (where it is loaded, shifted and discharged) as three references into that list. A
// container takes the colour of its destination, so each port has one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "platform/value_types.h"

namespace navo {

class TNavoNotices;

class TNavoPortData {
 public:
  TNavoPortData() { Clear(); }
  // Empty name and a random colour.
  void Clear();
  const std::string& PortName() const { return FPortName; }
  void SetPortName(const std::string& Value) { FPortName = Value; }

  void SaveBinary(TNavoFileBuffer& Destination) const;
  void LoadBinary(TNavoFileBuffer& Source);

  std::string FPortName;
  TColor FPortColor = 0;
};

// Ports in ascending order of their upper-cased names (ordinal comparison).
class TNavoPortList {
 public:
  TNavoPortList() = default;
  TNavoPortList(const TNavoPortList&) = delete;
  TNavoPortList& operator=(const TNavoPortList&) = delete;

  void Clear() { FItems.clear(); }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Null outside 0 .. Count - 1.
  TNavoPortData* GetPort(int32_t Index) const;
  // -1 for a port that is not listed (or null).
  int32_t IndexOf(const TNavoPortData* Port) const;
  // The port of that name, case-insensitive; null for an empty name or none.
  TNavoPortData* FindPort(const std::string& Name) const;
  // A new port of that name and a random colour, after any ports of an equal name.
  TNavoPortData* NewPort(const std::string& Name);

  void SaveBinary(TNavoFileBuffer& Destination) const;
  // Replaces the list; a count the data cannot hold refuses the block.
  void LoadBinary(TNavoFileBuffer& Source);

 private:
  std::vector<std::unique_ptr<TNavoPortData>> FItems;
};

// Where a container is loaded, shifted and discharged. It refers to ports of its list;
// it never owns them.
class TNavoTripData {
 public:
  explicit TNavoTripData(TNavoPortList* Owner) : FOwner(Owner) {}
  TNavoPortList* Owner() const { return FOwner; }
  void Clear() { FPortLoaded = FPortShift = FPortDischarge = nullptr; }
  void Assign(const TNavoTripData& Trip);

  TNavoPortData* PortLoaded() const { return FPortLoaded; }
  void SetPortLoaded(TNavoPortData* Value) { FPortLoaded = Value; }
  TNavoPortData* PortShift() const { return FPortShift; }
  void SetPortShift(TNavoPortData* Value) { FPortShift = Value; }
  TNavoPortData* PortDischarge() const { return FPortDischarge; }
  void SetPortDischarge(TNavoPortData* Value) { FPortDischarge = Value; }

  // Positions in the port list from fv351, names before. Reading a position outside the
  // list gives no port (noted in Notices when given); reading a name the list lacks
  // makes that port.
  void SaveBinary(TNavoFileBuffer& Destination) const;
  void LoadBinary(TNavoFileBuffer& Source, TNavoNotices* Notices = nullptr);

 private:
  TNavoPortList* FOwner;
  TNavoPortData* FPortLoaded = nullptr;
  TNavoPortData* FPortShift = nullptr;
  TNavoPortData* FPortDischarge = nullptr;
};

}  // namespace navo
