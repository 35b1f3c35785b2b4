#include "imaging/helpers/XmpWriteJournal.h"

#include "core/config/AppConfig.h"
#include "core/files/PrivateFolder.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/FileHandle.h"
#include "platform/Sha256.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImageHelper {

namespace {

constexpr const char* kSender = "XMPData";
constexpr std::string_view kMagic = "OXMPWJ01";
constexpr std::size_t kStateAt = kMagic.size();
constexpr char kInFlight = 'A';
constexpr char kClear = 'C';
constexpr std::size_t kLengthAt = 16;
constexpr std::size_t kDigestAt = 24;
constexpr std::size_t kBodyAt = kDigestAt + 32;
constexpr std::size_t kFields = 10; // the numbers at the start of the body
constexpr std::size_t kNamesAt = kBodyAt + kFields * 8;
// More slots than writes a copy of the program ever has in flight at once.
constexpr int kMostSlots = 64;
// A slot larger than this is emptied at the next start: a first rating keeps all of a photograph
// after its new segment, and those bytes have no business staying. Within a run the slot keeps
// its size, so that the next first rating overwrites it rather than growing a file again.
constexpr std::uint64_t kLargestKeptSlot = 1 << 20;

void PutNumber(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t NumberAt(std::string_view bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Why the open file is not a slot the program made for this user; empty when it is one.
std::string NotOurs(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    if (info.st_uid != ::geteuid())
        return "it belongs to another user";
    if ((info.st_mode & 07777) != 0600)
        return "others may read or write it";
    if (info.st_nlink != 1)
        return "it has other links";
    return {};
}

// The slot `path`, open for reading and writing; empty, with why it is not one the program made
// for this user (nothing when it is not there).
FileHandle OpenSlot(const std::filesystem::path& path, std::string& problem) {
    problem.clear();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            problem = std::strerror(errno);
        return {};
    }
    // Not opened at all unless it is a regular file: a device or a pipe is not to be touched.
    if (!S_ISREG(info.st_mode)) {
        problem = S_ISLNK(info.st_mode) ? "it is a link" : "it is not a regular file";
        return {};
    }
    FileHandle slot(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    if (!slot) {
        problem = std::strerror(errno);
        return {};
    }
    problem = NotOurs(slot.Descriptor());
    return problem.empty() ? std::move(slot) : FileHandle();
}

bool LockedNow(int fd) {
    // A file system without locks cannot have them held by anyone else either.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

bool IsSlotName(const std::string& name) {
    constexpr std::string_view kPrefix = "journal-";
    return name.size() > kPrefix.size() && name.compare(0, kPrefix.size(), kPrefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kPrefix.size()), name.end(),
                       [](unsigned char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::filesystem::path> Slots(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> slots;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsSlotName(it->path().filename().string()))
            slots.push_back(it->path());
    std::sort(slots.begin(), slots.end());
    return slots;
}

bool IsJpegName(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return EqualsIgnoringCase(ext, ".jpg") || EqualsIgnoringCase(ext, ".jpeg");
}

std::string CutShort(const XmpWriteJournal::Entry& entry) {
    return "A write of the rating and keywords into " + entry.Photo.string() + " was cut short";
}

void Tell(XmpWriteJournal::Outcome outcome, const XmpWriteJournal::Entry& entry, int error) {
    switch (outcome) {
    case XmpWriteJournal::Outcome::Written:
        AppLog::Info(kSender, CutShort(entry) + " after it had changed the photograph; nothing is put back");
        break;
    case XmpWriteJournal::Outcome::Untouched:
        AppLog::Info(kSender, CutShort(entry) + " before it changed the photograph; nothing is put back");
        break;
    case XmpWriteJournal::Outcome::PutBack:
        AppLog::Info(kSender, CutShort(entry) + "; the photograph is as it was before it");
        break;
    case XmpWriteJournal::Outcome::Changed:
        AppLog::Error(kSender,
                      CutShort(entry) + ", and the photograph has changed since; it is left as it is now");
        break;
    case XmpWriteJournal::Outcome::Failed:
        AppLog::Error(kSender, CutShort(entry) + "; what it overwrote cannot be put back now (" +
                                   std::strerror(error) + ")");
        break;
    }
}

// Not made durable: a slot found in flight after a crash whose photograph is whole is cleared then.
void ClearSlot(int fd) {
    const char clear = kClear;
    static_cast<void>(WriteAt(fd, std::string_view(&clear, 1), kStateAt));
}

// What a slot holds: an entry in flight, nothing (clear), bytes that are not whole (cut short
// while the slot was written, before the photograph was touched), or nothing that can be read.
struct SlotState {
    enum Kind { Clear, InFlight, NotWhole, Unreadable } kind = Unreadable;
    std::optional<XmpWriteJournal::Entry> entry;
};

SlotState ReadSlot(int fd) {
    // A clear slot is not read further: it may hold a large photograph's bytes of an earlier write.
    const auto head = ReadAt(fd, 0, kStateAt + 1);
    if (!head)
        return {};
    if (head->size() <= kStateAt || (*head)[kStateAt] != kInFlight)
        return {SlotState::Clear, std::nullopt};
    const auto bytes = ReadAll(fd);
    if (!bytes)
        return {};
    auto entry = XmpWriteJournal::Decode(*bytes);
    return entry ? SlotState{SlotState::InFlight, std::move(entry)}
                 : SlotState{SlotState::NotWhole, std::nullopt};
}

// Checks the photograph the entry names and puts it back when it was cut short, holding its
// lock; false when the entry must stay for another try (the photograph cannot be reached now,
// or another writer holds it). Counts what it put back in `putBack`.
bool RecoverEntry(const XmpWriteJournal::Entry& entry, int& putBack) {
    const auto& photo = entry.Photo;
    if (!IsJpegName(photo)) {
        AppLog::Error(kSender, "A journal of a write names " + photo.string() +
                                   ", which is not a JPEG file; nothing is written into it");
        return true;
    }
    struct stat info {};
    if (::lstat(photo.c_str(), &info) != 0) {
        const int error = errno;
        std::error_code ignored;
        // A photograph gone from a folder that is there was removed; a folder that is not there
        // may be on a card or a share not mounted now.
        if (error == ENOENT && std::filesystem::is_directory(photo.parent_path(), ignored)) {
            AppLog::Info(kSender, CutShort(entry) + ", and the photograph is gone; nothing is put back");
            return true;
        }
        AppLog::Error(kSender, CutShort(entry) + "; it cannot be reached now (" + std::strerror(error) +
                                   ") and is put back at a later start");
        return false;
    }
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_dev) != entry.Device ||
        static_cast<std::uint64_t>(info.st_ino) != entry.Inode) {
        AppLog::Error(kSender,
                      CutShort(entry) + ", and another file has taken its name since; it is left as it is");
        return true;
    }
    const FileHandle file(photo, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    if (!file) {
        AppLog::Error(kSender, CutShort(entry) + "; it cannot be opened now (" + std::strerror(errno) +
                                   ") and is put back at a later start");
        return false;
    }
    // Another writer holding it puts it back itself before it writes.
    if (!LockedNow(file.Descriptor()))
        return false;
    const auto outcome = XmpWriteJournal::PutBack(file.Descriptor(), entry);
    Tell(outcome, entry, errno);
    putBack += outcome == XmpWriteJournal::Outcome::PutBack;
    return outcome != XmpWriteJournal::Outcome::Failed;
}

// A slot's bytes up to the kept ones: the kept and the written bytes follow it. The digest covers
// everything after itself.
std::string Head(const XmpWriteJournal::Entry& entry) {
    const std::string path = entry.Photo.string();
    std::string fields;
    for (const std::uint64_t value :
         {entry.Device, entry.Inode, entry.OldLength, entry.NewLength, entry.From, entry.NewEnd,
          entry.TailFrom, static_cast<std::uint64_t>(path.size()),
          static_cast<std::uint64_t>(entry.Kept.size()), static_cast<std::uint64_t>(entry.Literal.size())})
        PutNumber(fields, value);
    fields += path;
    std::string head(kMagic);
    head += kInFlight;
    head.resize(kLengthAt, '\0');
    PutNumber(head, fields.size() + entry.Kept.size() + entry.Literal.size());
    head += platform::Sha256({fields, entry.Kept, entry.Literal});
    return head + fields;
}

// How many bytes from the start the two have alike, and how many at the end (at most `limit`).
std::size_t CommonStart(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    constexpr std::size_t kStep = 4096;
    std::size_t i = 0;
    while (i + kStep <= n && std::memcmp(a.data() + i, b.data() + i, kStep) == 0)
        i += kStep;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::size_t CommonEnd(std::string_view a, std::string_view b, std::size_t limit) {
    constexpr std::size_t kStep = 4096;
    std::size_t i = 0;
    while (i + kStep <= limit &&
           std::memcmp(a.data() + a.size() - i - kStep, b.data() + b.size() - i - kStep, kStep) == 0)
        i += kStep;
    while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

} // namespace

XmpWriteJournal::Entry XmpWriteJournal::Make(const std::filesystem::path& photo, std::uint64_t device,
                                             std::uint64_t inode, std::string_view original,
                                             std::string_view updated) {
    // Only the bytes from the first that differs are written; when the length stays (the packet
    // fits its padding) only up to the last that differs. A new or larger segment moves all that
    // follows it: those bytes are kept once, as what the write overwrites.
    const std::size_t from = CommonStart(original, updated);
    const std::size_t alike = CommonEnd(original, updated, std::min(original.size(), updated.size()) - from);
    const bool sameLength = original.size() == updated.size();
    Entry entry;
    entry.Photo = photo;
    entry.Device = device;
    entry.Inode = inode;
    entry.OldLength = original.size();
    entry.NewLength = updated.size();
    entry.From = from;
    entry.NewEnd = updated.size() - (sameLength ? alike : 0);
    entry.TailFrom = original.size() - alike;
    entry.Kept = original.substr(from, original.size() - (sameLength ? alike : 0) - from);
    entry.Literal = updated.substr(from, updated.size() - alike - from);
    return entry;
}

char XmpWriteJournal::Entry::Written(std::uint64_t at) const {
    const std::uint64_t i = at - From;
    return i < Literal.size() ? Literal[i] : Kept[TailFrom - From + (i - Literal.size())];
}

std::filesystem::path XmpWriteJournal::Folder() {
    return Extensions::PrivateFolder(AppConfig::AppDataFolder().NativePath() / "XmpWrites",
                                     "writes in progress");
}

std::string XmpWriteJournal::Encode(const Entry& entry) {
    return Head(entry) + entry.Kept + entry.Literal;
}

std::optional<XmpWriteJournal::Entry> XmpWriteJournal::Decode(std::string_view bytes) {
    if (bytes.size() < kNamesAt || bytes.substr(0, kMagic.size()) != kMagic || bytes[kStateAt] != kInFlight)
        return std::nullopt;
    const std::uint64_t length = NumberAt(bytes, kLengthAt);
    if (length < kFields * 8 || length > bytes.size() - kBodyAt)
        return std::nullopt;
    const std::string_view body = bytes.substr(kBodyAt, length);
    if (platform::Sha256({body}) != bytes.substr(kDigestAt, 32))
        return std::nullopt;
    std::array<std::uint64_t, kFields> field{};
    for (std::size_t i = 0; i < kFields; ++i)
        field[i] = NumberAt(body, i * 8);
    const std::uint64_t namesLength = length - kFields * 8;
    const std::uint64_t pathLength = field[7], keptLength = field[8], literalLength = field[9];
    if (pathLength > namesLength || keptLength > namesLength - pathLength ||
        literalLength != namesLength - pathLength - keptLength)
        return std::nullopt;
    Entry entry;
    entry.Device = field[0];
    entry.Inode = field[1];
    entry.OldLength = field[2];
    entry.NewLength = field[3];
    entry.From = field[4];
    entry.NewEnd = field[5];
    entry.TailFrom = field[6];
    const std::string_view names = body.substr(kFields * 8);
    entry.Photo = std::string(names.substr(0, pathLength));
    entry.Kept = names.substr(pathLength, keptLength);
    entry.Literal = names.substr(pathLength + keptLength);
    // An entry the write could not have made is not one to act on: the bytes before the first
    // that changes hold at least the start-of-image marker, the ranges lie inside the lengths,
    // and the moved bytes are among the kept ones.
    if (!entry.Photo.is_absolute() || entry.From < 2 || entry.From > entry.OldLength ||
        entry.Kept.size() > entry.OldLength - entry.From || entry.From > entry.NewEnd ||
        entry.NewEnd > entry.NewLength)
        return std::nullopt;
    const std::uint64_t oldEnd = entry.OldEnd();
    const bool ends = entry.OldLength == entry.NewLength
                          ? oldEnd == entry.NewEnd
                          : oldEnd == entry.OldLength && entry.NewEnd == entry.NewLength;
    const bool moved = entry.Literal.size() <= entry.NewEnd - entry.From && entry.TailFrom >= entry.From &&
                       entry.TailFrom <= oldEnd &&
                       entry.NewEnd - entry.From - entry.Literal.size() <= oldEnd - entry.TailFrom;
    if (!ends || !moved)
        return std::nullopt;
    return entry;
}

bool XmpWriteJournal::Apply(int fd, const Entry& entry, std::uint64_t pictureEnd) {
    const std::uint64_t literalEnd = entry.From + entry.Literal.size();
    const std::string_view moved =
        std::string_view(entry.Kept).substr(entry.TailFrom - entry.From, entry.NewEnd - literalEnd);
    const auto durable = [&] { return ::fdatasync(fd) == 0; };
    // The picture moves when the length changes: everything after the changed segment is written
    // again, a little further on or back. Its end marker after the move (the end before it, moved
    // as the rest), which lies among the moved bytes.
    const bool moves = entry.NewLength != entry.OldLength;
    const std::uint64_t end = pictureEnd;
    const bool ordered = moves && end >= entry.TailFrom && end + 2 <= entry.OldLength;
    if (!ordered)
        return WriteAt(fd, entry.Literal, entry.From) && WriteAt(fd, moved, literalEnd) &&
               (entry.NewLength >= entry.OldLength ||
                ::ftruncate(fd, static_cast<off_t>(entry.NewLength)) == 0) &&
               durable();
    const std::uint64_t newEnd = end - entry.TailFrom + literalEnd;
    const auto movedFrom = [&](std::uint64_t at) { return moved.substr(at - literalEnd); };
    // Two bytes the photograph held stand where the marker goes until it is written, when it held
    // any there: the picture does not end there, and the bytes after the marker follow without a
    // gap. Where the photograph was shorter (it grows by more than what followed its marker),
    // what follows the marker is written with it.
    const bool stand = newEnd + 2 <= entry.OldLength;
    const std::string_view standing =
        stand ? std::string_view(entry.Kept).substr(newEnd - entry.From, 2) : std::string_view();
    const std::uint64_t cutAt = newEnd + standing.size();
    return ::ftruncate(fd, static_cast<off_t>(end)) == 0 && WriteAt(fd, entry.Literal, entry.From) &&
           WriteAt(fd, moved.substr(0, newEnd - literalEnd), literalEnd) && WriteAt(fd, standing, newEnd) &&
           ::ftruncate(fd, static_cast<off_t>(cutAt)) == 0 &&
           (stand ? WriteAt(fd, movedFrom(cutAt), cutAt) &&
                        WriteAt(fd, moved.substr(newEnd - literalEnd, 2), newEnd)
                  : WriteAt(fd, movedFrom(newEnd), newEnd)) &&
           durable();
}

XmpWriteJournal::Outcome XmpWriteJournal::PutBack(int fd, const Entry& entry) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Outcome::Failed;
    if (static_cast<std::uint64_t>(info.st_dev) != entry.Device ||
        static_cast<std::uint64_t>(info.st_ino) != entry.Inode || !S_ISREG(info.st_mode))
        return Outcome::Changed;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // The lengths a write cut short leaves: one that moves nothing keeps the length; one that
    // moves the picture cuts the photograph off at its picture's end first and grows it again as
    // it writes, never shorter than what it leaves alone nor longer than the longer of the two.
    const bool possibleLength = entry.NewLength == entry.OldLength
                                    ? size == entry.OldLength
                                    : size > entry.From && size <= std::max(entry.OldLength, entry.NewLength);
    if (!possibleLength)
        return Outcome::Changed;
    // The write never changes the start-of-image marker: a file without one is not the JPEG.
    const auto head = ReadAt(fd, 0, 2);
    if (!head)
        return Outcome::Failed;
    if (*head != "\xFF\xD8")
        return Outcome::Changed;
    const std::uint64_t oldEnd = entry.OldEnd();
    const std::uint64_t end = std::min(size, std::max(oldEnd, entry.NewEnd));
    const auto now = ReadAt(fd, entry.From, end - entry.From);
    if (!now)
        return Outcome::Failed;
    if (now->size() != end - entry.From)
        return Outcome::Changed;
    // Each byte the write covers is the one it held or the one the write was writing (a write
    // cut short leaves the first of what it writes; a crash may leave any of its pages).
    bool allOld = size == entry.OldLength;
    bool allNew = size == entry.NewLength;
    for (std::uint64_t at = entry.From; at < end; ++at) {
        const char byte = (*now)[at - entry.From];
        const bool old = at < oldEnd && byte == entry.Kept[at - entry.From];
        const bool written = at < entry.NewEnd && byte == entry.Written(at);
        if (!old && !written)
            return Outcome::Changed;
        allOld = allOld && old;
        allNew = allNew && written;
    }
    if (allNew)
        return Outcome::Written;
    if (allOld)
        return Outcome::Untouched;
    const bool whole =
        WriteAt(fd, entry.Kept, entry.From) &&
        (size == entry.OldLength || ::ftruncate(fd, static_cast<off_t>(entry.OldLength)) == 0) &&
        ::fdatasync(fd) == 0;
    return whole ? Outcome::PutBack : Outcome::Failed;
}

int XmpWriteJournal::RecoverAll() {
    std::filesystem::path folder;
    try {
        folder = Folder();
    } catch (const std::exception& e) {
        AppLog::Error(kSender, std::string("No write cut short can be put back: ") + e.what());
        return 0;
    }
    int putBack = 0;
    for (const auto& path : Slots(folder)) {
        std::string problem;
        const FileHandle slot = OpenSlot(path, problem);
        if (!problem.empty())
            AppLog::Error(kSender, "The journal " + path.string() + " is not one the program made (" +
                                       problem + "); nothing is written from it and it is left alone");
        // A slot a live writer holds is that writer's.
        if (!slot || !LockedNow(slot.Descriptor()))
            continue;
        const auto state = ReadSlot(slot.Descriptor());
        if (state.kind == SlotState::Unreadable ||
            (state.kind == SlotState::InFlight && !RecoverEntry(*state.entry, putBack)))
            continue;
        if (state.kind == SlotState::NotWhole)
            AppLog::Info(kSender, "A write of the rating and keywords was cut short while it kept what it "
                                  "would overwrite; no photograph was changed");
        struct stat info {};
        if (::fstat(slot.Descriptor(), &info) == 0 &&
            static_cast<std::uint64_t>(info.st_size) > kLargestKeptSlot)
            static_cast<void>(::ftruncate(slot.Descriptor(), 0));
        else
            ClearSlot(slot.Descriptor());
    }
    return putBack;
}

namespace {

// Whether the slot is in flight for the photograph of that device and inode, from its start alone.
bool NamesPhotograph(const FileHandle& slot, std::uint64_t device, std::uint64_t inode) {
    const auto head = ReadAt(slot.Descriptor(), 0, kNamesAt);
    return head && head->size() == kNamesAt && head->substr(0, kMagic.size()) == kMagic &&
           (*head)[kStateAt] == kInFlight && NumberAt(*head, kBodyAt) == device &&
           NumberAt(*head, kBodyAt + 8) == inode;
}

} // namespace

bool XmpWriteJournal::Holds(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    std::filesystem::path folder;
    try {
        folder = Folder();
    } catch (const std::runtime_error&) {
        return false;
    }
    for (const auto& path : Slots(folder)) {
        std::string problem;
        const FileHandle slot = OpenSlot(path, problem);
        if (slot && NamesPhotograph(slot, static_cast<std::uint64_t>(info.st_dev),
                                    static_cast<std::uint64_t>(info.st_ino)))
            return true;
    }
    return false;
}

void XmpWriteJournal::RecoverFor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    const auto device = static_cast<std::uint64_t>(info.st_dev);
    const auto inode = static_cast<std::uint64_t>(info.st_ino);
    for (const auto& path : Slots(Folder())) {
        std::string problem;
        const FileHandle slot = OpenSlot(path, problem);
        if (!slot)
            continue;
        // Only the slot's start is read before its lock is held: whether it names this photograph.
        // No live writer holds a slot naming a photograph whose lock the caller holds: whoever
        // holds it now is only looking at it, and lets go at once.
        if (!NamesPhotograph(slot, device, inode) || ::flock(slot.Descriptor(), LOCK_EX) != 0)
            continue;
        const auto state = ReadSlot(slot.Descriptor());
        if (state.kind != SlotState::InFlight || state.entry->Device != device || state.entry->Inode != inode)
            continue;
        const auto outcome = PutBack(fd, *state.entry);
        const int error = errno;
        Tell(outcome, *state.entry, error);
        // Nothing is written over a photograph left half written.
        if (outcome == Outcome::Failed)
            throw std::runtime_error(std::string("a write of it cut short earlier cannot be put back (") +
                                     std::strerror(error) + ")");
        ClearSlot(slot.Descriptor());
    }
}

XmpWriteJournal::Slot::Slot() : mFolder(Folder()) {
    for (int n = 1; n <= kMostSlots && !mSlot; ++n) {
        const auto path = mFolder / ("journal-" + std::to_string(n));
        std::string problem;
        FileHandle slot = OpenSlot(path, problem);
        bool made = false;
        if (!slot && problem.empty()) {
            slot = FileHandle(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
            made = static_cast<bool>(slot);
            if (!slot && (errno == ENOSPC || errno == EDQUOT))
                throw std::runtime_error("the disk of the program's own data is full");
            // The user's file-creation mask must not make it another mode than the one checked.
            if (made)
                ::fchmod(slot.Descriptor(), 0600);
        }
        if (!slot || !LockedNow(slot.Descriptor()))
            continue;
        // A slot a killed writer left is put back before it is taken; one that must stay for
        // another try is passed over.
        const auto state = ReadSlot(slot.Descriptor());
        int putBack = 0;
        if (state.kind == SlotState::Unreadable ||
            (state.kind == SlotState::InFlight && !RecoverEntry(*state.entry, putBack)))
            continue;
        mSlot = std::move(slot);
        mMade = made;
    }
    if (!mSlot)
        throw std::runtime_error("no journal of the write can be kept in " + mFolder.string());
}

XmpWriteJournal::Slot::~Slot() = default;

bool XmpWriteJournal::Slot::Hold(const Entry& entry) {
    // Written in its parts: a first rating keeps megabytes, not to be copied once more.
    const std::string head = Head(entry);
    const int fd = mSlot.Descriptor();
    bool held = WriteAt(fd, head, 0) && WriteAt(fd, entry.Kept, head.size()) &&
                WriteAt(fd, entry.Literal, head.size() + entry.Kept.size()) && ::fdatasync(fd) == 0;
    if (held && mMade) {
        // The slot's name must be durable too before the photograph is touched.
        const FileHandle folder(mFolder, O_RDONLY | O_DIRECTORY);
        held = folder && ::fsync(folder.Descriptor()) == 0;
        mMade = !held;
    }
    if (!held) {
        const int error = errno;
        Clear();
        errno = error;
    }
    return held;
}

void XmpWriteJournal::Slot::Clear() {
    ClearSlot(mSlot.Descriptor());
}

} // namespace ImageHelper
