#include "platform/db/SqlRawKeys.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <openssl/evp.h>

#include <array>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace platform::detail {
namespace {

// The library's key derivation: PBKDF2 with HMAC-SHA1 and a 256-bit key, over as many rounds as
// its default of the moment says (64,000 unless changed; every file of the program is written
// with it).
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Passphrase and salt pairs kept; beyond that the table starts again.
constexpr std::size_t kMaxKept = 64;

using Salt = std::array<unsigned char, kSaltBytes>;

struct Kept {
    int rounds = 0;  // the derivation's rounds
    std::string raw; // empty: refused
};

using Entry = std::pair<std::string, Salt>;

std::optional<Salt> SaltOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Salt salt{};
    if (!in.read(reinterpret_cast<char*>(salt.data()), kSaltBytes))
        return std::nullopt;
    return salt;
}

// The rounds of the library's derivation for connections keyed from now on; nothing when the
// library does not say.
std::optional<int> LibraryRounds(sqlite3* connection) {
    sqlite3* own = nullptr;
    if (connection == nullptr) {
        if (sqlite3_open_v2(":memory:", &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(own);
            return std::nullopt;
        }
        connection = own;
    }
    std::optional<int> rounds;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA cipher_default_kdf_iter", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (const int value = text != nullptr ? std::atoi(text) : 0; value > 0)
            rounds = value;
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(own);
    return rounds;
}

// Whether the library takes `key` as a raw key itself ("x'<hex digits>'").
bool IsRawKey(const std::string& key) {
    return key.size() > 3 && key.compare(0, 2, "x'") == 0 && key.back() == '\'' &&
           key.find_first_not_of("0123456789abcdefABCDEF", 2) == key.size() - 1;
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

struct RawKeys::State {
    std::mutex mutex;
    std::map<Entry, Kept> kept;
    // The keys a thread is deriving now, and the signal that one of them is kept.
    std::set<Entry> deriving;
    std::condition_variable derived;
    // By the file's absolute path.
    std::map<std::filesystem::path, int> derivationsOf;
};

RawKeys::RawKeys() : mState(std::make_unique<State>()) {}

RawKeys::~RawKeys() = default;

void RawKeys::CountDerivation(const std::filesystem::path& file) {
    const auto normal = std::filesystem::absolute(file).lexically_normal();
    const std::lock_guard lock(mState->mutex);
    ++mState->derivationsOf[normal];
}

std::optional<std::string> RawKeys::RawKeyFor(const std::filesystem::path& file,
                                              const std::string& passphrase, sqlite3* connection) {
    if (passphrase.empty() || IsRawKey(passphrase))
        return std::nullopt;
    const auto salt = SaltOf(file);
    if (!salt)
        return std::nullopt;
    const auto rounds = LibraryRounds(connection);
    if (!rounds)
        return std::nullopt;
    const auto entry = std::make_pair(passphrase, *salt);
    {
        // A key that another thread is deriving (one derived ahead of an open) is waited for: it
        // comes sooner than a derivation of this thread's own would.
        std::unique_lock lock(mState->mutex);
        mState->derived.wait(lock, [&] { return !mState->deriving.contains(entry); });
        if (const auto found = mState->kept.find(entry); found != mState->kept.end()) {
            if (found->second.raw.empty())
                return std::nullopt;
            if (found->second.rounds == *rounds)
                return found->second.raw;
        }
        mState->deriving.insert(entry);
    }
    // Derived outside the lock, which other keys' connections take meanwhile; the key is given up
    // as being derived whatever comes of it.
    struct Done {
        State& state;
        const Entry& entry;
        ~Done() {
            {
                const std::lock_guard lock(state.mutex);
                state.deriving.erase(entry);
            }
            state.derived.notify_all();
        }
    } done{*mState, entry};
    std::array<unsigned char, kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt->data(), kSaltBytes,
                          *rounds, EVP_sha1(), kKeyBytes, key.data()) != 1)
        return std::nullopt;
    CountDerivation(file);
    std::string raw = "x'" + Hex(key.data(), key.size()) + Hex(salt->data(), salt->size()) + "'";
    const std::lock_guard lock(mState->mutex);
    if (mState->kept.size() >= kMaxKept)
        mState->kept.clear();
    mState->kept.insert_or_assign(entry, Kept{*rounds, raw});
    return raw;
}

void RawKeys::RefuseRawKey(const std::filesystem::path& file, const std::string& passphrase) {
    const auto salt = SaltOf(file);
    if (!salt)
        return;
    const std::lock_guard lock(mState->mutex);
    mState->kept.insert_or_assign(std::make_pair(passphrase, *salt), Kept{});
}

void RawKeys::NoteKeyedWithPassphrase(const std::filesystem::path& file) {
    CountDerivation(file);
}

int RawKeys::KeyDerivationsOf(const std::filesystem::path& file) {
    const auto normal = std::filesystem::absolute(file).lexically_normal();
    const std::lock_guard lock(mState->mutex);
    const auto found = mState->derivationsOf.find(normal);
    return found != mState->derivationsOf.end() ? found->second : 0;
}

} // namespace platform::detail
