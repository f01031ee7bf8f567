#include "dialogs/modelling/action_pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace navo {

namespace {

struct TActionPicture {
  std::string_view Name;
  std::array<std::string_view, 3> Layers;
};

// Bases are whole drawings; "g_" glyphs are the kind of data inside an import's or an
// export's page; "m_" marks sit in the lower right corner, m_in and m_out beside the page.
constexpr TActionPicture kPictures[] = {
    {"NewModel", {"doc", "m_plus"}},
    {"LoadFile", {"folder_open"}},
    {"FileSave", {"disk"}},
    {"FileSaveas", {"disk", "m_pen"}},
    {"ImportPart", {"page", "g_cube", "m_in"}},
    {"ImportIGES", {"page", "g_surface", "m_in"}},
    {"ImportNEF", {"page", "g_hull", "m_in"}},
    {"ImportMesh", {"page", "g_mesh", "m_in"}},
    {"ImportSurface", {"page", "g_pointgrid", "m_in"}},
    {"ImportHullFile", {"page", "g_section", "m_in"}},
    {"ImportChines", {"page", "g_chines", "m_in"}},
    {"ImportCarene", {"page", "g_stations", "m_in"}},
    {"ImportDXF", {"page", "g_faces", "m_in"}},
    {"ImportVRML", {"page", "g_globe", "m_in"}},
    {"ImportPolyCad", {"page", "g_polygon", "m_in"}},
    {"ImportOffsets", {"page", "g_table", "m_in"}},
    {"ImportSTL", {"page", "g_solid", "m_in"}},
    {"ImportCoordinates", {"page", "g_xyz", "m_in"}},
    {"ImportBackgroundImages", {"page", "g_image", "m_in"}},
    {"ImportMichletWaves", {"page", "g_waves", "m_in"}},
    {"ExportPart", {"page", "g_cube", "m_out"}},
    {"ExportIGES", {"page", "g_surface", "m_out"}},
    {"ExportIgesCurves", {"page", "g_curves", "m_out"}},
    {"ExportNEF", {"page", "g_hull", "m_out"}},
    {"ExportSEF", {"page", "g_patches", "m_out"}},
    {"ExportDXFFaces", {"page", "g_faces", "m_out"}},
    {"ExportDXF2DPolylines", {"page", "g_poly2d", "m_out"}},
    {"ExportDXF3DPolylines", {"page", "g_poly3d", "m_out"}},
    {"ExportDXFMastership", {"page", "g_stations", "m_out"}},
    {"ExportObj", {"page", "g_mesh", "m_out"}},
    {"ExportSTL", {"page", "g_solid", "m_out"}},
    {"ExportOffsets", {"page", "g_table", "m_out"}},
    {"ExportCoordinates", {"page", "g_xyz", "m_out"}},
    {"ExportMarkers", {"page", "g_markers", "m_out"}},
    {"ExportBackgroundImages", {"page", "g_image", "m_out"}},
    {"ExportTankMesh", {"page", "g_tank", "m_out"}},
    {"ExportCFDMesh", {"page", "g_flow", "m_out"}},
    {"ExportSeaway", {"page", "g_shipwave", "m_out"}},
    {"ExportMichlet", {"page", "g_waves", "m_out"}},
    {"ExportArchimedes", {"page", "g_section", "m_out"}},
    {"ExportGHS", {"page", "g_pointgrid", "m_out"}},
    {"Preferences", {"gear"}},
    {"RestoreBackup", {"history"}},
    {"OpenbackupLocation", {"folder_open", "m_clock"}},
    {"FileInfo", {"info"}},
    {"CloseFile", {"doc", "m_cross"}},
    {"ExitProgram", {"exit"}},
    {"EditProjectSettings", {"doc", "m_gear"}},
    {"Undo", {"undo"}},
    {"Redo", {"redo"}},
    {"Delete", {"trash"}},
    {"AddPoint", {"point", "m_plus"}},
    {"PointAlign", {"align"}},
    {"PointCollapse", {"point", "m_collapse"}},
    {"FairPoints", {"polyline_points", "m_fair"}},
    {"InsertPlane", {"plane_cut"}},
    {"LayerIntersection", {"layer_cut"}},
    {"CopyValues", {"point", "m_copy"}},
    {"PointsLock", {"point", "m_lock"}},
    {"PointsUnlock", {"point", "m_unlock"}},
    {"PointsUnlockAll", {"points", "m_unlock"}},
    {"PointFromMarkers", {"markers", "m_point"}},
    {"EdgeExtrude", {"extrude"}},
    {"ExtrudeCurved", {"extrude_curved"}},
    {"EdgeSplit", {"edge_split"}},
    {"EdgeCollapse", {"edge", "m_collapse"}},
    {"NewEdge", {"edge_insert"}},
    {"EdgeCrease", {"crease"}},
    {"NewFace", {"face", "m_plus"}},
    {"InvertFace", {"face_invert"}},
    {"NewCurve", {"curve", "m_plus"}},
    {"CurveFair", {"curve", "m_fair"}},
    {"ConvertToMarker", {"curve", "m_marker"}},
    {"ActiveLayerColor", {"layers", "m_palette"}},
    {"LayerAutoGroup", {"layers", "m_wand"}},
    {"NewLayer", {"layers", "m_plus"}},
    {"DeleteEmptyLayers", {"layers", "m_minus"}},
    {"LayerDialog", {"layers", "m_list"}},
    {"ClearUndo", {"history", "m_cross"}},
    {"ShowUndoHistory", {"history", "m_list"}},
    {"ShowControlNet", {"controlnet"}},
    {"ShowControlCurves", {"controlcurve"}},
    {"ShowInteriorEdges", {"interior_edges"}},
    {"BothSides", {"bothsides"}},
    {"ShowGrid", {"grid"}},
    {"ShowStations", {"stations"}},
    {"ShowButtocks", {"buttocks"}},
    {"ShowWaterlines", {"waterlines"}},
    {"ShowDiagonals", {"diagonals"}},
    {"ShowHydrostatics", {"hydro_features"}},
    {"ShowCriticalPoints", {"critical"}},
    {"ShowLeakPoints", {"critical", "m_drop"}},
    {"ShowFlowlines", {"flowlines"}},
    {"ShowNormals", {"normals"}},
    {"Showcurvature", {"curvature"}},
    {"ShowMarkers", {"markers"}},
    {"ShowMarkerPoints", {"marker_points"}},
    {"ShowTanks", {"tank"}},
    {"ShowSoundingPipes", {"tank_pipe"}},
    {"ShowTransparent", {"tank_transparent"}},
    {"ShowTankNames", {"tank", "m_tag"}},
    {"DecreaseCurvatureScale", {"curvature", "m_minus"}},
    {"IncreaseCurvatureScale", {"curvature", "m_plus"}},
    {"CheckModel", {"profile", "m_check"}},
    {"PutAtBaseline", {"baseline"}},
    {"RemoveNegative", {"remove_negative"}},
    {"ExtractCriticalPoints", {"critical", "m_plus"}},
    {"RemoveUnusedPoints", {"points", "m_cross"}},
    {"SubdivideControlNet", {"subdivide"}},
    {"KeelRudderWizard", {"keel", "m_wand"}},
    {"ImportMarkers", {"page", "g_markers", "m_in"}},
    {"DeleteMarkers", {"markers", "m_cross"}},
    {"AddBox", {"box", "m_plus"}},
    {"AddCylinder", {"cylinder", "m_plus"}},
    {"InterrogateSurface", {"surface", "m_lens"}},
    {"EditCriteria", {"criteria", "m_pen"}},
    {"ScaleModel", {"scale"}},
    {"MoveModel", {"move"}},
    {"RotateModel", {"rotate"}},
    {"MirrorFace", {"mirror"}},
    {"HullformTransformation", {"transform_hull"}},
    {"EditTanks", {"tank", "m_pen"}},
    {"ViewTankArrangement", {"arrangement"}},
    {"ViewTanklist", {"tank", "m_list"}},
    {"TankCalibration", {"tank_sounding"}},
    {"EditLoadingConditions", {"loadcase"}},
    {"WindSilhouettes", {"windsilhouette"}},
    {"WindmomentCalculate", {"windmoment"}},
    {"ContainerArrangement", {"containers"}},
    {"IntersectionDialog", {"intersections"}},
    {"ShowLinesplan", {"linesplan"}},
    {"DesignHydrostatics", {"design_hydro"}},
    {"HydrostaticsDialog", {"hydro_curves"}},
    {"InclinedHydrostatics", {"heeled"}},
    {"DraftReadings", {"draftmarks"}},
    {"WaveAnimation", {"waves", "m_play"}},
    {"EditCriticalPoints", {"critical", "m_pen"}},
    {"CrossCurves", {"crosscurves"}},
    {"MaxVCG", {"maxvcg"}},
    {"GrainParticulars", {"grain"}},
    {"DevelopLayers", {"develop"}},
    {"ViewResistance", {"resistance"}},
    {"DamageStability", {"damage"}},
    {"ProbDamStab", {"damage", "m_percent"}},
    {"ProbOiloutflow", {"oilspill"}},
    {"SelectAll", {"select"}},
    {"DeselectAll", {"select", "m_cross"}},
    {"NewWindow", {"window", "m_plus"}},
    {"TileWindow", {"tile"}},
    {"CascadeWindow", {"cascade"}},
    {"CheckForUpdates", {"update"}},
    {"ViewBodyplan", {"bodyplan"}},
    {"ViewProfile", {"profile"}},
    {"Viewplan", {"plan"}},
    {"ViewPerspective", {"perspective"}},
    {"ZoomExtents", {"zoom_extents"}},
    {"ShadeWireframe", {"ball_wire"}},
    {"ShadeFlat", {"ball_shade"}},
    {"ShadeDevelopable", {"ball_develop"}},
    {"ShadeZebra", {"ball_zebra"}},
    {"ShadeCurvature", {"ball_curvature"}},
    {"ShadeEnvironment", {"ball_environment"}},
    // Submenus and the plain items of the menus.
    {">Import", {"page", "m_in"}},
    {">Export", {"page", "m_out"}},
    {">RecentFiles", {"doc", "m_clock"}},
    {">Point", {"point"}},
    {">Edge", {"edge"}},
    {">Face", {"face"}},
    {">Curve", {"curve"}},
    {">Layer", {"layers"}},
    {">UndoHistory", {"history", "m_clock"}},
    {">Markers", {"marker_points", "m_list"}},
    {">Toolbars", {"toolbars"}},
    {"@Help", {"help"}},
    {"@About...", {"about"}},
};

// Draws the drawings of one picture over one another; disabled, the whole picture at a
// third of its strength. The drawings are read once; pixmaps are kept per size and mode.
class TLayeredSvgIconEngine : public QIconEngine {
 public:
  explicit TLayeredSvgIconEngine(std::vector<std::shared_ptr<QSvgRenderer>> Layers) : FLayers(std::move(Layers)) {}

  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    Painter->drawPixmap(Rect, pixmap(Rect.size(), Mode, State));
  }

  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    const std::pair<std::pair<int, int>, int> key{{Size.width(), Size.height()}, static_cast<int>(Mode)};
    if (const auto found = FPixmaps.find(key); found != FPixmaps.end()) return found->second;
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (Mode == QIcon::Disabled) {
      // Faded as one picture: layer by layer, overlapping strokes would add up again.
      painter.setOpacity(0.35);
      painter.drawPixmap(0, 0, pixmap(Size, QIcon::Normal, State));
    } else {
      for (const auto& layer : FLayers) layer->render(&painter, QRectF(image.rect()));
    }
    painter.end();
    return FPixmaps[key] = QPixmap::fromImage(image);
  }

  QIconEngine* clone() const override { return new TLayeredSvgIconEngine(FLayers); }
  QString key() const override { return QStringLiteral("NavoLayeredSvg"); }

 private:
  std::vector<std::shared_ptr<QSvgRenderer>> FLayers;
  std::map<std::pair<std::pair<int, int>, int>, QPixmap> FPixmaps;
};

}  // namespace

std::span<const std::string_view> ActionPictureLayers(std::string_view Name) {
  const auto* found = std::find_if(std::begin(kPictures), std::end(kPictures),
                                   [Name](const TActionPicture& p) { return p.Name == Name; });
  if (found == std::end(kPictures)) return {};
  const auto used = std::find(found->Layers.begin(), found->Layers.end(), std::string_view());
  return {found->Layers.data(), static_cast<size_t>(used - found->Layers.begin())};
}

QString ActionDrawingResource(std::string_view Drawing) {
  return QStringLiteral(":/dialogs/modelling/icons/") +
         QString::fromUtf8(Drawing.data(), static_cast<int>(Drawing.size())) + QStringLiteral(".svg");
}

QIcon ActionPicture(std::string_view Name) {
  std::vector<std::shared_ptr<QSvgRenderer>> layers;
  for (std::string_view drawing : ActionPictureLayers(Name)) {
    auto renderer = std::make_shared<QSvgRenderer>(ActionDrawingResource(drawing));
    if (renderer->isValid()) layers.push_back(std::move(renderer));
  }
  if (layers.empty()) return {};
  return QIcon(new TLayeredSvgIconEngine(std::move(layers)));
}

QIcon ProgramPicture() { return ActionPicture("@About..."); }

}  // namespace navo
