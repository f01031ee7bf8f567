// The ports of a voyage and the trips that refer to them: the list stays sorted by name
// without regard to case and keeps equal names in the order they came; a trip stores
// positions from fv351 and names before, and an old file's names build the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/notices.h"
#include "loading/ports.h"

namespace navo {
namespace {

// Exercises the port list and the trip record through their public calls, with a memory buffer
// standing in for a file. Ports are made through the list, and a trip built on that list points at
// them. Saving turns those pointers into names or positions according to the buffer's version, and
// loading resolves them against the list of the reading trip. A buffer gets its version before it
// is written and a Reset before it is read.
std::vector<std::string> PortNames(const TNavoPortList& List) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < List.Count(); ++i) names.push_back(List.GetPort(i)->PortName());
  return names;
}

TEST(Ports, SortedInsertionKeepsEqualNamesInInsertionOrder) {
  TNavoPortList list;
  TNavoPortData* firstAntwerp = list.NewPort("antwerp");
  list.NewPort("Hamburg");
  list.NewPort("Bremen");
  TNavoPortData* secondAntwerp = list.NewPort("Antwerp");
  list.NewPort("ANTWERP");
  list.NewPort("Aalborg");
  list.NewPort("Zeebrugge");
  EXPECT_EQ(PortNames(list),
            (std::vector<std::string>{"Aalborg", "antwerp", "Antwerp", "ANTWERP", "Bremen", "Hamburg", "Zeebrugge"}));
  // Aalborg came in after both of these ports and moved them from positions 0 and 1 to 1 and 2.
  // The pointers NewPort returned must still identify them, since trips refer to ports by pointer.
  EXPECT_EQ(list.GetPort(1), firstAntwerp);
  EXPECT_EQ(list.GetPort(2), secondAntwerp);
  EXPECT_EQ(list.GetPort(-1), nullptr);
  EXPECT_EQ(list.GetPort(list.Count()), nullptr);
}

TEST(Ports, FindPortIgnoresCaseAndFindsNothingForAnEmptyName) {
  TNavoPortList list;
  for (const char* name : {"Rotterdam", "Bremen", "Le Havre", "Hamburg"}) list.NewPort(name);
  const struct {
    const char* Name;
    const char* Found;  // null: none
  } cases[] = {{"rotterdam", "Rotterdam"}, {"ROTTERDAM", "Rotterdam"}, {"le havre", "Le Havre"},
               {"bremen", "Bremen"},       {"Antwerp", nullptr},        {"", nullptr}};
  for (const auto& c : cases) {
    TNavoPortData* port = list.FindPort(c.Name);
    if (c.Found == nullptr) {
      EXPECT_EQ(port, nullptr) << c.Name;
      continue;
    }
    ASSERT_NE(port, nullptr) << c.Name;
    // The stored spelling comes back, not the one searched for: "ROTTERDAM" finds "Rotterdam".
    EXPECT_EQ(port->PortName(), c.Found);
  }
}

TEST(Ports, NewPortsTakeColoursOfTheCargoRange) {
  TNavoPortList list;
  for (int32_t i = 0; i < 20; ++i) {
    const TColor c = list.NewPort("P" + std::to_string(i))->FPortColor;
    for (int32_t shift : {0, 8, 16}) {
      // Shifts of 0, 8 and 16 take out the three low bytes of the colour, and each must lie in
      // 30..254.
      const int32_t channel = (c >> shift) & 0xFF;
      EXPECT_GE(channel, 30);
      EXPECT_LT(channel, 255);
    }
  }
}

TEST(Ports, ListRoundTripKeepsNamesColoursAndOrder) {
  TNavoPortList written;
  for (const char* name : {"Bremen", "antwerp", "Antwerp"}) written.NewPort(name);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  written.SaveBinary(buffer);
  buffer.Reset();
  TNavoPortList read;
  // Loading must replace what the list held: if this port survived, the count would be 4 instead
  // of 3.
  read.NewPort("Stale");
  read.LoadBinary(buffer);
  ASSERT_FALSE(buffer.Error());
  ASSERT_EQ(read.Count(), written.Count());
  for (int32_t i = 0; i < read.Count(); ++i) {
    EXPECT_EQ(read.GetPort(i)->PortName(), written.GetPort(i)->PortName());
    EXPECT_EQ(read.GetPort(i)->FPortColor, written.GetPort(i)->FPortColor);
  }
  // Written again, the list gives the very bytes it was read from.
  TNavoFileBuffer again;
  again.SetVersion(fv438);
  read.SaveBinary(again);
  EXPECT_EQ(std::vector<uint8_t>(again.ValidBytes().begin(), again.ValidBytes().end()),
            std::vector<uint8_t>(buffer.ValidBytes().begin(), buffer.ValidBytes().end()));
}

TEST(Ports, TripStoresPositionsFrom351AndNamesBefore) {
  TNavoPortList ports;
  TNavoPortData* bremen = ports.NewPort("Bremen");
  TNavoPortData* hamburg = ports.NewPort("Hamburg");
  TNavoTripData trip(&ports);
  // The list sorts Bremen to position 0 and Hamburg to 1, so the trip's record by position is 1,
  // -1, 0, with -1 for the unset shift port.
  trip.SetPortLoaded(hamburg);
  trip.SetPortDischarge(bremen);

  struct TCase {
    TNavoFileVersion Version;
    bool Names;
  } cases[] = {{fv323, true}, {fv350, true}, {fv351, false}, {fv438, false}};
  for (const TCase& c : cases) {
    TNavoFileBuffer buffer;
    buffer.SetVersion(c.Version);
    trip.SaveBinary(buffer);
    buffer.Reset();
    if (c.Names) {
      std::string loaded, shift, discharge;
      buffer.Load(loaded);
      buffer.Load(shift);
      buffer.Load(discharge);
      EXPECT_EQ(loaded, "Hamburg") << c.Version;
      EXPECT_EQ(shift, "") << c.Version;
      EXPECT_EQ(discharge, "Bremen") << c.Version;
    } else {
      int32_t loaded = 0, shift = 0, discharge = 0;
      buffer.Load(loaded);
      buffer.Load(shift);
      buffer.Load(discharge);
      EXPECT_EQ(loaded, ports.IndexOf(hamburg)) << c.Version;
      EXPECT_EQ(shift, -1) << c.Version;
      EXPECT_EQ(discharge, ports.IndexOf(bremen)) << c.Version;
    }
    // Three fields are the whole record; a leftover byte would put whatever is read next out of
    // step.
    EXPECT_EQ(buffer.BytesLeft(), 0) << c.Version;
    buffer.Reset();
    TNavoTripData read(&ports);
    // Set beforehand so that loading has to clear it: a reader that merely skipped an absent port
    // would leave Hamburg here.
    read.SetPortShift(hamburg);
    read.LoadBinary(buffer);
    EXPECT_EQ(read.PortLoaded(), hamburg) << c.Version;
    EXPECT_EQ(read.PortShift(), nullptr) << c.Version;
    EXPECT_EQ(read.PortDischarge(), bremen) << c.Version;
  }
}

TEST(Ports, OldTripNamesBuildThePortList) {
  TNavoPortList written;
  TNavoTripData trip(&written);
  trip.SetPortDischarge(written.NewPort("Valparaiso"));
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv350);
  trip.SaveBinary(buffer);

  TNavoPortList read;
  read.NewPort("Bremen");
  for (int32_t pass = 0; pass < 2; ++pass) {
    buffer.Reset();
    TNavoTripData again(&read);
    again.LoadBinary(buffer);
    ASSERT_NE(again.PortDischarge(), nullptr);
    EXPECT_EQ(again.PortDischarge()->PortName(), "Valparaiso");
    // The empty name stored for an unset port gives null and must not add a nameless port to the
    // list.
    EXPECT_EQ(again.PortLoaded(), nullptr);
  }
  // The second trip found the port the first one made.
  EXPECT_EQ(PortNames(read), (std::vector<std::string>{"Bremen", "Valparaiso"}));
}

TEST(Ports, TripPositionOutsideTheListIsNoPort) {
  TNavoPortList ports;
  ports.NewPort("Bremen");
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  // In the order loaded, shift, discharge: 0 is the only port, 7 lies past the end, and -5 is
  // negative without being the -1 written for no port.
  for (int32_t index : {0, 7, -5}) buffer.Add(index);
  buffer.Reset();
  TNavoTripData trip(&ports);
  TNavoNotices notices;
  trip.LoadBinary(buffer, &notices);
  EXPECT_EQ(trip.PortLoaded(), ports.GetPort(0));
  EXPECT_EQ(trip.PortShift(), nullptr);
  EXPECT_EQ(trip.PortDischarge(), nullptr);
  EXPECT_FALSE(notices.Empty());
}

}  // namespace
}  // namespace navo
