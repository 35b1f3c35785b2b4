#include "platform/db/SqlRawKeys.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

namespace platform::detail {
namespace {

// The library's key derivation (its defaults, which every file of the program is written with):
// PBKDF2 with HMAC-SHA1, 64,000 rounds, a 256-bit key. Should a file use others, the library
// refuses the raw key and derives the key itself.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kRounds = 64000;
// Passphrase and salt pairs kept; beyond that the table starts again.
constexpr std::size_t kMaxKept = 64;

using Salt = std::array<unsigned char, kSaltBytes>;

struct Kept {
    std::string raw; // empty: refused
};

std::mutex sMutex;
std::map<std::pair<std::string, Salt>, Kept> sKept;
// By the file's absolute path.
std::map<std::filesystem::path, int> sDerivationsOf;

void CountDerivation(const std::filesystem::path& file) {
    const auto normal = std::filesystem::absolute(file).lexically_normal();
    const std::lock_guard lock(sMutex);
    ++sDerivationsOf[normal];
}

std::optional<Salt> SaltOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Salt salt{};
    if (!in.read(reinterpret_cast<char*>(salt.data()), kSaltBytes))
        return std::nullopt;
    return salt;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

} // namespace

std::optional<std::string> RawKeyFor(const std::filesystem::path& file, const std::string& passphrase) {
    if (passphrase.empty())
        return std::nullopt;
    const auto salt = SaltOf(file);
    if (!salt)
        return std::nullopt;
    auto entry = std::make_pair(passphrase, *salt);
    {
        const std::lock_guard lock(sMutex);
        if (const auto found = sKept.find(entry); found != sKept.end())
            return found->second.raw.empty() ? std::nullopt : std::optional<std::string>(found->second.raw);
    }
    // Derived outside the lock: two threads may derive the same key once each, never wait for
    // one another.
    std::array<unsigned char, kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt->data(), kSaltBytes,
                          kRounds, EVP_sha1(), kKeyBytes, key.data()) != 1)
        return std::nullopt;
    CountDerivation(file);
    std::string raw = "x'" + Hex(key.data(), key.size()) + Hex(salt->data(), salt->size()) + "'";
    const std::lock_guard lock(sMutex);
    if (sKept.size() >= kMaxKept)
        sKept.clear();
    sKept.insert_or_assign(std::move(entry), Kept{raw});
    return raw;
}

void RefuseRawKey(const std::filesystem::path& file, const std::string& passphrase) {
    const auto salt = SaltOf(file);
    if (!salt)
        return;
    const std::lock_guard lock(sMutex);
    sKept.insert_or_assign(std::make_pair(passphrase, *salt), Kept{});
}

void RestoreRawKey(const std::filesystem::path& file, const std::string& passphrase, std::string raw) {
    const auto salt = SaltOf(file);
    if (!salt)
        return;
    const std::lock_guard lock(sMutex);
    sKept.insert_or_assign(std::make_pair(passphrase, *salt), Kept{std::move(raw)});
}

void NoteKeyedWithPassphrase(const std::filesystem::path& file) {
    CountDerivation(file);
}

int KeyDerivationsOf(const std::filesystem::path& file) {
    const auto normal = std::filesystem::absolute(file).lexically_normal();
    const std::lock_guard lock(sMutex);
    const auto found = sDerivationsOf.find(normal);
    return found != sDerivationsOf.end() ? found->second : 0;
}

} // namespace platform::detail
