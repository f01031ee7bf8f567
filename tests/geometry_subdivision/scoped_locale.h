// Sets the C and C++ locales for a scope, so number output can be checked under a
// locale whose decimal separator is a comma.
#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace navo::test {

class TScopedLocale {
 public:
  explicit TScopedLocale(const char* Name) : FOld(std::setlocale(LC_ALL, nullptr)) {
    FActive = std::setlocale(LC_ALL, Name) != nullptr;
    if (FActive) FOldGlobal = std::locale::global(std::locale(Name));
  }
  ~TScopedLocale() {
    std::setlocale(LC_ALL, FOld.c_str());
    if (FActive) std::locale::global(FOldGlobal);
  }
  bool Active() const { return FActive; }

 private:
  std::string FOld;
  std::locale FOldGlobal;
  bool FActive = false;
};

}  // namespace navo::test
