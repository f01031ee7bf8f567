// The four cutting families of the CFD panel mesh on the test hull, drawn in perspective
// and written as PNGs to the build folder (cfd_mesh_<family>.png) for looking at.
#include <gtest/gtest.h>

#include <string>

#include "geometry/mesh/poly_mesh.h"
#include "picture_files.h"
#include "render/viewport.h"
#include "support/test_hull.h"

namespace navo {
namespace {

// Each family gets its own mesh on the one ship, and the redraw handler draws that mesh alone, so
// the pixel count can't be met by the hull or by a mesh from an earlier row.
TEST(CFDMeshPictures, FourFamiliesOnTheTestHull) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  struct TRow {
    const char* Name;
    TNavoCFDMeshMethod Method;
  };
  for (const TRow& row : {TRow{"stations", mmStations}, TRow{"waterlines", mmWaterlines},
                          TRow{"radiating_forward", mmRadiatingForw}, TRow{"radiating_aft", mmRadiatingAft}}) {
    SCOPED_TRACE(row.Name);
    TNavoCFDMesh& mesh = *ship.AddCFDMesh();
    mesh.SetForwardLocation(test::kTestHullLength);
    mesh.SetTop(test::kTestHullDraft);
    mesh.SetMethod(row.Method);
    mesh.SetColCount(30);
    mesh.SetRowCount(10);
    mesh.SetColor(RGBColor(0, 0, 160));
    // Rebuild must succeed before anything is drawn; a failure ends the whole test here, so the
    // later families are not pictured either.
    ASSERT_TRUE(mesh.Rebuild()) << mesh.BuildMessage();
    TNavoViewport view;
    // The extents come from the hull's dimensions rather than from the mesh, which frames all four
    // pictures alike and lets them be compared.
    view.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
      Min = MakePoint(0, -test::kTestHullBeam / 2, 0);
      Max = MakePoint(test::kTestHullLength, test::kTestHullBeam / 2, test::kTestHullDepth);
    };
    view.OnRedraw = [&](TNavoViewport& Sender) { mesh.Draw(Sender); };
    view.SetWallpaperMode(wmSolid);
    view.SetViewType(fvPerspective);
    view.SetAngle(-35);
    view.SetElevation(-25);
    view.SetViewportMode(vmWireFrame);
    view.SetClientSize(900, 500);
    view.ZoomExtents();
    TBitmap picture = view.RenderToBitmap(900, 500);
    // Only pixels exactly equal to the mesh colour count.
    EXPECT_GT(test::PixelsOfColor(picture, RGBColor(0, 0, 160)), 2000);
    EXPECT_TRUE(test::SavePicture(picture, std::string("cfd_mesh_") + row.Name));
  }
}

}  // namespace
}  // namespace navo
