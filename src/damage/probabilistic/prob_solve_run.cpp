/*
 * Runs damage cases through a list of passes, with a worker pool doing the solving and the owning
 * thread doing the rest. Start gathers the cases and passes and saves the tank values. Poll then
 * closes a finished pass with EndPass and opens the next with BeginPass until none is left or a
 * stop is asked, and Finish puts the saved values back. Workers run SolveOne, which writes to
 * slots indexed by case, and EndPass reads those slots once the pool is idle. SolveDamageCases
 * drives this whole sequence for a caller that simply waits.
 */
#include "damage/probabilistic/prob_solve_run.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "loading/loading_host.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "platform/system_services.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "tanks/tank.h"

namespace navo {

namespace {

std::string DraftName(TNavoProbDamDraftType Draft) {
  return GetUserString(Draft == fdLightService ? 2480 : Draft == fdPartial ? 2481 : 2482);
}

// What the settings ask for: one thread, or every processor (less one unless the load
// is at its maximum), never fewer than one.
unsigned ThreadsBySettings(const TNavoProbDamagePreferences& Preferences) {
  if (!Preferences.UseHyperThreading) return 1;
  const int32_t n = ProcessorCount();
  // With 8 processors this gives 7, or 8 when CPULoad is 1; with a single processor n - 1 is 0 and
  // the lower bound makes it 1.
  return static_cast<unsigned>(std::max(1, Preferences.CPULoad == 1 ? n : n - 1));
}

}  // namespace

// The tanks' damage permeabilities and the hoppers' flags and densities as the run found
// them, put back without notifications however the run ends.
class TNavoProbSolveRun::TSavedTanks {
 public:
  explicit TSavedTanks(const std::vector<TNavoTank*>& Tanks, const std::vector<TNavoTank*>& Hoppers)
      : FHoppers(Hoppers) {
    for (TNavoTank* t : Tanks) FPermeability.emplace_back(t, t->DamagePermeability());
    // FHopperState runs parallel to FHoppers, entry i belonging to hopper i; the destructor relies
    // on that.
    for (TNavoTank* h : Hoppers) FHopperState.push_back({h->NonBuoyant(), h->StoredRelativeDensity()});
  }
  ~TSavedTanks() {
    for (auto [tank, value] : FPermeability) tank->SetDamagePermeabilityQuietly(value);
    for (size_t i = 0; i < FHoppers.size(); ++i) {
      FHoppers[i]->SetNonBuoyantQuietly(FHopperState[i].NonBuoyant);
      FHoppers[i]->SetRelativeDensityQuietly(FHopperState[i].Density);
    }
  }
  const std::vector<TNavoTank*>& Hoppers() const { return FHoppers; }
  // A copy would put the values back a second time, at a moment nobody chose.
  TSavedTanks(const TSavedTanks&) = delete;
  TSavedTanks& operator=(const TSavedTanks&) = delete;

 private:
  struct THopper {
    bool NonBuoyant;
    float Density;
  };
  std::vector<std::pair<TNavoTank*, float>> FPermeability;
  std::vector<TNavoTank*> FHoppers;
  std::vector<THopper> FHopperState;
};

std::string TNavoProbSolveOutcome::Message() const {
  std::string text;
  // The abort line comes first and the failed cases follow, one to a line. Cases without
  // equilibrium and skipped passes are not part of this text.
  if (Status == psAborted)
    text = FormatUserString(2483, {GetUserString(294), std::to_string(Solved)});
  if (!Unsolved.empty()) {
    if (!text.empty()) text += "\n";
    text += GetUserString(2484);
    for (const std::string& u : Unsolved) text += "\n" + u;
  }
  return text;
}

TNavoProbSolveRun::TNavoProbSolveRun(TNavoProbDamageStability& Stability, TNavoHydrostaticsHeel Side, uint8_t Drafts,
                                     TNavoProbSolveOptions Options)
    : FStability(Stability), FSide(Side), FDrafts(Drafts), FOptions(Options) {}

// The order matters: the stop request lets EndPass return early from its wait, and the tanks are
// put back by Finish only after the workers are done.
TNavoProbSolveRun::~TNavoProbSolveRun() {
  Cancel();
  if (FActive) EndPass();
  if (FStarted && !FFinished) Finish();
}

bool TNavoProbSolveRun::Start() {
  if (FStarted) return false;
  TNavoProbDamageStability& s = FStability;
  if (s.Owner() == nullptr || !s.CheckTanks(FOutcome.Faulty)) {
    FOutcome.Status = TNavoProbSolveOutcome::psTanksInError;
    FFinished = true;
    return false;
  }
  const bool minor = s.Preferences().CalculateMinorDamages;
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    // hhAuto takes both sides, port first; another value keeps just the side that equals it.
    if (FSide != hhAuto && FSide != side) continue;
    for (const auto& c : s.Cases(side)) FCases.push_back(c.get());
    if (minor)
      for (const auto& set : s.MinorDamages())
        for (const auto& c : set->Damages(side)) FCases.push_back(c.get());
  }
  // This has to come before the queue is sized, since the queue and the per-case lists are indexed
  // by position in the final FCases.
  TNavoProbDamageStability::AssembleUniqueCases(FCases);
  // The cases flooding most tanks take longest; taken first, the short ones fill in at the
  // end of a pass and the workers finish together instead of waiting for one late case.
  FQueue.resize(FCases.size());
  // The queue holds positions in FCases, so reordering it leaves FCases and the per-case results
  // where they are.
  for (size_t i = 0; i < FQueue.size(); ++i) FQueue[i] = i;
  std::stable_sort(FQueue.begin(), FQueue.end(),
                   [&](size_t A, size_t B) { return FCases[A]->NumberOfTanks() > FCases[B]->NumberOfTanks(); });
  if (FOptions.ReverseQueue) std::reverse(FQueue.begin(), FQueue.end());
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
    // FDrafts is a bit set with bit d standing for draft type d.
    if ((FDrafts & (1u << d)) == 0) continue;
    const int32_t passes = s.NumberOfDensityPasses(d);
    if (passes == 0) FOutcome.Skipped.push_back(FormatUserString(1210, {DraftName(d), GetUserString(2485)}));
    if (s.VesselType() == fvDredger && d == fdSummer) {
      const auto& densities = s.Preferences().HopperDensities;
      // Both indexes are the place in the full density list, not a count of the marked ones: with
      // the first and third marked, the passes carry 0 and 2.
      for (size_t i = 0; i < densities.size(); ++i)
        if (densities[i].Calculate) FPasses.push_back({d, static_cast<int32_t>(i), static_cast<int32_t>(i)});
    } else {
      FPasses.push_back({d, 0, -1});
    }
  }
  // Three passes over 200 cases give 600. A skipped pass still counts here, which is why BeginPass
  // moves FBase on when it skips.
  FMaximum = static_cast<int32_t>(FPasses.size() * FCases.size());
  FThreads = FOptions.Threads > 0 ? FOptions.Threads : ThreadsBySettings(s.Preferences());
  std::vector<TNavoTank*> tanks, hoppers;
  const TNavoLoadingHost& host = s.Owner()->LoadingHost();
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i)
    if (TNavoTank* t = host.GetTank(i)) tanks.push_back(t);
  if (s.VesselType() == fvDredger) s.AssembleHoppers(hoppers);
  // Taken before any pass changes a tank; once FStarted is set, Finish must run to put the values
  // back.
  FSaved = std::make_unique<TSavedTanks>(tanks, hoppers);
  FSavedDensity = s.CurrentDensity;
  FStarted = true;
  return true;
}

namespace {

double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

}  // namespace

// Returns false when the pass is skipped, leaving FActive false so that Poll goes straight on to
// the next one.
bool TNavoProbSolveRun::BeginPass(const TPass& Pass) {
  const auto prepared = std::chrono::steady_clock::now();
  // Adds the elapsed time in its destructor, so the early returns for skipped passes are counted
  // too.
  struct TTimer {
    std::chrono::steady_clock::time_point Start;
    double& Sum;
    ~TTimer() { Sum += SecondsSince(Start); }
  } timer{prepared, FTimes.Prepare};
  TNavoProbDamageStability& s = FStability;
  TNavoLoadingHost& host = s.Owner()->LoadingHost();
  const std::string name = Pass.Density >= 0
                               ? FormatUserString(2486, {DraftName(Pass.Draft), std::to_string(Pass.Density + 1)})
                               : DraftName(Pass.Draft);
  // Counts the pass's cases as passed over, so the position can still reach the maximum: with 200
  // cases a pass, skipping the second moves the base from 200 to 400.
  const auto skip = [&](const std::string& Why) {
    FOutcome.Skipped.push_back(FormatUserString(1210, {name, Why}));
    FBase += static_cast<int32_t>(FCases.size());
    return false;
  };
  FPass = Pass;
  // Set anew for each pass, because the flag left by the pass before may be the opposite, and
  // before the draft's condition is initialised below.
  for (TNavoTank* h : FSaved->Hoppers()) h->SetNonBuoyantQuietly(Pass.Draft == fdLightService);
  const bool dredger = s.VesselType() == fvDredger;
  std::string why;
  if (Pass.Density >= 0) {
    s.CurrentDensity = Pass.Density;
    TNavoDamStabHopperRecord& record = s.Preferences().HopperDensities[static_cast<size_t>(Pass.Density)];
    // Written as a negated comparison so that a density that is not a number is skipped along with
    // zero and negative ones.
    if (!(record.HopperDensity > 0.0f)) return skip(GetUserString(2475));
    s.InitializeHopperLoading(Pass.Density, record);
    if (!record.Initialized) return skip(GetUserString(2488));
    // Initialising puts the hoppers back as it found them; the cases carry the cargo at
    // this pass's density (the run restores the hoppers when it ends).
    for (const TNavoHopperRecord& h : s.DraftSettings(fdSummer).Hoppers)
      for (TNavoTank* t : FSaved->Hoppers())
        if (t == h.Tank) t->SetRelativeDensityQuietly(record.HopperDensity);
  } else if (!s.Initialize(Pass.Draft, dredger, &why)) {
    return skip(FormatUserString(2489, {why}));
  }
  const TNavoVesselType vessel = s.VesselType();
  // These vessel types need the fdSummer condition whichever draft the pass is for; it is worked
  // out here unless it already stands.
  if ((vessel == fvPassenger || vessel == fvSPS) && !s.DraftSettings(fdSummer).Initialized &&
      !s.Initialize(fdSummer, false, &why))
    return skip(FormatUserString(2490, {why}));
  const TNavoProbDamageDraftSettings& settings = s.DraftSettings(Pass.Draft);
  if (!(settings.InitialDisplacement > 0.001f)) return skip(GetUserString(2491));
  if (FCases.empty()) return skip(GetUserString(2492));
  // The run's values, and everything the workers read built now: they change nothing shared.
  FNonBuoyant = host.NonBuoyantTanks();
  s.Owner()->PrepareTanksForWorkers();
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
    TNavoTank* t = host.GetTank(i);
    if (t != nullptr && !t->NonBuoyant())
      t->SetDamagePermeabilityQuietly(s.DamagePermeability(Pass.Draft, host.TankWeightGroup(t)));
  }
  // Comes after the permeabilities are set and before the workers start, so they don't meet values
  // from the pass before.
  host.RefreshHydrostatics();
  for (TNavoProbDamageCase* c : FCases) c->InitializeSolutions(Pass.Draft, Pass.SolutionIndex);
  const unsigned workers = ParallelWorkers(FCases.size(), FThreads);
  // Later passes reuse the pool; its size stays right because FCases and FThreads don't change
  // after Start. If the threads can't be created, this pass is skipped and the next one tries
  // again.
  if (FPool == nullptr) {
    try {
      FPool = std::make_unique<TNavoWorkerPool>(workers);
    } catch (const std::system_error&) {
      return skip(GetUserString(2493));
    }
  }
  FCalcs.clear();
  for (unsigned w = 0; w < FPool->Workers(); ++w)
    FCalcs.push_back(std::make_unique<TNavoHydrostaticCalc>(host.HydrostaticHull(), host.HydrostaticSettings()));
  FFailures.assign(FCases.size(), std::string());
  // A case that no worker takes before a stop keeps this state, and EndPass counts it as
  // interrupted.
  FState.assign(FCases.size(), kInterrupted);
  FTaken.assign(FCases.size(), 0.0);
  FDone.assign(FCases.size(), 0.0);
  FPassBegin = std::chrono::steady_clock::now();
  FFinishedInPass = 0;
  // Cleared before the pool starts: a short pass could end at once, and clearing it afterwards
  // would wipe out the signal Poll waits for.
  FPassDone = false;
  FActive = true;
  FPool->Start(
      FQueue.size(), [this](size_t Taken, unsigned Worker) { SolveOne(FQueue[Taken], Worker); },
      [this] {
        {
          // Holding the lock keeps the change from falling between Wait's test and its sleep,
          // where the notification would be lost.
          const std::lock_guard<std::mutex> lock(FWaitLock);
          FPassDone = true;
        }
        FWake.notify_all();
      },
      &FStop);
  return true;
}

// Runs on a worker thread. Its writes to the per-case lists need no lock, as an index is handed
// out once per pass and EndPass reads the lists after the pool is idle.
void TNavoProbSolveRun::SolveOne(size_t Index, unsigned Worker) {
  TNavoProbDamageCase& c = *FCases[Index];
  FTaken[Index] = SecondsSince(FPassBegin);
  // Every case from the same state: nothing a worker solved before reaches it.
  TNavoHydrostaticCalc& calc = *FCalcs[Worker];
  calc.Clear();
  calc.SetNonBuoyantTanks(FNonBuoyant);
  calc.SetDraft(FStability.DraftSettings(FPass.Draft).Draft);
  const auto method = static_cast<TNavoDamagStabCalculations>(FStability.Preferences().HopperStability);
  uint8_t state = kInterrupted;
  // Every position of the case through the hull's face index, as in each balance.
  calc.SetIntegrateThroughIndex(true);
  try {
    const std::unique_ptr<TNavoCriterionSection> criteria = CreateSolasHarmonizedCargoSection(nullptr);
    const bool solved = c.Solve(&calc, FPass.Draft, criteria.get(), FPass.SolutionIndex, &FNonBuoyant,
                                ProbabilisticSolveAngles(), method, &FStop);
    // Once a stop is asked, the answer of Solve no longer counts, even if it is true: the case
    // stays interrupted and its solution is cleared below.
    if (!FStop.StopRequested()) state = solved ? kSolved : kNoEquilibrium;
  } catch (const std::exception& e) {
    FFailures[Index] = e.what();
    state = kFailed;
  } catch (...) {
    FFailures[Index] = GetUserString(2494);
    state = kFailed;
  }
  if (state != kSolved)
    if (TNavoProbDamageCaseSolution* s = c.GetSolution(FPass.Draft, FPass.SolutionIndex)) s->Clear();
  FState[Index] = state;
  FDone[Index] = SecondsSince(FPassBegin);
  // Stored before the count goes up, so a thread that sees the new count finds a case to go with
  // it.
  FLast = static_cast<int32_t>(Index);
  bool wake = false;
  {
    // Counting under the lock means Wait can't miss a case between its test and its sleep; the
    // notification itself is sent after the lock is released.
    const std::lock_guard<std::mutex> lock(FWaitLock);
    ++FFinishedInPass;
    wake = FWaitEachCase;
  }
  if (wake) FWake.notify_all();
}

void TNavoProbSolveRun::EndPass() {
  // The per-case lists may be read only after this returns, since workers write them without a
  // lock.
  FPool->Wait();
  FActive = false;
  const double ended = SecondsSince(FPassBegin);
  FTimes.Passes += ended;
  // If the last case was taken at 95 s and the pass ended at 100 s, this adds 5 s. Cases not taken
  // hold 0 and don't affect the maximum.
  if (!FTaken.empty()) FTimes.EndOfPass += ended - *std::max_element(FTaken.begin(), FTaken.end());
  for (size_t i = 0; i < FCases.size(); ++i) {
    if (FState[i] == kSolved) ++FOutcome.Solved;
    if (FState[i] == kInterrupted) ++FInterrupted;
    if (FState[i] == kFailed)
      FOutcome.Unsolved.push_back(FCases[i]->GetDescription() + " (" + DraftName(FPass.Draft) + "): " + FFailures[i]);
  }
  // The pass's count moves into the base: with 200 cases, 200 + 200 becomes 400 + 0, so the
  // position stays the same after a full pass.
  FBase += static_cast<int32_t>(FCases.size());
  FFinishedInPass = 0;
  FCalcs.clear();
  // A case takes about as long at every draft: the next pass takes the slowest of this one
  // first. Only the order changes, never a result.
  if (!FOptions.ReverseQueue)
    std::stable_sort(FQueue.begin(), FQueue.end(),
                     [&](size_t A, size_t B) { return FDone[A] - FTaken[A] > FDone[B] - FTaken[B]; });
}

bool TNavoProbSolveRun::Poll() {
  if (!FStarted || FFinished) return false;
  if (FActive) {
    if (!FPassDone) return true;
    EndPass();
  }
  while (!FActive && FNextPass < FPasses.size() && !FStop.StopRequested()) BeginPass(FPasses[FNextPass++]);
  // With no pass active after the loop, either the list is used up or a stop was asked, so the run
  // is closed in this same call.
  if (!FActive) Finish();
  return !FFinished;
}

void TNavoProbSolveRun::Wait(int32_t Milliseconds, bool EachCase) {
  std::unique_lock<std::mutex> lock(FWaitLock);
  // Read under the lock that guards the counter, so a case finishing from here on ends the wait. A
  // pass that is already over ends it at once.
  const int32_t seen = FFinishedInPass;
  FWaitEachCase = EachCase;
  FWake.wait_for(lock, std::chrono::milliseconds(Milliseconds),
                 [&] { return FPassDone.load() || (EachCase && FFinishedInPass.load() != seen); });
  FWaitEachCase = false;
}

const TNavoProbDamageCase* TNavoProbSolveRun::LastFinished() const {
  // Copied once, because workers may change FLast between the range check and the access.
  const int32_t i = FLast;
  return i >= 0 && static_cast<size_t>(i) < FCases.size() ? FCases[static_cast<size_t>(i)] : nullptr;
}

void TNavoProbSolveRun::Finish() {
  // The pool goes first, so no worker is left when the tanks' values change. Resetting FSaved is
  // what puts them back, through its destructor.
  FPool.reset();
  FSaved.reset();
  FStability.CurrentDensity = FSavedDensity;
  // A stop that left work undone aborts the run; one that came after the last case does not.
  if (FStop.StopRequested() && (FNextPass < FPasses.size() || FInterrupted > 0))
    FOutcome.Status = TNavoProbSolveOutcome::psAborted;
  // Hours of results are not lost unasked when the model is closed.
  if (FOutcome.Solved > 0) FStability.Owner()->LoadingHost().SetFileChanged(true);
  FFinished = true;
}

TNavoProbSolveOutcome SolveDamageCases(TNavoProbDamageStability& Stability, TNavoHydrostaticsHeel Side,
                                       uint8_t Drafts, const TNavoProbSolveProgress& Progress,
                                       TNavoProbSolveOptions Options) {
  TNavoProbSolveRun run(Stability, Side, Drafts, Options);
  if (!run.Start()) return run.Outcome();
  // No position equals -1, so the first report after the opening call always reaches Progress.
  int32_t shown = -1;
  const auto report = [&] {
    if (!Progress || run.Position() == shown) return;
    shown = run.Position();
    // Cancelling doesn't leave the loop: Poll goes on until the workers have stopped and the tanks
    // are restored.
    if (!Progress(shown, run.Maximum(), run.LastFinished())) run.Cancel();
  };
  // Called before the first Poll, so a refusal here means no pass is begun and the run ends as
  // aborted if it had any.
  if (Progress && !Progress(0, run.Maximum(), nullptr)) run.Cancel();
  while (run.Poll()) {
    // Without a Progress function there is nobody to tell about single cases, so the wait asks to
    // be woken just for the end of the pass.
    run.Wait(50, static_cast<bool>(Progress));
    report();
  }
  return run.Outcome();
}

}  // namespace navo
