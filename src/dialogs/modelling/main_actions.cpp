#include "dialogs/modelling/main_actions.h"

#include <algorithm>

#include "exchange/update/update_settings.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr TNavoActionInfo kActions[] = {
    {"NewModel", "New...", "Start a new model.", "Ctrl+N", false},
    {"LoadFile", "Open...", "Open an existing model.", "Ctrl+O", false},
    {"FileSave", "Save", "Save the model.", "Ctrl+S", false},
    {"FileSaveas", "Save as...", "Save the model under a new name.", "", false},
    {"ImportPart", "Part...", "Add the faces of a part file to the model.", "", false},
    {"ImportIGES", "IGES...", "Import surfaces from an IGES file.", "", false},
    {"ImportNEF", "NEF file...", "Import a NEF (Native Vantrelia format) hull.", "", false},
    {"ImportMesh", "Calculation mesh...", "Import a calculation mesh.", "", false},
    {"ImportSurface", "Surface...", "Loft a hull through the curves of a 3D text file: the surface passes through their points.", "", false},
    {"ImportHullFile", "Carlson .hul file...", "Import a Carlson .hul file.", "", false},
    {"ImportChines", "Chines...", "Build a hull from chines read from a file.", "", false},
    {"ImportCarene", "Carene XYZ file...", "Import a Carene XYZ file.", "", false},
    {"ImportDXF", "DXF faces", "Read a DXF file and list its layers and entities; the model is not changed.", "", false},
    {"ImportVRML", "VRML...", "Import a VRML mesh.", "", false},
    {"ImportPolyCad", "PolyCad", "Import a PolyCad file.", "", false},
    {"ImportOffsets", "Table of offsets...", "Build a hull on a table of offsets: its offsets become the control net, so the surface lies just inside them (Surface... passes through them).", "", false},
    {"ImportSTL", "STL...", "Import an STL mesh.", "", false},
    {"ImportCoordinates", "Coordinates...", "Add the points of a coordinate file to the hull as loose control points.", "", false},
    {"ImportBackgroundImages", "Background images...", "Import background images.", "", false},
    {"ImportMichletWaves", "Michlet waves...", "Import the wave elevations of a Michlet run.", "", false},
    {"ExportPart", "Part...", "Save the selected faces as a part file.", "", false},
    {"ExportIGES", "IGES surfaces...", "Export the surface to an IGES file.", "", false},
    {"ExportIgesCurves", "IGES curves...", "Export the intersection curves to an IGES file.", "", false},
    {"ExportNEF", "NEF...", "Export the model as a NEF file.", "", false},
    {"ExportSEF", "SEF...", "Export the model as a SEF file.", "", false},
    {"ExportDXFFaces", "DXF 3D mesh...", "Export the surface as a DXF 3D mesh.", "", false},
    {"ExportDXF2DPolylines", "DXF 2D Polylines...", "Export the intersections as DXF 2D polylines.", "", false},
    {"ExportDXF3DPolylines", "DXF 3D Polylines...", "Export the intersections as DXF 3D polylines.", "", false},
    {"ExportDXFMastership", "Mastership DXF...", "Export the stations as a Mastership DXF file.", "", false},
    {"ExportObj", "Wavefront file (Obj)...", "Export the surface as a Wavefront OBJ file.", "", false},
    {"ExportSTL", "STL...", "Export the surface as an STL file.", "", false},
    {"ExportOffsets", "Offsets...", "Export a table of offsets.", "", false},
    {"ExportCoordinates", "Coordinates...", "Export the coordinates of the intersections.", "", false},
    {"ExportMarkers", "Export markers", "Export the markers to a file.", "", false},
    {"ExportBackgroundImages", "Background images...", "Export the background images.", "", false},
    {"ExportTankMesh", "External tank", "Export the hull as an external tank.", "", false},
    {"ExportCFDMesh", "CFD meshes...", "Export the CFD meshes.", "", false},
    {"ExportSeaway", "Octopus", "Export the stations for Octopus.", "", false},
    {"ExportMichlet", "Michlet...", "Write a Michlet input file.", "", false},
    {"ExportArchimedes", "Archimedes...", "Export the stations for Archimedes.", "", false},
    {"ExportGHS", "GHS...", "Export the hull as a GHS geometry file.", "", false},
    {"Preferences", "Preferences...", "Change the preferences.", "", false},
    {"RestoreBackup", "Restore backup", "Open the automatic backup of the model.", "", false},
    {"OpenbackupLocation", "Open backup location", "Show the folder of the automatic backups.", "", false},
    {"FileInfo", "Info...", "Show information about the model file.", "", false},
    {"CloseFile", "Close", "Close the model.", "", false},
    {"ExitProgram", "Exit", "Quit Vantrelia", "Ctrl+Q", false},
    {"EditProjectSettings", "Project settings...", "Change the settings of the project.", "", false},
    {"Undo", "Undo", "Undo the last change.", "Ctrl+Z", false},
    {"Redo", "Redo", "Redo the last undone change.", "Ctrl+Y", false},
    {"Delete", "Delete", "Delete all selected items.", "Del", false},
    {"AddPoint", "Add", "Add a new control point.", "", false},
    {"PointAlign", "Align", "Align the selected points on a straight line.", "", false},
    {"PointCollapse", "Collapse", "Remove the selected points, joining their faces.", "", false},
    {"FairPoints", "Fair points", "Fair the selected points.", "", false},
    {"InsertPlane", "Plane intersection...", "Insert points where a plane cuts the control net.", "", false},
    {"LayerIntersection", "Intersect layers...", "Insert points where two layers intersect.", "", false},
    {"CopyValues", "Copy values", "Copy a coordinate from one point to the other selected points.", "", false},
    {"PointsLock", "Lock points", "Lock the selected points.", "", false},
    {"PointsUnlock", "Unlock points", "Unlock the selected points.", "", false},
    {"PointsUnlockAll", "Unlock all points", "Unlock all points.", "", false},
    {"PointFromMarkers", "From markers", "Create control points from the selected markers.", "", false},
    {"EdgeExtrude", "Extrude...", "Extrude the selected boundary edges.", "", false},
    {"ExtrudeCurved", "Extrude curved...", "Extrude the selected edges along a curve.", "", false},
    {"EdgeSplit", "Split", "Split the selected edges in two.", "", false},
    {"EdgeCollapse", "Collapse", "Remove the selected edges, joining their faces.", "", false},
    {"NewEdge", "Insert", "Insert an edge between two selected points of one face.", "", false},
    {"EdgeCrease", "Crease", "Toggle the crease of the selected edges.", "", false},
    {"NewFace", "New", "Create a face through the selected points.", "", false},
    {"InvertFace", "Invert", "Invert the normals of the selected faces.", "", false},
    {"NewCurve", "New", "Create a control curve along the selected edges.", "", false},
    {"CurveFair", "Fair", "Fair the selected control curves.", "", false},
    {"ConvertToMarker", "Convert to marker", "Convert the selected control curves to markers.", "", false},
    {"ActiveLayerColor", "Active layer color", "Change the color of the active layer.", "", false},
    {"LayerAutoGroup", "Auto group", "Group the faces into layers bounded by crease edges.", "", false},
    {"NewLayer", "New", "Create a new layer.", "", false},
    {"DeleteEmptyLayers", "Delete empty", "Delete all layers that hold no faces.", "", false},
    {"LayerDialog", "Dialog...", "Edit the layers of the model.", "", false},
    {"ClearUndo", "Clear", "Clear the undo history.", "", false},
    {"ShowUndoHistory", "Browse...", "Browse the undo history.", "", false},
    {"ShowControlNet", "Control net", "Toggle the control net visibility on or off.", "", true},
    {"ShowControlCurves", "Control curves", "Toggle control curves visibility on or off.", "", true},
    {"ShowInteriorEdges", "Interior edges", "Toggle interior edges visibility on or off.", "", true},
    {"BothSides", "Show both sides", "Show both sides of the hull or one side only.", "", true},
    {"ShowGrid", "Grid", "Toggle the grid visibility on or off.", "", true},
    {"ShowStations", "Stations", "Toggle stations visibility on or off.", "", true},
    {"ShowButtocks", "Buttocks", "Toggle buttocks visibility on or off.", "", true},
    {"ShowWaterlines", "Waterlines", "Toggle waterlines visibility on or off.", "", true},
    {"ShowDiagonals", "Diagonals", "Toggle diagonals visibility on or off.", "", true},
    {"ShowHydrostatics", "Hydrostatic features", "Toggle hydrostatic features visibility on or off.", "", true},
    {"ShowCriticalPoints", "Critical points", "Toggle critical points visibility on or off.", "", true},
    {"ShowLeakPoints", "Leak points only", "Show only the leak points among the critical points.", "", true},
    {"ShowFlowlines", "Flowlines", "Toggle flowlines visibility on or off.", "", true},
    {"ShowNormals", "Normals", "Toggle the normals of selected faces on or off.", "", true},
    {"Showcurvature", "Curvature", "Toggle the curvature plots on or off.", "", true},
    {"ShowMarkers", "Markers", "Toggle markers visibility on or off.", "", true},
    {"ShowMarkerPoints", "Marker points", "Toggle the points of the markers on or off.", "", true},
    {"ShowTanks", "Tanks", "Toggle tanks visibility on or off.", "", true},
    {"ShowSoundingPipes", "Sounding pipes", "Toggle sounding pipes visibility on or off.", "", true},
    {"ShowTransparent", "Transparent tanks", "Show the tanks transparent or solid.", "", true},
    {"ShowTankNames", "Tank names", "Toggle tank names visibility on or off.", "", true},
    {"DecreaseCurvatureScale", "Decr. curvature scale", "Decrease the scale of the curvature plots.", "", false},
    {"IncreaseCurvatureScale", "Incr. curvature scale", "Increase the scale of the curvature plots.", "", false},
    {"CheckModel", "Check model", "Check the model for errors.", "", false},
    {"PutAtBaseline", "Move to baseline", "Move the hull so that its lowest point lies on the baseline.", "", false},
    {"RemoveNegative", "Remove negative", "Remove all faces on the negative side of the centreplane.", "", false},
    {"ExtractCriticalPoints", "Extract critical points", "Make critical points of the selected points and edges.", "", false},
    {"RemoveUnusedPoints", "Remove unused points", "Remove the points that belong to no face.", "", false},
    {"SubdivideControlNet", "Subdivide controlnet", "Subdivide the control net once.", "", false},
    {"KeelRudderWizard", "Keel and rudder wizard", "Add a keel or rudder with the wizard.", "", false},
    {"ImportMarkers", "Import", "Import markers from a file.", "", false},
    {"DeleteMarkers", "Delete all markers", "Delete all markers.", "", false},
    {"AddBox", "Add box...", "Add a box to the model.", "", false},
    {"AddCylinder", "Add cylinder...", "Add a cylinder to the model.", "", false},
    {"InterrogateSurface", "Interrogate surface...", "Show the surface values at a point.", "", false},
    {"EditCriteria", "Edit criteria", "Edit the stability criteria.", "", false},
    {"ScaleModel", "Scale...", "Scale the model.", "", false},
    {"MoveModel", "Move...", "Move the model.", "", false},
    {"RotateModel", "Rotate...", "Rotate the model.", "", false},
    {"MirrorFace", "Mirror...", "Mirror faces in a plane.", "", false},
    {"HullformTransformation", "Hullform transformation...", "Change the hull form to new form coefficients.", "", false},
    {"EditTanks", "Edit...", "Edit the tanks and compartments.", "", false},
    {"ViewTankArrangement", "Tank arrangement...", "Edit tank arrangement", "", false},
    {"ViewTanklist", "Capacities...", "Show the tank capacities.", "", false},
    {"TankCalibration", "Sounding tables...", "Show the sounding tables of the tanks.", "", false},
    {"EditLoadingConditions", "Edit...", "Edit the loading conditions.", "", false},
    {"WindSilhouettes", "Windsilhouette...", "Edit the wind silhouettes.", "", false},
    {"WindmomentCalculate", "Windmoments...", "Calculate the wind moments.", "", false},
    {"ContainerArrangement", "Container arrangement...", "Edit the container arrangement.", "", false},
    {"IntersectionDialog", "Intersections...", "Add or remove stations, buttocks, waterlines and diagonals.", "", false},
    {"ShowLinesplan", "Linesplan...", "Show the lines plan.", "", false},
    {"DesignHydrostatics", "Design hydrostatics...", "Show the hydrostatics at the design draft.", "", false},
    {"HydrostaticsDialog", "Hydrostatics...", "Calculate the hydrostatics for a range of drafts.", "", false},
    {"InclinedHydrostatics", "Inclined hydrostatics...", "Calculate the stability at large angles of heel.", "", false},
    {"DraftReadings", "Draft readings...", "Calculate the floating position from draft readings.", "", false},
    {"WaveAnimation", "Wave animation...", "Show the wave pattern of the hull as an animation.", "", false},
    {"EditCriticalPoints", "Critical points...", "Edit the critical points.", "", false},
    {"CrossCurves", "Cross curves...", "Calculate the cross curves.", "", false},
    {"MaxVCG", "Max VCG'...", "Calculate the maximum VCG.", "", false},
    {"GrainParticulars", "Grain particulars...", "Calculate the grain heeling moments.", "", false},
    {"DevelopLayers", "Plate developments...", "Show the developed plates of the developable layers.", "", false},
    {"ViewResistance", "Resistance...", "Calculate the resistance of the hull.", "", false},
    {"DamageStability", "Damage stability...", "Calculate the deterministic damage stability.", "", false},
    {"ProbDamStab", "Probabilistic damage stability...", "Calculate the probabilistic damage stability.", "", false},
    {"ProbOiloutflow", "Oil outflow...", "Calculate the probabilistic oil outflow.", "", false},
    {"SelectAll", "Select all", "Select all items.", "Ctrl+Shift+A", false},
    {"DeselectAll", "Deselect all", "Deselect all items.", "", false},
    {"NewWindow", "New window", "Open a new hull window.", "", false},
    {"TileWindow", "Tile", "Tile the hull windows.", "", false},
    {"CascadeWindow", "Cascade", "Cascade the hull windows.", "", false},
    {"CheckForUpdates", "Updates...", "Look for updates of the program.", "", false},
    {"ViewBodyplan", "Bodyplan view", "Switch to bodyplan view", "", true},
    {"ViewProfile", "ViewProfile", "Switch to profile view", "", true},
    {"Viewplan", "Viewplan", "Switch to plan view", "", true},
    {"ViewPerspective", "ViewPerspective", "Switch to perspective view", "", true},
    {"ZoomExtents", "ZoomExtents", "Zoom extents", "Ctrl+E", false},
    {"ShadeWireframe", "ShadeWireframe", "Wireframe mode", "", true},
    {"ShadeFlat", "ShadeFlat", "Shaded mode", "", true},
    {"ShadeDevelopable", "ShadeDevelopable", "Developability shading mode.", "", true},
    {"ShadeZebra", "ShadeZebra", "Zebra shading", "", true},
    {"ShadeCurvature", "ShadeCurvature", "Gaussian curvature shading", "", true},
    {"ShadeEnvironment", "ShadeEnvironment", "Environment map shading", "", true},
};

constexpr std::string_view kMenu0[] = {"NewModel", "LoadFile", "FileSave", "FileSaveas", ">Import", "ImportPart", "ImportIGES", "ImportNEF", "ImportMesh", "ImportSurface", "ImportHullFile", "ImportChines", "ImportCarene", "ImportDXF", "ImportVRML", "ImportPolyCad", "ImportOffsets", "ImportSTL", "ImportCoordinates", "ImportBackgroundImages", "-", "ImportMichletWaves", "<", ">Export", "ExportPart", "ExportIGES", "ExportIgesCurves", "ExportNEF", "ExportSEF", "ExportDXFFaces", "ExportDXF2DPolylines", "ExportDXF3DPolylines", "ExportDXFMastership", "ExportObj", "ExportSTL", "ExportOffsets", "ExportCoordinates", "ExportMarkers", "ExportBackgroundImages", "ExportTankMesh", "-", "ExportCFDMesh", "ExportSeaway", "ExportMichlet", "ExportArchimedes", "ExportGHS", "<", "Preferences", "-", "RestoreBackup", "OpenbackupLocation", "FileInfo", "-", "CloseFile", "ExitProgram", "-", ">Recent files", "<"};
constexpr std::string_view kMenu1[] = {"EditProjectSettings"};
constexpr std::string_view kMenu2[] = {"Undo", "Redo", "Delete", "-", ">Point", "AddPoint", "PointAlign", "PointCollapse", "FairPoints", "InsertPlane", "LayerIntersection", "CopyValues", "PointsLock", "PointsUnlock", "PointsUnlockAll", "PointFromMarkers", "<", ">Edge", "EdgeExtrude", "ExtrudeCurved", "EdgeSplit", "EdgeCollapse", "NewEdge", "EdgeCrease", "<", ">Face", "NewFace", "InvertFace", "<", ">Curve", "NewCurve", "CurveFair", "ConvertToMarker", "<", ">Layer", "ActiveLayerColor", "LayerAutoGroup", "NewLayer", "DeleteEmptyLayers", "LayerDialog", "<", "-", ">Undo history", "ClearUndo", "ShowUndoHistory", "<"};
constexpr std::string_view kMenu3[] = {"ShowControlNet", "ShowControlCurves", "ShowInteriorEdges", "BothSides", "ShowGrid", "ShowStations", "ShowButtocks", "ShowWaterlines", "ShowDiagonals", "ShowHydrostatics", "ShowCriticalPoints", "ShowLeakPoints", "ShowFlowlines", "ShowNormals", "Showcurvature", "ShowMarkers", "ShowMarkerPoints", "-", "ShowTanks", "ShowSoundingPipes", "ShowTransparent", "ShowTankNames", "-", "DecreaseCurvatureScale", "IncreaseCurvatureScale"};
constexpr std::string_view kMenu4[] = {"CheckModel", "PutAtBaseline", "RemoveNegative", "ExtractCriticalPoints", "RemoveUnusedPoints", "SubdivideControlNet", "KeelRudderWizard", ">Markers", "ImportMarkers", "ExportMarkers", "DeleteMarkers", "<", "-", "AddBox", "AddCylinder", "InterrogateSurface", "-", "EditCriteria"};
constexpr std::string_view kMenu5[] = {"ScaleModel", "MoveModel", "RotateModel", "MirrorFace", "HullformTransformation"};
constexpr std::string_view kMenu6[] = {"EditTanks", "ViewTankArrangement", "ViewTanklist", "TankCalibration"};
constexpr std::string_view kMenu7[] = {"EditLoadingConditions", "WindSilhouettes", "WindmomentCalculate", "ContainerArrangement"};
constexpr std::string_view kMenu8[] = {"IntersectionDialog", "ShowLinesplan", "DesignHydrostatics", "HydrostaticsDialog", "InclinedHydrostatics", "DraftReadings", "WaveAnimation", "EditCriticalPoints", "CrossCurves", "MaxVCG", "GrainParticulars", "DevelopLayers", "ViewResistance", "DamageStability", "ProbDamStab", "ProbOiloutflow", "-", ">Toolbars", "<"};
constexpr std::string_view kMenu9[] = {"SelectAll", "DeselectAll"};
constexpr std::string_view kMenu10[] = {"NewWindow", "TileWindow", "CascadeWindow", "-"};
constexpr std::string_view kMenu11[] = {"@Help", "CheckForUpdates", "@About..."};

constexpr TNavoMenuInfo kMenus[] = {
    {"File", kMenu0},
    {"Project...", kMenu1},
    {"Edit", kMenu2},
    {"Display", kMenu3},
    {"Tools", kMenu4},
    {"Transform", kMenu5},
    {"Tanks", kMenu6},
    {"Load cases", kMenu7},
    {"View", kMenu8},
    {"Selection", kMenu9},
    {"Window", kMenu10},
    {"Help", kMenu11},
};

// A separator followed by a name ("|TankSeparator") is one the window shows or hides.
constexpr std::string_view kToolbar0[] = {"ViewBodyplan", "ViewProfile", "Viewplan", "ViewPerspective", "|", "ZoomExtents", "|", "ShadeWireframe", "ShadeFlat", "ShadeDevelopable", "ShadeZebra", "ShadeCurvature", "ShadeEnvironment"};
constexpr std::string_view kToolbar1[] = {"NewModel", "LoadFile", "FileSave", "ExitProgram", "|", "PrecisionBox"};
constexpr std::string_view kToolbar2[] = {"NewLayer", "DeleteEmptyLayers", "LayerDialog", "LayerAutoGroup", "|", "LayerBox", "|", "Panel1"};
constexpr std::string_view kToolbar3[] = {"Undo", "Redo", "|", "Delete", "NewCurve", "CurveFair", "|", "NewFace", "InvertFace", "|", "AddBox", "AddCylinder"};
constexpr std::string_view kToolbar4[] = {"AddPoint", "PointAlign", "PointCollapse", "FairPoints", "InsertPlane", "LayerIntersection", "CopyValues", "PointsLock", "PointsUnlock", "PointsUnlockAll", "PointFromMarkers"};
constexpr std::string_view kToolbar5[] = {"EdgeExtrude", "ExtrudeCurved", "EdgeSplit", "EdgeCollapse", "NewEdge", "EdgeCrease"};
constexpr std::string_view kToolbar6[] = {"ShowControlNet", "ShowControlCurves", "ShowInteriorEdges", "BothSides", "ShowGrid", "ShowStations", "ShowButtocks", "ShowWaterlines", "ShowDiagonals", "ShowHydrostatics", "ShowCriticalPoints", "ShowLeakPoints", "ShowFlowlines", "ShowNormals", "Showcurvature", "ShowMarkers", "ShowMarkerPoints"};
constexpr std::string_view kToolbar7[] = {"ShowTanks", "ShowTransparent", "ShowSoundingPipes", "ShowTankNames"};
constexpr std::string_view kToolbar8[] = {"IntersectionDialog", "ShowLinesplan", "DesignHydrostatics", "HydrostaticsDialog", "InclinedHydrostatics", "WaveAnimation", "DraftReadings", "EditCriticalPoints", "CrossCurves", "ContainerArrangement", "|TankSeparator", "EditTanks", "ViewTankArrangement", "|", "EditLoadingConditions", "WindSilhouettes", "WindmomentCalculate", "MaxVCG", "GrainParticulars", "|DamageSeparator", "DamageStability", "ProbDamStab", "|OilOutflowSeparator", "ProbOiloutflow"};

constexpr TNavoToolbarInfo kToolbars[] = {
    {"HullToolbar", "Hullform view.", kToolbar0, 1},
    {"FileToolbar", "Files.", kToolbar1, 0},
    {"LayerToolbar", "Layers.", kToolbar2, 0},
    {"EditToolbar", "Hullform edit.", kToolbar3, 0},
    {"PointToolbar", "Point editing.", kToolbar4, 2},
    {"EdgeToolbar", "Edge editing.", kToolbar5, 1},
    {"DisplayToolBar", "Hullform display options.", kToolbar6, 1},
    {"TankDisplayToolbar", "Tank display.", kToolbar7, 2},
    {"ViewToolbar", "View toolbar.", kToolbar8, 2},
};

}  // namespace

std::span<const TNavoActionInfo> MainActions() { return kActions; }

const TNavoActionInfo* FindMainAction(std::string_view Name) {
  const auto* found = std::find_if(std::begin(kActions), std::end(kActions),
                                   [Name](const TNavoActionInfo& a) { return a.Name == Name; });
  return found == std::end(kActions) ? nullptr : found;
}

std::span<const TNavoMenuInfo> MainMenus() { return kMenus; }
std::span<const TNavoToolbarInfo> MainToolbars() { return kToolbars; }

bool IsUnavailableService(std::string_view Name) {
  return Name == "CheckForUpdates" && !UpdateServerSet(LoadUpdateSettings());
}

bool IsUnavailableFeature(std::string_view Name) { return Name == "KeelRudderWizard" || Name == "ShowLinesplan"; }

std::string UnavailableNote(std::string_view Name) {
  if (IsUnavailableFeature(Name)) return " (" + GetUserString(2049) + ")";
  if (IsUnavailableService(Name)) return " (" + GetUserString(2050) + ")";
  return {};
}

std::string ActionHint(const TNavoActionInfo& Info, std::string_view Why) {
  std::string hint(Info.Hint);
  hint += UnavailableNote(Info.Name);
  if (!Why.empty()) hint += " (" + std::string(Why) + ")";
  return hint;
}

std::string ActionToolTip(const TNavoActionInfo& Info, std::string_view Why) {
  std::string_view caption = Info.Caption;
  if (caption.ends_with("...")) caption.remove_suffix(3);
  std::string tip(caption);
  if (!Info.Shortcut.empty()) tip += " (" + std::string(Info.Shortcut) + ")";
  const std::string hint = ActionHint(Info, Why);
  if (!hint.empty() && hint != caption) tip += "\n" + hint;
  return tip;
}

}  // namespace navo
