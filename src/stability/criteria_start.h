// What a program that judges stability does once at start-up: the model keeps its
// criteria sets as real sets, reads the user's criteria file through the library, and
// the library of the running program is made.
#pragma once

namespace navo {

void StartStabilityCriteria();

}  // namespace navo
