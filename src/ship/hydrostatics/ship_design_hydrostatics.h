// The model's design hydrostatics answered by the hydrostatics engine: the particulars
// of the ship's hull at the asked draft, upright and without trim, for the hydrostatic
// labels and the sectional-area curve, and the project's wave for the drawn surface.
// It sits above both the ship and the engine; the program attaches it to the ship
// (TNavoShip::SetDesignHydrostatics).
#pragma once


#include "model/wave_settings.h"
#include "ship/design_hydrostatics.h"
#include "ship/ship.h"

namespace navo {

class TNavoShipDesignHydrostatics final : public TNavoDesignHydrostatics,
                                          public TNavoHydrostaticsLink,
                                          private TNavoWaveServices {
 public:
  // Registers with Ship, which marks it stale whenever the hull changes; Ship must
  // outlive the object, which unregisters.
  explicit TNavoShipDesignHydrostatics(TNavoShip& Ship);
  ~TNavoShipDesignHydrostatics() override;
  TNavoShipDesignHydrostatics(const TNavoShipDesignHydrostatics&) = delete;
  TNavoShipDesignHydrostatics& operator=(const TNavoShipDesignHydrostatics&) = delete;

  void SetOptionalResults(bool LateralArea, bool SectionalAreas) override;
  float Draft() const override { return FDraft; }
  void SetDraft(float Value) override;
  bool Calculated() const override { return FCalculated; }
  void SetCalculated(bool Value) override { FCalculated = Value; }
  void TransferDraught(TNavoFieldTransfer& t) override { t.Number(FDraft, fkLengthZ); }
  // Takes the hull and the project's settings afresh and calculates at Draft in still
  // water.
  void Calculate() override;
  bool HasErrors() const override { return FHasErrors; }
  std::string ErrorText() const override;
  const TNavoDesignHydrostaticsData& Data() const override { return FData; }
  bool TakeProjectWave() override;
  const TNavoWaveServices& Wave() const override { return *this; }
  bool Calculating() const override { return FCalculating; }

 private:
  long double WaveHeight(long double X) const override;
  void WaveHeightExtremes(long double X1, long double X2, long double& Low, long double& High) const override;

  TNavoShip& FShip;
  float FDraft = 0.0f;
  bool FLateralArea = false;
  bool FSectionalAreas = false;
  bool FCalculated = false;
  bool FHasErrors = false;
  bool FCalculating = false;
  TNavoDesignHydrostaticsData FData;
  TNavoHydrostaticErrors FErrors;
  TNavoWaveSettings FWave;
};

}  // namespace navo
