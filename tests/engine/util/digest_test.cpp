/*
 * Checks the digest helpers against fixed vectors, ties raw output to its hex form, and covers
 * embedded NULs, empty HMAC keys and random bytes.
 */
#include "engine/util/digest.h"

#include <gtest/gtest.h>

namespace {

using namespace eng::digest;

TEST(Digest, KnownVectors) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256("abc").size(), 32u);
    EXPECT_EQ(toHex(sha256("abc")), sha256Hex("abc"));
    // RFC 4231 test case 2.
    EXPECT_EQ(hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(hmacSha256("Jefe", "what do ya want for nothing?").size(), 32u);
}

TEST(Digest, BinaryInputAndEmptyKey) {
    // The explicit length keeps the bytes after the NUL. Built from the literal alone, the string
    // would be just "a" and the inequality below would fail.
    std::string withNul("a\0b", 3);
    EXPECT_NE(md5Hex(withNul), md5Hex("a"));
    // An empty key is valid HMAC input, not a failure.
    EXPECT_EQ(hmacSha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Digest, RandomBytes) {
    EXPECT_EQ(randomBytes(0), "");
    std::string a = randomBytes(32), b = randomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal 32-byte draws would mean a repeating source, not chance.
    EXPECT_NE(a, b);
}

} // namespace
