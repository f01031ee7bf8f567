// Putting the computer to sleep after a long calculation the user left running. The
// service is replaceable: the default does nothing, so no calculation, test or headless
// run can ever suspend the machine unless an application installs a service that can.
#pragma once

namespace navo {

class TNavoPowerService {
 public:
  virtual ~TNavoPowerService() = default;
  // Whether Sleep can put this computer to sleep: the default cannot, so the choice is
  // not offered.
  virtual bool CanSleep() const { return false; }
  // Asks the system to sleep; the default ignores the request.
  virtual void Sleep() {}
};

// The installed service (the doing-nothing default when none is).
TNavoPowerService& PowerService();
// Installs Service (not owned; null puts the default back) and returns the previous one.
TNavoPowerService* SetPowerService(TNavoPowerService* Service);

}  // namespace navo
