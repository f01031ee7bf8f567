// The entities of an IGES file the suite reads: the rational B-spline curve (126), the
// rational B-spline surface (128) and the colour definition (314). Each reads its own
// parameter data and refuses what it cannot hold soundly (a count or degree out of
// range, fields missing, a number that is not finite, falling knots, a weight that is
// not positive), saying why in the notices; a refused entity is not listed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/notices.h"

namespace navo {

class TNavoIGESFields;
class TNavoIGESList;

// The directory-entry fields the reader uses, as read (64 bits: they come from the file).
struct TNavoIGESEntityData {
  int64_t EntityNumber = 0;
  int64_t FirstParameterLine = 0;
  int64_t ColorNumber = 0;
  int64_t ParameterLineCount = 0;
  std::string EntityLabel;
};

// The highest degree read; a higher one refuses the entity.
inline constexpr int64_t kMaxIGESDegree = 25;

class TNavoIGESEntity {
 public:
  TNavoIGESEntity(TNavoIGESList* Owner, int32_t DirectoryIndex) : FDirectoryIndex(DirectoryIndex), FOwner(Owner) {}
  virtual ~TNavoIGESEntity() = default;

  int32_t EntityNumber() const { return FEntityNumber; }
  // The sequence number of the entry's first D record: 1, 3, 5, ...
  int32_t DirectoryIndex() const { return FDirectoryIndex; }
  // Below 0: the negated directory index of a colour definition; else an IGES colour.
  int32_t ColorRef() const { return FColorRef; }

  virtual void Clear() {}
  // Reads Parameters (the entity's parameter data, joined); false, with the reason in
  // Notices, when the entity is refused.
  virtual bool Process(const TNavoIGESEntityData& Data, std::string_view Parameters, char ParameterDelimiter,
                       char RecordDelimiter, TNavoNotices& Notices);

 protected:
  // Notes "Entity <type> at directory line <n>: <why>" and answers false.
  bool Refuse(TNavoNotices& Notices, const std::string& Why) const;
  // Reads Count finite reals into Values (sized only after the fields were counted).
  bool ReadReals(TNavoIGESFields& Fields, int64_t Count, std::vector<double>& Values, TNavoNotices& Notices,
                 const std::string& What) const;

  int32_t FEntityNumber = 0;
  int32_t FDirectoryIndex = 0;
  TNavoIGESList* FOwner = nullptr;
  int32_t FColorRef = 0;
};

class TNavoIgesEntity_126 : public TNavoIGESEntity {
 public:
  using TNavoIGESEntity::TNavoIGESEntity;
  bool Process(const TNavoIGESEntityData& Data, std::string_view Parameters, char ParameterDelimiter,
               char RecordDelimiter, TNavoNotices& Notices) override;
  // The degree lowered to Count − 1 when the points allow no more ("Invalid degree."
  // below 1), the knots mapped onto 0..1, all-equal knots made uniform.
  void Rebuild();
  // The curve at Parameter, limited to its valid range U(Degree) .. U(Count); the zero
  // point for fewer than 2 control points.
  T3DCoordinate Value(float Parameter);
  bool IsRational() const;

  int32_t Count = 0;
  int32_t Degree = 0;
  TFloatArray Knots;
  TNavoCoordinateArray ControlPoints;
  TFloatArray Weights;
  bool Build = false;
};

class TNavoIgesEntity_128 : public TNavoIGESEntity {
 public:
  using TNavoIGESEntity::TNavoIGESEntity;
  bool Process(const TNavoIGESEntityData& Data, std::string_view Parameters, char ParameterDelimiter,
               char RecordDelimiter, TNavoNotices& Notices) override;
  // Each knot vector whose ends differ mapped onto 0..1.
  void NormalizeKnotVectors();

  int32_t RowCount = 0;
  int32_t ColCount = 0;
  int32_t RowDegree = 0;
  int32_t ColDegree = 0;
  bool IsRational = false;
  TFloatArray RowKnots;
  TFloatArray ColKnots;
  TNavoCoordinateGrid ControlPoints;  // RowCount rows of ColCount points
  TFloatGrid Weights;
};

class TNavoIgesEntity_314 : public TNavoIGESEntity {
 public:
  using TNavoIGESEntity::TNavoIGESEntity;
  bool Process(const TNavoIGESEntityData& Data, std::string_view Parameters, char ParameterDelimiter,
               char RecordDelimiter, TNavoNotices& Notices) override;
  // R + 256·G + 65536·B.
  int32_t Color() const { return R + 256 * G + 65536 * B; }

  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
};

}  // namespace navo
