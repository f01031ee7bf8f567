// The model's tanks: created in the ship, cut by its hull, written and read in the model
// file at the versions that gate their fields, and the list's own services.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/critical_point.h"
#include "model/model_fixture.h"
#include "support/test_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"
#include "tanks/extrusion_compartment.h"

namespace navo {
namespace {

using test::Bytes;

// Returns the whole model's file, not just its tanks. The ship stays set to Version afterwards,
// but the fields which that version leaves out remain in the ship, so one model can be written at
// several versions in turn.
std::vector<uint8_t> TankRecordAt(TNavoShip& Ship, TNavoFileVersion Version) {
  Ship.SetFileVersion(Version);
  TNavoFileBuffer buffer;
  Ship.SaveBinary(buffer);
  return Bytes(buffer);
}

// Returns whether the model accepted the bytes. The record is copied into a buffer of its own, so
// a test can read it again or compare it later.
bool ReadRecord(const std::vector<uint8_t>& Record, TNavoShip& Ship) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(Record));
  return Ship.LoadBinary(buffer);
}

// The test hull with two tanks: a double-bottom tank cut by the hull (a box and an
// extrusion), with a pipe and an overflow, and a plain box tank; a connection joins them.
void AddTanks(TNavoShip& Ship) {
  test::SeedColors(Ship);
  test::BuildTestHull(Ship);
  TNavoTankList& list = Ship.TankList();
  // The double-bottom tank is Tank(0) and the plain one Tank(1). Most of its fields are given
  // values that differ from a new tank's, so that a field lost in the file shows up.
  TNavoTank* db = list.AddNewTank();
  db->SetDescription("DB 1");
  db->SetAbbreviation("db1");
  db->SetRelativeDensity(0.85f);
  db->SetNonBuoyant(true);
  db->SetMaxFillinglevel(0.95f);
  db->SetWeightGroupIndex(1);
  db->SoundingPipe().Points = {{{15, 1, 0.2f}, false}, {{15, 1, 4}, false}};
  TNavoTankOverflow* vent = db->AddNewOverflow();
  vent->SetDescription("vent");
  vent->SetMinHeight(3);
  vent->SetMaxHeight(4);
  vent->SetCoordinates({{15, 0}, {16, 0}, {16, 1}});
  auto* box = static_cast<TNavoTankBoxCompartment*>(db->AddNewCompartment(ctBoxSimple));
  tanktest::SetBox(*box, "10", "20", "0", "4.5", "0", "1.5");
  // The second compartment is of a kind that files keep from 3.45 on, which makes the number of
  // compartments depend on the version.
  db->AddNewCompartment(ctExtruded)->SetCompartmentSide(csPort);
  TNavoTank* fp = list.AddNewTank();
  fp->SetDescription("FP");
  fp->SetWeightGroupIndex(1);
  tanktest::AddPlainBox(*fp, "30", "32", "0", "1", "1", "3", csCenter, 0.98f);
  TNavoCriticalPoint* connection = Ship.AddCriticalPoint();
  connection->FDescription = "Pipe";
  connection->FPointType = ctTankConnection;
  connection->FPoint = {25, 0.5f, 1};
  connection->FConnectstank = db;
  connection->FConnectedTo = fp;
  // Built here, the compartments have volumes and a set Build flag that the tests can compare
  // after reading or after a hull change.
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) list.Tank(i)->BuildAll();
}

TEST(ShipTanks, TheHullCutsTheTanksOfTheModel) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  AddTanks(ship);
  TNavoTank* db = ship.TankList().Tank(0);
  auto* box = static_cast<TNavoTankBoxCompartment*>(db->Compartment(0));
  ASSERT_FALSE(box->Error());
  // Taken before clipping is switched off, since the same compartment is rebuilt below and loses
  // this volume.
  const float cut = box->GetMaxVolume();
  // The same box without the hull: 10 × 9 × 1.5 across both sides, times μ.
  box->SetClipShell(false);
  box->BuildIfNeeded();
  const float full = 135.0f * box->GetPermeability();
  EXPECT_NEAR(box->GetMaxVolume(), full, 1e-4f);
  // The hull must take something, more than 1 m³, but less than a fifth of the box. A box left
  // uncut or cut away almost wholly fails one of the two bounds.
  EXPECT_GT(cut, 0.8f * full);
  EXPECT_LT(cut, full - 1.0f);
  EXPECT_EQ(ship.Tank(1), ship.TankList().Tank(1));
  EXPECT_EQ(ship.IndexOfTank(db), 0);
  EXPECT_EQ(ship.Tank(2), nullptr);
  // A hull change marks every compartment unbuilt, unless the list is in a long edit.
  ship.TankList().BeginUpdate();
  ship.SetBuild(false);
  // The hull change above fell between BeginUpdate and EndUpdate, so the compartment keeps its
  // flag. The change is made again after EndUpdate to see it arrive.
  EXPECT_TRUE(ship.TankList().Tank(1)->Compartment(0)->Build());
  ship.TankList().EndUpdate();
  ship.SetBuild(false);
  EXPECT_FALSE(ship.TankList().Tank(1)->Compartment(0)->Build());
}

TEST(ShipTanks, ChangesOfATankReachTheModel) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoTank* tank = ship.TankList().AddNewTank();
  // Adding the tank may itself mark the model, so the flag is cleared to leave the abbreviation as
  // the one cause.
  ship.SetFileChanged(false);
  tank->SetAbbreviation("x");
  EXPECT_TRUE(ship.FileChanged());
  // New tanks get colours of their own.
  EXPECT_NE(ship.TankList().AddNewTank()->GetFillColor(), 0);
}

TEST(ShipTanks, TanksRoundTripAtEveryGatedVersion) {
  ScopedHeadlessUi ui;
  // The versions that bring a field are listed together with versions before them, so each
  // expectation below is tried on both sides: non-buoyancy at 3.11, the group at 3.14, the
  // extrusion at 3.45, overflows at 3.46 and the filling level at 4.36.
  const TNavoFileVersion versions[] = {fv300, fv310, fv311, fv312, fv313, fv314, fv320, fv321, fv323, fv330,
                                       fv333, fv344, fv345, fv346, fv347, fv349, fv412, fv415, fv436, fv438,
                                       CurrentFileVersion};
  for (TNavoFileVersion version : versions) {
    SCOPED_TRACE(static_cast<int>(version));
    TNavoShip first, second;
    AddTanks(first);
    const float volume = first.TankList().Tank(0)->GetMaxVolume();
    const std::vector<uint8_t> record = TankRecordAt(first, version);
    ASSERT_TRUE(ReadRecord(record, second));
    ASSERT_EQ(second.TankList().NumberOfTanks(), 2);
    const TNavoTank* db = second.TankList().Tank(0);
    EXPECT_EQ(db->DescriptionText(), "DB 1");
    EXPECT_EQ(db->Abbreviation(), "db1");
    EXPECT_FLOAT_EQ(db->StoredRelativeDensity(), 0.85f);
    EXPECT_EQ(db->NonBuoyant(), version >= fv311);
    // Before 3.14 tanks kept no group of the model: they join "Miscellaneous tanks".
    const TNavoWeightGroup* group = second.GetWeightGroup(db->WeightGroupIndex());
    ASSERT_NE(group, nullptr);
    // In older files the group is made while reading, so its position is not fixed here and the
    // group is known by its description instead.
    if (version >= fv314) {
      EXPECT_EQ(db->WeightGroupIndex(), 1);
    }
    EXPECT_EQ(group->Description(), version >= fv314 ? "Miscellaneous" : "Miscellaneous tanks");
    EXPECT_FLOAT_EQ(db->MaxFillingLevel(), version >= fv436 ? 0.95f : 0.0f);
    EXPECT_EQ(db->NumberOfOverflows(), version >= fv346 ? 1 : 0);
    EXPECT_EQ(db->NumberOfCompartments(), version >= fv345 ? 2 : 1);
    // The built state comes back with the file: the flag is set and the volume is there before
    // anything in this test builds the second model.
    EXPECT_EQ(db->Compartment(0)->Build(), true);
    EXPECT_NEAR(second.TankList().Tank(0)->Compartment(0)->GetMaxVolume(),
                first.TankList().Tank(0)->Compartment(0)->GetMaxVolume(), 1e-6f * volume);
    // Connections name their tanks from 3.21 on, where they follow the tanks.
    if (version >= fv330) {
      ASSERT_EQ(second.NumberOfCriticalPoints(), 1);
      EXPECT_EQ(second.GetCriticalPoint(0)->FConnectstank, db);
      EXPECT_EQ(second.GetCriticalPoint(0)->FConnectedTo, second.TankList().Tank(1));
    }
    // What was read writes the same bytes again.
    EXPECT_EQ(TankRecordAt(second, version), record);
  }
}

TEST(ShipTanks, ConnectionsOfVersions321To325AreKeptInTheTankList) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  AddTanks(first);
  // 3.23 lies in the range where the connection travels with the tank list instead of the model's
  // list of points.
  ASSERT_TRUE(ReadRecord(TankRecordAt(first, fv323), second));
  // The old record makes the connection joining both tanks; the model's own list of
  // points holds connections only from 3.30 on.
  ASSERT_EQ(second.NumberOfCriticalPoints(), 1);
  const TNavoCriticalPoint* old = second.GetCriticalPoint(0);
  EXPECT_EQ(old->FPointType, ctTankConnection);
  EXPECT_EQ(old->FConnectstank, second.TankList().Tank(0));
  EXPECT_EQ(old->FConnectedTo, second.TankList().Tank(1));
  EXPECT_FLOAT_EQ(old->FPoint.X, 25.0f);
  // Before 3.21 the points came before the tanks and no connection was kept.
  TNavoShip third;
  // The first model was last written at 3.23. Writing it at 3.20 starts from its full data again,
  // so the connection is missing here because of the version, not because of the earlier write.
  ASSERT_TRUE(ReadRecord(TankRecordAt(first, fv320), third));
  EXPECT_EQ(third.NumberOfCriticalPoints(), 0);
}

TEST(ShipTanks, DensityIsStoredInTheProjectUnitsUpToVersion320) {
  ScopedHeadlessUi ui;
  // The first row converts, the other two do not: one because 3.21 stores the relative density
  // itself, the other because metric units leave 0.85 as it is.
  const struct {
    TNavoUnitType units;
    TNavoFileVersion version;
    float stored;
  } rows[] = {{fuImperial_FT, fv320, DensityToUnits(fuImperial_FT, 0.85f)},
              {fuImperial_FT, fv321, 0.85f},
              {fuMetric_M, fv320, 0.85f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.version));
    TNavoShip first, second;
    AddTanks(first);
    first.ProjectSettings().FProjectUnits = row.units;
    const std::vector<uint8_t> record = TankRecordAt(first, row.version);
    // Description, abbreviation and colour lead the tank's record.
    std::vector<uint8_t> lead = {4, 0, 0, 0, 'D', 'B', ' ', '1', 3, 0, 0, 0, 'd', 'b', '1'};
    const auto at = std::search(record.begin(), record.end(), lead.begin(), lead.end());
    ASSERT_NE(at, record.end());
    float stored = 0;
    std::memcpy(&stored, &*(at + static_cast<std::ptrdiff_t>(lead.size()) + 4), 4);
    EXPECT_EQ(stored, row.stored);
    ASSERT_TRUE(ReadRecord(record, second));
    // Reading must undo the conversion, so the first row returns from about 53.06 to 0.85, with a
    // small tolerance for rounding there and back.
    EXPECT_NEAR(second.TankList().Tank(0)->StoredRelativeDensity(), 0.85f, 1e-6f);
  }
  // The first row takes its expected value from the same function the file uses, so a wrong factor
  // would agree with itself. This number pins the factor.
  EXPECT_NEAR(DensityToUnits(fuImperial_FT, 0.85f), 53.06f, 0.01f);
}

TEST(ShipTanks, AHostileTankRecordLeavesTheModelAsItWas) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  AddTanks(first);
  std::vector<uint8_t> record = TankRecordAt(first, CurrentFileVersion);
  // The extrusion is the second compartment of the first tank, so the record goes wrong after a
  // good box has been read. What was read up to there must not reach the model.
  const std::string tag = "NAVOTANKEXTRUSIONCOMPARTMENT";
  const auto at = std::search(record.begin(), record.end(), tag.begin(), tag.end());
  ASSERT_NE(at, record.end());
  *(at + 4) = 'X';
  second.TankList().AddNewTank()->SetDescription("kept");
  second.SetFileChanged(false);
  EXPECT_FALSE(ReadRecord(record, second));
  ASSERT_EQ(second.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(second.TankList().Tank(0)->DescriptionText(), "kept");
  EXPECT_TRUE(ui->Shown.empty());  // the refusal goes to the edit object
  // The refusal leaves one notice with the model and opens no message box.
  EXPECT_EQ(test::TakeNotices(second).size(), 1u);
}

TEST(ShipTanks, ConnectionsJoinTanksOfTheModel) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  AddTanks(ship);
  TNavoTankList& list = ship.TankList();
  TNavoTank* db = list.Tank(0);
  TNavoTank* fp = list.Tank(1);
  TNavoCriticalPoint* vent = ship.AddCriticalPoint();
  vent->FPointType = ctTankConnection;
  vent->FConnectstank = fp;  // to the sea: no connection between tanks
  // Preparing for workers also gathers the connections from the critical points, so the tanks can
  // be asked straight after it.
  list.PrepareForWorkers();
  ASSERT_EQ(db->AssembleConnections().size(), 1u);
  EXPECT_EQ(db->AssembleConnections()[0]->GetConnectedTank(db), fp);
  EXPECT_FLOAT_EQ(db->AssembleConnections()[0]->Location.FPoint.X, 25.0f);
  // The pipe runs one way, from the double-bottom tank, and the vent from this tank ends in the
  // sea. Neither gives it a tank to lead to.
  EXPECT_TRUE(fp->AssembleConnections().empty());
  TNavoModelTanks reached = {db};
  // The list is extended in place: it goes in with the starting tank and comes back with the tanks
  // reached from it added behind.
  AssembleConnectedTanks(reached);
  EXPECT_EQ(reached, (TNavoModelTanks{db, fp}));
  // Both ways, the far tank leads back.
  ship.GetCriticalPoint(0)->FTwoWayConnection = true;
  // The direction was set directly on the point's field, so the connections held by the tanks have
  // to be gathered again before the way back appears.
  list.RefreshConnections();
  ASSERT_EQ(fp->AssembleConnections().size(), 1u);
  EXPECT_EQ(fp->AssembleConnections()[0]->GetConnectedTank(fp), db);
  // A tank taken out of the list is joined to nothing, and nothing to it.
  std::unique_ptr<TNavoTank> removed = list.Remove(fp);
  EXPECT_TRUE(db->AssembleConnections().empty());
  EXPECT_TRUE(removed->AssembleConnections().empty());
  // A model read from its file has its connections at once.
  list.Add(std::move(removed));
  TNavoShip second;
  ASSERT_TRUE(ReadRecord(TankRecordAt(ship, CurrentFileVersion), second));
  EXPECT_EQ(second.TankList().Tank(0)->AssembleConnections().size(), 1u);
}

TEST(ShipTanks, SortByGroupAndDescription) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoTankList& list = ship.TankList();
  for (const char* name : {"wb 2", "FO 1", "none", "WB 1"}) {
    TNavoTank* tank = list.AddNewTank();
    tank->SetDescription(name);
    // Index -1 stands for no group. Such tanks are sorted behind all groups, not ahead of group 0
    // as the plain number would put them.
    tank->SetWeightGroupIndex(std::string(name) == "none" ? -1 : 1);
  }
  list.AddNewTank()->SetDescription("A light-ship tank");  // group 0 comes first
  list.Tank(4)->SetWeightGroupIndex(0);
  list.SortTanks();
  std::vector<std::string> order;
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) order.push_back(list.Tank(i)->DescriptionText());
  EXPECT_EQ(order, (std::vector<std::string>{"A light-ship tank", "FO 1", "WB 1", "wb 2", "none"}));
}

TEST(ShipTanks, ActiveAndNonBuoyantTanksAndPreparationForWorkers) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  AddTanks(ship);
  TNavoTankList& list = ship.TankList();
  list.AddNewTank()->SetActive(false);
  TNavoModelTanks active, nonBuoyant;
  list.AssembleActiveTanks(active);
  list.AssembleNonBuoyantTanks(nonBuoyant);
  // The double-bottom tank is non-buoyant and so is not counted as active, and the third tank was
  // switched off. That leaves the plain tank.
  EXPECT_EQ(active, TNavoModelTanks{list.Tank(1)});
  EXPECT_EQ(nonBuoyant, TNavoModelTanks{list.Tank(0)});
  // Clears the flags AddTanks left set, so that the built state seen below comes from the
  // preparation.
  ship.SetBuild(false);
  list.Tank(0)->Overflow(0)->SetCurrentHeight(3);
  list.PrepareForWorkers();
  EXPECT_TRUE(list.Tank(0)->Compartment(0)->Build());
  EXPECT_TRUE(list.Tank(1)->Compartment(0)->Build());
  // The overflow stays where it was set: a damage calculation leaves the user's heights.
  EXPECT_FLOAT_EQ(list.Tank(0)->Overflow(0)->CurrentHeight(), 3.0f);
}

TEST(ShipTanks, MaxTankDeviationFollowsTheHullBox) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  // Without a hull there is no box to measure, and the deviation falls back to its lower limit.
  EXPECT_FLOAT_EQ(ship.TankList().MaxTankDeviation(), 0.001f);
  test::BuildTestHull(ship);
  T3DCoordinate min, max;
  ship.Surface().Extents(min, max);
  EXPECT_FLOAT_EQ(max.X - min.X, test::kTestHullLength);
  const double box = double(max.X - min.X) * (max.Y - min.Y) * (max.Z - min.Z);
  EXPECT_NEAR(ship.TankList().MaxTankDeviation(), 0.0005 * std::cbrt(box), 1e-7);
  // Being above the limit shows that the hull's size set the value: 0.0005 times the cube root of
  // the box's volume.
  EXPECT_GT(ship.TankList().MaxTankDeviation(), 0.001f);
}

// Two external geometries; the second is used by two box compartments of the plain tank.
void AddExternalTanks(TNavoShip& Ship) {
  // Call AddTanks first: the plain tank must be at position 1 with its one compartment, so that
  // the two users added here become compartments 1 and 2.
  TNavoTankList& list = Ship.TankList();
  for (const char* name : {"Sump", "Cone"}) {
    auto external = std::make_unique<TNavoTankExternal>();
    external->SetDescription(name);
    tanktest::AddTetrahedron(external->Surface());
    // The list takes ownership, so from here on the geometry is reached through GetExternalTank
    // and not through the moved pointer.
    list.AddExternalTank(std::move(external));
  }
  TNavoTank* fp = list.Tank(1);
  for (int k = 0; k < 2; ++k) {
    auto* box = static_cast<TNavoTankBoxCompartment*>(fp->AddNewCompartment(ctBoxSimple));
    tanktest::SetBox(*box, "40", "42", "0", "1", "1", "3");
    box->SetExternalTank(list.GetExternalTank(1));
  }
}

TEST(ShipTanks, TheListBlockRoundTripsWithExternalTanks) {
  ScopedHeadlessUi ui;
  for (TNavoFileVersion version : {fv313, fv320, fv323, fv333, fv438}) {
    SCOPED_TRACE(static_cast<int>(version));
    TNavoShip first, second;
    AddTanks(first);
    AddExternalTanks(first);
    // False differs from the default, so a version that does not store the arrangement is
    // recognised by the hull being shown again.
    first.TankList().TankArrangement().SetShowHull(false);
    const std::vector<uint8_t> record = TankRecordAt(first, version);
    ASSERT_TRUE(ReadRecord(record, second));
    const TNavoTankList& list = second.TankList();
    // External geometries are kept from 3.33 on; before, their users read as plain boxes.
    const bool external = version >= fv333;
    ASSERT_EQ(list.NumberOfExternalTanks(), external ? 2 : 0);
    const auto* user = static_cast<TNavoTankBoxCompartment*>(list.Tank(1)->Compartment(2));
    // Position 1 gives null when no geometry was read, so the one comparison covers both cases:
    // the right geometry from 3.33 on, and none before.
    EXPECT_EQ(user->ExternalTank(), list.GetExternalTank(1));
    if (external) {
      EXPECT_EQ(list.GetExternalTank(0)->Description(), "Sump");
      EXPECT_EQ(list.GetExternalTank(1)->Surface().NumberOfFaces(), 4);
      EXPECT_EQ(list.ExternalTankCount(list.GetExternalTank(1)), 2);
      EXPECT_EQ(list.ExternalTankCount(list.GetExternalTank(0)), 0);
    }
    // The arrangement closes the block from 3.21 on.
    EXPECT_EQ(list.TankArrangement().ShowHull(), version < fv321);
    EXPECT_EQ(TankRecordAt(second, version), record);
  }
}

TEST(ShipTanks, OldWeightGroupsOfTheTankListBecomeGroupsOfTheModel) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.SetFileVersion(fv313);
  const int32_t before = ship.NumberOfWeightGroups();
  // A tank of the second old group and one without a group.
  TNavoTank grouped(&ship, nullptr), loose(&ship, nullptr);
  grouped.SetDescription("WB");
  loose.SetDescription("X");
  TNavoFileBuffer block;
  for (int i = 0; i < 4; ++i) block.Add(true);
  // The block holds the number of groups, a description, colour, flag and density for each, then
  // the number of tanks and the tank records. Order and field widths must match what the list
  // reads at 3.13.
  block.Add(int32_t{2});
  const struct {
    const char* description;
    TColor color;
    float density;
  } groups[] = {{"Fuel", 0x102030, 0.86f}, {"Ballast", 0x405060, 1.025f}};
  for (const auto& group : groups) {
    block.Add(group.description);
    block.Add(static_cast<int32_t>(group.color));
    block.Add(false);
    block.Add(group.density);
  }
  block.Add(int32_t{2});
  TNavoFileBuffer tank;
  grouped.SaveBinary(tank);
  std::vector<uint8_t> bytes = Bytes(tank);
  // The group follows description, abbreviation, colour and the two densities.
  const size_t groupField = 4 + 2 + 4 + 4 + 4 + 4;
  ASSERT_EQ(bytes[groupField], 0xFF);
  // The tank was written without a group, -1, as four bytes FF. Low byte first, 01 00 00 00 makes
  // it index 1, the second old group.
  bytes[groupField] = 1;
  std::fill_n(bytes.begin() + groupField + 1, 3, uint8_t{0});
  block.Add(std::span<const uint8_t>(bytes));
  loose.SaveBinary(block);
  block.SetVersion(fv313);
  // The buffer has just been written to its end, so it must go back to the start before it is
  // read.
  block.Reset();
  ship.TankList().LoadBinary(block);
  ASSERT_EQ(ship.NumberOfWeightGroups(), before + 3);
  EXPECT_EQ(ship.GetWeightGroup(before)->Description(), "Fuel");
  EXPECT_EQ(ship.GetWeightGroup(before + 1)->GetColor(), 0x405060);
  const TNavoTank* wb = ship.TankList().Tank(0);
  // Old indexes count from the list's own first group, so index 1 becomes 1 plus the number of
  // groups the model had before. The tank also takes over that group's density of 1.025.
  EXPECT_EQ(wb->WeightGroupIndex(), before + 1);
  EXPECT_FLOAT_EQ(wb->RelativeDensity(), 1.025f);
  // Tanks without a group join one group made once for the whole read.
  EXPECT_EQ(ship.TankList().Tank(1)->WeightGroupIndex(), before + 2);
  EXPECT_EQ(ship.GetWeightGroup(before + 2)->Description(), "Miscellaneous tanks");
}

TEST(ShipTanks, SortingByKeyByGroupAndByPreferredDescription) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.ProjectSettings().FPreferredTankDescription = tdAbbreviation;
  struct Row {
    const char* description;
    const char* abbreviation;
    int32_t group;
  };
  const Row tanks[] = {{"wb 2", "c", 1}, {"FO 1", "b", 1}, {"WB 1", "a", 1}, {"Slop", "", -1}, {"Aft", "z", 0}};
  std::vector<TNavoTank*> list;
  for (const Row& row : tanks) {
    TNavoTank* tank = ship.TankList().AddNewTank();
    tank->SetDescription(row.description);
    tank->SetAbbreviation(row.abbreviation);
    tank->SetWeightGroupIndex(row.group);
    list.push_back(tank);
  }
  // The last row shows two rules. A tank without an abbreviation is sorted by its description, and
  // case is ignored: Slop stands between "c" and "z", where an empty key or a capital S by
  // character code would come first.
  const struct {
    bool byGroup;
    bool preferred;
    std::vector<std::string> expected;
  } cases[] = {
      {false, false, {"Aft", "FO 1", "Slop", "WB 1", "wb 2"}},
      {true, false, {"Aft", "FO 1", "WB 1", "wb 2", "Slop"}},
      {true, true, {"Aft", "WB 1", "FO 1", "wb 2", "Slop"}},
      {false, true, {"WB 1", "FO 1", "wb 2", "Slop", "Aft"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(row.byGroup) + std::to_string(row.preferred));
    // The vector passed in is what gets sorted, so each case starts from a fresh copy in the order
    // of creation.
    std::vector<TNavoTank*> sorted = list;
    ship.TankList().SortTanks(sorted, row.byGroup, row.preferred);
    std::vector<std::string> names;
    for (const TNavoTank* tank : sorted) names.push_back(tank->DescriptionText());
    EXPECT_EQ(names, row.expected);
  }
  // The three tanks of one group in the order wb 2, FO 1, WB 1.
  std::vector<TNavoTank*> three(list.begin(), list.begin() + 3);
  ship.TankList().SortTanks(three, false);
  EXPECT_EQ(three, (std::vector<TNavoTank*>{list[1], list[2], list[0]}));
}

TEST(ShipTanks, MaxTankDeviationOfHullBoxes) {
  // 100 × 20 × 10 is 20000, its cube root about 27.14, and 0.0005 of that 0.0136. The 1 × 1 × 1
  // box would give 0.0005 and is raised to the limit of 0.001, which takes over below a cube root
  // of 2.
  const struct {
    T3DCoordinate max;
    float expected;
  } rows[] = {{{100, 20, 10}, 0.0136f}, {{1, 1, 1}, 0.001f}, {{0.1f, 0.1f, 0.1f}, 0.001f}, {{0, 0, 0}, 0.001f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.max.X);
    EXPECT_NEAR(TNavoTankList::MaxTankDeviationOfBox({0, 0, 0}, row.max), row.expected, 5e-5f);
  }
  // The same 100 × 20 × 10 box about the origin: the extents count, not the position.
  EXPECT_NEAR(TNavoTankList::MaxTankDeviationOfBox({-50, -10, 0}, {50, 10, 10}), 0.0005 * std::cbrt(20000.0), 1e-7);
}

TEST(ShipTanks, ExternalTanksMoveAndLeaveTheirCompartmentsWhenDeleted) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  AddTanks(ship);
  AddExternalTanks(ship);
  TNavoTankList& list = ship.TankList();
  TNavoTankExternal* sump = list.GetExternalTank(0);
  TNavoTankExternal* cone = list.GetExternalTank(1);
  // A position past the end is brought back to the last one, here 1.
  list.MoveExternalTank(sump, 7);
  EXPECT_EQ(list.ExternalTankIndex(sump), 1);
  list.MoveExternalTank(sump, 0);
  EXPECT_EQ(list.ExternalTankIndex(sump), 0);
  const auto* first = static_cast<TNavoTankBoxCompartment*>(list.Tank(1)->Compartment(1));
  const auto* second = static_cast<TNavoTankBoxCompartment*>(list.Tank(1)->Compartment(2));
  // The users are built first, so that the cleared flags after the deletion show they were marked
  // for rebuilding without the geometry.
  list.Tank(1)->BuildAll();
  ASSERT_TRUE(first->Build());
  ship.SetFileChanged(false);
  list.DeleteExternalTank(cone);
  EXPECT_EQ(list.NumberOfExternalTanks(), 1);
  EXPECT_EQ(first->ExternalTank(), nullptr);
  EXPECT_EQ(second->ExternalTank(), nullptr);
  EXPECT_FALSE(first->Build());
  EXPECT_FALSE(second->Build());
  EXPECT_EQ(list.ExternalTankCount(sump), 0);
  EXPECT_TRUE(ship.FileChanged());
  // Not listed: nothing happens.
  TNavoTankExternal stray;
  list.DeleteExternalTank(&stray);
  list.MoveExternalTank(&stray, 0);
  EXPECT_EQ(list.NumberOfExternalTanks(), 1);
}

// An arrangement with views as the arrangement views install it: it writes one more
// Integer after the settings and counts how often it is cleared.
class TRecordingArrangement : public TNavo2DTankArrangement {
 public:
  void Clear() override {
    TNavo2DTankArrangement::Clear();
    ++Cleared;
  }
  // The base settings go first and Views after them, so the block starts as it does without views.
  // One method serves both directions: the record written with 3 views reads back as 3.
  void Transfer(TNavoFieldTransfer& T) override {
    TNavo2DTankArrangement::Transfer(T);
    T.Field(Views);
  }
  int32_t Cleared = 0;
  int32_t Views = 0;
};

TEST(ShipTanks, TheArrangementWithViewsPlugsIntoTheListBlock) {
  ScopedHeadlessUi ui;
  // Installed for the program's run, as the arrangement views do: every model made while it
  // stands (the one a record is tried in before it is read included) keeps views.
  SetTankArrangementMaker([](TNavoShip&) { return std::make_unique<TRecordingArrangement>(); });
  // The maker is shared by the whole program. The destructor removes it even when a failed ASSERT
  // leaves the test early, so later tests do not get this arrangement.
  struct TUninstall {
    ~TUninstall() { SetTankArrangementMaker(nullptr); }
  } uninstall;
  TNavoShip first, second;
  // A cast to a reference throws when the type is wrong, so a model made without the maker would
  // fail here and not at a later access.
  auto& arrangement = dynamic_cast<TRecordingArrangement&>(first.TankList().TankArrangement());
  arrangement.Views = 3;
  const std::vector<uint8_t> record = TankRecordAt(first, fv438);
  ASSERT_TRUE(ReadRecord(record, second));
  auto& read = dynamic_cast<TRecordingArrangement&>(second.TankList().TankArrangement());
  EXPECT_EQ(read.Views, 3);
  // Reading clears the arrangement before filling it, so views left from an earlier model cannot
  // stay.
  EXPECT_GT(read.Cleared, 0);
  EXPECT_EQ(TankRecordAt(second, fv438), record);
  // Without a maker the list keeps the arrangement without views.
  SetTankArrangementMaker(nullptr);
  TNavoShip plain;
  EXPECT_EQ(dynamic_cast<TRecordingArrangement*>(&plain.TankList().TankArrangement()), nullptr);
}

TEST(ShipTanks, DisplaySettingsMarkTheModelAndHidingEmptiesTheSelection) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  AddTanks(ship);
  ship.SelectedTanks().Add(ship.TankList().Tank(0));
  ship.SetFileChanged(false);
  TNavoTankListDisplay& display = ship.TankList().FDisplay;
  // Tanks are shown already, so setting the same value again does not mark the model.
  display.SetShowTanks(true);
  EXPECT_FALSE(ship.FileChanged());
  display.SetShowTankNames(false);
  EXPECT_TRUE(ship.FileChanged());
  // Hiding the names leaves the tanks visible and the selection as it was. Hiding the tanks
  // themselves, below, empties it.
  EXPECT_EQ(ship.NumberOfSelectedTanks(), 1);
  display.SetShowTanks(false);
  EXPECT_FALSE(display.FShowTanks);
  EXPECT_EQ(ship.NumberOfSelectedTanks(), 0);
  // Clearing the list also resets its display, so both settings switched off above are on again.
  ship.TankList().Clear();
  EXPECT_TRUE(display.FShowTanks && display.FShowTanknames);
}

}  // namespace
}  // namespace navo
