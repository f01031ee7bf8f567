// One loading condition of the ship: its ordered items, its own hydrostatics (whose heel
// and trim are the case's current floating position), its settings and the state of its
// solution. The weight and centre sums here are what the solver balances.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_buffer.h"
#include "platform/bitmap.h"
#include "platform/value_types.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/loading_types.h"
#include "loading/solver/load_case_solution.h"
#include "model/hydrostatics/hydrostatic_calc.h"

namespace navo {

class TNavoContainerList;
class TNavoCriterionSection;
class TNavoFieldTransfer;
class TNavoHookedCargo;
class TNavoLoadCaseCargoObject;
class TNavoLoadCaseItem;
class TNavoLoadCaseList;
class TNavoLoadingHost;
class TNavoMoveableObject;
class TNavoMoveableObjectPosition;
class TNavoSolverMessages;
class TNavoStoredCriterionSection;
class TNavoTank;
class TNavoViewportInterface;
class TNavoWeightGroup;
enum class TNavoStrengthStatus;

// The set a stored criteria record holds; null for one kept as its description alone.
TNavoCriterionSection* EvaluableCriteria(TNavoStoredCriterionSection* Stored);

// Weight and moments of a set of items about the origin.
struct TNavoWeightTotals {
  double Weight = 0.0;
  double MomentX = 0.0, MomentY = 0.0, MomentZ = 0.0;
  void Add(double W, const T3DCoordinate& At) {
    Weight += W;
    MomentX += W * At.X;
    MomentY += W * At.Y;
    MomentZ += W * At.Z;
  }
  // The centre, the origin for no weight.
  T3DCoordinate Centre() const;
};

class TNavoLoadCase {
 public:
  explicit TNavoLoadCase(TNavoLoadCaseList* Owner);
  ~TNavoLoadCase();
  TNavoLoadCase(const TNavoLoadCase&) = delete;
  TNavoLoadCase& operator=(const TNavoLoadCase&) = delete;

  TNavoLoadCaseList* Owner() const { return FOwner; }
  TNavoLoadingHost& Host() const;
  void Clear();
  // Copies the case's content; Active, Default, Locked and the report selection keep
  // their defaults, and the copy is unsolved.
  void Assign(const TNavoLoadCase& Condition);
  // A copy appended to the list, described "<description> (Copy)".
  TNavoLoadCase* Copy();

  // ---- Items ----
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TNavoLoadCaseItem* GetItem(int32_t Index) const;
  int32_t IndexOfItem(const TNavoLoadCaseItem* Item) const;
  // A new item of Kind, appended; the case becomes unsolved.
  TNavoLoadCaseItem* NewItem(TNavoLoadCaseItemType Kind = ltFixed);
  // A new fixed item in WeightGroup (none when null), appended; the model is marked
  // changed and the case keeps its solution until the item is given a weight.
  TNavoLoadCaseItem* NewItem(TNavoWeightGroup* WeightGroup);
  // The light-ship item that takes the case's own light-ship members (the devices' own
  // weight, objects of light-ship lists): the first with a filter. Members taken by every
  // light-ship item would count once per item.
  TNavoLoadCaseItem* LightShipMembersItem() const;
  // Takes Item out of its weight group; when it is in this case, frees it.
  void Delete(TNavoLoadCaseItem* Item);
  void SortItems();
  void ResetItems();
  int32_t NumberOfCranes() const;

  // The case's freight containers (containers.h).
  TNavoContainerList& Containers() const { return *FContainers; }
  // ---- General cargo objects (load_case_cargo.cpp) ----
  int32_t NumberOfGeneralCargoObjects() const { return static_cast<int32_t>(FGeneralCargo.size()); }
  // Null outside the list.
  TNavoGeneralCargoObject* GetGeneralCargoObject(int32_t Index) const;
  // -1 when absent.
  int32_t IndexOfGeneralCargoObject(const TNavoGeneralCargoObject* Object) const;
  // A new object in State, appended, with the list's first model and one crane attach
  // point at the zero point; the model is marked changed.
  TNavoGeneralCargoObject* NewGeneralCargoObject(TNavoGeneralCargoState State);
  // The lifting items let go of the object; then it leaves the case and is freed.
  void DeleteGeneralCargoObject(TNavoGeneralCargoObject* Object);
  // What the case's cargo objects ask of it.
  TNavoGeneralCargoOwner& CargoOwner() const { return *FCargoOwner; }
  // The object as a crane or A-frame item lifts it; null for an object of another case.
  TNavoHookedCargo* HookedCargo(const TNavoGeneralCargoObject* Object) const;
  // The position of a lifted object among the case's objects; -1 for none or an object
  // of another case.
  int32_t IndexOfHookedCargo(const TNavoHookedCargo* Cargo) const;

  // ---- Settings ----
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Locked() const { return FLocked; }
  void SetLocked(bool Value);
  bool HideLightshipDetails = true;
  bool SelectedMultipleCases = true;
  bool FUseAdditionalCriteria = false;
  TNavoOverflowMethod OverflowMethod() const { return FOverflowMethod; }
  void SetOverflowMethod(TNavoOverflowMethod Value);
  bool AllowSpoilAboveOverflow() const { return FAllowSpoilAboveOverflow; }
  void SetAllowSpoilAboveOverflow(bool Value);
  // For the time of a solve: the items compute anew, the case stays solved and the model
  // unchanged.
  void SetAllowSpoilAboveOverflowQuietly(bool Value);
  TNavoLoadCaseEnvelope Envelope() const { return FEnvelope; }
  void SetEnvelope(TNavoLoadCaseEnvelope Value);
  // Positions among the ship's wind silhouettes and criteria sections; -1 for none (the
  // default criteria: the project's first section).
  int32_t WindSilhouetteIndex() const { return FWindSilhouette; }
  void SetWindSilhouette(int32_t Index);
  int32_t DefaultCriteriaIndex() const { return FDefaultCriteria; }
  void SetDefaultCriteria(int32_t Index);
  // The sets the case is judged by (load_case_criteria.cpp; not owned): its default set,
  // the project's container and grain sets when such items carry weight, and the
  // project's added set when the case asks for it. Sets that cannot be judged are left
  // out.
  TNavoCriterionSection* DefaultCriteria() const;
  std::vector<TNavoCriterionSection*> Criteria() const;
  // True only when the case is solved with an equilibrium and every set of Criteria
  // complies (load_case_solving.cpp).
  bool EvaluateCriteria();
  // The stability curve with the criteria of Criteria (null: each of the case's sets,
  // all evaluated, the first one's picture kept); none when the case is unsolved or has
  // no curve (load_case_pictures.cpp). No text is lower than SmallestTextHeight pixels:
  // a window passes its font.
  std::optional<TBitmap> DrawGZCurve(int32_t Width, int32_t Height, TNavoCriterionSection* Criteria = nullptr,
                                     int32_t SmallestTextHeight = 0);
  TNavoWaveSettings& WaveSettings() { return FWaveSettings; }
  // The case's settings in the host's settings dialog (load_case_settings.cpp): true when
  // the user confirmed, and the case is then unsolved even when nothing changed; false,
  // and nothing changed, on Cancel, without a dialog, or for a wave of no length.
  bool EditSettings();

  // ---- Drawing (load_case_drawing.cpp) ----
  // The case in a 3D viewport: hull, non-buoyant tanks, draft marks, critical points,
  // containers, general cargo, waterline and items, in the floating position when the
  // case is solved with an equilibrium (the calculator is put there). Nothing is drawn
  // while the hull is lent to worker threads. What the drawing sets on the model's hull,
  // tanks, marks and points is put back, also on failure, and the changed mark stays.
  void Draw(TNavoViewportInterface& Viewport);

  // ---- Solution ----
  TNavoHydrostaticCalc& Hydrostatics() const { return *FHydrostatics; }
  const TNavoLoadCaseSolution& Solution() const { return FSolution; }
  TNavoLoadCaseSolution& Solution() { return FSolution; }
  bool Solved() const { return FSolution.Solved; }
  bool EquilibriumFound() const { return FSolution.EquilibriumFound; }
  void SetSolved(bool Value);
  // Solves the case with the list's calculation options (load_case_solving.cpp): the
  // upright particulars, the stability curve, the heeled equilibrium and the criteria.
  // Messages go to Messages when DisplayWarnings is set.
  void SolveLoadCase(TNavoSolverMessages& Messages, bool DisplayWarnings = true);
  // Solves the case when it is not solved, then its shear force and bending moment on
  // that solution into Solution().LongStrengthData (strength_load_case.cpp). The input's
  // problems go to Messages as one message when DisplayWarnings is set.
  TNavoStrengthStatus SolveBendingMoment(TNavoSolverMessages& Messages, bool DisplayWarnings = true);
  // Sets the current floating position; the items' tank states follow on next use.
  void SetPosition(float HeelingAngle, float Trim);
  T3DCoordinate RotatePoint(const T3DCoordinate& P) const;
  // A point of the scene in the case's heel and trim: what the case is drawn with.
  T3DCoordinate TransformPoint(const T3DCoordinate& P) const { return RotatePoint(P); }

  // ---- Placement (load_case_placement.cpp) ----
  // The case's place in its list; nothing when it is in none.
  void MoveTo(int32_t NewIndex);
  // Places Obj at Pos (null: at the origin, alone): one fixed item carries it, and the
  // objects left at its old position and those at Pos are stacked again.
  void UpdateObjectPosition(TNavoMoveableObject* Obj, TNavoMoveableObjectPosition* Pos);
  // Every layer object of every list placed again: where an item carries it, else at its
  // default position (the hull shows this case's layers).
  void UpdateMoveableObjectLayers();
  // Every object placed in the case with its position, in item order.
  std::vector<std::pair<TNavoMoveableObject*, TNavoMoveableObjectPosition*>> GetObjectPositions() const;
  // The cargo holds of the general cargo arrangement split at the objects placed between
  // them (load_case_holds.cpp): in each stretch between dividing objects the largest tank
  // of the holds' group that lies within it becomes a hold, and the case's tank items of
  // that group follow: one per hold. A locked case keeps its items.
  void RedivideHolds();
  // The box of the case's scene (load_case_extents.cpp): the hull layers shown in load
  // cases, the items and the cargo objects, in the floating position when the case is
  // solved with an equilibrium. Without a hull point shown, the items and objects widen
  // the box passed in.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max);

  // ---- Sums ----
  float Weight();
  float ActualWeight();
  T3DCoordinate ActualCenterOfGravity();
  T3DCoordinate CentreOfGravity();
  T3DCoordinate UprightCentreOfGravity();
  float LightShipWeight();
  T3DCoordinate LightShipCOG();
  float DeadWeight();
  T3DCoordinate DeadWeightCOG();
  // Free-surface moments of the items in weight × length, upright: for GM and for the
  // stability curve.
  float FreeSurfaceMoment_GM();
  float FreeSurfaceMoment_Curve();
  float AverageSpoilDensity();
  bool DR28Calculation();
  bool ContainsOpenTanks() const;
  bool HoppersOpenToSea() const;
  void WeightGroupTotals(TNavoWeightGroup* Group, float& Weight, bool& ShowFSM, T3DCoordinate& COG, float& FSM);
  // Whether the solved case counts the item's free-surface moment in its GG', and that
  // moment (weight × length; 0 when it does not count).
  bool CountedFreeSurface(TNavoLoadCaseItem& Item, float& FSM);

  // ---- Model file (load_case_record.cpp) ----
  // Loading marks the case unsolved and gives it its light ship when the block had none.
  void LoadBinary(TNavoFileBuffer& Source, bool ImportLoadCase);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The case's block, one list for saving, loading and the walks: its settings, its own
  // wave, then its containers, cargo objects and items, which a walk passes by (each walks
  // by a list of its own). ImportLoadCase: loading adds the items to those the case holds.
  void Transfer(TNavoFieldTransfer& t, bool ImportLoadCase);

  // Marks the model changed.
  void Changed() const;

 private:
  // Weight and upright moments as Weight, UprightCentreOfGravity and the dead weight
  // count them.
  TNavoWeightTotals UprightTotals();
  void DrawWaterline(TNavoViewportInterface& Viewport);
  TNavoLoadCaseItem* FirstLightShipItem() const;
  void Unsolve();

  TNavoLoadCaseList* FOwner;
  std::string FDescription;
  std::vector<std::unique_ptr<TNavoLoadCaseItem>> FItems;
  TNavoLoadCaseSolution FSolution;
  std::unique_ptr<TNavoHydrostaticCalc> FHydrostatics;
  std::unique_ptr<TNavoContainerList> FContainers;
  TNavoWaveSettings FWaveSettings;
  int32_t FWindSilhouette = -1;
  int32_t FDefaultCriteria = -1;
  bool FActive = false;
  bool FDefault = false;
  bool FLocked = false;
  TNavoOverflowMethod FOverflowMethod = foSpoilLevel;
  bool FAllowSpoilAboveOverflow = true;
  TNavoLoadCaseEnvelope FEnvelope = leSea;
  std::unique_ptr<TNavoGeneralCargoOwner> FCargoOwner;
  std::vector<std::unique_ptr<TNavoLoadCaseCargoObject>> FGeneralCargo;
};

}  // namespace navo
