// Detached signatures of update lists and packages, in the minisign format, checked with
// Ed25519: the maker signs each file on the server with "minisign -S"; the program holds
// only the public key. Nothing from a server is parsed before its signature holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace navo {

// A signature file is a few short lines; anything longer is refused unread.
inline constexpr size_t kMaxSignatureBytes = 4096;

struct TNavoPublicKey {
  std::array<uint8_t, 8> KeyId{};
  std::array<uint8_t, 32> Key{};
};

// The key from a minisign public key: the whole ".pub" file or its base64 line alone.
std::optional<TNavoPublicKey> ParsePublicKey(std::string_view Text);

// Checks Signature (the text of a ".minisig" file) over Data with Key: the algorithm
// ("Ed" over the bytes, "ED" over their BLAKE2b-512), the key id, the signature and the
// signature of the trusted comment. "" when all hold, else why not.
std::string VerifySignature(std::span<const uint8_t> Data, std::string_view Signature, const TNavoPublicKey& Key);

}  // namespace navo
