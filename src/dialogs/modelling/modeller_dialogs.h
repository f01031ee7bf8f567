// The modeller's answers to what the edit commands ask of the windows: the new-model
// dialog, the model file dialogs, the file information, and the hull-window layouts of
// the main window, stored after the model data; the axis ticks of the point commands.
#pragma once

#include "commands/edit_dialogs.h"

namespace navo {

class TMainForm;

class TNavoModellerDialogs : public TNavoEditDialogs {
 public:
  explicit TNavoModellerDialogs(TMainForm& Form) : FForm(Form) {}

  bool NewModel(TNavoNewModelInput& Input) override;
  bool OpenModelFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool SaveModelFileName(TNavoSaveAsRequest& Request) override;
  void ShowFileInformation(const std::vector<std::string>& Lines) override;
  bool CopyPointValues(bool& X, bool& Y, bool& Z) override;
  bool ProjectPoints(bool& X, bool& Y, bool& Z) override;

  bool HasHullWindowFrame() const override { return true; }
  void SaveHullWindows(TNavoFileBuffer& Destination) override;
  bool LoadHullWindows(TNavoFileBuffer& Source, TNavoShip& Ship) override;

 private:
  TMainForm& FForm;
};

}  // namespace navo
