// The marker commands on a real model: deleting all markers as one step, and importing
// marker curves from text, section (.mef), marker (.mrk), IGES, DXF and GHS files, with
// flat curves placed in the chosen view, the questions asked before anything changes,
// and files that change nothing.
#include <cstring>
#include <string>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands/exchange/exchange_commands.h"
#include "commands_fixture.h"
#include "exchange/formats/marker_files.h"
#include "foundation/user_string_format.h"
#include "geometry/curves/spline.h"
#include "model/intersection.h"
#include "model/marker.h"
#include "support/box_hull.h"
#include "support/dxf_file.h"
#include "support/iges_files.h"

namespace navo::test {
namespace {

// The first line is a title and the closing blank line ends the curve. The KNUCKLE word stands on
// the second point (index 1), and the third, 2 1 0, differs in its first two numbers, so the
// chosen view shows in where the 1 ends up.
constexpr const char* kProfileText = "title\n0 0 0\n1 0 0 KNUCKLE\n2 1 0\n\n";

// Import queues only the file name. Answers to the question about existing markers and to the view
// choice must be queued by the test before it calls Import.
class MarkerCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    // A box from x = −4 to 4, so the plane x = 0 cuts it.
    BuildBoxHull(ship, 8.0f, 2.0f, 1.0f, 2);
    // The builder's box starts at x = 0, so each control point moves back by half the length of 8.
    for (const auto& p : ship.Surface().ControlPoints()) {
      const T3DCoordinate c = p->Coordinate();
      p->SetCoordinateDirect({c.X - 4.0f, c.Y, c.Z});
    }
    // The moved points need a new build. Clearing the changed flag and marking the model saved
    // gives the tests a clean start for their checks of FileChanged and UndoCount.
    ship.SetBuild(false);
    ship.SetFileChanged(false);
    ship.MarkSaved();
  }
  bool Import(const std::string& File) {
    dialogs.FileNameAnswers = {File};
    return edit.Modelling().Marker_Import();
  }
  // Copies the points, so the result outlives a later import that replaces the marker.
  std::vector<T3DCoordinate> MarkerPoints(int32_t Index) {
    std::vector<T3DCoordinate> points;
    const TNavoSpline& c = ship.GetMarker(Index)->Curve();
    for (int32_t i = 0; i < c.NumberOfPoints(); ++i) points.push_back(c.Points(i));
    return points;
  }
  std::string LastMessage() { return ui->Shown.empty() ? std::string() : ui->Shown.back().text; }
  // Goes straight to the ship and not through a command, so it leaves no undo step: the tests that
  // call it can still expect a count of 0 or undo just the command they ran.
  void AddMarker() {
    auto marker = std::make_unique<TNavoMarker>(&ship);
    marker->Curve().Add({0, 0, 0});
    marker->Curve().Add({1, 1, 1});
    ship.Marker_Add(std::move(marker));
  }
};

TEST_F(MarkerCommandsTest, TextInProfileViewIsOneStep) {
  const std::string file = folder.File("profile.txt");
  WriteText(file, kProfileText);
  const std::vector<uint8_t> before = ModelRecord();
  // Answer 1 is the profile view: the two numbers of a point become X and Z, so 2 1 0 lands at (2,
  // 0, 1).
  dialogs.ProjectionAnswers = {1};
  ASSERT_TRUE(Import(file)) << LastMessage();
  ASSERT_EQ(ship.NumberofMarkers(), 1);
  EXPECT_EQ(MarkerPoints(0), (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {2, 0, 1}}));
  EXPECT_TRUE(ship.GetMarker(0)->Curve().Knuckle(1));
  EXPECT_FALSE(ship.GetMarker(0)->Curve().Knuckle(2));
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(ship.UndoCount(), 1);
  // The whole record is compared, not just the marker count, so the undo must also bring back
  // everything else the record holds.
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == before);
}

TEST(MarkerText, CommaEOFSinglePointsAndBadLines) {
  TNavoMarkerRead read = ReadMarkerText("t\n1,5 2 3\n4 5 6 1\n\n7 8 9\n\n1 1 1\n2 2 2\nEOF\n3 3 3\n4 4 4\n");
  ASSERT_EQ(read.Curves.size(), 2u);
  EXPECT_EQ(read.Curves[0]->Points(0), (T3DCoordinate{1.5f, 2, 3}));
  EXPECT_TRUE(read.Curves[0]->Knuckle(1));
  EXPECT_EQ(read.Curves[1]->NumberOfPoints(), 2);  // the lines after EOF are not read
  // The curve of one point (line 5) is left out, and said so (it went unsaid).
  ASSERT_EQ(read.Notices.Items().size(), 1u);
  EXPECT_EQ(read.Notices.Items()[0].Text, FormatUserString(7643, {"5"}));
  EXPECT_EQ(read.Notices.Items()[0].Kind, TNavoNoticeKind::Warning);
  // So is one at the end of the file.
  read = ReadMarkerText("t\n0 0 0\n1 1 1\n\n2 2 2\n");
  EXPECT_EQ(read.Curves.size(), 1u);
  ASSERT_EQ(read.Notices.Items().size(), 1u);
  EXPECT_EQ(read.Notices.Items()[0].Text, FormatUserString(7643, {"5"}));

  read = ReadMarkerText("t\n0 0 0\n1 1 1\n\n2 2 2\n1.2.3 0 0\n5 5 5\n6 6 6\n");
  ASSERT_EQ(read.Curves.size(), 1u);  // the curve before the bad line stays
  ASSERT_EQ(read.Notices.Items().size(), 1u);
  EXPECT_EQ(read.Notices.Items()[0].Text, "Error in line 6");
}

TEST(SectionFile, PointsCloserThanAMillimetreAreOne) {
  // The third number is the count of points, 5 is the X they share, and two Y, Z pairs follow.
  // Both pairs are 1, 1, so one point remains, and it is a knuckle.
  TNavoMarkerRead read = ReadSectionData({0, 0, 2, 5, 1, 1, 1, 1});
  ASSERT_EQ(read.Curves.size(), 1u);
  ASSERT_EQ(read.Curves[0]->NumberOfPoints(), 1);
  EXPECT_EQ(read.Curves[0]->Points(0), (T3DCoordinate{5, 1, 1}));
  EXPECT_TRUE(read.Curves[0]->Knuckle(0));
  EXPECT_TRUE(ReadSectionData({0, 0, 2}).Curves.empty());
  // A block cut short keeps what is there, said so.
  read = ReadSectionData({0, 0, 2147483647.0f, 5, 1, 1, 2, 2});
  // As a float the count becomes 2147483648, one more than an int32_t holds, so it has to be
  // limited by the data present. Here that is two pairs.
  ASSERT_EQ(read.Curves.size(), 1u);
  EXPECT_EQ(read.Curves[0]->NumberOfPoints(), 2);
  EXPECT_FALSE(read.Notices.Empty());
  // NaN compares false with everything, so a plain range check lets it through. A negative,
  // fractional or infinite count is no number of points either, and each must give a notice and no
  // curve.
  for (float count : {std::nanf(""), -1.0f, 1.5f, INFINITY}) {
    read = ReadSectionData({0, 0, count, 5, 1, 1});
    EXPECT_TRUE(read.Curves.empty()) << count;
    EXPECT_FALSE(read.Notices.Empty()) << count;
  }
}

TEST_F(MarkerCommandsTest, FilesThatGiveNoMarkersChangeNothing) {
  // Writes the raw bytes of the floats. The length is passed because 0.0f is four zero bytes, at
  // which a string read up to its terminator would end.
  const auto floats = [&](const std::string& Name, const std::vector<float>& Values) {
    const std::string file = folder.File(Name);
    WriteText(file, std::string(reinterpret_cast<const char*>(Values.data()), Values.size() * 4));
    return file;
  };
  const std::string bad = folder.File("bad.txt");
  WriteText(bad, "t\n1.2.3 0 0\n1 1 1\n");
  // In turn: a count of 1 with no point after it, a count that is not a number, a text file bad at
  // its first point, and a path that was never written.
  const std::vector<std::string> files = {floats("three.mef", {0, 0, 1}), floats("nan.mef", {0, 0, std::nanf(""), 1, 2, 3}),
                                          bad, folder.File("missing.txt")};
  // With a marker already there, an import that cleared the old ones before knowing that the file
  // gives new ones would show in the record.
  AddMarker();
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // Without this, LastMessage could return the text left by the file before.
    ui->Shown.clear();
    EXPECT_FALSE(Import(file));
    EXPECT_EQ(LastMessage(), "No markers could be imported.");
    EXPECT_TRUE(ModelRecord() == before);
    EXPECT_FALSE(ship.FileChanged());
  }
  ui->Shown.clear();
  EXPECT_FALSE(Import(bad));
  EXPECT_EQ(ui->ShownTexts().front(), bad + ":\nError in line 2");
}

TEST_F(MarkerCommandsTest, YesThenCancelLeavesTheMarkers) {
  AddMarker();
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = ModelRecord();
  const std::string file = folder.File("profile.txt");
  WriteText(file, kProfileText);
  // Yes agrees to replace the marker, then the empty answer cancels the view choice. The old
  // marker may go only once every question is answered, so the Yes alone must change nothing.
  ui->Answers = {mrYes};
  dialogs.ProjectionAnswers = {std::nullopt};
  EXPECT_FALSE(Import(file));
  EXPECT_TRUE(ModelRecord() == before);
  EXPECT_EQ(ship.UndoCount(), 0);
  ui->Answers = {mrCancel};
  EXPECT_FALSE(Import(file));
  EXPECT_TRUE(ModelRecord() == before);
  // No keeps the marker there, Yes replaces it.
  ui->Answers = {mrNo};
  dialogs.ProjectionAnswers = {0};
  ASSERT_TRUE(Import(file));
  // The old marker and the new one make two. The Yes further down then replaces both, which leaves
  // one.
  EXPECT_EQ(ship.NumberofMarkers(), 2);
  ui->Answers = {mrYes};
  dialogs.ProjectionAnswers = {0};
  ASSERT_TRUE(Import(file));
  EXPECT_EQ(ship.NumberofMarkers(), 1);
}

TEST_F(MarkerCommandsTest, SectionAndMarkerFilesRoundTrip) {
  const std::string mef = folder.File("one.mef");
  const std::vector<float> values = {0, 0, 2, 5, 1, 1, 1, 1};
  WriteText(mef, std::string(reinterpret_cast<const char*>(values.data()), 32));
  ASSERT_TRUE(Import(mef)) << LastMessage();
  EXPECT_EQ(MarkerPoints(0), (std::vector<T3DCoordinate>{{5, 1, 1}}));

  AddMarker();
  // The knuckle is set on the second marker, so the round trip also proves that the file keeps the
  // order of the markers and their knuckles.
  ship.GetMarker(1)->Curve().SetKnuckle(1, true);
  const std::string mrk = folder.File("two.mrk");
  dialogs.FileNameAnswers = {mrk};
  ASSERT_TRUE(edit.Exchange().File_Export_Markers());
  ui->Answers = {mrYes};
  ASSERT_TRUE(Import(mrk)) << LastMessage();
  // Yes replaces the two exported markers by the two in the file. Had they been kept, there would
  // be four.
  ASSERT_EQ(ship.NumberofMarkers(), 2);
  EXPECT_EQ(MarkerPoints(1), (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 1, 1}}));
  EXPECT_TRUE(ship.GetMarker(1)->Curve().Knuckle(1));
}

TEST_F(MarkerCommandsTest, IGESCubicOfFiveControlPointsGivesTwentyOnePoints) {
  const std::string file = folder.File("cubic.igs");
  // Upper index 4 and degree 3 call for nine knots (0 four times, 0.5, 1 four times), then five
  // weights of 1 and five points from (0, 0, 0) to (4, 0, 2). Fourfold end knots make the curve
  // start and end on its outer control points, which the checks below rely on.
  WriteText(file, IgesEntityFile(126, "126,4,3,0,0,0,0,0,0,0,0,0.5,1,1,1,1,1,1,1,1,1,"
                                      "0,0,0,1,0,1,2,0,0,3,0,1,4,0,2,0,1,0,0,1;"));
  ASSERT_TRUE(Import(file)) << LastMessage();
  ASSERT_EQ(ship.NumberofMarkers(), 1);
  const std::vector<T3DCoordinate> points = MarkerPoints(0);
  ASSERT_EQ(points.size(), 21u);
  EXPECT_NEAR(points.front().X, 0.0f, 1e-5f);
  EXPECT_NEAR(points.back().X, 4.0f, 1e-5f);
  EXPECT_NEAR(points.back().Z, 2.0f, 1e-5f);
}

TEST_F(MarkerCommandsTest, BodyPlanDrawingAddsAStation) {
  const std::string file = folder.File("bodyplan.dxf");
  const auto line = [](float X1, float Y1, float X2, float Y2) {
    return "0\r\nLINE\r\n8\r\n0\r\n10\r\n" + std::to_string(X1) + "\r\n20\r\n" + std::to_string(Y1) +
           "\r\n30\r\n0.0\r\n11\r\n" + std::to_string(X2) + "\r\n21\r\n" + std::to_string(Y2) + "\r\n31\r\n0.0";
  };
  // The two lines share the corner (0.8, 0), so merging gives one marker and not two.
  WriteText(file, DXFFile({line(0, 0, 0.8f, 0), line(0.8f, 0, 0.8f, 0.8f)}));
  ASSERT_EQ(ship.NumberofStations(), 0);
  ui->Answers = {mrYes};  // merge the segments
  dialogs.ProjectionAnswers = {2};
  ASSERT_TRUE(Import(file)) << LastMessage();
  ASSERT_EQ(ship.NumberofMarkers(), 1);
  // In the body plan the drawing's two axes are Y and Z, so X stays 0. That is also where the new
  // station lies, and the box set up around x = 0 gives it something to cut.
  for (const T3DCoordinate& p : MarkerPoints(0)) EXPECT_EQ(p.X, 0.0f);
  ASSERT_EQ(ship.NumberofStations(), 1);
  EXPECT_NEAR(ship.GetStation(0)->FPlane.d, 0.0f, 1e-6f);
}

TEST_F(MarkerCommandsTest, DeleteAllAsOneStep) {
  AddMarker();
  AddMarker();
  ship.SetFileChanged(false);
  // Taken with both markers present, so the undo at the end has to bring back the two of them.
  const std::vector<uint8_t> before = ModelRecord();
  ui->Answers = {mrNo};
  EXPECT_FALSE(edit.Modelling().Marker_Delete());
  EXPECT_EQ(ship.NumberofMarkers(), 2);
  ui->Answers = {mrYes};
  ASSERT_TRUE(edit.Modelling().Marker_Delete());
  EXPECT_EQ(ship.NumberofMarkers(), 0);
  EXPECT_TRUE(ship.FileChanged());
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == before);
}

}  // namespace
}  // namespace navo::test
