// The figures of the calculation against an independent judge written from MARPOL
// regulation 12A.11 with numpy: the probability tables, the penetration formulas, the
// pressure balance and the minimum outflow of tanks on the bottom shell, on box tanks
// whose geometry the judge takes in closed form.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "damage/oil_outflow/probability_tables.h"
#include "geometry/units.h"
#include "damage_oil_outflow/oil_outflow_fixture.h"
#include "support/python_judge.h"

namespace navo::oiltest {
namespace {

// Compares the calculation with a Python script figure by figure. The script reads a ship and its
// tanks from the JSON file named by its first argument, works out volume, probabilities and
// outflow per tank, then sums them into the ship's figures. RunJudge writes that JSON, swaps the
// script's closing print for one of flat name and value pairs and returns them as a map, which the
// tests look up by tank and figure. Lengths stay in model units, so the regulation's metre values
// are divided by f, and C goes through f**3 before the 5000 limit.
const char* const kJudge = R"PY(
import sys, json
import numpy as np
# Probabilities of MARPOL reg. 12A.11 (as amended by MEPC.141(54)), tables of 12A.11.2/.3
x = np.linspace(0, 1, 21)
T = {
 'Psa': [0,.023,.068,.117,.167,.217,.267,.317,.367,.417,.467,.517,.567,.617,.667,.717,.767,.817,.867,.917,.967],
 'Psf': [.967,.917,.867,.817,.767,.717,.667,.617,.567,.517,.467,.417,.367,.317,.267,.217,.167,.117,.068,.023,0],
 'Pba': [0,.002,.008,.017,.029,.042,.058,.076,.096,.119,.143,.171,.203,.242,.289,.344,.409,.482,.565,.658,.761],
 'Pbf': [.969,.953,.936,.916,.894,.870,.842,.810,.775,.734,.687,.630,.563,.489,.413,.333,.252,.170,.089,.026,0],
 'Pbp': [.844,.794,.744,.694,.644,.594,.544,.494,.444,.394,.344,.297,.253,.211,.171,.133,.097,.063,.032,.009,0],
 'Pbs': [0,.009,.032,.063,.097,.133,.171,.211,.253,.297,.344,.394,.444,.494,.544,.594,.644,.694,.744,.794,.844],
 'Psl': [0,0,.001,.003,.007,.013,.021,.034,.055,.085,.123,.172,.226,.285,.347,.413,.482,.553,.626,.700,.775],
 'Psu': [.968,.952,.931,.905,.873,.836,.789,.733,.670,.599,.525,.452,.383,.317,.255,.197,.143,.092,.046,.013,0]}
def t(name, v): return float(np.interp(v, x, T[name]))
def psy(y, bs):
    r = y / bs
    p = (24.96 - 199.6*r)*r if r <= .05 else (.749 + (5 - 44.4*(r-.05))*(r-.05) if r < .1 else .888 + .56*(r-.1))
    return min(max(p, 0), 1)
def pbz(z, ds):
    r = z / ds
    p = (14.5 - 67*r)*r if r <= .1 else .78 + 1.1*(r-.1)
    return min(max(p, 0), 1)
d = json.load(open(sys.argv[1]))
f = d['unit']  # metres per model unit
L, B, Ds, dl, ds, mu, rs, ro = d['L'], d['B'], d['Ds'], d['light'], d['summer'], d['mu'], d['rhos'], d['rhooil']
dp = dl + .6*(ds - dl); dB = .3*Ds; Bs = Bb = B
out = {}
C = 0; Os = [0, 0]; Ob0 = [0, 0]; Ob25 = [0, 0]
for k in d['tanks']:
    x0, x1, y0, y1, z0, z1 = k['box']   # the part inside the hull, y positive to port
    area = (x1-x0)*(y1-y0)
    V = .98*mu*area*(z1-z0); C += V
    xa, xf = (x0)/L, (x1)/L
    PSL = 1 - t('Psa', xa) - t('Psf', xf)
    PSV = 1 - t('Psl', z0/Ds) - t('Psu', min(z1, Ds)/Ds)
    yport, ystb = B/2 - y1, y0 + B/2          # to the shell above the bilge turn
    ps = [PSL*PSV*(1 - psy(yport, Bs)), PSL*PSV*(1 - psy(ystb, Bs))]
    PBL = 1 - t('Pba', xa) - t('Pbf', xf)
    z = z0                                        # above the flat bottom
    pb = []
    for side in (1, -1):
        lo, hi = (y0, y1) if side == 1 else (-y1, -y0)
        yp, ys = B/2 - lo, B/2 - hi
        pb.append(PBL*(1 - t('Pbp', yp/Bb) - t('Pbs', ys/Bb))*(1 - pbz(z, Ds)))
    onbottom = z0 <= 1e-9
    cdb = 1.0 if onbottom or k.get('onoil') else .6
    yb = min(B/2 - y1, y0 + B/2)                   # to the nearer shell at dB, here the own side
    res = {'V': V, 'ps': ps, 'pb': pb, 'cdb': cdb}
    for i, tide in enumerate((0.0, -2.5/f)):
        hf = max(0.0, (dp + tide - z0)*rs/ro)
        left = mu*area*max(min(z0 + hf, z1) - z0, 0) if hf >= 1e-5 else 0
        O = max(V - min(left, V), 0)
        if onbottom and O < .999*V:
            ymax, hmin = min(Bb/5, 11.5/f), min(Bb/50, .4/f)
            hw = 1.0/f if abs(yb) < .001/f else (1/f + (yb/ymax)*(hmin - 1/f) if yb < ymax else hmin)
            O = max(O, min(hw*area, V))
        res['hf%d' % i] = hf; res['O%d' % i] = O
        for s in (0, 1):
            (Ob0 if i == 0 else Ob25)[s] += O*cdb*pb[s]
    for s in (0, 1): Os[s] += V*ps[s]
    out[k['name']] = res
oms = sum(Os)/2; omb0 = sum(Ob0)/2; omb25 = sum(Ob25)/2; omb = .7*omb0 + .3*omb25
mean = .4*oms + .6*omb
Cm3 = C*f**3
out['C'] = C; out['required'] = .01 if Cm3 >= 5000 else .0157 - 1.14e-6*Cm3
out.update(OMS=oms, OMB0=omb0, OMB25=omb25, OMB=omb, mean=mean, OM=mean/C)
print(json.dumps(out))
)PY";

// Bounds are in metres, before RunJudge applies Scale, with X counted from the aft terminal and Z
// from the keel: the script divides them by L and Ds as they stand. Name goes unescaped into the
// JSON and starts every key, so it must hold no quotes or spaces.
struct TJudgeTank {
  std::string Name;
  double X0, X1, Y0, Y1, Z0, Z1;  // the part inside the hull, port positive
};

// The judge's answer as name -> value, nested keys joined by ".".
std::map<std::string, double> RunJudge(double Unit, double Scale, const std::vector<TJudgeTank>& Tanks) {
  std::ostringstream in;
  // Seventeen significant digits carry a double through text unchanged, which matters for the
  // scaled bounds of the ship in feet.
  in.precision(17);
  in << "{\"unit\":" << Unit << ",\"L\":" << 100 * Scale << ",\"B\":" << 20 * Scale << ",\"Ds\":" << 10 * Scale
     << ",\"light\":" << 2 * Scale << ",\"summer\":" << 6 * Scale
     << ",\"mu\":0.99,\"rhos\":1.025,\"rhooil\":1.0,\"tanks\":[";
  for (size_t i = 0; i < Tanks.size(); ++i) {
    const TJudgeTank& t = Tanks[i];
    in << (i ? "," : "") << "{\"name\":\"" << t.Name << "\",\"box\":[" << t.X0 * Scale << "," << t.X1 * Scale << ","
       << t.Y0 * Scale << "," << t.Y1 * Scale << "," << t.Z0 * Scale << "," << t.Z1 * Scale << "]}";
  }
  in << "]}";
  // Walks dicts and lists alike, list entries by index, so the first side probability of W-P comes
  // out as "W-P.ps.0". p[:-1] drops the trailing dot, and repr keeps every digit of the value.
  const std::string flatten =
      "\nimport json as _j\n"
      "def _f(p, v):\n"
      "    if isinstance(v, dict):\n"
      "        for k, w in v.items(): _f(p + k + '.', w)\n"
      "    elif isinstance(v, list):\n"
      "        for i, w in enumerate(v): _f(p + str(i) + '.', w)\n"
      "    else: print(p[:-1], repr(float(v)))\n";
  std::string script = kJudge;
  // 22 is the length of the print call being replaced, so the two must change together. The
  // flattening code opens with its own line break and ends in one, which leaves _f('', out) as a
  // statement of its own.
  script.replace(script.rfind("print(json.dumps(out))"), 22, flatten + "_f('', out)");
  std::string output;
  std::map<std::string, double> values;
  // A failed run gives an empty map. Looking up an absent name with operator[] then yields 0.0,
  // not an error.
  if (!test::RunPython(script, in.str(), output)) return values;
  std::istringstream lines(output);
  std::string key;
  double value = 0;
  while (lines >> key >> value) values[key] = value;
  return values;
}

// At 98 % filling and a permeability of 0.99 a wing tank holds 0.9702 * 20 * 4 * 10 = 776.16 and a
// double bottom tank 0.9702 * 20 * 10 * 1.5 = 291.06, so C is 2134.44.
const std::vector<TJudgeTank> kFigureTanks{{"W-P", 40, 60, 6, 10, 0, 10},
                                           {"W-S", 40, 60, -10, -6, 0, 10},
                                           {"DB-P", 60, 80, 0, 10, 0, 1.5},
                                           {"DB-S", 60, 80, -10, 0, 0, 1.5}};

// The tolerance is relative above 1 and absolute below it: 776.16 may differ by about 0.0008, a
// probability of 0.266 by 0.000001. An expected 0 therefore still has a usable margin.
void ExpectRelative(double Actual, double Expected, const std::string& What) {
  EXPECT_NEAR(Actual, Expected, 1e-6 * std::max(1.0, std::fabs(Expected))) << What;
}

TEST(OilOutflowJudge, FiguresOfTheBoxShipMatchTheRegulation) {
  TOilModel m;
  m.AddFigureTanks();
  std::map<std::string, double> judge = RunJudge(1.0, 1.0, kFigureTanks);
  // Stops here when the script gave nothing, since every lookup below would otherwise compare with
  // 0.0.
  ASSERT_FALSE(judge.empty());
  TNavoProbOilOutflow& oil = m.Oil();
  const TNavoOilOutflowReport report = oil.Calculate();
  ASSERT_EQ(report.Error, "");
  ExpectRelative(oil.TotalTankVolume(), judge["C"], "C");
  ExpectRelative(oil.RequiredValue(), judge["required"], "required");
  for (TNavoTank* tank : {m.WP, m.WS, m.DBP, m.DBS}) {
    const std::string n = tank->GetDescription() + ".";
    ExpectRelative(oil.TankVolume(*tank), judge[n + "V"], n + "V");
    double x1, x2, xa, xf, zl, zu, yps, ysb, a, b, c;
    oil.CalculateSideDamageParameters(*tank, x1, x2, xa, xf, zl, zu, yps, ysb);
    ExpectRelative(oil.Ps(x1, x2, zl, zu, yps, a, b, c), judge[n + "ps.0"], n + "Ps port");
    ExpectRelative(oil.Ps(x1, x2, zl, zu, ysb, a, b, c), judge[n + "ps.1"], n + "Ps starboard");
    int s = 0;
    // Port must come first: s counts the entries of the script's pb list, which is filled for port
    // and then starboard.
    for (const TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
      double yp, ys, z, cdb;
      bool bounded = false;
      oil.CalculateBottomDamageParameters(side, *tank, x1, x2, xa, xf, yp, ys, z, cdb, bounded);
      ExpectRelative(oil.Pb(x1, x2, yp, ys, z, a, b, c), judge[n + "pb." + std::to_string(s++)], n + "Pb");
      ExpectRelative(cdb, judge[n + "cdb"], n + "Cdb");
      double yb, hf, area;
      // Tide 0 and tide 1 match the script's O0 and O1. At tide 0 the partial draught is 2 + 0.6 *
      // 4 = 4.4, so Hf = 4.4 * 1.025 = 4.51. W-P keeps 0.99 * 80 * 4.51 = 357.19 and loses 418.97.
      // DB-P lies wholly below that level and would lose nothing, but as a tank on the bottom
      // shell it gets the minimum outflow, 1.0 * 200 = 200.
      for (int tide = 0; tide < 2; ++tide) {
        const double o = oil.CalculateBottomOutflow(side, *tank, tide ? -2.5 : 0.0, bounded, yb, hf, area);
        ExpectRelative(o, judge[n + "O" + std::to_string(tide)], n + "O");
        ExpectRelative(hf, judge[n + "hf" + std::to_string(tide)], n + "Hf");
      }
    }
  }
  // The ship's figures are the mean of damage from port and from starboard, so both sides are
  // needed before halving.
  ExpectRelative((oil.OutflowSide(true) + oil.OutflowSide(false)) / 2, judge["OMS"], "O_MS");
  ExpectRelative((oil.OutflowBottom(true, false) + oil.OutflowBottom(false, false)) / 2, judge["OMB0"], "O_MB(0)");
  ExpectRelative((oil.OutflowBottom(true, true) + oil.OutflowBottom(false, true)) / 2, judge["OMB25"], "O_MB(2.5)");
  ExpectRelative(oil.MeanOutflow(), judge["mean"], "mean outflow");
  ExpectRelative(oil.MeanOutflowParameter(), judge["OM"], "O_M");
  // A fixed number beside the script's answer, so that a change made alike in both calculations
  // still shows. The required value is 0.0157 - 0.00000114 * 2134.44 = 0.01327, far below it,
  // hence no compliance.
  EXPECT_NEAR(oil.MeanOutflowParameter(), 0.113019, 5e-7);
  EXPECT_FALSE(report.Complies);
  EXPECT_FALSE(oil.Complies());
}

// The regulation's numbers are metres: the same ship in feet gives the same parameter.
TEST(OilOutflowJudge, TheShipInFeetGivesTheSameParameter) {
  const double foot = static_cast<double>(kFootInMetres), feet = 1.0 / foot;
  TOilModel metric;
  metric.AddFigureTanks();
  metric.Oil().Calculate();
  TOilModel imperial(static_cast<float>(feet), fuImperial_FT);
  imperial.AddFigureTanks();
  const TNavoOilOutflowReport report = imperial.Oil().Calculate();
  ASSERT_EQ(report.Error, "");
  // Scale turns the metre sizes into feet, while Unit tells the script how long a foot is, so that
  // its tide of 2.5 m and its minimum outflow heights follow.
  std::map<std::string, double> judge = RunJudge(foot, feet, kFigureTanks);
  // The ship in feet keeps its coordinates as floats: a few of their units in the last place.
  EXPECT_NEAR(imperial.Oil().MeanOutflowParameter(), judge["OM"], 5e-6) << "O_M in feet";
  EXPECT_NEAR(imperial.Oil().MeanOutflowParameter(), metric.Oil().MeanOutflowParameter(), 5e-6);
  // Holds only if C is converted before the 5000 limit is applied: in cubic feet it is about
  // 75,400, which would select 0.01 instead of 0.01327.
  EXPECT_NEAR(imperial.Oil().RequiredValue(), metric.Oil().RequiredValue(), 5e-6);
}

// Oil below its 98 % level only stays: a tank whose balance level lies above its oil
// loses nothing, and at low tide what lies above the balance level.
TEST(OilOutflowJudge, OilLeftIsHeldToTheNinetyEightPercentLevel) {
  TOilModel m;
  TNavoTank* tank = m.AddTank("T", 10, 30, 0, 10, 0.5, 4.55, csPort, false);
  std::map<std::string, double> judge = RunJudge(1.0, 1.0, {{"T", 10, 30, 0, 10, 0.5, 4.55}});
  m.Oil().PrepareHull();
  double yb, hf, area;
  // The balance level is 0.5 + 3.9 * 1.025 = 4.4975, above the oil's own level of 0.5 + 0.98 *
  // 4.05 = 4.469. The oil left would come to 791.5 against the 785.86 in the tank, so it is capped
  // there and the outflow is 0.
  const double high = m.Oil().CalculateBottomOutflow(hhPort, *tank, 0.0, false, yb, hf, area);
  const double low = m.Oil().CalculateBottomOutflow(hhPort, *tank, -2.5, false, yb, hf, area);
  EXPECT_NEAR(high, 0.0, 1e-4);
  ExpectRelative(low, judge["T.O1"], "O at -2.5");
  // With the tide out Hf is 1.4 * 1.025 = 1.435, so 0.99 * 200 * 1.435 = 284.13 stays and 785.86 -
  // 284.13 flows out.
  EXPECT_NEAR(low, 501.73, 0.01);
}

}  // namespace
}  // namespace navo::oiltest
