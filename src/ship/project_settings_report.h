// The project-settings section that opens the model's reports: the project's name,
// designer, author, comment and file, and its main dimensions beside the hull's own.
#pragma once

#include "report/html_writer.h"

namespace navo {

class TNavoShip;

// Appends the section to Dest, closing every element it opens. The overall length and the largest beam come from the
// hydrostatics of the hull at the design draught, worked out for this report alone.
void SaveProjectSettingsToHTML(TNavoShip& Ship, THTMLStringArray& Dest);

}  // namespace navo
