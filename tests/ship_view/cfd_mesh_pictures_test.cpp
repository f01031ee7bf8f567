// The four cutting families of the CFD panel mesh on the test hull, drawn in perspective
// and written as PNGs to the build folder (cfd_mesh_<family>.png) for looking at.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "geometry/mesh/poly_mesh.h"
#include "platform/qt/qt_canvas.h"
#include "render/viewport.h"
#include "support/test_hull.h"

namespace navo {
namespace {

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
    ASSERT_TRUE(mesh.Rebuild()) << mesh.BuildMessage();
    TNavoViewport view;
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
    int32_t drawn = 0;
    for (int32_t y = 0; y < picture.Height(); ++y)
      for (int32_t x = 0; x < picture.Width(); ++x) drawn += picture.Pixel(x, y) == RGBColor(0, 0, 160);
    EXPECT_GT(drawn, 2000);
    const std::string path = std::string(NAVO_BINARY_DIR) + "/cfd_mesh_" + row.Name + ".png";
    EXPECT_TRUE(BitmapImage(picture).save(QString::fromStdString(path), "PNG"));
  }
}

}  // namespace
}  // namespace navo
