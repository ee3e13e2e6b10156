#pragma once
// RSA with PKCS#1 v1.5 padding over PEM keys, Base64 on the cipher side. Plain text is cut into
// blocks of (key bytes - 11) at byte positions; each block encrypts to one key-sized cipher block
// (117 and 128 bytes for the back end's 1024-bit key). PEM reading, the RSA primitive and the
// padding come from OpenSSL. Nothing here throws. Main thread only.

#include <string>
#include <string_view>
#include <vector>

class RSAEncryptor {
public:
    // The Base64 cipher text of content, or the failure's message text.
    static std::string EncryptByPublicKey(std::string_view content, std::string_view keyString);
    // The plain text, or the failure's message text.
    static std::string DecryptByPrivateKey(std::string_view content, std::string_view keyString);

    // The same, telling a failure apart: false with the message in error, out untouched.
    static bool TryEncryptByPublicKey(
        std::string_view content, std::string_view keyString, std::string& out, std::string& error);
    static bool TryDecryptByPrivateKey(
        std::string_view content, std::string_view keyString, std::string& out, std::string& error);

    // Standard alphabet with padding, no line breaks.
    static std::string ToBase64(const std::vector<unsigned char>& bytes);
    // False for anything that is not strict padded Base64 once line breaks (CR, LF) are left out
    // (the empty text decodes to nothing).
    static bool FromBase64(std::string_view text, std::vector<unsigned char>& out);
};
