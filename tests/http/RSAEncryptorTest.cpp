#include "HttpFixture.h"

#include "services/http/RSAEncryptor.h"

#include <gtest/gtest.h>

namespace {

TEST(RSAEncryptorTest, CipherGrowsByOneBlockPer117BytesAndDecryptsToTheSameBytes)
{
    struct Case {
        size_t plainBytes;
        size_t tokenChars;
    };
    for (Case c : { Case { 1, 172 }, Case { 117, 172 }, Case { 118, 344 }, Case { 234, 344 }, Case { 235, 512 } }) {
        // Multi-byte characters may be cut between blocks; the joined bytes decode whole.
        std::string plain;
        while (plain.size() + 3 <= c.plainBytes)
            plain += "\xE8\xB7\xAF"; // one CJK character, three bytes
        plain.append(c.plainBytes - plain.size(), 'x');
        std::string cipher = RSAEncryptor::EncryptByPublicKey(plain, TestKeys().publicPem);
        EXPECT_EQ(cipher.size(), c.tokenChars) << c.plainBytes;
        EXPECT_EQ(RSAEncryptor::DecryptByPrivateKey(cipher, TestKeys().privatePem), plain) << c.plainBytes;
    }
    EXPECT_EQ(RSAEncryptor::EncryptByPublicKey("", TestKeys().publicPem), "");
}

TEST(RSAEncryptorTest, PaddingIsRandomSoTwoTokensDiffer)
{
    std::string a = RSAEncryptor::EncryptByPublicKey("userid=1&platform=11&dev=x", TestKeys().publicPem);
    std::string b = RSAEncryptor::EncryptByPublicKey("userid=1&platform=11&dev=x", TestKeys().publicPem);
    EXPECT_NE(a, b);
}

TEST(RSAEncryptorTest, FailuresReturnTheirMessageAndTellTheCallerSo)
{
    std::string cipher = RSAEncryptor::EncryptByPublicKey("hello", TestKeys().publicPem);
    sample::KeyPair other = sample::GenerateKeyPair(1024);
    struct Case {
        const char* name;
        bool encrypt;
        std::string content;
        std::string key;
        std::string message;
    };
    const Case cases[] = {
        { "not PEM", true, "hello", "not a key", "RSA public key can not be read!" },
        { "private key as public", true, "hello",
            "-----BEGIN PRIVATE KEY-----\r\nAAAA\r\n-----END PRIVATE KEY-----\r\n", "RSA public key can not be read!" },
        { "public key as pair", false, cipher, TestKeys().publicPem, "RSA key pair can not be read!" },
        { "bad Base64", false, "@@@@", TestKeys().privatePem, "RSA cipher text is not valid Base64!" },
        { "short cipher", false, "AAAA", TestKeys().privatePem, "RSA cipher text length is not a multiple of 128!" },
        { "other key", false, cipher, other.privatePem, "RSA decryption failed!" },
    };
    for (const Case& c : cases) {
        std::string out = "unchanged", error;
        bool ok = c.encrypt ? RSAEncryptor::TryEncryptByPublicKey(c.content, c.key, out, error)
                            : RSAEncryptor::TryDecryptByPrivateKey(c.content, c.key, out, error);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(out, "unchanged") << c.name;
        EXPECT_EQ(error, c.message) << c.name;
        EXPECT_EQ(c.encrypt ? RSAEncryptor::EncryptByPublicKey(c.content, c.key)
                            : RSAEncryptor::DecryptByPrivateKey(c.content, c.key),
            c.message)
            << c.name;
    }
}

TEST(RSAEncryptorTest, Base64IsStrictAndPadded)
{
    EXPECT_EQ(RSAEncryptor::ToBase64({ 'a' }), "YQ==");
    EXPECT_EQ(RSAEncryptor::ToBase64({ 'a', 'b' }), "YWI=");
    EXPECT_EQ(RSAEncryptor::ToBase64({ 'a', 'b', 'c' }), "YWJj");
    std::vector<unsigned char> out;
    ASSERT_TRUE(RSAEncryptor::FromBase64("YWI=", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "ab");
    for (const char* bad : { "YWI", "Y=I=", "YW I", "====", "YQ=a", "YWI\n" })
        EXPECT_FALSE(RSAEncryptor::FromBase64(bad, out)) << bad;
    // Line breaks are ignored wherever they are.
    for (const char* wrapped : { "YWJj\n", "YW\r\nJj\r\n", "\nYWJj" }) {
        ASSERT_TRUE(RSAEncryptor::FromBase64(wrapped, out)) << wrapped;
        EXPECT_EQ(std::string(out.begin(), out.end()), "abc");
    }
}

} // namespace
