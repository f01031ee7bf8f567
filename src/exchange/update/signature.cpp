/*
 * Turns key and signature text into raw bytes and checks data against them with libsodium.
 * ParsePublicKey yields the key that VerifySignature takes, and both cut their text with Lines and
 * decode it with Base64. VerifySignature runs from cheap checks of size and layout to the two
 * signature checks, and returns a user text at the first one that fails.
 */
#include "exchange/update/signature.h"

#include <sodium.h>

#include <algorithm>
#include <vector>

#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr size_t kAlgorithmBytes = 2;
constexpr size_t kKeyIdBytes = 8;

bool SodiumReady() {
  // The static runs sodium_init once and keeps its result, so a failed start is reported again on
  // later calls.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Splits Text into lines at "\n", dropping a "\r" before it.
std::vector<std::string_view> Lines(std::string_view Text) {
  // The lines are views into Text, which must outlive them. "a\r\nb\n" gives "a" and "b", with no
  // empty line after the last break.
  std::vector<std::string_view> lines;
  while (!Text.empty()) {
    const size_t end = Text.find('\n');
    std::string_view line = Text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    Text.remove_prefix(end + 1);
  }
  return lines;
}

// Decodes standard base64 that must give exactly Size bytes.
std::optional<std::vector<uint8_t>> Base64(std::string_view Text, size_t Size) {
  // The spare byte lets a text that is one byte too long decode and then fail the length test; a
  // longer one already fails in the decoder.
  std::vector<uint8_t> bytes(Size + 1);
  size_t length = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), Text.data(), Text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length != Size)
    return std::nullopt;
  bytes.resize(Size);
  return bytes;
}

}  // namespace

std::optional<TNavoPublicKey> ParsePublicKey(std::string_view Text) {
  const std::vector<std::string_view> lines = Lines(Text);
  std::string_view encoded;
  for (std::string_view line : lines)
    if (!line.empty() && !line.starts_with(kUntrustedPrefix)) {
      encoded = line;
      break;
    }
  // The decoded key is 2 + 8 + 32 = 42 bytes: algorithm, key id, key.
  const auto bytes = Base64(encoded, kAlgorithmBytes + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES);
  if (!bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') return std::nullopt;
  TNavoPublicKey key;
  std::copy_n(bytes->begin() + kAlgorithmBytes, kKeyIdBytes, key.KeyId.begin());
  std::copy_n(bytes->begin() + kAlgorithmBytes + kKeyIdBytes, key.Key.size(), key.Key.begin());
  return key;
}

std::string VerifySignature(std::span<const uint8_t> Data, std::string_view Signature, const TNavoPublicKey& Key) {
  if (!SodiumReady()) return GetUserString(5245);
  if (Signature.size() > kMaxSignatureBytes) return GetUserString(5246);
  const std::vector<std::string_view> lines = Lines(Signature);
  if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix))
    return GetUserString(5247);
  const auto signature = Base64(lines[1], kAlgorithmBytes + kKeyIdBytes + crypto_sign_BYTES);
  const auto global = Base64(lines[3], crypto_sign_BYTES);
  if (!signature || !global) return GetUserString(5247);
  // The 74 decoded bytes hold the algorithm at 0, the key id at 2 and the 64-byte signature at 10.
  const uint8_t* algorithm = signature->data();
  const uint8_t* keyId = algorithm + kAlgorithmBytes;
  const uint8_t* sig = keyId + kKeyIdBytes;
  if (!std::equal(keyId, keyId + kKeyIdBytes, Key.KeyId.begin())) return GetUserString(5248);

  // Starts as failed, so only a check that returns 0 can let the data through.
  int verified = -1;
  if (algorithm[0] == 'E' && algorithm[1] == 'd') {
    verified = crypto_sign_verify_detached(sig, Data.data(), Data.size(), Key.Key.data());
  } else if (algorithm[0] == 'E' && algorithm[1] == 'D') {
    // The signature covers all 64 bytes of the hash, so the buffer size, which also sets the hash
    // length, must stay at the maximum.
    uint8_t hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, Data.data(), Data.size(), nullptr, 0);
    verified = crypto_sign_verify_detached(sig, hash, sizeof hash, Key.Key.data());
  } else {
    return GetUserString(5249);
  }
  if (verified != 0) return GetUserString(5250);

  // The trusted comment is signed together with the signature itself.
  const std::string_view comment = lines[2].substr(kTrustedPrefix.size());
  // The second signature covers the 64 signature bytes followed by the comment text without its
  // prefix. This ties the comment to this one signature, so a comment taken from another file
  // fails.
  std::vector<uint8_t> signedComment(sig, sig + crypto_sign_BYTES);
  signedComment.insert(signedComment.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(global->data(), signedComment.data(), signedComment.size(), Key.Key.data()) != 0)
    return GetUserString(5251);
  return "";
}

}  // namespace navo
