// How the user left a dialog: its place and size as fractions of the screen, its window
// state, the sizes of the panels splitters resize and its viewports' views. Kept while
// the program runs, so that a dialog reopens where it was on any screen size.
#pragma once

#include <string>
#include <vector>

#include "platform/form_placement.h"

namespace navo {

struct TNavoViewportStorage {
  std::string Name;
  int32_t View = 0;
  int32_t Mode = 0;
  float Elevation = 0.0f;
  float Angle = 0.0f;
};

struct TNavoCompStorage {
  std::string Name;
  float W = 0.0f, H = 0.0f, L = 0.0f, T = 0.0f;
};

class TNavoFormStorage {
 public:
  void Clear();
  void StoreForm(const TNavoFormPlacement& Form);
  void RestoreForm(TNavoFormPlacement& Form) const;
  const std::string& FormClass() const { return FFormClass; }
  const std::string& Formname() const { return FFormName; }
  int32_t NumberOfViewports() const { return static_cast<int32_t>(FViewports.size()); }
  int32_t NumberOfComps() const { return static_cast<int32_t>(FComps.size()); }

 private:
  std::string FFormClass;
  std::string FFormName;
  float FTop = 0.0f, FLeft = 0.0f, FWidth = 0.0f, FHeight = 0.0f;
  TNavoWindowState FState = wsNormal;
  std::vector<TNavoViewportStorage> FViewports;
  std::vector<TNavoCompStorage> FComps;
};

}  // namespace navo
