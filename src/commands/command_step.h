// One undo step around a change: taken before the change, accepted when the change is
// done, dropped when there was nothing to do. When the change raises, the model is put
// back from the snapshot and no step is left, so a half-made change never stays.
#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "ship/undo_object.h"

namespace navo {

class TNavoCommandStep {
 public:
  explicit TNavoCommandStep(std::unique_ptr<TNavoUndoObject> Snapshot)
      : FSnapshot(std::move(Snapshot)), FExceptions(std::uncaught_exceptions()) {}
  TNavoCommandStep(const TNavoCommandStep&) = delete;
  TNavoCommandStep& operator=(const TNavoCommandStep&) = delete;
  ~TNavoCommandStep() {
    if (FSnapshot == nullptr || std::uncaught_exceptions() <= FExceptions) return;
    try {
      FSnapshot->Restore();
    } catch (...) {
      // The exception on its way out is the one to report.
    }
  }
  void Accept() {
    if (FSnapshot != nullptr) TNavoUndoObject::Accept(std::move(FSnapshot));
  }

 private:
  std::unique_ptr<TNavoUndoObject> FSnapshot;
  int FExceptions;
};

}  // namespace navo
