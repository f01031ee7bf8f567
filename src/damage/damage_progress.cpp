/*
 * Drives a polled run to its end, turning its position into single progress steps and passing a
 * cancel request on once.
 */
#include "damage/damage_progress.h"

namespace navo {

void TNavoDamageProgress::RunPolled(TNavoPolledRun& Run) {
  SetMaximum(Run.Maximum);
  int32_t shown = 0;
  bool asked = false;
  while (Run.Step()) {
    if (Run.Wait) Run.Wait();
    for (; shown < Run.Position(); ++shown) Step();
    if (!asked && Cancelled()) {
      asked = true;
      Run.Cancel();
    }
  }
  for (; shown < Run.Position(); ++shown) Step();
}

}  // namespace navo
