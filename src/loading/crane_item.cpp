// The crane and A-frame items: the crane's own weight and centre in the item's pose, the
// hook load, the pose setters that move the object on the hook, lifts with two cranes,
// and stowing. The devices are shared by every load case, so each computation poses the
// device for this item and leaves it as it found it.
#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/transformation_matrix.h"
#include "loading/crane_cargo.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_crane.h"

namespace navo {

namespace {

// Puts an item's crane record back when the check that changed it for a while ends.
struct TCraneRecordRestore {
  // The record is held by reference and Saved is a copy taken at construction, so every later
  // change to the record is undone at scope end.
  TNavoCraneProperties& Record;
  TNavoCraneProperties Saved;
  ~TCraneRecordRestore() { Record = Saved; }
};

T3DCoordinate CraneLowered(const T3DCoordinate& P, float Length) { return {P.X, P.Y, P.Z - Length}; }

}  // namespace

// First and Second are slewing and topping for a crane, rotation and extension for an A-frame. The
// pose stays on the shared device, so callers hold a TNavoKeptPose around this call. Without a
// device both casts fail and nothing happens.
void TNavoLoadCaseItem::PoseDevice(float First, float Second, float Running) const {
  if (auto* crane = dynamic_cast<TNavoLoadCrane*>(FDevice)) {
    crane->SetPose(First, Second, Running);
  } else if (auto* frame = dynamic_cast<TNavoLoadAFrame*>(FDevice)) {
    frame->SetRotation(First);
    frame->SetExtension(Second);
    frame->SetRunningLength(Running);
  }
}

T3DCoordinate TNavoLoadCaseItem::MastTopAt(float First, float Second, float Running) const {
  if (FDevice == nullptr) return {};
  TNavoKeptPose kept(FDevice);
  PoseDevice(First, Second, Running);
  // The result is computed before the kept pose goes out of scope, so it belongs to the requested
  // pose although the device is already back in its old one on return.
  return FDevice->MastTopPosition();
}

T3DCoordinate TNavoLoadCaseItem::HookAt(float First, float Second, float Running) const {
  // The hook hangs straight below the mast top: a top at height 20 with 5 of wire gives a hook at
  // 15.
  return CraneLowered(MastTopAt(First, Second, Running), Running);
}

T3DCoordinate TNavoLoadCaseItem::HookPosition() {
  // Taken from the item's record and not from the device, whose current pose may be that of
  // another item.
  return HookAt(FCraneProperties.SlewingAngle, FCraneProperties.ToppingAngle, FCraneProperties.RunningLength);
}

// Finds the partners of a lift by comparing the object pointers in the items' records, in the
// order of the case. The item itself is included while its record still names the object; an item
// without an owner can only find itself.
std::vector<TNavoLoadCaseItem*> TNavoLoadCaseItem::LiftingItems(const TNavoHookedCargo* Object) const {
  std::vector<TNavoLoadCaseItem*> items;
  if (Object == nullptr) return items;
  if (FOwner == nullptr) {
    if (FCraneProperties.GeneralCargoObject == Object) items.push_back(const_cast<TNavoLoadCaseItem*>(this));
    return items;
  }
  for (int32_t i = 0; i < FOwner->Count(); ++i) {
    TNavoLoadCaseItem* it = FOwner->GetItem(i);
    if (IsCraneKind(it->FLoadItemType) && it->FCraneProperties.GeneralCargoObject == Object) items.push_back(it);
  }
  return items;
}

void TNavoLoadCaseItem::CalculateCraneProperties() {
  TNavoCraneProperties& p = FCraneProperties;
  // Starting from a fresh record drops all earlier results. Only the five inputs copied here
  // survive, so a new input field has to be copied too or each calculation would reset it.
  TNavoCraneProperties fresh;
  fresh.SlewingAngle = p.SlewingAngle;
  fresh.ToppingAngle = p.ToppingAngle;
  fresh.RunningLength = p.RunningLength;
  fresh.GeneralCargoObject = p.GeneralCargoObject;
  fresh.RotateWithCrane = p.RotateWithCrane;
  p = fresh;
  FError = false;
  if (NumberOfCranes() != 1) {
    // Without its device the item is a plain weight where it was put.
    p.Calculated = true;
    p.CraneLoad = FWeight;
    p.CraneCOG = p.CraneLoadCOG = FCentreOfGravity;
    return;
  }
  TNavoKeptPose kept(FDevice);
  PoseDevice(p.SlewingAngle, p.ToppingAngle, p.RunningLength);
  if (auto* crane = dynamic_cast<TNavoLoadCrane*>(FDevice)) {
    const T3DCoordinate top = crane->MastTopPosition();
    const T3DCoordinate jib = crane->JibCOGRotated();
    const long double jw = crane->JibWeight(), bw = crane->BlockWeight(), w = jw + bw;
    p.CraneWeight = static_cast<float>(w);
    // The centre is the weighted mean of jib and block: a jib of 8 at X 10 and a block of 2 at X
    // 20 give (80 + 20 · 2) / 10 = 12. With no weight at all the division is skipped and the
    // centre keeps its default.
    if (w != 0.0L) {
      p.CraneCOG = {static_cast<float>((jw * jib.X + bw * top.X) / w), static_cast<float>((jw * jib.Y + bw * top.Y) / w),
                    static_cast<float>((jw * jib.Z + bw * top.Z) / w)};
    }
    // A freely hanging load acts at its point of suspension, so it counts at the mast top and not
    // at the hook.
    p.CraneLoadCOG = top;
    // The item's range along the ship is that of the base, not of the jib: a foot at 50 with a
    // base length of 4 gives 48 to 52.
    FAftBoundary = crane->AttachPoint().X - 0.5f * crane->BaseLength();
    FForwardBoundary = crane->AttachPoint().X + 0.5f * crane->BaseLength();
  } else if (auto* frame = dynamic_cast<TNavoLoadAFrame*>(FDevice)) {
    // An A-frame's own weight is listed in the weight list; only its hook load counts here.
    p.CraneLoadCOG = frame->MastTopPosition();
    FAftBoundary = frame->AttachPoint().X - 0.5f * frame->BaseLength();
    FForwardBoundary = frame->AttachPoint().X + 0.5f * frame->BaseLength();
  }
  p.CraneLoad = FWeight;
  p.Calculated = true;
}

// ---- Moving the object on the hook ----

void TNavoLoadCaseItem::MoveLiftedObject(const T3DCoordinate& OldHook, const T3DCoordinate& NewHook, float Turn) {
  // Carries the object along with the hook. Without a turn it shifts by the difference between the
  // hooks and so keeps its offset from the hook.
  TNavoHookedCargo* object = FCraneProperties.GeneralCargoObject;
  if (object == nullptr) return;
  if (Turn == 0.0f) {
    const T3DCoordinate t = object->HookedTranslation();
    object->SetHookedTranslation({t.X + NewHook.X - OldHook.X, t.Y + NewHook.Y - OldHook.Y, t.Z + NewHook.Z - OldHook.Z});
    return;
  }
  // Turned about the vertical through the hook, so that what hangs there stays there:
  // p ↦ Rz·(M·p − old hook) + new hook. RotationMatrixZ turns clockwise, so the crane's
  // counter-clockwise slew is its negative.
  const TNavoTransformationMatrix rz = RotationMatrixZ(-Turn);
  TNavoTransformationMatrix m = object->HookedMatrix();
  // Example of a quarter turn: the hook goes from (10, 0, 5) to (0, 10, 5) with the object at (12,
  // 0, 3). The offset (2, 0, -2) turns to (0, 2, -2), and the object ends at (0, 12, 3).
  const T3DCoordinate offset{m[0][3] - OldHook.X, m[1][3] - OldHook.Y, m[2][3] - OldHook.Z};
  // The translation is taken out so that the product turns only rotation and scale; the turned
  // offset is put back separately.
  for (int r = 0; r < 3; ++r) m[r][3] = 0.0f;
  m = MultiplyMatrices(rz, m);
  const T3DCoordinate turned = TransformPoint(rz, offset);
  m[0][3] = turned.X + NewHook.X;
  m[1][3] = turned.Y + NewHook.Y;
  m[2][3] = turned.Z + NewHook.Z;
  object->SetHookedMatrix(m);
}

// ---- Pose setters ----

bool TNavoLoadCaseItem::MoveCraneTo(float Slewing, float Topping, float Running) {
  // The common path of the crane setters. A refused pose leaves the record and the object alone;
  // an accepted one moves both. Marking the case for a new solution is left to the callers.
  TNavoCraneProperties& p = FCraneProperties;
  // The check takes the three values by reference and may change them, so everything below uses
  // what it returned.
  if (!ValidCranePosition(Slewing, Topping, Running)) return false;
  // Both hooks are worked out before the record is overwritten, as the old one can only be found
  // from the old angles.
  const T3DCoordinate oldHook = HookAt(p.SlewingAngle, p.ToppingAngle, p.RunningLength);
  const T3DCoordinate newHook = HookAt(Slewing, Topping, Running);
  const float turn = p.RotateWithCrane ? Slewing - p.SlewingAngle : 0.0f;
  // The whole pose the check returned: a lift shared with a partner may change the wire too.
  p.SlewingAngle = Slewing;
  p.ToppingAngle = Topping;
  p.RunningLength = Running;
  Changed();
  SetCraneCalculated(false);
  MoveLiftedObject(oldHook, newHook, turn);
  return true;
}

void TNavoLoadCaseItem::SetSlewingAngle(float Value) {
  if (FLoadItemType != ltCrane || NumberOfCranes() != 1 || !std::isfinite(Value)) return;
  if (!MoveCraneTo(Value, FCraneProperties.ToppingAngle, FCraneProperties.RunningLength)) return;
  Invalidate();
  CalculateCraneProperties();
}

void TNavoLoadCaseItem::SetToppingAngle(float Value) {
  if (FLoadItemType != ltCrane || NumberOfCranes() != 1 || !std::isfinite(Value)) return;
  // The jib stops at its limits: an angle beyond them is refused, naming them, where it
  // would be kept while the hook hangs at the limit.
  if (const auto* crane = dynamic_cast<const TNavoLoadCrane*>(FDevice)) RefuseUnlessAccepted(crane->ToppingAngleRule(), Value);
  if (MoveCraneTo(FCraneProperties.SlewingAngle, Value, FCraneProperties.RunningLength)) Invalidate();
}

float TNavoLoadCaseItem::Reach() {
  auto* crane = dynamic_cast<TNavoLoadCrane*>(FDevice);
  if (FLoadItemType != ltCrane || crane == nullptr) return 0.0f;
  // The device may stand in another item's pose, so it takes this item's before its reach is read.
  TNavoKeptPose kept(crane);
  PoseDevice(FCraneProperties.SlewingAngle, FCraneProperties.ToppingAngle, FCraneProperties.RunningLength);
  return crane->Reach();
}

void TNavoLoadCaseItem::SetReach(float Value) {
  auto* crane = dynamic_cast<TNavoLoadCrane*>(FDevice);
  if (FLoadItemType != ltCrane || crane == nullptr || !std::isfinite(Value)) return;
  TNavoCraneProperties& p = FCraneProperties;
  float s = p.SlewingAngle, t = p.ToppingAngle, r = p.RunningLength;
  {
    // The crane itself finds the pose for the wanted reach. It is read back into locals, and the
    // scope returns the shared device to its old pose before MoveCraneTo applies the result to the
    // item.
    TNavoKeptPose kept(crane);
    PoseDevice(s, t, r);
    crane->SetReach(Value);
    s = crane->SlewingAngle();
    t = crane->ToppingAngle();
    r = crane->RunningLength();
  }
  if (!MoveCraneTo(s, t, r)) return;
  if (std::fabs(FWeight) > 1e-4f) Invalidate();
  CalculateCraneProperties();
}

void TNavoLoadCaseItem::SetRunningLength(float Value) {
  if (!IsCraneKind(FLoadItemType) || NumberOfCranes() != 1 || !std::isfinite(Value)) return;
  if (Value < 0.0f) Value = 0.0f;
  const float old = FCraneProperties.RunningLength;
  FCraneProperties.RunningLength = Value;
  // The object follows the wire vertically: going from 5 to 8 lowers it by 3. Changes up to
  // 0.000001 do not move it.
  if (TNavoHookedCargo* object = FCraneProperties.GeneralCargoObject; object != nullptr && std::fabs(Value - old) > 1e-6f) {
    const T3DCoordinate t = object->HookedTranslation();
    object->SetHookedTranslation({t.X, t.Y, t.Z - (Value - old)});
  }
  Changed();
}

void TNavoLoadCaseItem::SetAFrameRotationAngle(float Value) {
  if (std::isfinite(Value)) ChangeAFramePose(Value, FCraneProperties.ToppingAngle);
}

void TNavoLoadCaseItem::SetAFrameExtension(float Value) {
  if (std::isfinite(Value)) ChangeAFramePose(FCraneProperties.SlewingAngle, Value);
}

// The A-frame's rotation and extension are kept in the record's SlewingAngle and ToppingAngle, so
// both kinds of device share one record.
void TNavoLoadCaseItem::ChangeAFramePose(float Rotation, float Extension) {
  auto* frame = dynamic_cast<TNavoLoadAFrame*>(FDevice);
  if (FLoadItemType != ltAFrame || frame == nullptr) return;
  TNavoCraneProperties& p = FCraneProperties;
  // Mast tops serve here instead of hooks: the running length is the same before and after, so
  // their difference is also that of the hooks. It must be taken before the record changes.
  const T3DCoordinate oldTop = MastTopAt(p.SlewingAngle, p.ToppingAngle, p.RunningLength);
  {
    // The frame limits both to its range.
    TNavoKeptPose kept(frame);
    PoseDevice(Rotation, Extension, p.RunningLength);
    Rotation = frame->Rotation();
    Extension = frame->Extension();
  }
  const T3DCoordinate newTop = MastTopAt(Rotation, Extension, p.RunningLength);
  p.SlewingAngle = Rotation;
  p.ToppingAngle = Extension;
  Changed();
  SetCraneCalculated(false);
  Invalidate();
  CalculateCraneProperties();
  // The object shifts without turning, since an A-frame passes no turn.
  MoveLiftedObject(oldTop, newTop, 0.0f);
}

void TNavoLoadCaseItem::SetRotateWithCrane(bool Value) {
  if (!IsCraneKind(FLoadItemType) || Value == FCraneProperties.RotateWithCrane) return;
  FCraneProperties.RotateWithCrane = Value;
  Changed();
}

// ---- Lifted cargo ----

void TNavoLoadCaseItem::SetGeneralCargoObject(TNavoHookedCargo* Value) {
  // Hangs another object on the hook, or none for null. The order matters: the device is aimed at
  // the new object first, then the old object is let go, and only then is the new one recorded and
  // its weight shared.
  if (!IsCraneKind(FLoadItemType) || NumberOfCranes() != 1) return;
  TNavoCraneProperties& p = FCraneProperties;
  if (Value == p.GeneralCargoObject) return;
  if (Value != nullptr) {
    T3DCoordinate attach;
    // An object without an attach point is taken on with the pose unchanged.
    if (Value->FirstCraneAttachPoint(attach)) {
      TNavoKeptPose kept(FDevice);
      PoseDevice(p.SlewingAngle, p.ToppingAngle, p.RunningLength);
      FDevice->SetTargetPoint(attach);
      if (auto* crane = dynamic_cast<TNavoLoadCrane*>(FDevice)) {
        p.SlewingAngle = crane->SlewingAngle();
        p.ToppingAngle = crane->ToppingAngle();
      } else if (auto* frame = dynamic_cast<TNavoLoadAFrame*>(FDevice)) {
        p.SlewingAngle = frame->Rotation();
        p.ToppingAngle = frame->Extension();
      }
      const T3DCoordinate top = FDevice->MastTopPosition();
      // The wire reaches down to the attach point: a top at 20 and a point at 12 give 8. A point
      // above the mast top gives 0, never a negative length.
      p.RunningLength = std::max(0.0f, top.Z - attach.Z);
      const T3DCoordinate hook = CraneLowered(top, p.RunningLength);
      if (PointDistance(hook, attach) > 1e-5f) {
        // Out of reach: the object comes to the hook.
        const T3DCoordinate t = Value->HookedTranslation();
        // With the top at (10, 0, 20) and the attach point at (15, 0, 12) the hook hangs at (10,
        // 0, 12), so the object moves by -5 in X.
        Value->SetHookedTranslation({t.X + hook.X - attach.X, t.Y + hook.Y - attach.Y, t.Z + hook.Z - attach.Z});
      }
    }
    SetCraneCalculated(false);
  }
  // The object set down or handed on.
  if (TNavoHookedCargo* previous = p.GeneralCargoObject) {
    // Cleared before the search, so that this item is not counted among those still holding the
    // object.
    p.GeneralCargoObject = nullptr;
    const std::vector<TNavoLoadCaseItem*> others = LiftingItems(previous);
    if (others.empty()) {
      previous->SetHoisting(false);
      previous->SetHookedTranslation(previous->HookedTranslation());
    } else {
      // The remaining items take over the full weight: when one of two lets go of an object of 30,
      // the other goes from 15 to 30.
      const float share = previous->HookedWeight() / static_cast<float>(others.size());
      for (TNavoLoadCaseItem* it : others) it->SetWeight(share);
    }
  }
  // Recorded before LiftingItems runs below, so that this item counts as one of those sharing the
  // weight.
  p.GeneralCargoObject = Value;
  SetCraneCalculated(false);
  if (Value != nullptr) {
    const std::vector<TNavoLoadCaseItem*> lifting = LiftingItems(Value);
    // The lower bound of 1 avoids a division by zero should the owner's list not contain this
    // item.
    const float share = Value->HookedWeight() / static_cast<float>(std::max<size_t>(1, lifting.size()));
    for (TNavoLoadCaseItem* it : lifting)
      if (it != this) it->SetWeight(share);
    FWeight = share;
    Value->SetHoisting(true);
  } else {
    FWeight = 0.0f;
  }
  Changed();
  Invalidate();
}

// More than a check: for a lift by two cranes it may change the caller's values and it writes the
// partner's new pose into the partner's record. With no object, or with other than two items
// lifting it, the pose is accepted as it is.
bool TNavoLoadCaseItem::ValidCranePosition(float& NewSlewingAngle, float& NewToppingAngle, float& NewRunningLength) {
  TNavoHookedCargo* object = FCraneProperties.GeneralCargoObject;
  if (object == nullptr) return true;
  const std::vector<TNavoLoadCaseItem*> lifting = LiftingItems(object);
  if (lifting.size() != 2 || FLoadItemType != ltCrane) return true;
  TNavoLoadCaseItem* partner = nullptr;
  for (TNavoLoadCaseItem* it : lifting)
    if (it != this && it->NumberOfCranes() == 1) {
      partner = it;
      break;
    }
  auto* self = dynamic_cast<TNavoLoadCrane*>(FDevice);
  // Only two cranes can follow each other; a lift shared with an A-frame is refused.
  auto* other = partner != nullptr ? dynamic_cast<TNavoLoadCrane*>(partner->FDevice) : nullptr;
  if (self == nullptr || other == nullptr) return false;

  // Only this item's record is put back at the end, and both devices return to their poses; the
  // partner's record keeps its new pose.
  TCraneRecordRestore record{FCraneProperties, FCraneProperties};
  TNavoKeptPose keptSelf(self);
  TNavoKeptPose keptOther(other);
  self->SetPose(NewSlewingAngle, NewToppingAngle, NewRunningLength);
  T3DCoordinate hook = CraneLowered(self->MastTopPosition(), NewRunningLength);
  const TNavoCraneProperties& q = partner->FCraneProperties;
  // The partner starts from its own recorded pose and is then aimed at this crane's new hook.
  other->SetPose(q.SlewingAngle, q.ToppingAngle, q.RunningLength);
  other->SetTargetPoint(hook);
  TNavoCraneProperties& pp = partner->FCraneProperties;
  pp.SlewingAngle = other->SlewingAngle();
  pp.ToppingAngle = other->ToppingAngle();
  pp.RunningLength = other->RunningLength();
  const T3DCoordinate otherTip = other->MastTopPosition();
  // The point under the partner's tip at the height of this hook. The distance below is therefore
  // purely horizontal and tells whether the partner's wire can hang over the hook.
  const T3DCoordinate below{otherTip.X, otherTip.Y, hook.Z};
  if (PointDistance(below, hook) > 0.001f) {
    // The partner cannot reach above this hook: this crane goes to the partner instead.
    self->SetTargetPoint(below);
    NewSlewingAngle = self->SlewingAngle();
    NewToppingAngle = self->ToppingAngle();
    // Posed again with the wanted running length, whatever aiming left on the device, before the
    // tip is read.
    self->SetPose(NewSlewingAngle, NewToppingAngle, NewRunningLength);
  }
  const T3DCoordinate selfTip = self->MastTopPosition();
  hook = CraneLowered(selfTip, NewRunningLength);
  // A partner's tip at 25 over a hook at 15 gets 10 of wire.
  if (otherTip.Z - hook.Z >= 1.0f) {
    pp.RunningLength = otherTip.Z - hook.Z;
  } else {
    // Both hooks hang level, the partner's wire at least 1 long.
    pp.RunningLength = 1.0f;
    // With this tip at 20, the partner's at 18 and 2 of wire, the hook hangs at 18 and leaves the
    // partner nothing. The partner gets 1 and this wire becomes 20 - 18 + 1 = 3, so both hooks
    // hang at 17.
    NewRunningLength = selfTip.Z - otherTip.Z + 1.0f;
  }
  // The partner's results were computed for its earlier pose and no longer hold.
  if (pp.Calculated) partner->SetCraneCalculated(false);
  return true;
}

void TNavoLoadCaseItem::SetStowedPosition() {
  // Goes through the ordinary setters with the object still on the hook, so it travels along with
  // each accepted move and is let go only after the wire is set.
  if (!IsCraneKind(FLoadItemType) || NumberOfCranes() != 1) return;
  if (auto* crane = dynamic_cast<TNavoLoadCrane*>(FDevice)) {
    SetSlewingAngle(crane->StowedSlewingAngle());
    // Stowed where the jib can go: a stowed angle beyond the limits stops at them.
    SetToppingAngle(crane->ClampedTopping(crane->StowedToppingAngle()));
  } else if (auto* frame = dynamic_cast<TNavoLoadAFrame*>(FDevice)) {
    float rotation, extension;
    {
      // The stowed pose of a frame is found by stowing the shared device for a moment and reading
      // both values back.
      TNavoKeptPose kept(frame);
      frame->SetStowedPosition();
      rotation = frame->Rotation();
      extension = frame->Extension();
    }
    SetAFrameRotationAngle(rotation);
    SetAFrameExtension(extension);
  }
  SetRunningLength(1.0f);
  SetGeneralCargoObject(nullptr);
  // Needed besides letting go: with no object on the hook the call above returns at once, and a
  // weight entered for the item would stay.
  SetWeight(0.0f);
  SetCraneCalculated(false);
  Invalidate();
}

}  // namespace navo
