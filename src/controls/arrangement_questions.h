// What the arrangement windows (the damage stability windows, the cargo arrangement) ask
// when their 2D arrangement has no views yet: one question, asked the same way by each.
#pragma once

namespace navo {

// The confirmation "You have not created a tank arrangement view." / "Do you want to
// generate a default layout?"; true for Yes.
bool AskForDefaultLayout();

}  // namespace navo
