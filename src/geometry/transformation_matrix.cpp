/*
 * Builds rotation matrices from angles in degrees, multiplies and applies matrices, and turns
 * points directly by cosine and sine pairs. RotatePointAroundAxis chains RotateX, RotateY and
 * RotateZ, while OrientAlongAxis works out its two turns in place. For the same angle the matrices
 * turn the opposite way to RotateX, RotateY and RotateZ, so a sign must change when moving between
 * the two. Products are formed in long double and rounded to float at fixed points, so regrouping
 * the arithmetic can alter the last digits of a result. No state is kept between calls.
 */
#include "geometry/transformation_matrix.h"

#include <cmath>

namespace navo {

namespace {

using Ext = long double;

// A rotation about one axis, turning in the plane of axes u and v taken in cyclic order
// (y, z about x; z, x about y; x, y about z).
TNavoTransformationMatrix PlaneRotation(int u, int v, float Angle) {
  // The plus sign stands in row u, so a positive angle carries axis v towards axis u.
  // RotationMatrixZ(90) takes (1, 0, 0) to about (0, -1, 0), where RotateZ with the same cosine
  // and sine gives about (0, 1, 0).
  float c, s;
  CosSin(Angle, c, s);
  TNavoTransformationMatrix m = IdentityMatrix;
  m[u][u] = c;
  m[u][v] = s;
  m[v][u] = -s;
  m[v][v] = c;
  return m;
}

}  // namespace

void CosSin(float Angle, float& Cos, float& Sin) {
  const Ext radians = Angle * kDegreesToRadians;
  Cos = static_cast<float>(std::cos(radians));
  Sin = static_cast<float>(std::sin(radians));
}

TNavoTransformationMatrix RotationMatrixX(float Angle) { return PlaneRotation(1, 2, Angle); }
// The pair is 2, 0 and not 0, 2: swapping the axes would reverse the sense of the turn.
TNavoTransformationMatrix RotationMatrixY(float Angle) { return PlaneRotation(2, 0, Angle); }
TNavoTransformationMatrix RotationMatrixZ(float Angle) { return PlaneRotation(0, 1, Angle); }

// With points as columns the product applies B first and then A, so the arguments cannot be
// swapped. This holds when row 3 of B is 0, 0, 0, 1, because TransformPoint does not read row 3.
TNavoTransformationMatrix MultiplyMatrices(const TNavoTransformationMatrix& A, const TNavoTransformationMatrix& B) {
  TNavoTransformationMatrix result{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int i = 0; i < 4; ++i) sum = static_cast<float>(sum + static_cast<Ext>(A[r][i]) * B[i][c]);
      result[r][c] = sum;
    }
  }
  return result;
}

// The lengths equal the scale factors when the scaling was applied before the rotation (rotation ·
// scale). Signs are lost: a first column of (-2, 0, 0) gives 2, so a mirrored matrix cannot be
// told from a plain one here.
T3DCoordinate ExtractScale(const TNavoTransformationMatrix& M) {
  const auto column = [&M](int c) {
    return std::sqrt(static_cast<Ext>(M[0][c]) * M[0][c] + static_cast<Ext>(M[1][c]) * M[1][c] +
                     static_cast<Ext>(M[2][c]) * M[2][c]);
  };
  return RoundedCoordinate(column(0), column(1), column(2));
}

// The translation is added at full weight, so a direction has to be transformed as the difference
// of two points.
T3DCoordinate TransformPoint(const TNavoTransformationMatrix& M, const T3DCoordinate& P) {
  const auto row = [&M, &P](int r) {
    return static_cast<Ext>(M[r][0]) * P.X + static_cast<Ext>(M[r][1]) * P.Y + static_cast<Ext>(M[r][2]) * P.Z +
           M[r][3];
  };
  return RoundedCoordinate(row(0), row(1), row(2));
}

// Cos and Sin must belong to one angle, since a pair with Cos² + Sin² other than 1 also scales the
// point. Negating Sin undoes the turn, which RotatePointAroundAxis relies on.
T3DCoordinate RotateX(const T3DCoordinate& P, float Cos, float Sin) {
  return RoundedCoordinate(P.X, static_cast<Ext>(P.Y) * Cos - static_cast<Ext>(P.Z) * Sin,
                           static_cast<Ext>(P.Y) * Sin + static_cast<Ext>(P.Z) * Cos);
}

T3DCoordinate RotateY(const T3DCoordinate& P, float Cos, float Sin) {
  return RoundedCoordinate(static_cast<Ext>(P.X) * Cos + static_cast<Ext>(P.Z) * Sin, P.Y,
                           -static_cast<Ext>(P.X) * Sin + static_cast<Ext>(P.Z) * Cos);
}

T3DCoordinate RotateZ(const T3DCoordinate& P, float Cos, float Sin) {
  return RoundedCoordinate(static_cast<Ext>(P.X) * Cos - static_cast<Ext>(P.Y) * Sin,
                           static_cast<Ext>(P.X) * Sin + static_cast<Ext>(P.Y) * Cos, P.Z);
}

// The entries are those of RotationMatrixX · RotationMatrixY · RotationMatrixZ: Z is applied
// first, then Y, then X, in the sense of the matrices and not of RotateZ.
T3DCoordinate RotateCoordinate(const T3DCoordinate& P, float CosZ, float SinZ, float CosY, float SinY, float CosX,
                               float SinX) {
  const Ext cz = CosZ, sz = SinZ, cy = CosY, sy = SinY, cx = CosX, sx = SinX;
  // Each entry is stored as a float before it multiplies the coordinate.
  const float r[3][3] = {
      {static_cast<float>(cy * cz), static_cast<float>(cy * sz), static_cast<float>(-sy)},
      {static_cast<float>(sx * sy * cz - cx * sz), static_cast<float>(sx * sy * sz + cx * cz),
       static_cast<float>(sx * cy)},
      {static_cast<float>(cx * sy * cz + sx * sz), static_cast<float>(cx * sy * sz - sx * cz),
       static_cast<float>(cx * cy)},
  };
  const auto row = [&r, &P](int i) {
    return static_cast<Ext>(r[i][0]) * P.X + static_cast<Ext>(r[i][1]) * P.Y + static_cast<Ext>(r[i][2]) * P.Z;
  };
  return RoundedCoordinate(row(0), row(1), row(2));
}

T3DCoordinate RotateCoordinateAbout(const T3DCoordinate& P, const T3DCoordinate& Centre, float CosZ, float SinZ,
                                    float CosY, float SinY, float CosX, float SinX) {
  const T3DCoordinate turned =
      RotateCoordinate(VectorDifference(P, Centre), CosZ, SinZ, CosY, SinY, CosX, SinX);
  return VectorSum(Centre, turned);
}

T3DCoordinate RotatePointAroundAxis(const T3DCoordinate& P, const T3DCoordinate& A1, const T3DCoordinate& A2,
                                    float Angle) {
  // From here v is relative to A1, so the axis passes through the origin; each successful path
  // adds A1 back at the end.
  const T3DCoordinate d = VectorDifference(A1, A2);
  T3DCoordinate v = VectorDifference(P, A1);
  const float f = static_cast<float>(std::sqrt(static_cast<Ext>(d.Y) * d.Y + static_cast<Ext>(d.Z) * d.Z));
  const float m = static_cast<float>(
      std::sqrt(static_cast<Ext>(d.X) * d.X + static_cast<Ext>(d.Y) * d.Y + static_cast<Ext>(d.Z) * d.Z));
  // An axis of zero length defines no rotation.
  if (m == 0.0f) return P;
  float c, s;
  // An axis along X needs no alignment (and would divide by f = 0): turn about X
  // directly, with the sense of the general case (right-handed about A1 − A2).
  if (f == 0.0f) {
    // d.X cannot be zero here because an axis of zero length has already returned. When the axis
    // points to -X, the angle is negated to keep the turn right-handed about it.
    CosSin(d.X > 0.0f ? Angle : -Angle, c, s);
    return VectorSum(RotateX(v, c, s), A1);
  }
  // Turn the axis onto Z (first about X, then about Y), turn about Z, and undo.
  const float cosX = static_cast<float>(d.Z / static_cast<Ext>(f));
  const float sinX = static_cast<float>(d.Y / static_cast<Ext>(f));
  const float cosY = static_cast<float>(f / static_cast<Ext>(m));
  const float sinY = static_cast<float>(d.X / static_cast<Ext>(m));
  // For d = (3, 4, 0), f is 4 and m is 5: the X turn takes d to (3, 0, 4) and the Y turn, with
  // sine -0.6, takes that to (0, 0, 5). The undo must run in reverse order with the sines negated.
  v = RotateX(v, cosX, sinX);
  v = RotateY(v, cosY, -sinY);
  CosSin(Angle, c, s);
  v = RotateZ(v, c, s);
  v = RotateY(v, cosY, sinY);
  v = RotateX(v, cosX, -sinX);
  return VectorSum(v, A1);
}

T3DCoordinate OrientAlongAxis(const T3DCoordinate& P, const T3DCoordinate& Base, const T3DCoordinate& Direction) {
  const T3DCoordinate w = VectorDifference(P, Base);
  const T3DCoordinate& d = Direction;
  const float r = static_cast<float>(std::sqrt(static_cast<Ext>(d.Y) * d.Y + static_cast<Ext>(d.Z) * d.Z));
  // These values stand for no turn about X. They stay when Direction runs along X, where r is 0
  // and the divisions below would fail.
  Ext u = 1.0L, t = 0.0L;
  if (d.Y != 0.0f || d.Z != 0.0f) {
    u = static_cast<float>(d.Z / static_cast<Ext>(r));
    t = static_cast<float>(-d.Y / static_cast<Ext>(r));
  }
  const float length = static_cast<float>(
      std::sqrt(static_cast<Ext>(d.X) * d.X + static_cast<Ext>(d.Y) * d.Y + static_cast<Ext>(d.Z) * d.Z));
  if (length == 0.0f) return P;
  const Ext cb = static_cast<float>(r / static_cast<Ext>(length));
  const Ext sb = static_cast<float>(d.X / static_cast<Ext>(length));
  // First a turn about Y, then one about X. For Direction (3, 4, 0) and w = (0, 0, 5), cb is 0.8
  // and sb 0.6, so x = 3 and z = 4; with u = 0 and t = -1 the offset becomes (3, 4, 0).
  // Direction's length cancels out, so distances from Base are kept.
  const Ext x = w.X * cb + w.Z * sb;
  const Ext z = -w.X * sb + w.Z * cb;
  return RoundedCoordinate(Base.X + x, Base.Y + (w.Y * u - z * t), Base.Z + (w.Y * t + z * u));
}

}  // namespace navo
