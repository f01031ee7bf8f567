// The damage probabilities of the mean oil outflow parameter: the tabulated parts of
// side and bottom damage over their relative arguments, and the penetration formulas.
// Pure functions of their arguments, shared by both ways of computing the probabilities.
#pragma once

namespace navo {

// The columns of the probability tables, each tabulated at 0.00, 0.05, .., 1.00: side
// damage (Psa, Psf, Psl, Psu) as 12A.11.6 gives them, bottom damage (Pba, Pbf, Pbp, Pbs)
// as 12A.11.7 does.
enum class TOilOutflowTable { Psa, Psf, Pba, Pbf, Pbp, Pbs, Psl, Psu };

// The column at X, interpolated linearly; below 0 the first value, above 1 the last.
double OutflowTableValue(TOilOutflowTable Column, double X);

// Side penetration (12A.11.6): the probability that a side damage does not reach a tank
// Y inside the shell, Bs the breadth at the summer draught; held within 0..1.
double P_SY(double Y, double Bs);
// Bottom penetration (12A.11.7) for a tank Z above the bottom shell, Ds the depth;
// within 0..1.
double P_BZ(double Z, double Ds);

// 1 - Psa(Xa) - Psf(Xf), Xa and Xf as fractions of the length.
double P_SL(double Xa, double Xf, double& Psa, double& Psf);
// 1 - Psl(Zl) - Psu(Zu), Zl and Zu as fractions of the depth.
double P_SV(double Zl, double Zu, double& Psl, double& Psu);
double P_BL(double Xa, double Xf, double& Pba, double& Pbf);
// 1 - Pbp(Yp) - Pbs(Ys), Yp and Ys as fractions of Bb.
double P_BT(double Yp, double Ys, double& Pbp, double& Pbs);

}  // namespace navo
