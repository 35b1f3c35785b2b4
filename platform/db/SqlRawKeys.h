#pragma once
// The keys the library derives from a passphrase and a file's salt (the first 16 bytes of an
// enciphered file), kept for the process. Deriving one runs tens of thousands of hash rounds
// (some 40 ms); every connection of a file does it again, and opening a project opens several
// (the check of the file, the thumbnail readers). A key derived once is handed to the later
// connections raw, which the library takes without deriving.
//
// Any thread.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::detail {

// The raw key of the passphrase for the file as it is now ("x'<key><salt>'"), derived on first
// use; nothing for a file too short to hold a salt, one that cannot be read, or one whose raw key
// the library refused.
std::optional<std::string> RawKeyFor(const std::filesystem::path& file, const std::string& passphrase);
// The library did not open the file with the raw key: the passphrase goes to the library from
// now on for that salt.
void RefuseRawKey(const std::filesystem::path& file, const std::string& passphrase);
// The library did not open the file with the passphrase either, after RefuseRawKey: the passphrase
// does not open the file and the raw key `raw` was not at fault; it is handed on again for that
// salt, so that once the file is keyed with the passphrase (a change of key keeps the salt) no
// connection derives the key again.
void RestoreRawKey(const std::filesystem::path& file, const std::string& passphrase, std::string raw);
// A connection of the file is handed the passphrase itself: the library derives its key at the
// connection's first read.
void NoteKeyedWithPassphrase(const std::filesystem::path& file);
// How often the process has derived a key of the file, here or in the library: each derivation
// holds the file for reading while it runs, and another connection's write waits for it.
int KeyDerivationsOf(const std::filesystem::path& file);

} // namespace platform::detail
