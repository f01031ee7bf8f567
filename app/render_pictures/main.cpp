// render_pictures OUTPUT_FOLDER: renders the sample scene (sphere, two-coloured box,
// translucent plane, labelled axes) in wireframe and shaded modes, in perspective and
// in profile, and the test hull in each built-in environment map from two sides; one
// PNG per picture.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/qt/qt_canvas.h"
#include "render/environment_map_pictures.h"
#include "render/sample_scene.h"
#include "render/viewport.h"

namespace {

// The viewport shows the sample scene at 800 × 600.
void ShowScene(navo::TNavoViewport& Viewport, const navo::TSampleScene& Scene) {
  Viewport.OnRequestExtents = [&Scene](navo::TNavoViewport&, navo::T3DCoordinate& min, navo::T3DCoordinate& max) {
    min = Scene.Min();
    max = Scene.Max();
  };
  Viewport.OnRedraw = [&Scene](navo::TNavoViewport& v) { Scene.Draw(v); };
  Viewport.SetClientSize(800, 600);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  navo::InstallQtBitmapCanvas();
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(folder);
  const navo::TSampleScene scene;
  struct TPicture {
    const char* Name;
    navo::TNavoViewType View;
    navo::TNavoViewportMode Mode;
  } pictures[] = {{"perspective_wireframe", navo::fvPerspective, navo::vmWireFrame},
                  {"perspective_shaded", navo::fvPerspective, navo::vmShade},
                  {"profile_shaded", navo::fvProfile, navo::vmShade},
                  {"plan_shaded", navo::fvPlan, navo::vmShade}};
  for (const TPicture& picture : pictures) {
    navo::TNavoViewport viewport;
    ShowScene(viewport, scene);
    viewport.SetViewType(picture.View);
    if (picture.View == navo::fvPerspective) {
      viewport.SetAngle(-125);
      viewport.SetElevation(25);
    }
    viewport.SetViewportMode(picture.Mode);
    viewport.SetShowAxis(true);
    viewport.SetShowAxisText(true);
    viewport.ZoomExtents();
    navo::TBitmap bitmap = viewport.RenderToBitmap(800, 600);
    const std::filesystem::path file = folder / (std::string(picture.Name) + ".png");
    if (!navo::BitmapImage(bitmap).save(QString::fromStdString(file.string()))) {
      std::fprintf(stderr, "render_pictures: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  const navo::TSampleMesh hull = navo::HullMesh(10.0f, 2.0f, 1.0f, 80, 24);
  for (const char* map : navo::kEnvironmentMapNames) {
    for (const float angle : {-125.0f, -60.0f}) {
      navo::TNavoViewport viewport;
      viewport.OnRequestExtents = [](navo::TNavoViewport&, navo::T3DCoordinate& min, navo::T3DCoordinate& max) {
        min = {-5.0f, -1.0f, 0.0f};
        max = {5.0f, 1.0f, 1.0f};
      };
      viewport.OnRedraw = [&](navo::TNavoViewport& v) {
        const auto& p = hull.Points;
        const auto& n = hull.Normals;
        for (const auto& t : hull.Triangles)
          v.ShadeTriangle_EnvMap(p[t[0]], p[t[1]], p[t[2]], n[t[0]], n[t[1]], n[t[2]], 0, 255);
      };
      viewport.SetClientSize(800, 450);
      viewport.SetViewType(navo::fvPerspective);
      viewport.SetAngle(angle);
      viewport.SetElevation(20);
      viewport.SetViewportMode(navo::vmEnvironmentMap);
      viewport.EnvironmentMap().LoadResource(map);
      viewport.ZoomExtents();
      navo::TBitmap bitmap = viewport.RenderToBitmap(800, 450);
      const std::filesystem::path file =
          folder / ("hull_" + std::string(map) + "_" + std::to_string(static_cast<int>(-angle)) + ".png");
      if (!navo::BitmapImage(bitmap).save(QString::fromStdString(file.string()))) return 1;
      std::printf("%s\n", file.c_str());
    }
    navo::TBitmap picture = navo::BuiltInEnvironmentMap(map);
    navo::BitmapImage(picture).save(QString::fromStdString((folder / ("map_" + std::string(map) + ".png")).string()));
  }
  // The sample scene in profile over a grid picture whose lines fall on whole model
  // units, white made transparent, the rest half blended.
  {
    navo::TBitmap grid(240, 160);
    grid.Fill(navo::clWhite);
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 240; ++x)
        if (x % 20 == 0 || x % 20 == 19 || y % 20 == 9 || y % 20 == 10) grid.SetPixel(x, y, navo::RGBColor(20, 40, 160));
    navo::TNavoViewport viewport;
    ShowScene(viewport, scene);
    viewport.SetViewType(navo::fvProfile);
    viewport.SetViewportMode(navo::vmShade);
    viewport.BackgroundImage().AssignData(&grid, navo::fvProfile, {100, 90}, 0.05f, 0.05f, true, navo::clWhite, -1,
                                          160, 100, 10, true, false);
    viewport.ZoomExtents();
    navo::TBitmap bitmap = viewport.RenderToBitmap(800, 600);
    navo::BitmapImage(bitmap).save(QString::fromStdString((folder / "profile_background.png").string()));
  }
  return 0;
}
