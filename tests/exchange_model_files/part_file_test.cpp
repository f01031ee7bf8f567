// Geometry part files on a real model: export of chosen faces and import into another
// model (points, creases, new layer IDs, only the curves along exported edges), units
// converted from feet, the header names the writers use, and damaged files that leave
// the model byte for byte as it was.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/exchange/exchange_commands.h"
#include "foundation/file_buffer.h"
#include "foundation/versioned_file.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "model/project_settings.h"
#include "support/box_hull.h"

namespace navo::test {
namespace {

// Returns the contents after unpacking, so that offsets found by WalkPart fit these bytes and a
// test can overwrite a field in place.
std::vector<uint8_t> UnpackedPart(const std::string& FileName) {
  TNavoFileBuffer buffer;
  LoadUnpackedFile(FileName, buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// Where the counts and first indices of a part file's lists stand.
struct TPartOffsets {
  // Offsets are in bytes from the start of the unpacked part. Layers, Points, Edges, Faces and
  // Curves point at the four-byte count of their list, while FirstEdge and FirstFace point at the
  // first point index inside it.
  size_t Version = 0, Units = 0, Layers = 0, Points = 0, Edges = 0, FirstEdge = 0, Faces = 0, FirstFace = 0,
         Curves = 0;
  std::vector<size_t> Fields;  // every boundary of the head and the lists
};

// Reads a good part with the loading calls of the model classes and notes the position before each
// field. It repeats the order header, version, units, layers, points, edges, faces, curves, so a
// change to the part layout has to be made here too, or the damage tests will hit the wrong bytes.
TPartOffsets WalkPart(const std::vector<uint8_t>& Bytes) {
  TPartOffsets o;
  TNavoFileBuffer b;
  b.LoadFromStream(Bytes);
  const auto at = [&b] { return static_cast<size_t>(b.Position()); };
  std::string header;
  b.Load(header);
  o.Version = at();
  uint8_t version = 0;
  b.Load(version);
  // Set before the layers and points are loaded, so that their LoadBinary calls work with a buffer
  // that knows the file's version.
  b.SetVersion(static_cast<TNavoFileVersion>(version));
  o.Units = at();
  // One variable takes the units and then each count in turn. The value of the units is not
  // needed, just the step over its four bytes.
  int32_t n = 0;
  b.Load(n);
  o.Layers = at();
  b.Load(n);
  // The layers and points are loaded into a throwaway surface for the sole purpose of moving the
  // position by their true length.
  TNavoSubdivisionSurface scratch;
  for (int32_t i = 0; i < n; ++i) {
    scratch.AddNewLayer()->LoadBinary(b);
    o.Fields.push_back(at());
  }
  o.Points = at();
  b.Load(n);
  for (int32_t i = 0; i < n; ++i) {
    scratch.AddControlPoint()->LoadBinary(b);
    o.Fields.push_back(at());
  }
  o.Edges = at();
  b.Load(n);
  o.FirstEdge = at();
  // An edge has three fields, two point indices and a crease flag, and the loop runs over fields
  // instead of edges so that each gets its own boundary. For i = 0 and 1 an index is read, for i =
  // 2 the flag, and i = 3 starts the next edge.
  for (int32_t i = 0; i < n * 3; ++i) {
    int32_t index = 0;
    bool crease = false;
    if (i % 3 < 2) {
      b.Load(index);
    } else {
      b.Load(crease);
    }
    o.Fields.push_back(at());
  }
  o.Faces = at();
  b.Load(n);
  // A face begins with its number of points, so the first index lies four bytes further on.
  o.FirstFace = at() + 4;
  for (int32_t i = 0; i < n; ++i) {
    int32_t k = 0, index = 0;
    b.Load(k);
    // The loop runs to k inclusive: a face with k points is followed by k + 1 numbers, so a face
    // of four points takes one count and five numbers.
    for (int32_t j = 0; j <= k; ++j) {
      b.Load(index);
      o.Fields.push_back(at());
    }
  }
  // The position of the curve count is noted, but the curves behind it are not walked. Fields
  // therefore has no boundaries from inside the curve list.
  o.Curves = at();
  // These come last, so Fields is not in rising order and may hold a position twice: Points equals
  // the end of the last layer. The tests treat each entry on its own, so neither matters.
  o.Fields.insert(o.Fields.end(), {o.Version, o.Units, o.Layers, o.Points, o.Edges, o.Faces, o.Curves});
  return o;
}

class PartFilesTest : public CommandsTest {
 protected:
  void SetUp() override {
    BuildBoxHull(ship, 8.0f, 2.0f, 1.0f, 2);
    TNavoSubdivisionSurface& s = ship.Surface();
    s.GetLayer(0)->SetName("Hull");
    // Density and thickness are given values that differ from each other in kind as well as size:
    // a change of units alters the first on import and leaves the second.
    s.GetLayer(0)->MaterialDensity = 7.85f;
    s.GetLayer(0)->Thickness = 0.012f;
    // The bottom of the box: faces 0 and 3 (the first strip of each x step).
    // A curve along the bottom's centre line stays on exported edges; one up the first
    // end does not.
    AddCurve({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    // The first edge of this curve, from (0, 0, 0) to (0, 1, 0), does belong to the bottom, but
    // the second rises to z = 1. It tests that a curve with just part of its edges exported is
    // left out as a whole.
    AddCurve({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}});
    ship.SetFileChanged(false);
    ship.MarkSaved();
  }
  // Compares coordinates exactly, which works for the corner values the box is built from, such as
  // 0, 4 and 8. Other positions give null, and the callers check for that.
  TNavoSubdivisionControlPoint* PointAt(const T3DCoordinate& P) {
    for (const auto& p : ship.Surface().ControlPoints())
      if (p->Coordinate() == P) return p.get();
    return nullptr;
  }
  // Neighbouring points in the list must be the two ends of one control edge, because the result
  // of EdgeExists is used directly.
  void AddCurve(const std::vector<T3DCoordinate>& Points) {
    TNavoSubdivisionSurface& s = ship.Surface();
    auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&s);
    std::vector<TNavoSubdivisionControlPoint*> points;
    for (const T3DCoordinate& p : Points) points.push_back(PointAt(p));
    for (TNavoSubdivisionControlPoint* p : points) {
      // A missing point ends the helper here, before any edge refers to the curve, and the
      // unfinished curve is freed with its unique_ptr.
      ASSERT_NE(p, nullptr);
      curve->AddPoint(p);
    }
    // Three points give two edges. The edges get the curve's plain address, which stays the same
    // when ownership moves to the surface in the next step; after that move the local pointer is
    // empty, so this loop has to come first.
    for (size_t i = 1; i < points.size(); ++i) s.EdgeExists(points[i - 1], points[i])->SetCurve(curve.get());
    s.AddControlCurve(std::move(curve));
  }
  // The bottom faces: those whose points all lie at z = 0.
  std::vector<TNavoSubdivisionControlFace*> BottomFaces() {
    // The surface keeps ownership of the faces; the list holds plain pointers that are good as
    // long as the faces exist.
    std::vector<TNavoSubdivisionControlFace*> faces;
    for (const auto& f : ship.Surface().ControlFaces()) {
      bool bottom = true;
      for (int32_t i = 0; i < f->NumberOfpoints(); ++i) bottom = bottom && f->GetPoint(i)->Coordinate().Z == 0.0f;
      if (bottom) faces.push_back(f.get());
    }
    return faces;
  }
  // The export command takes the selected faces, so the bottom is selected for the call and
  // released afterwards. Leaving it selected would change what a later export writes.
  std::string ExportBottom(const std::string& Name) {
    for (TNavoSubdivisionControlFace* f : BottomFaces()) f->SetSelected(true);
    const std::string file = folder.File(Name);
    dialogs.FileNameAnswers = {file};
    EXPECT_TRUE(edit.Exchange().File_ExportPart());
    for (TNavoSubdivisionControlFace* f : BottomFaces()) f->SetSelected(false);
    return file;
  }
  // Works on any edit object that shares the fixture's dialogs; a second model has to be given
  // them with SetDialogs first.
  bool Import(TNavoEdit& Into, const std::string& File) {
    dialogs.FileNameAnswers = {File};
    return Into.Exchange().File_ImportPart();
  }
  std::string LastMessage() { return ui->Shown.empty() ? std::string() : ui->Shown.back().text; }
};

TEST_F(PartFilesTest, ExportedFacesImportIntoAnotherModel) {
  const std::string file = ExportBottom("bottom.part");
  ASSERT_EQ(BottomFaces().size(), 2u);
  EXPECT_FALSE(ship.FileChanged());

  TNavoShip other;
  TNavoEdit& otherEdit = TNavoEdit::OfShip(other);
  otherEdit.SetDialogs(&dialogs);
  // A box of other sizes and a single step in length, so that the receiving model's own points and
  // counts do not look like those of the part.
  BuildBoxHull(other, 3.0f, 1.0f, 1.0f, 1);
  TNavoSubdivisionSurface& s = other.Surface();
  // Taken before the import, as new layers and points are appended: the first new point has the
  // index points, and the new layer the index layers.
  const int32_t layers = s.NumberOfLayers(), points = s.NumberOfControlPoints(), faces = s.NumberOfControlFaces();
  const int32_t lastID = s.LastusedLayerID();
  other.SetFileChanged(false);
  ASSERT_TRUE(Import(otherEdit, file)) << LastMessage();
  ASSERT_EQ(s.NumberOfLayers(), layers + 1);
  const TNavoSubdivisionLayer* layer = s.GetLayer(layers);
  EXPECT_EQ(layer->Description(), "Hull");
  // The ID has to be above the last one used in the receiving model. Keeping the ID from the file
  // could give two layers the same one.
  EXPECT_GT(layer->LayerID(), lastID);
  EXPECT_FLOAT_EQ(layer->MaterialDensity, 7.85f);
  EXPECT_EQ(s.NumberOfControlPoints(), points + 6);  // 3 along x, 2 across
  EXPECT_EQ(s.NumberOfControlFaces(), faces + 2);
  EXPECT_EQ(layer->Count(), 2);
  // Only the curve along the bottom came: the one up the end leaves the part.
  ASSERT_EQ(s.NumberOfControlCurves(), 1);
  EXPECT_EQ(s.GetControlCurve(0)->NumberOfControlPoints(), 3);
  // The part's outer boundary is creased; the seam between its two faces is not.
  std::set<const TNavosubdivisionPoint*> added;
  for (int32_t i = points; i < s.NumberOfControlPoints(); ++i) added.insert(s.GetControlPoint(i));
  int32_t creases = 0, seams = 0;
  for (const auto& e : s.ControlEdges()) {
    // An edge counts as the part's own if both its ends are new points, which leaves out the edges
    // of the receiving box.
    if (added.count(e->StartPoint()) == 0 || added.count(e->EndPoint()) == 0) continue;
    if (e->NumberOfFaces() == 2) {
      ++seams;
      EXPECT_FALSE(e->Crease());
    } else {
      ++creases;
      EXPECT_TRUE(e->Crease());
    }
  }
  // Two faces with four sides each share one, so there are 2 × 4 − 1 = 7 edges: six on the outside
  // and one seam.
  EXPECT_EQ(creases, 6);
  EXPECT_EQ(seams, 1);
  EXPECT_TRUE(other.FileChanged());
  EXPECT_EQ(other.UndoCount(), 1);

  // A second import adds an independent copy with layers of its own.
  ASSERT_TRUE(Import(otherEdit, file));
  EXPECT_EQ(s.NumberOfLayers(), layers + 2);
  EXPECT_NE(s.GetLayer(layers + 1)->LayerID(), layer->LayerID());
  // Twelve new points are two times six: the second copy lies exactly on the first, and its points
  // are still not merged with it.
  EXPECT_EQ(s.NumberOfControlPoints(), points + 12);
}

TEST_F(PartFilesTest, ImportIsOneUndoStepAndPartsOfFeetAreConverted) {
  // Setting the field changes the unit and leaves the coordinates as numbers, so the part says 8
  // ft where the model says 8 m. The setting goes back to metres before the record is taken, so
  // that the undo is compared with the metric model.
  ship.ProjectSettings().FProjectUnits = fuImperial_FT;
  const std::string file = ExportBottom("feet.part");
  ship.ProjectSettings().FProjectUnits = fuMetric_M;
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t points = ship.Surface().NumberOfControlPoints();
  ASSERT_TRUE(Import(edit, file)) << LastMessage();
  const TNavoSubdivisionSurface& s = ship.Surface();
  const TNavoSubdivisionLayer* layer = s.GetLayer(s.NumberOfLayers() - 1);
  // The density is divided by 62.43 on the way from feet to metres, 7.85 becoming about 0.1257.
  // The thickness is not converted.
  EXPECT_FLOAT_EQ(layer->MaterialDensity, static_cast<float>(7.85f / 62.428570897648199L));
  EXPECT_FLOAT_EQ(layer->Thickness, 0.012f);
  float largest = 0.0f;
  // Starts at the first imported point, since the ship's own box still reaches x = 8 and would
  // hide the converted length of 8 × 0.304801 = 2.438408.
  for (int32_t i = points; i < s.NumberOfControlPoints(); ++i)
    largest = std::max(largest, s.GetControlPoint(i)->Coordinate().X);
  EXPECT_FLOAT_EQ(largest, 8.0f * static_cast<float>(0.304801L));
  edit.Undo();
  EXPECT_TRUE(ModelRecord() == before);
}

// A metric part whose point lies 400,000 m out is 1,312,000 ft out in a model in feet,
// beyond the model space: the import is refused before any layer or point is added,
// naming the file, the point, its coordinate and the range; the model saves to the same
// bytes and no step is left.
TEST_F(PartFilesTest, APartThatConvertsBeyondTheModelSpaceAddsNothing) {
  // The two bottom corners at the far end are moved out in x and stay at z = 0, so BottomFaces
  // still finds their face and the export includes them.
  for (TNavoSubdivisionControlPoint* p : {PointAt({8, 0, 0}), PointAt({8, 1, 0})}) {
    ASSERT_NE(p, nullptr);
    p->SetCoordinate({400000.0f, p->Coordinate().Y, 0.0f});
  }
  const std::string file = ExportBottom("far.part");
  ship.ProjectSettings().FProjectUnits = fuImperial_FT;
  // Saved after the change of units and before the import, so the file shows the model exactly as
  // the refused import has to leave it. The model's own 400000 is within the range in feet too.
  ASSERT_TRUE(edit.File_Save(folder.File("feet.nbm")));
  const std::vector<char> saved = FileBytes(folder.File("feet.nbm"));
  const int32_t layers = ship.Surface().NumberOfLayers(), points = ship.Surface().NumberOfControlPoints();
  ui->Shown.clear();
  EXPECT_FALSE(Import(edit, file));
  const std::string shown = LastMessage();
  // Searching backwards from position 0 can match at the very start alone, so this checks that the
  // message begins with the file name.
  EXPECT_EQ(shown.rfind(file + ":\nImport part refused at control point ", 0), 0u) << shown;
  // 400000 / 0.304801 is about 1312331.6. Just the whole part is compared, so the test does not
  // depend on how the decimals are rounded.
  EXPECT_NE(shown.find(" of the part: the x-coordinate 1312331"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" lies outside its range, from -1000000 to 1000000."), std::string::npos) << shown;
  EXPECT_EQ(ship.Surface().NumberOfLayers(), layers);
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), points);
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_FALSE(ship.FileChanged());
  ASSERT_TRUE(edit.File_Save(folder.File("after.nbm")));
  EXPECT_EQ(FileBytes(folder.File("after.nbm")), saved);
}

// Every name a writer of part files used, in any letter case, and today's SavePart.
TEST_F(PartFilesTest, HeadersOfEveryWriterAreTaken) {
  std::vector<TNavoSubdivisionControlFace*> faces = BottomFaces();
  const std::string saved = folder.File("saved.part");
  // SavePart is called directly with the index of one face, so each import further down adds
  // exactly one.
  ASSERT_TRUE(ship.SavePart({ship.Surface().IndexOfControlFace(faces[0])}, saved));
  const std::vector<uint8_t> bytes = UnpackedPart(saved);
  for (const char* header : {"VANTRelia partfile", "Vantrelia partfile", "BROVatane partfile", "vantrelia PARTFILE"}) {
    SCOPED_TRACE(header);
    std::vector<uint8_t> b = bytes;
    // The first four bytes hold the length of the header and the text starts at byte 4. All the
    // names have 18 characters, so the length stays right when the text is overwritten.
    std::memcpy(&b[4], header, 18);
    const std::string file = folder.File("header.part");
    WriteText(file, std::string(b.begin(), b.end()));
    // Read anew on each pass, because the faces imported on the passes before stay in the model.
    const int32_t before = ship.Surface().NumberOfControlFaces();
    ASSERT_TRUE(Import(edit, file)) << LastMessage();
    EXPECT_EQ(ship.Surface().NumberOfControlFaces(), before + 1);
  }
  ASSERT_TRUE(Import(edit, saved));
}

TEST_F(PartFilesTest, DamagedPartFilesChangeNothing) {
  const std::string good = ExportBottom("good.part");
  const std::vector<uint8_t> body = UnpackedPart(good);
  const TPartOffsets o = WalkPart(body);
  // Gives a copy of the good part with one four-byte field overwritten; body itself stays good for
  // the next case.
  const auto with = [&](size_t At, int32_t Value) {
    std::vector<uint8_t> b = body;
    std::memcpy(&b[At], &Value, 4);
    return b;
  };
  // The name of a case is also its file name. The end of the test takes the first two entries by
  // index for their messages, so foreign and v129 have to stay in front. The part has points 0 to
  // 5, which makes 6 the first index past the end.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"foreign", [&] { auto b = body; std::memcpy(&b[4], "Something partfile", 18); return b; }()},
      {"v129", [&] { auto b = body; b[o.Version] = 129; return b; }()},
      {"v255", [&] { auto b = body; b[o.Version] = 255; return b; }()},
      {"units", with(o.Units, 7)},
      {"layers", with(o.Layers, 0x7FFFFFFF)},
      {"points", with(o.Points, 0x7FFFFFFF)},
      {"edges", with(o.Edges, 0x7FFFFFFF)},
      {"faces", with(o.Faces, 0x7FFFFFFF)},
      {"curves", with(o.Curves, 0x7FFFFFFF)},
      {"edge-2", with(o.FirstEdge, -2)},
      {"edgePast", with(o.FirstEdge, 6)},
      {"face-2", with(o.FirstFace, -2)},
      {"facePast", with(o.FirstFace, 6)},
      {"huge header", with(0, 0x7FFFFFFF)},
      {"packed", [&] {
         // This case damages the exported file as it lies on disk, not the unpacked bytes. The
         // first 12 bytes are kept and then one byte in five is altered, so the fault turns up
         // inside the packed data.
         std::vector<char> p = FileBytes(good);
         for (size_t i = 12; i < p.size(); i += 5) p[i] = static_cast<char>(p[i] ^ 0x33);
         return std::vector<uint8_t>(p.begin(), p.end());
       }()},
  };
  // One byte less than each boundary, so the field that ends there is cut short: a field ending at
  // offset 30 gives a file of 29 bytes.
  for (size_t cut : o.Fields) cases.push_back({"cut" + std::to_string(cut), {body.begin(), body.begin() + cut - 1}});
  const std::vector<uint8_t> before = ModelRecord();
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string file = folder.File(name + ".part");
    WriteText(file, std::string(bytes.begin(), bytes.end()));
    ui->Shown.clear();
    EXPECT_FALSE(Import(edit, file));
    // The message must name the file, and the model must be as before, even when the fault lies
    // behind layers and points that could already be read.
    EXPECT_NE(LastMessage().find(file), std::string::npos) << LastMessage();
    EXPECT_TRUE(ModelRecord() == before);
    EXPECT_FALSE(ship.FileChanged());
  }
  // The messages name what is wrong.
  WriteText(folder.File("foreign.part"), std::string(cases[0].second.begin(), cases[0].second.end()));
  EXPECT_FALSE(Import(edit, folder.File("foreign.part")));
  EXPECT_NE(LastMessage().find("This is not a valid Vantrelia part file!"), std::string::npos);
  WriteText(folder.File("v129.part"), std::string(cases[1].second.begin(), cases[1].second.end()));
  EXPECT_FALSE(Import(edit, folder.File("v129.part")));
  EXPECT_NE(LastMessage().find("This file was created with a later version of Vantrelia!"), std::string::npos);
}

TEST_F(PartFilesTest, WithoutSelectedFacesThePickerChooses) {
  const std::string file = folder.File("picked.part");
  // No value stands for a cancelled layer choice, and the export then returns false.
  dialogs.LayerAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Exchange().File_ExportPart());
  dialogs.LayerAnswers = {std::vector<int32_t>{0}};
  dialogs.FileNameAnswers = {file};
  ASSERT_TRUE(edit.Exchange().File_ExportPart());
  // The faces of the chosen layer are selected for the export at most; afterwards the selection is
  // empty, as the user left it.
  EXPECT_EQ(ship.Surface().NumberOfSelectedControlFaces(), 0);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(ship.FileChanged());
}

}  // namespace
}  // namespace navo::test
