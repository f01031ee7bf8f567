// Editing a moveable-object list: the dialog through the model's host, then the load
// cases following the edit. An ordinary list places its objects at their default
// positions in every case; for a light-ship list the caller's question is asked first,
// and on yes every object goes to its default position (none for objects without one).
// Cancel and no leave the cases as they were. The list shows nothing itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "loading/moveable_objects.h"
#include "loading_fixture.h"
#include "platform/ui.h"

namespace navo {
namespace {

using namespace loadtest;

// A list with two positions, an object whose default is the first (standing at the
// second in the first case beforehand) and one without a default; two load cases.
struct TEditedList {
  TEditedList() {
    M.Host.AddGroup("Deck", false);
    List = M.List.NewObjectList();
    List->SetWeightGroup(M.Host.Groups[0].get());
    Home = List->NewPosition(0);
    Home->SetPosition(kHome);
    Away = List->NewPosition(1);
    Away->SetPosition(kAway);
    Ramp = List->NewObject(0);
    Ramp->SetWeight(10.0f);
    Ramp->SetCOG(kRampCOG);
    Ramp->SetDefaultPosition(Home);
    Crane = List->NewObject(1);
    Crane->SetWeight(5.0f);
    Crane->SetCOG(kCraneCOG);
    for (auto*& c : Cases) c = M.List.NewLoadCase();
    Cases[0]->UpdateObjectPosition(Ramp, Away);
  }

  static TNavoLoadCaseItem* ItemOf(const TNavoLoadCase& Case, const TNavoMoveableObject* Object) {
    for (int32_t i = 0; i < Case.Count(); ++i)
      if (Case.GetItem(i)->MoveableObject() == Object) return Case.GetItem(i);
    return nullptr;
  }

  // Each case's items as (object, position, weight, centre).
  struct TPlaced {
    const TNavoMoveableObject* Object;
    const TNavoMoveableObjectPosition* Position;
    float Weight;
    T3DCoordinate Centre;
    friend bool operator==(const TPlaced&, const TPlaced&) = default;
  };
  std::vector<std::vector<TPlaced>> Snapshot() const {
    std::vector<std::vector<TPlaced>> all;
    for (const TNavoLoadCase* c : Cases) {
      all.emplace_back();
      for (int32_t i = 0; i < c->Count(); ++i) {
        TNavoLoadCaseItem* item = c->GetItem(i);
        all.back().push_back({item->MoveableObject(), item->MoveableObjectPosition(), item->OwnWeight(),
                              item->OwnCentreOfGravity()});
      }
    }
    return all;
  }

  static constexpr T3DCoordinate kHome{20.0f, 0.0f, 5.0f}, kAway{60.0f, 2.0f, 8.0f};
  static constexpr T3DCoordinate kRampCOG{1.0f, 0.0f, 0.5f}, kCraneCOG{-2.0f, 1.5f, 3.0f};
  TLoadingModel M;
  TNavoMoveableObjectList* List;
  TNavoMoveableObjectPosition* Home;
  TNavoMoveableObjectPosition* Away;
  TNavoMoveableObject* Ramp;
  TNavoMoveableObject* Crane;
  TNavoLoadCase* Cases[2];
};

void ExpectAt(const TNavoLoadCaseItem* Item, const TNavoMoveableObjectPosition* Position, float Weight,
              const T3DCoordinate& Centre, const std::string& Where) {
  ASSERT_NE(Item, nullptr) << Where;
  EXPECT_EQ(Item->MoveableObjectPosition(), Position) << Where;
  EXPECT_FLOAT_EQ(Item->OwnWeight(), Weight) << Where;
  EXPECT_NEAR(Item->OwnCentreOfGravity().X, Centre.X, 1e-5) << Where;
  EXPECT_NEAR(Item->OwnCentreOfGravity().Y, Centre.Y, 1e-5) << Where;
  EXPECT_NEAR(Item->OwnCentreOfGravity().Z, Centre.Z, 1e-5) << Where;
}

TEST(MoveableListEdit, TheCasesFollowAConfirmedEditAsTheListKindAndTheAnswerSay) {
  enum TOutcome { Unchanged, DefaultsPlaced, AllPlaced };
  const struct {
    const char* Name;
    bool LightShip;
    bool Confirm;
    int32_t Answer;  // to the question whether the cases are to be updated
    TOutcome Outcome;
  } rows[] = {
      {"ordinary list, OK", false, true, mrNone, DefaultsPlaced},
      {"ordinary list, Cancel", false, false, mrNone, Unchanged},
      {"light-ship list, OK, Yes", true, true, mrYes, AllPlaced},
      {"light-ship list, OK, No", true, true, mrNo, Unchanged},
      {"light-ship list, Cancel", true, false, mrNone, Unchanged},
  };
  constexpr float kEditedWeight = 12.0f;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TEditedList m;
    m.List->SetPartOfLightShip(row.LightShip);
    // The user changes the ramp's weight and confirms, or cancels untouched.
    m.M.Host.MoveableObjectListDialog = [&](TNavoMoveableObjectList& List) {
      EXPECT_EQ(&List, m.List);
      if (row.Confirm) m.Ramp->SetWeight(kEditedWeight);
      return row.Confirm;
    };
    ScopedHeadlessUi ui;
    int32_t questions = 0;
    const auto before = m.Snapshot();

    EXPECT_EQ(m.List->Edit([&] {
      ++questions;
      return row.Answer == mrYes;
    }),
              row.Confirm);

    EXPECT_EQ(m.M.Host.MoveableObjectListDialogs, 1);
    EXPECT_EQ(questions, row.LightShip && row.Confirm ? 1 : 0);
    EXPECT_TRUE(ui->ShownTexts().empty());
    if (row.Outcome == Unchanged) {
      EXPECT_EQ(m.Snapshot(), before);
      continue;
    }
    for (int32_t c = 0; c < 2; ++c) {
      const std::string where = "case " + std::to_string(c);
      ExpectAt(TEditedList::ItemOf(*m.Cases[c], m.Ramp), m.Home, kEditedWeight,
               VectorSum(TEditedList::kRampCOG, TEditedList::kHome), where);
      const TNavoLoadCaseItem* crane = TEditedList::ItemOf(*m.Cases[c], m.Crane);
      if (row.Outcome == DefaultsPlaced) {
        EXPECT_EQ(crane, nullptr) << where;  // it has no default position
      } else {
        ExpectAt(crane, nullptr, 5.0f, TEditedList::kCraneCOG, where);
      }
    }
  }
}

}  // namespace
}  // namespace navo
