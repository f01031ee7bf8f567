// Sets the C and C++ locales for a scope and puts both back at its end, also when a
// test fails part-way, so number output can be checked under a decimal comma.
#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace navo::test {

// A locale whose decimal separator is a comma; scripts/install-deps generates it.
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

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
  TScopedLocale(const TScopedLocale&) = delete;
  TScopedLocale& operator=(const TScopedLocale&) = delete;
  bool Active() const { return FActive; }

 private:
  std::string FOld;
  std::locale FOldGlobal;
  bool FActive = false;
};

}  // namespace navo::test

// Puts the decimal-comma locale in force for the rest of the scope, and fails the test on
// a machine that lacks it instead of passing it in the C locale.
#define NAVO_IN_COMMA_LOCALE()                                                 \
  const ::navo::test::TScopedLocale comma_locale(::navo::test::kCommaLocale); \
  ASSERT_TRUE(comma_locale.Active()) << "no " << ::navo::test::kCommaLocale << " locale: run scripts/install-deps"
