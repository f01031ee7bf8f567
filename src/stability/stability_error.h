// The exception of the stability criteria: a stability table the criteria cannot judge.
#pragma once

#include <stdexcept>
#include <string>

namespace navo {

class TNavoStabilityError : public std::runtime_error {
 public:
  explicit TNavoStabilityError(const std::string& Message) : std::runtime_error(Message) {}
};

}  // namespace navo
