// Sets a process-wide switch for a scope and puts back what it was at its end, also when
// a test fails part-way: tests hold one path of the code against another this way.
#pragma once

namespace navo::test {

class TScopedSwitch {
 public:
  TScopedSwitch(bool& Switch, bool Value) : FSwitch(Switch), FWas(Switch) { FSwitch = Value; }
  ~TScopedSwitch() { FSwitch = FWas; }
  TScopedSwitch(const TScopedSwitch&) = delete;
  TScopedSwitch& operator=(const TScopedSwitch&) = delete;

 private:
  bool& FSwitch;
  const bool FWas;
};

}  // namespace navo::test
