// What packages and lists report to the engine that owns them: its log, its error code,
// the change log of what was installed and whether the program must be restarted. The
// engine derives from it; a package read without an engine reports to a plain one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace navo {

enum TNavoUpdateErrorCode : int32_t {
  ecNoError = 0,
  ecNoContactWithServer,
  ecNoUpdateList,
  ecInteruptedByUser,
  ecListCorrupt,
  ecInvalidVersion,
  ecErrorDuringInstall,
  ecInvalidPackage,
  // A list or package whose signature is missing, malformed, made by another key or
  // does not match its bytes.
  ecBadSignature,
};

// The text for every code; "" for none.
std::string UpdateErrorText(TNavoUpdateErrorCode Code);

class TNavoUpdateOwner {
 public:
  virtual ~TNavoUpdateOwner() = default;

  // Appends one line to the log.
  void AddLog(const std::string& Str) { FLog.push_back(Str); }
  const std::vector<std::string>& Log() const { return FLog; }
  TNavoUpdateErrorCode ErrorCode() const { return FErrorCode; }
  void SetErrorCode(TNavoUpdateErrorCode Code) { FErrorCode = Code; }
  // Logs Why and sets Code: the one way a refusal is reported.
  void Refuse(TNavoUpdateErrorCode Code, const std::string& Why) {
    AddLog(Why);
    FErrorCode = Code;
  }
  std::vector<std::string>& ChangeLog() { return FChangeLog; }
  const std::vector<std::string>& ChangeLog() const { return FChangeLog; }
  bool ApplicationRestartNeeded() const { return FNeedsApplicationRestart; }
  void SetApplicationRestartNeeded(bool Value) { FNeedsApplicationRestart = Value; }

 protected:
  void ClearReport() {
    FLog.clear();
    FChangeLog.clear();
    FErrorCode = ecNoError;
    FNeedsApplicationRestart = false;
  }

  std::vector<std::string> FLog;
  std::vector<std::string> FChangeLog;
  TNavoUpdateErrorCode FErrorCode = ecNoError;
  bool FNeedsApplicationRestart = false;
};

}  // namespace navo
