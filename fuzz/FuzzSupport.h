#pragma once
// What the fuzz targets share. The program's readers take files, so each input is written into
// a file of the run's private folder first; the run also gets a private home, so nothing a
// target does reaches the user's own data.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzsupport {

// The run's private folder, made on first use with HOME and the XDG folders pointing into it and
// the production environment selected; removed when the process ends normally.
const std::filesystem::path& RunFolder();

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
// `to` keyed with `toKey` (empty: plain), schema, rows and header values alike, through SQLCipher's
// export. False, with nothing left at `to`, when `from` cannot be read as a database.
bool CopyDatabase(const std::filesystem::path& from, const std::string& fromKey,
                  const std::filesystem::path& to, const std::string& toKey);

// The plain database `plain` copied into `to` under `key`, as the program finds its files there;
// bytes that are no database are copied as they are, so the reader meets those too.
void CopyEncrypted(const std::filesystem::path& plain, const std::filesystem::path& to,
                   const std::string& key);

// The input, a plain database, as a new file with `extension` in the inputs folder, copied under
// `key` (see CopyEncrypted): the file the reader is given. It stays until removed (RemoveInputs).
std::filesystem::path EncryptedInput(const std::uint8_t* data, std::size_t size, std::string_view extension,
                                     const std::string& key);

// Removes every file in the run's inputs folder: what a reader made beside its input (migration
// backups, journals) goes with it.
void RemoveInputs();

// Makes every database keyed from now on derive its key with a single iteration, so that a target
// that opens an encrypted file per input runs thousands of inputs instead of dozens. The existing
// database `keep` (keyed with `key`), made under the full derivation, is copied into the lowered
// form in place. For the fuzz targets only: the program keeps SQLCipher's own derivation.
void LowerKeyDerivation(const std::filesystem::path& keep, const std::string& key);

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
