// Chaining pieces back into curves, and the two partner searches giving the same
// curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "curve_fixtures.h"
#include "geometry/curves/chaining.h"
#include "platform/ui.h"

namespace navo {
namespace {

using test::MakePolyline;
using test::MakeSpline;

// The curves of a chaining list, owned here as the list's user owns them.
template <class Curve>
class TCurveList {
 public:
  TCurveList() = default;
  // Copying is deleted because two lists holding the same raw pointers would both delete the
  // curves in their destructors.
  TCurveList(const TCurveList&) = delete;
  TCurveList& operator=(const TCurveList&) = delete;
  ~TCurveList() {
    // The list stores untyped pointers, so each one is cast back to Curve and given to a
    // unique_ptr that deletes it at the end of its iteration. Only curves still in List are
    // deleted here; a piece that a join took out of the list is no longer reached.
    for (void* item : List) std::unique_ptr<Curve> owned(static_cast<Curve*>(item));
  }
  // The unique_ptr gives up its curve here, and from then on the destructor above answers for it.
  void Add(std::unique_ptr<Curve> Item) { List.Add(Item.release()); }
  Curve& operator[](int32_t Index) { return *List.ItemAs<Curve>(Index); }
  int32_t Count() const { return List.Count(); }

  // Public because JoinSplines and JoinPolylines work on the list itself and shorten it in place.
  TFasterList List;
};

// Declared without a body on purpose of use: a curve type works in the typed tests only once it
// has its own specialization, and the build fails for one that has none.
template <class Curve>
std::unique_ptr<Curve> MakeCurve(const std::vector<T3DCoordinate>& Points);
template <>
std::unique_ptr<TNavoSpline> MakeCurve(const std::vector<T3DCoordinate>& Points) {
  return MakeSpline(Points);
}
template <>
std::unique_ptr<TNavoPolyLine> MakeCurve(const std::vector<T3DCoordinate>& Points) {
  return MakePolyline(Points);
}

// The two overloads give the typed tests one name to call; the type of the list selects the spline
// or the polyline join.
void Join(TCurveList<TNavoSpline>& Curves, bool Force, float Tolerance, TNavoChainSearch Search) {
  JoinSplines(Force, Curves.List, Tolerance, Search);
}
void Join(TCurveList<TNavoPolyLine>& Curves, bool Force, float Tolerance, TNavoChainSearch Search) {
  JoinPolylines(Force, Curves.List, Tolerance, Search);
}

// Takes a plain copy of the points, so results can be compared after the curves themselves have
// been deleted.
std::vector<T3DCoordinate> PointsOf(const TNavoCurve& Curve) {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < Curve.NumberOfPoints(); ++i) points.push_back(Curve.Points(i));
  return points;
}

// Random open curves far apart from each other, each of enough distinct points.
std::vector<std::vector<T3DCoordinate>> RandomCurves(std::mt19937& Random, int Count, int MaxPoints) {
  // Three points is the least that leaves an inner point to cut at, which CutAndShuffle needs;
  // MaxPoints must therefore be 3 or more.
  std::uniform_int_distribution<int> length(3, MaxPoints);
  // X grows by at least 0.05 per step, so a curve never returns to an earlier point and cannot
  // close on itself, while Y and Z wander both ways.
  std::uniform_real_distribution<float> step(0.05f, 1.0f), drift(-1.0f, 1.0f);
  std::vector<std::vector<T3DCoordinate>> curves;
  for (int c = 0; c < Count; ++c) {
    std::vector<T3DCoordinate> points;
    // The curves start at the same X and Z and differ by 100 in Y, which the indexed-search test
    // relies on when it moves them together.
    T3DCoordinate P{0.0f, 100.0f * c, 0.0f};
    const int n = length(Random);
    for (int i = 0; i < n; ++i) {
      points.push_back(P);
      P = {P.X + step(Random), P.Y + drift(Random), P.Z + drift(Random)};
    }
    curves.push_back(points);
  }
  return curves;
}

// Each curve cut at random points into 2 .. MaxPieces pieces that share their ends,
// shuffled, some reversed.
template <class Curve>
void CutAndShuffle(std::mt19937& Random, const std::vector<std::vector<T3DCoordinate>>& Curves, int MaxPieces,
                   TCurveList<Curve>& Pieces) {
  std::vector<std::unique_ptr<Curve>> pieces;
  for (const auto& points : Curves) {
    const int n = int(points.size());
    std::vector<int> cuts;
    // Only inner points are candidates, so no cut can fall on an end and leave a piece of a single
    // point.
    for (int i = 1; i < n - 1; ++i) cuts.push_back(i);
    std::shuffle(cuts.begin(), cuts.end(), Random);
    // A curve of n points has n - 1 segments and so at most n - 1 pieces. The resize below then
    // only shortens the list: with n = 5 the candidates are 1, 2 and 3, and at most 4 pieces need
    // 3 cuts. Taking the front of a shuffled list keeps the cuts distinct.
    const int pieceCount = std::uniform_int_distribution<int>(2, std::min(MaxPieces, n - 1))(Random);
    cuts.resize(pieceCount - 1);
    cuts.push_back(0);
    cuts.push_back(n - 1);
    // The cuts are in random order with 0 and n - 1 appended last, so they must be sorted before
    // neighbours can be read as the ends of a piece. For n = 5 and one cut at 2 the list becomes
    // 0, 2, 4, giving points 0..2 and 2..4, with point 2 in both.
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 1; k < cuts.size(); ++k)
      pieces.push_back(MakeCurve<Curve>({points.begin() + cuts[k - 1], points.begin() + cuts[k] + 1}));
  }
  // Shuffling after the loop mixes pieces of different curves, so neighbours in the list are not
  // necessarily neighbours on a curve.
  std::shuffle(pieces.begin(), pieces.end(), Random);
  std::bernoulli_distribution reverse(0.4);
  for (auto& piece : pieces) {
    if (reverse(Random)) piece->InvertDirection();
    Pieces.Add(std::move(piece));
  }
}

// Originals is taken by value because matched curves are erased from it; two results can therefore
// not both match the same original. The ASSERT macros return from this helper only, so a failure
// does not stop the loops of the calling test.
template <class Curve>
void ExpectOriginalCurves(TCurveList<Curve>& Result, std::vector<std::vector<T3DCoordinate>> Originals) {
  ASSERT_EQ(Result.Count(), int(Originals.size()));
  for (int i = 0; i < Result.Count(); ++i) {
    std::vector<T3DCoordinate> points = PointsOf(Result[i]);
    // The whole point list must match, so a join that kept the shared end point twice would give a
    // longer list and match nothing.
    auto found = std::find(Originals.begin(), Originals.end(), points);
    if (found == Originals.end()) {
      // Some pieces were reversed before joining, so a rebuilt curve may run either way; the
      // second search accepts the opposite direction.
      std::reverse(points.begin(), points.end());
      found = std::find(Originals.begin(), Originals.end(), points);
    }
    ASSERT_NE(found, Originals.end()) << "curve " << i << " of " << points.size() << " points is no original";
    Originals.erase(found);
  }
}

template <class Curve>
class ChainingRandomPieces : public ::testing::Test {};
using CurveTypes = ::testing::Types<TNavoSpline, TNavoPolyLine>;
TYPED_TEST_SUITE(ChainingRandomPieces, CurveTypes);

TYPED_TEST(ChainingRandomPieces, ChainBackIntoTheOriginalCurves) {
  // The fixed seed makes failures repeatable. The generator runs on through the rounds, so the
  // curves of one round depend on the rounds before it.
  std::mt19937 random(2111);
  for (int round = 0; round < 12; ++round) {
    const int curveCount = 1 + round % 4;
    // Rounds 0 to 5 use curves of up to 30 points and rounds 6 to 11 up to 220, which allows far
    // more pieces.
    const auto originals = RandomCurves(random, curveCount, round < 6 ? 30 : 220);
    for (const TNavoChainSearch search : {TNavoChainSearch::EndPointIndex, TNavoChainSearch::Scan}) {
      // Seeded anew for each search, so both searches get the same pieces in the same order and
      // direction.
      std::mt19937 cutting(round);
      TCurveList<TypeParam> pieces;
      CutAndShuffle(cutting, originals, 200, pieces);
      // The tolerance is a squared distance, so 1e-4 means 0.01. True partners share their end
      // exactly, while neighbouring points of a curve are at least 0.05 apart, which is 0.0025
      // squared, so a short piece cannot be skipped over.
      Join(pieces, false, 1e-4f, search);
      ExpectOriginalCurves(pieces, originals);
    }
  }
}

// Pieces with jittered ends, some near other curves' ends, some near the tolerance:
// the indexed search joins exactly as the full scan does, in the same order.
TYPED_TEST(ChainingRandomPieces, IndexedSearchGivesTheSameCurvesAsTheScan) {
  std::mt19937 random(77);
  // With this deviation in X and Y on both ends of a joint, the squared gap averages 4 · 0.004² =
  // 6.4e-5, which the tolerances below are set around. The object outlives both passes and may
  // produce its values in pairs; four draws per piece leave no half-used pair that would make the
  // second pass differ.
  std::normal_distribution<float> jitter(0.0f, 0.004f);
  for (int round = 0; round < 30; ++round) {
    auto originals = RandomCurves(random, 1 + round % 5, 60);
    // Bring the curves close together so that partners compete.
    for (size_t c = 0; c < originals.size(); ++c)
      for (T3DCoordinate& P : originals[c]) P.Y -= 99.5f * float(c);
    // The three values lie well below, near and well above the average squared gap, so rounds
    // differ between few, some and nearly complete joins.
    const float tolerance = (round % 3 == 0) ? 5e-6f : (round % 3 == 1 ? 4e-5f : 1e-3f);
    std::vector<std::vector<T3DCoordinate>> results[2];
    for (int s = 0; s < 2; ++s) {
      std::mt19937 cutting(round);
      TCurveList<TypeParam> pieces;
      CutAndShuffle(cutting, originals, 40, pieces);
      // Like the cutting generator, this one is seeded anew in each pass, so both searches see the
      // same jitter.
      std::mt19937 shaking(round + 1000);
      for (int i = 0; i < pieces.Count(); ++i) {
        TypeParam& piece = pieces[i];
        for (const int end : {0, piece.NumberOfPoints() - 1}) {
          T3DCoordinate P = piece.Points(end);
          P.X += jitter(shaking);
          P.Y += jitter(shaking);
          piece.SetPoints(end, P);
        }
      }
      Join(pieces, false, tolerance, s == 0 ? TNavoChainSearch::EndPointIndex : TNavoChainSearch::Scan);
      for (int i = 0; i < pieces.Count(); ++i) results[s].push_back(PointsOf(pieces[i]));
    }
    // Lists are compared in order and without trying the reverse direction, so the searches must
    // agree on the curves, their direction and their place in the list.
    EXPECT_EQ(results[0], results[1]) << "round " << round;
  }
}

TEST(ChainingTolerance, ComparesSquaredDistances) {
  // The gap between 1 and 1.01 is 0.01, or 1e-4 squared. That is below 0.001 and above 0.00005; a
  // plain distance of 0.01 would exceed both, and the first case would not join.
  for (const auto& [tolerance, joined] : std::vector<std::pair<float, bool>>{{0.001f, true}, {0.00005f, false}}) {
    for (const TNavoChainSearch search : {TNavoChainSearch::EndPointIndex, TNavoChainSearch::Scan}) {
      TCurveList<TNavoSpline> splines;
      splines.Add(MakeSpline({{0, 0, 0}, {1, 0, 0}}));
      splines.Add(MakeSpline({{1.01f, 0, 0}, {2, 0, 0}}));
      JoinSplines(false, splines.List, tolerance, search);
      EXPECT_EQ(splines.Count(), joined ? 1 : 2) << tolerance;
    }
  }
  // Force joins whatever the distance.
  TCurveList<TNavoSpline> far;
  far.Add(MakeSpline({{0, 0, 0}, {1, 0, 0}}));
  far.Add(MakeSpline({{50, 0, 0}, {60, 0, 0}}));
  JoinSplines(true, far.List, 0.001f);
  ASSERT_EQ(far.Count(), 1);
  // The end of the first piece stays and the start of the second, at X = 50, is dropped, so a
  // forced join across a gap of 49 gives three points and not four.
  EXPECT_EQ(PointsOf(far[0]), (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {60, 0, 0}}));
}

TEST(ChainingOwnedSplines, JoinedSplinesLeaveTheOwnersListAndTheRestKeepTheirOrder) {
  std::vector<std::unique_ptr<TNavoSpline>> splines;
  splines.push_back(MakeSpline({{0, 0, 0}, {1, 0, 0}}));
  splines.push_back(MakeSpline({{10, 0, 0}, {11, 0, 0}}));
  splines.push_back(MakeSpline({{1, 0, 0}, {2, 0, 0}}));
  // Remembered to show that the first spline is extended in place and not replaced by a new
  // object.
  const TNavoSpline* first = splines[0].get();
  (void)JoinSplines(false, splines, 0.001f);
  ASSERT_EQ(splines.size(), 2u);
  EXPECT_EQ(splines[0].get(), first);
  // The third spline was absorbed although an unrelated one stood between them; that one now
  // follows directly.
  EXPECT_EQ(PointsOf(*splines[0]), (std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(PointsOf(*splines[1]), (std::vector<T3DCoordinate>{{10, 0, 0}, {11, 0, 0}}));
}

TEST(ChainingTolerance, ClosedCurvesAndSinglePointsAreLeftAlone) {
  for (const TNavoChainSearch search : {TNavoChainSearch::EndPointIndex, TNavoChainSearch::Scan}) {
    TCurveList<TNavoSpline> splines;
    // The first and last points are equal, which makes this curve closed. The next spline starts
    // at the same place, so the closed curve would be a perfect partner if it were considered.
    splines.Add(MakeSpline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}));
    splines.Add(MakeSpline({{0, 0, 0}, {-1, 0, 0}}));
    splines.Add(MakeSpline({{-1, 0, 0}}));
    // Force and a wide tolerance ask for as much joining as possible, yet only the middle spline
    // is open with two ends, so it finds no partner.
    JoinSplines(true, splines.List, 1.0f, search);
    ASSERT_EQ(splines.Count(), 3);
    EXPECT_EQ(splines[0].NumberOfPoints(), 4);
    EXPECT_EQ(splines[1].NumberOfPoints(), 2);
  }
}

// A spline takes the first piece that touches (within 1e-5 squared); a polyline the
// nearest, and of two equally near the shorter.
TEST(ChainingPartners, TouchingFirstForSplinesNearestAndShorterForPolylines) {
  const std::vector<T3DCoordinate> base{{-1, 0, 0}, {0, 0, 0}};
  // Its start is 0.002 from the end of base, 4e-6 squared, which is within the 1e-5 that counts as
  // touching. It stands before the exact match in the list, so the two curve types choose
  // differently.
  const std::vector<T3DCoordinate> touching{{0.002f, 0, 0}, {0.002f, 5, 0}};
  const std::vector<T3DCoordinate> exact{{0, 0, 0}, {0, -5, 0}};
  for (const TNavoChainSearch search : {TNavoChainSearch::EndPointIndex, TNavoChainSearch::Scan}) {
    TCurveList<TNavoSpline> splines;
    splines.Add(MakeSpline(base));
    splines.Add(MakeSpline(touching));
    splines.Add(MakeSpline(exact));
    JoinSplines(false, splines.List, 1e-4f, search);
    ASSERT_EQ(splines.Count(), 2);
    // Point 2 is the far end of the piece that was joined, so it tells which partner won. The
    // other piece stays separate, as its ends are far from both ends of the new curve.
    EXPECT_EQ(splines[0].Points(2), (T3DCoordinate{0.002f, 5, 0}));

    TCurveList<TNavoPolyLine> polylines;
    polylines.Add(MakePolyline(base));
    polylines.Add(MakePolyline(touching));
    polylines.Add(MakePolyline(exact));
    JoinPolylines(false, polylines.List, 1e-4f, search);
    ASSERT_EQ(polylines.Count(), 2);
    EXPECT_EQ(polylines[0].Points(2), (T3DCoordinate{0, -5, 0}));

    TCurveList<TNavoPolyLine> tie;
    tie.Add(MakePolyline(base));
    // Both candidates start exactly at the end of base, and the longer one (7 against 3) is listed
    // first, so list order alone would pick the wrong one.
    tie.Add(MakePolyline({{0, 0, 0}, {0, 7, 0}}));
    tie.Add(MakePolyline({{0, 0, 0}, {0, -3, 0}}));
    JoinPolylines(false, tie.List, 1e-4f, search);
    ASSERT_EQ(tie.Count(), 2);
    EXPECT_EQ(tie[0].Points(2), (T3DCoordinate{0, -3, 0}));
  }
}

}  // namespace
}  // namespace navo
