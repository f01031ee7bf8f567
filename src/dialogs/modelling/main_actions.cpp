/*
 * Fixed tables describe the main window's commands, menus and tool bars, and a few lookups turn
 * them into captions, hints and tool tips. The menu and tool bar lists refer to commands by name,
 * and FindMainAction resolves such a name to its row, which holds string numbers rather than
 * texts. GetUserString fetches the wording on each call, so texts handed out earlier do not change
 * by themselves and have to be asked for again after a language change. Hints and tool tips also
 * carry a note when a command is unavailable. The tables are constant, so the spans and pointers
 * returned stay valid for the whole run.
 */
#include "dialogs/modelling/main_actions.h"

#include <algorithm>

#include "exchange/update/update_settings.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// The name is the key the menu and tool bar lists use, matched exactly and with case, so the
// spellings "Viewplan", "Showcurvature" and "FileSaveas" have to be kept in both places. Then come
// the caption's string number, the hint's and the shortcut, empty for none. Captions may be
// shared: NewFace, NewCurve and NewLayer all use 3430, so rewording that string changes all three,
// while their hints 3431, 3434 and 3443 tell them apart. The view, zoom and shading rows at the
// end stand in no menu list, only in kToolbar0.
constexpr TNavoActionInfo kActions[] = {
    {"NewModel", 3300, 3301, "Ctrl+N", false},
    {"LoadFile", 3302, 3303, "Ctrl+O", false},
    {"FileSave", 3304, 3305, "Ctrl+S", false},
    {"FileSaveas", 3306, 3307, "", false},
    {"ImportPart", 3308, 3309, "", false},
    {"ImportIGES", 3310, 3311, "", false},
    {"ImportNEF", 3312, 3313, "", false},
    {"ImportMesh", 3314, 3315, "", false},
    {"ImportSurface", 3316, 3317, "", false},
    {"ImportHullFile", 3318, 3319, "", false},
    {"ImportChines", 3320, 3321, "", false},
    {"ImportCarene", 3322, 3323, "", false},
    {"ImportDXF", 3324, 3325, "", false},
    {"ImportVRML", 3326, 3327, "", false},
    {"ImportPolyCad", 3328, 3329, "", false},
    {"ImportOffsets", 3330, 3331, "", false},
    {"ImportSTL", 3332, 3333, "", false},
    {"ImportCoordinates", 3334, 3335, "", false},
    {"ImportBackgroundImages", 3336, 3337, "", false},
    {"ImportMichletWaves", 3338, 3339, "", false},
    {"ExportPart", 3308, 3340, "", false},
    {"ExportIGES", 3341, 3342, "", false},
    {"ExportIgesCurves", 3343, 3344, "", false},
    {"ExportNEF", 3345, 3346, "", false},
    {"ExportSEF", 3347, 3348, "", false},
    {"ExportDXFFaces", 3349, 3350, "", false},
    {"ExportDXF2DPolylines", 3351, 3352, "", false},
    {"ExportDXF3DPolylines", 3353, 3354, "", false},
    {"ExportDXFMastership", 3355, 3356, "", false},
    {"ExportObj", 3357, 3358, "", false},
    {"ExportSTL", 3332, 3359, "", false},
    {"ExportOffsets", 3360, 3361, "", false},
    {"ExportCoordinates", 3334, 3362, "", false},
    {"ExportMarkers", 3363, 3364, "", false},
    {"ExportBackgroundImages", 3336, 3365, "", false},
    {"ExportTankMesh", 3366, 3367, "", false},
    {"ExportCFDMesh", 3368, 3369, "", false},
    {"ExportSeaway", 3370, 3371, "", false},
    {"ExportMichlet", 3372, 3373, "", false},
    {"ExportArchimedes", 3374, 3375, "", false},
    {"ExportGHS", 3376, 3377, "", false},
    {"Preferences", 3378, 3379, "", false},
    {"RestoreBackup", 3380, 3381, "", false},
    {"OpenbackupLocation", 3382, 3383, "", false},
    {"FileInfo", 3384, 3385, "", false},
    {"CloseFile", 3386, 3387, "", false},
    {"ExitProgram", 3388, 3389, "Ctrl+Q", false},
    {"EditProjectSettings", 3390, 3391, "", false},
    {"Undo", 290, 3392, "Ctrl+Z", false},
    {"Redo", 3393, 3394, "Ctrl+Y", false},
    {"Delete", 3395, 3396, "Del", false},
    {"AddPoint", 3397, 3398, "", false},
    {"PointAlign", 3399, 3400, "", false},
    {"PointCollapse", 3401, 3402, "", false},
    {"FairPoints", 3403, 3404, "", false},
    {"InsertPlane", 3405, 3406, "", false},
    {"LayerIntersection", 3407, 3408, "", false},
    {"CopyValues", 3409, 3410, "", false},
    {"PointsLock", 3411, 3412, "", false},
    {"PointsUnlock", 3413, 3414, "", false},
    {"PointsUnlockAll", 3415, 3416, "", false},
    {"PointFromMarkers", 3417, 3418, "", false},
    {"EdgeExtrude", 3419, 3420, "", false},
    {"ExtrudeCurved", 3421, 3422, "", false},
    {"EdgeSplit", 3423, 3424, "", false},
    {"EdgeCollapse", 3401, 3425, "", false},
    {"NewEdge", 3426, 3427, "", false},
    {"EdgeCrease", 3428, 3429, "", false},
    {"NewFace", 3430, 3431, "", false},
    {"InvertFace", 3432, 3433, "", false},
    {"NewCurve", 3430, 3434, "", false},
    {"CurveFair", 3435, 3436, "", false},
    {"ConvertToMarker", 3437, 3438, "", false},
    {"ActiveLayerColor", 3439, 3440, "", false},
    {"LayerAutoGroup", 3441, 3442, "", false},
    {"NewLayer", 3430, 3443, "", false},
    {"DeleteEmptyLayers", 3444, 3445, "", false},
    {"LayerDialog", 3446, 3447, "", false},
    {"ClearUndo", 3448, 3449, "", false},
    {"ShowUndoHistory", 3450, 3451, "", false},
    {"ShowControlNet", 3452, 3453, "", true},
    {"ShowControlCurves", 3454, 3455, "", true},
    {"ShowInteriorEdges", 3456, 3457, "", true},
    {"BothSides", 3458, 3459, "", true},
    {"ShowGrid", 3460, 3461, "", true},
    {"ShowStations", 62, 3462, "", true},
    {"ShowButtocks", 63, 3463, "", true},
    {"ShowWaterlines", 64, 3464, "", true},
    {"ShowDiagonals", 65, 3465, "", true},
    {"ShowHydrostatics", 3466, 3467, "", true},
    {"ShowCriticalPoints", 373, 3468, "", true},
    {"ShowLeakPoints", 3469, 3470, "", true},
    {"ShowFlowlines", 3471, 3472, "", true},
    {"ShowNormals", 3473, 3474, "", true},
    {"Showcurvature", 3475, 3476, "", true},
    {"ShowMarkers", 3477, 3478, "", true},
    {"ShowMarkerPoints", 3479, 3480, "", true},
    {"ShowTanks", 337, 3481, "", true},
    {"ShowSoundingPipes", 3482, 3483, "", true},
    {"ShowTransparent", 3484, 3485, "", true},
    {"ShowTankNames", 3486, 3487, "", true},
    {"DecreaseCurvatureScale", 3488, 3489, "", false},
    {"IncreaseCurvatureScale", 3490, 3491, "", false},
    {"CheckModel", 3492, 3493, "", false},
    {"PutAtBaseline", 3494, 3495, "", false},
    {"RemoveNegative", 3496, 3497, "", false},
    {"ExtractCriticalPoints", 1650, 3498, "", false},
    {"RemoveUnusedPoints", 3499, 3500, "", false},
    {"SubdivideControlNet", 3501, 3502, "", false},
    {"KeelRudderWizard", 3503, 3504, "", false},
    {"ImportMarkers", 2156, 3505, "", false},
    {"DeleteMarkers", 3506, 3507, "", false},
    {"AddBox", 3508, 3509, "", false},
    {"AddCylinder", 3510, 3511, "", false},
    {"InterrogateSurface", 3512, 3513, "", false},
    {"EditCriteria", 3514, 3515, "", false},
    {"ScaleModel", 3516, 3517, "", false},
    {"MoveModel", 3518, 3519, "", false},
    {"RotateModel", 3520, 3521, "", false},
    {"MirrorFace", 3522, 3523, "", false},
    {"HullformTransformation", 3524, 3525, "", false},
    {"EditTanks", 3526, 3527, "", false},
    {"ViewTankArrangement", 3528, 3529, "", false},
    {"ViewTanklist", 3530, 3531, "", false},
    {"TankCalibration", 3532, 3533, "", false},
    {"EditLoadingConditions", 3526, 3534, "", false},
    {"WindSilhouettes", 3535, 3536, "", false},
    {"WindmomentCalculate", 3537, 3538, "", false},
    {"ContainerArrangement", 3539, 3540, "", false},
    {"IntersectionDialog", 3541, 3542, "", false},
    {"ShowLinesplan", 3543, 3544, "", false},
    {"DesignHydrostatics", 3545, 3546, "", false},
    {"HydrostaticsDialog", 3547, 3548, "", false},
    {"InclinedHydrostatics", 3549, 3550, "", false},
    {"DraftReadings", 3551, 3552, "", false},
    {"WaveAnimation", 3553, 3554, "", false},
    {"EditCriticalPoints", 3555, 3556, "", false},
    {"CrossCurves", 3557, 3558, "", false},
    {"MaxVCG", 3559, 3560, "", false},
    {"GrainParticulars", 3561, 3562, "", false},
    {"DevelopLayers", 3563, 3564, "", false},
    {"ViewResistance", 3565, 3566, "", false},
    {"DamageStability", 3567, 3568, "", false},
    {"ProbDamStab", 3569, 3570, "", false},
    {"ProbOiloutflow", 3571, 3572, "", false},
    {"SelectAll", 3573, 3574, "Ctrl+Shift+A", false},
    {"DeselectAll", 3575, 3576, "", false},
    {"NewWindow", 3577, 3578, "", false},
    {"TileWindow", 3579, 3580, "", false},
    {"CascadeWindow", 3581, 3582, "", false},
    {"CheckForUpdates", 3583, 3584, "", false},
    {"ViewBodyplan", 215, 3585, "", true},
    {"ViewProfile", 3586, 3587, "", true},
    {"Viewplan", 3588, 3589, "", true},
    {"ViewPerspective", 3590, 3591, "", true},
    {"ZoomExtents", 3592, 3593, "Ctrl+E", false},
    {"ShadeWireframe", 3594, 3595, "", true},
    {"ShadeFlat", 3596, 3597, "", true},
    {"ShadeDevelopable", 3598, 3599, "", true},
    {"ShadeZebra", 3600, 3601, "", true},
    {"ShadeCurvature", 3602, 3603, "", true},
    {"ShadeEnvironment", 3604, 3605, "", true},
};

// Entries are read in order: a plain name is a command, "-" a separator, ">" opens a submenu and
// "<" closes it, so each ">" needs its own "<" or the commands after it would land in the submenu.
// ">RecentFiles" is closed at once and has no fixed entries. A command's place here is independent
// of its row in kActions.
constexpr std::string_view kMenu0[] = {"NewModel", "LoadFile", "FileSave", "FileSaveas", ">Import", "ImportPart", "ImportIGES", "ImportNEF", "ImportMesh", "ImportSurface", "ImportHullFile", "ImportChines", "ImportCarene", "ImportDXF", "ImportVRML", "ImportPolyCad", "ImportOffsets", "ImportSTL", "ImportCoordinates", "ImportBackgroundImages", "-", "ImportMichletWaves", "<", ">Export", "ExportPart", "ExportIGES", "ExportIgesCurves", "ExportNEF", "ExportSEF", "ExportDXFFaces", "ExportDXF2DPolylines", "ExportDXF3DPolylines", "ExportDXFMastership", "ExportObj", "ExportSTL", "ExportOffsets", "ExportCoordinates", "ExportMarkers", "ExportBackgroundImages", "ExportTankMesh", "-", "ExportCFDMesh", "ExportSeaway", "ExportMichlet", "ExportArchimedes", "ExportGHS", "<", "Preferences", "-", "RestoreBackup", "OpenbackupLocation", "FileInfo", "-", "CloseFile", "ExitProgram", "-", ">RecentFiles", "<"};
constexpr std::string_view kMenu1[] = {"EditProjectSettings"};
// The submenus follow one another without nesting: ">Point" is closed by "<" before ">Edge" opens.
// The names listed in ">Point" and ">Edge" are repeated in kToolbar4 and kToolbar5, so a command
// added to one list does not appear in the other by itself.
constexpr std::string_view kMenu2[] = {"Undo", "Redo", "Delete", "-", ">Point", "AddPoint", "PointAlign", "PointCollapse", "FairPoints", "InsertPlane", "LayerIntersection", "CopyValues", "PointsLock", "PointsUnlock", "PointsUnlockAll", "PointFromMarkers", "<", ">Edge", "EdgeExtrude", "ExtrudeCurved", "EdgeSplit", "EdgeCollapse", "NewEdge", "EdgeCrease", "<", ">Face", "NewFace", "InvertFace", "<", ">Curve", "NewCurve", "CurveFair", "ConvertToMarker", "<", ">Layer", "ActiveLayerColor", "LayerAutoGroup", "NewLayer", "DeleteEmptyLayers", "LayerDialog", "<", "-", ">UndoHistory", "ClearUndo", "ShowUndoHistory", "<"};
constexpr std::string_view kMenu3[] = {"ShowControlNet", "ShowControlCurves", "ShowInteriorEdges", "BothSides", "ShowGrid", "ShowStations", "ShowButtocks", "ShowWaterlines", "ShowDiagonals", "ShowHydrostatics", "ShowCriticalPoints", "ShowLeakPoints", "ShowFlowlines", "ShowNormals", "Showcurvature", "ShowMarkers", "ShowMarkerPoints", "-", "ShowTanks", "ShowSoundingPipes", "ShowTransparent", "ShowTankNames", "-", "DecreaseCurvatureScale", "IncreaseCurvatureScale"};
// ExportMarkers stands both here under ">Markers" and in the File menu's ">Export"; both entries
// resolve to the same row of kActions, so they share caption, hint and shortcut. ImportMarkers is
// listed only here.
constexpr std::string_view kMenu4[] = {"CheckModel", "PutAtBaseline", "RemoveNegative", "ExtractCriticalPoints", "RemoveUnusedPoints", "SubdivideControlNet", "KeelRudderWizard", ">Markers", "ImportMarkers", "ExportMarkers", "DeleteMarkers", "<", "-", "AddBox", "AddCylinder", "InterrogateSurface", "-", "EditCriteria"};
constexpr std::string_view kMenu5[] = {"ScaleModel", "MoveModel", "RotateModel", "MirrorFace", "HullformTransformation"};
constexpr std::string_view kMenu6[] = {"EditTanks", "ViewTankArrangement", "ViewTanklist", "TankCalibration"};
// EditTanks and EditLoadingConditions, the first entries of this menu and the next, share caption
// 3526. Only the menu they stand in and their hints, 3527 and 3534, tell them apart.
constexpr std::string_view kMenu7[] = {"EditLoadingConditions", "WindSilhouettes", "WindmomentCalculate", "ContainerArrangement"};
// ContainerArrangement is a load case command in the menus but stands among the view commands in
// kToolbar8; the two groupings need not agree.
constexpr std::string_view kMenu8[] = {"IntersectionDialog", "ShowLinesplan", "DesignHydrostatics", "HydrostaticsDialog", "InclinedHydrostatics", "DraftReadings", "WaveAnimation", "EditCriticalPoints", "CrossCurves", "MaxVCG", "GrainParticulars", "DevelopLayers", "ViewResistance", "DamageStability", "ProbDamStab", "ProbOiloutflow", "-", ">Toolbars", "<"};
// Of these two only SelectAll has a shortcut, Ctrl+Shift+A.
constexpr std::string_view kMenu9[] = {"SelectAll", "DeselectAll"};
constexpr std::string_view kMenu10[] = {"NewWindow", "TileWindow", "CascadeWindow", "-"};
// "@" marks a plain item that has no row in kActions: its caption comes from kMenuItems through
// MenuItemCaption, and FindMainAction gives null for it. CheckForUpdates is an ordinary command
// and carries no mark.
constexpr std::string_view kMenu11[] = {"@Help", "CheckForUpdates", "@About..."};

// The captions of the submenus and of the plain items, by their marked names.
constexpr TNavoMenuItemInfo kMenuItems[] = {
    {">Import", 2156},
    {">Export", 3622},
    {">RecentFiles", 3623},
    {">Point", 259},
    {">Edge", 3624},
    {">Face", 3625},
    {">Curve", 3626},
    {">Layer", 33},
    {">UndoHistory", 3627},
    {">Markers", 3477},
    {">Toolbars", 3628},
    {"@Help", 522},
    {"@About...", 3629},
};

// Each row ties a menu's fixed name and caption number to its list of entries. The name is not a
// shown text, so a translation changes the caption and leaves the name alone. The caption numbers
// may coincide with those of commands or items: 337 serves this Tanks menu and ShowTanks, 522 the
// Help menu and "@Help".
constexpr TNavoMenuInfo kMenus[] = {
    {"File", 3606, kMenu0},
    {"Project", 3607, kMenu1},
    {"Edit", 848, kMenu2},
    {"Display", 3608, kMenu3},
    {"Tools", 3609, kMenu4},
    {"Transform", 3610, kMenu5},
    {"Tanks", 337, kMenu6},
    {"LoadCases", 2132, kMenu7},
    {"View", 622, kMenu8},
    {"Selection", 3611, kMenu9},
    {"Window", 3612, kMenu10},
    {"Help", 522, kMenu11},
};

// A separator followed by a name ("|TankSeparator") is one the window shows or hides.
constexpr std::string_view kToolbar0[] = {"ViewBodyplan", "ViewProfile", "Viewplan", "ViewPerspective", "|", "ZoomExtents", "|", "ShadeWireframe", "ShadeFlat", "ShadeDevelopable", "ShadeZebra", "ShadeCurvature", "ShadeEnvironment"};
// "PrecisionBox" is no command: it has no row in kActions, so FindMainAction returns null for it
// and code walking this list has to handle such names separately.
constexpr std::string_view kToolbar1[] = {"NewModel", "LoadFile", "FileSave", "ExitProgram", "|", "PrecisionBox"};
// "LayerBox" and "Panel1" likewise have no row in kActions, unlike the four commands before them.
constexpr std::string_view kToolbar2[] = {"NewLayer", "DeleteEmptyLayers", "LayerDialog", "LayerAutoGroup", "|", "LayerBox", "|", "Panel1"};
constexpr std::string_view kToolbar3[] = {"Undo", "Redo", "|", "Delete", "NewCurve", "CurveFair", "|", "NewFace", "InvertFace", "|", "AddBox", "AddCylinder"};
constexpr std::string_view kToolbar4[] = {"AddPoint", "PointAlign", "PointCollapse", "FairPoints", "InsertPlane", "LayerIntersection", "CopyValues", "PointsLock", "PointsUnlock", "PointsUnlockAll", "PointFromMarkers"};
constexpr std::string_view kToolbar5[] = {"EdgeExtrude", "ExtrudeCurved", "EdgeSplit", "EdgeCollapse", "NewEdge", "EdgeCrease"};
// The same names in the same order as the first group of kMenu3, up to its first separator. They
// are separate lists, so a new display command has to be entered in both to appear in both.
constexpr std::string_view kToolbar6[] = {"ShowControlNet", "ShowControlCurves", "ShowInteriorEdges", "BothSides", "ShowGrid", "ShowStations", "ShowButtocks", "ShowWaterlines", "ShowDiagonals", "ShowHydrostatics", "ShowCriticalPoints", "ShowLeakPoints", "ShowFlowlines", "ShowNormals", "Showcurvature", "ShowMarkers", "ShowMarkerPoints"};
// ShowTransparent comes before ShowSoundingPipes here and after it in kMenu3; order is kept per
// list.
constexpr std::string_view kToolbar7[] = {"ShowTanks", "ShowTransparent", "ShowSoundingPipes", "ShowTankNames"};
// The three named separators stand in front of the tank, damage and oil outflow groups, so that a
// separator can be handled together with the group behind it. The plain "|" after
// ViewTankArrangement has no name to find it by. Moving a command across a named separator puts it
// in another group.
constexpr std::string_view kToolbar8[] = {"IntersectionDialog", "ShowLinesplan", "DesignHydrostatics", "HydrostaticsDialog", "InclinedHydrostatics", "WaveAnimation", "DraftReadings", "EditCriticalPoints", "CrossCurves", "ContainerArrangement", "|TankSeparator", "EditTanks", "ViewTankArrangement", "|", "EditLoadingConditions", "WindSilhouettes", "WindmomentCalculate", "MaxVCG", "GrainParticulars", "|DamageSeparator", "DamageStability", "ProbDamStab", "|OilOutflowSeparator", "ProbOiloutflow"};

// The entry lists have to be defined above this table, since the rows refer to them and do not
// repeat their contents. The fixed name identifies the tool bar, and the number after it is the
// caption's string number.
constexpr TNavoToolbarInfo kToolbars[] = {
    {"HullToolbar", 3613, kToolbar0, 1},
    {"FileToolbar", 3614, kToolbar1, 0},
    {"LayerToolbar", 3615, kToolbar2, 0},
    {"EditToolbar", 3616, kToolbar3, 0},
    {"PointToolbar", 3617, kToolbar4, 2},
    {"EdgeToolbar", 3618, kToolbar5, 1},
    {"DisplayToolBar", 3619, kToolbar6, 1},
    {"TankDisplayToolbar", 3620, kToolbar7, 2},
    {"ViewToolbar", 3621, kToolbar8, 2},
};

}  // namespace

std::span<const TNavoActionInfo> MainActions() { return kActions; }

// Compares names one by one over the whole table and returns the first match, so a duplicate name
// further down would never be found. The pointer refers into kActions itself: callers neither free
// it nor need to copy the row.
const TNavoActionInfo* FindMainAction(std::string_view Name) {
  const auto* found = std::find_if(std::begin(kActions), std::end(kActions),
                                   [Name](const TNavoActionInfo& a) { return a.Name == Name; });
  // The end of the table is no row and must not be read, so an unknown name gives null.
  // Separators, submenu marks and names such as "LayerBox" take this path, and callers have to
  // test for it.
  return found == std::end(kActions) ? nullptr : found;
}

std::span<const TNavoMenuInfo> MainMenus() { return kMenus; }

// Takes the name with its mark, as it stands in the menu lists: ">Export" finds string 3622, while
// "Export" would match nothing. Item must hold at least one character, because the fallback drops
// the first one and substr throws on an empty view.
std::string MenuItemCaption(std::string_view Item) {
  const auto* found = std::find_if(std::begin(kMenuItems), std::end(kMenuItems),
                                   [Item](const TNavoMenuItemInfo& i) { return i.Item == Item; });
  // A marked name without a row in kMenuItems is shown as its own text without the mark, so a new
  // ">Reports" would read "Reports" in every language until it gets a caption number.
  return found == std::end(kMenuItems) ? std::string(Item.substr(1)) : GetUserString(found->Caption);
}
std::span<const TNavoToolbarInfo> MainToolbars() { return kToolbars; }

bool IsUnavailableService(std::string_view Name) {
  // The name is tested first, so the update settings are loaded only when CheckForUpdates is asked
  // about. They are loaded anew on each such call, so the answer is not held over from an earlier
  // one.
  return Name == "CheckForUpdates" && !UpdateServerSet(LoadUpdateSettings());
}

// These names are fixed and depend on no setting, unlike the service above. Both commands keep
// their rows in kActions and their menu entries; being named here is what gives their hints the
// note of string 2049.
bool IsUnavailableFeature(std::string_view Name) { return Name == "KeelRudderWizard" || Name == "ShowLinesplan"; }

// Returns the note with its leading space and brackets, ready to be appended to a hint, or an
// empty string for an available command. No name satisfies both tests, so their order does not
// affect the result.
std::string UnavailableNote(std::string_view Name) {
  if (IsUnavailableFeature(Name)) return " (" + GetUserString(2049) + ")";
  if (IsUnavailableService(Name)) return " (" + GetUserString(2050) + ")";
  return {};
}

// Builds the text in a fixed order: the hint, the unavailability note, then the caller's reason.
// For ShowLinesplan with Why "no model" that is string 3544, then string 2049 in brackets, then
// "(no model)". An empty Why adds nothing, not even empty brackets.
std::string ActionHint(const TNavoActionInfo& Info, std::string_view Why) {
  std::string hint = GetUserString(Info.Hint);
  hint += UnavailableNote(Info.Name);
  if (!Why.empty()) hint += " (" + std::string(Why) + ")";
  return hint;
}

// The first line holds the caption and shortcut, the second the hint with its notes. A caption
// "Undo" with shortcut Ctrl+Z gives "Undo (Ctrl+Z)", followed by the hint on a line of its own.
std::string ActionToolTip(const TNavoActionInfo& Info, std::string_view Why) {
  std::string caption = GetUserString(Info.Caption);
  // Exactly three full stops at the end are cut, so "Open..." becomes "Open"; a single ellipsis
  // character would stay. This has to come before the comparison with the hint below, which would
  // otherwise take "Open..." and "Open" for different texts.
  if (caption.ends_with("...")) caption.resize(caption.size() - 3);
  std::string tip(caption);
  if (!Info.Shortcut.empty()) tip += " (" + std::string(Info.Shortcut) + ")";
  const std::string hint = ActionHint(Info, Why);
  // The hint is compared with the trimmed caption and not with tip, which may already carry the
  // shortcut. A hint that only repeats the caption is left out, but once a note or reason has been
  // added the two differ and the line is shown, so the reason is not lost.
  if (!hint.empty() && hint != caption) tip += "\n" + hint;
  return tip;
}

}  // namespace navo
