// Box compartments: bound texts, closed forms of plain and hull-cut boxes, sides and
// symmetry, advanced warp, notices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tank_fixtures.h"
#include "tanks/box_conversion.h"

namespace navo {
namespace {

using namespace tanktest;

// ValidBoundaryValue both judges a text and rewrites it. An accepted number loses its outer spaces
// and gets three decimals, and the word shell in any casing becomes "Shell". A refused text stays
// as typed. The last case parses as a double but lies beyond the largest float, about 3.4e38, so
// it is refused like "nan".
TEST(BoundText, NormalFormsAndRefusals) {
  struct Case {
    const char* Text;
    bool Valid;
    const char* Stored;
  } cases[] = {{" 2.5 ", true, "2.500"}, {"s", true, "Shell"},       {"sHeLl", true, "Shell"},
               {"-1", true, "-1.000"},   {"1e1", true, "10.000"},     {"deck", false, "deck"},
               {"", false, ""},          {"nan", false, "nan"},       {"1e39", false, "1e39"}};
  for (const Case& c : cases) {
    // The check writes its result back into its argument, so each case works on its own copy and
    // keeps c.Text for the failure message.
    std::string text = c.Text;
    EXPECT_EQ(ValidBoundaryValue(text), c.Valid) << c.Text;
    EXPECT_EQ(text, c.Stored) << c.Text;
  }
}

// A simple box keeps one text for each group of corners, so setting one corner changes the four of
// its group, while an advanced box stores only the corner named. SetBound answers with an empty
// string on success and with a message for the user when it refuses.
TEST(BoxCompartment, SimpleGroupsMoveTogetherAdvancedCornersAlone) {
  TRecordingHost host;
  TNavoTank tank(nullptr, &host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  EXPECT_EQ(box->SetBound(bbHeightBottomAftInside, "0.5"), "");
  for (TNavoBoxBound b : {bbHeightBottomAftInside, bbHeightBottomAftOutside, bbHeightBottomForwInside,
                          bbHeightBottomForwOutside})
    EXPECT_EQ(box->Bound(b), "0.500");
  EXPECT_EQ(box->SetBound(bbAft, "deck"), "The aft boundary \"deck\" is neither a number nor Shell.");
  // The refused text must not replace the old one. "1.0" without three decimals is the initial
  // text, which has not passed through the normal form.
  EXPECT_EQ(box->Bound(bbAft), "1.0");
  // The same text in another case is stored without a rebuild or notice.
  host.Notices.clear();
  EXPECT_EQ(box->SetBound(bbBreadthBottomAftOutside, "shell"), "");
  // The new casing is kept as typed and not turned into "Shell". Code that compares a stored bound
  // with "Shell" therefore has to normalise it first, as the conversion test below does.
  EXPECT_EQ(box->Bound(bbBreadthBottomAftOutside), "shell");
  EXPECT_TRUE(host.Notices.empty());

  box->SetCompartmentType(ctBoxAdvanced);
  EXPECT_EQ(box->SetBound(bbHeightBottomAftInside, "0.7"), "");
  EXPECT_EQ(box->Bound(bbHeightBottomAftInside), "0.700");
  EXPECT_EQ(box->Bound(bbHeightBottomAftOutside), "0.500");
  // Back to simple: each group takes one text.
  box->SetBound(bbHeightTopAftOutside, "3");
  // The bottom heights differ at this point, 0.700 at the aft inside corner and 0.500 at the
  // others, and the group takes 0.700. In the top group the 3.000 set at the aft outside corner is
  // the one that spreads.
  box->SetCompartmentType(ctBoxSimple);
  EXPECT_EQ(box->Bound(bbHeightBottomForwOutside), "0.700");
  EXPECT_EQ(box->Bound(bbHeightTopForwInside), "3.000");
}

TEST(BoxCompartment, SetterNoticesInOrder) {
  TRecordingHost host;
  TNavoTank tank(nullptr, &host);
  TNavoTankCompartment* box = tank.AddNewCompartment(ctBoxSimple);
  // Only what the setter itself sends may be in the list, because the comparison below covers the
  // exact notices and their order.
  host.Notices.clear();
  box->SetClipShell(false);
  EXPECT_EQ(host.Notices, (std::vector<TNavoTankNotice>{tnTankArrangements, tnLoadCases, tnFileChanged, tnRedraw}));
  host.Notices.clear();
  box->SetPermeability(0.98005f);  // within 1e-4 of the stored value
  EXPECT_TRUE(host.Notices.empty());
  // Beyond none or all is refused, the compartment as it was and no one told of a change.
  EXPECT_THROW(box->SetPermeability(1.5f), TNavoRefusedValueError);
  EXPECT_THROW(box->SetPermeability(-0.2f), TNavoRefusedValueError);
  // Exact equality shows that neither the near-equal 0.98005 nor the two refused values replaced
  // the default of 0.98.
  EXPECT_EQ(box->GetPermeability(), 0.98f);
  EXPECT_TRUE(host.Notices.empty());
  box->SetPermeability(0.5f);
  EXPECT_EQ(box->GetPermeability(), 0.5f);
  // A permeability changes what the tank holds but not its shape, so the list is shorter than for
  // SetClipShell: no arrangement notice and no redraw.
  EXPECT_EQ(host.Notices, (std::vector<TNavoTankNotice>{tnLoadCases, tnFileChanged}));
}

// Breadth is the total over both sides, so for a centre box it is twice the distance from Inside
// to Outside. CentreY is signed, with port positive.
struct PlainCase {
  TNavoCompartmentSide Side;
  const char *Inside, *Outside;
  double Breadth, CentreY;
};

TEST(BoxCompartment, PlainBoxClosedForms) {
  const double l = 3, h = 2, mu = 0.9;
  // The centre box from 1 to 2 is two mirrored strips 1 wide, giving breadth 2 and centre 0. The
  // port box from -1 to -3 equals the one from 1 to 3: the side decides the sign of y, not the
  // bounds.
  const PlainCase cases[] = {{csPort, "1", "3", 2, 2},      {csStarboard, "1", "3", 2, -2},
                             {csCenter, "0", "2", 4, 0},    {csCenter, "1", "2", 2, 0},
                             {csPort, "-1", "-3", 2, 2},    {csStarboard, "0", "2.5", 2.5, -1.25}};
  for (const PlainCase& c : cases) {
    TNavoTank tank(nullptr, nullptr);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
    // These tanks have no host and so no hull to be cut by; the box has to be closed by its six
    // numbers alone.
    box->SetClipShell(false);
    SetBox(*box, "2", "5", c.Inside, c.Outside, "1", "3");
    box->SetCompartmentSide(c.Side);
    box->SetPermeability(static_cast<float>(mu));
    ASSERT_FALSE(tank.GetError()) << c.Side << c.Inside;
    // For the first case this is 0.9 · 3 · 2 · 2 = 10.8.
    const double v = mu * l * c.Breadth * h;
    EXPECT_NEAR(tank.GetMaxVolume(), v, 1e-6 * v) << c.Side << c.Inside;
    const T3DCoordinate g = tank.GetCentreOfGravity();
    EXPECT_NEAR(g.X, 3.5, 1e-6);
    EXPECT_NEAR(g.Y, c.CentreY, 1e-6);
    EXPECT_NEAR(g.Z, 2.0, 1e-6);
    // Half filled by level: h = v / (μ l b).
    const TNavoMeshProperties half = tank.CalculateVolume(Level(1.5), tank.Permeability());
    // The box starts at z = 1, so a level of 1.5 wets a depth of 0.5, with its centre at (1 + 1.5)
    // / 2 = 1.25. The first case then holds 0.9 · 3 · 2 · 0.5 = 2.7.
    EXPECT_NEAR(half.Volume, mu * l * c.Breadth * 0.5, 1e-6 * v);
    EXPECT_NEAR(half.VolCOG.Z, 1.25, 1e-6);
  }
}

TEST(BoxCompartment, NegativeCompartmentIsTakenOut) {
  TNavoTank tank(nullptr, nullptr);
  auto* outer = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  outer->SetClipShell(false);
  SetBox(*outer, "0", "4", "0", "2", "0", "2");
  outer->SetCompartmentSide(csPort);
  outer->SetPermeability(1.0f);
  auto* hole = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  hole->SetClipShell(false);
  SetBox(*hole, "2", "4", "0", "1", "0", "2");
  hole->SetCompartmentSide(csPort);
  hole->SetPermeability(1.0f);
  // The sign takes the hole out of the volume and out of the moments too, so the centre moves away
  // from it: x goes from 2 to 20 / 12 ≈ 1.67 and y from 1 to 14 / 12 ≈ 1.17.
  hole->SetSign(csNegative);
  EXPECT_NEAR(tank.GetMaxVolume(), 16 - 4, 1e-5);
  // Remaining: 0..2 × 0..2 (8, x 1, y 1) and 2..4 × 1..2 (4, x 3, y 1.5).
  const T3DCoordinate g = tank.GetCentreOfGravity();
  EXPECT_NEAR(g.X, (8 * 1 + 4 * 3) / 12.0, 1e-6);
  EXPECT_NEAR(g.Y, (8 * 1 + 4 * 1.5) / 12.0, 1e-6);
  EXPECT_EQ(hole->GetZBufferOffset(), -2);
  EXPECT_EQ(outer->GetZBufferOffset(), -3);
  // Half permeability halves the volume and keeps the centre.
  const TNavoMeshProperties half = tank.CalculateVolume(Level(10), 0.5f);
  EXPECT_NEAR(half.Volume, 6, 1e-5);
  EXPECT_NEAR(half.VolCOG.X, g.X, 1e-5);
}

// With no volume to weight by, the permeability falls back to 1 and the centre to the origin, so
// no division by zero reaches the caller.
TEST(BoxCompartment, EmptyTankDefaults) {
  TNavoTank tank(nullptr, nullptr);
  EXPECT_EQ(tank.GetMaxVolume(), 0.0f);
  EXPECT_EQ(tank.GetPermeability(), 1.0f);
  EXPECT_EQ(tank.GetCompartmentSide(), csCenter);
  EXPECT_FALSE(tank.GetError());
  const T3DCoordinate g = tank.GetCentreOfGravity();
  EXPECT_EQ(g.X + g.Y + g.Z, 0.0f);
  EXPECT_EQ(tank.GetDescription(), "NavoTank");
  EXPECT_EQ(tank.CalculateVolume(Level(1), 1.0f).Volume, 0.0f);
}

// A hull-cut box: in the chine hull (half-breadth 6 + z) the double bottom from the
// centre line to the shell, keel to height h, has the section ∫ 2(6 + z) dz.
TEST(BoxCompartment, ChineHullDoubleBottom) {
  TNavoHydrostaticHull hull = ChineHull(20, 4);
  TRecordingHost host(&hull);
  for (double h : {0.5, 1.0, 2.5}) {
    TNavoTank tank(nullptr, &host);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
    box->SetPermeability(1.0f);
    const std::string top = std::to_string(h);
    SetBox(*box, "4", "10", "0", "Shell", "Shell", top.c_str());
    ASSERT_FALSE(tank.GetError()) << h;
    EXPECT_TRUE(box->CompartmentData().IncludesShell);
    // For h = 1 the section is 2 · (6 + 0.5) = 13, and the length of 6 makes the volume 78.
    const double area = 2 * (6 * h + h * h / 2);
    EXPECT_NEAR(tank.GetMaxVolume(), 6 * area, 1e-6 * 6 * area) << h;
    // The centre is the moment ∫ z(6 + z) dz over the half section. For h = 1 it is (3 + 1/3) /
    // 6.5 ≈ 0.513, above h / 2 because the hull widens upwards.
    const double zc = (6 * h * h / 2 + h * h * h / 3) / (6 * h + h * h / 2);
    EXPECT_NEAR(tank.GetCentreOfGravity().Z, zc, 1e-5) << h;
    EXPECT_NEAR(tank.GetCentreOfGravity().Y, 0, 1e-5) << h;
  }
}

TEST(BoxCompartment, WingTankAgainstTheShellOnEitherSide) {
  TNavoHydrostaticHull hull = BoxHull(20, 5, 4);
  TRecordingHost host(&hull);
  for (TNavoCompartmentSide side : {csPort, csStarboard}) {
    TNavoTank tank(nullptr, &host);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
    box->SetPermeability(1.0f);
    SetBox(*box, "2", "6", "3", "Shell", "Shell", "Shell");
    box->SetCompartmentSide(side);
    ASSERT_FALSE(tank.GetError());
    // The shell stands at a half-breadth of 5, so the tank is 5 - 3 = 2 wide, 4 long and 4 deep,
    // with its centre at 4 from the centre line.
    EXPECT_NEAR(tank.GetMaxVolume(), 4 * 2 * 4, 1e-4);
    EXPECT_NEAR(tank.GetCentreOfGravity().Y, side == csPort ? 4 : -4, 1e-5);
  }
}

TEST(BoxCompartment, WarpedAdvancedBoxIsRefusedWithItsPlane) {
  TRecordingHost host;
  TNavoTank tank(nullptr, &host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxAdvanced));
  box->SetClipShell(false);
  SetBox(*box, "0", "4", "0", "2", "0", "2");
  // The loop relies on the order of TNavoBoxBound: from this enumerator on, even values are
  // breadths and odd ones heights. Inserting or moving a bound would give texts to the wrong
  // corners.
  for (int k = bbBreadthBottomAftInside; k < kBoxBoundCount; ++k) {
    const auto b = static_cast<TNavoBoxBound>(k);
    const bool breadth = k % 2 == 0;
    const bool inside = b == bbBreadthBottomAftInside || b == bbBreadthTopAftInside ||
                        b == bbBreadthBottomForwInside || b == bbBreadthTopForwInside;
    const bool bottom = b == bbHeightBottomAftInside || b == bbHeightBottomAftOutside ||
                        b == bbHeightBottomForwInside || b == bbHeightBottomForwOutside;
    box->SetBound(b, breadth ? (inside ? "0" : "2") : (bottom ? "0" : "2"));
  }
  EXPECT_FALSE(tank.GetError());
  EXPECT_NEAR(tank.GetMaxVolume(), 0.98f * 4 * 4 * 2, 1e-4);  // a centre box: both sides
  // A trapezoid (the top forward heights raised together) stays planar and builds.
  box->SetBound(bbHeightTopForwInside, "3");
  // Between these two calls the top face is warped by 1 m, so the error is asked for only after
  // both corners match.
  box->SetBound(bbHeightTopForwOutside, "3");
  EXPECT_FALSE(tank.GetError());
  // One corner raised by more than the tolerance warps the top face.
  box->SetBound(bbHeightTopForwOutside, "3.1");
  EXPECT_TRUE(tank.GetError());
  EXPECT_TRUE(ValidPlane(box->ErrorPlane()));
  // A box in error counts as empty; the 31.36 measured before the edits must not linger.
  EXPECT_EQ(tank.GetMaxVolume(), 0.0f);
}

// An advanced box 4..10 long, 0..2 wide and 0..2 high aft, its forward top at Top.
void SetTrapezoid(TNavoTankBoxCompartment& Box, const char* Top) {
  Box.SetClipShell(false);
  Box.SetBound(bbAft, "4");
  Box.SetBound(bbForward, "10");
  for (int k = bbBreadthBottomAftInside; k < kBoxBoundCount; ++k) {
    const auto b = static_cast<TNavoBoxBound>(k);
    const bool inside = b == bbBreadthBottomAftInside || b == bbBreadthTopAftInside ||
                        b == bbBreadthBottomForwInside || b == bbBreadthTopForwInside;
    const bool bottom = b == bbHeightBottomAftInside || b == bbHeightBottomAftOutside ||
                        b == bbHeightBottomForwInside || b == bbHeightBottomForwOutside;
    const bool forwardTop = b == bbHeightTopForwInside || b == bbHeightTopForwOutside;
    // Breadths run from 0 to 2 at all corners. Of the heights only the two forward top corners
    // take Top, and they take it together, which keeps the top face planar.
    Box.SetBound(b, k % 2 == 0 ? (inside ? "0" : "2") : (bottom ? "0" : forwardTop ? Top : "2"));
  }
}

// Converting a box to an external geometry keeps what it encloses: hull-cut boxes on
// each side and an advanced trapezoid keep their volume and centre, the box turns
// simple with every breadth and height at Shell, and the geometry is named after the
// tank and the box's place. A box that wraps one already or is in error makes none.
TEST(BoxCompartment, ConvertedToAnExternalGeometryItKeepsItsVolumeAndCentre) {
  TNavoHydrostaticHull hull = ChineHull(20, 4);
  TRecordingHost host(&hull);
  std::vector<std::unique_ptr<TNavoTankExternal>> made;
  // The vector owns the geometries while the box receives a plain pointer. Growth of the vector
  // moves only the unique_ptrs, so that pointer stays valid, and the vector's size tells whether
  // the conversion asked for a geometry at all.
  const auto newGeometry = [&made] { return made.emplace_back(std::make_unique<TNavoTankExternal>()).get(); };
  struct Case {
    const char* Name;
    TNavoCompartmentSide Side;
    bool Advanced;
    bool LeftoverPlacement;  // a scale and translation kept from an earlier geometry
  } cases[] = {{"port wing against the shell", csPort, false, false},
               {"starboard wing against the shell", csStarboard, false, true},
               {"centre double bottom", csCenter, false, false},
               {"advanced trapezoid", csCenter, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The previous round's tank is already destroyed here, so no box still points at the geometry
    // being freed.
    made.clear();
    TNavoTank tank(nullptr, &host);
    tank.SetDescription("WB 3");
    tank.AddNewCompartment(ctBoxSimple);  // the converted box is the tank's second
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(c.Advanced ? ctBoxAdvanced : ctBoxSimple));
    box->SetPermeability(1.0f);
    if (c.Advanced) {
      SetTrapezoid(*box, "3");
    } else {
      SetBox(*box, "4", "10", c.Side == csCenter ? "0" : "1", "Shell", "0", c.Side == csCenter ? "1" : "Shell");
    }
    box->SetCompartmentSide(c.Side);
    // The new geometry is made from the box as it stands. If the old placement still acted on it,
    // the length would double and the volume and centre checked below would be off.
    if (c.LeftoverPlacement) {
      box->SetExtTankScale({2.0f, 0.5f, 3.0f});
      box->SetExtTankTranslation({1.0f, 2.0f, -1.0f});
    }
    box->BuildIfNeeded();
    ASSERT_FALSE(box->Error());
    // Both values are taken before the conversion, which overwrites the breadths and heights they
    // came from.
    const float volume = box->GetMaxVolume();
    const T3DCoordinate centre = box->GetCentreOfGravity();
    // An empty box would match itself after the conversion and prove nothing.
    ASSERT_GT(volume, 1.0f);
    ASSERT_TRUE(ConvertToExternalCompartment(*box, newGeometry));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(box->ExternalTank(), made[0].get());
    // The suffix is the box's place in the tank counted from 1, hence the plain box added first.
    EXPECT_EQ(made[0]->Description(), "WB 3-2");
    EXPECT_EQ(box->CompartmentType(), ctBoxSimple);
    // The ends keep their numbers while the other bounds go to Shell, so the wrapped geometry is
    // still cut at 4 and 10.
    EXPECT_EQ(box->Bound(bbAft), "4.000");
    EXPECT_EQ(box->Bound(bbForward), "10.000");
    // A text stored as "SHELL" earlier means the hull as well.
    for (int k = bbBreadthBottomAftInside; k < kBoxBoundCount; ++k) {
      std::string text = box->Bound(static_cast<TNavoBoxBound>(k));
      EXPECT_TRUE(ValidBoundaryValue(text) && text == "Shell") << k << " " << text;
    }
    box->BuildIfNeeded();
    ASSERT_FALSE(box->Error());
    EXPECT_NEAR(box->GetMaxVolume(), volume, 1e-5 * volume);
    EXPECT_LT(PointDistance(box->GetCentreOfGravity(), centre), 1e-4f);
    EXPECT_FALSE(ConvertToExternalCompartment(*box, newGeometry)) << "it wraps one already";
    EXPECT_EQ(made.size(), 1u);
  }
  // A box in error has no mesh to give.
  TNavoTank tank(nullptr, &host);
  auto* warped = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxAdvanced));
  SetTrapezoid(*warped, "3");
  warped->SetBound(bbHeightTopForwOutside, "3.1");
  made.clear();
  EXPECT_FALSE(ConvertToExternalCompartment(*warped, newGeometry));
  // The refusal comes before a geometry is requested, so the caller is not left with an unused
  // one, and the bounds stay as they were.
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(warped->ExternalTank(), nullptr);
  EXPECT_EQ(warped->Bound(bbHeightTopForwOutside), "3.100");
}

// While the host suppresses rebuilding, an ordinary tank's box gets no faces and Build returns
// false. A non-buoyant tank's box is built all the same.
TEST(BoxCompartment, SuppressedRebuildLeavesOrdinaryTanksEmpty) {
  TRecordingHost host;
  host.Suppressed = true;
  for (bool nonBuoyant : {false, true}) {
    TNavoTank tank(nullptr, &host);
    tank.SetNonBuoyant(nonBuoyant);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
    box->SetClipShell(false);
    SetBox(*box, "0", "1", "0", "1", "0", "1");
    box->Rebuild();
    EXPECT_EQ(box->Build(), nonBuoyant);
    EXPECT_EQ(box->Surface().NumberOfFaces() > 0, nonBuoyant);
  }
}

TEST(BoxCompartment, OpenTopPlainBoxListsItsTopCorners) {
  TNavoTank tank(nullptr, nullptr);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  box->SetOpenTop(true);
  SetBox(*box, "0", "1", "1", "2", "0", "1");
  box->SetCompartmentSide(csPort);
  box->BuildIfNeeded();
  // On one side the box has a single top face, so exactly its four corners at z = 1 are listed.
  // The list is read only after the build that fills it.
  ASSERT_EQ(box->OpenPoints().size(), 4u);
  for (const TNavoPolyMeshPoint* p : box->OpenPoints()) EXPECT_FLOAT_EQ(p->Coordinate().Z, 1.0f);
}

}  // namespace
}  // namespace navo
