// The exchange menus' commands: the import and export of hulls, meshes, drawings,
// offsets, markers, pictures, parts, tanks and wind silhouettes in other programs' and
// the suite's own exchange formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/room_commands.h"

namespace navo {

class TNavoIGESList;
struct TNavoMichletWaves;
struct TNavoOffsetsTable;
class TNavoProgressReport;
class TNavoSpline;

class TNavoExchangeCommands : public TNavoRoomCommands {
 public:
  using TNavoRoomCommands::TNavoRoomCommands;

  // ---- Hull imports (edit_imports.cpp) ----
  // A chine file chosen in the import folder, read whole first (a file that cannot serve
  // is reported and changes nothing); after the unsaved-model question and the number of
  // points per chine, the model is emptied and built from the chines as one undo step.
  // Chines the hull cannot be built from are reported and leave the model as it was.
  bool File_ImportChines();
  // The most control points per chine a hull is built with.
  static constexpr int32_t kMaxPointsPerImportedChine = 200;

  // ---- IGES files (edit_iges.cpp) ----
  // The hull surface as B-spline surfaces, one colour definition per visible layer with
  // faces, mirrored copies when both sides are shown; the model is left as it was.
  // False when cancelled or nothing was written (said so).
  bool File_ExportIGES(TNavoProgressReport* Progress = nullptr);
  // The shown stations, buttocks, waterlines and diagonals as B-spline curves, cut at
  // their knuckles.
  bool File_ExportIGES_Lines();
  // The B-spline surfaces of an IGES file, read and checked whole first, as control
  // faces (the model emptied first when the user answers Yes), one layer per colour
  // definition, lengths in the model's units; one undo step, taken before the model is
  // emptied. A file that cannot be read or holds no surface changes nothing.
  bool File_ImportIGES(TNavoProgressReport* Progress = nullptr);

  // ---- Mesh files (edit_mesh_files.cpp) ----
  // The subdivided surface of the visible layers as fan triangles, mirrored where both
  // sides are shown, after the silent model check unless the project disables it: binary
  // STL with layer colours (first filter) or ASCII STL. False when cancelled or not written.
  bool File_ExportSTL();
  // The subdivided surface (first filter) or the control net as a Wavefront OBJ file,
  // saved atomically; faces left out are said so.
  bool File_ExportObj();
  // An STL file (binary or ASCII) read whole, then the unsaved-model question, then the
  // model replaced by its triangles as one undo step. A refused file is shown with its
  // line and changes nothing.
  bool File_ImportSTL();
  // A VRML 1.0 file read and checked whole by the installed reader, then as the STL
  // import: one layer per face set.
  bool File_ImportVRML();
  // The thin-ship wave-resistance input file (*.mlt) from the window's grid and settings,
  // written in metres: an imperial model is converted for the export and put back.
  bool File_ExportMichlet();
  // A wave-elevation file of that program, read whole first (a file that cannot serve is
  // reported with its line and changes nothing), added as one undo step: a layer of its
  // own at the design waterline, in the model's units, not used in hydrostatics, the lines
  // plan or intersections.
  bool File_ImportMichletWaves();
  // The layer of control points and faces the read wave field gives.
  void AddMichletWaveLayer(const TNavoMichletWaves& Waves);

  // ---- Table of offsets (edit_offsets.cpp, edit_offsets_build.cpp) ----
  // The stations' half-breadths at the waterlines that hold curves, with deck, keel and
  // the waterlines' ends on the centre plane, written atomically with "." always.
  bool File_ExportOffsets();
  TNavoOffsetsTable OffsetsTable();
  // A table read whole first (a file that cannot serve is reported with its line and
  // changes nothing); after the unsaved-model question the model is emptied and built
  // from it as one undo step, put back when the build fails.
  bool File_ImportOffsets();
  // The hull of Table, its stations taken from aft to forward whatever order it lists them in.
  void BuildFromOffsets(const TNavoOffsetsTable& Table);

  // ---- DXF (edit_dxf.cpp, edit_dxf_grid.cpp) ----
  // Stations, buttocks and waterlines as flat polylines sampled at the dialog's segment
  // length and unit, one file per kind or per cut; the model's curves are not changed.
  bool File_ExportDXF_2DPolylines();
  // The shown cuts and control curves and the hull's crease-edge runs as 3D polylines.
  bool File_ExportDXF_3DPolylines();
  // The faces of every layer of the hull.
  bool File_ExportDXF_Faces();
  // Every cut and crease-edge run as polylines through their ends, knuckles and crossings
  // with the other cuts' planes, placed on the hull (DXF, or text for a ".txt" name).
  bool File_ExportDXF_Mastership();
  // Reads a drawing and reports its layers and entity counts; the model stays as it was.
  bool File_ImportDXF();

  // ---- Exchange files of the suite's own (edit_exchange_files.cpp) ----
  // The project fields, critical points and control net as a compressed .nef file; the
  // model is left as it was. False when cancelled or not written (said so).
  bool File_ExportNEF();
  // A .nef file read and checked whole, then the unsaved-model question, then the hull's
  // control net replaced, the project fields taken and its critical points appended, as
  // one undo step. A refused file is shown and changes nothing.
  bool File_ImportNEF();
  // Control curves along every chain of edges without one (one undo step when any is
  // made), then the layers, limit points, curves and faces as a compressed .sef file.
  bool File_ExportSEF();
  // A .vtm file: as the .nef import, the control net alone.
  bool File_ImportMesh();
  // The selected control faces, or else those of the layers ticked in the picker (its
  // selection undone afterwards), with their layers, points, edges and the curves along
  // them as a .part file. False when cancelled or nothing was written.
  bool File_ExportPart();
  // A .part file read and checked whole, then added to the hull as new layers, points,
  // edges, faces and curves in the model's units, as one undo step. A refused file is
  // shown and changes nothing.
  bool File_ImportPart();

  // ---- Model data files (edit_data_files.cpp) ----
  // Every background image as a compressed .vbi file at the exchange files' version.
  bool File_ExportBackgroundImages();
  // A .vbi file read whole; after the unsaved-model question its images replace the
  // model's (a file of none keeps them) as one undo step.
  bool File_ImportBackgroundImages();
  // Every marker's curve as a compressed .mrk file at the model's version.
  bool File_Export_Markers();
  // The faces of the layers ticked in the picker with their mirror image as the closed
  // mesh of an external tank file (.vet); said why when they close no shell.
  bool File_ExportTank();
  // Every wind silhouette as a native .vws file (first filter) or as text of sampled
  // contour points (second); the model is left as it was.
  bool WindSilhouette_Export();
  // A .vws file's silhouettes appended, or one silhouette from a text file of contour
  // points, as one undo step; a file that cannot be read whole changes nothing.
  bool WindSilhouette_Import();

  // ---- GHS geometry (edit_ghs_export.cpp) ----
  // The stations as the sections of one shape "HULL" of a GHS geometry file in feet,
  // after the main particulars are set; the model is left as it was.
  bool File_ExportGHS();
  // The lines of that file for Stations (closed to the centre line), last first.
  std::vector<std::string> GHSExportLines(std::vector<std::unique_ptr<TNavoSpline>>& Stations);

 private:
  // Asks for the points per chine, offering the smallest count of the chines (at most
  // kMaxPointsPerImportedChine); the answer is raised to 3 and lowered to that offer.
  // False when cancelled or not an integer (said so).
  bool AskPointsPerChine(int32_t SmallestCount, int32_t& Np);
  // The filtered export dialog for a mesh file (its folder becomes the export folder);
  // the name gets Extension, FilterIndex the chosen entry.
  bool AskMeshExportFileName(const std::string& Filter, const char* Extension, std::string& FileName,
                             int32_t& FilterIndex);
  // The export dialog for an ".igs" file (its folder becomes the export folder), and
  // the list's units and global texts.
  bool AskIGESExportFileName(std::string& FileName);
  void PrepareIGESList(TNavoIGESList& List, const std::string& FileName) const;

  // Compresses Buffer and saves it under FileName; false after a message naming the file.
  bool SaveExchangeBuffer(TNavoFileBuffer& Buffer, const std::string& FileName);
  // The .nef or .vtm import: the file read and checked whole, the question, then one step.
  bool ImportExchangeModel(const std::string& Filter, bool WithHead);
};

}  // namespace navo
