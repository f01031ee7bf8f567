/*
 * Writes a ship's project fields, critical points and control net into a binary buffer, and takes
 * them back in two stages. The reading stage fills a separate head structure and tries the net out
 * on a throwaway surface, so a refusal comes before the ship is touched; the taking stage then
 * replaces the ship's net and copies the head in. The fields carry no names or tags here, so
 * writer and reader must agree on order and type. Both stages share the buffer's position: the
 * head reader stops at the net, where the taking stage must start.
 */
#include "exchange/model_files/exchange_model_file.h"

#include <string>

#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_record_count.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/critical_point.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// Where a count or a short read is refused.
constexpr int32_t kExchangeHead = 5185;

// An ordinal of the file that this build does not know takes Default, said once.
template <class E>
E ExchangeOrdinal(TNavoFileBuffer& Source, int32_t Last, E Default, int32_t What, TNavoNotices& Notices) {
  int32_t value = 0;
  Source.Load(value);
  // Both ends are tested before the cast, so a number outside 0 .. Last is not turned into an
  // enumerator. With Last = 3, a 3 is kept, while 4 and -1 go on to the notice and Default.
  if (value >= 0 && value <= Last) return static_cast<E>(value);
  // The integer is already consumed here, so after the warning the next field is still read from
  // its right place.
  Notices.Add(FormatUserString(1130, {GetUserString(What), std::to_string(value)}),
              TNavoNoticeKind::Warning);
  return Default;
}

}  // namespace

void WriteExchangeModel(TNavoShip& Ship, TNavoFileBuffer& Destination) {
  const TNavoProjectSettings& p = Ship.ProjectSettings();
  Destination.Add(p.FProjectName);
  Destination.Add(p.FProjectDesigner);
  Destination.Add(p.FProjectFileCreatedBy);
  Destination.Add(p.FProjectComment);
  Destination.Add(p.FProjectLength);
  Destination.Add(p.FProjectBeam);
  Destination.Add(p.FProjectDraft);
  Destination.Add(p.FProjectWaterRelDensity);
  Destination.Add(p.FProjectAppendageCoefficient);
  // Enumerations are stored as 32-bit integers because ExchangeOrdinal loads an int32_t; another
  // width would shift all that follows.
  Destination.Add(static_cast<int32_t>(p.FProjectUnits));
  Destination.Add(p.FMainparticularsHasBeenset);
  Destination.Add(static_cast<int32_t>(Ship.Precision()));
  Destination.Add(Ship.NumberOfCriticalPoints());
  for (int32_t i = 0; i < Ship.NumberOfCriticalPoints(); ++i) {
    const TNavoCriticalPoint& point = *Ship.GetCriticalPoint(i);
    Destination.Add(point.Description());
    Destination.Add(static_cast<int32_t>(point.PointType()));
    Destination.Add(point.Symmetric());
    Destination.Add(point.Point());
  }
  // The net goes last: CheckExchangeControlNet takes everything left in the buffer as the net.
  Ship.Surface().ExportNetExchangeFile(Destination);
}

namespace {

// The head's main dimensions and water data keep the project settings' rules, as the
// model file's reader keeps them; a length or beam never set reads as a new project's.
void RefuseUnruledDimensions(TNavoExchangeModelHead& Head) {
  using TSettings = TNavoProjectSettingsValues;
  TSettings values;
  values.FMainparticularsHasBeenset = Head.ParticularsSet;
  const std::pair<float*, float TSettings::*> numbers[] = {
      {&Head.Length, &TSettings::FProjectLength},
      {&Head.Beam, &TSettings::FProjectBeam},
      {&Head.Draft, &TSettings::FProjectDraft},
      {&Head.WaterDensity, &TSettings::FProjectWaterRelDensity},
      {&Head.AppendageCoefficient, &TSettings::FProjectAppendageCoefficient}};
  for (const auto& [value, member] : numbers) values.*member = *value;
  // Settling needs all five values copied in, and must precede the rules, so that a dimension it
  // replaces is judged by the replacement and not by what the file held.
  SettleUnsetMainDimensions(values);
  for (const auto& [value, member] : numbers) {
    *value = values.*member;
    RefuseUnlessAccepted<TNavoGeometryError>(ProjectSettingRule(member), *value);
  }
}

}  // namespace

TNavoExchangeModelHead ReadExchangeModelHead(TNavoFileBuffer& Source, TNavoNotices& Notices) {
  TNavoExchangeModelHead head;
  Source.Load(head.Name);
  Source.Load(head.Designer);
  Source.Load(head.CreatedBy);
  Source.Load(head.Comment);
  for (float* value : {&head.Length, &head.Beam, &head.Draft, &head.WaterDensity, &head.AppendageCoefficient})
    Source.Load(*value);
  head.Units = ExchangeOrdinal(Source, fuImperial_FT, fuMetric_M, 5186, Notices);
  Source.Load(head.ParticularsSet);
  head.Precision = ExchangeOrdinal(Source, fpVeryHigh, fpLow, 5187, Notices);
  // The least a point can take: 4 bytes for the description, 4 for the type, 1 for the flag and 12
  // for the coordinate, 21 in all. A count of 100 thus needs at least 2100 bytes.
  const int32_t points = ReadRecordCount(Source, 4 + 4 + 1 + 12, GetUserString(5188),
                                         GetUserString(kExchangeHead));
  for (int32_t i = 0; i < points; ++i) {
    TNavoExchangeModelHead::TPoint point;
    Source.Load(point.Description);
    point.Type = ExchangeOrdinal(Source, ctTankConnection, ctMarker, 5189, Notices);
    Source.Load(point.Symmetric);
    Source.Load(point.Point);
    // After a failed load the coordinate may not be the file's, so it is not judged; the
    // short-read refusal below the loop then names the real cause.
    if (!Source.Error() && !InModelSpace(point.Point))
      RefuseUnplacedPoint<TNavoGeometryError>(point.Point, FormatUserString(5190, {point.Description}));
    head.CriticalPoints.push_back(std::move(point));
  }
  // Comes before the dimension rules, so a truncated file is reported as such and not as a bad
  // length or beam.
  RefuseShortRead(Source, GetUserString(kExchangeHead));
  RefuseUnruledDimensions(head);
  CheckExchangeControlNet(Source);
  return head;
}

void CheckExchangeControlNet(TNavoFileBuffer& Source) {
  TNavoFileBuffer rest;
  // The net is copied into its own buffer, so the trial import moves that buffer's position and
  // leaves Source at the start of the net for TakeExchangeModel.
  rest.LoadFromStream(Source.ValidBytes().subspan(static_cast<size_t>(Source.Position())));
  rest.SetVersion(Source.Version());
  TNavoSubdivisionSurface probe;
  probe.ImportNetExchangeFile(rest);
}

void TakeExchangeModel(TNavoShip& Ship, TNavoFileBuffer& Source, const TNavoExchangeModelHead* Head) {
  // The compartments name the layers that go; each then works on what is left.
  for (int32_t i = Ship.Surface().NumberOfLayers() - 1; i >= 0; --i) Ship.TankList().RemoveLayerReferences(i);
  Ship.Surface().ImportNetExchangeFile(Source);
  // Without a head only the net changes; the project fields, precision and critical points stay as
  // they are.
  if (Head != nullptr) {
    TNavoProjectSettings& p = Ship.ProjectSettings();
    p.FProjectName = Head->Name;
    p.FProjectDesigner = Head->Designer;
    p.FProjectFileCreatedBy = Head->CreatedBy;
    p.FProjectComment = Head->Comment;
    p.FProjectLength = Head->Length;
    p.FProjectBeam = Head->Beam;
    p.FProjectDraft = Head->Draft;
    p.FProjectWaterRelDensity = Head->WaterDensity;
    p.FProjectAppendageCoefficient = Head->AppendageCoefficient;
    p.FProjectUnits = Head->Units;
    p.FMainparticularsHasBeenset = Head->ParticularsSet;
    Ship.SetPrecision(Head->Precision);
    // The ship's own points are kept: a ship with 2 points that takes a file with 3 ends up with
    // 5.
    for (const TNavoExchangeModelHead::TPoint& read : Head->CriticalPoints) {
      TNavoCriticalPoint* point = Ship.AddCriticalPoint();
      point->SetDescription(read.Description);
      point->SetPointType(read.Type);
      point->SetSymmetric(read.Symmetric);
      point->SetPoint(read.Point);
    }
  }
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
}

}  // namespace navo
