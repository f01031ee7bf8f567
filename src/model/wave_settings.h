// A longitudinal wave for hydrostatics: crest location, length, crest-to-trough height
// and profile. The project settings, every hydrostatics object and every load case hold
// one; computations deform the hull by its cosine elevation.
#pragma once

#include <cstdint>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "platform/value_types.h"

namespace navo {

class TNavoModelOwner;

enum TNavoWaveProfile : int32_t { fwCosinus = 0, fwTrochoidal = 1 };

class TNavoWaveSettings {
 public:
  explicit TNavoWaveSettings(TNavoModelOwner* Owner = nullptr) : FOwner(Owner) { Clear(); }

  void Clear();
  void Assign(const TNavoWaveSettings& Wavesettings);
  // Files of fv426 and older store the amplitude; FileVersion is the model's.
  void LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion FileVersion);
  void SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion FileVersion) const;
  // The fields in file order: the crest a place along x, the length along x and the
  // crest-to-trough height along z.
  void Transfer(TNavoFieldTransfer& t);

  // Enabled with a length and a height that are not (nearly) zero.
  bool UseWave() const;
  // Cosine elevation at x; 0 for a zero length.
  double Elevation(double X) const;
  // The mean over [X0, X1] of the elevation's integral from the crest (its antiderivative
  // that is 0 there); 0 for a zero length. Integrals of the elevation over areas come
  // from it edge by edge.
  double MeanElevationIntegral(double X0, double X1) const;

  TNavoModelOwner* Owner() const { return FOwner; }

  TNavoModelOwner* FOwner = nullptr;
  bool FEnabled = false;
  float FWaveTopLocation = 0.0f;
  float FWaveLength = 5.0f;
  float FWaveHeight = 1.0f;
  TNavoWaveProfile FWaveProfile = fwCosinus;
};

}  // namespace navo
