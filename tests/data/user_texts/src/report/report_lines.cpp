// A fixture: a report's lines. Line 5 writes an English literal into the report; the
// numbered texts, the markup and the symbols beside it pass.
void Lines(THTMLStringArray& Lines, double Weight) {
  Lines.push_back("<center>" + HTMLUserString(37) + ": " + Number(Weight, 3) + "</center>");
  Lines.push_back(HTMLTableRow(-1, {"Total weight of the cargo", Number(Weight, 3)}, {}, {"left"}));
  Lines.push_back(HTMLTableRow(-1, {HTMLUserString(36), "X1", "Tc 0.00"}, {}, {"left", "right"}));
}
