/*
 * Encrypts text with RSA and PKCS#1 v1.5 padding in as many blocks as it needs, carries the result
 * as Base64, and reverses this with the private key. Both directions fetch the parsed key from a
 * per-thread cache, set up its context again and then work block by block. The Try methods write
 * their output only on success and explain a failure in a separate string.
 */
#include "RSAEncryptor.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <memory>

namespace {

// These deleters let unique_ptr release the OpenSSL objects on every return path.
struct PKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using PKey = std::unique_ptr<EVP_PKEY, PKeyFree>;
using Ctx = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// PEM readers must not prompt for a pass phrase.
int NoPassword(char*, int, int, void*)
{
    return 0;
}

Bio MemoryBio(std::string_view text)
{
    // The BIO reads the caller's buffer in place, so the text has to outlive it.
    return Bio(BIO_new_mem_buf(text.data(), int(text.size())));
}

bool IsRsa(const PKey& key)
{
    // RSA-PSS keys carry a different id and are refused too, since they can not be used with the
    // padding chosen below.
    return key && EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA;
}

// The first PEM object of the text when it is an RSA public key.
PKey ReadPublicKey(std::string_view keyString)
{
    Bio bio = MemoryBio(keyString);
    if (!bio)
        return nullptr;
    PKey key(PEM_read_bio_PUBKEY(bio.get(), nullptr, &NoPassword, nullptr));
    // OpenSSL queues errors per thread. Entries left by a failed read could be taken for the
    // failure of a later, unrelated call.
    ERR_clear_error();
    return IsRsa(key) ? std::move(key) : nullptr;
}

// The first PEM object of the text when it is an RSA key pair.
PKey ReadKeyPair(std::string_view keyString)
{
    Bio bio = MemoryBio(keyString);
    if (!bio)
        return nullptr;
    PKey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, &NoPassword, nullptr));
    ERR_clear_error();
    return IsRsa(key) ? std::move(key) : nullptr;
}

// The parsed key and its context of the last call, per thread: reading PEM costs far more than
// one RSA operation. Re-initialised for direction and padding on every call.
struct CachedKey {
    std::string text;
    PKey key;
    Ctx ctx;
};

// Each reader passed as template argument gets its own instantiation and so its own cache, which
// keeps public and private keys from evicting each other. One key is held per reader and thread;
// the returned pointer stays usable until that thread asks for a different key.
template <PKey (*Read)(std::string_view)> CachedKey* Cached(std::string_view keyString)
{
    thread_local CachedKey cache;
    // The key is tested as well, because the text of an emptied cache would match an empty
    // keyString.
    if (cache.key && cache.text == keyString)
        return &cache;
    // Emptied before reading and filled only once both key and context exist, so a failure leaves
    // no half-filled entry behind.
    cache = CachedKey {};
    PKey key = Read(keyString);
    if (!key)
        return nullptr;
    Ctx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx)
        return nullptr;
    cache.text = std::string(keyString);
    cache.key = std::move(key);
    cache.ctx = std::move(ctx);
    return &cache;
}

} // namespace

std::string RSAEncryptor::ToBase64(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
        return {};
    // Every started group of 3 bytes takes 4 characters: 256 bytes make 86 groups and 344
    // characters. EVP_EncodeBlock also writes a closing zero, which falls on the string's own
    // terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(size_t(n > 0 ? n : 0));
    return out;
}

bool RSAEncryptor::FromBase64(std::string_view input, std::vector<unsigned char>& out)
{
    // Line breaks (wrapped or trailing) are not part of the text.
    std::string joined;
    joined.reserve(input.size());
    for (char c : input)
        if (c != '\r' && c != '\n')
            joined += c;
    std::string_view text = joined;
    if (text.size() % 4 != 0)
        return false;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            // Padding only in the last two places of the text.
            if (i + 2 < text.size())
                return false;
            ++padding;
        } else if (!alpha || padding > 0) {
            // Also refuses a letter after padding, as in AB=C.
            return false;
        }
    }
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    if (!text.empty()) {
        int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        // The decoder returns 3 bytes for every 4 characters and counts padding as zero bytes, so
        // these are cut off: TWE= decodes to 3 bytes, of which 2 remain.
        if (n < 0 || size_t(n) < padding)
            return false;
        bytes.resize(size_t(n) - padding);
    }
    out = std::move(bytes);
    return true;
}

bool RSAEncryptor::TryEncryptByPublicKey(
    std::string_view content, std::string_view keyString, std::string& out, std::string& error)
{
    // The key is read before the content is looked at, so a bad key is reported even when there is
    // nothing to encrypt.
    CachedKey* cached = Cached<&ReadPublicKey>(keyString);
    if (!cached) {
        error = "RSA public key can not be read!";
        return false;
    }
    if (content.empty()) {
        out.clear();
        return true;
    }
    EVP_PKEY* key = cached->key.get();
    EVP_PKEY_CTX* ctx = cached->ctx.get();
    if (EVP_PKEY_encrypt_init(ctx) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) <= 0) {
        ERR_clear_error();
        error = "RSA encryption can not be initialised!";
        return false;
    }
    const size_t cipherBlock = size_t(EVP_PKEY_get_size(key));
    // This padding takes at least 11 bytes of each block. A 2048-bit key has 256-byte blocks with
    // room for 245 bytes of text, so 300 bytes split into 245 and 55 and give 512 cipher bytes.
    const size_t plainBlock = cipherBlock - 11;
    const size_t length = content.size();
    const size_t blocks = (length + plainBlock - 1) / plainBlock;
    std::vector<unsigned char> cipher(blocks * cipherBlock);
    for (size_t i = 0; i < blocks; ++i) {
        size_t offset = plainBlock * i;
        size_t take = std::min(plainBlock, length - offset);
        // Passed in as the room available and overwritten with the length produced, so it is set
        // anew for each block.
        size_t written = cipherBlock;
        if (EVP_PKEY_encrypt(ctx, cipher.data() + cipherBlock * i, &written,
                reinterpret_cast<const unsigned char*>(content.data()) + offset, take)
                <= 0
            || written != cipherBlock) {
            ERR_clear_error();
            error = "RSA encryption failed!";
            return false;
        }
    }
    out = ToBase64(cipher);
    return true;
}

bool RSAEncryptor::TryDecryptByPrivateKey(
    std::string_view content, std::string_view keyString, std::string& out, std::string& error)
{
    CachedKey* cached = Cached<&ReadKeyPair>(keyString);
    if (!cached) {
        error = "RSA key pair can not be read!";
        return false;
    }
    EVP_PKEY* key = cached->key.get();
    EVP_PKEY_CTX* ctx = cached->ctx.get();
    std::vector<unsigned char> cipher;
    if (!FromBase64(content, cipher)) {
        error = "RSA cipher text is not valid Base64!";
        return false;
    }
    const size_t cipherBlock = size_t(EVP_PKEY_get_size(key));
    // Empty content passes with zero blocks and decrypts to an empty string, matching what
    // encryption returns for empty content.
    if (cipher.size() % cipherBlock != 0) {
        error = "RSA cipher text length is not a multiple of " + std::to_string(cipherBlock) + "!";
        return false;
    }
    if (EVP_PKEY_decrypt_init(ctx) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) <= 0) {
        ERR_clear_error();
        error = "RSA decryption can not be initialised!";
        return false;
    }
    // Newer OpenSSL answers a bad block with random bytes unless told otherwise.
    EVP_PKEY_CTX_ctrl_str(ctx, "rsa_pkcs1_implicit_rejection", "0");
    // A library that does not know this option reports an error, which is dropped because
    // decryption can go on without it.
    ERR_clear_error();
    std::string plain;
    std::vector<unsigned char> block(cipherBlock);
    for (size_t i = 0; i < cipher.size() / cipherBlock; ++i) {
        size_t written = block.size();
        if (EVP_PKEY_decrypt(ctx, block.data(), &written, cipher.data() + cipherBlock * i, cipherBlock) <= 0) {
            ERR_clear_error();
            error = "RSA decryption failed!";
            return false;
        }
        // The padding is already removed, so written is the length of the text part and may differ
        // from block to block. Appending by length also keeps zero bytes.
        plain.append(reinterpret_cast<const char*>(block.data()), written);
    }
    // Assigned after the last block, so a failure midway does not hand out partial text.
    out = std::move(plain);
    return true;
}

std::string RSAEncryptor::EncryptByPublicKey(std::string_view content, std::string_view keyString)
{
    std::string out, error;
    // On failure the message takes the place of the result; callers that need to tell them apart
    // use the Try method.
    if (!TryEncryptByPublicKey(content, keyString, out, error))
        return error;
    return out; // moved, not copied as a conditional would
}

std::string RSAEncryptor::DecryptByPrivateKey(std::string_view content, std::string_view keyString)
{
    std::string out, error;
    if (!TryDecryptByPrivateKey(content, keyString, out, error))
        return error;
    return out; // moved, not copied as a conditional would
}
