// The block of a general cargo object inside its load case's block, gated on the file
// version: from fv374 the cargo state and crane attach points, from fv380 the matrix,
// the model and the uniform-scale flag (older files stored only a translation).
#include <cmath>
#include <string>

#include "foundation/file_versions.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "model/model_reading.h"
#include "model/put_within_rule.h"

namespace navo {

namespace cargo_record_detail {

bool FiniteEntries(const TNavoTransformationMatrix& M) {
  for (const auto& row : M)
    for (const float v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

void Warn(TNavoNotices* Notices, const std::string& Text) {
  if (Notices != nullptr) Notices->Add(Text, TNavoNoticeKind::Warning);
}

}  // namespace cargo_record_detail

void TNavoGeneralCargoObject::SaveBinary(TNavoFileBuffer& Destination, const TNavoGeneralCargoModelList* Models) const {
  const TNavoFileVersion v = Destination.Version();
  Destination.Add(FDescription);
  Destination.Add(FWeight);
  Destination.Add(FCenterOfGravity);
  if (v <= fv379)
    Destination.Add(T3DCoordinate{FTransformationMatrix[0][3], FTransformationMatrix[1][3], FTransformationMatrix[2][3]});
  Destination.Add(static_cast<int32_t>(FColor));
  Destination.Add(FHarbourLoaded);
  Destination.Add(FHarbourShift);
  Destination.Add(FHarbourOffLoad);
  if (v < fv374) return;
  Destination.Add(static_cast<int32_t>(FCargoState));
  if (v <= fv379) Destination.Add(T3DCoordinate{});
  if (v >= fv380) {
    Destination.Add(FTransformationMatrix);
    const int32_t index = Models != nullptr ? Models->IndexOf(FCargoModel) : -1;
    Destination.Add(index < 0 ? int32_t{0} : index);
    Destination.Add(FUniformScale);
  }
  Destination.Add(NumberOfCraneAttachPoints());
  for (const T3DCoordinate& p : FCraneAttachPoints) Destination.Add(p);
  if (v == fv374) {
    // Readers of this version take the model and the scale from a list of shapes.
    const bool shape = FCargoModel != nullptr;
    Destination.Add(shape ? int32_t{1} : int32_t{0});
    if (shape) {
      Destination.Add(int32_t{0});
      Destination.Add(T3DCoordinate{});
      Destination.Add(Scale());
    }
  }
}

void TNavoGeneralCargoObject::LoadBinary(TNavoFileBuffer& Source, const TNavoGeneralCargoModelList* Models,
                                         TNavoNotices* Notices) {
  const TNavoFileVersion v = Source.Version();
  Clear();
  Source.Load(FDescription);
  Source.Load(FWeight);
  // A weight below nothing (or no number) is put right as the setter's rule has it, and
  // the user hears what the file held.
  PutWithinRule(kCargoObjectWeightRule, FWeight, Notices);
  Source.Load(FCenterOfGravity);
  if (!IsFinite(FCenterOfGravity)) {
    cargo_record_detail::Warn(Notices, GetUserString(2588));
    FCenterOfGravity = {};
  }
  if (v <= fv379) {
    T3DCoordinate translation;
    Source.Load(translation);
    if (IsFinite(translation)) {
      FTransformationMatrix[0][3] = translation.X;
      FTransformationMatrix[1][3] = translation.Y;
      FTransformationMatrix[2][3] = translation.Z;
    }
  }
  int32_t color = FColor;
  Source.Load(color);
  FColor = color;
  Source.Load(FHarbourLoaded);
  Source.Load(FHarbourShift);
  Source.Load(FHarbourOffLoad);
  if (v < fv374) return;
  int32_t state = csLoaded;
  Source.Load(state);
  state = CheckedOrdinal(state, kLastGeneralCargoState, csLoaded, Notices, 2589);
  FCargoState = static_cast<TNavoGeneralCargoState>(state);
  if (v <= fv379) {
    T3DCoordinate ignored;
    Source.Load(ignored);
  }
  if (v >= fv380) {
    TNavoTransformationMatrix m = IdentityMatrix;
    Source.Load(m);
    if (cargo_record_detail::FiniteEntries(m)) {
      FTransformationMatrix = m;
    } else {
      cargo_record_detail::Warn(Notices, GetUserString(2590));
    }
    int32_t index = 0;
    Source.Load(index);
    if (index == -1) index = 0;
    FCargoModel = Models != nullptr ? Models->Get(index) : nullptr;
    if (FCargoModel == nullptr && !Source.Error())
      cargo_record_detail::Warn(Notices, FormatUserString(2591, {std::to_string(index)}));
    Source.Load(FUniformScale);
  }
  const int32_t points = LoadCount(Source, 12);
  FCraneAttachPoints.assign(static_cast<size_t>(points), T3DCoordinate{});
  for (T3DCoordinate& p : FCraneAttachPoints) Source.Load(p);
  if (v != fv374) return;
  const int32_t shapes = LoadCount(Source, 28);
  for (int32_t i = 0; i < shapes && !Source.Error(); ++i) {
    int32_t ignoredIndex = 0;
    T3DCoordinate ignoredPoint, scale;
    Source.Load(ignoredIndex);
    Source.Load(ignoredPoint);
    Source.Load(scale);
    FCargoModel = Models != nullptr ? Models->Get(0) : nullptr;
    if (!IsFinite(scale)) continue;
    FTransformationMatrix[0][0] = scale.X;
    FTransformationMatrix[1][1] = scale.Y;
    FTransformationMatrix[2][2] = scale.Z;
  }
}

}  // namespace navo
