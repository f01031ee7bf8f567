// The container arrangement and the containers in the model file: round trips of the
// load-case list's block at every version that gates one of their fields (absent fields
// take their defaults), a byte-identical rewrite at fv438, old files that kept the
// containers in the arrangement, and references that point at nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "containers_fixture.h"
#include "foundation/user_string_format.h"
#include "model/model_reading.h"

namespace navo {
namespace {

using namespace loadtest;

// Two bays (a 40 ft box over both on deck, a 20 ft box in the first bay's hold) with
// spacings and positions of their own, and three ports.
struct TContainerFiles {
  TContainerFiles() {
    TNavo2DContainerArrangement& a = Written.Arrangement();
    a.FVertContSpacing = 0.02f;
    a.FVertTanktopSpacing = 0.03f;
    a.FVertDeckSpacing = 0.04f;
    a.FTrvContSpacing = 0.2f;
    TNavo2DContainerArrangementBay* first = Written.AddBay(1.0f, 6.058f, 1, 2, 2);
    TNavo2DContainerArrangementBay* second = Written.AddBay(7.2f, 6.058f, 0, 2, 3);
    first->FAftLocationDeck = 1.1f;
    second->FAftLocationDeck = 7.234f;
    second->GetRowDeck(1)->FWidth = 2.5f;
    second->GetRowDeck(0)->FStartHeight = 10.5f;
    first->FColor = 0x102030;
    for (const char* name : {"Bremen", "Hamburg", "Antwerp"}) Written.Parts.PortList.NewPort(name);

    TNavoLoadCase* lc = Written.List.NewLoadCase();
    TNavoContainer* forty = lc->Containers().NewContainer();
    forty->SetSize(cs40x8x86);
    forty->SetWeight(24.5f);
    forty->SetVCG(0.4f);
    forty->SetOwnColor(0x00FF00);
    forty->TripData().SetPortLoaded(Written.Parts.PortList.FindPort("hamburg"));
    forty->TripData().SetPortDischarge(Written.Parts.PortList.FindPort("bremen"));
    EXPECT_EQ(forty->SetDescription("02 01 82"), TNavoContainerPlacement::Placed);
    TNavoContainer* twenty = lc->Containers().NewContainer();
    twenty->SetSize(cs20x2500x96);
    twenty->SetWeight(11.0f);
    EXPECT_EQ(twenty->SetDescription("01 00 02"), TNavoContainerPlacement::Placed);
    // The reader's ports are the ship's, read before the list.
    TNavoFileBuffer ports;
    ports.SetVersion(fv438);
    Written.Parts.PortList.SaveBinary(ports);
    ports.Reset();
    Read.Parts.PortList.LoadBinary(ports);
  }

  std::vector<uint8_t> Write(TContainerModel& Model, TNavoFileVersion V) {
    TNavoFileBuffer buffer;
    buffer.SetVersion(V);
    Model.List.SaveBinary(buffer);
    return std::vector<uint8_t>(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  }

  void Read_(const std::vector<uint8_t>& Bytes, TNavoFileVersion V) {
    TNavoFileBuffer buffer;
    buffer.SetVersion(V);
    buffer.Add(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    buffer.Reset();
    Read.List.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    EXPECT_EQ(buffer.BytesLeft(), 0);
  }

  TContainerModel Written;
  TContainerModel Read;
};

TEST(ContainerFiles, RoundTripsAtEveryGatedVersion) {
  const TNavoFileVersion versions[] = {fv323, fv349, fv350, fv351, fv352, fv403, fv438};
  for (TNavoFileVersion v : versions) {
    TContainerFiles files;
    files.Read_(files.Write(files.Written, v), v);
    TNavo2DContainerArrangement& w = files.Written.Arrangement();
    TNavo2DContainerArrangement& r = files.Read.Arrangement();
    const bool spacings = v >= fv350;
    EXPECT_EQ(r.FVertContSpacing, spacings ? w.FVertContSpacing : 0.013f) << v;
    EXPECT_EQ(r.FVertTanktopSpacing, spacings ? w.FVertTanktopSpacing : 0.027f) << v;
    EXPECT_EQ(r.FVertDeckSpacing, spacings ? w.FVertDeckSpacing : 0.027f) << v;
    EXPECT_EQ(r.FTrvContSpacing, spacings ? w.FTrvContSpacing : 0.186f) << v;
    EXPECT_FALSE(r.ShowLegend()) << v;
    ASSERT_EQ(r.NumberOfBays(), 2) << v;
    for (int32_t b = 0; b < 2; ++b) {
      const TNavo2DContainerArrangementBay* wb = w.GetBay(b);
      const TNavo2DContainerArrangementBay* rb = r.GetBay(b);
      EXPECT_EQ(rb->FAftLocationHold, wb->FAftLocationHold) << v;
      EXPECT_EQ(rb->FAftLocationDeck, v >= fv350 ? wb->FAftLocationDeck : wb->FAftLocationHold) << v;
      EXPECT_EQ(rb->FLength, wb->FLength) << v;
      EXPECT_EQ(rb->FColor, wb->FColor) << v;
      EXPECT_EQ(rb->TankTopHeight(), wb->TankTopHeight()) << v;
      EXPECT_EQ(rb->DeckHeight(), wb->DeckHeight()) << v;
      ASSERT_EQ(rb->NumberOfRowsHold(), wb->NumberOfRowsHold()) << v;
      ASSERT_EQ(rb->NumberOfRowsDeck(), wb->NumberOfRowsDeck()) << v;
      for (int32_t k = 0; k < wb->NumberOfRowsDeck(); ++k) {
        EXPECT_EQ(rb->GetRowDeck(k)->FStartHeight, wb->GetRowDeck(k)->FStartHeight) << v;
        EXPECT_EQ(rb->GetRowDeck(k)->FWidth, wb->GetRowDeck(k)->FWidth) << v;
        EXPECT_EQ(rb->GetRowDeck(k)->Count(), wb->GetRowDeck(k)->Count()) << v;
        EXPECT_EQ(rb->GetRowDeck(k)->Location(), crDeck) << v;
      }
    }
    ASSERT_EQ(files.Read.List.NumberOfLoadCases(), 1) << v;
    const TNavoContainerList& written = files.Written.List.GetLoadCase(0)->Containers();
    const TNavoContainerList& read = files.Read.List.GetLoadCase(0)->Containers();
    // Before fv352 the containers stood in the arrangement's block, which this build
    // writes without them.
    if (v < fv352) {
      EXPECT_EQ(read.Count(), 0) << v;
      continue;
    }
    ASSERT_EQ(read.Count(), 2) << v;
    for (int32_t i = 0; i < 2; ++i) {
      const TNavoContainer* wc = written.GetContainer(i);
      const TNavoContainer* rc = read.GetContainer(i);
      EXPECT_EQ(rc->Weight(), wc->Weight()) << v;
      EXPECT_EQ(rc->VCG(), wc->VCG()) << v;
      EXPECT_EQ(rc->Size(), wc->Size()) << v;
      EXPECT_EQ(rc->OwnColor(), wc->OwnColor()) << v;
      EXPECT_EQ(rc->Description(), wc->Description()) << v;
      EXPECT_EQ(rc->SlotCount(), wc->SlotCount()) << v;
      const auto portName = [](const TNavoPortData* P) { return P != nullptr ? P->PortName() : std::string("-"); };
      EXPECT_EQ(portName(rc->TripData().PortLoaded()), portName(wc->TripData().PortLoaded())) << v;
      EXPECT_EQ(portName(rc->TripData().PortShift()), portName(wc->TripData().PortShift())) << v;
      EXPECT_EQ(portName(rc->TripData().PortDischarge()), portName(wc->TripData().PortDischarge())) << v;
    }
    EXPECT_EQ(read.GetContainer(0)->Description(), "02 01 82") << v;
  }
}

TEST(ContainerFiles, RewriteAt438IsByteIdentical) {
  TContainerFiles files;
  const std::vector<uint8_t> first = files.Write(files.Written, fv438);
  files.Read_(first, fv438);
  EXPECT_EQ(files.Write(files.Read, fv438), first);
}

TEST(ContainerFiles, ContainerReferencesOutsideTheirListsAreNone) {
  TContainerModel model;
  model.AddBay(0, 6.058f, 0, 1, 2);
  model.Parts.PortList.NewPort("Bremen");
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(5.0f);
  buffer.Add(0.5f);
  buffer.Add(int32_t{99});  // size
  buffer.Add(int32_t{0x123456});
  for (int32_t port : {0, 3, -7}) buffer.Add(port);
  buffer.Add(uint8_t{3});
  for (int32_t slot : {1, 2, -9}) buffer.Add(slot);
  buffer.Reset();
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = lc->Containers().NewContainer();
  TNavoNotices notices;
  box->LoadBinary(buffer, &notices);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(box->Size(), cs20x8x8);
  EXPECT_EQ(box->TripData().PortLoaded(), model.Parts.PortList.GetPort(0));
  EXPECT_EQ(box->TripData().PortShift(), nullptr);
  EXPECT_EQ(box->TripData().PortDischarge(), nullptr);
  ASSERT_EQ(box->SlotCount(), 1);
  EXPECT_EQ(box->GetSlot(0), model.Arrangement().GetBay(0)->GetRowDeck(0)->GetSlot(1));
  EXPECT_GE(notices.Items().size(), 3u);
}

// A weight below nothing and a centre above the top read as 0 and 1 without a word: each is
// put within its rule (the setter's), and a notice names the field, what the file held
// and what it became.
TEST(ContainerFiles, AWeightOrCentreBeyondItsRuleIsPutRightNamingWhatTheFileHeld) {
  TContainerModel model;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  buffer.Add(-20.0f);
  buffer.Add(1.5f);
  buffer.Add(int32_t{cs20x8x8});
  buffer.Add(int32_t{0x123456});
  for (int32_t port : {-1, -1, -1}) buffer.Add(port);
  buffer.Add(uint8_t{0});
  buffer.Reset();
  TNavoContainer* box = model.List.NewLoadCase()->Containers().NewContainer();
  TNavoNotices notices;
  box->LoadBinary(buffer, &notices);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(box->Weight(), 0.0f);
  EXPECT_EQ(box->VCG(), 1.0f);
  ASSERT_EQ(notices.Items().size(), 2u);
  EXPECT_EQ(notices.Items()[0].Text,
            FormatUserString(1087, {kContainerWeightRule.Field(), "-20", kContainerWeightRule.RangeText(), "0"}));
  EXPECT_EQ(notices.Items()[1].Text,
            FormatUserString(1087, {kContainerVCGRule.Field(), "1.5", kContainerVCGRule.RangeText(), "1"}));
  // The setters keep the same rules, as a container always did: put within them.
  box->SetWeight(-5.0f);
  box->SetVCG(-0.5f);
  EXPECT_EQ(box->Weight(), 0.0f);
  EXPECT_EQ(box->VCG(), 0.0f);
}

TEST(ContainerFiles, OldFilesHandTheArrangementsContainersToUnlockedCases) {
  // An fv351 block: the settings, the spacings, one container, and a bay whose deck row
  // has a slot holding it and a slot holding a container that is not there.
  TContainerModel model;
  TNavoLoadCase* open = model.List.NewLoadCase();
  TNavoLoadCase* locked = model.List.NewLoadCase();
  locked->SetLocked(true);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv351);
  TNavo2DArrangement settings;
  settings.SaveBinary(buffer);
  for (float spacing : {0.013f, 0.027f, 0.027f, 0.186f}) buffer.Add(spacing);
  buffer.Add(int32_t{1});
  TNavoContainer stored(nullptr, nullptr, nullptr);
  stored.SetSize(cs20x8x86);
  stored.SetWeight(9.0f);
  stored.SaveBinary(buffer);
  buffer.Add(int32_t{1});  // bays
  for (float value : {0.0f, 0.0f, 1.0f, 10.0f}) buffer.Add(value);
  buffer.Add(int32_t{0x445566});
  buffer.Add(6.058f);
  buffer.Add(int32_t{0});  // hold rows
  buffer.Add(int32_t{1});  // deck rows
  buffer.Add(10.0f);
  buffer.Add(2.4384f);
  buffer.Add(int32_t{2});  // slots
  for (int32_t container : {0, 4}) {
    buffer.Add(int32_t{1});
    buffer.Add(container);
  }
  buffer.Reset();
  model.Arrangement().LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(buffer.BytesLeft(), 0);
  ASSERT_NE(model.Arrangement().TmpLoadcase(), nullptr);
  EXPECT_FALSE(model.List.Notices().Empty());

  model.Arrangement().DistributeLegacyContainers();
  EXPECT_EQ(model.Arrangement().TmpLoadcase(), nullptr);
  EXPECT_EQ(locked->Containers().Count(), 0);
  ASSERT_EQ(open->Containers().Count(), 1);
  const TNavoContainer* box = open->Containers().GetContainer(0);
  EXPECT_EQ(box->Weight(), 9.0f);
  EXPECT_EQ(box->Size(), cs20x8x86);
  EXPECT_EQ(box->Description(), "01 00 82");
}

TEST(ContainerFiles, CountsTheDataCannotHoldRefuseTheBlock) {
  TContainerModel model;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  TNavo2DArrangement settings;
  settings.SaveBinary(buffer);
  for (float spacing : {0.013f, 0.027f, 0.027f, 0.186f}) buffer.Add(spacing);
  buffer.Add(int32_t{1000000});  // bays
  buffer.Reset();
  EXPECT_THROW(model.Arrangement().LoadBinary(buffer), TNavoModelReadError);
  EXPECT_EQ(model.Arrangement().NumberOfBays(), 0);
}

// A bay or row number beyond its rule, as an earlier version's grid stored what was
// typed, is read put within the rule and said so, naming the field, what the file held
// and what it became; the rest of the arrangement reads as written. It was read as 0
// without a word.
TEST(ContainerFiles, ANumberBeyondItsRuleIsPutRightWithANotice) {
  const struct {
    const char* what;
    std::function<void(TNavo2DContainerArrangementBay&)> spoil;
    std::function<float(const TNavo2DContainerArrangementBay&)> read;
    float expected;
    std::string notice;
  } rows[] = {
      {"an aft location of 5,000,000", [](TNavo2DContainerArrangementBay& B) { B.FAftLocationHold = 5e6f; },
       [](const TNavo2DContainerArrangementBay& B) { return B.FAftLocationHold; }, 1e6f,
       "The aft location of the bay's hold slots came to 5000000, outside its range, from -1000000 to 1000000; "
       "it is set to 1000000."},
      {"a row's start height of 2,000,000",
       [](TNavo2DContainerArrangementBay& B) { B.GetRowDeck(0)->FStartHeight = 2e6f; },
       [](const TNavo2DContainerArrangementBay& B) { return B.GetRowDeck(0)->FStartHeight; }, 1e6f,
       "The start height of the container row came to 2000000, outside its range, from 0 to 1000000; it is set to "
       "1000000."},
      {"a row's start height below 0",
       [](TNavo2DContainerArrangementBay& B) { B.GetRowHold(0)->FStartHeight = -2.5f; },
       [](const TNavo2DContainerArrangementBay& B) { return B.GetRowHold(0)->FStartHeight; }, 0.0f,
       "The start height of the container row came to -2.5, outside its range, from 0 to 1000000; it is set to 0."},
      {"a length of 5,000,000", [](TNavo2DContainerArrangementBay& B) { B.FLength = 5e6f; },
       [](const TNavo2DContainerArrangementBay& B) { return B.FLength; }, 1e6f,
       "The bay length came to 5000000, outside its range, from 0 (excluded) to 1000000; it is set to 1000000."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TContainerModel written;
    TNavo2DContainerArrangementBay* bay = written.AddBay(1.0f, 6.058f, 1, 2, 2);
    row.spoil(*bay);
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    written.List.SaveBinary(buffer);
    buffer.Reset();
    TContainerModel read;
    read.List.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    ASSERT_EQ(read.Arrangement().NumberOfBays(), 1);
    const TNavo2DContainerArrangementBay& got = *read.Arrangement().GetBay(0);
    EXPECT_EQ(row.read(got), row.expected);
    EXPECT_EQ(got.TankTopHeight(), 1.0f);
    EXPECT_EQ(got.DeckHeight(), 10.0f);
    ASSERT_EQ(read.List.Notices().Items().size(), 1u);
    EXPECT_EQ(read.List.Notices().Items()[0].Text, row.notice);
  }
}

}  // namespace
}  // namespace navo
