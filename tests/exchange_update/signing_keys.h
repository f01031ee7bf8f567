// A throwaway minisign key pair made by the minisign program itself, and files signed
// with it, so that the verifier is judged by the tool the maker signs with.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/command_output.h"
#include "../support/scratch_folder.h"
#include "exchange/update/signature.h"

namespace navo::test {

inline std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SigningKey {
 public:
  // Makes a key pair named Name in Folder (without a password).
  SigningKey(const ScratchFolder& Folder, const std::string& Name)
      : FPublic(Folder.File(Name + ".pub")), FSecret(Folder.File(Name + ".key")) {
    std::string output;
    const auto status = CommandOutput("minisign -G -W -f -p '" + FPublic + "' -s '" + FSecret + "' 2>&1", output);
    if (!status || *status != 0) throw std::runtime_error("minisign -G failed: " + output);
    const auto key = ParsePublicKey(ReadText(FPublic));
    if (!key) throw std::runtime_error("the public key minisign made does not parse");
    FKey = *key;
  }

  // Signs File into File + ".minisig"; Legacy signs the bytes ("Ed") rather than their hash.
  void Sign(const std::string& File, bool Legacy = false) const {
    std::string output;
    const auto status = CommandOutput("minisign -S " + std::string(Legacy ? "-l " : "") + "-s '" + FSecret +
                                          "' -t 'navo test' -m '" + File + "' 2>&1",
                                      output);
    if (!status || *status != 0) throw std::runtime_error("minisign -S failed: " + output);
  }

  const TNavoPublicKey& Key() const { return FKey; }
  const std::string& PublicFile() const { return FPublic; }

 private:
  std::string FPublic;
  std::string FSecret;
  TNavoPublicKey FKey;
};

}  // namespace navo::test
