// Solving the unique probabilistic damage cases of one side (or both) at a set of
// subdivision drafts: one pass per draft (a dredger's deepest draft once per hopper
// density marked for calculation), each pass spread over worker threads that take the
// cases from one counter. The thread that runs the calculation only prepares the passes
// (settings initialised, the tanks' run values set, everything workers read built
// beforehand), polls the progress and restores the tanks; it never solves, so a window
// stays responsive. Each case starts from the same state and writes only its own
// solution, so results are the same bits on any number of threads.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/parallel_for.h"
#include "foundation/worker_pool.h"

namespace navo {

struct TNavoProbSolveOptions {
  unsigned Threads = 0;       // 0: by the settings (processors, less one unless at maximum load)
  bool ReverseQueue = false;  // the queue taken from its end to its start
};

struct TNavoProbSolveOutcome {
  enum TStatus { psDone, psAborted, psTanksInError };
  TStatus Status = psDone;
  std::vector<TNavoTank*> Faulty;     // the tanks in error that stopped the run
  int32_t Solved = 0;                 // cases solved, summed over the passes
  std::vector<std::string> Unsolved;  // "case: reason" of each case that failed
  std::vector<std::string> Skipped;   // each pass that solved nothing, and why
  // "Calculation aborted" with the count solved, or what was not solved; empty when all went well.
  std::string Message() const;
};


class TNavoProbSolveRun {
 public:
  TNavoProbSolveRun(TNavoProbDamageStability& Stability, TNavoHydrostaticsHeel Side, uint8_t Drafts,
                    TNavoProbSolveOptions Options = {});
  // A run still going is stopped and waited for; the tanks are put back.
  ~TNavoProbSolveRun();
  TNavoProbSolveRun(const TNavoProbSolveRun&) = delete;
  TNavoProbSolveRun& operator=(const TNavoProbSolveRun&) = delete;

  // Collects the cases and saves what the run changes; false when nothing can run (the
  // outcome says why).
  bool Start();
  // From the starting thread: ends a pass whose workers are done and prepares the next.
  // True while the run goes on.
  bool Poll();
  // Waits up to Milliseconds for a case to finish or a pass to end; with EachCase false
  // only for the pass to end, so workers never wake this thread in the middle of a pass.
  void Wait(int32_t Milliseconds, bool EachCase = true);
  // Asks the run to stop: no case begins, cases being solved stop within their next step.
  void Cancel() { FStop.RequestStop(); }
  bool Finished() const { return FFinished; }
  int32_t Position() const { return FBase + FFinishedInPass.load(); }
  int32_t Maximum() const { return FMaximum; }
  unsigned Threads() const { return FThreads; }
  // The case finished last (none before the first).
  const TNavoProbDamageCase* LastFinished() const;
  const TNavoProbSolveOutcome& Outcome() const { return FOutcome; }
  // Where a run's time went, summed over its passes: preparing passes on the starting
  // thread, workers solving, and the end of each pass from the last case taken to the
  // last case finished (time workers stood idle waiting for one another).
  struct TTimes {
    double Prepare = 0, Passes = 0, EndOfPass = 0;
  };
  const TTimes& Times() const { return FTimes; }

 private:
  struct TPass {
    TNavoProbDamDraftType Draft;
    int32_t SolutionIndex;
    int32_t Density;  // -1: no hopper density
  };
  class TSavedTanks;
  bool BeginPass(const TPass& Pass);
  void EndPass();
  void Finish();
  void SolveOne(size_t Index, unsigned Worker);

  TNavoProbDamageStability& FStability;
  TNavoHydrostaticsHeel FSide;
  uint8_t FDrafts;
  TNavoProbSolveOptions FOptions;
  std::vector<TNavoProbDamageCase*> FCases;  // unique, in the arrangement's order
  std::vector<size_t> FQueue;                // the order workers take the cases in
  std::vector<TPass> FPasses;
  size_t FNextPass = 0;
  std::unique_ptr<TSavedTanks> FSaved;
  TNavoStopToken FStop;
  unsigned FThreads = 1;
  int32_t FMaximum = 0, FBase = 0, FInterrupted = 0, FSavedDensity = 0;
  bool FStarted = false, FActive = false, FFinished = false;
  TNavoProbSolveOutcome FOutcome;

  // ---- the pass in work: written before the workers start, read by them ----
  TPass FPass{fdSummer, 0, -1};
  TNavoModelTanks FNonBuoyant;
  std::vector<std::unique_ptr<TNavoHydrostaticCalc>> FCalcs;  // one per worker
  std::vector<std::string> FFailures;                        // one per case, its worker's
  // Per case, written by its worker: not taken or stopped, solved, no equilibrium, failed.
  enum : uint8_t { kInterrupted, kSolved, kNoEquilibrium, kFailed };
  std::vector<uint8_t> FState;
  std::vector<double> FTaken, FDone;  // per case, seconds since the pass began
  std::chrono::steady_clock::time_point FPassBegin;
  TTimes FTimes;
  std::atomic<int32_t> FFinishedInPass{0};
  std::atomic<int32_t> FLast{-1};
  std::atomic<bool> FPassDone{false};
  bool FWaitEachCase = false;  // under FWaitLock: a thread waits to hear of every case
  std::mutex FWaitLock;
  std::condition_variable FWake;
  // The workers, kept from the first pass to the end of the run; last, so they are gone
  // before anything they read.
  std::unique_ptr<TNavoWorkerPool> FPool;
};

// The whole run on the calling thread's watch: Progress (on the calling thread, after
// cases finish and once before the first) returns false to cancel.
using TNavoProbSolveProgress =
    std::function<bool(int32_t Position, int32_t Maximum, const TNavoProbDamageCase* Last)>;
TNavoProbSolveOutcome SolveDamageCases(TNavoProbDamageStability& Stability, TNavoHydrostaticsHeel Side,
                                       uint8_t Drafts, const TNavoProbSolveProgress& Progress = {},
                                       TNavoProbSolveOptions Options = {});

}  // namespace navo
