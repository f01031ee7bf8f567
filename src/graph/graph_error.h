// The one exception base of the graphs: its message is the text the user sees.
#pragma once

#include <stdexcept>

namespace navo {

class TNavoGraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace navo
