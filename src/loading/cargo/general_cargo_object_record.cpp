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

// The matrix places the model in the ship: its last column is the placing point, its
// other columns the model's axes, scaled and turned (offsets, which a mirror turns over).
void TNavoGeneralCargoObject::TransferMatrix(TNavoFieldTransfer& T, TNavoTransformationMatrix& M) {
  if (!T.Walking()) {
    // The walk below says what each of its numbers is.
    const TNavoFileBuffer::TSaying saying;
    T.Field(M);
    return;
  }
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 4; ++column)
      T.Number(M[row][column],
               static_cast<TNavoFieldKind>((column == 3 ? fkPlaceX : fkOffsetX) + row));
  for (float& v : M[3]) T.Number(v, fkFixed);
}

void TNavoGeneralCargoObject::Transfer(TNavoFieldTransfer& T, const TNavoGeneralCargoModelList* Models,
                                       TNavoNotices* Notices) {
  T.Field(FDescription);
  // A weight below nothing (or no number) is put right as the setter's rule has it, and
  // the user hears what the file held.
  T.Number(FWeight, fkWeight, kCargoObjectWeightRule);
  if (T.Loading()) PutWithinRule(kCargoObjectWeightRule, FWeight, Notices);
  // The centre in the model's own axes, which the matrix places.
  T.Point(FCenterOfGravity, pkFixed);
  if (T.Loading() && !IsFinite(FCenterOfGravity)) {
    cargo_record_detail::Warn(Notices, GetUserString(2588));
    FCenterOfGravity = {};
  }
  if (T.Before(fv380)) {
    // These versions stored only the placing point.
    T3DCoordinate translation{FTransformationMatrix[0][3], FTransformationMatrix[1][3], FTransformationMatrix[2][3]};
    T.Point(translation, pkPlace);
    if (T.Loading() && IsFinite(translation)) {
      FTransformationMatrix[0][3] = translation.X;
      FTransformationMatrix[1][3] = translation.Y;
      FTransformationMatrix[2][3] = translation.Z;
    }
  }
  T.As<int32_t>(FColor, [&](int32_t Stored) { return static_cast<TColor>(Stored); });
  T.Field(FHarbourLoaded);
  T.Field(FHarbourShift);
  T.Field(FHarbourOffLoad);
  if (T.Before(fv374)) return;
  T.As<int32_t>(FCargoState, [&](int32_t Stored) {
    return static_cast<TNavoGeneralCargoState>(CheckedOrdinal(Stored, kLastGeneralCargoState, csLoaded, Notices, 2589));
  });
  if (T.Before(fv380)) {
    T3DCoordinate none;
    T.Point(none, pkFixed);
  } else {
    TNavoTransformationMatrix m = IdentityMatrix;
    TransferMatrix(T, T.Loading() ? m : FTransformationMatrix);
    if (T.Loading()) {
      if (cargo_record_detail::FiniteEntries(m))
        FTransformationMatrix = m;
      else
        cargo_record_detail::Warn(Notices, GetUserString(2590));
    }
    int32_t index = 0;
    if (T.Saving()) {
      index = Models != nullptr ? Models->IndexOf(FCargoModel) : -1;
      if (index < 0) index = 0;
    }
    T.Field(index);
    if (T.Loading()) {
      if (index == -1) index = 0;
      FCargoModel = Models != nullptr ? Models->Get(index) : nullptr;
      if (FCargoModel == nullptr && !T.Buffer().Error())
        cargo_record_detail::Warn(Notices, FormatUserString(2591, {std::to_string(index)}));
    }
    T.Field(FUniformScale);
  }
  // The attach points in the model's own axes.
  T.Custom(
      [&](TNavoFileBuffer& Destination) {
        // Places in the model's own axes, which follow nothing of the ship.
        const TNavoFileBuffer::TSaying saying;
        Destination.Add(NumberOfCraneAttachPoints());
        for (const T3DCoordinate& p : FCraneAttachPoints) Destination.Add(p);
      },
      [&](TNavoFileBuffer& Source) {
        const int32_t points = LoadCount(Source, 12);
        FCraneAttachPoints.assign(static_cast<size_t>(points), T3DCoordinate{});
        for (T3DCoordinate& p : FCraneAttachPoints) Source.Load(p);
      });
  if (T.Version() != fv374) return;
  // Readers of this version take the model and the scale from a list of shapes.
  T.Custom(
      [&](TNavoFileBuffer& Destination) {
        const bool shape = FCargoModel != nullptr;
        Destination.Add(shape ? int32_t{1} : int32_t{0});
        if (!shape) return;
        Destination.Add(int32_t{0});
        Destination.Add(T3DCoordinate{});
        Destination.Add(Scale());
      },
      [&](TNavoFileBuffer& Source) {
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
      });
}

void TNavoGeneralCargoObject::SaveBinary(TNavoFileBuffer& Destination, const TNavoGeneralCargoModelList* Models) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoGeneralCargoObject*>(this)->Transfer(t, Models, nullptr);
}

void TNavoGeneralCargoObject::LoadBinary(TNavoFileBuffer& Source, const TNavoGeneralCargoModelList* Models,
                                         TNavoNotices* Notices) {
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t, Models, Notices);
}

}  // namespace navo
