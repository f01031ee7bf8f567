// A fixture: keywords written into an exchange file, covered by the allow-list.
std::vector<std::string> Keywords() { return {"solid hull", "endsolid hull"}; }
