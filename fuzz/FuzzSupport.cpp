#include "FuzzSupport.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/PictureHeader.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"
#include "platform/db/SqlRawKeys.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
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
    platform::SetPictureLimits(kPictureLimits);
    // As start-up names it: the databases and the settings are read and written through the
    // program's storage engine.
    DatabaseManager::UseEngine(PersistenceManager::Instance(), Connections());
    SettingsManager::MakeWith(PersistenceManager::Instance());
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
        platform::SQLiteDatabase db(fuzzsupport::Connections(), file, key);
        db.SetNewFilePageSize(pageSize);
        keyed = db.CreateDatabaseFile() && db.SQLExecute("PRAGMA user_version = 0");
        db.Close();
    }
    fuzzsupport::Connections()->CloseDatabaseConnections(file);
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
        const auto derived =
            fuzzsupport::Connections()->Keys().RawKeyFor(MakeKeyedDatabase(key, pageSize), key);
        if (!derived)
            throw std::runtime_error("the program derives no key for a database it keyed");
        raw = *derived;
    }
    return raw;
}

// The library's page cipher for files keyed with one raw key: AES-256 in CBC mode over each page
// (past the salt on the first), the page's initialisation vector after the enciphered bytes, then
// an HMAC-SHA1 of the enciphered bytes, the vector and the page number (4 bytes, least significant
// first) under a key drawn from the raw key by two rounds of PBKDF2 over the salt masked with 0x3a.
constexpr int kSaltBytes = 16;
constexpr int kCipherKeyBytes = 32;
constexpr int kVectorBytes = 16;
constexpr int kCheckBytes = 20;
constexpr unsigned char kSaltMask = 0x3a;
constexpr int kCheckRounds = 2;
constexpr char kPlainHeader[kSaltBytes + 1] = "SQLite format 3";

struct PageKeys {
    std::string raw;
    std::array<unsigned char, kCipherKeyBytes> cipher{};
    std::array<unsigned char, kCipherKeyBytes> check{};
    std::array<unsigned char, kSaltBytes> salt{};
};

int HexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

template <std::size_t N> bool FromHex(std::string_view hex, std::array<unsigned char, N>& bytes) {
    if (hex.size() != 2 * N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

// The page keys of `key` for files in pages of `pageSize` bytes, from the raw key (with its salt)
// the program hands to each of them.
const PageKeys& KeysFor(const std::string& key, int pageSize) {
    static std::map<std::pair<std::string, int>, PageKeys> kept;
    auto& keys = kept[{key, pageSize}];
    std::string raw = RawKey(key, pageSize);
    if (raw == keys.raw)
        return keys;
    const std::string_view hex(raw);
    if (hex.size() != 2 * (kCipherKeyBytes + kSaltBytes) + 3 ||
        !FromHex(hex.substr(2, 2 * kCipherKeyBytes), keys.cipher) ||
        !FromHex(hex.substr(2 + 2 * kCipherKeyBytes, 2 * kSaltBytes), keys.salt))
        throw std::runtime_error("the program's raw key has an unknown form");
    auto checkSalt = keys.salt;
    for (auto& byte : checkSalt)
        byte ^= kSaltMask;
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(keys.cipher.data()), kCipherKeyBytes,
                               checkSalt.data(), kSaltBytes, kCheckRounds, kCipherKeyBytes,
                               keys.check.data()) != 1)
        throw std::runtime_error("cannot derive the page check key");
    keys.raw = std::move(raw);
    return keys;
}

// Where a page's enciphered bytes start (past the salt on the first page) and how many there are.
std::pair<std::size_t, std::size_t> CipheredSpan(std::uint32_t number, int pageSize) {
    const std::size_t start = number == 1 ? kSaltBytes : 0;
    return {start, static_cast<std::size_t>(pageSize - kReservedPageBytes) - start};
}

std::array<unsigned char, kCheckBytes> PageCheck(const PageKeys& keys, const unsigned char* page,
                                                 std::uint32_t number, int pageSize) {
    const auto [start, length] = CipheredSpan(number, pageSize);
    const unsigned char little[4] = {
        static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
        static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
    // One context for the run, keyed again for each page: a check made from nothing would fetch
    // the hash and allocate its state on every page.
    static EVP_MAC* const mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    static EVP_MAC_CTX* const context = mac != nullptr ? EVP_MAC_CTX_new(mac) : nullptr;
    static char digest[] = "SHA1";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
    std::array<unsigned char, kCheckBytes> check{};
    std::size_t checkLength = 0;
    if (context == nullptr || EVP_MAC_init(context, keys.check.data(), keys.check.size(), parameters) != 1 ||
        EVP_MAC_update(context, page + start, length + kVectorBytes) != 1 ||
        EVP_MAC_update(context, little, sizeof little) != 1 ||
        EVP_MAC_final(context, check.data(), &checkLength, check.size()) != 1 || checkLength != kCheckBytes)
        throw std::runtime_error("cannot compute a page check");
    return check;
}

// Enciphers (or deciphers) the page `number` of `pageSize` bytes from `in` into `out`.
bool CipherPage(const PageKeys& keys, const unsigned char* in, unsigned char* out, std::uint32_t number,
                int pageSize, bool encipher) {
    const auto [start, length] = CipheredSpan(number, pageSize);
    const std::size_t vector = static_cast<std::size_t>(pageSize - kReservedPageBytes);
    if (encipher) {
        std::memset(out + vector, 0, kReservedPageBytes);
        // Any vector does; one made from the page number keeps an input's file the same on every run.
        for (int i = 0; i < kVectorBytes; ++i)
            out[vector + i] = static_cast<unsigned char>(number >> (8 * (i % 4)) ^ (0x5c + i));
    } else {
        if (PageCheck(keys, in, number, pageSize) !=
            *reinterpret_cast<const std::array<unsigned char, kCheckBytes>*>(in + vector + kVectorBytes))
            return false;
        std::memset(out + vector, 0, kReservedPageBytes);
    }
    static EVP_CIPHER_CTX* const context = EVP_CIPHER_CTX_new();
    int written = 0, last = 0;
    const bool done =
        context != nullptr &&
        EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, keys.cipher.data(),
                          (encipher ? out : in) + vector, encipher ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
        EVP_CipherUpdate(context, out + start, &written, in + start, static_cast<int>(length)) == 1 &&
        EVP_CipherFinal_ex(context, out + start + written, &last) == 1 &&
        written + last == static_cast<int>(length);
    if (!done)
        return false;
    if (number == 1)
        std::memcpy(out, encipher ? keys.salt.data() : reinterpret_cast<const unsigned char*>(kPlainHeader),
                    kSaltBytes);
    if (encipher) {
        const auto check = PageCheck(keys, out, number, pageSize);
        std::memcpy(out + vector + kVectorBytes, check.data(), check.size());
    }
    return true;
}

// The most pages an input unpacks to: four times the seeds' pages.
constexpr std::size_t kMostPages = 256;

// The header fields the library checks before it reads a page, set as it writes them.
void FixHeader(unsigned char* page, int pageSize) {
    std::memcpy(page, kPlainHeader, kSaltBytes);
    page[16] = static_cast<unsigned char>(pageSize >> 8);
    page[17] = static_cast<unsigned char>(pageSize >> 16);
    for (const int version : {18, 19})
        if (page[version] == 0 || page[version] > 2)
            page[version] = 1;
    page[20] = kReservedPageBytes;
    page[21] = 64;
    page[22] = 32;
    page[23] = 32;
}

// Whether the library reads the schema of the plain database `file`, on a read-only connection
// closed before the answer.
bool SchemaReads(const std::filesystem::path& file) {
    bool reads = false;
    {
        platform::SQLiteDatabase db(fuzzsupport::Connections(), file, "");
        db.SetReadOnly(true);
        reads = db.Connect() && db.SQLSelect("SELECT count(*) FROM sqlite_master") != nullptr;
        db.Close();
    }
    fuzzsupport::Connections()->CloseDatabaseConnections(file);
    return reads;
}

// The schema's table starts on the first page, past the file's header: a leaf page of a table, or
// an interior one whose cells (each starting with a child's page number) and last pointer name the
// pages below it.
constexpr std::size_t kHeader = 100;
constexpr unsigned char kInteriorTable = 0x05, kLeafTable = 0x0d;

std::size_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int length) {
    std::size_t value = 0;
    for (int i = 0; i < length; ++i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// A hash of the pages that hold the schema of the plain pages `pages`: the first page, and the
// pages it points to when it is an interior page over leaves. Nothing for a schema laid out
// otherwise, or pointing past the pages.
std::optional<std::size_t> SchemaPagesHash(const std::vector<unsigned char>& pages, std::size_t pageSize) {
    const auto page = [&](std::size_t number) {
        return std::string_view(reinterpret_cast<const char*>(pages.data()) + (number - 1) * pageSize,
                                pageSize);
    };
    const auto word = [&](std::size_t at, int bytes) { return BigEndian(pages, at, bytes); };
    const std::size_t count = pages.size() / pageSize;
    std::size_t hash = std::hash<std::string_view>{}(page(1));
    if (pages[kHeader] == kLeafTable)
        return hash;
    if (pages[kHeader] != kInteriorTable)
        return std::nullopt;
    const std::size_t cells = word(kHeader + 3, 2);
    if (kHeader + 12 + 2 * cells > pageSize)
        return std::nullopt;
    for (std::size_t cell = 0; cell <= cells; ++cell) {
        std::size_t child = 0;
        if (cell == cells) {
            child = word(kHeader + 8, 4);
        } else {
            const std::size_t at = word(kHeader + 12 + 2 * cell, 2);
            if (at + 4 > pageSize)
                return std::nullopt;
            child = word(at, 4);
        }
        if (child < 2 || child > count || pages[(child - 1) * pageSize] != kLeafTable)
            return std::nullopt;
        hash = hash * 1000003 ^ std::hash<std::string_view>{}(page(child));
    }
    return hash;
}

// Whether the schema of the plain pages `pages` surely cannot be read, told without the library:
// the first page must be a page of a table, and so must each page it points to, within the file.
// Most mutated inputs fail so; the library would be asked only after writing the file.
bool SchemaSurelyUnreadable(const std::vector<unsigned char>& pages, std::size_t pageSize) {
    const auto tablePage = [](unsigned char flags) { return flags == kInteriorTable || flags == kLeafTable; };
    if (!tablePage(pages[kHeader]))
        return true;
    if (pages[kHeader] == kLeafTable)
        return false;
    const auto word = [&](std::size_t at, int bytes) { return BigEndian(pages, at, bytes); };
    const std::size_t count = pages.size() / pageSize;
    const auto pointsOutside = [&](std::size_t child) {
        return child == 0 || child > count ||
               !tablePage(pages[(child - 1) * pageSize + (child == 1 ? kHeader : 0)]);
    };
    if (pointsOutside(word(kHeader + 8, 4)))
        return true;
    const std::size_t cells = word(kHeader + 3, 2);
    for (std::size_t cell = 0; cell < cells && kHeader + 12 + 2 * cell + 2 <= pageSize; ++cell) {
        const std::size_t at = word(kHeader + 12 + 2 * cell, 2);
        if (at + 4 <= pageSize && pointsOutside(word(at, 4)))
            return true;
    }
    return false;
}

// Whether the library reads the schema of the plain pages `pages`, written to `file` when it is
// not known yet. Most inputs differ from one read before only past their schema: the hashes of
// the schema pages last found to read are kept (in a fixed table, so that remembering one more
// allocates nothing the input would be taken to leak).
bool SchemaReadsFrom(const std::vector<unsigned char>& pages, std::size_t pageSize,
                     const std::filesystem::path& file);

void WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

bool SchemaReadsFrom(const std::vector<unsigned char>& pages, std::size_t pageSize,
                     const std::filesystem::path& file) {
    static std::array<std::size_t, 64> known{};
    static std::size_t next = 0;
    const auto hash = SchemaPagesHash(pages, pageSize);
    if (hash && std::find(known.begin(), known.end(), *hash) != known.end())
        return true;
    if (SchemaSurelyUnreadable(pages, pageSize))
        return false;
    WriteFile(file, pages);
    const bool reads = SchemaReads(file);
    std::filesystem::remove(file);
    if (reads && hash) {
        known[next] = *hash;
        next = (next + 1) % known.size();
    }
    return reads;
}

} // namespace

bool CopyDatabase(const std::filesystem::path& from, const std::string& fromKey,
                  const std::filesystem::path& to, const std::string& toKey, int pageSize) {
    std::error_code ignored;
    std::filesystem::remove(to, ignored);
    bool copied = false;
    {
        platform::SQLiteDatabase db(fuzzsupport::Connections(), from, fromKey);
        copied = std::filesystem::is_regular_file(from) && db.Connect() && Export(db, to, toKey, pageSize);
        db.Close();
    }
    fuzzsupport::Connections()->CloseDatabaseConnections(from);
    fuzzsupport::Connections()->CloseDatabaseConnections(to);
    if (!copied)
        std::filesystem::remove(to, ignored);
    return copied;
}

void PrepareKey(const std::string& key, int pageSize) {
    RawKey(key, pageSize);
}

std::optional<std::string> DecipheredPages(const std::filesystem::path& file, const std::string& fileKey,
                                           const std::string& key, int pageSize) {
    const auto copy = RunFolder() / "deciphered.db";
    if (!CopyDatabase(file, fileKey, copy, RawKey(key, pageSize), pageSize))
        return std::nullopt;
    std::ifstream in(copy, std::ios::binary);
    std::string pages{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(copy);
    const auto& keys = KeysFor(key, pageSize);
    if (pages.empty() || pages.size() % static_cast<std::size_t>(pageSize) != 0)
        return std::nullopt;
    std::string plain(pages.size(), '\0');
    for (std::size_t at = 0; at < pages.size(); at += static_cast<std::size_t>(pageSize))
        if (!CipherPage(keys, reinterpret_cast<const unsigned char*>(pages.data() + at),
                        reinterpret_cast<unsigned char*>(plain.data() + at),
                        static_cast<std::uint32_t>(at / static_cast<std::size_t>(pageSize) + 1), pageSize,
                        false))
            return std::nullopt;
    return plain;
}

std::string PackPages(const std::string& pages, int pageSize) {
    const auto page = static_cast<std::size_t>(pageSize);
    const std::size_t usable = page - kReservedPageBytes;
    std::string packed;
    for (std::size_t at = 0; at + page <= pages.size(); at += page) {
        const std::string_view bytes(pages.data() + at, usable);
        std::size_t gapStart = usable, gapLength = 0;
        for (std::size_t i = 0; i < usable;) {
            if (bytes[i] != '\0') {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < usable && bytes[end] == '\0')
                ++end;
            if (end - i > gapLength) {
                gapStart = i;
                gapLength = end - i;
            }
            i = end;
        }
        const std::size_t before = gapLength == 0 ? usable : gapStart, after = usable - before - gapLength;
        for (const std::size_t length : {before, after}) {
            packed += static_cast<char>(length >> 8);
            packed += static_cast<char>(length & 0xff);
        }
        packed.append(bytes.substr(0, before));
        packed.append(bytes.substr(usable - after));
    }
    return packed;
}

std::optional<std::filesystem::path> EncipheredInput(const std::uint8_t* data, std::size_t size,
                                                     std::string_view extension, const std::string& key,
                                                     int pageSize) {
    const auto& keys = KeysFor(key, pageSize);
    const auto page = static_cast<std::size_t>(pageSize);
    const std::size_t usable = page - kReservedPageBytes;
    std::size_t at = 0;
    // Kept from input to input and made once as large as the fuzzer's inputs can unpack to, so that
    // an input frees as much as it made: a buffer that grew would be taken for a leak.
    static std::vector<unsigned char> plain, enciphered;
    plain.reserve(kMostPages * page);
    enciphered.reserve(kMostPages * page);
    plain.clear();
    while ((at < size || plain.empty()) && plain.size() < kMostPages * page) {
        std::size_t lengths[2] = {0, 0};
        for (auto& length : lengths)
            for (int i = 0; i < 2; ++i)
                length = length << 8 | (at < size ? data[at++] : 0);
        lengths[0] = std::min(lengths[0], usable);
        lengths[1] = std::min(lengths[1], usable - lengths[0]);
        const std::size_t start = plain.size();
        plain.resize(start + page, 0);
        const auto take = [&](std::size_t length, std::size_t to) {
            const std::size_t available = std::min(length, size - std::min(size, at));
            std::copy(data + at, data + at + available, plain.begin() + static_cast<std::ptrdiff_t>(to));
            at += available;
        };
        take(lengths[0], start);
        take(lengths[1], start + usable - lengths[1]);
    }
    // The pages the header counts are there, as zeros where the input gives none: the library
    // reads a page past the end of an enciphered file as zeros, which fail their check, and takes
    // that for a wrong key, where a plain file's page of zeros is only an empty page.
    const std::size_t counted =
        static_cast<std::size_t>(plain[28]) << 24 | static_cast<std::size_t>(plain[29]) << 16 |
        static_cast<std::size_t>(plain[30]) << 8 | static_cast<std::size_t>(plain[31]);
    // More than an input unpacks to are counted as the pages there are.
    if (std::min(counted, kMostPages) * page > plain.size())
        plain.resize(std::min(counted, kMostPages) * page, 0);
    if (counted > kMostPages)
        for (int i = 0; i < 4; ++i)
            plain[static_cast<std::size_t>(28 + i)] =
                static_cast<unsigned char>(plain.size() / page >> (8 * (3 - i)));
    FixHeader(plain.data(), pageSize);
    const auto file = RunFolder() / "inputs" / ("input" + std::string(extension));
    // The pages read as a plain database too (the reserved bytes are allowed in any file).
    if (!SchemaReadsFrom(plain, page, file))
        return std::nullopt;
    enciphered.resize(plain.size());
    for (std::size_t at = 0; at < plain.size(); at += page)
        if (!CipherPage(keys, plain.data() + at, enciphered.data() + at,
                        static_cast<std::uint32_t>(at / page + 1), pageSize, true))
            throw std::runtime_error("cannot encipher a page");
    WriteFile(file, enciphered);
    return file;
}

void RemoveInputs() {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(RunFolder() / "inputs", error), end;
         !error && entry != end; entry.increment(error))
        std::filesystem::remove_all(entry->path(), error);
}

InputScope::InputScope(std::vector<std::filesystem::path> kept) : mKept(std::move(kept)) {
    RunFolder();
}

InputScope::~InputScope() {
    if (mKept.empty())
        fuzzsupport::Connections()->CloseAllDatabaseConnections();
    else
        fuzzsupport::Connections()->CloseDatabaseConnectionsOtherThan(mKept);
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

const std::shared_ptr<platform::SqlConnectionPool>& Connections() {
    static const auto connections = std::make_shared<platform::SqlConnectionPool>();
    return connections;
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
