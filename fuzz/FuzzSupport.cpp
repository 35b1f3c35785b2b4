#include "FuzzSupport.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// Copies the connected database into `to`, keyed with `key`. The copy's file is made empty
// first: an empty file is an empty database, and attaching it needs no right to create files.
// The export copies the schema and the rows; the header's user version, which the program reads
// as the schema version, is copied after it.
bool Export(platform::SQLiteDatabase& db, const std::filesystem::path& to, const std::string& key) {
    std::ofstream(to, std::ios::binary | std::ios::trunc);
    bool copied = db.SQLExecute("ATTACH DATABASE ? AS copy KEY ?", {to.string(), key}) &&
                  db.SQLSelect("SELECT sqlcipher_export('copy')") != nullptr;
    if (copied) {
        const auto version = db.SQLSelect("PRAGMA main.user_version");
        copied = version && !version->AfterLastRow() &&
                 db.SQLExecute("PRAGMA copy.user_version = " +
                               std::to_string(version->IdxField(1)->IntegerValue()));
    }
    db.SQLExecute("DETACH DATABASE copy");
    return copied;
}

} // namespace

bool CopyDatabase(const std::filesystem::path& from, const std::string& fromKey,
                  const std::filesystem::path& to, const std::string& toKey) {
    std::error_code ignored;
    std::filesystem::remove(to, ignored);
    bool copied = false;
    {
        platform::SQLiteDatabase db(from, fromKey);
        copied = std::filesystem::is_regular_file(from) && db.Connect() && Export(db, to, toKey);
        db.Close();
    }
    platform::CloseDatabaseConnections(from);
    platform::CloseDatabaseConnections(to);
    if (!copied)
        std::filesystem::remove(to, ignored);
    return copied;
}

void CopyEncrypted(const std::filesystem::path& plain, const std::filesystem::path& to,
                   const std::string& key) {
    if (!CopyDatabase(plain, "", to, key))
        std::filesystem::copy_file(plain, to);
}

std::filesystem::path EncryptedInput(const std::uint8_t* data, std::size_t size, std::string_view extension,
                                     const std::string& key) {
    const InputFile plain(data, size, ".db");
    auto file = plain.Path();
    file.replace_extension(extension);
    CopyEncrypted(plain.Path(), file, key);
    return file;
}

void RemoveInputs() {
    for (const auto& entry : std::filesystem::directory_iterator(RunFolder() / "inputs"))
        std::filesystem::remove(entry.path());
}

void LowerKeyDerivation(const std::filesystem::path& keep, const std::string& key) {
    platform::CloseAllDatabaseConnections();
    // A connection takes the derivation in force when it is keyed: the file is read under the
    // full derivation it was made with, and copied into a database keyed after the change.
    const auto copy = keep.string() + ".lowered";
    bool copied = false;
    {
        platform::SQLiteDatabase db(keep, key);
        copied = db.Connect() && db.SQLExecute("PRAGMA cipher_default_kdf_iter = 1") && Export(db, copy, key);
        db.Close();
    }
    platform::CloseAllDatabaseConnections();
    if (!copied)
        throw std::runtime_error("cannot copy " + keep.string() + " under the lowered key derivation");
    std::filesystem::rename(copy, keep);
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
