#include "damage/oil_outflow/probability_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace navo {

namespace {

constexpr int kTablePoints = 21;

// Columns in the order of TOilOutflowTable.
constexpr double kTable[8][kTablePoints] = {
    {0.000, 0.023, 0.068, 0.117, 0.167, 0.217, 0.267, 0.317, 0.367, 0.417, 0.467,
     0.517, 0.567, 0.617, 0.667, 0.717, 0.767, 0.817, 0.867, 0.917, 0.967},
    {0.967, 0.917, 0.867, 0.817, 0.767, 0.717, 0.667, 0.617, 0.567, 0.517, 0.467,
     0.417, 0.367, 0.317, 0.267, 0.217, 0.167, 0.117, 0.068, 0.023, 0.000},
    {0.000, 0.002, 0.008, 0.017, 0.029, 0.042, 0.058, 0.076, 0.096, 0.119, 0.143,
     0.171, 0.203, 0.242, 0.289, 0.344, 0.409, 0.482, 0.565, 0.658, 0.761},
    {0.969, 0.953, 0.936, 0.916, 0.894, 0.870, 0.842, 0.810, 0.775, 0.734, 0.687,
     0.630, 0.563, 0.489, 0.413, 0.333, 0.252, 0.170, 0.089, 0.026, 0.000},
    {0.844, 0.794, 0.744, 0.694, 0.644, 0.594, 0.544, 0.494, 0.444, 0.394, 0.344,
     0.297, 0.253, 0.211, 0.171, 0.133, 0.097, 0.063, 0.032, 0.009, 0.000},
    {0.000, 0.009, 0.032, 0.063, 0.097, 0.133, 0.171, 0.211, 0.253, 0.297, 0.344,
     0.394, 0.444, 0.494, 0.544, 0.594, 0.644, 0.694, 0.744, 0.794, 0.844},
    {0.000, 0.000, 0.001, 0.003, 0.007, 0.013, 0.021, 0.034, 0.055, 0.085, 0.123,
     0.172, 0.226, 0.285, 0.347, 0.413, 0.482, 0.553, 0.626, 0.700, 0.775},
    {0.968, 0.952, 0.931, 0.905, 0.873, 0.836, 0.789, 0.733, 0.670, 0.599, 0.525,
     0.452, 0.383, 0.317, 0.255, 0.197, 0.143, 0.092, 0.046, 0.013, 0.000},
};

}  // namespace

double OutflowTableValue(TOilOutflowTable Column, double X) {
  const double* values = kTable[static_cast<size_t>(Column)];
  if (!(X > 0.0)) return values[0];
  if (X >= 1.0) return values[kTablePoints - 1];
  const double at = X / 0.05;
  const int i = std::min(static_cast<int>(at), kTablePoints - 2);
  const double f = at - i;
  return values[i] + f * (values[i + 1] - values[i]);
}

double P_SY(double Y, double Bs) {
  const double r = Y / Bs;
  double p;
  if (r <= 0.05)
    p = (24.96 - 199.6 * r) * r;
  else if (r < 0.1)
    p = 0.749 + (5.0 - 44.4 * (r - 0.05)) * (r - 0.05);
  else
    p = 0.888 + 0.56 * (r - 0.1);
  return std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0;
}

double P_BZ(double Z, double Ds) {
  const double r = Z / Ds;
  const double p = r <= 0.1 ? (14.5 - 67.0 * r) * r : 0.78 + 1.1 * (r - 0.1);
  return std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0.0;
}

namespace {
double OneLessTwo(TOilOutflowTable A, TOilOutflowTable B, double XA, double XB, double& PA, double& PB) {
  PA = OutflowTableValue(A, XA);
  PB = OutflowTableValue(B, XB);
  return 1.0 - PA - PB;
}
}  // namespace

double P_SL(double Xa, double Xf, double& Psa, double& Psf) {
  return OneLessTwo(TOilOutflowTable::Psa, TOilOutflowTable::Psf, Xa, Xf, Psa, Psf);
}
double P_SV(double Zl, double Zu, double& Psl, double& Psu) {
  return OneLessTwo(TOilOutflowTable::Psl, TOilOutflowTable::Psu, Zl, Zu, Psl, Psu);
}
double P_BL(double Xa, double Xf, double& Pba, double& Pbf) {
  return OneLessTwo(TOilOutflowTable::Pba, TOilOutflowTable::Pbf, Xa, Xf, Pba, Pbf);
}
double P_BT(double Yp, double Ys, double& Pbp, double& Pbs) {
  return OneLessTwo(TOilOutflowTable::Pbp, TOilOutflowTable::Pbs, Yp, Ys, Pbp, Pbs);
}

}  // namespace navo
