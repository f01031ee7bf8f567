#include "platform/power_service.h"

namespace navo {

namespace {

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
