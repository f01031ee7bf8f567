#include "platform/power_service.h"

namespace navo {

namespace {

// Installed and asked on the GUI thread only (the window that offers sleep and the command
// that ends a calculation).
TNavoPowerService* InstalledPowerService = nullptr;

TNavoPowerService& DefaultPowerService() {
  static TNavoPowerService service;
  return service;
}

}  // namespace

TNavoPowerService& PowerService() {
  return InstalledPowerService != nullptr ? *InstalledPowerService : DefaultPowerService();
}

TNavoPowerService* SetPowerService(TNavoPowerService* Service) {
  TNavoPowerService* previous = InstalledPowerService;
  InstalledPowerService = Service;
  return previous;
}

}  // namespace navo
