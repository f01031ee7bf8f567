// render_pictures OUTPUT_FOLDER: renders the sample scene (sphere, two-coloured box,
// translucent plane, labelled axes) in wireframe and shaded modes, in perspective and
// in profile, and writes one PNG per picture.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/qt/qt_canvas.h"
#include "render/sample_scene.h"
#include "render/viewport.h"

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
    viewport.OnRequestExtents = [&](navo::TNavoViewport&, navo::T3DCoordinate& min, navo::T3DCoordinate& max) {
      min = scene.Min();
      max = scene.Max();
    };
    viewport.OnRedraw = [&](navo::TNavoViewport& v) { scene.Draw(v); };
    viewport.SetClientSize(800, 600);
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
  return 0;
}
