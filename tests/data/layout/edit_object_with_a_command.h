// What the edit-object check must refuse: a room's command declared on the edit object
// beside a hook the model calls, which it keeps.
class TNavoEdit : public TNavoShipEdit {
 public:
  TNavoTankCommands& Tanks() const;
  TNavoTank* Tank_New();
  bool File_Save(const std::string& FileName) override;
};
