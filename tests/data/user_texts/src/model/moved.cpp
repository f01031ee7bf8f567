// A fixture: a file on the still-to-move list whose texts are all numbered now.
std::string Caption() { return GetUserString(1952) + ": " + GetUserString(36); }
