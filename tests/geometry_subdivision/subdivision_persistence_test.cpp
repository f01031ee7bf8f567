// Binary records of control points, edges, faces, curves and layers: written and read
// back, and records that name missing points rejected without changing the surface.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/file_buffer.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"

namespace navo {
namespace {

// Saves a creased box with a control curve, reads it into a second surface, then refines both and
// compares them. The version steers which fields survive, so the expectations on the fields depend
// on it.
TEST(SubdivisionPersistence, ElementsRoundTripAtOldAndNewVersions) {
  ScopedHeadlessUi headless;
  for (TNavoFileVersion version : {fv195, fv260, fv299, CurrentFileVersion}) {
    TNavoSubdivisionSurface s;
    testnets::TNet cube = testnets::Cube(1, 2, 3);
    cube.Creases = {{0, 1}};
    testnets::Build(s, cube);
    s.GetControlPoint(5)->SetLocked(true);
    s.GetControlPoint(6)->SetSelected(true);
    s.GetLayer(0)->SetName("Hull");
    s.GetLayer(0)->Thickness = 0.012f;
    s.GetLayer(0)->AlphaBlend = 200;
    auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&s);
    // Points 0, 1 and 3 follow two existing edges of the box, 0-1 and 1-3. The curve is not set on
    // those edges here, yet the loaded edge 0-1 must know its curve further down, so that link has
    // to come from loading.
    for (int32_t i : {0, 1, 3}) curve->AddPoint(s.GetControlPoint(i));
    s.AddControlCurve(std::move(curve));

    TNavoFileBuffer buffer;
    buffer.SetVersion(version);
    // Edges, faces and curves name their points by index, so the points must be written, and read
    // back, before them.
    s.GetLayer(0)->SaveBinary(buffer);
    for (const auto& p : s.ControlPoints()) p->SaveBinary(buffer);
    for (const auto& e : s.ControlEdges()) e->SaveBinary(buffer);
    for (const auto& f : s.ControlFaces()) f->SaveBinary(buffer);
    s.GetControlCurve(0)->SaveBinary(buffer);

    TNavoFileBuffer reading;
    reading.Add(buffer.ValidBytes());
    // The version is set by hand on both buffers and has to match, since it decides which fields a
    // record holds.
    reading.SetVersion(version);
    reading.Reset();
    TNavoSubdivisionSurface t;
    t.GetLayer(0)->LoadBinary(reading);
    // The element records are read without a count before them, so the loops supply it: 8 points
    // and 6 faces for a box.
    for (int32_t i = 0; i < 8; ++i) t.AddControlPoint()->LoadBinary(reading);
    for (int32_t i = 0; i < s.NumberOfControlEdges(); ++i) {
      auto edge = std::make_unique<TNavoSubdivisionControlEdge>(&t);
      edge->SetControlEdge(true);
      // Loaded before it is adopted, so a record that throws leaves the element with its
      // unique_ptr and out of the surface's list.
      edge->LoadBinary(reading);
      t.AdoptControlEdge(std::move(edge));
    }
    for (int32_t i = 0; i < 6; ++i) {
      auto face = std::make_unique<TNavoSubdivisionControlFace>(&t);
      face->LoadBinary(reading);
      t.AdoptControlFace(std::move(face));
    }
    auto loaded = std::make_unique<TNavoSubdivisionControlCurve>(&t);
    loaded->LoadBinary(reading);
    t.AddControlCurve(std::move(loaded));
    EXPECT_FALSE(reading.Error());
    t.SetInitialized(true);

    EXPECT_EQ(t.GetLayer(0)->Name(), "Hull");
    EXPECT_EQ(t.GetLayer(0)->Thickness, version >= fv191 ? 0.012f : 0.0f);
    EXPECT_EQ(t.GetLayer(0)->AlphaBlend, version >= fv260 ? 200 : 255);
    // A lock is kept from fv198 on, so at fv195 point 5 comes back unlocked.
    EXPECT_EQ(t.GetControlPoint(5)->Locked(), version >= fv198);
    EXPECT_TRUE(t.GetControlPoint(6)->Selected());
    EXPECT_EQ(t.GetControlPoint(0)->VertexType(), s.GetControlPoint(0)->VertexType());
    EXPECT_TRUE(t.EdgeExists(t.GetControlPoint(0), t.GetControlPoint(1))->Crease());
    EXPECT_EQ(t.GetControlCurve(0)->NumberOfControlPoints(), 3);
    EXPECT_EQ(t.EdgeExists(t.GetControlPoint(0), t.GetControlPoint(1))->Curve(), t.GetControlCurve(0));
    s.SetDesiredSubdivisionLevel(2);
    t.SetDesiredSubdivisionLevel(2);
    s.Rebuild();
    t.Rebuild();
    // Fatal on a mismatch, because the loop indexes both lists. Points are compared exactly and by
    // position, so the order of refinement must agree too.
    ASSERT_EQ(s.Points().size(), t.Points().size());
    for (size_t i = 0; i < s.Points().size(); ++i) {
      EXPECT_EQ(s.Points()[i]->Coordinate().X, t.Points()[i]->Coordinate().X);
      EXPECT_EQ(s.Points()[i]->Coordinate().Z, t.Points()[i]->Coordinate().Z);
    }
    EXPECT_TRUE(headless->Shown.empty());
  }
}

TEST(SubdivisionPersistence, RecordsNamingMissingPointsAreRejectedWithoutChange) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(1, 1));
  const int32_t edges = s.NumberOfControlEdges();
  // One number for all links held by the points. Each of the 4 corners has 2 edges and 1 face,
  // giving 4 * (2 + 10) = 48; a single leftover edge would make it 49, a leftover face 58.
  auto pointEdges = [&] {
    int32_t n = 0;
    for (const auto& p : s.ControlPoints()) n += p->NumberOfEdges() + 10 * p->NumberOfFaces();
    return n;
  };
  const int32_t before = pointEdges();
  struct TRecord {
    const char* What;
    std::function<void(TNavoFileBuffer&)> Write;
    std::function<void(TNavoFileBuffer&)> Read;
  };
  // Valid indices are 0 to 3. Every record names a good point before the bad one (7, -5 or 99), so
  // a loader that linked points as it read would leave a trace in the count.
  const TRecord records[] = {
      {"edge", [](TNavoFileBuffer& b) { b.Add(int32_t{1}); b.Add(int32_t{7}); b.Add(false); b.Add(false); },
       [&](TNavoFileBuffer& b) { TNavoSubdivisionControlEdge e(&s); e.LoadBinary(b); }},
      {"face", [](TNavoFileBuffer& b) { b.Add(uint8_t{3}); b.Add(int32_t{0}); b.Add(int32_t{1}); b.Add(int32_t{-5}); b.Add(int32_t{0}); b.Add(false); },
       [&](TNavoFileBuffer& b) { TNavoSubdivisionControlFace f(&s); f.LoadBinary(b); }},
      {"curve", [](TNavoFileBuffer& b) { b.Add(int32_t{2}); b.Add(int32_t{0}); b.Add(int32_t{99}); b.Add(false); },
       [&](TNavoFileBuffer& b) { TNavoSubdivisionControlCurve c(&s); c.LoadBinary(b); }},
  };
  for (const TRecord& r : records) {
    TNavoFileBuffer b;
    b.SetVersion(CurrentFileVersion);
    r.Write(b);
    b.Reset();
    // The element is a local of Read and is gone once the exception arrives, so the counts below
    // cover its destruction as well.
    EXPECT_THROW(r.Read(b), TNavoGeometryError) << r.What;
    EXPECT_EQ(s.NumberOfControlEdges(), edges);
    EXPECT_EQ(pointEdges(), before) << r.What;
  }
  // Refining visits the links again and must still split the one quadrilateral into four.
  s.Rebuild();
  EXPECT_EQ(s.NumberOfFaces(), 4);
}

}  // namespace
}  // namespace navo
