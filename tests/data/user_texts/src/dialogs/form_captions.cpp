// A fixture: a dialog still to move, whose caption stays an English literal for now; a
// message box still fails at line 6.
void Build(QLabel* Label) {
  Label->setText("Relative water density");
  if (Label->text().isEmpty())
    MessageDialog("The label is empty.", mtError, ButtonSet({mbOK}), 0);
}
