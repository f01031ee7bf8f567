/*
 * Writes models to memory or disk at chosen file versions, reads them back, and compares both the
 * bytes and the fields that return. FillModel supplies a model with many parts, SaveAtAndLoad
 * carries it through one version into a second model, and RecordBytes gives the bytes of a model
 * at the version it currently has. That version is state of the model and stays set after a save,
 * so a source used for several versions must have it set before each write. The later tests check
 * the compressed file, the part file and byte records kept from earlier, which tie the layout down
 * where a round trip alone would accept a matching change in writer and reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "foundation/lha_archive.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/model_fixture.h"
#include "model/weight_group.h"
#include "record_patterns.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using test::Bytes;
using test::FillModel;
using test::Find;
using test::Fixture;
using test::Pattern;
using test::SettingsRecordBytes;
using test::StringPattern;

// The record of a model at its version, leaving its changed flag as it was.
std::vector<uint8_t> RecordBytes(TNavoShip& Ship, const TJPEGImage* Preview = nullptr) {
  // SaveBinary leaves the model marked as unchanged, so the flag is read first and put back
  // afterwards. A test can then take the bytes without disturbing what it checks about the flag.
  const bool changed = Ship.FileChanged();
  TNavoFileBuffer buffer;
  Ship.SaveBinary(buffer, Preview);
  Ship.SetFileChanged(changed);
  return Bytes(buffer);
}

// Writes Source at Version and reads it into Target; the written record is returned.
std::vector<uint8_t> SaveAtAndLoad(TNavoShip& Source, TNavoFileVersion Version, TNavoShip& Target) {
  // The version stays set on Source after the call, and later saves of it use that version until
  // it is set again.
  Source.SetFileVersion(Version);
  TNavoFileBuffer buffer;
  Source.SaveBinary(buffer);
  // The bytes are copied before the load, because the reader works on the buffer itself and may
  // decompress it in place.
  std::vector<uint8_t> record = Bytes(buffer);
  EXPECT_TRUE(Target.LoadBinary(buffer)) << "version " << static_cast<int>(Version);
  return record;
}

TEST(ModelFile, RoundTripOfEveryPartIsByteEqual) {
  ScopedHeadlessUi ui;
  const TJPEGImage preview = Fixture("preview.jpg");
  TNavoShip first;
  FillModel(first);
  TNavoFileBuffer written;
  first.SaveBinary(written, &preview);
  EXPECT_FALSE(first.FileChanged());
  const std::vector<uint8_t> record = Bytes(written);
  // Compression comes after the plain bytes were copied, so the reader gets a compressed buffer
  // while record still holds what it must unpack to.
  written.Compress();

  TNavoShip second;
  test::SeedColors(second);
  ASSERT_TRUE(second.LoadBinary(written));
  EXPECT_FALSE(second.FileChanged());
  EXPECT_EQ(Bytes(written), record);  // decompressed in place by the reader
  TNavoFileBuffer again;
  // The same preview is handed in again, so that both records carry the same image and can be
  // compared whole.
  second.SaveBinary(again, &preview);
  EXPECT_FALSE(second.FileChanged());
  EXPECT_EQ(Bytes(again), record);
  EXPECT_TRUE(ui->Shown.empty());

  // What the record carries came back.
  EXPECT_EQ(second.NumberOfWeightGroups(), 3);
  EXPECT_EQ(second.NumberOfCriticalPoints(), 2);
  EXPECT_EQ(second.GetCriticalPoint(0)->Description(), "Vent");
  EXPECT_EQ(second.GetCriticalPoint(0)->PointType(), ctDownFlooding);
  EXPECT_EQ(second.GetCriticalPoint(0)->Point(), MakePoint(40.0f, 5.0f, 6.0f));
  EXPECT_EQ(second.GetCriticalPoint(1)->PointType(), ctTankConnection);
  EXPECT_EQ(second.ProjectSettings().CriteriaCount(), 2);
  // The active point is compared by its index in the hull, since the two models hold different
  // point objects.
  EXPECT_EQ(second.Surface().IndexOfControlPoint(second.ActiveControlPoint()), 4);
  const TNavoSubdivisionSurface& hull = second.Surface();
  ASSERT_EQ(hull.NumberOfLayers(), 2);
  EXPECT_EQ(hull.GetLayer(0)->Description(), "Hull");
  EXPECT_FLOAT_EQ(hull.GetLayer(0)->Thickness, 12.5f);
  EXPECT_FALSE(hull.GetLayer(1)->UseInHydrostatics());
  EXPECT_FALSE(hull.GetLayer(1)->Symmetric());
  ASSERT_EQ(hull.NumberOfControlPoints(), 6);
  EXPECT_EQ(hull.GetControlPoint(3)->Coordinate(), MakePoint(3.0f, 1.0f, 1.5f));
  EXPECT_TRUE(hull.GetControlPoint(2)->Locked());
  EXPECT_EQ(hull.NumberOfControlEdges(), first.Surface().NumberOfControlEdges());
  EXPECT_TRUE(hull.EdgeExists(hull.GetControlPoint(0), hull.GetControlPoint(1))->Crease());
  EXPECT_TRUE(hull.EdgeExists(hull.GetControlPoint(2), hull.GetControlPoint(3))->Crease());  // the shared edge
  ASSERT_EQ(hull.NumberOfControlFaces(), 2);
  // Compares pointers: the face must refer to the layer object of its own hull, not to a copy with
  // equal values.
  EXPECT_EQ(hull.GetControlFace(1)->Layer(), hull.GetLayer(1));
  ASSERT_EQ(hull.NumberOfControlCurves(), 1);
  EXPECT_EQ(hull.GetControlCurve(0)->NumberOfControlPoints(), 3);
  EXPECT_EQ(second.Precision(), fpHigh);
  EXPECT_TRUE(second.FileInformation().FileInfoAvailable);
  EXPECT_EQ(second.FileInformation().ProgramVersion, ProgramVersionString());
  EXPECT_EQ(second.ProjectSettings().FKelvanoidLogo.Bytes(), Fixture("logo.jpg").Bytes());
  TJPEGImage stored;
  // LoadPreview takes a path, so the record goes into a scratch file before the image can be
  // checked.
  TNavoFileBuffer file;
  file.Add(std::span<const uint8_t>(record));
  const navo::test::ScratchFolder folder;
  const auto path = folder.Path() / "navo_model_preview.nbm";
  ASSERT_TRUE(file.SaveToFile(path));
  TNavoShip scratch;
  ASSERT_TRUE(scratch.LoadPreview(path.string(), stored));
  EXPECT_EQ(stored.Bytes(), preview.Bytes());
  std::filesystem::remove(path);
}

// Goes from first to second to third at one version. The first step may lose parts, the second may
// not: what third writes must equal what second wrote. From 325 on the first step must be free of
// loss as well.
TEST(ModelFile, EachPartRoundTripsAtEveryVersion) {
  ScopedHeadlessUi ui;
  // Counts through the plain numbers of the enumeration, so a newly added version is covered
  // without a change here.
  for (int v = 0; v <= CurrentFileVersion; ++v) {
    TNavoShip first;
    FillModel(first);
    TNavoShip second, third;
    test::SeedColors(second);
    test::SeedColors(third);
    // Writing an older version may drop what it cannot hold; after that the record is
    // stable, and from 325 on nothing of this model is lost.
    const std::vector<uint8_t> record = SaveAtAndLoad(first, static_cast<TNavoFileVersion>(v), second);
    EXPECT_EQ(second.FileVersion(), v);
    const std::vector<uint8_t> again = SaveAtAndLoad(second, static_cast<TNavoFileVersion>(v), third);
    // RecordBytes sets no version. It relies on the load having given third the version of the
    // file, as checked for second above.
    EXPECT_EQ(RecordBytes(third), again) << "version " << v;
    if (v >= fv325) {
      EXPECT_EQ(again, record) << "version " << v;
    }
  }
  EXPECT_TRUE(ui->Shown.empty());
}

// Every setting is moved away from its default before the save. At 210 the cursor increment alone
// comes back changed, and the others return to their defaults, which shows that the reader leaves
// them untouched when the record lacks them.
TEST(ModelFile, DisplayOfVersion210KeepsLaterDefaults) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  first.Display().SetCursorIncrement(0.5f);
  first.Display().SetShowFlowlines(false);
  first.Display().SetShowCriticalPoints(false);
  first.Display().SetShowMarkerPoints(false);
  first.Display().SetShowLeakPointsOnly(true);
  first.Display().FShowHydrostLCF = false;
  SaveAtAndLoad(first, fv210, second);
  const TNavoDisplay& d = second.Display();
  EXPECT_FLOAT_EQ(d.CursorIncrement(), 0.5f);
  EXPECT_TRUE(d.ShowFlowlines());
  EXPECT_TRUE(d.ShowCriticalPoints());
  EXPECT_TRUE(d.ShowMarkerPoints());
  EXPECT_FALSE(d.ShowLeakPointsOnly());
  EXPECT_TRUE(d.FShowHydrostLCF);
  EXPECT_TRUE(d.ShowHydrostaticData());
}

TEST(ModelFile, Version260HasTheOldHeaderAndTheReservedBytesAfterTheMarkers) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  FillModel(first);
  const std::vector<uint8_t> record = SaveAtAndLoad(first, fv260, second);
  EXPECT_EQ(Find(record, StringPattern("BROVAtane")), 0);
  // The reserved block lies just before the background images' count and first record.
  // A picture's record at this version holds 46 bytes before its JPEG file.
  const int64_t image = Find(record, Fixture("logo.jpg").Bytes()) - 46;
  // Leaves room for the count and the reserved block before the picture. It also stops the test
  // when the image was not found, since -1 less 46 is negative, and the iterators below would then
  // point before the record.
  ASSERT_GT(image, 116);
  const auto reserved = record.begin() + image - 4 - 112;
  EXPECT_TRUE(std::all_of(reserved, reserved + 112, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(std::vector<uint8_t>(reserved + 112, reserved + 116), Pattern(int32_t{3}));  // background images
  // StringPattern puts the length before the text, so these searches match a stored name and not
  // the same letters inside a longer string.
  for (const char* absent : {"Cargo", "Vent"}) EXPECT_EQ(Find(record, StringPattern(absent)), -1) << absent;
  // Nothing follows the flow lines: the tank list and the rest need version 299.
  const std::vector<uint8_t> last = test::FlowLineRecord(*first.GetFlowline(0));
  EXPECT_TRUE(std::equal(last.begin(), last.end(), record.end() - static_cast<std::ptrdiff_t>(last.size())));
  // The third weight group of the full model is lost at this version, and the reader supplies the
  // two default groups.
  EXPECT_EQ(second.NumberOfWeightGroups(), 2);
  EXPECT_EQ(second.NumberOfCriticalPoints(), 0);
}

TEST(ModelFile, OldHeaderIsReadUpToVersion299) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  // Written at 299 the record starts with the newer header, so the older one has to be patched in
  // by hand.
  first.SetFileVersion(fv299);
  std::vector<uint8_t> record = RecordBytes(first);
  ASSERT_EQ(Find(record, StringPattern("VANTRelia")), 0);
  // Offset 4 skips the length before the text. Both headers have nine letters, so the length stays
  // right and nothing behind them moves.
  std::memcpy(record.data() + 4, "BROVAtane", 9);
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(record));
  EXPECT_TRUE(second.LoadBinary(buffer));
  EXPECT_EQ(second.FileVersion(), fv299);
}

// The same source is written twice. The second trim is still there at 325, so its absence at 311
// comes from the format and not from a change to the source.
TEST(ModelFile, Version311StoresTheFirstTrimOnly) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  first.ProjectSettings().FStabTrims = {2.5f, 3.0f};
  SaveAtAndLoad(first, fv311, second);
  EXPECT_EQ(second.ProjectSettings().FStabTrims, TFloatArray({2.5f}));
  TNavoShip third;
  SaveAtAndLoad(first, fv325, third);
  EXPECT_EQ(third.ProjectSettings().FStabTrims, TFloatArray({2.5f, 3.0f}));
}

TEST(ModelFile, WeightGroupsBeforeAndFromVersion314) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  FillModel(first);
  TNavoShip at313;
  SaveAtAndLoad(first, fv313, at313);
  // The full model has three groups, but at 313 the two defaults come back and the group named
  // Cargo does not.
  ASSERT_EQ(at313.NumberOfWeightGroups(), 2);
  EXPECT_EQ(at313.GetWeightGroup(0)->Description(), "Lightship");
  EXPECT_TRUE(at313.GetWeightGroup(0)->PartOfLightShip());
  EXPECT_EQ(at313.GetWeightGroup(1)->Description(), "Miscellaneous");

  // Without a light-ship group the stored two come back and the default is added.
  first.GetWeightGroup(0)->Delete();
  ASSERT_EQ(first.NumberOfWeightGroups(), 2);
  TNavoShip at314;
  SaveAtAndLoad(first, fv314, at314);
  ASSERT_EQ(at314.NumberOfWeightGroups(), 3);
  EXPECT_EQ(at314.GetWeightGroup(0)->Description(), "Miscellaneous");
  EXPECT_EQ(at314.GetWeightGroup(1)->Description(), "Cargo");
  // The added light-ship group goes to the end, so the stored groups keep their order and their
  // indices.
  EXPECT_EQ(at314.GetWeightGroup(2)->Description(), "Lightship");
  EXPECT_TRUE(at314.GetWeightGroup(2)->PartOfLightShip());
  // Version 28 groups: included in load cases = not light ship, defaults after that.
  EXPECT_TRUE(at314.GetWeightGroup(1)->IncludeInLoadcases());
  EXPECT_EQ(at314.GetWeightGroup(1)->WeightGroupType(), pdVoid);
  EXPECT_EQ(at314.GetWeightGroup(1)->FWeightGroupCargoType, wtNormal);
  EXPECT_FLOAT_EQ(at314.GetWeightGroup(1)->UserDefinedPermeability(), 0.95f);
  EXPECT_FALSE(at314.GetWeightGroup(1)->FActive);
}

// Reading adds what a file lacks (a group for load items that name none, the default
// groups of old files); it takes the group that is there, and what it adds comes out the
// same at every read.
TEST(ModelFile, ReadingAFileTwiceGivesTheSameModel) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  TNavoLoadCase* loadCase = first.LoadCases().NewLoadCase();
  // An item without a group is what forces the reader to assign one.
  loadCase->NewItem(ltFixed)->SetWeightGroup(nullptr);
  const int32_t groups = first.NumberOfWeightGroups();
  for (TNavoFileVersion version : {fv310, CurrentFileVersion}) {
    SCOPED_TRACE(static_cast<int>(version));
    TNavoShip second, third;
    const std::vector<uint8_t> record = SaveAtAndLoad(first, version, second);
    TNavoFileBuffer buffer;
    // Third reads the same bytes as second, not a record written by second. Equal results
    // therefore mean that the additions made while reading are repeatable.
    buffer.Add(std::span<const uint8_t>(record));
    ASSERT_TRUE(third.LoadBinary(buffer));
    EXPECT_EQ(RecordBytes(third), RecordBytes(second));
    // Before 314 the groups are not taken from the file, so the checks on their number and on the
    // item's group apply to the current version only.
    if (version < fv314) continue;
    // An unchanged number of groups shows that the item was given an existing group and that no
    // extra one was made for it.
    EXPECT_EQ(second.NumberOfWeightGroups(), groups);
    const TNavoLoadCase* read = second.LoadCases().GetLoadCase(0);
    const TNavoWeightGroup* group = read->GetItem(read->Count() - 1)->WeightGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Description(), "Miscellaneous");
  }
}

TEST(ModelFile, ImperialDensityOfVersion320) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  first.ProjectSettings().FProjectUnits = fuImperial_FT;
  first.ProjectSettings().FProjectWaterRelDensity = 1.025f;
  const std::vector<uint8_t> record = SaveAtAndLoad(first, fv320, second);
  // At 320 the record holds the density in the project's own units: 1.025 becomes about 63.989, a
  // factor of about 62.43. Finding that number in the bytes proves the conversion on writing, and
  // the check after it proves the way back.
  const float stored = DensityToUnits(fuImperial_FT, 1.025f);
  EXPECT_NEAR(stored, 63.989f, 0.001f);
  EXPECT_GE(Find(record, Pattern(stored)), 0);
  EXPECT_NEAR(second.ProjectSettings().ProjectWaterRelativeDensity(), 1.025f, 1e-6f);
}

TEST(ModelFile, CriticalPointsMoveBehindTheTanksFromVersion321) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  FillModel(first);
  // Tank display flags off, on, off, on mark the tank list's block.
  first.TankList().FDisplay.FShowTanks = false;
  first.TankList().FDisplay.FShowTransparent = false;
  TNavoShip a, b;
  const std::vector<uint8_t> at320 = SaveAtAndLoad(first, fv320, a);
  const std::vector<uint8_t> at321 = SaveAtAndLoad(first, fv321, b);
  // At 320 the block ends after the tanks, and the wind silhouettes follow it.
  std::vector<uint8_t> tanks320 = {0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  // Before the name come four flag bytes and two 32-bit numbers, 0 and 1, low byte first. So short
  // a run could occur elsewhere in the record, and the name with its length makes the match
  // specific.
  const std::vector<uint8_t> silhouette = StringPattern("Silhouette");
  tanks320.insert(tanks320.end(), silhouette.begin(), silhouette.end());
  // From 321 old tank connections and the tank arrangement close it.
  const std::vector<uint8_t> tanks321 = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
  // Positions of stored names give the order of the blocks. At 320 the critical point Vent comes
  // before the weight group Cargo and the tank block, and at 321 it comes after both.
  EXPECT_LT(Find(at320, StringPattern("Vent")), Find(at320, StringPattern("Cargo")));
  EXPECT_LT(Find(at320, StringPattern("Vent")), Find(at320, tanks320));
  EXPECT_GT(Find(at321, tanks321), 0);
  EXPECT_GT(Find(at321, StringPattern("Vent")), Find(at321, tanks321));
  EXPECT_GT(Find(at321, StringPattern("Vent")), Find(at321, StringPattern("Cargo")));
  EXPECT_EQ(a.NumberOfCriticalPoints(), 1);  // connections need version 330
  EXPECT_EQ(b.NumberOfCriticalPoints(), 1);
  // The same source at 330 gives both points, so the second one was missing above because of the
  // version.
  TNavoShip c;
  SaveAtAndLoad(first, fv330, c);
  EXPECT_EQ(c.NumberOfCriticalPoints(), 2);
}

TEST(ModelFile, NewWeightGroupTypesAreWrittenAsTheirOlderNeighbours) {
  ScopedHeadlessUi ui;
  // The rows sit on both sides of each change: pdUser is kept from 332 but not at 331, and
  // pdWaterBallast from 348 but not at 347. On the older side the type is replaced by one which
  // that version knows, so the group itself survives.
  const struct {
    TNavoWeightGroupType type;
    TNavoFileVersion version;
    TNavoWeightGroupType read;
  } rows[] = {{pdUser, fv331, pdCargoLiquids},  {pdUser, fv332, pdUser},
              {pdWaterBallast, fv335, pdLiquids}, {pdWaterBallast, fv347, pdLiquids},
              {pdWaterBallast, fv348, pdWaterBallast}};
  for (const auto& row : rows) {
    TNavoShip first, second;
    // Uses the second default group of a new model, so no full model is needed. Both models are
    // made anew for each row.
    first.GetWeightGroup(1)->SetWeightGroupType(row.type);
    SaveAtAndLoad(first, row.version, second);
    EXPECT_EQ(second.GetWeightGroup(1)->WeightGroupType(), row.read) << static_cast<int>(row.version);
  }
}

// At 335 three marks come back, with heights that follow from 4.5: the lower end is 0.1 times
// that, or 0.45, and the upper end 1.1 times, or 4.95. The forward mark returns switched off, yet
// it still takes its place in the list.
TEST(ModelFile, OldDraftMarksOfVersion335) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  FillModel(first);
  SaveAtAndLoad(first, fv335, second);
  const TNavoProjectSettings& p = second.ProjectSettings();
  ASSERT_EQ(p.NumberOfDraftMarks(), 3);
  const char* names[] = {"Aft mark", "Mid mark", "Forward mark"};
  const float locations[] = {1.0f, 79.0f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.DraftMark(i)->FDescription, names[i]);
    EXPECT_FLOAT_EQ(p.DraftMark(i)->FLocation, locations[i]);
    EXPECT_FLOAT_EQ(p.DraftMark(i)->FZMin, 0.1f * 4.5f);
    EXPECT_FLOAT_EQ(p.DraftMark(i)->FZMax, 1.1f * 4.5f);
  }
  EXPECT_FALSE(p.DraftMark(2)->FEnabled);
}

TEST(ModelFile, CriteriaTankDescriptionAndHeelingSide) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  FillModel(first);
  TNavoShip at423;
  SaveAtAndLoad(first, fv423, at423);
  // The full model holds two criteria sets, as the round trip at the current version shows, and
  // one of them does not survive version 423.
  ASSERT_EQ(at423.ProjectSettings().CriteriaCount(), 1);
  EXPECT_EQ(at423.ProjectSettings().Criteria(0)->FDescription, "IMO A.749");

  // Both values are newer than some versions written below. The tank description falls back to the
  // abbreviation at 430 and is kept at 437, while the automatic heeling side is still read as port
  // at 437.
  first.ProjectSettings().FPreferredTankDescription = tdBoth;
  first.ProjectSettings().FHeelingSide = hhAuto;
  TNavoShip at430, at437;
  SaveAtAndLoad(first, fv430, at430);
  SaveAtAndLoad(first, fv437, at437);
  EXPECT_EQ(at430.ProjectSettings().FPreferredTankDescription, tdAbbreviation);
  EXPECT_EQ(at437.ProjectSettings().FPreferredTankDescription, tdBoth);
  EXPECT_EQ(at437.ProjectSettings().FHeelingSide, hhPort);
}

TEST(ModelFile, MoreCriteriaThanTheCountByteHoldsAreWrittenWithAWarning) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  // One set more than a byte can count. Cut to its low byte, 256 would be stored as 0, so the
  // writer has to limit the number itself.
  for (int i = 0; i < 256; ++i) {
    auto section = std::make_unique<TNavoStoredCriterionSection>();
    section->FDescription = "Set " + std::to_string(i);
    first.ProjectSettings().AddCriteria(std::move(section));
  }
  TNavoFileBuffer buffer;
  first.SaveBinary(buffer);
  // The warning goes to the model's edit object, as the write meets it; the model
  // shows nothing itself.
  EXPECT_TRUE(ui->Shown.empty());
  // Looks at the notice in place first, because TakeNotices below is what hands the texts out.
  ASSERT_EQ(first.Edit().Notices().Items().size(), 1u);
  EXPECT_EQ(first.Edit().Notices().Items()[0].Kind, TNavoNoticeKind::Warning);
  EXPECT_EQ(test::TakeNotices(first),
            std::vector<std::string>{"Only the first 255 of 256 stability criteria sets can be stored in the model file."});
  ASSERT_TRUE(second.LoadBinary(buffer));
  // The sets from Set 0 to Set 254 are kept, and Set 255 is the one left out.
  EXPECT_EQ(second.ProjectSettings().CriteriaCount(), 255);
  // Taking a section out hands it to the caller.
  std::unique_ptr<TNavoStoredCriterionSection> taken =
      second.ProjectSettings().DeleteCriteria(second.ProjectSettings().Criteria(0));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->FDescription, "Set 0");
  EXPECT_EQ(second.ProjectSettings().CriteriaCount(), 254);
  // A freshly loaded model counts as unchanged, so the flag seen here comes from deleting the set.
  EXPECT_TRUE(second.FileChanged());
}

TEST(ModelFile, LoadingComputerFilesCarryTheirDataButNoPreview) {
  ScopedHeadlessUi ui;
  const TJPEGImage preview = Fixture("preview.jpg");
  TNavoShip first, second;
  first.SetLoadicatorFile(true);
  // In memory the text is UTF-8, where the last letter takes two bytes. In the file it takes one,
  // 0xE9, which is why the stored length below is 7.
  first.SetLoadicatorIdentification("K-123 \xC3\xA9");  // Latin-1 text survives
  const std::vector<uint8_t> record = RecordBytes(first, &preview);
  // Searches for just the first 16 bytes of the image, so a preview stored even in part would be
  // found.
  EXPECT_EQ(Find(record, std::vector<uint8_t>(preview.Bytes().begin(), preview.Bytes().begin() + 16)), -1);
  // The flag, the empty loading-computer block (no profile curves, no body-plan curves,
  // no ports), then the identification.
  std::vector<uint8_t> block(13, 0);
  block[0] = 1;
  const std::vector<uint8_t> identification = {7, 0, 0, 0, 'K', '-', '1', '2', '3', ' ', 0xE9};
  block.insert(block.end(), identification.begin(), identification.end());
  EXPECT_GE(Find(record, block), 0);
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(record));
  ASSERT_TRUE(second.LoadBinary(buffer));
  EXPECT_TRUE(second.LoadicatorFile());
  EXPECT_EQ(second.LoadicatorIdentification(), "K-123 \xC3\xA9");
  EXPECT_FALSE(second.ProjectSettings().SavePreview());  // as stored, not forced back on
}

TEST(ModelFile, TextBeyondLatin1KeepsOnlyTheLowByte) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  first.ProjectSettings().SetProjectName("Price \xE2\x82\xAC");  // U+20AC becomes U+00AC
  TNavoFileBuffer buffer;
  first.SaveBinary(buffer);
  ASSERT_TRUE(second.LoadBinary(buffer));
  // The stored byte 0xAC is read back as the character U+00AC, which in UTF-8 is the pair C2 AC.
  EXPECT_EQ(second.ProjectSettings().ProjectName(), "Price \xC2\xAC");
}

TEST(ModelFile, DeletedActivePointIsWrittenAsNone) {
  ScopedHeadlessUi ui;
  TNavoShip first, second;
  FillModel(first);
  // The new point is made active and then taken out of the hull, so the save meets an active point
  // that has no index among the hull's points. It must write none instead of a wrong index.
  first.SetActiveControlPoint(first.Surface().AddControlPoint(MakePoint(9, 9, 9)));
  const auto removed = first.Surface().ExtractControlPoint(first.ActiveControlPoint());
  TNavoFileBuffer buffer;
  first.SaveBinary(buffer);
  ASSERT_TRUE(second.LoadBinary(buffer));
  EXPECT_EQ(second.ActiveControlPoint(), nullptr);
}

// ---- The file on disk ----

TEST(ModelFile, SavedFileIsAMarkedLh5StreamThatLhasaDecodes) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  FillModel(ship);
  const navo::test::ScratchFolder folder;
  const auto path = folder.Path() / "navo_model_lhasa.nbm";
  ASSERT_TRUE(ship.Edit().File_Save(path.string()));
  EXPECT_FALSE(ship.FileChanged());
  const std::vector<uint8_t> file = test::ReadFileBytes(path);
  // The file has nine bytes before the coded data: five of marker and four for the size of the
  // unpacked record. The reads below depend on this check.
  ASSERT_GT(file.size(), 9u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 5), "/#$&/");
  int32_t size = 0;
  // The size starts at byte 5, which is not aligned for a 32-bit number, so it is copied out and
  // not read through a cast pointer.
  std::memcpy(&size, file.data() + 5, 4);
  const std::vector<uint8_t> record = RecordBytes(ship);
  ASSERT_EQ(size, static_cast<int32_t>(record.size()));
  const std::span<const uint8_t> coded(file.data() + 9, file.size() - 9);
  // Decoding with another program shows that the stream is real lh5. Reading it back with the
  // model's own reader would not reveal an error shared by coder and decoder.
  const auto decoded = test::ExtractWithLhasa(test::MakeLh5Archive(coded, record));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, record);

  TNavoShip reader;
  ASSERT_TRUE(reader.Edit().File_Load(path.string()));
  EXPECT_EQ(reader.GetFilename(), path.string());
  EXPECT_EQ(RecordBytes(reader), record);
  std::filesystem::remove(path);
}

TEST(ModelFile, FailedSaveKeepsTheModelChanged) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.SetFileChanged(true);
  // The folder does not exist, so the file cannot be created. The model must stay marked as
  // changed, and the notice must name the file that failed.
  EXPECT_FALSE(ship.Edit().File_Save("/nonexistent-folder/x/model.nbm"));
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_TRUE(ui->Shown.empty());  // the edit object of the command library shows it
  const std::vector<std::string> reason = test::TakeNotices(ship);
  ASSERT_EQ(reason.size(), 1u);
  EXPECT_NE(reason[0].find("model.nbm"), std::string::npos);
}

TEST(ModelFile, PartFileHoldsTheFacesWithTheirPointsEdgesAndCurves) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  FillModel(ship);
  const navo::test::ScratchFolder folder;
  const auto path = folder.Path() / "navo_model_part.txt";
  ASSERT_TRUE(ship.SavePart({1}, path.string()));
  // SavePart was given a .txt name but puts its own extension in place of it, so the test has to
  // look for the .part file.
  auto partPath = path;
  partPath.replace_extension(".part");
  TNavoFileBuffer part;
  part.LoadFromFile(partPath);
  ASSERT_TRUE(part.Compressed());
  // The part file is compressed as a whole. It has to be unpacked and then reset before the first
  // field can be loaded.
  part.Decompress();
  part.Reset();
  std::string header;
  part.Load(header);
  EXPECT_EQ(header, "VANTRelia partfile");
  // Starts from a different version, so that 438 can only have come from the file.
  TNavoFileVersion version = fv100;
  part.Load(version);
  EXPECT_EQ(version, fv438);  // the exchange files' version, whatever the model's
  int32_t units = -1, layers = 0;
  part.Load(units);
  part.Load(layers);
  EXPECT_EQ(units, fuMetric_M);
  EXPECT_EQ(layers, 1);  // face 1 lies in the second layer only
  TNavoSubdivisionSurface scratch;
  // The version has to be on the buffer before the layer is loaded, since the layout of a record
  // depends on it. The model's reader does this by itself, but here the fields are read by hand.
  part.SetVersion(version);
  TNavoSubdivisionLayer stored(&scratch);
  stored.LoadBinary(part);
  EXPECT_EQ(stored.LayerID(), ship.Surface().GetLayer(1)->LayerID());
  EXPECT_EQ(stored.Description(), "Deck");
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(ship.Preferences().ExportDirectory(), partPath.parent_path().string() + "/");
  // An empty list of faces is refused, so no part file without content is written.
  EXPECT_FALSE(ship.SavePart({}, path.string()));

  // Face 0: four points, the three edges that exist around it, the curve along two.
  ASSERT_TRUE(ship.SavePart({0}, path.string()));
  TNavoFileBuffer first;
  first.LoadFromFile(partPath);
  first.Decompress();
  first.Reset();
  first.Load(header);
  first.Load(version);
  first.Load(units);
  int32_t n = 0;
  // The order matters: header, version and units are read first, and the version is then set
  // before the layer and point records.
  first.SetVersion(version);
  first.Load(n);
  ASSERT_EQ(n, 1);
  TNavoSubdivisionLayer layer(&scratch);
  layer.LoadBinary(first);
  EXPECT_EQ(layer.Description(), "Hull");
  first.Load(n);
  EXPECT_EQ(n, 4);
  const TNavoSubdivisionSurface& hull = ship.Surface();
  for (int i = 0; i < 4; ++i) {
    TNavoSubdivisionControlPoint point(&scratch);
    point.LoadBinary(first);
    EXPECT_EQ(point.Coordinate(), hull.GetControlPoint(i)->Coordinate());
  }
  // The four edges around the face, in the order met.
  first.Load(n);
  ASSERT_EQ(n, 4);
  // Goes around the face as 0-1, 1-2, 2-3 and 3-0, with the modulo closing the loop. The numbers
  // count the points within the part file, and they match the hull here because face 0 uses its
  // first four points.
  for (int i = 0; i < 4; ++i) {
    int32_t a = -1, b = -1;
    bool crease = false;
    first.Load(a);
    first.Load(b);
    first.Load(crease);
    EXPECT_EQ(a, i);
    EXPECT_EQ(b, (i + 1) % 4);
    EXPECT_EQ(crease, hull.EdgeExists(hull.GetControlPoint(i), hull.GetControlPoint((i + 1) % 4))->Crease()) << i;
  }
  first.Load(n);
  EXPECT_EQ(n, 1);
  int32_t id = 0;
  // Each read overwrites id, so after six of them it holds the last number, the layer's index.
  // That is 0, as the part has a single layer.
  for (int i = 0; i < 6; ++i) first.Load(id);  // the count, 4 points and the layer
  EXPECT_EQ(id, 0);
  first.Load(n);
  EXPECT_EQ(n, 1);  // the control curve 0-1-2
  first.Load(n);
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(first.Error());
  std::filesystem::remove(partPath);
}

// The versions at which the project settings or the model's head gain or change a field,
// and a few between.
constexpr TNavoFileVersion kRecordedVersions[] = {
    fv100, fv160, fv165, fv180, fv191, fv210, fv230, fv250, fv260, fv299, fv300, fv311, fv313, fv320, fv321,
    fv323, fv325, fv340, fv350, fv351, fv353, fv370, fv373, fv376, fv383, fv416, fv421, fv424, fv428, fv431,
    fv436, fv437, fv438};

// The name is also the key under which the recorded bytes are looked up, so a change in how
// versions are spelled would break that match.
std::string VersionName(TNavoFileVersion Version) { return VersionToString(Version); }

// The project settings record of the full model, at each recorded version.
std::vector<std::pair<std::string, std::vector<uint8_t>>> SettingsRecords() {
  const TJPEGImage preview = Fixture("preview.jpg");
  std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
  for (const TNavoFileVersion v : kRecordedVersions) {
    // A new model for each version, so that nothing set or dropped for one version reaches the
    // next.
    TNavoShip ship;
    FillModel(ship);
    ship.ProjectSettings().FPreferredTankDescription = tdBoth;  // beyond what 4.36 could store
    records.emplace_back(VersionName(v), SettingsRecordBytes(ship, v, &preview));
  }
  return records;
}

// The model record up to its first station: the head, visibility, settings and hull. For
// versions before the subsystems' blocks, the whole record.
std::vector<std::pair<std::string, std::vector<uint8_t>>> ModelRecords() {
  const TJPEGImage preview = Fixture("preview.jpg");
  std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
  for (const TNavoFileVersion v : kRecordedVersions) {
    TNavoShip ship;
    FillModel(ship);
    ship.SetFileVersion(v);
    std::vector<uint8_t> record = RecordBytes(ship, &preview);
    if (v >= fv299) {
      // Builds the station block on its own, the count followed by every station at the same
      // version, and searches for it in the record. The position where it is found is the length
      // of the head to keep.
      TNavoFileBuffer stations;
      stations.SetVersion(v);
      stations.Add(ship.Stations().Count());
      for (int32_t i = 0; i < ship.Stations().Count(); ++i) ship.Stations().Get(i)->SaveBinary(stations);
      const int64_t head = Find(record, Bytes(stations));
      EXPECT_GT(head, 0) << VersionName(v);
      // When the block is not found, -1 is raised to 0 and the record becomes empty. Turned
      // straight into size_t it would ask for an enormous size.
      record.resize(static_cast<size_t>(std::max<int64_t>(head, 0)));
    }
    records.emplace_back(VersionName(v), std::move(record));
  }
  return records;
}

TEST(ModelFile, SettingsAndHeadBytesAreAsRecorded) {
  ScopedHeadlessUi ui;
  const auto settings = SettingsRecords();
  const auto models = ModelRecords();
  const test::RecordedBytes recordedSettings("settings.bin"), recordedModels("model_head.bin");
  // Comparing the counts catches a version that was added to or removed from the list without new
  // recorded files.
  EXPECT_EQ(recordedSettings.Count(), settings.size());
  EXPECT_EQ(recordedModels.Count(), models.size());
  for (const auto& [name, bytes] : settings) EXPECT_EQ(bytes, recordedSettings[name]) << "settings " << name;
  for (const auto& [name, bytes] : models) EXPECT_EQ(bytes, recordedModels[name]) << "model " << name;
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(ModelFile, OptimalPrecisionByHydrostaticFaces) {
  // The rows give the number of faces to create in the hydrostatic layer. More faces mean a lower
  // precision, and above 1000 it stays at the lowest of these.
  const struct {
    int faces;
    TNavoPrecisionType precision;
  } rows[] = {{0, fpVeryHigh}, {15, fpVeryHigh}, {62, fpHigh}, {250, fpMedium}, {1000, fpLow}, {1001, fpLow}};
  for (const auto& row : rows) {
    TNavoShip ship;
    TNavoSubdivisionSurface& hull = ship.Surface();
    // A second layer excluded from hydrostatics takes the one extra face below. Even the row with
    // 0 faces thus has a face in the hull, and it must still give the highest precision.
    TNavoSubdivisionLayer* other = hull.AddNewLayer();
    other->SetUseInHydrostatics(false);
    // Faces are only counted here: three loose points each, no edges.
    const auto face = [&](int i, TNavoSubdivisionLayer* Layer) {
      std::vector<TNavoSubdivisionControlPoint*> corners;
      for (int k = 0; k < 3; ++k) {
        corners.push_back(hull.AddControlPoint());
        corners.back()->SetCoordinateDirect(MakePoint(static_cast<float>(i), static_cast<float>(k), 0));
      }
      hull.AddControlFace(corners, false, Layer);
    };
    for (int i = 0; i < row.faces; ++i) face(i, hull.GetLayer(0));
    face(0, other);  // not counted
    EXPECT_EQ(ship.OptimalPrecision(), row.precision) << row.faces;
  }
}

}  // namespace
}  // namespace navo

