// The one exception base of the geometry kernel: index errors, unknown unit types,
// unreadable numbers in exchange files. Its message is the text the user sees.
#pragma once

#include <stdexcept>

namespace navo {

class TNavoGeometryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace navo
