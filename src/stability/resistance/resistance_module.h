// The resistance module every ship model owns: the speed range, the display settings,
// the shared inputs and one object per method (Holtrop & Mennen, Hollenbach, van
// Oortmerssen, Delft series, Kaper). It draws the comparison graph of the methods marked
// for comparison, writes the report's method tables and keeps its record in the model
// file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "platform/bitmap.h"
#include "report/html_writer.h"
#include "stability/resistance/delft_series.h"
#include "stability/resistance/hollenbach.h"
#include "stability/resistance/holtrop_mennen.h"
#include "stability/resistance/kaper.h"
#include "stability/resistance/oortmerssen.h"

namespace navo {

class TNavoModelOwner;

enum TNavoResistanceMethod : int32_t { frHM = 0, frHB, frOM, frDS98, frKP };
enum TNAvoResistanceDisplayMode : int32_t { rdResistance = 0, rdPe, rdPd };
enum TNavoResistanceOutput : int32_t { frKN = 0, frLBS };

// The most speeds a range gives: 0 to 100 knots in the finest step, 0.01 knots.
inline constexpr int64_t kMaxResistanceSpeeds = 10001;
// The speeds of a range, in knots: no ship sails a thousand.
inline constexpr TNavoValueRule kResistanceStartSpeedRule{3154 /* start speed */, -1000.0, 1000.0};
inline constexpr TNavoValueRule kResistanceEndSpeedRule{3155 /* end speed */, -1000.0, 1000.0};
inline constexpr TNavoValueRule kResistanceSpeedStepRule{3156 /* speed step */, -1000.0, 1000.0};

class TNavoResistanceModule {
 public:
  // Owner gives the project's units, water and appendage coefficient; without an owner
  // the inputs' own project values hold (tests, tools).
  explicit TNavoResistanceModule(TNavoModelOwner* Owner = nullptr);
  virtual ~TNavoResistanceModule();
  TNavoResistanceModule(const TNavoResistanceModule&) = delete;
  TNavoResistanceModule& operator=(const TNavoResistanceModule&) = delete;

  void Clear(float ProjectDraft = 0.0f);
  // The inputs' draft starts from the project's and follows it while it is the project's
  // draft: one the user typed (any other value) stays.
  void FollowProjectDraft(float OldDraft, float NewDraft);

  // The record inside the model file, at the buffer's version. A speed that breaks its
  // rule, or a range that would give more than kMaxResistanceSpeeds speeds, is refused
  // (TNavoModelReadError naming it), the module unchanged.
  void SaveBinary(TNavoFileBuffer& Destination) const;
  virtual void LoadBinary(TNavoFileBuffer& Source);

  double Speed() const { return FSpeed; }
  // Sets the speed of the module and of every method.
  void SetSpeed(double Value);
  float SpeedStart() const { return FSpeedStart; }
  float SpeedEnd() const { return FSpeedEnd; }
  float SpeedStep() const { return FSpeedStep; }
  // A write within 1e-4 of the stored value is ignored; a step below 0.01 is stored as
  // 0.01. A write that would leave a range the file reader refuses is ignored too.
  void SetSpeedStart(float Value);
  void SetSpeedEnd(float Value);
  void SetSpeedStep(float Value);
  // The speeds of the graph and the tables: from SpeedStart while below SpeedEnd or
  // within 1e-4 of it.
  std::vector<double> Speeds() const;

  TNAvoResistanceDisplayMode DisplayMode() const { return FDisplayMode; }
  void SetDisplayMode(TNAvoResistanceDisplayMode Value) { FDisplayMode = Value; }
  bool ShowDataPoints() const { return FShowDataPoints; }
  void SetShowDataPoints(bool Value) { FShowDataPoints = Value; }
  // Pounds for an imperial project, kN otherwise, whatever was stored.
  TNavoResistanceOutput OutputType() const;
  void SetOutputType(TNavoResistanceOutput Value) { FOutputType = Value; }

  TNavoSharedInputData& InputData() { return FInputData; }
  const TNavoSharedInputData& InputData() const { return FInputData; }
  TNavoResistanceBase& Method(TNavoResistanceMethod Which) const;
  TNavoResistanceHoltropMennen& HoltropMennen() const { return *FHoltropMennen; }
  TNavoResistanceHollenBach& HollenBach() const { return *FHollenBach; }
  TNavoResistanceOortmerssen& Oortmerssen() const { return *FOortmerssen; }
  TNavoResistanceDelftSeries98& DelftSeries() const { return *FDelftSeries; }
  TNavoResistanceKaper& Kaper() const { return *FKaper; }

  int32_t Decimals_Resistance() const;
  int32_t Decimals_Power() const;
  // R (kN) in the output unit, and as report text.
  double ResistanceOutput(double R) const;
  std::string ResistanceString(double R) const;

  // The comparison graph, Width x Height pixels, of Pe, Pd or the total resistance by
  // DisplayMode; a point is drawn where the method's speed is valid.
  TBitmap DrawGraph(int32_t Width, int32_t Height);
  // The report's method tables (each compared method) and, when ImageName is not empty,
  // the picture line of the graph, between "<html>", "<body>" and "</body>", "</html>".
  THTMLStringArray ReportLines(const std::string& ImageName);
  // One method's table.
  void CreateReport(TNavoResistanceMethod Which, THTMLStringArray& Lines);

  // The record's fields in file order, each number saying what it is: saving, loading
  // and the whole-model changes' walk alike.
  void Transfer(class TNavoFieldTransfer& T);

 private:
  TNavoModelOwner* FOwner;
  double FSpeed = 10.0;
  float FSpeedStart = 0.0f, FSpeedEnd = 20.0f, FSpeedStep = 1.0f;
  TNAvoResistanceDisplayMode FDisplayMode = rdResistance;
  bool FShowDataPoints = true;
  TNavoResistanceOutput FOutputType = frLBS;
  TNavoSharedInputData FInputData;
  std::unique_ptr<TNavoResistanceDelftSeries98> FDelftSeries;
  std::unique_ptr<TNavoResistanceHollenBach> FHollenBach;
  std::unique_ptr<TNavoResistanceHoltropMennen> FHoltropMennen;
  std::unique_ptr<TNavoResistanceKaper> FKaper;
  std::unique_ptr<TNavoResistanceOortmerssen> FOortmerssen;
};

}  // namespace navo
