/*
 * Tests how a background picture is written to and read from the model's binary record, and how it
 * reaches the viewports. The record tests build one sample picture, save it at a chosen file
 * version, rewind the bytes into a new buffer and load them into a second object, so a fault in
 * either direction shows. The viewport tests put a recording viewport in place of a real one and a
 * fake decoder in place of the image library, then count the assignments. The decoder is installed
 * globally, so it must be alive before a picture is shown and gone when its test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/background_image_data.h"
#include "model/model_fixture.h"
#include "model/model_reading.h"
#include "platform/picture_reader.h"

namespace navo {
namespace {

using test::Bytes;
using test::Fixture;

// A viewport of one view type that keeps what it was given.
class PictureViewport : public test::RecordingViewport {
 public:
  explicit PictureViewport(TNavoViewType View) : FView(View) {}
  TNavoViewType ViewType() const override { return FView; }
  // Counts each call, also one with a null picture, which is recorded as width 0. Tests compare
  // the count to tell "left alone" from "given the same picture again".
  void AssignBackgroundImage(const TBitmap* Picture, const TNavoBackgroundPlacement& Placement) override {
    ++Assigned;
    Width = Picture != nullptr ? Picture->Width() : 0;
    Given = Placement;
  }
  // Answers with UserPlacement and not with Given, so a test can play a user who moved the picture
  // after the model had placed it.
  TNavoBackgroundPlacement BackgroundPlacement() const override { return UserPlacement; }

  TNavoViewType FView;
  int Assigned = 0;
  int32_t Width = 0;
  TNavoBackgroundPlacement Given;
  TNavoBackgroundPlacement UserPlacement;
};

// Decodes any picture to a bitmap as wide as its stored byte count's last digit + 1, so
// a test can tell pictures apart without an image library.
class FakeDecoder {
 public:
  FakeDecoder() {
    // InstallPictureDecoder hands back the decoder it replaces, which is kept for the destructor.
    FPrevious = InstallPictureDecoder([](std::span<const uint8_t> Bytes, const std::string&, TBitmap& Picture,
                                         std::string&) {
      // The + 1 keeps the bitmap from having no width: 1,230 bytes give a width of 1, and 1,239
      // bytes a width of 10.
      Picture.SetSize(static_cast<int32_t>(Bytes.size() % 10) + 1, 1);
      return true;
    });
  }
  // Puts the former decoder back, or later tests in the same process would go on decoding with the
  // fake.
  ~FakeDecoder() { InstallPictureDecoder(std::move(FPrevious)); }

 private:
  TPictureDecoder FPrevious;
};

// The caller owns the picture: it is not added to the ship's list, so a test that wants it saved
// or read with the ship must move it there. The two scales differ although FSameXYScale is true,
// so a reader that takes the y scale from the x scale shows up as 0.025 instead of 0.05.
std::unique_ptr<TNavoBackgroundImageData> SampleImage(TNavoModelOwner* Owner) {
  auto made = std::make_unique<TNavoBackgroundImageData>(Owner);
  TNavoBackgroundImageData& image = *made;
  image.Clear();
  image.FAssignedView = fvProfile;
  image.FImageData = Fixture("logo.jpg");
  image.FQuality = 40;
  image.FOrigin = {12, 340};
  image.FXScale = 0.025f;
  image.FYScale = 0.05f;
  image.FSameXYScale = true;
  image.FImageType = biSilhouette;
  image.FBlendingValue = 128;
  image.FTransparent = true;
  image.FTransparentColor = 0x00C8C8C8;
  image.FNonTransparentColor = 0x000000FF;
  image.FTolerance = 10;
  return made;
}

// The version must be set before SaveBinary, since it decides which fields are written.
std::vector<uint8_t> RecordAt(const TNavoBackgroundImageData& Image, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(Version);
  Image.SaveBinary(buffer);
  return Bytes(buffer);
}

// The bytes do not carry their version, so the caller must pass the one they were saved with.
// Reset moves the position back to the start, ready for LoadBinary.
void FillRecordBuffer(TNavoFileBuffer& buffer, const std::vector<uint8_t>& Record, TNavoFileVersion Version) {
  buffer.SetVersion(Version);
  for (uint8_t b : Record) buffer.Add(b);
  buffer.Reset();
}

TEST(BackgroundImageData, RecordKeepsThePictureBytesAndEveryValue) {
  TNavoShip ship;
  const auto owned = SampleImage(&ship);
  const TNavoBackgroundImageData& image = *owned;
  const std::vector<uint8_t> record = RecordAt(image, CurrentFileVersion);
  // The JPEG file stands in the record unchanged, behind its width, height and count.
  const std::vector<uint8_t>& jpeg = image.FImageData.Bytes();
  // Guards the next check: with a record shorter than the picture, the iterator counted back from
  // its end would fall before its beginning.
  ASSERT_GT(record.size(), jpeg.size());
  EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), record.end() - static_cast<ptrdiff_t>(jpeg.size())));

  TNavoFileBuffer buffer;
    FillRecordBuffer(buffer, record, CurrentFileVersion);
  TNavoBackgroundImageData back(&ship);
  back.LoadBinary(buffer);
  ASSERT_FALSE(buffer.Error());
  // Reading must use up the whole record, as a byte left over would shift whatever follows it in a
  // model file.
  EXPECT_EQ(buffer.Position(), buffer.Count());
  // Saving again and comparing bytes covers the stored fields that are not checked by name below.
  EXPECT_EQ(RecordAt(back, CurrentFileVersion), record);
  EXPECT_EQ(back.FImageData.Bytes(), jpeg);
  EXPECT_EQ(back.FAssignedView, fvProfile);
  EXPECT_EQ(back.FImageType, biSilhouette);
  EXPECT_EQ(back.FQuality, 40);
  EXPECT_FLOAT_EQ(back.FYScale, 0.05f);
  EXPECT_TRUE(back.FSameXYScale);
  EXPECT_EQ(back.FNonTransparentColor, 0x000000FF);
}

TEST(BackgroundImageData, OlderVersionsFillWhatTheyDoNotStore) {
  TNavoShip ship;
  const auto owned = SampleImage(&ship);
  const TNavoBackgroundImageData& image = *owned;
  struct Case {
    TNavoFileVersion version;
    float yScale;
    bool sameScale;
    TColor nonTransparent;
    TNavoBackgroundImageType type;
  };
  // Each row is the sample picture saved at that version, with what must come back. At fv410 the y
  // scale is taken from the x scale (0.025) and the type is a hull picture. By fv411 the y scale
  // is stored, by fv418 the non-transparent colour, by fv428 the same-scale flag and by fv429 the
  // type. At fv411 and fv418 the flag reads false although the sample has it true.
  const Case cases[] = {
      {fv410, 0.025f, true, -1, biHull},      {fv411, 0.05f, false, -1, biHull},
      {fv418, 0.05f, false, 0xFF, biHull},    {fv428, 0.05f, true, 0xFF, biHull},
      {fv429, 0.05f, true, 0xFF, biSilhouette},
  };
  for (const Case& c : cases) {
    TNavoFileBuffer buffer;
    FillRecordBuffer(buffer, RecordAt(image, c.version), c.version);
    TNavoBackgroundImageData back(&ship);
    back.LoadBinary(buffer);
    ASSERT_FALSE(buffer.Error()) << c.version;
    EXPECT_EQ(buffer.Position(), buffer.Count()) << c.version;
    EXPECT_FLOAT_EQ(back.FYScale, c.yScale) << c.version;
    EXPECT_EQ(back.FSameXYScale, c.sameScale) << c.version;
    EXPECT_EQ(back.FNonTransparentColor, c.nonTransparent) << c.version;
    EXPECT_EQ(back.FImageType, c.type) << c.version;
  }
}

TEST(BackgroundImageData, DamagedRecordsAreRefusedCleanly) {
  TNavoShip ship;
  const auto owned = SampleImage(&ship);
  const TNavoBackgroundImageData& image = *owned;
  const std::vector<uint8_t> record = RecordAt(image, CurrentFileVersion);
  // Every cut short record stops with the buffer's error and leaves no picture.
  for (size_t n = 0; n < record.size(); n += (n < 64 ? 1 : 97)) {
    // Lengths 0 to 64 are tried one by one, which cuts through each field up to the blending value
    // at offset 27, and longer ones in steps of 97 to keep the test short.
    TNavoFileBuffer buffer;
    FillRecordBuffer(buffer, {record.begin(), record.begin() + static_cast<ptrdiff_t>(n)}, CurrentFileVersion);
    TNavoBackgroundImageData back(&ship);
    back.LoadBinary(buffer);
    EXPECT_TRUE(buffer.Error()) << n;
    EXPECT_TRUE(back.FImageData.Empty()) << n;
  }
  // Values no picture can have: view 7, type 5, scale 0 / negative / NaN, blending 300.
  const auto patched = [&](size_t Offset, const void* Value, size_t Size) {
    // Works on a copy, so each damaged record differs from the good one in a single field and
    // keeps its length.
    std::vector<uint8_t> bytes = record;
    std::memcpy(bytes.data() + Offset, Value, Size);
    return bytes;
  };
  const int32_t view = 7, blending = 300;
  const uint8_t type = 5;
  // NaN needs its own record because it compares false with everything: a check written as "scale
  // <= 0" would let it through.
  const float zero = 0.0f, negative = -1.0f, nan = std::numeric_limits<float>::quiet_NaN();
  // view 0, visible 4, quality 5, origin 9, x scale 17, y scale 21, same 25, type 26, blending 27
  const std::vector<std::vector<uint8_t>> bad = {
      patched(0, &view, 4),      patched(26, &type, 1),     patched(17, &zero, 4),
      patched(21, &negative, 4), patched(17, &nan, 4),      patched(27, &blending, 4),
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    TNavoFileBuffer buffer;
    FillRecordBuffer(buffer, bad[i], CurrentFileVersion);
    TNavoBackgroundImageData back(&ship);
    // A record of full length with an impossible value throws, whereas one cut short or without a
    // JPEG file sets the buffer's error. Callers have to handle both.
    EXPECT_THROW(back.LoadBinary(buffer), TNavoModelReadError) << i;
  }
  // Bytes that are no JPEG file in place of the picture.
  std::vector<uint8_t> notJpeg = record;
  // The picture stands last in the record, so the size less the picture's size is the place of its
  // first byte. A JPEG file begins with 0xFF, and 0x89 there spoils it.
  notJpeg[notJpeg.size() - image.FImageData.Bytes().size()] = 0x89;
  TNavoFileBuffer buffer;
    FillRecordBuffer(buffer, notJpeg, CurrentFileVersion);
  TNavoBackgroundImageData back(&ship);
  back.LoadBinary(buffer);
  EXPECT_TRUE(buffer.Error());
  EXPECT_TRUE(back.FImageData.Empty());
}

TEST(BackgroundImageData, ModelWithPicturesInThreeViewsReadsBackByteIdentical) {
  ScopedHeadlessUi ui;
  TNavoShip first;
  test::FillModel(first);
  ASSERT_EQ(first.NumberofBackgroundImages(), 3);
  TNavoFileBuffer buffer;
  first.SaveBinary(buffer);
  const std::vector<uint8_t> record = Bytes(buffer);
  TNavoShip second;
  ASSERT_TRUE(second.LoadBinary(buffer));
  ASSERT_EQ(second.NumberofBackgroundImages(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    // Picture i belongs to the view type of value i, so this also shows that the order of the list
    // is kept.
    EXPECT_EQ(second.GetBackgroundImage(i)->FAssignedView, static_cast<TNavoViewType>(i));
    EXPECT_EQ(second.GetBackgroundImage(i)->FImageData.Bytes(), first.GetBackgroundImage(i)->FImageData.Bytes());
  }
  TNavoFileBuffer again;
  second.SaveBinary(again);
  EXPECT_EQ(Bytes(again), record);
}

TEST(BackgroundImageData, HullPicturesShowInTheirViewsAndSilhouettesInNone) {
  const FakeDecoder decoder;
  TNavoShip ship;
  PictureViewport profile(fvProfile), plan(fvPlan);
  ship.AddViewport(&profile);
  ship.AddViewport(&plan);
  const auto owned = SampleImage(&ship);
  TNavoBackgroundImageData& image = *owned;
  std::string message;
  // Showing nothing is no failure: a silhouette picture gives true without a call to either
  // viewport.
  EXPECT_TRUE(image.UpdateViews(message));
  EXPECT_EQ(profile.Assigned + plan.Assigned, 0);  // a silhouette picture
  image.FImageType = biHull;
  EXPECT_TRUE(image.UpdateViews(message));
  EXPECT_EQ(profile.Assigned, 1);
  EXPECT_EQ(plan.Assigned, 0);
  EXPECT_EQ(profile.Given.Origin.Y, 340);
  EXPECT_EQ(profile.Given.Alpha, 128);
  // The user moves and fades the picture: the model takes it back and is changed.
  profile.UserPlacement = profile.Given;
  // Starts from the placement the model gave, so only the origin and the fading differ.
  profile.UserPlacement.Origin = {1, 2};
  profile.UserPlacement.Alpha = 64;
  // Cleared first, so that the flag found below can only come from UpdateData.
  ship.SetFileChanged(false);
  image.UpdateData(profile);
  EXPECT_EQ(image.FOrigin.X, 1);
  EXPECT_EQ(image.FBlendingValue, 64);
  EXPECT_TRUE(ship.FileChanged());
  // UpdateData also hands the picture to the view again, which makes the second assignment.
  EXPECT_EQ(profile.Assigned, 2);
  // A picture that cannot be decoded is named and the view keeps what it had.
  image.FImageData.Clear();
  EXPECT_FALSE(image.UpdateViews(message));
  EXPECT_NE(message.find("background picture of the profile"), std::string::npos) << message;
  EXPECT_EQ(profile.Assigned, 2);
  // The viewports are declared after the ship and so are destroyed before it; they are taken out
  // first so that the ship keeps no pointer to a dead one.
  ship.DeleteViewport(&profile);
  ship.DeleteViewport(&plan);
}

TEST(BackgroundImageData, AModelReadShowsItsHullPicturesInTheOpenViews) {
  const FakeDecoder decoder;
  TNavoShip first;
  auto made = SampleImage(&first);
  made->FImageType = biHull;
  first.BackgroundImages().Add(std::move(made));
  TNavoFileBuffer buffer;
  first.SaveBinary(buffer);

  TNavoShip second;
  PictureViewport profile(fvProfile), plan(fvPlan);
  // The viewports must be there before LoadBinary, as the test expects the reading itself to hand
  // them the picture.
  second.AddViewport(&profile);
  second.AddViewport(&plan);
  buffer.Reset();
  ASSERT_TRUE(second.LoadBinary(buffer));
  EXPECT_EQ(profile.Assigned, 1);
  EXPECT_EQ(plan.Assigned, 0);
  EXPECT_EQ(profile.Given.Origin.Y, 340);
  second.DeleteViewport(&profile);
  second.DeleteViewport(&plan);
}

TEST(BackgroundImageData, CopyReplacesEveryMatchButItselfAndAsksNothing) {
  const FakeDecoder decoder;
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoOwnedList<TNavoBackgroundImageData>& list = ship.BackgroundImages();
  for (int i = 0; i < 4; ++i) {
    TNavoBackgroundImageData* image = list.Add(std::make_unique<TNavoBackgroundImageData>(&ship));
    image->Clear();
    // Pictures 0 to 2 go to the profile and picture 3 to the plan, all as silhouettes.
    image->FAssignedView = i == 3 ? fvPlan : fvProfile;
    image->FImageData = Fixture("logo.jpg");
    image->FImageType = biSilhouette;
  }
  PictureViewport profile(fvProfile);
  TNavoBackgroundImageData* source = list[0];
  // The window asks before a copy that replaces: into the profile, not into the body plan
  // nor as a hull picture.
  EXPECT_TRUE(source->CopyReplaces(fvProfile, biSilhouette, list));
  EXPECT_FALSE(source->CopyReplaces(fvBodyplan, biSilhouette, list));
  EXPECT_FALSE(source->CopyReplaces(fvProfile, biHull, list));
  EXPECT_FALSE(list[3]->CopyReplaces(fvPlan, biSilhouette, list));  // only itself there
  source->Copy(profile, biSilhouette, list);
  EXPECT_TRUE(ui->Shown.empty());
  // The two other profile pictures went; the source, the plan picture and the copy stay.
  ASSERT_EQ(list.Count(), 3);
  // The same pointer, so the source itself was kept and not replaced by an equal copy.
  EXPECT_EQ(list[0], source);
  EXPECT_EQ(list[1]->FAssignedView, fvPlan);
  EXPECT_EQ(list[2]->FImageData.Bytes(), source->FImageData.Bytes());
  EXPECT_EQ(list[2]->FAssignedView, fvProfile);
  // Copy calls the viewport it was given even for a silhouette, where UpdateViews makes no call.
  EXPECT_EQ(profile.Assigned, 1);
}

}  // namespace
}  // namespace navo
