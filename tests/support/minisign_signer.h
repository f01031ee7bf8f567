// A throwaway Ed25519 key and detached signatures in minisign's layout (algorithm "Ed"),
// made with libsodium in memory, for tests and benchmarks whose signed files never touch
// the disk. Tests that sign files use the minisign program itself.
#pragma once

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/update/signature.h"

namespace navo::test {

class MinisignSigner {
 public:
  MinisignSigner() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    crypto_sign_keypair(FPublic, FSecret);
    randombytes_buf(FKeyId, sizeof FKeyId);
    std::copy(std::begin(FKeyId), std::end(FKeyId), FKey.KeyId.begin());
    std::copy(std::begin(FPublic), std::end(FPublic), FKey.Key.begin());
  }
  const TNavoPublicKey& Key() const { return FKey; }

  // The text of a ".minisig" file for Data.
  std::string Sign(const std::vector<uint8_t>& Data) const {
    uint8_t signature[2 + 8 + crypto_sign_BYTES] = {'E', 'd'};
    std::copy(std::begin(FKeyId), std::end(FKeyId), signature + 2);
    crypto_sign_detached(signature + 10, nullptr, Data.data(), Data.size(), FSecret);
    const std::string comment = "test";
    std::vector<uint8_t> global(signature + 10, signature + 10 + crypto_sign_BYTES);
    global.insert(global.end(), comment.begin(), comment.end());
    uint8_t globalSignature[crypto_sign_BYTES];
    crypto_sign_detached(globalSignature, nullptr, global.data(), global.size(), FSecret);
    return "untrusted comment: test\n" + Base64(signature, sizeof signature) + "\ntrusted comment: " + comment +
           "\n" + Base64(globalSignature, sizeof globalSignature) + "\n";
  }

 private:
  static std::string Base64(const uint8_t* Data, size_t Size) {
    std::string text(sodium_base64_ENCODED_LEN(Size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), Data, Size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);
    return text;
  }

  uint8_t FPublic[crypto_sign_PUBLICKEYBYTES];
  uint8_t FSecret[crypto_sign_SECRETKEYBYTES];
  uint8_t FKeyId[8];
  TNavoPublicKey FKey;
};

}  // namespace navo::test
