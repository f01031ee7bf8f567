#include "model/wave_settings.h"

#include <cmath>
#include <numbers>

#include "model/project_settings_rules.h"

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

void TNavoWaveSettings::Transfer(TNavoFieldTransfer& t) {
  t.Field(FEnabled);
  t.Number(FWaveTopLocation, fkPlaceX, kWaveTopRule);
  t.Number(FWaveLength, fkLengthX, kWaveLengthRule);
  // Files of fv426 and older store the amplitude.
  t.Since(
      fv427, [&] { t.Number(FWaveHeight, fkLengthZ, kWaveHeightRule); },
      [&] { t.As<float>(FWaveHeight, [](float H) { return H * 0.5f; }, [](float A) { return A * 2.0f; }); });
  // An unknown ordinal from a damaged file falls back to the profile every computation uses.
  t.As<int32_t>(FWaveProfile, [](int32_t P) { return P == fwTrochoidal ? fwTrochoidal : fwCosinus; });
}

void TNavoWaveSettings::LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion FileVersion) {
  TNavoFieldTransfer t(Source, trLoad, FileVersion);
  Transfer(t);
}

void TNavoWaveSettings::SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion FileVersion) const {
  TNavoFieldTransfer t(Destination, trSave, FileVersion);
  const_cast<TNavoWaveSettings*>(this)->Transfer(t);
}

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
