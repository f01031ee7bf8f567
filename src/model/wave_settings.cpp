#include "model/wave_settings.h"

#include <cmath>
#include <numbers>

namespace navo {

void TNavoWaveSettings::Clear() {
  FEnabled = false;
  FWaveTopLocation = 0.0f;
  FWaveLength = 5.0f;
  FWaveHeight = 1.0f;
  FWaveProfile = fwCosinus;
}

void TNavoWaveSettings::Assign(const TNavoWaveSettings& Wavesettings) {
  FEnabled = Wavesettings.FEnabled;
  FWaveTopLocation = Wavesettings.FWaveTopLocation;
  FWaveLength = Wavesettings.FWaveLength;
  FWaveHeight = Wavesettings.FWaveHeight;
  FWaveProfile = Wavesettings.FWaveProfile;
}

void TNavoWaveSettings::LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion FileVersion) {
  Source.Load(FEnabled);
  Source.Load(FWaveTopLocation);
  Source.Load(FWaveLength);
  Source.Load(FWaveHeight);
  int32_t profile = 0;
  Source.Load(profile);
  // An unknown ordinal from a damaged file falls back to the profile every computation uses.
  FWaveProfile = profile == fwTrochoidal ? fwTrochoidal : fwCosinus;
  if (FileVersion <= fv426) FWaveHeight *= 2.0f;
}

void TNavoWaveSettings::SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion FileVersion) const {
  Destination.Add(FEnabled);
  Destination.Add(FWaveTopLocation);
  Destination.Add(FWaveLength);
  Destination.Add(FileVersion <= fv426 ? FWaveHeight * 0.5f : FWaveHeight);
  Destination.Add(static_cast<int32_t>(FWaveProfile));
}

void TNavoWaveSettings::Scale(const T3DCoordinate& Scalevector) {
  FWaveTopLocation *= Scalevector.X;
  FWaveLength *= Scalevector.X;
  FWaveHeight *= Scalevector.Z;
}

void TNavoWaveSettings::Translate(const T3DCoordinate& Translation) { FWaveTopLocation += Translation.X; }

bool TNavoWaveSettings::UseWave() const {
  return FEnabled && std::fabs(FWaveLength) > 1e-4f && std::fabs(FWaveHeight) > 1e-4f;
}

double TNavoWaveSettings::Elevation(double X) const {
  if (FWaveLength == 0.0f) return 0.0;
  return 0.5 * FWaveHeight * std::cos(2.0 * std::numbers::pi * (X - FWaveTopLocation) / FWaveLength);
}

double TNavoWaveSettings::MeanElevationIntegral(double X0, double X1) const {
  if (FWaveLength == 0.0f) return 0.0;
  // The integral is H/2 sin(φ)/k; the mean of sin over [φ0, φ1] is sin(mid) sin(h)/h with
  // h the half width, which stays exact as the interval shrinks.
  const double k = 2.0 * std::numbers::pi / FWaveLength;
  const double phi0 = k * (X0 - FWaveTopLocation), phi1 = k * (X1 - FWaveTopLocation);
  const double h = 0.5 * (phi1 - phi0);
  const double sinc = std::fabs(h) < 1e-4 ? 1.0 - h * h / 6.0 : std::sin(h) / h;
  return 0.5 * FWaveHeight / k * std::sin(0.5 * (phi0 + phi1)) * sinc;
}

}  // namespace navo
