#include "FuzzSupport.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"
#include "platform/db/SqlRawKeys.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fuzzsupport {

namespace {

std::filesystem::path MakeRunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvix-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create the fuzz run's folder");
    const std::filesystem::path root = pattern;
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / ".local/share").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (root / "Documents").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::create_directories(root / ".local/share");
    std::filesystem::create_directories(root / "Documents");
    std::filesystem::create_directories(root / "inputs");
    AppConfig::ResetForTesting();
    AppLog::ResetForTesting();
    InstallationSettings::Reload();
    AppConfig::SetEnvironment(AppConfig::kProduction);
    return root;
}

std::atomic<std::uint64_t> gInputs{0};

// Never destroyed: the exit handler runs after the function statics made later are gone.
const std::filesystem::path* gRunFolder = nullptr;

void RemoveRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(*gRunFolder, ignored);
}

// Copies the connected database into `to`, keyed with `key` (a passphrase, or a raw key with its
// salt), in pages of `pageSize` bytes. The copy's file is made empty first: an empty file is an
// empty database, and attaching it needs no right to create files. The export copies the schema
// and the rows; the header's user version, which the program reads as the schema version, is
// copied after it. The copy is written in one transaction and without a journal of its own: the
// export would otherwise commit, and encipher the pages again, after each table and index it
// makes, and a copy cut short is thrown away anyway.
bool Export(platform::SQLiteDatabase& db, const std::filesystem::path& to, const std::string& key,
            int pageSize) {
    std::ofstream(to, std::ios::binary | std::ios::trunc);
    const std::string size = std::to_string(pageSize);
    bool copied =
        db.SQLExecute("ATTACH DATABASE ? AS copy KEY ?", {to.string(), key}) &&
        db.SQLExecute((key.empty() ? "PRAGMA copy.page_size = " : "PRAGMA copy.cipher_page_size = ") +
                      size) &&
        db.SQLExecute("PRAGMA copy.journal_mode = OFF") && db.SQLExecute("PRAGMA copy.synchronous = OFF");
    if (copied) {
        platform::SqlTransaction transaction(db);
        const auto version = db.SQLSelect("PRAGMA main.user_version");
        copied = transaction.Active() && db.SQLSelect("SELECT sqlcipher_export('copy')") != nullptr &&
                 version && !version->AfterLastRow() &&
                 db.SQLExecute("PRAGMA copy.user_version = " +
                               std::to_string(version->IdxField(1)->IntegerValue())) &&
                 transaction.Commit();
    }
    db.SQLExecute("DETACH DATABASE copy");
    return copied;
}

// An empty database keyed with `key` in pages of `pageSize` bytes: its first page holds the salt
// that the files keyed from it take.
std::filesystem::path MakeKeyedDatabase(const std::string& key, int pageSize) {
    static int made = 0;
    const auto file = RunFolder() / ("keyed-" + std::to_string(++made) + ".db");
    bool keyed = false;
    {
        platform::SQLiteDatabase db(file, key);
        db.SetNewFilePageSize(pageSize);
        keyed = db.CreateDatabaseFile() && db.SQLExecute("PRAGMA user_version = 0");
        db.Close();
    }
    platform::CloseDatabaseConnections(file);
    if (!keyed)
        throw std::runtime_error("cannot make the keyed database " + file.string());
    return file;
}

// The raw key (with its salt) of `key` for a database in pages of `pageSize` bytes, from the
// program's own cache of derived keys, as the program hands it to each file of that salt: asked
// once, since the program hands every file of that salt the same key.
std::string RawKey(const std::string& key, int pageSize) {
    static std::map<std::pair<std::string, int>, std::string> raws;
    auto& raw = raws[{key, pageSize}];
    if (raw.empty()) {
        const auto derived = platform::detail::RawKeyFor(MakeKeyedDatabase(key, pageSize), key);
        if (!derived)
            throw std::runtime_error("the program derives no key for a database it keyed");
        raw = *derived;
    }
    return raw;
}

} // namespace

bool CopyDatabase(const std::filesystem::path& from, const std::string& fromKey,
                  const std::filesystem::path& to, const std::string& toKey, int pageSize) {
    std::error_code ignored;
    std::filesystem::remove(to, ignored);
    bool copied = false;
    {
        platform::SQLiteDatabase db(from, fromKey);
        copied = std::filesystem::is_regular_file(from) && db.Connect() && Export(db, to, toKey, pageSize);
        db.Close();
    }
    platform::CloseDatabaseConnections(from);
    platform::CloseDatabaseConnections(to);
    if (!copied)
        std::filesystem::remove(to, ignored);
    return copied;
}

bool CopyEncrypted(const std::filesystem::path& plain, const std::filesystem::path& to,
                   const std::string& key, int pageSize) {
    // Keyed with the raw key, the copy takes its salt.
    return CopyDatabase(plain, "", to, RawKey(key, pageSize), pageSize);
}

void PrepareKey(const std::string& key, int pageSize) {
    RawKey(key, pageSize);
}

std::filesystem::path PlainInput(const std::uint8_t* data, std::size_t size) {
    const auto plain = RunFolder() / "inputs" / "input.db";
    std::ofstream out(plain, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("cannot write " + plain.string());
    return plain;
}

std::optional<std::filesystem::path> EncryptedInput(const std::uint8_t* data, std::size_t size,
                                                    std::string_view extension, const std::string& key,
                                                    int pageSize) {
    const auto plain = PlainInput(data, size);
    auto file = plain;
    file.replace_filename("input" + std::string(extension));
    const bool copied = CopyEncrypted(plain, file, key, pageSize);
    std::filesystem::remove(plain);
    if (!copied)
        return std::nullopt;
    return file;
}

void RemoveInputs() {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(RunFolder() / "inputs", error), end;
         !error && entry != end; entry.increment(error))
        std::filesystem::remove_all(entry->path(), error);
}

InputScope::InputScope() {
    RunFolder();
}

InputScope::~InputScope() {
    platform::CloseAllDatabaseConnections();
    RemoveInputs();
    AppLog::Flush();
    AppLog::Purge();
}

const std::filesystem::path& RunFolder() {
    static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
        gRunFolder = new std::filesystem::path(MakeRunFolder());
        std::atexit(RemoveRunFolder);
        return *gRunFolder;
    }();
    return folder;
}

InputFile::InputFile(const std::uint8_t* data, std::size_t size, std::string_view extension) {
    mPath = RunFolder() / "inputs" / ("input-" + std::to_string(++gInputs) + std::string(extension));
    std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("cannot write " + mPath.string());
}

InputFile::~InputFile() {
    std::error_code ignored;
    std::filesystem::remove(mPath, ignored);
}

void Violated(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, condition);
    std::abort();
}

} // namespace fuzzsupport
