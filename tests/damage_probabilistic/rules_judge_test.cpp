// The factors p and r and the required index against a judge written with numpy from
// SOLAS 2009 regulations 6 and 7-1 and from the 1992 cargo-ship regulations 25-2 and
// 25-5, over subdivision lengths 60 to 320 m, spans clear of the terminals, at one
// terminal and over the whole length, and penetrations from 0 to B/2.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "damage/probabilistic/subdivision_rules.h"
#include "support/python_judge.h"

namespace navo {
namespace {

// Recomputes p, r and the required index in a separate Python script and compares them with the
// C++ results. Each test first collects queries that already hold the C++ figure; AskJudge writes
// them as text lines, runs the script once for the whole batch and reads back one number per line,
// matched to its query by position. The script picks its formulas by the numeric values of the
// enumerators: rule set 0 is the older one and 1 SOLAS 2009, vessels 0 and 2 share the cargo
// formula and 3 scales the passenger index. Renumbering those enums would make it judge by the
// wrong formula.
const char* const kJudge = R"PY(
import sys
import numpy as np

def p2009(ls, x1, x2):
    # reg 7-1.1.1; x measured from the aft terminal, metres
    Jmax, Jkn, pk, lmax, Lstar = 10/33, 5/33, 11/12, 60.0, 260.0
    b0 = 2*(pk/Jkn - (1-pk)/(Jmax-Jkn))
    knee = lambda Jm: Jm/2 + (1 - np.sqrt(1 + (1-2*pk)*b0*Jm + 0.25*b0**2*Jm**2))/b0
    if ls <= Lstar:
        Jm = min(Jmax, lmax/ls); Jk = knee(Jm); b12 = b0
    else:
        Jms = min(Jmax, lmax/Lstar); Jm = Jms*Lstar/ls; Jk = knee(Jms)*Lstar/ls
        b12 = 2*(pk/Jk - (1-pk)/(Jm-Jk))
    b11 = 4*(1-pk)/((Jm-Jk)*Jk) - 2*pk/Jk**2
    b21 = -2*(1-pk)/(Jm-Jk)**2
    b22 = -b21*Jm
    return dict(Jm=Jm, Jk=Jk, b11=b11, b12=b12, b21=b21, b22=b22)

def pfac2009(ls, x1, x2):
    c = p2009(ls, x1, x2)
    J = (x2-x1)/ls; Jn = min(J, c['Jm']); Jk = c['Jk']
    b11, b12, b21, b22 = c['b11'], c['b12'], c['b21'], c['b22']
    if J <= Jk: pj = J**2*(b11*J + 3*b12)/6
    else:
        pj = (-b11*Jk**3/3 + (b11*J - b12)*Jk**2/2 + b12*J*Jk - b21*(Jn**3 - Jk**3)/3
              + (b21*J - b22)*(Jn**2 - Jk**2)/2 + b22*J*(Jn - Jk))
    aft, fwd = x1 <= 0, x2 >= ls
    if aft and fwd: return 1.0
    if aft or fwd: return (pj + J)/2
    return pj

def rfac2009(ls, B, x1, x2, b):
    b = min(b, B/2)
    c = p2009(ls, x1, x2)
    J = (x2-x1)/ls; Jb = b/(15*B); J0 = min(J, Jb)
    C = 12*Jb*(-45*Jb + 4)
    G1 = 0.5*c['b11']*Jb**2 + c['b12']*Jb
    G2 = -c['b11']*J0**3/3 + 0.5*(c['b11']*J - c['b12'])*J0**2 + c['b12']*J*J0
    aft, fwd = x1 <= 0, x2 >= ls
    G = G1 if (aft and fwd) else (0.5*(G2 + G1*J) if (aft or fwd) else G2)
    p = pfac2009(ls, x1, x2)
    return 0.0 if p == 0 else 1 - (1 - C)*(1 - G/p)

def F1(y): return y*y - y**3/3 if y < 1 else y - 1/3
def F2(y): return y**3/3 - y**4/12 if y < 1 else y*y/2 - y/3 + 1/12

def pfac1992(ls, x1, x2):
    # reg 25-5.1 and 25-5.2
    E1, E2 = x1/ls, x2/ls
    E = E1 + E2 - 1; J = E2 - E1
    Jmax = min(48/ls, 0.24)
    a = min(1.2 + 0.8*E, 1.2)
    F = 0.4 + 0.25*E*(1.2 + a)
    y = J/Jmax
    p = F1(y)*Jmax; q = 0.4*F2(y)*Jmax**2
    aft, fwd = x1 <= 0, x2 >= ls
    if aft and fwd: return 1.0
    if aft: v = F + 0.5*a*p + q
    elif fwd: v = 1 - F + 0.5*a*p
    else: v = a*p
    if E1 < 0.5 < E2:   # the span holds the midship point
        v -= 0.4*F2((J - abs(E))/Jmax)*Jmax**2
    return v

def rfac1992(ls, B, x1, x2, b):
    # reg 25-5.3
    bb = b/B; J = (x2-x1)/ls
    if bb <= 0: return 0.0
    if bb >= 0.5: return 1.0
    def r0(j):
        return bb*(2.3 + 0.08/(j + 0.02)) + 0.1 if bb <= 0.2 else 0.016/(j + 0.02) + bb + 0.36
    r = r0(J) if J >= 0.2*bb else (J/(0.2*bb))*(r0(0.2*bb) - 1) + 1
    return min(max(r, 0.0), 1.0)

def required(rules, kind, ls, n1, n2):
    if rules == 0:
        L = max(ls, 80.0); R0 = (0.002 + 0.0009*L)**(1/3)
        return R0 if L > 100 else 1 - 1/(1 + (L/100)*R0/(1 - R0))
    if kind in (0, 2):
        L = max(ls, 80.0); R0 = 1 - 128/(L + 152)
        return R0 if L > 100 else 1 - 1/(1 + 0.01*L*R0/(1 - R0))
    R = 1 - 5000/(ls + 2.5*(n1 + 2*n2) + 15225)
    if kind == 3:
        persons = n1 + n2
        R *= 0.8 if persons <= 60 else (1.0 if persons >= 240 else 0.8 + 0.2*(persons - 60)/180)
    return R

for line in open(sys.argv[1]):
    f = line.split()
    if not f: continue
    what, rules = f[0], int(f[1]); v = [float(x) for x in f[2:]]
    if what == 'p':
        ls, x1, x2 = v[0], v[1], v[2]
        out = pfac2009(ls, x1, x2) if rules == 1 else pfac1992(ls, x1, x2)
    elif what == 'r':
        ls, B, x1, x2, b = v
        out = rfac2009(ls, B, x1, x2, b) if rules == 1 else rfac1992(ls, B, x1, x2, b)
    else:
        out = required(rules, int(v[0]), v[1], v[2], v[3])
    print('%.12f' % out)
)PY";

// What selects the formula and fixes the order of Values: p takes Ls, x1, x2; r takes Ls, B, x1,
// x2, b; R takes the vessel type, Ls, N1, N2. Ours is the C++ result and is not sent to the
// script.
struct TQuery {
  char What;
  TNavoProbDamCalculationType Rules;
  std::vector<double> Values;
  double Ours;
};

std::vector<double> AskJudge(const std::vector<TQuery>& Queries) {
  std::ostringstream in;
  // Seventeen significant digits carry a double through text unchanged, so both sides compute from
  // the same input.
  in.precision(17);
  for (const TQuery& q : Queries) {
    in << q.What << ' ' << q.Rules;
    for (double v : q.Values) in << ' ' << v;
    in << '\n';
  }
  std::string output;
  std::vector<double> answers;
  // A failed run returns no answers, and reading stops at the first word that is no number. Either
  // way the list comes out short, so callers must compare its size with the queries before they
  // index it.
  if (!test::RunPython(kJudge, in.str(), output)) return answers;
  std::istringstream lines(output);
  double value = 0;
  while (lines >> value) answers.push_back(value);
  return answers;
}

// The aft terminal has to be 0 because the script measures x from there and takes x1 <= 0 as the
// aft end. No drafts are set, as none of the judged formulas uses one.
TNavoSubdivisionRules JudgedShip(TNavoProbDamCalculationType Rules, double Ls, double B) {
  TNavoSubdivisionRules r;
  r.Calculation = Rules;
  r.AftTerminal = 0;
  r.ForwardTerminal = Ls;
  r.Breadth = B;
  return r;
}

TEST(SubdivisionRulesJudge, PAndRFollowTheRegulationsOverLengthsSpansAndPenetrations) {
  std::vector<TQuery> queries;
  for (TNavoProbDamCalculationType rules : {fcOldRules, fcSOLAS2009})
    for (double ls : {60.0, 80.0, 100.0, 137.5, 200.0, 260.0, 261.0, 320.0}) {
      const double B = ls / 6.0;
      const TNavoSubdivisionRules s = JudgedShip(rules, ls, B);
      // interior spans short and long, spans at either terminal, the whole length,
      // spans over the midship point
      const std::vector<std::pair<double, double>> spans{
          {0.3 * ls, 0.32 * ls}, {0.4 * ls, 0.6 * ls}, {0.1 * ls, 0.45 * ls}, {0.05 * ls, 0.95 * ls},
          {0.0, 0.02 * ls},      {0.0, 0.2 * ls},      {0.0, 0.7 * ls},       {0.85 * ls, ls},
          {0.3 * ls, ls},        {0.0, ls},            {0.45 * ls, 0.5 * ls}};
      // The script compares with the terminals exactly, while the C++ test has a tolerance. The
      // spans therefore either start or end right on a terminal or stay at least 0.05 · 60 = 3 m
      // clear of it, where both must agree.
      for (const auto& [x1, x2] : spans) {
        queries.push_back({'p', rules, {ls, x1, x2}, s.PFactor(x1, x2)});
        // Deep penetrations on a short span reach the interpolated part of the 1992 r. With J =
        // 0.02 and b/B = 0.2, J is below 0.2 · 0.2 = 0.04, where r0 = 0.2 · (2.3 + 0.08/0.06) +
        // 0.1 = 0.826667, so r = 0.5 · (0.826667 − 1) + 1 = 0.913333.
        for (double b : {0.0, B / 60, B / 30, B / 10, B / 5, 0.3 * B, 0.45 * B, 0.5 * B})
          queries.push_back({'r', rules, {ls, B, x1, x2, b}, s.RFactor(x1, x2, b)});
      }
    }
  const std::vector<double> judge = AskJudge(queries);
  ASSERT_EQ(judge.size(), queries.size());
  for (size_t i = 0; i < queries.size(); ++i) {
    std::ostringstream what;
    what << queries[i].What << " rules " << queries[i].Rules;
    for (double v : queries[i].Values) what << ' ' << v;
    EXPECT_NEAR(queries[i].Ours, judge[i], 2e-6) << what.str();
  }
}

TEST(SubdivisionRulesJudge, RequiredIndexFollowsTheRegulations) {
  std::vector<TQuery> queries;
  for (TNavoProbDamCalculationType rules : {fcOldRules, fcSOLAS2009})
    for (TNavoVesselType vessel : {fvCargo, fvPassenger, fvDredger, fvSPS}) {
      // The script's older formula ignores the vessel type, so only the two types that share it
      // are asked.
      if (rules == fcOldRules && vessel != fvCargo && vessel != fvDredger) continue;
      // 40 and 60 lie below the cargo floor of 80, and 100 and 100.5 on either side of the change
      // of formula. The person totals 50, 160, 240 and 1000 cover each part of the special-purpose
      // factor: 160 gives 0.8 + 0.2 · 100/180 = 0.911.
      for (double ls : {40.0, 60.0, 80.0, 90.0, 100.0, 100.5, 150.0, 300.0})
        for (auto [n1, n2] : std::vector<std::pair<int, int>>{{0, 0}, {40, 10}, {100, 60}, {150, 90}, {400, 600}}) {
          TNavoSubdivisionRules s = JudgedShip(rules, ls, 20);
          s.Vessel = vessel;
          s.N1 = n1;
          s.N2 = n2;
          queries.push_back({'R', rules, {static_cast<double>(vessel), ls, double(n1), double(n2)}, s.RequiredIndex()});
        }
    }
  const std::vector<double> judge = AskJudge(queries);
  ASSERT_EQ(judge.size(), queries.size());
  for (size_t i = 0; i < queries.size(); ++i)
    EXPECT_NEAR(queries[i].Ours, judge[i], 2e-6) << "vessel " << queries[i].Values[0] << " Ls " << queries[i].Values[1]
                                                 << " N1 " << queries[i].Values[2] << " N2 " << queries[i].Values[3];
}

}  // namespace
}  // namespace navo
