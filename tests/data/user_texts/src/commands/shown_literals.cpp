// A fixture for the check that shown texts come from the user-string table: the lines
// 5, 6, 9, 10 and 11 show English literals; the others show numbered texts or symbols.
void Show(TNavoNotices& Notices, TNavoStringGrid& Grid, const std::string& Name, int32_t Line) {
  MessageDialog(GetUserString(1074), mtError, ButtonSet({mbOK}), 0);
  MessageDialog("The draught step must be above 0.", mtError, ButtonSet({mbOK}), 0);
  FNotices.Add("Invalid colour " + Name, TNavoNoticeKind::Warning);
  ShowErrorDialog(FormatUserString(1180, {std::to_string(Line), Name, ""}));
  ShowErrorDialog(
      "Error on line " + std::to_string(Line));
  Grid.SetEmptyHint("No critical points: click Add, or press Insert, to add one.");
  Lines.push_back(HTMLBold("not calculated") + HTMLBold("X1") + HTMLBold("Tc 0.00") + HTMLBold("P=" + Name));
  Lines.push_back(HTMLBold(EscapeHTML(GetUserString(1162))) + HTMLItalic(Name));
}
