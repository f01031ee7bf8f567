// While the model's own snapshot is read back (a refused file putting the open model
// back), the reader takes the record as the model wrote it: it adds nothing that a file
// from elsewhere would need, such as a group for tanks that have none, so the model
// comes back byte for byte.
#pragma once

namespace navo {

class TNavoSnapshotReading {
 public:
  TNavoSnapshotReading() : FPrevious(Flag()) { Flag() = true; }
  ~TNavoSnapshotReading() { Flag() = FPrevious; }
  TNavoSnapshotReading(const TNavoSnapshotReading&) = delete;
  TNavoSnapshotReading& operator=(const TNavoSnapshotReading&) = delete;

  static bool Active() { return Flag(); }

 private:
  static bool& Flag() {
    thread_local bool reading = false;
    return reading;
  }
  bool FPrevious;
};

}  // namespace navo
