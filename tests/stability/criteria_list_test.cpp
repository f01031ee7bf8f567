// The criteria list and its file: every class has its tag, a library written, read and
// written again gives the same bytes, older versions leave out what they cannot hold, and
// a file that cannot be read is refused with a message while the list stays as it was.
#include <filesystem>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>

#include "criteria_makers.h"
#include "stability/criteria_list.h"
#include "support/scratch_folder.h"

namespace navo::test {
namespace {

// A library of two folders: sets with references between their criteria, own
// downflooding points and a set nested three levels deep.
void FillLibrary(TNavoCriteriaList& list) {
  // The tests reach into this library by position, so the order of the calls matters. At the top
  // level stand the folder (0) and the root of the nested chain (1). The set is the folder's only
  // child.
  TNavoCriterionSection* folder = list.NewSection(nullptr);
  folder->SetDescription("Folder");
  folder->SetIdentifier("FOLDER");
  TNavoCriterionSection* set = list.NewSection(folder);
  set->SetDescription("Set one");
  set->SetIdentifier("SETONE");
  set->SetValidFor("Cargo ships");
  set->SetCreatedby("Test");
  set->SetDamage(true);
  set->AddDownfloodingPoint("Vent", {12.5f, 3.0f, 7.25f});
  // The set ends up with seven criteria: the two areas at 0 and 1, the ratio at 2, the lever at 3,
  // the additional moment at 4, the area between the curves at 5 and the last one at 6. A
  // criterion added in between shifts the indices that other tests use.
  auto* a30 = set->Add(A30());
  auto* a40 = set->Add(A40());
  auto* ratio = static_cast<TNavoAreaRatio*>(set->Add(std::make_unique<TNavoAreaRatio>(&list)));
  // The references run against the order of the criteria: the first goes to position 1, the second
  // to position 0. A reader that linked them in file order would be caught.
  ratio->SetCriterion1(static_cast<TNavoAreaBaseCriterion*>(a40));
  ratio->SetCriterion2(static_cast<TNavoAreaBaseCriterion*>(a30));
  ratio->SetRequiredRatio(1.2f);
  auto* lever = static_cast<TNavoHeelingLever*>(set->Add(std::make_unique<TNavoHeelingLever>(&list)));
  auto* extra = static_cast<TNavoAdditionalHeelingMoment*>(
      set->Add(std::make_unique<TNavoAdditionalHeelingMoment>(&list)));
  // This reference and the next one point to criteria behind the ratio. When an older version
  // leaves the ratio out, their targets move from 3 and 4 to 2 and 3.
  extra->SetAdditionalMoment(lever);
  auto* between = static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(
      set->Add(std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(&list)));
  between->SetHeelingMoment(extra);
  set->Add(GZ30());
  // The innermost call runs first and makes a top-level section, and each outer call nests one
  // more under it. The section kept here is therefore at the third level, and the list gains only
  // one top-level entry.
  TNavoCriterionSection* deep = list.NewSection(list.NewSection(list.NewSection(nullptr)));
  deep->SetIdentifier("DEEP");
  // The two flags get opposite values, so a reader that swapped them would fail.
  deep->SetLocked(true);
  deep->SetEditable(false);
  deep->Add(GMAtLeast(0.15f));
}

// The decompressed body of the list at its version.
std::vector<uint8_t> Body(TNavoCriteriaList& list) {
  // SaveBinary writes at the list's current version, so a test picks the format with SetVersion
  // before it calls this. The bytes are copied out because the buffer ends with the function.
  TNavoFileBuffer buffer;
  list.SaveBinary(buffer);
  buffer.Decompress();
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// Takes the plain bytes that Body gives, changed or not, and adds them as they are, with no length
// in front. LoadBinary then starts at the version byte.
void LoadBody(TNavoCriteriaList& list, const std::vector<uint8_t>& body) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(body));
  buffer.Reset();
  list.LoadBinary(buffer);
}

// An empty result means that the body was read. Only TNavoCriteriaFileError counts as a refusal;
// an exception of another type passes through and fails the calling test.
std::string RefusalOf(TNavoCriteriaList& list, const std::vector<uint8_t>& body) {
  try {
    LoadBody(list, body);
  } catch (const TNavoCriteriaFileError& e) {
    return e.what();
  }
  return {};
}

// The body of a list of one section holding one criterion record with the given tag.
std::vector<uint8_t> BodyWithChildTag(const std::string& Tag) {
  // Writes a real GM record and swaps only its tag, so everything behind the tag stays a GM
  // record. The reader must judge the tag first and then a body that may not belong to it.
  TNavoCriteriaList list;
  list.NewSection(nullptr)->Add(GMAtLeast(0.15f));
  std::vector<uint8_t> body = Body(list);
  const std::string old = "VALUEOFGMTAT";
  auto at = std::search(body.begin(), body.end(), old.begin(), old.end());
  // This is an EXPECT because the ASSERT macros return without a value and so do not compile in a
  // function that returns a vector.
  EXPECT_NE(at, body.end());
  // A string is stored as a four-byte length and then its characters, so the record starts four
  // bytes before the text found. The offset is kept as a number because the erase below makes the
  // iterator invalid.
  const auto offset = at - body.begin() - 4;
  // Removes length and text together, 4 + 12 = 16 bytes. For NOSUCHCRITERION 4 + 15 = 19 bytes go
  // back in, so the body grows by three.
  body.erase(body.begin() + offset, at + static_cast<std::ptrdiff_t>(old.size()));
  std::vector<uint8_t> tag(4 + Tag.size());
  // The length must be narrowed to 32 bits before it is copied: a size_t has eight bytes on a
  // 64-bit platform and would not fit the field.
  const auto n = static_cast<int32_t>(Tag.size());
  std::memcpy(tag.data(), &n, 4);
  std::memcpy(tag.data() + 4, Tag.data(), Tag.size());
  body.insert(body.begin() + offset, tag.begin(), tag.end());
  return body;
}

TEST(CriteriaList, EveryClassHasTheTagThatMakesIt) {
  for (const CriterionMaker& maker : EveryCriterionMaker()) {
    auto criterion = maker.Make();
    const std::string tag = CriterionTag(*criterion);
    SCOPED_TRACE(maker.Name + " " + tag);
    ASSERT_FALSE(tag.empty());
    auto made = CreateCriterionForTag(tag, nullptr);
    // Must stop the test on null, since typeid of a dereferenced null pointer throws. With a valid
    // object it gives the class actually made, not the declared base.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(*criterion));
  }
  EXPECT_EQ(CriterionTag(TNavoCriterionSection(nullptr)), "CRITERIONSECTION");
  // This tag is known and yet makes nothing, which sets it apart from an unknown one: the reader
  // skips such an old record instead of refusing the file.
  EXPECT_TRUE(IsCriterionTag("RATIOOFAREAS"));
  EXPECT_EQ(CreateCriterionForTag("RATIOOFAREAS", nullptr), nullptr);
  // Tags are matched with their case.
  EXPECT_FALSE(IsCriterionTag("criterionsection"));
}

TEST(CriteriaList, SavedLoadedAndSavedAgainIsTheSame) {
  TNavoCriteriaList list;
  FillLibrary(list);
  const std::vector<uint8_t> first = SavedBytes(list);
  TNavoCriteriaList back;
  LoadSavedBytes(back, first);
  // Equal bytes alone would not show a field that both writer and reader pass over, so the fields
  // are also checked one by one below.
  EXPECT_EQ(SavedBytes(back), first);
  ASSERT_EQ(back.Count(), 2);
  auto* folder = static_cast<TNavoCriterionSection*>(back.Items(0));
  EXPECT_EQ(folder->Identifier(), "FOLDER");
  auto* set = static_cast<TNavoCriterionSection*>(folder->Items(0));
  EXPECT_EQ(set->ValidFor(), "Cargo ships");
  EXPECT_EQ(set->Createdby(), "Test");
  EXPECT_TRUE(set->Damage());
  ASSERT_EQ(set->NumberOfPoints(), 1);
  EXPECT_EQ(set->DownfloodingPoint(0)->FDescription, "Vent");
  EXPECT_FLOAT_EQ(set->DownfloodingPoint(0)->FPoint.Z, 7.25f);
  auto* ratio = static_cast<TNavoAreaRatio*>(set->Items(2));
  // Compares pointers: the reference must lead to the criterion inside the list just read, not to
  // an equal copy or to one of the list that was written.
  EXPECT_EQ(ratio->Criterion1(), set->Items(1));
  EXPECT_EQ(ratio->Criterion2(), set->Items(0));
  EXPECT_EQ(static_cast<TNavoAdditionalHeelingMoment*>(set->Items(4))->AdditionalMoment(), set->Items(3));
  EXPECT_EQ(static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(set->Items(5))->HeelingMoment(), set->Items(4));
  // The probe carries nothing but an identifier, which is enough to find the nested section
  // wherever it stands.
  TNavoCriterionSection probe(nullptr);
  probe.SetIdentifier("DEEP");
  TNavoCriterionSection* deep = back.CriterionExists(&probe);
  ASSERT_NE(deep, nullptr);
  EXPECT_TRUE(deep->Locked());
  EXPECT_FALSE(deep->Editable());
  // Three steps up from the third level lead past the top-level section, whose parent is null.
  EXPECT_EQ(deep->Parent()->Parent()->Parent(), nullptr);
}

TEST(CriteriaList, TheFileOnDiskReadsBack) {
  navo::test::ScratchFolder folder;
  TNavoCriteriaList list;
  EXPECT_EQ(list.Filename(), "criteria.crt");
  FillLibrary(list);
  // The extension given is replaced: library.txt is written as library.crt, and the list takes
  // over that name.
  ASSERT_TRUE(list.SaveToFile(folder.File("library.txt")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("library.crt")));
  EXPECT_EQ(list.Filename(), folder.File("library.crt"));
  std::ifstream in(folder.File("library.crt"), std::ios::binary);
  std::string marker(5, '\0');
  in.read(marker.data(), 5);
  EXPECT_EQ(marker, "/#$&/");
  TNavoCriteriaList back;
  // Set beforehand so that the check below shows the load clearing the flag, not a flag that was
  // never set.
  back.SetChanged(true);
  // Given without an extension, the name is completed to library.crt.
  back.LoadFromFile(folder.File("library"));
  EXPECT_FALSE(back.Changed());
  EXPECT_EQ(SavedBytes(back), SavedBytes(list));
  try {
    back.LoadFromFile(folder.File("missing"));
    // Reached only if the load did not throw; without it a missing file that was quietly accepted
    // would pass the test.
    ADD_FAILURE() << "a missing file was read";
  } catch (const TNavoCriteriaFileError& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to open file!"), std::string::npos);
  }
  EXPECT_EQ(back.Count(), 2);
}

TEST(CriteriaList, OlderVersionsLeaveOutWhatTheyCannotHold) {
  TNavoCriteriaList list;
  FillLibrary(list);
  list.SetVersion(fv431);
  TNavoCriteriaList back;
  // The body carries its version, so the reading list takes fv431 from the bytes and not from a
  // setting of its own.
  LoadBody(back, Body(list));
  EXPECT_EQ(back.Version(), fv431);
  auto* set = static_cast<TNavoCriterionSection*>(back.Items(0)->Items(0));
  ASSERT_EQ(set->Count(), 6);  // the ratio is not written
  for (int32_t i = 0; i < set->Count(); ++i) EXPECT_EQ(dynamic_cast<TNavoAreaRatio*>(set->Items(i)), nullptr);
  // The positions written count only what the file holds, so the references after the
  // left-out ratio still find their criteria.
  EXPECT_EQ(static_cast<TNavoAdditionalHeelingMoment*>(set->Items(3))->AdditionalMoment(), set->Items(2));
  EXPECT_EQ(static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(set->Items(4))->HeelingMoment(), set->Items(3));
  EXPECT_EQ(set->NumberOfPoints(), 1);
  // fv423: a section writes no count of downflooding points.
  list.SetVersion(fv423);
  // The same list is loaded a second time. The section that had one point now has none, so a load
  // replaces the content and does not add to it.
  LoadBody(back, Body(list));
  EXPECT_EQ(static_cast<TNavoCriterionSection*>(back.Items(0)->Items(0))->NumberOfPoints(), 0);
  TNavoCriteriaList once;
  once.NewSection(nullptr);
  once.SetVersion(fv423);
  // The empty section is written at two neighbouring versions. The only difference is the count of
  // downflooding points, a four-byte zero that fv424 writes and fv423 does not.
  const std::vector<uint8_t> at423 = Body(once);
  once.SetVersion(fv424);
  EXPECT_EQ(Body(once).size(), at423.size() + 4);
}

TEST(CriteriaList, ReferencesLinkOnlyCriteriaOfTheRightClass) {
  TNavoCriteriaList list;
  TNavoCriterionSection* set = list.NewSection(nullptr);
  auto* gm = set->Add(GMAtLeast(0.15f));
  auto* area = static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(
      set->Add(std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(&list)));
  // Only the result after writing and reading is examined. The test leaves open whether the
  // setter, the writer or the reader drops a reference that does not fit.
  area->SetHeelingMoment(gm);  // a GM criterion is no heeling moment
  auto* lever = static_cast<TNavoHeelingLever*>(set->Add(std::make_unique<TNavoHeelingLever>(&list)));
  lever->SetAdditionalMoment(lever);  // nor is a moment its own addition
  auto* ratio = static_cast<TNavoAreaRatio*>(set->Add(std::make_unique<TNavoAreaRatio>(&list)));
  ratio->SetCriterion1(reinterpret_cast<TNavoAreaBaseCriterion*>(gm));
  TNavoCriteriaList back;
  LoadBody(back, Body(list));
  TNavoCriterionbase* read = back.Items(0);
  // The section holds the GM criterion at 0, the area at 1, the lever at 2 and the ratio at 3.
  // Each of the last three must come back without its reference, while the criteria themselves
  // stay.
  EXPECT_EQ(static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(read->Items(1))->HeelingMoment(), nullptr);
  EXPECT_EQ(static_cast<TNavoHeelingLever*>(read->Items(2))->AdditionalMoment(), nullptr);
  EXPECT_EQ(static_cast<TNavoAreaRatio*>(read->Items(3))->Criterion1(), nullptr);
}

TEST(CriteriaList, AnUnknownTagIsRefusedAndTheListKept) {
  TNavoCriteriaList list;
  FillLibrary(list);
  const std::vector<uint8_t> before = SavedBytes(list);
  const std::string message = RefusalOf(list, BodyWithChildTag("NOSUCHCRITERION"));
  EXPECT_NE(message.find("Unknown criteriatype (NOSUCHCRITERION)"), std::string::npos);
  EXPECT_EQ(SavedBytes(list), before);
  // Read from a file, the message names it.
  navo::test::ScratchFolder folder;
  const std::vector<uint8_t> body = BodyWithChildTag("NOSUCHCRITERION");
  // The stream is a temporary, so it is closed and its bytes are on their way to the file at the
  // end of this statement, before the load opens it. The plain body has no marker in front, and
  // LoadFromFile must read that form too.
  std::ofstream(folder.File("odd.crt"), std::ios::binary)
      .write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
  try {
    list.LoadFromFile(folder.File("odd.crt"));
    ADD_FAILURE() << "an unknown tag was read";
  } catch (const TNavoCriteriaFileError& e) {
    EXPECT_NE(std::string(e.what()).find("odd.crt"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("NOSUCHCRITERION"), std::string::npos);
  }
  EXPECT_EQ(SavedBytes(list), before);
  // A refused load must not leave the name of the refused file behind, or a later save could go to
  // it.
  EXPECT_EQ(list.Filename(), "criteria.crt");
}

TEST(CriteriaList, TheOldAreaRatioRecordIsReadAndDropped) {
  // An old record: the tag, an area record without tag and the ratio's settings.
  for (TNavoFileVersion version : {fv354, fv355, fv407}) {
    // The three versions cover the three lengths of the old record: fv354 ends after the count,
    // fv355 adds nine values, and fv407 adds one more flag behind those.
    SCOPED_TRACE(static_cast<int>(version));
    TNavoCriteriaList list;
    TNavoCriterionSection* set = list.NewSection(nullptr);
    set->Add(GMAtLeast(0.15f));
    list.SetVersion(version);
    std::vector<uint8_t> body = Body(list);
    TNavoFileBuffer old;
    old.Add(std::string("RATIOOFAREAS"));
    TNavoAreaUnderGZCurve area(nullptr);
    // The record's layout depends on the version, so the area must be written at the version of
    // the body it goes into.
    area.SetFileVersion(version);
    TNavoFileBuffer tagged;
    TNavoCriterionRecord::Save(tagged, area);
    // Save always puts the tag in front, but the old record held the area without one. Length and
    // text, 4 + 16 = 20 bytes, are cut off.
    const size_t areaTag = 4 + std::string("AREAUNDERGZCURVE").size();
    old.Add(tagged.ValidBytes().subspan(areaTag));
    old.Add(true);
    old.Add(1.5f);
    old.Add(int32_t{3});
    // Of the nine values the second and the fifth are floats, the other seven flags. Their order
    // and types must match what the reader consumes, or everything behind them shifts.
    if (version >= fv355)
      for (int i = 0; i < 9; ++i) (i == 1 || i == 4) ? old.Add(2.5f) : old.Add(false);
    if (version >= fv407) old.Add(true);
    const std::vector<uint8_t> record(old.ValidBytes().begin(), old.ValidBytes().end());
    // Insert it as the first child of the section: the child count goes to 2.
    const std::string first = "VALUEOFGMTAT";
    // Points to the length in front of the first child's tag. The four bytes before that are the
    // section's child count.
    auto at = std::search(body.begin(), body.end(), first.begin(), first.end()) - 4;
    int32_t count = 0;
    std::memcpy(&count, &*(at - 4), 4);
    // Guards the assumption about the layout: any other value means that the bytes before the
    // record are not the count, and the patch would damage something else.
    ASSERT_EQ(count, 1);
    count = 2;
    // The count is patched before the insert, because inserting may move the vector's memory and
    // make the iterator invalid.
    std::memcpy(&*(at - 4), &count, 4);
    body.insert(at, record.begin(), record.end());
    TNavoCriteriaList back;
    LoadBody(back, body);
    // The count in the file was 2, but only the GM criterion may remain. It is read correctly only
    // if the reader consumed exactly the bytes of the old record.
    ASSERT_EQ(back.Items(0)->Count(), 1);
    EXPECT_NE(dynamic_cast<TNavoValueOfGMtAt*>(back.Items(0)->Items(0)), nullptr);
  }
}

TEST(CriteriaList, AShortOrOverlongFileIsDamagedAndTheListKept) {
  TNavoCriteriaList list;
  FillLibrary(list);
  const std::vector<uint8_t> before = SavedBytes(list);
  const std::vector<uint8_t> body = Body(list);
  // Tries each proper prefix, from the empty file to one that lacks only the last byte. The
  // complete body is left out because it is valid.
  for (size_t cut = 0; cut < body.size(); ++cut) {
    const std::string message = RefusalOf(list, {body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)});
    ASSERT_NE(message.find("Error reading from file!"), std::string::npos) << "cut at " << cut;
  }
  EXPECT_EQ(SavedBytes(list), before);
  // A count far beyond the bytes left is refused before anything is made for it.
  std::vector<uint8_t> huge = body;
  const int32_t many = 0x7fffffff;
  // Byte 0 is the version and the next four are the count of top-level entries. The value is the
  // largest positive 32-bit number, so a check for negative counts would not stop it.
  std::memcpy(huge.data() + 1, &many, 4);
  EXPECT_NE(RefusalOf(list, huge).find("Error reading from file!"), std::string::npos);
  EXPECT_EQ(SavedBytes(list), before);
}

TEST(CriteriaList, ALaterVersionIsRefusedAndTheListKept) {
  TNavoCriteriaList list;
  FillLibrary(list);
  const std::vector<uint8_t> before = SavedBytes(list);
  std::vector<uint8_t> body = Body(list);
  // The first byte of a body is its version, and 129 lies beyond what the reader accepts. The
  // message is compared whole, line break included.
  body[0] = 129;
  EXPECT_EQ(RefusalOf(list, body),
            "This file was created with a later version of Vantrelia!\r\nIt cannot be opened with this version.");
  EXPECT_EQ(SavedBytes(list), before);
}

TEST(CriteriaList, TheWeatherTagsAreReadAndAForeignBodyUnderThemRefused) {
  TNavoCriteriaList list;
  TNavoCriterionSection* set = list.NewSection(nullptr);
  for (const CriterionMaker& maker : WeatherMakers()) set->Add(maker.Make());
  const std::vector<uint8_t> body = Body(list);
  TNavoCriteriaList back;
  LoadBody(back, body);
  ASSERT_EQ(back.Count(), 1);
  const auto* read = static_cast<TNavoCriterionSection*>(back.Items(0));
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(typeid(*read->Items(0)), typeid(TNavoWindMoment));
  EXPECT_EQ(typeid(*read->Items(1)), typeid(TNavoWindMomentFishing));
  // The list read keeps the version of the body, so writing it again must give the same bytes.
  EXPECT_EQ(Body(back), body);
  // A GM record under the weather tag is no weather record: the file is refused whole.
  TNavoCriteriaList untouched;
  // The tag is valid here, so the refusal must come from the record behind it. The wording is left
  // open; only an empty message would fail.
  EXPECT_FALSE(RefusalOf(untouched, BodyWithChildTag("WINDMOMENT")).empty());
  EXPECT_EQ(untouched.Count(), 0);
}

TEST(CriteriaList, ATopLevelTagIsNotExamined) {
  TNavoCriteriaList list;
  list.NewSection(nullptr)->SetIdentifier("TOP");
  std::vector<uint8_t> body = Body(list);
  const std::string tag = "CRITERIONSECTION";
  auto at = std::search(body.begin(), body.end(), tag.begin(), tag.end());
  // Both texts have 16 characters, so the stored length still fits and only the name changes. An
  // entry at the top level is read as a section whatever its tag says.
  std::copy_n(std::string("WINDMOMENTXXXXXX").begin(), tag.size(), at);
  TNavoCriteriaList back;
  LoadBody(back, body);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(static_cast<TNavoCriterionSection*>(back.Items(0))->Identifier(), "TOP");
}

TEST(CriteriaList, CriterionExistsSearchesDepthFirst) {
  TNavoCriteriaList list;
  TNavoCriterionSection* a = list.NewSection(nullptr);
  TNavoCriterionSection* nested = list.NewSection(list.NewSection(a));
  nested->SetIdentifier("TWIN");
  list.NewSection(nullptr)->SetIdentifier("TWIN");
  TNavoCriterionSection probe(nullptr);
  probe.SetIdentifier("TWIN");
  // The nested twin is at the third level under the first entry, the other one at the top level
  // behind it. A search level by level would return the wrong one.
  EXPECT_EQ(list.CriterionExists(&probe), nested);
  EXPECT_EQ(list.CriterionExists(nullptr), nullptr);
  probe.SetIdentifier("twin");
  EXPECT_EQ(list.CriterionExists(&probe), nullptr);
}

TEST(CriteriaList, EditPutsBackTheListAtItsOwnVersion) {
  // A list read from an older file, whose sets gained an area ratio since: choosing a
  // set must keep the ratio and the list's version.
  TNavoCriteriaList list;
  FillLibrary(list);
  list.SetVersion(fv431);
  list.SetChanged(true);
  const std::vector<uint8_t> before = Body(list);
  // The editor is static and so shared by all lists. This one stands in for the dialog: it hands
  // out a copy of the first set, then deletes the second top-level entry to give Edit something to
  // put back.
  TNavoCriteriaList::SetEditor([](TNavoModelOwner*, TNavoCriteriaList& List,
                                  std::unique_ptr<TNavoCriterionSection>& Selected, bool) {
    Selected = std::make_unique<TNavoCriterionSection>(nullptr);
    // A copy with no owner, so that the chosen set does not depend on what becomes of the list's
    // own sections.
    Selected->Assign(*List.Items(0)->Items(0));
    List.Delete(List.Items(1));
    return true;
  });
  std::unique_ptr<TNavoCriterionSection> chosen;
  EXPECT_TRUE(list.Edit(nullptr, true, chosen));
  // Must be taken out again, or the editor would stay in place for the tests that follow and for
  // the last check here.
  TNavoCriteriaList::SetEditor(nullptr);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Count(), 7);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Version(), fv431);
  EXPECT_TRUE(list.Changed());
  EXPECT_EQ(Body(list), before);
  // The bytes at fv431 hold no ratio, so they would match even if it had been lost. The criteria
  // in memory are therefore counted: seven with the ratio, six without.
  list.SetVersion(fv438);
  auto* set = list.Items(0)->Items(0);
  ASSERT_EQ(set->Count(), 7);
  EXPECT_NE(dynamic_cast<TNavoAreaRatio*>(set->Items(2)), nullptr);
  EXPECT_FALSE(list.Edit(nullptr, false, chosen));  // no editor: nothing happens
}

TEST(CriteriaList, NestingBeyondAnyLibraryIsRefused) {
  // A hostile file could nest sets until the reader's stack runs out.
  TNavoCriteriaList deep;
  TNavoCriterionbase* parent = nullptr;
  // Starts at zero and includes the upper bound, so this makes kMaxCriteriaNesting + 3 levels. The
  // second loop makes exactly kMaxCriteriaNesting, which must still be read.
  for (int32_t level = 0; level <= kMaxCriteriaNesting + 2; ++level) parent = deep.NewSection(parent);
  TNavoCriteriaList list;
  list.NewSection(nullptr)->SetIdentifier("KEPT");
  EXPECT_NE(RefusalOf(list, Body(deep)).find("Error reading from file!"), std::string::npos);
  EXPECT_EQ(list.Count(), 1);
  TNavoCriteriaList shallow;
  parent = nullptr;
  for (int32_t level = 0; level < kMaxCriteriaNesting; ++level) parent = shallow.NewSection(parent);
  EXPECT_TRUE(RefusalOf(list, Body(shallow)).empty());
}

// A setting of a criterion record that is not a finite number is refused with the file,
// the list kept: a NaN wind speed was read and its report printed "NAN". Each case puts
// a marker into one setting of one class; the marker's bytes in the file are then
// replaced by NaN and by both infinities.
TEST(CriteriaList, ASettingThatIsNoNumberIsRefusedAndTheListKept) {
  // Exactly representable as a float and unlikely as a default, so its four bytes can be found in
  // the file.
  constexpr float kMarker = 4321.5f;
  struct TSetting {
    const char* Name;
    // Adds one criterion to the section and puts the marker into one of its settings. To cover a
    // new class, add an entry to the table; the marker must reach the file exactly once.
    std::function<void(TNavoCriteriaList&, TNavoCriterionSection&)> Put;
  };
  const auto weather = [](TNavoCriteriaList& List, TNavoCriterionSection& Set) {
    return static_cast<TNavoWindMoment*>(Set.Add(std::make_unique<TNavoWindMoment>(&List)));
  };
  const std::vector<TSetting> settings = {
      {"weather: wind speed", [&](auto& l, auto& s) { weather(l, s)->WindSpeed = kMarker; }},
      {"weather: speed table", [&](auto& l, auto& s) { weather(l, s)->FUserSpeeds[2].Y = kMarker; }},
      {"weather: required ratio", [&](auto& l, auto& s) { weather(l, s)->RequiredAreaRatio = kMarker; }},
      {"weather for fishing vessels: drum force",
       [](auto& l, auto& s) {
         static_cast<TNavoWindMomentFishing*>(s.Add(std::make_unique<TNavoWindMomentFishing>(&l)))->NominalDrumForce =
             kMarker;
       }},
      {"area under GZ: required area", [](auto&, auto& s) { s.Add(A30M(12, kMarker)); }},
      {"area under GZ: upper bound",
       [](auto&, auto& s) {
         auto area = A30M(12, 0.08f);
         // The bound is changed before the move, since the section owns the criterion afterwards.
         area->UpperIntegrationAngle().UserDefinedValue = kMarker;
         s.Add(std::move(area));
       }},
      {"GM: required", [](auto&, auto& s) { s.Add(GMAtLeast(kMarker)); }},
      {"maximum GZ: first angle",
       [](auto& l, auto& s) { static_cast<TNavoValueOfMaxGZ*>(s.Add(std::make_unique<TNavoValueOfMaxGZ>(&l)))->Angle1 = kMarker; }},
      {"equilibrium angle: required",
       [](auto& l, auto& s) {
         static_cast<TNavoEquilibriumAngle*>(s.Add(std::make_unique<TNavoEquilibriumAngle>(&l)))->Requiredvalue = kMarker;
       }},
      {"draught: a draught",
       [](auto& l, auto& s) {
         static_cast<TNavoDraftCriterion*>(s.Add(std::make_unique<TNavoDraftCriterion>(&l)))->FDraughts = {{"Summer", kMarker}};
       }},
      {"heeling lever: lever",
       [](auto& l, auto& s) { static_cast<TNavoHeelingLever*>(s.Add(std::make_unique<TNavoHeelingLever>(&l)))->Lever = kMarker; }},
      {"heeling lever: largest heel",
       [](auto& l, auto& s) {
         static_cast<TNavoHeelingLever*>(s.Add(std::make_unique<TNavoHeelingLever>(&l)))->Requiredvalue = kMarker;
       }},
      {"escort tug: towing point",
       [](auto& l, auto& s) {
         static_cast<TNavoEscortTugCriterion*>(s.Add(std::make_unique<TNavoEscortTugCriterion>(&l)))->TowingPoint.Y = kMarker;
       }},
      {"loss of cargo: required ratio",
       [](auto& l, auto& s) {
         static_cast<TNavoLossOfCargoDuringLifting*>(s.Add(std::make_unique<TNavoLossOfCargoDuringLifting>(&l)))
             ->RequiredRatio = kMarker;
       }},
      {"the set's own opening", [](auto&, auto& s) { s.AddDownfloodingPoint("Vent", {12.5f, 3.0f, kMarker}); }},
  };
  const float spoilt[] = {std::nanf(""), INFINITY, -INFINITY};
  for (const TSetting& setting : settings) {
    SCOPED_TRACE(setting.Name);
    TNavoCriteriaList written;
    setting.Put(written, *written.NewSection(nullptr));
    std::vector<uint8_t> body = Body(written);
    uint8_t marker[4];
    std::memcpy(marker, &kMarker, 4);
    const auto at = std::search(body.begin(), body.end(), marker, marker + 4);
    ASSERT_NE(at, body.end());
    // A second hit would leave it unclear which setting is being spoilt, so the marker must be
    // unique in the body.
    ASSERT_EQ(std::search(at + 1, body.end(), marker, marker + 4), body.end());
    TNavoCriteriaList reader;
    EXPECT_TRUE(RefusalOf(reader, body).empty());  // the marker itself is read
    for (float value : spoilt) {
      // Overwrites in place, so the iterator stays valid and each value replaces the one before.
      // Everything else in the body is as in the file that was just read.
      std::memcpy(&*at, &value, 4);
      TNavoCriteriaList kept;
      FillLibrary(kept);
      const std::vector<uint8_t> before = SavedBytes(kept);
      EXPECT_NE(RefusalOf(kept, body).find("Error reading from file!"), std::string::npos) << value;
      EXPECT_EQ(SavedBytes(kept), before) << value;
    }
  }
}

TEST(CriteriaList, MutatedFilesAreReadOrRefusedWhole) {
  TNavoCriteriaList library;
  FillLibrary(library);
  const std::vector<uint8_t> body = Body(library);
  // The fixed seed gives the same mutants in each run, so a trial number in a failure can be
  // reproduced. Any further call of random changes all trials after it.
  std::mt19937 random(33);
  int32_t read = 0, refused = 0;
  for (int32_t trial = 0; trial < 250; ++trial) {
    std::vector<uint8_t> mutant = body;
    const int32_t changes = 1 + static_cast<int32_t>(random() % 4);
    // A cut at 0 empties the mutant, and the remainder by its size would then divide by zero.
    for (int32_t c = 0; c < changes && !mutant.empty(); ++c) {
      const size_t at = random() % mutant.size();
      switch (random() % 4) {
        case 0: mutant[at] = static_cast<uint8_t>(random()); break;
        case 1: mutant.erase(mutant.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 2: mutant.insert(mutant.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random())); break;
        default: mutant.resize(at); break;
      }
    }
    TNavoCriteriaList list;
    list.NewSection(nullptr)->SetIdentifier("KEPT");
    const std::vector<uint8_t> before = SavedBytes(list);
    if (!RefusalOf(list, mutant).empty()) {
      ++refused;
      ASSERT_EQ(SavedBytes(list), before) << "trial " << trial;
      continue;
    }
    ++read;
    TNavoCriteriaList again;
    LoadBody(again, Body(list));
    // A mutant that was read may hold odd values, but they must be stable: written and read once
    // more, the list has to give the same bytes.
    ASSERT_EQ(SavedBytes(again), SavedBytes(list)) << "trial " << trial;
  }
  // Both outcomes must occur, or one half of the loop would have checked nothing.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace navo::test
