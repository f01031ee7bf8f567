// Signatures are judged against files signed by the minisign program with a key it made:
// both of its algorithms hold, and any other key, any changed byte of the file, of the
// signature or of its trusted comment, and any malformed signature file fails.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/update/signature.h"
#include "signing_keys.h"

namespace navo {
namespace {

using test::ReadText;

std::vector<uint8_t> Bytes(const std::string& Text) { return {Text.begin(), Text.end()}; }

class SignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(FFolder.File("list.lst"), std::ios::binary) << "the signed bytes\n";
    FData = Bytes(ReadText(FFolder.File("list.lst")));
  }
  std::string Signed(bool Legacy) {
    FKey.Sign(FFolder.File("list.lst"), Legacy);
    return ReadText(FFolder.File("list.lst.minisig"));
  }

  test::ScratchFolder FFolder{"navo_signature"};
  test::SigningKey FKey{FFolder, "maker"};
  std::vector<uint8_t> FData;
};

TEST_F(SignatureTest, BothAlgorithmsOfMinisignHold) {
  for (const bool legacy : {false, true}) {
    const std::string signature = Signed(legacy);
    EXPECT_EQ(signature.substr(signature.find('\n') + 1, 2), legacy ? "RW" : "RU");  // base64 of "Ed" / "ED"
    EXPECT_EQ(VerifySignature(FData, signature, FKey.Key()), "") << signature;
  }
}

TEST_F(SignatureTest, AnotherKeyOrAnotherKeyIdIsRefused) {
  const std::string signature = Signed(false);
  const test::SigningKey other(FFolder, "other");
  EXPECT_NE(VerifySignature(FData, signature, other.Key()), "");
  TNavoPublicKey sameIdOtherKey = other.Key();
  sameIdOtherKey.KeyId = FKey.Key().KeyId;
  EXPECT_EQ(VerifySignature(FData, signature, sameIdOtherKey), "The signature does not match the file");
}

TEST_F(SignatureTest, AnyFlippedByteOfTheFileFails) {
  for (const bool legacy : {false, true}) {
    const std::string signature = Signed(legacy);
    for (size_t i = 0; i < FData.size(); ++i) {
      std::vector<uint8_t> changed = FData;
      changed[i] ^= 0x01;
      EXPECT_NE(VerifySignature(changed, signature, FKey.Key()), "") << i;
    }
    std::vector<uint8_t> longer = FData;
    longer.push_back(0);
    EXPECT_NE(VerifySignature(longer, signature, FKey.Key()), "");
  }
}

TEST_F(SignatureTest, AChangedTrustedCommentOrMalformedSignatureFileFails) {
  const std::string signature = Signed(false);
  std::string comment = signature;
  comment.replace(comment.find("navo test"), 9, "navo TEST");
  EXPECT_EQ(VerifySignature(FData, comment, FKey.Key()), "The trusted comment of the signature does not match");
  const std::string lines[] = {"", "untrusted comment: x\n", "untrusted comment: x\n!!!\ntrusted comment: y\n!!!\n",
                               signature.substr(0, signature.size() / 2), std::string(5000, 'A'),
                               std::string(signature).replace(signature.find('\n') + 5, 1, "*")};
  for (const std::string& text : lines) EXPECT_NE(VerifySignature(FData, text, FKey.Key()), "") << text;
}

TEST_F(SignatureTest, PublicKeysParseFromTheFileOrItsKeyLine) {
  const std::string file = ReadText(FKey.PublicFile());
  const std::string line = file.substr(file.find('\n') + 1);
  const auto fromLine = ParsePublicKey(line);
  ASSERT_TRUE(fromLine);
  EXPECT_EQ(fromLine->Key, FKey.Key().Key);
  EXPECT_EQ(fromLine->KeyId, FKey.Key().KeyId);
  EXPECT_FALSE(ParsePublicKey(""));
  EXPECT_FALSE(ParsePublicKey("untrusted comment: only\n"));
  EXPECT_FALSE(ParsePublicKey(line.substr(0, 20)));
}

}  // namespace
}  // namespace navo
