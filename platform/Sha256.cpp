#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace platform {

std::string Sha256(std::initializer_list<std::string_view> parts) {
    // The library's digest uses the processor's SHA instructions: a camera file's bytes are
    // digested in a few milliseconds.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool done = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    for (const auto part : parts)
        done = done && EVP_DigestUpdate(context.get(), part.data(), part.size()) == 1;
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned length = 0;
    done = done &&
           EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) == 1;
    if (!done)
        throw std::runtime_error("The SHA-256 digest cannot be made");
    digest.resize(length);
    return digest;
}

} // namespace platform
