// Files of one kind of model data on a real model: background images (.vbi) both ways
// and an old file's scales, the external tank mesh (.vet) read back as a tank, marker
// curves (.mrk) at two versions, and wind silhouettes as .vws and as text, with
// files that change nothing.
#include <cmath>
#include <string>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/exchange/exchange_commands.h"
#include "foundation/file_buffer.h"
#include "foundation/versioned_file.h"
#include "geometry/curves/spline.h"
#include "geometry/mesh/poly_mesh.h"
#include "model/background_image_data.h"
#include "model/marker.h"
#include "model/wind_silhouette.h"
#include "exchange/model_files/model_data_files.h"
#include "support/box_hull.h"
#include "support/scoped_locale.h"
#include "tanks/tank_external.h"

namespace navo::test {
namespace {

// The least JPEG the image record takes: start, a frame of 32 × 16, end.
const std::vector<uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00,
                                    0x20, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};

// The tests drive the real exchange commands of edit: a test puts the answers to the file and
// layer dialogs into dialogs beforehand, runs the command, and then looks at ship, the file in
// folder and the messages kept in ui.
class DataFilesTest : public CommandsTest {
 protected:
  void SetUp() override {
    // The sizes are length 8, breadth 2 and depth 1, with the length split in two. The tank volume
    // below is worked out from these numbers, so changing them means changing that test as well.
    BuildBoxHull(ship, 8.0f, 2.0f, 1.0f, 2);
    // The change flag is cleared after building, so a flag found set later comes from what the
    // test itself did.
    ship.SetFileChanged(false);
    ship.MarkSaved();
  }
  // The ship's list takes ownership of the image. The transparent colour, origin and blending
  // value are the same for all images, and the round trip test compares against these very
  // numbers.
  TNavoBackgroundImageData* AddImage(TNavoViewType View, float XScale, float YScale, bool Transparent) {
    auto image = std::make_unique<TNavoBackgroundImageData>(&ship);
    image->FAssignedView = View;
    image->FXScale = XScale;
    image->FYScale = YScale;
    image->FTransparent = Transparent;
    image->FTransparentColor = 0x123456;
    image->FOrigin = {7, -3};
    image->FBlendingValue = 128;
    // EXPECT and not ASSERT, because a fatal googletest check returns without a value and so
    // cannot stand in a function that returns a pointer.
    EXPECT_TRUE(image->SetJpeg(kJpeg));
    return ship.BackgroundImages().Add(std::move(image));
  }
  // With no message shown the result is an empty string, so it can be streamed into a failure text
  // without calling back() on an empty list.
  std::string LastMessage() { return ui->Shown.empty() ? std::string() : ui->Shown.back().text; }
  // Compares the whole model record with bytes taken earlier and also wants the change flag clear.
  // The caller has to clear that flag before the command under test, or the second check fails for
  // the setup's own changes.
  void Unchanged(const std::vector<uint8_t>& Before) {
    EXPECT_TRUE(ModelRecord() == Before);
    EXPECT_FALSE(ship.FileChanged());
  }
};

TEST_F(DataFilesTest, BackgroundImagesRoundTripAndReplaceAsOneStep) {
  AddImage(fvProfile, 0.5f, 0.25f, true);
  AddImage(fvBodyplan, 2.0f, 2.0f, false);
  ship.SetFileChanged(false);
  const std::string file = folder.File("pictures.vbi");
  const std::vector<uint8_t> withTwo = ModelRecord();
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportBackgroundImages());
  Unchanged(withTwo);

  // The model is left with one different image before the import. Two images afterwards therefore
  // mean that the file's list replaced the model's; appending would give three.
  ship.BackgroundImages().Clear();
  AddImage(fvPlan, 9.0f, 9.0f, false);
  ship.SetFileChanged(false);
  const std::vector<uint8_t> withOne = ModelRecord();
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ImportBackgroundImages()) << LastMessage();
  ASSERT_EQ(ship.NumberofBackgroundImages(), 2);
  const TNavoBackgroundImageData& a = *ship.GetBackgroundImage(0);
  EXPECT_EQ(a.FAssignedView, fvProfile);
  EXPECT_FLOAT_EQ(a.FXScale, 0.5f);
  EXPECT_FLOAT_EQ(a.FYScale, 0.25f);
  EXPECT_TRUE(a.FTransparent);
  EXPECT_EQ(a.FTransparentColor, 0x123456);
  EXPECT_EQ(a.FOrigin.X, 7);
  EXPECT_EQ(a.FBlendingValue, 128);
  // The JPEG bytes must come back exactly as they went in, so the picture is stored as it is and
  // not encoded again.
  EXPECT_TRUE(a.FImageData.Bytes() == kJpeg);
  EXPECT_EQ(ship.GetBackgroundImage(1)->FAssignedView, fvBodyplan);
  EXPECT_TRUE(ship.FileChanged());
  // A single undo has to bring back the plan image as well as take away the two imported ones,
  // which shows that clearing and adding were recorded together.
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == withOne);
}

TEST_F(DataFilesTest, AnOldImageFileGivesEqualScales) {
  AddImage(fvProfile, 0.5f, 0.25f, false);
  TNavoFileBuffer old;
  // The buffer is filled directly at fv400, so the test chooses the version itself. At that
  // version one scale comes back for both directions: 0.5 and 0.25 go in, 0.5 and 0.5 come out,
  // the X scale being the one that counts.
  StartVersionedFile(old, fv400);
  WriteBackgroundImages(ship, old);
  const std::string file = folder.File("old.vbi");
  ASSERT_TRUE(old.SaveToFile(file));
  ship.BackgroundImages().Clear();
  ship.SetFileChanged(false);
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ImportBackgroundImages()) << LastMessage();
  ASSERT_EQ(ship.NumberofBackgroundImages(), 1);
  EXPECT_FLOAT_EQ(ship.GetBackgroundImage(0)->FXScale, 0.5f);
  EXPECT_FLOAT_EQ(ship.GetBackgroundImage(0)->FYScale, 0.5f);
}

TEST_F(DataFilesTest, DamagedImageFilesChangeNothing) {
  AddImage(fvProfile, 0.5f, 0.25f, false);
  AddImage(fvPlan, 1.0f, 1.0f, false);
  ship.SetFileChanged(false);
  const std::string good = folder.File("good.vbi");
  dialogs.FileNameAnswers = {good};
  ASSERT_TRUE(edit.Exchange().File_ExportBackgroundImages());
  TNavoFileBuffer unpacked;
  OpenVersionedFile(good, unpacked);
  // A copy of the unpacked contents, version byte first, so that single bytes can be altered at
  // known places.
  const std::vector<uint8_t> body(unpacked.ValidBytes().begin(), unpacked.ValidBytes().end());
  const std::vector<uint8_t> before = ModelRecord();
  std::vector<std::vector<uint8_t>> cases;
  // Versions 129 and 255 must both be refused on the first byte, whatever follows it.
  for (uint8_t v : {129, 255}) cases.push_back(body), cases.back()[0] = v;
  // Bytes 1 to 4, right behind the version, become FF FF FF 7F, which read low byte first is
  // 2147483647. The import has to fail cleanly on such a number instead of working through it.
  cases.push_back(body), cases.back()[1] = 0xFF, cases.back()[2] = 0xFF, cases.back()[3] = 0xFF, cases.back()[4] = 0x7F;
  // Prefixes of 1, 4, 7 and so on bytes, up to but not including the full length, which would be a
  // good file again. The step of 3 moves the cut through different places inside four-byte fields.
  for (size_t cut = 1; cut < body.size(); cut += 3) cases.emplace_back(body.begin(), body.begin() + cut);
  for (const auto& bytes : cases) {
    const std::string file = folder.File("bad.vbi");
    // The string is built from a pair of iterators, so zero bytes in the data are kept and do not
    // end the text early.
    WriteText(file, std::string(bytes.begin(), bytes.end()));
    dialogs.FileNameAnswers = {file};
    // Emptied for each case; otherwise a message left from the case before, which names the same
    // file, would satisfy the check below.
    ui->Shown.clear();
    EXPECT_FALSE(edit.Exchange().File_ImportBackgroundImages());
    EXPECT_NE(LastMessage().find(file), std::string::npos) << bytes.size();
    Unchanged(before);
  }
}

// A half-hull box with its mirror image encloses the whole box.
TEST_F(DataFilesTest, TankMeshOfAHalfHullIsClosedWithTwiceTheHalfVolume) {
  const std::string file = folder.File("box.vet");
  const std::vector<uint8_t> before = ModelRecord();
  // Layer 0 holds the whole box, so the export takes all of its faces.
  dialogs.LayerAnswers = {std::vector<int32_t>{0}};
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportTank()) << LastMessage();
  Unchanged(before);
  // The export must not leave faces selected in the model behind it. The record comparison above
  // is not relied on for this.
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlFaces(), 0);
  TNavoTankExternal tank;
  std::string message;
  ASSERT_TRUE(tank.ImportGeometry(file, message)) << message;
  // The halves meet on the centre plane, and the mesh counts as closed only if they are joined
  // there. Each half holds 8 × 1 × 1 = 8, so the volume expected next is 16.
  EXPECT_TRUE(tank.Surface().Closed());
  // L × (B / 2) × D on each side.
  EXPECT_NEAR(tank.Surface().MaxVolume(), 2.0 * 8.0 * 1.0 * 1.0, 1e-4);
  TNavoFileBuffer written;
  OpenVersionedFile(file, written);
  EXPECT_EQ(written.Version(), fv438);
}

TEST_F(DataFilesTest, TankExportOfAnOpenShellSaysWhy) {
  // The bottom alone is no closed volume.
  TNavoSubdivisionSurface& s = ship.Surface();
  // The hull's own layer has index 0, so this one gets index 1, which is the answer given to the
  // layer dialog below.
  TNavoSubdivisionLayer* bottom = s.AddNewLayer();
  for (const auto& f : s.ControlFaces()) {
    bool low = true;
    // A face is low only if all its points lie at z = 0. A side face with two points at 0 and two
    // at 1 shares an edge with the bottom but stays in layer 0.
    for (int32_t i = 0; i < f->NumberOfpoints(); ++i) low = low && f->GetPoint(i)->Coordinate().Z == 0.0f;
    if (low) f->SetLayer(bottom);
  }
  const std::string file = folder.File("open.vet");
  dialogs.LayerAnswers = {std::vector<int32_t>{1}};
  dialogs.FileNameAnswers = {file};
  EXPECT_FALSE(edit.Exchange().File_ExportTank());
  EXPECT_NE(LastMessage().find("no closed"), std::string::npos);
  // A refused export must not leave a file at the chosen name, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DataFilesTest, MarkerFilesCarryTheModelsVersion) {
  // Two curves of two points each, at x = 0 and x = 1, with the second point a knuckle. The
  // different x values let the checks below tell the curves apart and show that their order is
  // kept.
  for (int32_t m = 0; m < 2; ++m) {
    auto marker = std::make_unique<TNavoMarker>(&ship);
    marker->Curve().Add({1.0f * m, 0, 0});
    marker->Curve().Add({1.0f * m, 1, 2});
    marker->Curve().SetKnuckle(1, true);
    ship.Marker_Add(std::move(marker));
  }
  for (TNavoFileVersion version : {fv438, fv300}) {
    SCOPED_TRACE(static_cast<int>(version));
    // The version is set before the record is taken, so the comparison after the export shows the
    // export's effect alone.
    ship.SetFileVersion(version);
    ship.SetFileChanged(false);
    const std::vector<uint8_t> before = ModelRecord();
    const std::string file = folder.File("markers.mrk");
    dialogs.FileNameAnswers = {file};
    ASSERT_TRUE(edit.Exchange().File_Export_Markers());
    Unchanged(before);
    EXPECT_EQ(ship.FileVersion(), version);
    TNavoFileBuffer source;
    OpenVersionedFile(file, source, CurrentFileVersion);
    EXPECT_EQ(source.Version(), version);
    // Tangents only from fv311 on: 6 pairs of 8 bytes per curve.
    const int32_t curve = 1 + 4 + 4 + 2 * 13 + (version >= fv311 ? 48 : 0);
    // The file is a version byte, a four-byte count and the curves. With two points a curve takes
    // 9 + 26 = 35 bytes at fv300 and 83 with tangents at fv438, giving 75 and 171 bytes in all.
    EXPECT_EQ(source.Count(), 1 + 4 + 2 * curve);
    const auto curves = ReadMarkerCurves(source);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[1]->Points(1), (T3DCoordinate{1, 1, 2}));
    EXPECT_TRUE(curves[1]->Knuckle(1));
  }
}

TEST_F(DataFilesTest, NativeSilhouettesRoundTripAndAppendAsOneStep) {
  const std::string none = folder.File("none.vws"), two = folder.File("two.vws");
  // Written while the ship has no silhouettes yet, to get a valid file with an empty list. It is
  // used further down, where importing it has to count as a failure.
  dialogs.FileNameAnswers = {none};
  ASSERT_TRUE(edit.Exchange().WindSilhouette_Export());
  for (const char* name : {"Hull", "Deck house"}) {
    TNavoWindSilhouette* s = ship.AddWindSilhouette();
    s->SetDescription(name);
    TNavoWindSilhouetteItem* item = s->AddItem();
    for (const T3DCoordinate& p : {T3DCoordinate{0, 0, 0}, T3DCoordinate{4, 0, 0}, T3DCoordinate{4, 0, 2}})
      item->Curve().Add(p);
  }
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  dialogs.FileNameAnswers = {two};
  ASSERT_TRUE(edit.Exchange().WindSilhouette_Export());
  Unchanged(before);
  const std::vector<char> bytes = FileBytes(two);
  ASSERT_GT(bytes.size(), 5u);
  // The first byte of the file on disk is the version itself, so the check reads the raw file and
  // does not go through an unpacking loader.
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(fv438));  // not compressed

  dialogs.FileNameAnswers = {none};
  // There is nothing to add, so the command reports false and must neither set the change flag nor
  // alter the record.
  EXPECT_FALSE(edit.Exchange().WindSilhouette_Import());
  Unchanged(before);
  dialogs.FileNameAnswers = {two};
  ASSERT_TRUE(edit.Exchange().WindSilhouette_Import()) << LastMessage();
  // The two silhouettes from the file come after the two already there, even though the names are
  // the same. Index 3 is then the second one from the file.
  ASSERT_EQ(ship.NumberOfWindSilhouettes(), 4);
  EXPECT_EQ(ship.GetWindSilhouette(3)->Description(), "Deck house");
  EXPECT_EQ(ship.GetWindSilhouette(3)->Items(0)->Curve().NumberOfPoints(), 3);
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == before);
}

TEST_F(DataFilesTest, SilhouetteTextBothWaysLeavesTheModelsCurvesAlone) {
  TNavoWindSilhouette* s = ship.AddWindSilhouette();
  s->SetDescription("Hull");
  TNavoWindSilhouetteItem* item = s->AddItem();
  for (const T3DCoordinate& p : {T3DCoordinate{0, 0, 0}, T3DCoordinate{4, 0, 0}, T3DCoordinate{4, 0, 2}})
    item->Curve().Add(p);
  // The number of fragments is kept to show that writing the curve as text leaves this setting of
  // the model's own curve as it was.
  const int32_t fragments = item->Curve().Fragments();
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  const std::string file = folder.File("hull.txt");
  dialogs.FileNameAnswers = {file};
  // The second entry of the dialog's filter list selects the text form; the native form is written
  // in the test above without this answer.
  dialogs.FilterIndexAnswers = {2};
  ASSERT_TRUE(edit.Exchange().WindSilhouette_Export());
  Unchanged(before);
  EXPECT_EQ(item->Curve().Fragments(), fragments);
  const std::vector<char> text = FileBytes(file);
  // Nine bytes: four for the name, CR and LF, the digit for one item, and CR and LF again. Line
  // ends are checked byte by byte, since they must be the same on all platforms.
  const std::string head(text.begin(), text.begin() + 9);
  EXPECT_EQ(head, "Hull\r\n1\r\n");
  // The last point (4, 0, 2) is written as X and Z, both ten characters wide with four decimals; Y
  // is left out.
  EXPECT_NE(std::string(text.begin(), text.end()).find("    4.0000    2.0000\r\n"), std::string::npos);
  {
    // The locale holds for this block. Here a number printed through the locale would read 4,0000,
    // so equal bytes prove that the export writes a decimal point regardless.
    NAVO_IN_COMMA_LOCALE();
    dialogs.FileNameAnswers = {file};
    dialogs.FilterIndexAnswers = {2};
    ASSERT_TRUE(edit.Exchange().WindSilhouette_Export());
    EXPECT_TRUE(FileBytes(file) == text);
  }

  // The import's own layout: a count, a line skipped, then X and Z per line.
  const std::string contour = folder.File("contour.txt");
  // The count asks for three points. After the skipped heading come (0, 0), an empty line that is
  // passed over, (5, 0) with a third number that is ignored, and (6, 1.5). The count is then
  // reached, so the last line is not read as a point.
  WriteText(contour, "3\nX Z\n0 0\n\n5 0 9\n6 1.5\nnot a point line here\n");
  dialogs.FileNameAnswers = {contour};
  ASSERT_TRUE(edit.Exchange().WindSilhouette_Import()) << LastMessage();
  ASSERT_EQ(ship.NumberOfWindSilhouettes(), 2);
  const TNavoWindSilhouette& read = *ship.GetWindSilhouette(1);
  // A text file of this layout carries no name, so the description is made from the file name
  // without folder and extension.
  EXPECT_EQ(read.Description(), "Silhouette: contour");
  ASSERT_EQ(read.Count(), 1);
  const TNavoSpline& curve = read.Items(0)->Curve();
  ASSERT_EQ(curve.NumberOfPoints(), 3);
  EXPECT_EQ(curve.Points(1), (T3DCoordinate{5, 0, 0}));
  EXPECT_EQ(curve.Points(2), (T3DCoordinate{6, 0, 1.5f}));
  EXPECT_TRUE(curve.Knuckle(2));
  EXPECT_TRUE(ship.FileChanged());

  // A huge count allocates nothing the file cannot fill; bad first lines change nothing.
  ship.SetFileChanged(false);
  const std::vector<uint8_t> now = ModelRecord();
  // The count promises 2147483647 points but the file has two, and the import still succeeds with
  // those two. The count is therefore an upper limit, not a promise that has to be met.
  WriteText(contour, "2147483647\n\n1 2\n3 4\n");
  dialogs.FileNameAnswers = {contour};
  ASSERT_TRUE(edit.Exchange().WindSilhouette_Import());
  EXPECT_EQ(ship.GetWindSilhouette(2)->Items(0)->Curve().NumberOfPoints(), 2);
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == now);
  // An empty file, a word, and a number that is not whole. In all three the count cannot be read,
  // so the import stops before adding a silhouette.
  for (const char* bad : {"", "two\n\n1 2\n", "1.5\n\n1 2\n"}) {
    WriteText(contour, bad);
    dialogs.FileNameAnswers = {contour};
    ui->Shown.clear();
    EXPECT_FALSE(edit.Exchange().WindSilhouette_Import());
    EXPECT_NE(LastMessage().find("Invalid file format!"), std::string::npos) << bad;
    EXPECT_TRUE(ModelRecord() == now);
  }
}

}  // namespace
}  // namespace navo::test
