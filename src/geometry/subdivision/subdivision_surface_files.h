// The reading and writing of the hull surface: its block of model files, the control-net
// and surface exchange bodies, Wavefront OBJ text and the import of VRML face sets. The
// surface owns one; it works only through the surface's own public members, so that a
// file format never reaches past what any other caller of the net may do.
#pragma once

#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_surface_part.h"

namespace navo {

class TNavoFileBuffer;

class TNavoSubdivisionFiles : public TNavoSubdivisionSurfacePart {
 public:
  using TNavoSubdivisionSurfacePart::TNavoSubdivisionSurfacePart;

  void SaveBinary(TNavoFileBuffer& Destination);
  void LoadBinary(TNavoFileBuffer& Source);
  void ExportNetExchangeFile(TNavoFileBuffer& Buffer);
  void ImportNetExchangeFile(TNavoFileBuffer& Source);
  void ExportSurfaceExchangeFile(TNavoFileBuffer& Buffer);
  void ExportObjFile(bool ExportControlNet, std::vector<std::string>& Strings);
  void LoadVRMLFile(const std::string& Filename);
};

}  // namespace navo
