#pragma once
// The keys the library derives from a passphrase and a file's salt (the first 16 bytes of an
// enciphered file), kept by the connection pool whose connections are keyed with them. Deriving one runs tens
// of thousands of hash rounds (some 40 ms); every connection of a file does it again, and opening a project
// opens several (the check of the file, the thumbnail readers). A key is derived here once, with the
// library's own derivation and its settings of the moment, and every connection and every change of key is
// handed it raw, which the library takes without deriving: a key that does not fit the file then
// fails on the tamper check of the first page at once.
//
// Kept in memory only, never written or logged. Any thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace platform::detail {

// The keys of one connection pool (SqlConnectionPool::Keys), which owns it.
class RawKeys {
public:
    RawKeys();
    ~RawKeys();
    RawKeys(const RawKeys&) = delete;
    RawKeys& operator=(const RawKeys&) = delete;

    // The raw key of the passphrase for the file as it is now ("x'<key><salt>'"), derived on first
    // use for the file's salt and the library's derivation settings (asked of `connection`, one not
    // yet keyed, or of a connection of its own); nothing for a file too short to hold a salt, one
    // that cannot be read, a passphrase that is a raw key itself, or a salt refused (RefuseRawKey).
    // A key another thread is deriving meanwhile is waited for, not derived a second time.
    std::optional<std::string> RawKeyFor(const std::filesystem::path& file, const std::string& passphrase,
                                         sqlite3* connection = nullptr);
    // The passphrase goes to the library from now on for the file's present salt, which derives the
    // key itself at each connection's first read, as a connection of another program does.
    void RefuseRawKey(const std::filesystem::path& file, const std::string& passphrase);
    // A connection of the file is handed the passphrase itself: the library derives its key at the
    // connection's first read.
    void NoteKeyedWithPassphrase(const std::filesystem::path& file);
    // How often the pool's connections have derived a key of the file, here or in the library: each
    // derivation holds the file for reading while it runs, and another connection's write waits for it.
    int KeyDerivationsOf(const std::filesystem::path& file);

private:
    struct State;
    void CountDerivation(const std::filesystem::path& file);

    std::unique_ptr<State> mState;
};

} // namespace platform::detail
