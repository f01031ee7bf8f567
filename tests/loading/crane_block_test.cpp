// The crane and A-frame blocks of the model file: round trips at every version that
// gates a field (absent fields take their defaults), the old jib-centre ratio, a
// byte-identical rewrite of the whole list at fv438, and values no device can have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/field_transfer.h"
#include "loading/load_crane.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// Devices are written to a file buffer and read back into new ones, one block at a time or as a
// whole list, and the result is compared with what was written or, where the version lacks a
// field, with the default. FillCrane supplies the values and CopyThroughBlock carries a block
// through a buffer. The version must be set before anything is written, and the buffer reset
// before it is read. Two tests alter the written bytes first, to see what the reader makes of
// values such as NaN.
void FillCrane(TNavoLoadCrane& Crane) {
  Crane.SetDescription("Deck crane");
  Crane.SetColor(0x123456);
  Crane.SetAttachPoint({30.0f, -4.0f, 9.0f});
  Crane.SetBlockWeight(1.5f);
  Crane.SetBaseOffset(-0.25f);
  Crane.SetBaseLength(3.5f);
  Crane.SetBaseWidth(1.5f);
  Crane.SetBaseHeight(2.0f);
  Crane.SetTransitionHeight(1.25f);
  Crane.SetMastDiameter(2.5f);
  Crane.SetMastHeight(10.0f);
  Crane.SetMastTopDiameter(1.75f);
  Crane.SetJibAttachHeight(5.0f);
  Crane.SetJibOffset(0.75f);
  Crane.SetJibLength(20.0f);
  Crane.SetJibHeight(1.0f);
  Crane.SetJibWidth(0.8f);
  Crane.SetJibWidthTop(0.4f);
  Crane.SetJibWeight(12.0f);
  Crane.SetJibCOG({8.0f, 0.25f, -0.5f});
  Crane.SetBlockRadiusTip(0.625f);
  Crane.SetStowedSlewingAngle(170.0f);
  Crane.SetStowedToppingAngle(7.5f);
  Crane.SetMinToppingAngle(5.0f);
  Crane.SetMaxToppingAngle(75.0f);
}

// Works for cranes and A-frames alike. The version set once governs both directions, and Reset
// goes back to the first byte; the bytes are copied out before that. Nothing left over at the end
// shows that the reader took exactly as much as the writer put in, which catches a field gated
// differently on the two sides.
template <class D>
void CopyThroughBlock(const D& Written, D& Read, TNavoFileVersion V, std::vector<uint8_t>* Bytes = nullptr) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(V);
  Written.SaveBinary(buffer);
  if (Bytes != nullptr) Bytes->assign(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  buffer.Reset();
  Read.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error()) << V;
  EXPECT_EQ(buffer.BytesLeft(), 0) << V;
}

TEST(CraneBlock, RoundTripsAtEveryGatedVersion) {
  TNavoLoadCrane written;
  FillCrane(written);
  // An untouched crane supplies the expected defaults, so the checks need not repeat their
  // numbers.
  const TNavoLoadCrane fresh;
  // Apart from the two ends, the versions come in pairs around a gate: the last without the change
  // and the first with it, such as fv346 and fv347.
  for (TNavoFileVersion v : {fv334, fv346, fv347, fv373, fv374, fv380, fv381, fv400, fv401, fv438}) {
    // A new crane for every version: a reused one would keep values from the round before and hide
    // a field that was not read.
    TNavoLoadCrane read;
    CopyThroughBlock(written, read, v);
    // Always there.
    EXPECT_EQ(read.Description(), "Deck crane") << v;
    EXPECT_EQ(read.Color(), 0x123456) << v;
    EXPECT_EQ(read.AttachPoint(), written.AttachPoint()) << v;
    EXPECT_EQ(read.BaseOffset(), -0.25f) << v;
    EXPECT_EQ(read.MastTopDiameter(), 1.75f) << v;
    EXPECT_EQ(read.JibLength(), 20.0f) << v;
    EXPECT_EQ(read.JibWidthTop(), 0.4f) << v;
    // At fv380, for example, the first two flags are true and the third false: the jib centre and
    // topping limits come from the file, while the tip radius is the default.
    const bool v347 = v >= fv347, v374 = v >= fv374, v381 = v >= fv381;
    EXPECT_EQ(read.JibOffset(), v347 ? 0.75f : fresh.JibOffset()) << v;
    EXPECT_EQ(read.JibWeight(), v347 ? 12.0f : fresh.JibWeight()) << v;
    EXPECT_EQ(read.BlockWeight(), v347 ? 1.5f : fresh.BlockWeight()) << v;
    EXPECT_EQ(read.StowedSlewingAngle(), v347 ? 170.0f : fresh.StowedSlewingAngle()) << v;
    EXPECT_EQ(read.StowedToppingAngle(), v347 ? 7.5f : fresh.StowedToppingAngle()) << v;
    if (v374) {
      EXPECT_EQ(read.JibCOG(), written.JibCOG()) << v;
    } else if (v347) {
      // Kept as a ratio of the jib length: only X survives.
      EXPECT_NEAR(read.JibCOG().X, 8.0f, 1e-5) << v;
      EXPECT_EQ(read.JibCOG().Y, 0.0f) << v;
    } else {
      EXPECT_EQ(read.JibCOG(), fresh.JibCOG()) << v;
    }
    EXPECT_EQ(read.TransitionHeight(), v374 ? 1.25f : fresh.TransitionHeight()) << v;
    EXPECT_EQ(read.MinToppingAngle(), v374 ? 5.0f : fresh.MinToppingAngle()) << v;
    EXPECT_EQ(read.MaxToppingAngle(), v374 ? 75.0f : fresh.MaxToppingAngle()) << v;
    EXPECT_EQ(read.BlockRadiusTip(), v381 ? 0.625f : fresh.BlockRadiusTip()) << v;
    // The test never builds the mesh itself, so loading must leave the crane with one, whatever
    // the version.
    EXPECT_EQ(read.Surface().NumberOfPoints(), 192) << v;
  }
}

TEST(CraneBlock, OldJibCentreRatioScalesWithTheStoredLength) {
  TNavoLoadCrane written;
  written.SetJibLength(20.0f);
  written.SetJibCOG({9.0f, 0.0f, 0.0f});  // 0.45 of the length
  TNavoLoadCrane read;
  CopyThroughBlock(written, read, fv373);
  // The reader starts with a jib of 15. Had it applied the ratio to that length, the result would
  // be 0.45 × 15 = 6.75; 9 shows that the stored 20 was used.
  EXPECT_NEAR(read.JibCOG().X, 9.0, 1e-5);
}

TEST(CraneBlock, BlockWeightMovesToTheBaseBlockAtFv401) {
  TNavoLoadCrane crane;
  crane.SetBlockWeight(2.5f);
  std::vector<uint8_t> at400, at401;
  TNavoLoadCrane read;
  CopyThroughBlock(crane, read, fv400, &at400);
  CopyThroughBlock(crane, read, fv401, &at401);
  // Equal size with different contents is what a moved field looks like; one written twice or
  // dropped would change the size.
  ASSERT_EQ(at400.size(), at401.size());
  EXPECT_NE(at400, at401);
  EXPECT_FLOAT_EQ(read.BlockWeight(), 2.5f);
}

TEST(AFrameBlock, RoundTripsWithAndWithoutTheBlockWeight) {
  TNavoLoadAFrame written;
  written.SetDescription("Stern frame");
  written.SetAttachPoint({-2.0f, 0.0f, 5.0f});
  written.SetBlockWeight(3.0f);
  // The property runs 15 above the stored rotation, so 20 is kept as 5.
  written.SetRotation(20.0f);
  written.SetExtension(1.5f);
  for (TNavoFileVersion v : {fv400, fv401, fv438}) {
    TNavoLoadAFrame read;
    CopyThroughBlock(written, read, v);
    EXPECT_EQ(read.Description(), "Stern frame") << v;
    EXPECT_EQ(read.AttachPoint(), written.AttachPoint()) << v;
    // At fv400 an A-frame has no place for its block weight, so it reads as 0.
    EXPECT_EQ(read.BlockWeight(), v >= fv401 ? 3.0f : 0.0f) << v;
    EXPECT_EQ(read.StoredRotation(), written.StoredRotation()) << v;
    EXPECT_EQ(read.Extension(), 1.5f) << v;
    // The hook follows from foot, rotation and extension together, so this also shows that the
    // loaded frame is in its pose.
    EXPECT_EQ(read.MastTopPosition(), written.MastTopPosition()) << v;
  }
}

TEST(CraneBlock, ListRewritesByteForByteAtFv438) {
  TLoadingModel first, second;
  // The items refer to a weight group held by the host, outside the list, so both models need one
  // for the reference to be found again.
  for (TLoadingModel* m : {&first, &second}) m->Host.AddGroup("Deck gear", false);
  TNavoLoadCrane* crane = first.List.AddCrane(std::make_unique<TNavoLoadCrane>(&first.List));
  FillCrane(*crane);
  first.List.AddCrane(std::make_unique<TNavoLoadCrane>(&first.List));
  TNavoLoadAFrame* frame = first.List.AddAFrame(std::make_unique<TNavoLoadAFrame>(&first.List));
  frame->SetRotation(12.0f);
  TNavoLoadCase* lc = first.List.NewLoadCase();
  TNavoLoadCaseItem* lift = lc->NewItem(ltFixed);
  lift->AddItem(crane);
  lift->SetSlewingAngle(25.0f);
  lift->SetToppingAngle(35.0f);
  TNavoLoadCaseItem* stern = lc->NewItem(ltFixed);
  stern->AddItem(frame);
  for (TNavoLoadCaseItem* it : {lift, stern}) it->SetWeightGroup(first.Host.Groups[0].get());

  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  first.List.SaveBinary(buffer);
  const std::vector<uint8_t> bytes(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  buffer.Reset();
  second.List.LoadBinary(buffer);
  ASSERT_EQ(second.List.NumberOfCranes(), 2);
  ASSERT_EQ(second.List.NumberOfAFrames(), 1);
  // The lift is at index 1, because a new case already has an item ahead of those added here.
  const TNavoLoadCaseItem* read = second.List.GetLoadCase(0)->GetItem(1);
  // The reference has to lead to the reader's own crane, not to the one in the first model.
  EXPECT_EQ(read->GetCrane(0), second.List.GetCrane(0));
  EXPECT_FLOAT_EQ(read->SlewingAngle(), 25.0f);

  TNavoFileBuffer again;
  again.SetVersion(fv438);
  second.List.SaveBinary(again);
  const std::vector<uint8_t> rewritten(again.ValidBytes().begin(), again.ValidBytes().end());
  ASSERT_EQ(rewritten.size(), bytes.size());
  // Stopping at the first difference names its position, which leads to the field at fault.
  for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(rewritten[i], bytes[i]) << "byte " << i << " of " << bytes.size();
}

TEST(CraneBlock, DimensionsNoCraneCanHaveReadAsDefaultsWithAWarning) {
  TLoadingModel model;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  TNavoLoadCrane written;
  written.SaveBinary(buffer);
  // The jib length is the ninth of the twelve dimensions after the base block (name,
  // colour, foot, block weight); write 0 there, and a mast height of NaN.
  TNavoFileBuffer patched;
  patched.SetVersion(fv438);
  TNavoFieldTransfer base(patched, trSave, fv438);
  // The qualified call writes just the base block and bypasses the crane's own Transfer, so the
  // twelve dimensions can follow by hand.
  written.TNavoLoadCraneBase::Transfer(base);
  const float dims[12] = {0.0f, 3.0f, 1.25f, 1.75f, 2.0f, NAN, 1.5f, 4.0f, 0.0f, 1.2f, 0.9f, 0.5f};
  for (float d : dims) patched.Add(d);
  // What has been patched so far is as long as the same part of the original, so its length is
  // also the offset where the unchanged rest begins. This holds while the dimensions are twelve
  // plain floats, 48 bytes.
  const std::vector<uint8_t> tail(buffer.ValidBytes().begin() + patched.ValidBytes().size(), buffer.ValidBytes().end());
  patched.Add(std::span<const uint8_t>(tail.data(), tail.size()));
  patched.Reset();
  TNavoLoadCrane read(&model.List);
  read.LoadBinary(patched);
  // Impossible dimensions do not count as a read error: the two fall back to 15 and 12, a notice
  // goes to the crane's list, and the mesh is still built.
  EXPECT_FALSE(patched.Error());
  EXPECT_FLOAT_EQ(read.JibLength(), 15.0f);
  EXPECT_FLOAT_EQ(read.MastHeight(), 12.0f);
  EXPECT_FALSE(model.List.Notices().Empty());
  EXPECT_EQ(read.Surface().NumberOfPoints(), 192);
}

TEST(CraneBlock, ItemPoseThatIsNoNumberReadsAsZero) {
  TLoadingModel first, second;
  TNavoLoadCrane* crane = first.List.AddCrane(std::make_unique<TNavoLoadCrane>(&first.List));
  TNavoLoadCaseItem* lift = first.List.NewLoadCase()->NewItem(ltFixed);
  lift->AddItem(crane);
  const float marker = 1234.5f;  // found again in the bytes written
  lift->SetSlewingAngle(marker);
  lift->SetWeight(3.0f);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  first.List.SaveBinary(buffer);
  std::vector<uint8_t> bytes(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  uint8_t pattern[4];
  std::memcpy(pattern, &marker, 4);
  // The search takes the first match, so the marker must be a value that no earlier field holds.
  const auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + 4);
  // Without a match the copy below would write past the end of the bytes.
  ASSERT_NE(at, bytes.end());
  const float nan = NAN;
  // NaN takes the same four bytes as the marker, so everything after it stays in place.
  std::memcpy(&*at, &nan, 4);
  TNavoFileBuffer patched;
  patched.SetVersion(fv438);
  patched.Add(std::span<const uint8_t>(bytes.data(), bytes.size()));
  patched.Reset();

  second.List.LoadBinary(patched);

  TNavoLoadCaseItem* read = second.List.GetLoadCase(0)->GetItem(1);
  ASSERT_EQ(read->LoadItemType(), ltCrane);
  EXPECT_EQ(read->SlewingAngle(), 0.0f);
  EXPECT_FALSE(second.List.Notices().Empty());
  // The NaN must not have spread into values computed from the pose either.
  EXPECT_TRUE(IsFinite(read->CentreOfGravity()));
}

}  // namespace
}  // namespace navo
