// Zones, their assembled b- and h-values and the factors pi and v of a span: the
// probabilities of all damages add up to one, and a span or index outside the zones
// counts nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "damage/probabilistic/zone_span.h"
#include "foundation/file_versions.h"
#include "tanks/tank.h"

namespace navo {
namespace {

// Builds small zone lists and rule sets by hand, with no ship model behind them, and feeds them to
// the span functions and to single zones. The pi and v tests start from a list of limits, turn it
// into abutting port zones and sum the factors over spans or intervals. The ZoneValues tests
// instead give b, h and top directly to AddTank, then follow them through assembly, deletion and a
// save and load. Zones, intervals and spans are counted from 1 in the calls, while the zone vector
// itself counts from 0.
TNavoProbDamageZoneList Zones(const std::vector<double>& Limits) {
  TNavoProbDamageZoneList zones;
  for (size_t i = 0; i + 1 < Limits.size(); ++i) {
    auto zone = std::make_unique<TNavoProbDamageZone>();
    zone->X1 = static_cast<float>(Limits[i]);
    zone->X2 = static_cast<float>(Limits[i + 1]);
    zone->DamageSide = hhPort;
    zones.push_back(std::move(zone));
  }
  return zones;
}

TNavoSubdivisionRules Rules(TNavoProbDamCalculationType Calc, double Ls, double B) {
  TNavoSubdivisionRules r;
  r.Calculation = Calc;
  r.ForwardTerminal = Ls;
  r.Breadth = B;
  r.SummerDraft = 4;
  return r;
}

// A span is an aft zone j and a count k, kept within the list by j + k - 1 <= n; six zones give
// 6·7/2 = 21 spans. A missing or doubly counted span would move the sum away from one.
TEST(ZoneSpan, PiOverEverySpanAtFullPenetrationSumsToOne) {
  struct {
    std::vector<double> Limits;
  } const layouts[]{{{0, 10, 25, 45, 60, 80, 100}},
                    {{0, 12, 30, 41, 57, 75, 90, 104, 120, 133, 150}},
                    {{0, 20, 45, 70, 100, 128, 160, 190, 222, 250, 282, 300, 320}},
                    {{0, 100}},
                    {{0, 25, 60}}};
  for (TNavoProbDamCalculationType calc : {fcOldRules, fcSOLAS2009})
    for (const auto& layout : layouts) {
      const double ls = layout.Limits.back(), B = ls / 6;
      const TNavoSubdivisionRules rules = Rules(calc, ls, B);
      const TNavoProbDamageZoneList zones = Zones(layout.Limits);
      const auto n = static_cast<int32_t>(zones.size());
      // Two limits make one interval, from the shell to half the breadth, so index 1 stands for
      // full penetration.
      const TFloatArray full{0.0f, static_cast<float>(B / 2)};
      double sum = 0;
      for (int32_t j = 1; j <= n; ++j)
        for (int32_t k = 1; j + k - 1 <= n; ++k) {
          // Starts false so that the check proves the call itself set it.
          bool valid = false;
          sum += PiFactor(rules, zones, j, k, 1, full, valid);
          EXPECT_TRUE(valid);
        }
      EXPECT_NEAR(sum, 1.0, 1e-6) << calc << " Ls " << ls;
    }
}

TEST(ZoneSpan, PiOverTheTransverseIntervalsOfASpanIsItsP) {
  for (TNavoProbDamCalculationType calc : {fcOldRules, fcSOLAS2009}) {
    const TNavoSubdivisionRules rules = Rules(calc, 100, 20);
    const TNavoProbDamageZoneList zones = Zones({0, 10, 25, 45, 60, 80, 100});
    // Five limits give the four intervals k = 1 to 4. The last limit must be half the breadth of
    // 20, or the sum would not reach the full penetration it is compared with.
    const TFloatArray b{0, 1.5f, 4, 7, 10};
    // Pairs of aft zone and number of zones: single zones, inner spans, one ending at the last
    // zone (4 + 3 - 1 = 6) and the whole length.
    for (auto [j, n] : std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {2, 3}, {4, 3}, {1, 6}}) {
      double sum = 0, whole = 0;
      bool valid = false;
      for (int32_t k = 1; k < 5; ++k) sum += PiFactor(rules, zones, j, n, k, b, valid);
      whole = PiFactor(rules, zones, j, n, 1, TFloatArray{0, 10}, valid);
      EXPECT_NEAR(sum, whole, 1e-9) << calc << " zones " << j << '+' << n;
    }
  }
}

TEST(ZoneSpan, SpanOrIndexOutsideCountsNothing) {
  const TNavoSubdivisionRules rules = Rules(fcSOLAS2009, 100, 20);
  const TNavoProbDamageZoneList zones = Zones({0, 10, 25, 45});
  const TFloatArray b{0, 4, 10};
  struct {
    // With three zones and two b intervals, these are in turn an aft zone of 0, a span running
    // past zone 3, a span of no zones, intervals 0 and 3, and aft zones of 4 and -5.
    int32_t Aft, N, K;
  } const bad[]{{0, 1, 1}, {3, 2, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 3}, {4, 1, 1}, {-5, 1, 1}};
  for (const auto& c : bad) {
    // Starts true here, so a call that left the flag alone would be caught.
    bool valid = true;
    EXPECT_EQ(PiFactor(rules, zones, c.Aft, c.N, c.K, b, valid), 0.0) << c.Aft << ' ' << c.N << ' ' << c.K;
    EXPECT_FALSE(valid);
  }
  bool valid = true;
  EXPECT_EQ(IntervalVFactor(rules, 4, TFloatArray{0, 6, 10}, 3, 10, valid), 0.0);
  EXPECT_FALSE(valid);
  EXPECT_EQ(IntervalVFactor(rules, 4, TFloatArray{0, 6, 10}, 0, 10, valid), 0.0);
  EXPECT_FALSE(valid);
}

TEST(ZoneSpan, VerticalIntervalsSumToOne) {
  const TNavoSubdivisionRules rules = Rules(fcSOLAS2009, 100, 20);
  // Six limits bound five intervals, and the last limit equals the top of 20 passed to each call.
  const TFloatArray h{0, 3, 6, 9.5f, 14, 20};
  double sum = 0;
  for (int32_t m = 1; m < 6; ++m) {
    bool valid = false;
    sum += IntervalVFactor(rules, 4, h, m, 20, valid);
    EXPECT_TRUE(valid);
  }
  EXPECT_NEAR(sum, 1.0, 1e-9);
}

class ZoneValues : public ::testing::Test {
 protected:
  // These serve as identities only: the zones compare their addresses, and every measure comes
  // from the AddTank arguments.
  TNavoTank Wing{nullptr, nullptr}, Centre{nullptr, nullptr}, Deck{nullptr, nullptr};
};

// AddTank takes the tank, its b, its h and its top. Over both zones the centre tank has b 4 and 3,
// so 3 counts and 4 vanishes; the wing and deck tanks share b 0, which appears once.
TEST_F(ZoneValues, BAndHOfASpanTakeEachTankOnceWithItsSmallestValue) {
  TNavoProbDamageZoneList zones = Zones({0, 50, 100});
  zones[0]->AddTank(&Wing, 0, 0, 6);
  zones[0]->AddTank(&Centre, 4, 0, 6);
  zones[0]->AddTank(&Deck, 0, 6, 10);
  zones[1]->AddTank(&Centre, 3, 2, 6);
  TFloatArray b;
  ASSERT_TRUE(AssembleBValues(zones, 1, 1, 10, nullptr, b));
  EXPECT_EQ(b, (TFloatArray{0, 4, 10}));
  ASSERT_TRUE(AssembleBValues(zones, 1, 2, 10, nullptr, b));
  EXPECT_EQ(b, (TFloatArray{0, 3, 10}));
  TFloatArray h;
  float top = 0;
  ASSERT_TRUE(AssembleHValues(zones, 1, 1, nullptr, 16.5, 2, h, top));
  EXPECT_EQ(h, (TFloatArray{0, 6, 10}));
  EXPECT_EQ(top, 10.0f);
  // the second value lies below the lowest draft considered: dropped
  ASSERT_TRUE(AssembleHValues(zones, 1, 2, nullptr, 16.5, 7, h, top));
  // The deck tank's h of 6 passed with a lowest draft of 2 but falls below 7, leaving only the
  // bottom and the top.
  EXPECT_EQ(h, (TFloatArray{0, 10}));
  // a small tank in coarse mode adds no limit
  const auto notCentre = [this](const TNavoTank* t) { return t != &Centre; };
  ASSERT_TRUE(AssembleBValues(zones, 1, 2, 10, notCentre, b));
  EXPECT_EQ(b, (TFloatArray{0, 10}));
  // Two zones from zone 2 would need a third, so the call reports false.
  EXPECT_FALSE(AssembleBValues(zones, 2, 2, 10, nullptr, b));
  EXPECT_EQ(b, (TFloatArray{0, 10}));
}

TEST_F(ZoneValues, DeletingATankKeepsTheZoneTop) {
  TNavoProbDamageZone zone;
  zone.AddTank(&Wing, 0.5f, 1, 8);
  TFloatArray b;
  zone.ExtractBValues(b, 10, nullptr);
  EXPECT_EQ(b, (TFloatArray{0.5f, 10}));
  EXPECT_TRUE(zone.DeleteTank(&Wing));
  EXPECT_FALSE(zone.DeleteTank(&Wing));
  EXPECT_EQ(zone.NumberOfTanks(), 0);
  // The top is held by the zone and not derived from its remaining tanks, so it stays at 8 with
  // none left.
  EXPECT_EQ(zone.HMax(), 8.0f);
}

TEST_F(ZoneValues, RecordRoundTripsAndSkipsTanksThatDoNotExist) {
  const std::vector<TNavoTank*> tanks{&Wing, &Centre, &Deck};
  TNavoProbDamageZone zone;
  zone.X1 = 10;
  zone.X2 = 25;
  zone.DamageSide = hhStarboard;
  // The deck tank goes in first although it is last in the tank list, which shows that loading
  // keeps the zone's order and not the list's.
  zone.AddTank(&Deck, 2, 6, 10);
  zone.AddTank(&Wing, 0, 0, 6);
  for (TNavoFileVersion version : {fv350, fv351, fv438}) {
    TNavoFileBuffer out;
    zone.SaveBinary(out, version, tanks);
    TNavoFileBuffer in;
    in.Add(out.ValidBytes());
    in.Reset();
    TNavoProbDamageZone read;
    // Fresh for each version, so the single warning expected below comes from this pass alone.
    std::vector<std::string> warnings;
    read.LoadBinary(in, version, tanks, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(read.NumberOfTanks(), 2);
    EXPECT_EQ(read.GetTank(0), &Deck);
    EXPECT_EQ(read.BValue(0), 2.0f);
    EXPECT_EQ(read.HValue(1), 0.0f);
    EXPECT_EQ(read.HMax(), 10.0f);
    EXPECT_EQ(read.DamageSide, hhStarboard);
    // written again it is the same bytes
    TNavoFileBuffer again;
    read.SaveBinary(again, version, tanks);
    // Comparing bytes also covers what is not checked one by one above, such as the zone limits.
    EXPECT_EQ(std::vector<uint8_t>(again.ValidBytes().begin(), again.ValidBytes().end()),
              std::vector<uint8_t>(out.ValidBytes().begin(), out.ValidBytes().end()));
    // read against a list that lacks the deck tank: it goes with its values
    TNavoFileBuffer again2;
    again2.Add(out.ValidBytes());
    again2.Reset();
    // Loads into a zone that already holds two tanks, so a count of one also shows that the old
    // contents are replaced. The top stays 10 although the wing tank was added with 6.
    read.LoadBinary(again2, version, {&Wing}, warnings);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(read.NumberOfTanks(), 1);
    EXPECT_EQ(read.GetTank(0), &Wing);
    EXPECT_EQ(read.HMax(), 10.0f);
  }
}

}  // namespace
}  // namespace navo
