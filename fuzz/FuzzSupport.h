#pragma once
// What the fuzz targets share. The program's readers take files, so each input is written into
// a file of the run's private folder first; the run also gets a private home, so nothing a
// target does reaches the user's own data.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PictureHeader.h"
#include "platform/db/SqlConnectionPool.h"

namespace fuzzsupport {

// The picture limits of a fuzz run, set with its run folder: the program's rules at a scale that
// keeps every input inside libFuzzer's memory and time limits under the sanitizers, so that the
// targets hand every declared size, scan count and layout to the program's own checks instead of
// skipping the large ones. A picture of 4 megapixels decodes in a fraction of a second; the block
// and scan rules refuse from sizes a 64 KB input can declare.
inline constexpr platform::PictureLimits kPictureLimits{.MemoryMB = 16,
                                                        .PhotoPixels = std::int64_t{1} << 22,
                                                        .ScanWork = 1'000'000,
                                                        .SmallPicturePixels = 1 << 18,
                                                        .CheapMemoryMB = 4,
                                                        .CheapScanWork = 250'000};

// The run's private folder, made on first use with HOME and the XDG folders pointing into it, the
// production environment selected and the databases given the program's storage engine; removed
// when the process ends normally.
const std::filesystem::path& RunFolder();

// The run's pool of database connections and derived keys, which the databases are given with the
// storage engine and the targets' own database objects share. Made on first use; it lives until the
// process ends.
const std::shared_ptr<platform::SqlConnectionPool>& Connections();

// The input as a new file (a fresh name every time, so no kept database connection or cached
// handle can mistake it for an earlier input), removed again with this object.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size, std::string_view extension);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// Copies the SQLite database `from` (keyed with `fromKey`; empty for a plain file) into a new file
// `to` keyed with `toKey` (empty: plain), schema, rows and header values alike, in pages of
// `pageSize` bytes, through SQLCipher's export. False, with nothing left at `to`, when `from`
// cannot be read as a database.
bool CopyDatabase(const std::filesystem::path& from, const std::string& fromKey,
                  const std::filesystem::path& to, const std::string& toKey, int pageSize);

// Derives, once for the run, the key the inputs keyed by EncipheredInput under `key`
// in pages of `pageSize` bytes take, so that the first input costs no more than the others.
void PrepareKey(const std::string& key, int pageSize);

// The bytes the library keeps at the end of each enciphered page: the page's initialisation vector
// and its tamper check, in whole cipher blocks. A database whose pages leave them free (its header
// says so) is enciphered page by page as it stands.
inline constexpr int kReservedPageBytes = 48;

// The database `file` (keyed with `fileKey`; empty for a plain file) as the library's deciphered
// pages of `pageSize` bytes, each ending in the reserved bytes: what EncipheredInput takes under
// `key`. The pages come out of a compact copy of the file keyed as those inputs are, deciphered
// here with their tamper checks verified. Nothing for a file that cannot be read as a database.
std::optional<std::string> DecipheredPages(const std::filesystem::path& file, const std::string& fileKey,
                                           const std::string& key, int pageSize);

// Deciphered pages as the targets take them: each page without its largest run of zeros and its
// reserved bytes, as a record of the lengths (two bytes each, most significant first) of what
// comes before the run and after it, then those bytes. Most of a page of a small database is
// that run (a b-tree page keeps its cells at its end and its header and cell pointers at its
// start), so the fuzzer's mutations land on what the reader reads rather than on free space.
std::string PackPages(const std::string& pages, int pageSize);

// The input, deciphered pages packed as PackPages packs them, unpacked and enciphered page by
// page under the raw key of `key` into the inputs folder as "input<extension>": the file the
// reader is given. Every input keyed under one key and page size holds the same salt (the first
// page takes it), so the program derives its key once and hands it on from its own cache of
// derived keys, as it does for every file of one salt; each is still read through the program's
// own keying. Every input takes the one name: the program counts the writes to each database by
// its path for as long as it runs, which a new name each time would grow by an entry an input.
// Lengths that do not fit a page are cut to what does, and a record cut short by the end of the
// input is filled up with zeros. The header fields the library checks before it reads anything else (page
// size, reserved bytes, format numbers, payload fractions) are set to what the library writes. The pages
// themselves, their b-trees and records, reach the reader as the input has them. Nothing for pages whose
// schema the library cannot read: such a file could only be refused, and the program tells a damaged file
// from a foreign one by trying its key again in every form it knows, deriving each (some 64,000 hash rounds),
// which would take the run's time without reaching anything past the schema.
std::optional<std::filesystem::path> EncipheredInput(const std::uint8_t* data, std::size_t size,
                                                     std::string_view extension, const std::string& key,
                                                     int pageSize);

// Removes every file in the run's inputs folder: what a reader made beside its input (migration
// backups, journals) goes with it.
void RemoveInputs();

// Made at the start of each input: when it ends, however the target returns, what the input left
// in the program's session goes with it, so that every input frees what it made and the leak
// check after it has a small heap to look through, or none to make. The log lines go to the log
// file, as the program writes them there while it runs, and a log grown long is moved aside as
// at start-up; the database connections close and the inputs folder is emptied.
class InputScope {
public:
    // Makes the run folder first, so that nothing the input does reaches the user's own home.
    // The connections to the files of `kept` stay open for the next input, as the program keeps
    // those to the application's own database from one project to the next.
    explicit InputScope(std::vector<std::filesystem::path> kept = {});
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    std::vector<std::filesystem::path> mKept;
};

// A broken promise of the code under test: reported and the process aborted, which the fuzzer
// and the replay both count as a failure.
[[noreturn]] void Violated(const char* condition, const char* file, int line);

} // namespace fuzzsupport

#define FUZZ_CHECK(condition)                                                                                \
    ((condition) ? static_cast<void>(0) : ::fuzzsupport::Violated(#condition, __FILE__, __LINE__))

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A target's one-time setup (its run folder, databases and project), where it has one: called once
// before the first input, outside the time allowed each input, by the fuzzer and the replay alike.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
