// What a load case's general cargo objects ask of it: its flags, the shared models, and
// the crane and A-frame items that lift an object.
#pragma once

#include <memory>

#include "loading/cargo/general_cargo_object.h"

namespace navo {

class TNavoLoadCase;

std::unique_ptr<TNavoGeneralCargoOwner> MakeCargoOwner(TNavoLoadCase& Case);

}  // namespace navo
