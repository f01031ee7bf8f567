// A fixture: single words a window shows as captions (lines 5, 6 and 7); the object
// names, keys and symbols beside them pass.
void Build(TNavoForm& Form, QToolBar* Bar, QComboBox* Box) {
  Form.Add<QLabel>("Label")->setObjectName("PrinterBox");
  QAction* print = AddFormAction(Form, Bar, {"Print", "Print", GetUserString(1950), false});
  Box->addItems({UserText(4296), "Monohull"});
  Form.SetCaption("Envelopes...");
  Box->addItem("LCG");
  Box->setItemText(0, UserText(4297));
}
