// General cargo models: the built-in unit shapes, import from Collada and model files,
// export, the search for an equal model, and the refusal of bad files, which must leave
// the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "exchange_formats/collada_fixtures.h"
#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "platform/ui.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Counts the edges whose crease flag is set, so that a caller can compare the result with
// NumberOfEdges and prove that no edge of a built-in shape is smooth.
int32_t CreaseEdges(const TNavoPolyMesh& Mesh) {
  int32_t n = 0;
  for (const TNavoPolyMeshEdge* e : Mesh.EdgeList()) n += e->Crease() ? 1 : 0;
  return n;
}

// Each row fixes the topology and the X and Z extents of one shape, all of unit size around its
// centroid or chosen origin. The hemisphere has no row; only its base is checked, at the end.
TEST(GeneralCargoModel, TheBuiltInShapes) {
  const double third = 1.0 / 3.0;
  // Half the reel's length along X: 0.3575 + 0.0325 = 0.39.
  const double reel = 0.3575 + 0.065 / 2;
  // Rings every 12° reach ±sin 84° across; the sphere's rings miss the equator by half
  // a step.
  const double ring = 0.5 * std::sin(84.0 * std::numbers::pi / 180);
  // With 99 bands from pole to pole the ring nearest the equator stands at 49/99 of the half turn,
  // 89.09°, so the sphere reaches 0.49994 and not 0.5. The difference of 6e-5 is more than the
  // 1e-5 tolerance below, so a plain 0.5 would fail.
  const double equator = 0.5 * std::sin(49.0 / 99.0 * std::numbers::pi);
  // The counts are written as sums to show their parts. The sphere has 2 poles and 98 rings of 100
  // points, 9802 in all, and 99 bands of 100 faces, 9900 in all.
  const struct {
    TNavoGeneralCargoModelType Type;
    int32_t Points, Faces;
    double MinX, MaxX, MinZ, MaxZ;
    bool Closed;
  } cases[] = {
      {gcBox, 8, 6, -0.5, 0.5, -0.5, 0.5, true},
      {gcCylinder, 62, 33, -0.5, 0.5, -ring, ring, true},
      {gcSphere, 2 + 98 * 100, 99 * 100, -equator, equator, -0.5, 0.5, true},
      // A cone's centroid lies a quarter of its height above the base.
      {gcCone, 31, 31, -0.5, 0.5, -0.25, 0.75, true},
      // The open pyramid keeps its place: base at −h/3, apex at 2h/3.
      {gcPyramid, 5, 4, -0.5, 0.5, -third, 2 * third, false},
      {gcCableReel, 3 * 62, 31 + 2 * 33, -reel, reel, -0.5, 0.5, false},
  };
  TNavoGeneralCargoModelList list;
  for (const auto& c : cases) {
    TNavoGeneralCargoModel* model = list.OfType(c.Type);
    ASSERT_NE(model, nullptr);
    TNavoPolyMesh& mesh = model->Surface();
    EXPECT_EQ(mesh.NumberOfPoints(), c.Points) << c.Type;
    EXPECT_EQ(mesh.NumberOfFaces(), c.Faces) << c.Type;
    // The two counts agree only if each edge of the mesh is a crease.
    EXPECT_EQ(CreaseEdges(mesh), mesh.NumberOfEdges()) << c.Type;
    T3DCoordinate min, max;
    model->Extents(min, max);
    EXPECT_NEAR(min.X, c.MinX, 1e-5) << c.Type;
    EXPECT_NEAR(max.X, c.MaxX, 1e-5) << c.Type;
    if (c.Type != gcCableReel) {
      EXPECT_NEAR(min.Z, c.MinZ, 2e-5) << c.Type;
      EXPECT_NEAR(max.Z, c.MaxZ, 2e-5) << c.Type;
      EXPECT_EQ(mesh.Closed(), c.Closed) << c.Type;
    }
    EXPECT_TRUE(model->DefaultShape());
  }
  TNavoPolyMesh& box = list.OfType(gcBox)->Surface();
  EXPECT_EQ(box.NumberOfEdges(), 12);
  // The box runs from -0.5 to 0.5 along its sides, so its volume is 1 × 1 × 1.
  EXPECT_NEAR(box.MaxVolume(), 1.0, 1e-6);
  // The sphere's bands at the poles are triangles, the others quadrilaterals.
  int32_t triangles = 0;
  for (const TNavoPolyMeshFace* f : list.OfType(gcSphere)->Surface().FaceList()) triangles += f->NumberOfpoints() == 3;
  EXPECT_EQ(triangles, 200);
  // The hemisphere's flat base stands below its centroid, 3/8 of the radius.
  T3DCoordinate min, max;
  // 3/8 of the radius 0.5 puts the base near Z = -0.1875. The tolerance of 5e-3 is much wider than
  // the 2e-5 used for the shapes in the table.
  list.OfType(gcHemiSphere)->Extents(min, max);
  EXPECT_NEAR(min.Z, -3.0 / 8.0 * 0.5, 5e-3);
}

// A new list already holds the seven built-in shapes, without any call to create them.
TEST(GeneralCargoModel, TheListHoldsOneModelPerShapeInOrder) {
  TNavoGeneralCargoModelList list;
  ASSERT_EQ(list.Count(), 7);
  // The type numbers run from 1 in list order, so a shape's index is its type minus 1. The same
  // numbers are written to model files as 32-bit integers, so renumbering the types would change
  // what existing files mean.
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(list.Get(i)->ShapeType(), i + 1);
  // An index just past either end gives null, so callers can probe without checking Count first.
  EXPECT_EQ(list.Get(7), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
}

// The list's OnChanged callback counts the changes made through a model, which shows that setting
// a description reaches the owning list.
TEST(GeneralCargoModel, TheDescriptionIsTheTypeNameUntilOneIsSet) {
  TNavoGeneralCargoModelList list;
  int changes = 0;
  list.OnChanged = [&changes] { ++changes; };
  TNavoGeneralCargoModel* cylinder = list.OfType(gcCylinder);
  EXPECT_EQ(cylinder->Description(), "Cylinder");
  cylinder->SetDescription("Drum");
  EXPECT_EQ(cylinder->Description(), "Drum");
  cylinder->SetDescription("Drum");
  // Two calls with the same text count as one change: the second finds nothing new and does not
  // notify.
  EXPECT_EQ(changes, 1);
  // An empty text is not kept as a description; it brings the type name back.
  cylinder->SetDescription("");
  EXPECT_EQ(cylinder->Description(), "Cylinder");
}

// Gives each import test its own scratch folder, a fresh list with the built-in shapes and a
// notice collector shared by the imports of that test.
class GeneralCargoModelImport : public ::testing::Test {
 protected:
  std::string WriteDae(const std::string& Name, const std::string& Text) {
    const std::string path = Folder.File(Name);
    // The stream is a temporary, closed at the end of this statement, so the text is completely
    // written before the path is handed to an importer.
    std::ofstream(path) << Text;
    return path;
  }
  // Compares the description and the number of points only. A test that relies on it needs a
  // starting model whose values differ from those of the files it then tries.
  void ExpectUnchanged(TNavoGeneralCargoModel& Model, const std::string& Description, int32_t Points) {
    EXPECT_EQ(Model.Description(), Description);
    EXPECT_EQ(Model.Surface().NumberOfPoints(), Points);
  }

  test::ScratchFolder Folder{"cargo_model"};
  TNavoGeneralCargoModelList List;
  TNavoNotices Notices;
};

// The upper-case extension of the file shows that the format is recognised whatever the case of
// its letters.
TEST_F(GeneralCargoModelImport, AColladaBoxIsCentredOnTheOrigin) {
  const std::string path = WriteDae("crate.DAE", test::TColladaBoxText{}.Text());
  TNavoGeneralCargoModel* model = List.NewModel();
  ASSERT_TRUE(model->ImportFromFile(path, nullptr, Notices));
  T3DCoordinate min, max;
  model->Extents(min, max);
  // The box (10, 0, 0)–(12, 2, 4) moved by minus its midpoint (11, 1, 2).
  EXPECT_NEAR(min.X, 10 - 11, 1e-6);
  EXPECT_NEAR(min.Y, 0 - 1, 1e-6);
  EXPECT_NEAR(min.Z, 0 - 2, 1e-6);
  EXPECT_NEAR(max.X, 12 - 11, 1e-6);
  EXPECT_NEAR(max.Y, 2 - 1, 1e-6);
  EXPECT_NEAR(max.Z, 4 - 2, 1e-6);
  EXPECT_EQ(model->Description(), "crate");
  EXPECT_EQ(model->Filename(), path);
  // The triangles of each side were merged into one face.
  EXPECT_EQ(model->Surface().NumberOfFaces(), 6);
  EXPECT_TRUE(model->Surface().Closed());
  // The model itself is in the list but does not count as its own equal.
  EXPECT_EQ(model->ModelExists(), nullptr);
}

// The import of a chosen file shows nothing: the equal model already in the list, the
// reader's notices and a refusal come back for the command to show and ask about.
TEST_F(GeneralCargoModelImport, ASecondImportOfTheSameFileFindsTheFirstModelAndShowsNothing) {
  const std::string path = WriteDae("crate.dae", test::TColladaBoxText{}.Text());
  TNavoGeneralCargoModel* first = List.NewModel();
  ASSERT_TRUE(first->ImportFromFile(path, nullptr, Notices));
  // From here on the texts shown and the cursor changes are recorded, so the checks further down
  // can prove that there were none.
  ScopedHeadlessUi ui;
  TNavoGeneralCargoModel* second = List.NewModel();
  TNavoCargoModelImport result = second->ImportGeometry(path);
  EXPECT_TRUE(result.Imported);
  EXPECT_TRUE(result.Error.empty());
  // Finding an equal model does not stop the import: the second model is filled as well, and the
  // caller decides which of the two to keep.
  EXPECT_EQ(result.EqualModel, first);
  // A unit that is no number is noted, not shown.
  test::TColladaBoxText badUnit;
  badUnit.Unit = "x";
  result = second->ImportGeometry(WriteDae("other.dae", badUnit.Text()));
  EXPECT_TRUE(result.Imported);
  EXPECT_EQ(result.EqualModel, nullptr);
  ASSERT_EQ(result.Notices.Items().size(), 1u);
  EXPECT_EQ(result.Notices.Items()[0].Text, "Invalid scale factor");
  // Another extension imports nothing.
  result = second->ImportGeometry(Folder.File("crate.obj"));
  // An unknown extension is told from a bad file by the empty error: both leave Imported false.
  // The .obj file was never written, so the extension is judged before a missing file could be
  // reported.
  EXPECT_FALSE(result.Imported);
  EXPECT_TRUE(result.Error.empty());
  EXPECT_TRUE(ui->ShownTexts().empty());
  EXPECT_TRUE(ui->CursorHistory.empty());
  // A box of another size with the same name is another model.
  test::TColladaBoxText larger;
  larger.Max = {13, 2, 4};
  // This overwrites the file the first model came from. Path and description are therefore the
  // same, and only the mesh, now 3 long instead of 2, can tell the models apart.
  WriteDae("crate.dae", larger.Text());
  TNavoGeneralCargoModel* third = List.NewModel();
  ASSERT_TRUE(third->ImportFromFile(path, nullptr, Notices));
  EXPECT_EQ(third->ModelExists(), nullptr);
}

TEST_F(GeneralCargoModelImport, AnExportedModelFileImportsAsTheSameMesh) {
  TNavoGeneralCargoModel* model = List.NewModel();
  test::TColladaBoxText box;
  // A turn about Z (0.8² + 0.6² = 1, so without scaling) and a shift by 1, 2, 3. The turned
  // corners are a harder test of the stored coordinates than an upright box.
  box.Matrix = "0.8 -0.6 0 1  0.6 0.8 0 2  0 0 1 3  0 0 0 1";
  ASSERT_TRUE(model->ImportFromFile(WriteDae("turned.dae", box.Text()), nullptr, Notices));
  // The given extension is replaced: the model is written to turned.klm, which is the name read
  // back below.
  ASSERT_TRUE(model->ExportToFile(Folder.File("turned.anything")));
  TNavoGeneralCargoModel* back = List.NewModel();
  ASSERT_TRUE(back->ImportFromFile(Folder.File("turned.klm"), nullptr, Notices));
  EXPECT_EQ(back->Description(), model->Description());
  // The file name stored in the model is that of the Collada source, not that of the .klm file it
  // was read from.
  EXPECT_EQ(back->Filename(), model->Filename());
  TNavoPolyMesh& a = model->Surface();
  TNavoPolyMesh& b = back->Surface();
  ASSERT_EQ(a.NumberOfPoints(), b.NumberOfPoints());
  ASSERT_EQ(a.NumberOfEdges(), b.NumberOfEdges());
  ASSERT_EQ(a.NumberOfFaces(), b.NumberOfFaces());
  // The points are compared by index, so both meshes are first brought into the same order. The
  // coordinates must then match exactly, without a tolerance.
  a.SortPoints();
  b.SortPoints();
  for (int32_t i = 0; i < a.NumberOfPoints(); ++i) EXPECT_EQ(a.Point(i)->Coordinate(), b.Point(i)->Coordinate()) << i;
  EXPECT_EQ(a.Closed(), b.Closed());
  EXPECT_NEAR(a.MaxVolume(), b.MaxVolume(), 1e-6);
  // The file is the compression marker and a compressed stream of version 438 (ordinal 128).
  TNavoFileBuffer file;
  file.LoadFromFile(Folder.File("turned.klm"));
  EXPECT_TRUE(file.Compressed());
  file.Decompress();
  EXPECT_EQ(file.Data()[0], 128);
  // A built-in shape writes nothing.
  EXPECT_TRUE(List.OfType(gcBox)->ExportToFile(Folder.File("box.klm")));
  // The export of a built-in shape still returns true, so the missing file is the only sign that
  // nothing was written.
  EXPECT_FALSE(std::filesystem::exists(Folder.File("box.klm")));
}

// Writes a model file from a model block built by Write, compressed unless Raw.
std::string WriteKlm(const test::ScratchFolder& Folder, const std::string& Name,
                     const std::function<void(TNavoFileBuffer&)>& Write, bool Compress = true) {
  TNavoFileBuffer buffer;
  // This sets the version the buffer works with. The version byte at the head of the file is not
  // written here; each Write function adds it itself.
  buffer.SetVersion(fv438);
  Write(buffer);
  if (Compress) buffer.Compress();
  const std::string path = Folder.File(Name);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns one.
  EXPECT_TRUE(buffer.SaveToFile(path));
  return path;
}

// Writes a whole model block in file order: version, type, description, source name, mesh. Corner
// becomes the X of the quad's second point, so with NaN there the block is well formed except for
// that one coordinate.
void WriteFlatMesh(TNavoFileBuffer& B, float Corner) {
  B.Add(fv438);
  B.Add(int32_t{gc3DModel});
  B.Add(std::string("flat"));
  B.Add(std::string("flat.dae"));
  TNavoPolyMesh mesh;
  mesh.AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {Corner, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh.SaveBinary(B);
}

// One good model takes all the bad files in turn. Each must be refused with an error that names
// its reason, and the model must still be the crate of 8 points afterwards.
TEST_F(GeneralCargoModelImport, BadModelFilesLeaveTheModelAsItWas) {
  TNavoGeneralCargoModel* model = List.NewModel();
  ASSERT_TRUE(model->ImportFromFile(WriteDae("crate.dae", test::TColladaBoxText{}.Text()), nullptr, Notices));
  ASSERT_TRUE(model->ExportToFile(Folder.File("good.klm")));
  TNavoFileBuffer good;
  good.LoadFromFile(Folder.File("good.klm"));
  // The damage is done to the decompressed bytes, where the position of each field is known.
  good.Decompress();
  const std::vector<uint8_t> plain(good.Data().begin(), good.Data().begin() + good.Count());

  // Writes the bytes exactly as given, with no marker or compression added. Binary mode keeps the
  // platform from translating line ends.
  const auto raw = [&](const std::string& Name, std::vector<uint8_t> Bytes) {
    const std::string path = Folder.File(Name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    return path;
  };
  std::vector<uint8_t> truncatedPlain(plain.begin(), plain.begin() + plain.size() / 2);
  std::vector<uint8_t> compressed;
  CompressStream(plain, compressed);
  std::vector<uint8_t> marker(kCompressionMarker, kCompressionMarker + kCompressionMarkerLength);
  std::vector<uint8_t> truncatedStream = marker;
  truncatedStream.insert(truncatedStream.end(), compressed.begin(), compressed.begin() + compressed.size() / 2);
  // A stream that claims two gigabytes of decoded data.
  std::vector<uint8_t> oversized = marker;
  // The first four bytes of the compressed stream hold the decoded length, lowest byte first. They
  // are replaced by 0x7FFFFFFF, or 2147483647, while the data after them stays as it was.
  oversized.insert(oversized.end(), {0xFF, 0xFF, 0xFF, 0x7F});
  oversized.insert(oversized.end(), compressed.begin() + 4, compressed.end());
  std::vector<uint8_t> later = plain;
  // The first byte is the version's ordinal: 128 in a good file, and 200 lies beyond it.
  later[0] = 200;
  std::vector<uint8_t> hugeCount = plain;
  // The point count follows version, type and the two strings.
  const size_t pointCount = 1 + 4 + 4 + std::string("crate").size() + 4 + model->Filename().size();
  // Sets the highest byte of the 32-bit count, stored lowest byte first: 8 points become
  // 0x7F000008, or 2130706440, far more than the remaining bytes can hold.
  hugeCount[pointCount + 3] = 0x7F;

  // Reason is a part of the expected message, not the whole of it. The paths are built with the
  // table, so all files exist before the first import is tried.
  const struct {
    const char* What;
    std::string Path;
    std::string Reason;
  } cases[] = {
      {"truncated plain", raw("a.klm", truncatedPlain), "damaged"},
      {"truncated stream", raw("b.klm", truncatedStream), "damaged"},
      {"oversized stream", raw("c.klm", oversized), "damaged"},
      {"later version", raw("d.klm", later), GetUserString(113)},
      {"point count beyond the data", raw("e.klm", hugeCount), "damaged"},
      {"empty file", raw("f.klm", {}), "empty"},
      {"a built-in shape", WriteKlm(Folder, "g.klm", [](TNavoFileBuffer& B) {
         // The block stops after the description, as a built-in shape stores no source name and no
         // mesh. It is the type that gets it refused.
         B.Add(fv438);
         B.Add(int32_t{gcBox});
         B.Add(std::string("box"));
       }), "no imported 3D model"},
      {"no faces", WriteKlm(Folder, "h.klm", [](TNavoFileBuffer& B) {
         // The type is right and the block complete, so the empty mesh is the only ground for
         // refusal.
         B.Add(fv438);
         B.Add(int32_t{gc3DModel});
         B.Add(std::string("none"));
         B.Add(std::string("none.dae"));
         TNavoPolyMesh().SaveBinary(B);
       }), "no geometry"},
      {"NaN coordinate", WriteKlm(Folder, "i.klm", [](TNavoFileBuffer& B) { WriteFlatMesh(B, std::nanf("")); }),
       "not a finite number"},
      {"no such file", Folder.File("missing.klm"), "missing.klm"},
      {"dae without geometry", WriteDae("j.dae", "<COLLADA></COLLADA>"), "no geometry"},
      {"dae with a NaN", WriteDae("k.dae", [] {
         test::TColladaBoxText b;
         b.Positions = "nan 0 0 1 0 0 0 1 0 1 1 0 0 0 1 1 0 1 0 1 1 1 1 1";
         return b.Text();
       }()), "not a finite number"},
      {"dae whose instances make too many faces", WriteDae("m.dae", test::InstanceTreeText(10, 10)),
       "The file m.dae cannot be imported: The file's instances would place 120000000000 faces"},
      {"dae with a declaration", WriteDae("l.dae", [] {
         test::TColladaBoxText b;
         b.Preamble = "<!DOCTYPE x [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>";
         return b.Text();
       }()), "document type"},
  };
  for (const auto& c : cases) {
    try {
      // The refusal must come as an exception: a call that returns, even with false, counts as
      // accepted.
      model->ImportFromFile(c.Path, nullptr, Notices);
      ADD_FAILURE() << c.What << ": accepted";
    } catch (const TNavoCargoModelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << c.What << ": " << e.what();
    }
    ExpectUnchanged(*model, "crate", 8);
  }
  // The import of a chosen file raises nothing and shows nothing: the reason comes back.
  ScopedHeadlessUi ui;
  const TNavoCargoModelImport result = model->ImportGeometry(Folder.File("a.klm"));
  EXPECT_FALSE(result.Imported);
  EXPECT_NE(result.Error.find("damaged"), std::string::npos) << result.Error;
  EXPECT_TRUE(ui->ShownTexts().empty());
  ExpectUnchanged(*model, "crate", 8);
}

TEST(GeneralCargoModelList, BuiltInShapesAreBuiltOnFirstUseAfterEveryClearAndRead) {
  TNavoGeneralCargoModelList list;
  // Workers asking for the same shape at once all get the one whole mesh.
  std::vector<int32_t> faces(4, 0);
  {
    std::vector<std::thread> workers;
    // Each worker writes only its own element of a vector sized beforehand, so the results need no
    // lock. What is tested is the first build of the sphere inside the list.
    for (size_t i = 0; i < faces.size(); ++i)
      workers.emplace_back([&list, &faces, i] { faces[i] = list.OfType(gcSphere)->Surface().NumberOfFaces(); });
    // All workers must be joined before the counts are read and before their thread objects are
    // destroyed.
    for (std::thread& w : workers) w.join();
  }
  EXPECT_EQ(faces, std::vector<int32_t>(4, 99 * 100));
  list.Clear();
  // Clear takes the built meshes away but not the shapes: asking for the box builds it anew.
  EXPECT_EQ(list.OfType(gcBox)->Surface().NumberOfFaces(), 6);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  list.SaveBinary(buffer);
  buffer.Reset();
  int32_t stored = 0;
  // The block starts with the number of models, which must be read off before the first model can
  // be.
  buffer.Load(stored);
  TNavoGeneralCargoModel cone(nullptr, gc3DModel);
  // Reads four stored models into the same object, each replacing the one before. The last is the
  // cone, which shows that a model created with another type takes on the stored type and its
  // mesh, even without a list.
  for (int32_t i = 0; i < 4; ++i) cone.LoadBinary(buffer);  // box, cylinder, sphere, cone
  EXPECT_EQ(cone.ShapeType(), gcCone);
  EXPECT_EQ(cone.Surface().NumberOfFaces(), 31);
}

TEST(GeneralCargoModelList, TheBlockKeepsImportedModelsAfterTheDefaults) {
  TNavoGeneralCargoModelList list;
  TNavoGeneralCargoModel* imported = list.NewModel();
  // A single triangle is enough to recognise the imported mesh after reading: it must come back
  // with one face.
  imported->Surface().AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  imported->SetDescription("plate");
  list.OfType(gcCone)->SetDescription("buoy");
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  list.SaveBinary(buffer);
  buffer.Reset();
  TNavoGeneralCargoModelList read;
  std::vector<TNavoGeneralCargoModel*> order;
  read.LoadBinary(buffer, nullptr, &order);
  ASSERT_EQ(read.Count(), 8);
  ASSERT_EQ(order.size(), 8u);
  // The order vector gives the model for each stored position, so indices kept elsewhere can be
  // turned into models. Here it matches the list: the seven shapes, then the imported one.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], read.Get(i));
  // A built-in shape is rebuilt from its type, but a description given to it is stored and read
  // back.
  EXPECT_EQ(read.OfType(gcCone)->Description(), "buoy");
  EXPECT_EQ(read.Get(7)->Description(), "plate");
  EXPECT_EQ(read.Get(7)->Surface().NumberOfFaces(), 1);
  EXPECT_FALSE(buffer.Error());
}

TEST(GeneralCargoModelList, AnUnknownShapeTypeReadsAsABoxWithAWarning) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  // A block made by hand: one model, of type 42, with a description. No source name or mesh
  // follows, which suits the box it is read as.
  buffer.Add(int32_t{1});
  buffer.Add(int32_t{42});
  buffer.Add(std::string("odd"));
  buffer.Reset();
  TNavoGeneralCargoModelList list;
  TNavoNotices notices;
  std::vector<TNavoGeneralCargoModel*> order;
  list.LoadBinary(buffer, &notices, &order);
  EXPECT_EQ(list.Count(), 7);
  ASSERT_EQ(order.size(), 1u);
  // The stored entry leads to the list's own box and adds no second one, so the count stays at
  // seven.
  EXPECT_EQ(order[0], list.OfType(gcBox));
  ASSERT_EQ(notices.Items().size(), 1u);
  // The notice names the unknown type number, so the user can see what was replaced.
  EXPECT_NE(notices.Items()[0].Text.find("42"), std::string::npos);
}

}  // namespace
}  // namespace navo
