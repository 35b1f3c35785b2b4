#include "platform/db/SqlJournalFiles.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <mutex>

namespace platform::detail {

namespace {

// Sixteen journaled pages of 4 KB to a write. The system's file layer writes at most 128 KB less
// one byte in one call.
constexpr int kBufferBytes = 64 * 1024;
constexpr const char* kName = "orvix-buffered-journal";

// A journal as the system's file layer opened it (`real`, kept in the same allocation right
// after this one), with the bytes written since the last pass, which follow each other in the
// file from `start` on.
struct JournalFile {
    sqlite3_file base; // first: the library sees this
    sqlite3_file* real;
    unsigned char* buffer;
    sqlite3_int64 start;
    int length;
};

JournalFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<JournalFile*>(file);
}

const sqlite3_io_methods& Real(const JournalFile& file) {
    return *file.real->pMethods;
}

sqlite3_vfs& System(sqlite3_vfs* vfs) {
    return *static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// Passes the gathered bytes on. They are let go of even when the write fails: the library then
// abandons the transaction, and the file is only ever read after a pass.
int Pass(JournalFile& file) {
    if (file.length == 0)
        return SQLITE_OK;
    const int length = file.length;
    file.length = 0;
    return Real(file).xWrite(file.real, file.buffer, length, file.start);
}

int Close(sqlite3_file* handle) {
    auto& file = Of(handle);
    const int passed = Pass(file);
    const int closed = Real(file).xClose(file.real);
    sqlite3_free(file.buffer);
    file.buffer = nullptr;
    return passed != SQLITE_OK ? passed : closed;
}

// Passes the gathered bytes on, then has the system's file do `then`.
template <class Then> int PassThen(sqlite3_file* handle, Then then) {
    auto& file = Of(handle);
    if (const int passed = Pass(file); passed != SQLITE_OK)
        return passed;
    return then(Real(file), file.real);
}

int Read(sqlite3_file* handle, void* out, int amount, sqlite3_int64 offset) {
    return PassThen(handle, [&](const sqlite3_io_methods& real, sqlite3_file* file) {
        return real.xRead(file, out, amount, offset);
    });
}

int Write(sqlite3_file* handle, const void* data, int amount, sqlite3_int64 offset) {
    auto& file = Of(handle);
    if (file.length > 0 && offset == file.start + file.length && amount <= kBufferBytes - file.length) {
        std::memcpy(file.buffer + file.length, data, static_cast<std::size_t>(amount));
        file.length += amount;
        return SQLITE_OK;
    }
    // Anywhere else in the file (the header written again, say) the gathered bytes go first.
    if (const int passed = Pass(file); passed != SQLITE_OK)
        return passed;
    if (amount >= kBufferBytes)
        return Real(file).xWrite(file.real, data, amount, offset);
    std::memcpy(file.buffer, data, static_cast<std::size_t>(amount));
    file.start = offset;
    file.length = amount;
    return SQLITE_OK;
}

int Truncate(sqlite3_file* handle, sqlite3_int64 size) {
    return PassThen(handle, [&](const sqlite3_io_methods& real, sqlite3_file* file) {
        return real.xTruncate(file, size);
    });
}

int Sync(sqlite3_file* handle, int flags) {
    return PassThen(
        handle, [&](const sqlite3_io_methods& real, sqlite3_file* file) { return real.xSync(file, flags); });
}

int FileSize(sqlite3_file* handle, sqlite3_int64* size) {
    return PassThen(handle, [&](const sqlite3_io_methods& real, sqlite3_file* file) {
        return real.xFileSize(file, size);
    });
}

int Lock(sqlite3_file* handle, int level) {
    auto& file = Of(handle);
    return Real(file).xLock(file.real, level);
}

int Unlock(sqlite3_file* handle, int level) {
    auto& file = Of(handle);
    return Real(file).xUnlock(file.real, level);
}

int CheckReservedLock(sqlite3_file* handle, int* reserved) {
    auto& file = Of(handle);
    return Real(file).xCheckReservedLock(file.real, reserved);
}

int FileControl(sqlite3_file* handle, int operation, void* argument) {
    return PassThen(handle, [&](const sqlite3_io_methods& real, sqlite3_file* file) {
        return real.xFileControl(file, operation, argument);
    });
}

int SectorSize(sqlite3_file* handle) {
    auto& file = Of(handle);
    return Real(file).xSectorSize(file.real);
}

int DeviceCharacteristics(sqlite3_file* handle) {
    auto& file = Of(handle);
    return Real(file).xDeviceCharacteristics(file.real);
}

// A journal has no shared memory and is never mapped; these pass on whatever the system does.
int ShmMap(sqlite3_file* handle, int region, int size, int extend, void volatile** memory) {
    auto& file = Of(handle);
    return Real(file).iVersion >= 2 ? Real(file).xShmMap(file.real, region, size, extend, memory)
                                    : SQLITE_IOERR;
}

int ShmLock(sqlite3_file* handle, int offset, int count, int flags) {
    auto& file = Of(handle);
    return Real(file).iVersion >= 2 ? Real(file).xShmLock(file.real, offset, count, flags) : SQLITE_IOERR;
}

void ShmBarrier(sqlite3_file* handle) {
    auto& file = Of(handle);
    if (Real(file).iVersion >= 2)
        Real(file).xShmBarrier(file.real);
}

int ShmUnmap(sqlite3_file* handle, int deleteFlag) {
    auto& file = Of(handle);
    return Real(file).iVersion >= 2 ? Real(file).xShmUnmap(file.real, deleteFlag) : SQLITE_OK;
}

int Fetch(sqlite3_file* handle, sqlite3_int64 offset, int amount, void** pointer) {
    auto& file = Of(handle);
    *pointer = nullptr;
    if (const int passed = Pass(file); passed != SQLITE_OK)
        return passed;
    return Real(file).iVersion >= 3 ? Real(file).xFetch(file.real, offset, amount, pointer) : SQLITE_OK;
}

int Unfetch(sqlite3_file* handle, sqlite3_int64 offset, void* pointer) {
    auto& file = Of(handle);
    return Real(file).iVersion >= 3 ? Real(file).xUnfetch(file.real, offset, pointer) : SQLITE_OK;
}

const sqlite3_io_methods kJournalMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* handle, int flags, int* outFlags) {
    auto& system = System(vfs);
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) == 0)
        return system.xOpen(&system, name, handle, flags, outFlags);
    auto& file = Of(handle);
    file.base.pMethods = nullptr;
    file.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(handle) + sizeof(JournalFile));
    file.real->pMethods = nullptr;
    file.start = 0;
    file.length = 0;
    file.buffer = static_cast<unsigned char*>(sqlite3_malloc(kBufferBytes));
    if (file.buffer == nullptr)
        return SQLITE_NOMEM;
    const int result = system.xOpen(&system, name, file.real, flags, outFlags);
    if (result != SQLITE_OK) {
        if (file.real->pMethods != nullptr)
            file.real->pMethods->xClose(file.real);
        sqlite3_free(file.buffer);
        file.buffer = nullptr;
        return result;
    }
    file.base.pMethods = &kJournalMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    return System(vfs).xDelete(&System(vfs), name, syncDirectory);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return System(vfs).xAccess(&System(vfs), name, flags, result);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return System(vfs).xFullPathname(&System(vfs), name, size, out);
}

void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return System(vfs).xDlOpen(&System(vfs), name);
}

void DlError(sqlite3_vfs* vfs, int size, char* message) {
    System(vfs).xDlError(&System(vfs), size, message);
}

void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    return System(vfs).xDlSym(&System(vfs), library, symbol);
}

void DlClose(sqlite3_vfs* vfs, void* library) {
    System(vfs).xDlClose(&System(vfs), library);
}

int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return System(vfs).xRandomness(&System(vfs), size, out);
}

int Sleep(sqlite3_vfs* vfs, int microseconds) {
    return System(vfs).xSleep(&System(vfs), microseconds);
}

int CurrentTime(sqlite3_vfs* vfs, double* now) {
    return System(vfs).xCurrentTime(&System(vfs), now);
}

int GetLastError(sqlite3_vfs* vfs, int size, char* message) {
    return System(vfs).xGetLastError(&System(vfs), size, message);
}

int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return System(vfs).xCurrentTimeInt64(&System(vfs), now);
}

int SetSystemCall(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call) {
    return System(vfs).xSetSystemCall(&System(vfs), name, call);
}

sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs* vfs, const char* name) {
    return System(vfs).xGetSystemCall(&System(vfs), name);
}

const char* NextSystemCall(sqlite3_vfs* vfs, const char* name) {
    return System(vfs).xNextSystemCall(&System(vfs), name);
}

} // namespace

const char* JournalBufferingFiles() {
    static sqlite3_vfs files{};
    static const char* name = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        // Only over a file layer with every operation this one passes on; else the system's.
        if (system == nullptr || system->iVersion < 3)
            return;
        files.iVersion = 3;
        files.szOsFile = static_cast<int>(sizeof(JournalFile)) + system->szOsFile;
        files.mxPathname = system->mxPathname;
        files.zName = kName;
        files.pAppData = system;
        files.xOpen = Open;
        files.xDelete = Delete;
        files.xAccess = Access;
        files.xFullPathname = FullPathname;
        files.xDlOpen = DlOpen;
        files.xDlError = DlError;
        files.xDlSym = DlSym;
        files.xDlClose = DlClose;
        files.xRandomness = Randomness;
        files.xSleep = Sleep;
        files.xCurrentTime = CurrentTime;
        files.xGetLastError = GetLastError;
        files.xCurrentTimeInt64 = CurrentTimeInt64;
        files.xSetSystemCall = SetSystemCall;
        files.xGetSystemCall = GetSystemCall;
        files.xNextSystemCall = NextSystemCall;
        if (sqlite3_vfs_register(&files, 0) == SQLITE_OK)
            name = kName;
    });
    return name;
}

} // namespace platform::detail
