#include "imaging/helpers/XMPData.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/JPEGSegments.h"
#include "imaging/helpers/XMPPacketText.h"
#include "imaging/helpers/XmpWriteJournal.h"
#include "platform/JpegWork.h"

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>
#include <exempi/xmperrors.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImageHelper {

namespace {

constexpr std::size_t kMaxSegmentLength = 0xFFFF; // the length field counts itself
// The largest packet one XMP segment carries; the toolkit holds many times a packet's size while
// it reads one, so a larger packet, which no JPEG holds, is refused before it is parsed.
constexpr std::size_t kLargestPacket = kMaxSegmentLength - 2 - kXmpHeader.size();
// xmpMM, where editors keep the ids of a document and of the original it was made from.
constexpr const char* kMediaManagementNamespace = "http://ns.adobe.com/xap/1.0/mm/";

void EnsureToolkit() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmp_init();
        // Hierarchical keywords live in a namespace the toolkit does not know by itself.
        xmp_register_namespace(NS_LIGHTROOM, "lr", nullptr);
    });
}

// What the toolkit's last error means, in the photographer's words.
std::string ToolkitProblem() {
    const int code = xmp_get_error();
    std::string problem;
    switch (code) {
    case XMPErr_BadXML:
        problem = "it is not well-formed XML";
        break;
    case XMPErr_BadRDF:
        problem = "it holds an element where XMP allows none";
        break;
    case XMPErr_BadXMP:
        problem = "it holds a property twice, or a property in a form XMP does not allow";
        break;
    case XMPErr_BadUnicode:
        problem = "it holds text that is not valid UTF-8";
        break;
    case XMPErr_NoMemory:
        problem = "there was not enough memory";
        break;
    default:
        problem = "it is in a form that cannot be read";
    }
    // The toolkit's own code is for the log; the photographer reads what it means.
    AppLog::Error("XMPData", "XMP toolkit error " + std::to_string(code) + ": " + problem);
    return problem;
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + ToolkitProblem());
}

std::string CannotRead(const std::filesystem::path& path) {
    return "The XMP metadata of " + path.string() + " cannot be read";
}

std::string CannotWrite(const std::filesystem::path& path) {
    return "The rating and keywords cannot be written into " + path.string();
}

// Only regular files of a type whose metadata we know how to write.
void CheckWritableKind(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        throw std::runtime_error("Cannot open " + path.string() + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(path.string() + " is not a regular file");
    const std::string ext = path.extension().string();
    if (!EqualsIgnoringCase(ext, ".jpg") && !EqualsIgnoringCase(ext, ".jpeg"))
        throw std::runtime_error(path.string() + " is not a JPEG file");
    if (xmp_files_check_file_format(path.c_str()) != XMP_FT_JPEG)
        throw std::runtime_error(path.string() + " does not hold JPEG data");
}

std::string Text(XmpStringPtr s) {
    return xmp_string_cstr(s) ? xmp_string_cstr(s) : "";
}

// The photograph's words for a failed write: what a photographer can do something about.
// `othersPhotograph`: the photograph belongs to another user.
std::string WriteFailure(const std::filesystem::path& path, int error, bool othersPhotograph = false) {
    if (error == ENOSPC || error == EDQUOT)
        return CannotWrite(path) + ": the disk is full";
    if ((error == EACCES || error == EPERM) && othersPhotograph)
        return CannotWrite(path) + ": the photograph belongs to another user";
    if (error == EACCES || error == EPERM || error == EROFS)
        return CannotWrite(path) + ": the photograph is read-only";
    return CannotWrite(path) + ": " + std::strerror(error);
}

// How long a write waits for another copy of the program to finish writing the same photograph:
// far longer than any write takes.
constexpr auto kLongestWait = std::chrono::seconds(10);

// Takes the photograph's lock between processes: held by every write, and by whatever puts a
// write cut short back, so that no copy of the program puts back or overwrites another's write
// in progress.
void LockPhotograph(int fd, const std::filesystem::path& path) {
    const auto start = std::chrono::steady_clock::now();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks: nobody else can hold one either.
        if (errno != EWOULDBLOCK)
            return;
        if (std::chrono::steady_clock::now() - start > kLongestWait)
            throw std::runtime_error(CannotWrite(path) + ": another program is writing it");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Every standard XMP segment of the file, in file order (the extension segments of a packet too
// large for one segment have another header and are not among them).
// The most XMP segments a file whose metadata is written may hold: one is the rule, a second
// one is left by some programs.
constexpr std::size_t kMostXmpSegments = 8;

std::vector<const JPEGSegment*> XmpSegments(const std::vector<JPEGSegment>& segments) {
    std::vector<const JPEGSegment*> found;
    for (const auto& segment : segments)
        if (segment.Marker == kJPEGMarkerAPP1 && segment.Body.substr(0, kXmpHeader.size()) == kXmpHeader)
            found.push_back(&segment);
    return found;
}

std::string XmpSegment(std::string_view packet) {
    const std::size_t length = 2 + kXmpHeader.size() + packet.size();
    if (length > kMaxSegmentLength)
        throw std::runtime_error("The metadata is too large for one JPEG segment (" + std::to_string(length) +
                                 " bytes)");
    std::string segment;
    segment += '\xFF';
    segment += static_cast<char>(kJPEGMarkerAPP1);
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    segment += kXmpHeader;
    segment += packet;
    return segment;
}

// The file's bytes with its XMP segments replaced by ones holding `packets`, one for each in
// order (or, in a file without one, a new segment after the leading JFIF and EXIF segments,
// where XMP is usually found). Every other byte stays as it was.
std::string WithXmpPackets(const std::string& file, const std::vector<JPEGSegment>& segments,
                           const std::vector<std::string>& packets) {
    const auto old = XmpSegments(segments);
    std::string result;
    if (old.empty()) {
        std::size_t at = 2; // after the start-of-image marker
        for (const auto& segment : segments) {
            if (segment.Marker != kJPEGMarkerAPP0 && segment.Marker != kJPEGMarkerAPP1)
                break;
            at = segment.End;
        }
        result = file.substr(0, at) + XmpSegment(packets.at(0));
        result.append(file, at);
        return result;
    }
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
        result.append(file, cursor, old[i]->Start - cursor);
        result += XmpSegment(packets.at(i));
        cursor = old[i]->End;
    }
    result.append(file, cursor);
    return result;
}

struct FreeXmp {
    void operator()(XmpPtr xmp) const { xmp_free(xmp); }
};
using OwnedXmp = std::unique_ptr<std::remove_pointer_t<XmpPtr>, FreeXmp>;

// The packet parsed; raises with the toolkit's reason when it cannot be.
// The deepest nesting of elements a packet is parsed with: cameras and editors write fewer than
// ten levels, and the toolkit's parser goes one call deeper for each, so that a crafted packet
// nested a million deep would overflow the stack. Counted roughly (a '>' inside an attribute's
// value may count a level too many), with room to spare.
constexpr int kDeepestElements = 256;

bool NestedBeyond(std::string_view packet, int limit) {
    int depth = 0;
    for (std::size_t i = 0; i + 1 < packet.size(); ++i) {
        if (packet[i] != '<')
            continue;
        const char next = packet[i + 1];
        if (next == '/') {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (next == '?' || next == '!')
            continue;
        const auto end = packet.find('>', i);
        if (end == std::string_view::npos)
            break;
        if (packet[end - 1] != '/' && ++depth > limit)
            return true;
        i = end;
    }
    return false;
}

OwnedXmp Parsed(std::string_view packet, const std::string& failure) {
    OwnedXmp xmp(xmp_new_empty());
    if (NestedBeyond(packet, kDeepestElements))
        throw std::runtime_error(failure +
                                 ": its elements are nested deeper than any camera or editor writes");
    if (!packet.empty() && !xmp_parse(xmp.get(), packet.data(), packet.size()))
        Fail(failure);
    return xmp;
}

// The properties the record changes, and how each is held.
struct ManagedProperty {
    const char* uri;
    const char* prefix;
    const char* name;
    bool array;
};
constexpr ManagedProperty kRating{NS_XAP, "xmp", "Rating", false};
constexpr ManagedProperty kLabel{NS_XAP, "xmp", "Label", false};
constexpr ManagedProperty kSubject{NS_DC, "dc", "subject", true};
constexpr ManagedProperty kHierarchicalSubject{NS_LIGHTROOM, "lr", "hierarchicalSubject", true};
constexpr const ManagedProperty* kManaged[] = {&kRating, &kLabel, &kSubject, &kHierarchicalSubject};

// One change made through the record, kept so that it can be made again to a further XMP
// segment of the file.
struct Change {
    const ManagedProperty* property;
    std::function<void(XmpPtr)> make;
};

std::vector<std::string> ItemsOf(XmpPtr xmp, const ManagedProperty& property) {
    std::vector<std::string> items;
    XmpStringPtr value = xmp_string_new();
    for (int i = 1; xmp_get_array_item(xmp, property.uri, property.name, i, value, nullptr); ++i)
        items.push_back(Text(value));
    xmp_string_free(value);
    return items;
}

// Appends to the array, made as a bag when missing.
void AppendItem(XmpPtr xmp, const ManagedProperty& property, const std::string& item) {
    if (!xmp_append_array_item(xmp, property.uri, property.name, XMP_PROP_ARRAY_IS_UNORDERED, item.c_str(),
                               0))
        Fail(std::string("Cannot write the ") +
             (&property == &kSubject ? "keywords" : "hierarchical keywords"));
}

// Removes every dc:subject item equal to the name, ignoring letter case.
void DeleteKeywordItems(XmpPtr xmp, const std::string& name) {
    const auto items = ItemsOf(xmp, kSubject);
    // From the last item down, so that the numbers of the items still to look at stay valid.
    for (std::size_t i = items.size(); i-- > 0;)
        if (EqualsIgnoringCase(items[i], name) &&
            !xmp_delete_property(xmp, NS_DC, ("subject[" + std::to_string(i + 1) + "]").c_str()))
            Fail("Cannot remove the keyword " + name);
}

// A simple property's text, or an array's item texts, as the toolkit holds them; nothing when
// the property is missing.
std::optional<std::vector<std::string>> ValueOf(XmpPtr xmp, const ManagedProperty& property) {
    XmpStringPtr value = xmp_string_new();
    std::optional<std::vector<std::string>> result;
    if (xmp_get_property(xmp, property.uri, property.name, value, nullptr))
        result = property.array ? ItemsOf(xmp, property) : std::vector<std::string>{Text(value)};
    xmp_string_free(value);
    return result;
}

// Every node of the metadata (schemas, properties, items, qualifiers) by its path, with its value
// and form.
std::map<std::string, std::pair<std::string, std::uint32_t>> Nodes(XmpPtr xmp) {
    std::map<std::string, std::pair<std::string, std::uint32_t>> nodes;
    XmpIteratorPtr iterator = xmp_iterator_new(xmp, nullptr, nullptr, XMP_ITER_PROPERTIES);
    XmpStringPtr schema = xmp_string_new();
    XmpStringPtr path = xmp_string_new();
    XmpStringPtr value = xmp_string_new();
    std::uint32_t options = 0;
    while (iterator && xmp_iterator_next(iterator, schema, path, value, &options))
        nodes[Text(schema) + '\n' + Text(path)] = {Text(value), options};
    xmp_string_free(value);
    xmp_string_free(path);
    xmp_string_free(schema);
    if (iterator)
        xmp_iterator_free(iterator);
    return nodes;
}

// The packet `text`, which parses as `original`, changed in place so that it parses as `edited`,
// which differs from it at most in the managed properties. The bytes of everything else stay as
// they were: the toolkit would write the whole packet afresh in its own form, and fold legacy
// properties into their twins on the way.
std::string Rewritten(const std::string& text, XmpPtr original, XmpPtr edited,
                      const std::filesystem::path& path) {
    std::optional<XMPPacketText> packet;
    bool changed = false;
    for (const ManagedProperty* managed : kManaged) {
        const ManagedProperty& property = *managed;
        const auto before = ValueOf(original, property);
        const auto after = ValueOf(edited, property);
        if (before == after)
            continue;
        if (!after)
            throw std::runtime_error(CannotWrite(path) + ": a property would be removed");
        if (!packet)
            packet = XMPPacketText::Read(text);
        bool done = packet.has_value();
        if (done && !property.array) {
            done = packet->SetSimpleProperty(property.uri, property.prefix, property.name, after->front());
        } else if (done) {
            // Items are only ever taken out and added at the end: keep each item that comes next
            // in the new list, take out the others, and append what remains.
            std::vector<std::size_t> removed;
            std::size_t next = 0;
            const std::vector<std::string> items = before.value_or(std::vector<std::string>());
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (next < after->size() && items[i] == (*after)[next])
                    ++next;
                else
                    removed.push_back(i);
            }
            const std::vector<std::string> appended(after->begin() + static_cast<std::ptrdiff_t>(next),
                                                    after->end());
            done = packet->EditArrayProperty(property.uri, property.prefix, property.name, removed, appended);
        }
        if (!done)
            throw std::runtime_error(CannotWrite(path) +
                                     ": its XMP metadata is laid out in a way that cannot be changed without "
                                     "rewriting its other properties");
        changed = true;
    }
    if (!changed)
        return text;
    const auto result = packet->Text();
    // What was written must read back as meant, every other property with it.
    const bool same = result && [&] {
        OwnedXmp reread(xmp_new_empty());
        return xmp_parse(reread.get(), result->data(), result->size()) &&
               Nodes(reread.get()) == Nodes(edited);
    }();
    if (!same)
        throw std::runtime_error(CannotWrite(path) + ": its XMP metadata would not read back as written");
    return *result;
}

// A further XMP segment's metadata with the changes made through the record made to it too,
// each where the segment holds the property it changes: other programs read that segment as well,
// and must read the new values there. A property it lacks it does not get.
OwnedXmp Adopted(const std::string& packet, XmpPtr other, const std::vector<Change>& changes) {
    // Parsed afresh: the toolkit's copies share their tree with the original.
    OwnedXmp adopted = Parsed(packet, "Cannot read a second XMP segment");
    for (const auto& change : changes)
        if (ValueOf(other, *change.property))
            change.make(adopted.get());
    return adopted;
}

} // namespace

// The files some record has open for update, by their absolute, normalised path.
class XMPData::WriterLock {
public:
    explicit WriterLock(const std::filesystem::path& path)
        : mKey(std::filesystem::absolute(path).lexically_normal().string()) {
        std::unique_lock lock(Mutex());
        Released().wait(lock, [&] { return !Busy().contains(mKey); });
        Busy().insert(mKey);
    }
    ~WriterLock() {
        {
            const std::lock_guard lock(Mutex());
            Busy().erase(mKey);
        }
        Released().notify_all();
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& Released() {
        static std::condition_variable released;
        return released;
    }
    static std::set<std::string>& Busy() {
        static std::set<std::string> busy;
        return busy;
    }

    std::string mKey;
};

struct XMPData::Handles {
    XmpPtr xmp = nullptr;
    // Opened for update: each XMP segment's packet as the file held it, in file order, and
    // what it parsed as.
    std::vector<std::string> packets;
    std::vector<OwnedXmp> originals;
    // Every change made to `xmp`, in order.
    std::vector<Change> changes;
    ~Handles() {
        if (xmp)
            xmp_free(xmp);
    }
    void Make(const ManagedProperty& property, std::function<void(XmpPtr)> make) {
        make(xmp);
        changes.push_back({&property, std::move(make)});
    }
};

XMPData::XMPData(std::filesystem::path path) : mPath(std::move(path)) {}

XMPData::~XMPData() {
    Close();
}

void XMPData::ReadFields() {
    mRating = 0;
    mLabel.clear();
    mKeyWords.clear();
    mHierarchicalKeyWords.clear();
    XmpPtr xmp = mHandles->xmp;
    // A rating that is not a whole number fails the conversion and counts as missing.
    std::int32_t rating = 0;
    if (xmp_get_property_int32(xmp, NS_XAP, "Rating", &rating, nullptr))
        mRating = rating;
    XmpStringPtr value = xmp_string_new();
    if (xmp_get_property(xmp, NS_XAP, "Label", value, nullptr))
        mLabel = Text(value);
    mOriginalDocumentId.clear();
    for (const char* id : {"OriginalDocumentID", "DocumentID"})
        if (mOriginalDocumentId.empty() &&
            xmp_get_property(xmp, kMediaManagementNamespace, id, value, nullptr))
            mOriginalDocumentId = Text(value);
    xmp_string_free(value);
    ReadKeyWords();
    mHierarchicalKeyWords = ItemsOf(xmp, kHierarchicalSubject);
}

void XMPData::ReadFile() {
    Close();
    std::string error;
    const auto header = ReadJPEGHeader(mPath, &error);
    if (!header)
        throw std::runtime_error(CannotRead(mPath) + ": " + error);
    ReadPacket(header->XMPData);
}

void XMPData::ReadPacket(std::string_view packet) {
    Close();
    if (packet.size() > kLargestPacket)
        throw std::runtime_error(CannotRead(mPath) + ": its XMP packet of " + std::to_string(packet.size()) +
                                 " bytes is larger than a JPEG file's XMP segment can hold");
    EnsureToolkit();
    auto parsed = Parsed(packet, CannotRead(mPath));
    mHandles = std::make_unique<Handles>();
    mHandles->xmp = parsed.release();
    ReadFields();
    mHandles.reset();
}

int XMPData::RecoverInterruptedWrites() {
    return XmpWriteJournal::RecoverAll();
}

void XMPData::Open() {
    Close();
    EnsureToolkit();
    CheckWritableKind(mPath);
    mWriterLock = std::make_unique<WriterLock>(mPath);
    try {
        OpenLocked();
    } catch (...) {
        Close();
        throw;
    }
}

namespace {

// The photograph opened for reading and writing, or for reading alone when it takes no write (why
// not in `WriteError`).
struct OpenedFile {
    FileHandle File;
    int WriteError = 0;
};

OpenedFile OpenForUpdate(const std::filesystem::path& path) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK;
    OpenedFile opened{FileHandle(path, O_RDWR | kFlags)};
    if (!opened.File && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // Read all the same: what is wrong with its metadata is said before that it is read-only.
        opened.WriteError = errno;
        opened.File = FileHandle(path, O_RDONLY | kFlags);
    }
    if (!opened.File)
        throw std::runtime_error("Cannot open " + path.string() + ": " + std::strerror(errno));
    return opened;
}

struct stat RegularFileStatus(const FileHandle& file, const std::filesystem::path& path) {
    struct stat info {};
    if (::fstat(file.Descriptor(), &info) != 0 || !S_ISREG(info.st_mode))
        throw std::runtime_error(path.string() + " is not a regular file");
    return info;
}

// Mends the photograph from what a write interrupted earlier kept of it.
void RecoverInterruptedWrite(const FileHandle& file, const std::filesystem::path& path) {
    try {
        XmpWriteJournal::RecoverFor(file.Descriptor());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(CannotWrite(path) + ": " + e.what());
    }
}

// A photograph nobody may write, or one this user may not, is refused before anything is
// prepared for it.
void RefuseUnwritable(const std::filesystem::path& path, const struct stat& info, int writeError) {
    if ((info.st_mode & 0222) == 0)
        throw std::runtime_error(WriteFailure(path, EACCES));
    if (writeError != 0)
        throw std::runtime_error(WriteFailure(path, writeError, info.st_uid != ::geteuid()));
}

} // namespace

void XMPData::OpenLocked() {
    // One descriptor from here to the end of the write: the path is looked at again only to see
    // that it still names this file.
    auto opened = OpenForUpdate(mPath);
    mFile = std::move(opened.File);
    const auto info = RegularFileStatus(mFile, mPath);
    LockPhotograph(mFile.Descriptor(), mPath);
    if (opened.WriteError == 0)
        RecoverInterruptedWrite(mFile, mPath);
    ReadPackets();
    RefuseUnwritable(mPath, info, opened.WriteError);
    mDevice = static_cast<std::uint64_t>(info.st_dev);
    mInode = static_cast<std::uint64_t>(info.st_ino);
    mOpen = true;
    ReadFields();
}

void XMPData::ReadPackets() {
    // The toolkit's own file writing also rewrites the EXIF and IPTC blocks from the XMP (and
    // spoils EXIF dates on the way); the packet is read and written here, in its segment alone.
    auto bytes = ReadAll(mFile.Descriptor());
    if (!bytes)
        throw std::runtime_error("Cannot read " + mPath.string() + ": " + std::strerror(errno));
    mOriginal = std::move(*bytes);
    // Refused as its reading refuses it, before its segments are listed.
    if (auto refusal = platform::JpegHeadRefusal(platform::ReadJpegHead(
            std::span(reinterpret_cast<const std::uint8_t*>(mOriginal.data()), mOriginal.size())));
        !refusal.empty())
        throw std::runtime_error(CannotWrite(mPath) + ": " + refusal);
    const auto segments = ReadJPEGSegments(mOriginal);
    mPictureEnd = PictureEnd(mOriginal);
    // A photograph a copy of the program was writing when it was killed, or one damaged some other
    // way: the kept bytes that mend it are that copy's, and a write now would leave it broken for
    // good.
    if (mOriginal.starts_with("\xFF\xD8") && !(segments && mPictureEnd))
        throw std::runtime_error(
            CannotWrite(mPath) + ": " +
            (XmpWriteJournal::Holds(mFile.Descriptor()) ? kTornByAWrite : kDamagedAsItCame));
    if (!segments)
        throw std::runtime_error(mPath.string() + " does not hold JPEG data");
    const auto xmpSegments = XmpSegments(*segments);
    // Each segment is parsed, changed and checked on its own: a file of hundreds (made to stall
    // a reader; no camera or editor writes more than a couple) would take minutes and gigabytes.
    if (xmpSegments.size() > kMostXmpSegments)
        throw std::runtime_error(CannotWrite(mPath) + ": its XMP metadata is spread over " +
                                 std::to_string(xmpSegments.size()) +
                                 " segments, far more than a camera or an editor writes");
    mHandles = std::make_unique<Handles>();
    for (const JPEGSegment* segment : xmpSegments) {
        std::string packet(segment->Body.substr(kXmpHeader.size()));
        mHandles->originals.push_back(Parsed(packet, CannotRead(mPath)));
        mHandles->packets.push_back(std::move(packet));
    }
    // Parsed again rather than copied: the toolkit's copies share their tree with the original.
    mHandles->xmp = mHandles->packets.empty()
                        ? xmp_new_empty()
                        : Parsed(mHandles->packets.front(), CannotRead(mPath)).release();
}

void XMPData::RequireOpen() const {
    if (!mHandles || !mOpen)
        throw std::runtime_error("The metadata of " + mPath.string() + " is not open for writing");
}

void XMPData::SetRating(std::int32_t rating) {
    RequireOpen();
    mHandles->Make(kRating, [rating](XmpPtr xmp) {
        if (!xmp_set_property_int32(xmp, NS_XAP, "Rating", rating, 0))
            Fail("Cannot set the rating");
    });
    mRating = rating;
}

void XMPData::SetLabel(const std::string& label) {
    RequireOpen();
    mHandles->Make(kLabel, [label](XmpPtr xmp) {
        if (!xmp_set_property(xmp, NS_XAP, "Label", label.c_str(), 0))
            Fail("Cannot set the label");
    });
    mLabel = label;
}

void XMPData::ReadKeyWords() {
    mKeyWords = mHandles ? ItemsOf(mHandles->xmp, kSubject) : std::vector<std::string>();
}

void XMPData::AddKeyword(const std::string& name) {
    RequireOpen();
    mHandles->Make(kSubject, [name](XmpPtr xmp) { AppendItem(xmp, kSubject, name); });
}

void XMPData::AddHierarchicalKeyword(const std::string& path) {
    RequireOpen();
    mHandles->Make(kHierarchicalSubject, [path](XmpPtr xmp) { AppendItem(xmp, kHierarchicalSubject, path); });
}

void XMPData::DeleteKeyword(const std::string& name) {
    RequireOpen();
    mHandles->Make(kSubject, [name](XmpPtr xmp) { DeleteKeywordItems(xmp, name); });
    ReadKeyWords();
}

void XMPData::ClearManagedKeywords(const std::vector<std::string>& catalogue) {
    RequireOpen();
    mHandles->Make(kSubject, [catalogue](XmpPtr xmp) {
        for (const auto& name : catalogue)
            DeleteKeywordItems(xmp, name);
    });
    ReadKeyWords();
}

void XMPData::WriteKeywords(const std::vector<std::string>& keywords,
                            const std::vector<std::string>& catalogue) {
    RequireOpen();
    mHandles->Make(kSubject, [keywords, catalogue](XmpPtr xmp) {
        for (const auto& name : catalogue)
            DeleteKeywordItems(xmp, name);
        const auto kept = ItemsOf(xmp, kSubject);
        std::set<std::string, LessIgnoringCase> present(kept.begin(), kept.end());
        for (const auto& name : keywords)
            if (present.insert(name).second)
                AppendItem(xmp, kSubject, name);
    });
    ReadKeyWords();
}

void XMPData::Save() {
    RequireOpen();
    try {
        std::vector<std::string> packets;
        if (mHandles->originals.empty()) {
            // A first packet: there is nothing in the file for it to keep.
            XmpStringPtr packet = xmp_string_new();
            const bool serialised = xmp_serialize(mHandles->xmp, packet, 0, 0);
            packets.push_back(serialised ? Text(packet) : std::string());
            xmp_string_free(packet);
            if (!serialised)
                Fail(CannotWrite(mPath));
        }
        for (std::size_t i = 0; i < mHandles->originals.size(); ++i) {
            XmpPtr original = mHandles->originals[i].get();
            const OwnedXmp adopted =
                i == 0 ? nullptr : Adopted(mHandles->packets[i], original, mHandles->changes);
            packets.push_back(
                Rewritten(mHandles->packets[i], original, i == 0 ? mHandles->xmp : adopted.get(), mPath));
        }
        const auto segments = ReadJPEGSegments(mOriginal);
        if (!segments)
            throw std::runtime_error(mPath.string() + " does not hold JPEG data");
        WriteInPlace(WithXmpPackets(mOriginal, *segments, packets));
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

void XMPData::WriteInPlace(const std::string& updated) {
    const auto& original = mOriginal;
    const int fd = mFile.Descriptor();
    // The file may have been changed or swapped for something else while it was open.
    struct stat now {
    }, named{};
    if (::fstat(fd, &now) != 0 || static_cast<std::uint64_t>(now.st_size) != original.size() ||
        ::lstat(mPath.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_dev != now.st_dev ||
        named.st_ino != now.st_ino)
        throw std::runtime_error(CannotWrite(mPath) + ": another program changed it meanwhile");
    if (original == updated)
        return;
    const auto entry = XmpWriteJournal::Make(std::filesystem::absolute(mPath).lexically_normal(), mDevice,
                                             mInode, original, updated);
    std::optional<XmpWriteJournal::Slot> slot;
    try {
        slot.emplace();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(CannotWrite(mPath) + ": " + e.what());
    }
    if (!slot->Hold(entry)) {
        const int error = errno;
        if (error == ENOSPC || error == EDQUOT)
            throw std::runtime_error(CannotWrite(mPath) + ": the disk of the program's own data is full");
        throw std::runtime_error(CannotWrite(mPath) + ": what it overwrites cannot be kept (" +
                                 std::strerror(error) + ")");
    }
    if (!XmpWriteJournal::Apply(fd, entry, *mPictureEnd)) {
        const int error = errno;
        // What was overwritten goes back at once; when even that fails, the journal stays and
        // the next start, or the next write of this photograph, puts it back.
        const auto outcome = XmpWriteJournal::PutBack(fd, entry);
        if (outcome == XmpWriteJournal::Outcome::PutBack || outcome == XmpWriteJournal::Outcome::Untouched)
            slot->Clear();
        throw std::runtime_error(WriteFailure(mPath, error));
    }
    slot->Clear();
}

void XMPData::Close() {
    mHandles.reset();
    mOriginal.clear();
    mPictureEnd.reset();
    mOpen = false;
    mFile = FileHandle();
    mWriterLock.reset();
}

} // namespace ImageHelper
