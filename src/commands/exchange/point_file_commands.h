// The file commands that write the hull as sections or points for other programs, and
// the hull imports from their text files. Each runs on a model's edit-command object:
// the dialogs go through its windows, every change is one undo step, and a file that
// cannot serve is reported naming the file and its line and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace navo {

class TNavoEdit;
class TNavoShip;
class TNavoSpline;

// The warning the exports that need the main particulars give without them: true when
// it was shown.
bool ExportNeedsParticulars(TNavoShip& Ship);

// ---- Exports (edit_point_exports.cpp, edit_seaway.cpp, edit_cfd_export.cpp) ----
// Every point of the subdivided surface (its control points while it has none), 6
// decimals in columns 12 wide. False when cancelled or not written (said so).
bool File_ExportCoordinates(TNavoEdit& Edit);
// The station sections mirrored to both sides, as the multi-body XML file (first filter)
// or the single-body file; needs the main particulars (a warning says so) and a station.
bool File_ExportArchimedes(TNavoEdit& Edit);
// The station sections below the design draft, each thinned to at most 23 points and
// made odd, for the seakeeping program; needs the main particulars and a station that
// reaches below the draft.
bool File_ExportSeaway(TNavoEdit& Edit);
// The panels of every CFD mesh and their mirror images as a Patran neutral file; nothing
// without a CFD mesh.
bool File_ExportCFDMesh(TNavoEdit& Edit);

// ---- Imports (edit_point_imports.cpp, edit_hull_file.cpp, edit_polycad.cpp, edit_surface_import.cpp) ----
// The points of a point list added as loose control points, one undo step; the model is
// not emptied.
bool File_ImportCoordinates(TNavoEdit& Edit);
// A Carene file's curves as chines of 8 points each, in place of the model, one undo step.
bool File_ImportCarene(TNavoEdit& Edit);
// A Carlsson hull file chosen in the import folder, as the overload reads it.
bool File_ImportHull(TNavoEdit& Edit);
// The hull of FileName (its extension made ".hul") in place of the model, one undo step:
// curves through the same point of the five main sections (or, when the user wants them,
// the thirteen bulkheads) and the file's eight stations, in feet. Quiet asks nothing:
// neither the unsaved-model question nor the bulkheads.
bool File_ImportHull(TNavoEdit& Edit, const std::string& FileName, bool Quiet);

// A PolyCad file's surfaces as control nets (a file without one is said so), with its
// main particulars, stations, buttocks and waterlines, in place of the model.
bool File_ImportPolycad(TNavoEdit& Edit);
// The curves of a 3D text file (as a chine file) as markers and a control net lofted
// through them, in place of the model, after the number of columns and rows (each 3 to
// 500); fewer than two curves change nothing.
bool File_ImportSurface(TNavoEdit& Edit);
// The net of Columns × Rows control points and its faces lofted through Curves (at least
// two), and the curves as markers.
void LoftControlNet(TNavoShip& Ship, std::vector<std::unique_ptr<TNavoSpline>>& Curves, int32_t Columns, int32_t Rows);

}  // namespace navo
