// The panels of the CFD meshes for the diffraction program, as a Patran neutral file.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "commands/edit.h"
#include "commands/file_steps.h"
#include "commands/exchange/point_file_commands.h"
#include "exchange/formats/patran_file.h"
#include "foundation/user_strings.h"
#include "geometry/mesh/poly_mesh.h"
#include "model/cfd_mesh.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The points and faces of every mesh in creation order, the faces by point index.
TNavoPatranMesh PatranPanels(TNavoShip& Ship) {
  TNavoPatranMesh out;
  // One table serves all the meshes, because the point numbers run on from mesh to mesh: if the
  // first has 4 points, they get 0 to 3 and the second mesh starts at 4. The key is the point's
  // address, so points at the same place in two meshes stay separate.
  std::unordered_map<const TNavoPolyMeshPoint*, int32_t> index;
  for (int32_t m = 0; m < Ship.NumberOfCFDMeshes(); ++m) {
    TNavoPolyMesh& mesh = Ship.GetCFDMesh(m)->Surface();
    TNavoMeshPointList points = mesh.PointList();
    std::stable_sort(points.begin(), points.end(), [](auto* a, auto* b) { return a->Serial() < b->Serial(); });
    for (const TNavoPolyMeshPoint* p : points) {
      // The size is read before the push below, so it equals the position the point is about to
      // take.
      index.emplace(p, static_cast<int32_t>(out.Points.size()));
      out.Points.push_back(p->Coordinate());
    }
    TNavoMeshFaceList faces = mesh.FaceList();
    std::stable_sort(faces.begin(), faces.end(), [](auto* a, auto* b) { return a->Serial() < b->Serial(); });
    for (const TNavoPolyMeshFace* f : faces) {
      std::vector<int32_t> corners;
      // The points of this mesh are all numbered by now. A corner that isn't among them makes at()
      // throw instead of adding a false index 0.
      for (const TNavoPolyMeshPoint* p : f->Points()) corners.push_back(index.at(p));
      out.Faces.push_back(std::move(corners));
    }
  }
  return out;
}

}  // namespace

// Without any CFD mesh it returns false before asking for a name. False also covers a cancelled
// dialog and a failed save.
bool File_ExportCFDMesh(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  if (ship.NumberOfCFDMeshes() == 0) return false;
  std::string fileName;
  if (!AskExportFile(Edit, GetUserString(2179), ".pat", fileName)) return false;
  const THourglass hourglass;
  return SaveTextLines(fileName, PatranLines(PatranPanels(ship), ship.ProjectSettings().ProjectMainframeLocation()));
}

}  // namespace navo
