// What the user reads of a tank in error: the reason of each compartment that cannot be
// built, named by the compartment, for the windows, the messages and the reports to show.
#pragma once

#include <string>
#include <vector>

namespace navo {

class TNavoTank;
class TNavoTankCompartment;

// The compartment's reason; a compartment in error without one says its shape does not
// close. Empty when the compartment is not in error.
std::string CompartmentErrorReason(const TNavoTankCompartment& Compartment);

// Each compartment in error, by its description, with its reason ("Simple compartment: It
// holds no part of the hull: ..."), one after the other. Empty when the tank is not in
// error; unbuilt compartments are built first.
std::string TankErrorReason(TNavoTank& Tank);

// The same after the tank's name ("Tank WB 1 PS - Simple compartment: ..."), for a
// window that shows it apart from the tank's name.
std::string NamedTankErrorReason(TNavoTank& Tank);

// "In error: " and the reason; empty for an empty reason.
std::string InErrorText(const std::string& Reason);

// "The following tanks contain errors:" and a line per tank: its description and reason.
std::string FaultyTanksText(const std::vector<TNavoTank*>& Tanks);

// A tank's line in a report in place of its figures: its description in bold, a dash and
// the reason, all as text.
std::string TankInErrorHTML(TNavoTank& Tank);

}  // namespace navo
