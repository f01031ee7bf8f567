// Exchange files of the hull surface: the control-net body round trip, its damaged
// bodies, the surface body's limit positions, and OBJ text read back by assimp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "support/scratch_folder.h"
#include "geometry/geometry_error.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

// The second layer is given settings of its own, down to an ID that leaves a gap, so that a field
// lost or swapped in an exchange file shows up. The net has a crease and a corner for the same
// reason.
void MakeTwoLayers(TNavoSubdivisionSurface& S) {
  testnets::TNet net = testnets::Cube(1, 2, 3);
  net.Creases = {{0, 1}};
  net.Corners = {6};
  testnets::Build(S, net);
  S.GetLayer(0)->SetName("Hull");
  TNavoSubdivisionLayer* deck = S.AddNewLayer();  // no name of its own
  deck->SetColor(0x00AA55);
  deck->SetVisible(false);
  deck->SetDevelopable(true);
  deck->SetSymmetric(false);
  deck->SetUseForIntersections(false);
  deck->SetShowInLinesplan(false);
  deck->MaterialDensity = 2.7f;
  deck->Thickness = 0.008f;
  deck->SetLayerID(17);
  TNavoSubdivisionControlFace* f = S.AddControlFace(std::vector<T3DCoordinate>{{0, 0, 3}, {1, 0, 3}, {1, 0, 4}}, 3);
  deck->AddControlFace(f);
  // The curve is built up on its own first; the surface takes ownership with std::move, after
  // which the local pointer must not be used.
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&S);
  curve->AddPoint(S.GetControlPoint(0));
  curve->AddPoint(S.GetControlPoint(1));
  S.AddControlCurve(std::move(curve));
  // One point, one edge and one face are selected, so that a round trip can tell which kinds of
  // selection the format carries.
  S.GetControlPoint(3)->SetSelected(true);
  S.GetControlEdge(2)->SetSelected(true);
  S.GetControlFace(0)->SetSelected(true);
}

// Returns a buffer that holds these bytes and stands at the first of them. Without the Reset the
// read position would not be at the start of what was just added.
std::unique_ptr<TNavoFileBuffer> Reading(std::span<const uint8_t> Bytes) {
  auto buffer = std::make_unique<TNavoFileBuffer>();
  buffer->Add(Bytes);
  buffer->Reset();
  return buffer;
}

std::vector<uint8_t> BytesOf(const TNavoFileBuffer& Buffer) {
  // The bytes are copied out, so the result stays valid after the buffer is gone. Body relies on
  // this, as its buffer is a local.
  const auto bytes = Buffer.ValidBytes();
  return {bytes.begin(), bytes.end()};
}

TEST(SubdivisionNetExchange, RoundTripKeepsTheNetAndLayers) {
  ScopedHeadlessUi ui;
  TNavoSubdivisionSurface s;
  MakeTwoLayers(s);
  TNavoFileBuffer written;
  s.ExportNetExchangeFile(written);
  TNavoSubdivisionSurface t;
  // The target starts with another net, so leftovers of it would upset the counts and indices
  // compared below.
  testnets::Build(t, testnets::FlatGrid(2, 2));  // replaced by the import
  auto reading = Reading(written.ValidBytes());
  t.ImportNetExchangeFile(*reading);
  // Nothing left over means that the import reads as many bytes as the export wrote; a field added
  // to one side only would show here.
  EXPECT_EQ(reading->BytesLeft(), 0);
  EXPECT_TRUE(ui->Shown.empty());

  // The counts are asserted before each loop, because the loops index both surfaces with the same
  // number.
  ASSERT_EQ(t.NumberOfControlPoints(), s.NumberOfControlPoints());
  for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) {
    EXPECT_EQ(t.GetControlPoint(i)->Coordinate(), s.GetControlPoint(i)->Coordinate());
    EXPECT_EQ(t.GetControlPoint(i)->VertexType(), s.GetControlPoint(i)->VertexType());
  }
  ASSERT_EQ(t.NumberOfControlEdges(), s.NumberOfControlEdges());
  for (int32_t i = 0; i < s.NumberOfControlEdges(); ++i) {
    const auto* a = s.GetControlEdge(i);
    const auto* b = t.GetControlEdge(i);
    // The two surfaces own different point objects, so ends and corners are compared by their
    // index in their own surface and not by pointer.
    EXPECT_EQ(t.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(b->StartPoint())),
              s.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(a->StartPoint())));
    EXPECT_EQ(b->Crease(), a->Crease());
    EXPECT_EQ(b->NumberOfFaces(), a->NumberOfFaces());
  }
  ASSERT_EQ(t.NumberOfControlFaces(), s.NumberOfControlFaces());
  for (int32_t i = 0; i < s.NumberOfControlFaces(); ++i) {
    const auto* a = s.GetControlFace(i);
    const auto* b = t.GetControlFace(i);
    ASSERT_EQ(b->NumberOfpoints(), a->NumberOfpoints());
    for (int32_t k = 0; k < a->NumberOfpoints(); ++k) {
      EXPECT_EQ(t.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(b->GetPoint(k))),
                s.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(a->GetPoint(k))));
    }
    EXPECT_EQ(b->Layer()->LayerIndex(), a->Layer()->LayerIndex());
  }
  ASSERT_EQ(t.NumberOfLayers(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const auto* a = s.GetLayer(i);
    const auto* b = t.GetLayer(i);
    EXPECT_EQ(b->Name(), a->Name());
    EXPECT_EQ(b->LayerID(), a->LayerID());
    EXPECT_EQ(b->Color(), a->Color());
    EXPECT_EQ(b->Visible(), a->Visible());
    EXPECT_EQ(b->Developable(), a->Developable());
    EXPECT_EQ(b->Symmetric(), a->Symmetric());
    EXPECT_EQ(b->UseForIntersections(), a->UseForIntersections());
    EXPECT_EQ(b->UseInHydrostatics(), a->UseInHydrostatics());
    EXPECT_EQ(b->ShowInLinesplan(), a->ShowInLinesplan());
    EXPECT_EQ(b->MaterialDensity, a->MaterialDensity);
    EXPECT_EQ(b->Thickness, a->Thickness);
  }
  // The generated name of the unnamed layer comes back as its own name.
  EXPECT_EQ(t.GetLayer(1)->Description(), s.GetLayer(1)->Name());
  // The ID counter has to move up to the highest imported ID. Otherwise a layer added later could
  // be given the number 17 again.
  EXPECT_GE(t.LastusedLayerID(), 17);
  // Curves, edge and face selections are not carried; point selections are.
  EXPECT_EQ(t.NumberOfControlCurves(), 0);
  EXPECT_EQ(t.NumberOfSelectedControlPoints(), 1);
  EXPECT_EQ(t.NumberOfSelectedControlEdges(), 0);
  EXPECT_EQ(t.NumberOfSelectedControlFaces(), 0);
  EXPECT_TRUE(t.Initialized());
  // Both nets are subdivided once, which shows that the imported net is usable and not merely
  // equal in its stored fields.
  t.SetDesiredSubdivisionLevel(1);
  s.SetDesiredSubdivisionLevel(1);
  t.Rebuild();
  s.Rebuild();
  EXPECT_EQ(t.NumberOfFaces(), s.NumberOfFaces());
}

// A body of NP points, the given edges and one face, with NL layers.
std::vector<uint8_t> Body(int32_t Layers, const std::vector<T3DCoordinate>& Points,
                     const std::vector<std::pair<int32_t, int32_t>>& Edges, const std::vector<int32_t>& Face,
                     int32_t FaceLayer) {
  // Writes by hand the layout that ImportNetExchangeFile reads: layers, points, edges, then faces,
  // each group led by its count. It checks no index, so that tests can write bodies the export
  // would not produce. A change to the format has to be repeated here.
  TNavoFileBuffer b;
  b.Add(Layers);
  for (int32_t i = 0; i < Layers; ++i) {
    b.Add(std::string("L") + std::to_string(i));
    b.Add(i);
    b.Add(int32_t{0});
    // After the name and two integers, a layer has six flags and two floats. The type passed to
    // Add decides how many bytes are written, so the 0.0f must not become a plain 0.0.
    for (int32_t k = 0; k < 6; ++k) b.Add(true);
    b.Add(0.0f);
    b.Add(0.0f);
  }
  b.Add(static_cast<int32_t>(Points.size()));
  for (const T3DCoordinate& p : Points) {
    // A point is its coordinate, an integer and a flag.
    b.Add(p);
    b.Add(int32_t{0});
    b.Add(false);
  }
  b.Add(static_cast<int32_t>(Edges.size()));
  for (auto [i, j] : Edges) {
    // An edge is two point indices and two flags. The indices go out as given, negative ones too.
    b.Add(i);
    b.Add(j);
    b.Add(false);
    b.Add(false);
  }
  // There is one face: its corner count, the corner indices, its layer index and a flag. An empty
  // Face writes a count of 0 with no corners behind it.
  b.Add(int32_t{1});
  b.Add(static_cast<int32_t>(Face.size()));
  for (int32_t i : Face) b.Add(i);
  b.Add(FaceLayer);
  b.Add(false);
  return BytesOf(b);
}

TEST(SubdivisionNetExchange, FaceLayersBeyondTheStoredOnesAreMade) {
  ScopedHeadlessUi ui;
  const std::vector<T3DCoordinate> tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // One layer is stored, but the face asks for layer 3. The import adds layers until that index
  // exists, 0 to 3, which makes four.
  auto reading = Reading(Body(1, tri, {{0, 1}, {1, 2}, {2, 0}}, {0, 1, 2}, 3));
  TNavoSubdivisionSurface s;
  s.ImportNetExchangeFile(*reading);
  ASSERT_EQ(s.NumberOfLayers(), 4);
  EXPECT_EQ(s.GetControlFace(0)->Layer(), s.GetLayer(3));
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(SubdivisionNetExchange, MissingEdgesAreReportedAndTheImportGoesOn) {
  ScopedHeadlessUi ui;
  const std::vector<T3DCoordinate> tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Edge index −1 stands for point 0; the side 1-2 has no edge.
  auto reading = Reading(Body(1, tri, {{-1, 1}, {2, 0}}, {0, 1, 2}, 0));
  TNavoSubdivisionSurface s;
  s.ImportNetExchangeFile(*reading);
  EXPECT_EQ(s.NumberOfControlFaces(), 1);
  // The side 1-2 is reported but not created: the face is kept and the net has just the two edges
  // from the file.
  EXPECT_EQ(s.NumberOfControlEdges(), 2);
  EXPECT_EQ(s.GetControlEdge(0)->StartPoint(), s.GetControlPoint(0));
  // The repair is the caller's to show: the surface keeps its text and shows nothing.
  EXPECT_TRUE(ui->Shown.empty());
  // The whole list is compared, so a second notice or one of another kind would fail as well.
  EXPECT_EQ(s.Notices().Items(), (std::vector<TNavoNotice>{{"Could not find edge!", TNavoNoticeKind::Error}}));
}

TEST(SubdivisionNetExchange, BodiesNamingMissingPointsAreRejected) {
  ScopedHeadlessUi ui;
  const std::vector<T3DCoordinate> tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
  };
  // The triangle has points 0 to 2, and each case breaks one index. The edge case uses −2 because
  // −1 is accepted as point 0. A layer index is refused when negative and also when so large that
  // filling up the layers would not end in reasonable time.
  const TCase cases[] = {
      {"edge to point 7", Body(1, tri, {{0, 1}, {1, 7}}, {0, 1, 2}, 0)},
      {"edge from point -2", Body(1, tri, {{-2, 1}}, {0, 1, 2}, 0)},
      {"face corner 3", Body(1, tri, {{0, 1}}, {0, 1, 3}, 0)},
      {"negative face layer", Body(1, tri, {{0, 1}, {1, 2}, {2, 0}}, {0, 1, 2}, -1)},
      {"huge face layer", Body(1, tri, {{0, 1}, {1, 2}, {2, 0}}, {0, 1, 2}, 2000000000)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoSubdivisionSurface s;
    // The surface already holds a cube, so a failed import that had begun to clear or replace the
    // net would be seen in the counts that follow the throw.
    testnets::Build(s, testnets::Cube());
    auto reading = Reading(c.Bytes);
    EXPECT_THROW(s.ImportNetExchangeFile(*reading), TNavoGeometryError);
    EXPECT_EQ(s.NumberOfControlPoints(), 8);
    EXPECT_EQ(s.NumberOfControlFaces(), 6);
    EXPECT_EQ(s.NumberOfLayers(), 1);
  }
  // A count larger than the bytes can hold is rejected before anything is made.
  TNavoFileBuffer huge;
  huge.Add(int32_t{0});
  // The body ends after this number: it announces 2^30 points and has no byte for them. Reserving
  // memory from the count before comparing it with the bytes left would ask for gigabytes.
  huge.Add(int32_t{0x40000000});
  auto reading = Reading(huge.ValidBytes());
  TNavoSubdivisionSurface s;
  EXPECT_THROW(s.ImportNetExchangeFile(*reading), TNavoGeometryError);
}

// A body cut anywhere, an empty file among them, is refused whole with the surface as it
// was, and the message names the file.
TEST(SubdivisionNetExchange, BodiesCutShortAreRefused) {
  ScopedHeadlessUi ui;
  TNavoSubdivisionSurface source;
  MakeTwoLayers(source);
  TNavoFileBuffer written;
  source.ExportNetExchangeFile(written);
  const std::vector<uint8_t> bytes = BytesOf(written);
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  // The same surface is used for all the cuts, so this is checked after each refusal and damage
  // from one attempt cannot pass unnoticed into the next.
  auto unchanged = [&] {
    EXPECT_EQ(s.NumberOfControlPoints(), 8);
    EXPECT_EQ(s.NumberOfControlEdges(), 12);
    EXPECT_EQ(s.NumberOfControlFaces(), 6);
    EXPECT_EQ(s.NumberOfLayers(), 1);
  };
  // Runs from the empty body up to one byte short of the whole; the whole body itself is valid and
  // is left out.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    auto reading = Reading(std::span<const uint8_t>(bytes.data(), cut));
    EXPECT_THROW(s.ImportNetExchangeFile(*reading), TNavoGeometryError);
    unchanged();
  }
  const test::ScratchFolder folder("navo_empty_net");
  const std::filesystem::path path = folder.Path() / "empty net.bin";
  // Opening the stream and closing it again leaves a file of zero bytes.
  std::ofstream(path, std::ios::binary).close();
  TNavoFileBuffer empty;
  empty.LoadFromFile(path);
  // The file is gone before the import runs, so the path in the message must have been kept by the
  // buffer when it was loaded.
  std::filesystem::remove(path);
  // A try block in place of EXPECT_THROW, because the text of the error is examined. ADD_FAILURE
  // covers the case that nothing is thrown.
  try {
    s.ImportNetExchangeFile(empty);
    ADD_FAILURE() << "no error";
  } catch (const TNavoGeometryError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  unchanged();
}

TEST(SubdivisionSurfaceExchange, HoldsLimitPositionsCurvesAndFaces) {
  TNavoSubdivisionSurface s;
  testnets::TNet net = testnets::FlatGrid(2, 2);
  // Point 4 is the only one out of the plane. Smoothing pulls it towards its flat neighbours, so
  // its limit must lie strictly between 0 and 1.
  net.Points[4].Z = 1.0f;  // the middle point, smooth, raised
  testnets::Build(s, net);
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&s);
  // The curve runs through the middle row of the 3 by 3 points, the raised point among them.
  for (int32_t i : {3, 4, 5}) curve->AddPoint(s.GetControlPoint(i));
  s.AddControlCurve(std::move(curve));
  TNavoFileBuffer written;
  written.SetVersion(CurrentFileVersion);
  s.ExportSurfaceExchangeFile(written);

  auto reading = Reading(written.ValidBytes());
  TNavoFileBuffer& r = *reading;
  // The new buffer holds the bytes alone, so it has to be told the version they were written in,
  // before the first Load.
  r.SetVersion(CurrentFileVersion);
  int32_t n = 0;
  r.Load(n);
  ASSERT_EQ(n, 1);
  TNavoSubdivisionSurface scratch;
  // A layer of a throwaway surface reads the layer record. Its values are not looked at; the call
  // moves the read position on to the points.
  scratch.GetLayer(0)->LoadBinary(r);
  r.Load(n);
  ASSERT_EQ(n, 9);
  std::vector<T3DCoordinate> limit(9);
  for (T3DCoordinate& p : limit) r.Load(p);
  // The smooth middle point is written at its limit, below its own height; the grid's
  // corners (corner points) at their own coordinates.
  EXPECT_LT(limit[4].Z, 1.0f);
  EXPECT_GT(limit[4].Z, 0.0f);
  // Compared exactly, so the file must carry the coordinate that LimitPoint returns with no
  // further rounding.
  EXPECT_EQ(limit[4], s.GetControlPoint(4)->LimitPoint());
  EXPECT_EQ(s.GetControlPoint(0)->VertexType(), svCorner);
  EXPECT_EQ(limit[0], s.GetControlPoint(0)->Coordinate());
  // The curves follow the points: their number, then for each one the count and the indices of its
  // points.
  r.Load(n);
  ASSERT_EQ(n, 1);
  int32_t m = 0, idx = 0;
  r.Load(m);
  ASSERT_EQ(m, 3);
  for (int32_t expected : {3, 4, 5}) {
    r.Load(idx);
    EXPECT_EQ(idx, expected);
  }
  r.Load(n);
  ASSERT_EQ(n, 4);
  for (int32_t f = 0; f < 4; ++f) {
    r.Load(m);
    ASSERT_EQ(m, 4);
    for (int32_t k = 0; k < 4; ++k) {
      r.Load(idx);
      // A face refers to its corners by their place in the control point list, which is also the
      // order in which the limit positions were written.
      EXPECT_EQ(idx, s.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(s.GetControlFace(f)->GetPoint(k))));
    }
    r.Load(idx);
    EXPECT_EQ(idx, 0);
    // Starts as true, so that the expectation below can only hold if Load really wrote a false.
    bool selected = true;
    r.Load(selected);
    EXPECT_FALSE(selected);
  }
  // The hand-written sequence of loads has used up the body exactly, so no field between the
  // groups was overlooked.
  EXPECT_EQ(r.BytesLeft(), 0);
  EXPECT_FALSE(r.Error());
}

TEST(SubdivisionObjExport, LinesOfAQuadrilateralWithItsMirror) {
  TNavoSubdivisionSurface s;
  s.GetLayer(0)->AddControlFace(
      s.AddControlFace(std::vector<T3DCoordinate>{{1, 2, 3}, {2, 2, 3}, {2, 1.5f, 4}, {1, 0.25f, 4}}, 4));
  s.DrawMirror = true;
  ASSERT_TRUE(s.GetLayer(0)->Symmetric());
  std::vector<std::string> lines;
  s.ExportObjFile(true, lines);
  // A vertex line holds Y, Z, X in that order: the corner (1, 2, 3) becomes "2.0000 3.0000
  // 1.0000". The mirror negates Y, the first number. Its face runs backwards, 8 7 6 5, because
  // mirroring turns a face over and the reversed order turns its normal outwards again.
  const std::vector<std::string> expected{
      "# Brovatane model",
      "v 2.0000 3.0000 1.0000",  "v 2.0000 3.0000 2.0000",  "v 1.5000 4.0000 2.0000",  "v 0.2500 4.0000 1.0000",
      "v -2.0000 3.0000 1.0000", "v -2.0000 3.0000 2.0000", "v -1.5000 4.0000 2.0000", "v -0.2500 4.0000 1.0000",
      "f 1 2 3 4",
      "f 8 7 6 5",
  };
  EXPECT_EQ(lines, expected);

  // In a locale with a decimal comma the lines are the same.
  std::vector<std::string> german;
  {
    NAVO_IN_COMMA_LOCALE();
    s.ExportObjFile(true, german);
  }
  EXPECT_EQ(german, expected);
}

TEST(SubdivisionObjExport, PointsOnTheCentrePlaneAreSharedByTheMirror) {
  TNavoSubdivisionSurface s;
  s.GetLayer(0)->AddControlFace(s.AddControlFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4));
  s.DrawMirror = true;
  std::vector<std::string> lines;
  s.ExportObjFile(true, lines);
  // The header, four points, two mirrored points and two faces. Points 1 and 2 have Y = 0 and are
  // their own mirror images, so only 3 and 4 get copies, numbered 5 and 6; reversed, the mirror
  // face reads 6 5 2 1.
  ASSERT_EQ(lines.size(), 1u + 4 + 2 + 2);
  EXPECT_EQ(lines[7], "f 1 2 3 4");
  EXPECT_EQ(lines[8], "f 6 5 2 1");
  // A layer that is not symmetric gets no mirror face, a hidden one no face at all.
  s.GetLayer(0)->SetSymmetric(false);
  // Emptied before each export, so that the last line can only come from the call that follows.
  lines.clear();
  s.ExportObjFile(true, lines);
  EXPECT_EQ(lines.back(), "f 1 2 3 4");
  s.GetLayer(0)->SetVisible(false);
  lines.clear();
  s.ExportObjFile(true, lines);
  // A search from position 0 finds "v " at the very start of the line or not at all. The last line
  // is a vertex, so the points are still written although the hidden layer's face is not.
  EXPECT_NE(lines.back().rfind("v ", 0), std::string::npos);
}

// Runs assimp on an OBJ file and returns what it printed.
std::string RunAssimp(const std::string& Arguments) {
  // The command goes through the shell, so paths have to be quoted by the caller. Error output is
  // joined to the normal output and ends up in the failure message. The assimp program must be on
  // the search path.
  FILE* pipe = ::popen(("assimp " + Arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  // A non-zero status means that assimp failed or that the shell did not find it; the test then
  // fails here with the collected output.
  EXPECT_EQ(::pclose(pipe), 0) << output;
  return output;
}

int32_t CountLines(const std::filesystem::path& Path, const std::string& Prefix) {
  std::ifstream in(Path);
  int32_t n = 0;
  // Adds 1 for a line that begins with the prefix. Callers include the blank, as in "v ", so that
  // "vn" and "vt" lines are not counted. A file that cannot be opened gives 0.
  for (std::string line; std::getline(in, line);) n += line.rfind(Prefix, 0) == 0;
  return n;
}

TEST(SubdivisionObjExport, AssimpReadsTheSameVerticesAndFaces) {
  const navo::test::ScratchFolder folder("navo_obj");
  const auto base = folder.Path() / "surface";
  for (bool controlNet : {true, false}) {
    SCOPED_TRACE(controlNet ? "control net" : "mesh");
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube(1, 2, 3));
    // A loose triangle above the box, so that the control net has faces of three as well as four
    // corners.
    s.GetLayer(0)->AddControlFace(s.AddControlFace(std::vector<T3DCoordinate>{{0, 0, 3.5f}, {1, 0, 3.5f}, {0.5f, 0, 4.5f}}, 3));
    s.SetDesiredSubdivisionLevel(2);
    std::vector<std::string> lines;
    s.ExportObjFile(controlNet, lines);
    const int32_t vertices = controlNet ? s.NumberOfControlPoints() : s.NumberOfPoints();
    const int32_t faces = controlNet ? s.NumberOfControlFaces() : s.NumberOfFaces();
    const auto ours = base.string() + "_ours.obj";
    const auto theirs = base.string() + "_theirs.obj";
    {
      // The inner braces close the stream, which writes out what it still holds before assimp
      // opens the file.
      std::ofstream out(ours);
      for (const std::string& l : lines) out << l << "\n";
    }
    // The raw option imports without postprocessing. Steps such as triangulation would change the
    // number of faces and make the comparison useless.
    const std::string info = RunAssimp("info '" + ours + "' --raw");
    std::smatch m;
    // Asserted, because the captured number is read from the match in the next statement.
    ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Faces:\s+(\d+))"))) << info;
    EXPECT_EQ(std::stoi(m[1]), faces);
    RunAssimp("export '" + ours + "' '" + theirs + "'");
    EXPECT_EQ(CountLines(theirs, "v "), vertices);
    EXPECT_EQ(CountLines(theirs, "f "), faces);
    // Removed in each pass, since both passes use the same names and the second must not count the
    // files of the first.
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A face of two points would give an "f" line that is not OBJ: it is left out, noted once.
TEST(SubdivisionObjExport, FacesOfFewerThanThreePointsAreLeftOutWithOneNotice) {
  const std::vector<T3DCoordinate> quad{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The file is one way to get such a face into a surface: the import accepts a face with two
  // corners.
  auto reading = Reading(Body(1, quad, {{0, 1}}, {0, 1}, 0));
  TNavoSubdivisionSurface s;
  s.ImportNetExchangeFile(*reading);
  s.DrawMirror = true;
  ASSERT_EQ(s.NumberOfControlFaces(), 1);
  std::vector<std::string> lines;
  s.ExportObjFile(true, lines);
  // Searching backwards from position 0 gives 0 exactly when the line starts with "f".
  for (const std::string& line : lines) EXPECT_NE(line.rfind("f", 0), 0u) << line;
  // The build notes the degenerate face too; the export adds one notice of its own.
  const auto& items = s.Notices().Items();
  EXPECT_EQ(std::count_if(items.begin(), items.end(),
                          [](const TNavoNotice& N) { return N.Text.find("left out of the OBJ file") != std::string::npos; }),
            1);
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const TNavoNotice& N) {
    // The net has one such face, but the mirror is on and the layer symmetric, so it is counted
    // once for each side.
    return N.Text.rfind("2 faces with fewer than three points", 0) == 0;
  }));
}

// A face with a repeated corner, a face of two corners, a face of none and a face that
// closes on its first corner: each builds, cuts and exports, and says what it met (a
// missing edge, a face that cannot be subdivided) or, with no corners, nothing.
TEST(SubdivisionNetExchange, DegenerateFacesStillBuildAndDraw) {
  ScopedHeadlessUi ui;
  const std::vector<T3DCoordinate> quad{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::string missing = "Could not find edge!", subdivide = "Error in TNavoSubdivisionFace.Subdivide";
  const struct {
    std::vector<int32_t> face;
    std::vector<std::string> notices;
  } cases[] = {{{0, 0, 1, 2}, {missing, subdivide}},
               {{0, 1}, {subdivide}},
               {{}, {}},
               {{0, 1, 2, 3, 0}, {missing, subdivide}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face.size());
    // The fifth edge, 2-0, closes the face {0, 0, 1, 2}. That leaves the side 0-0 as the only one
    // missing there, and one notice instead of two.
    auto reading = Reading(Body(1, quad, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 0}}, c.face, 0));
    TNavoSubdivisionSurface s;
    s.ImportNetExchangeFile(*reading);
    s.SetDesiredSubdivisionLevel(2);
    s.Rebuild();
    TFasterList list;
    // The plane X = 0.5, written as X − 0.5 = 0, runs through the middle of the square.
    s.IntersectPlane(T3DPlane{1, 0, 0, -0.5f}, false, false, list);
    // The list holds bare pointers to splines that the caller has to delete; the loop does so
    // here.
    for (int32_t i = 0; i < list.Count(); ++i) delete list.ItemAs<TNavoSpline>(i);
    std::vector<std::string> obj;
    s.ExportObjFile(false, obj);
    std::vector<std::string> notices;
    for (const TNavoNotice& n : s.Notices().Items()) notices.push_back(n.Text);
    // The whole list is compared, so each notice must come once, even though the surface has been
    // imported, built to level 2, cut and exported by now.
    EXPECT_EQ(notices, c.notices);
  }
}

}  // namespace
}  // namespace navo
