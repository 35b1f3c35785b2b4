#include "imaging/helpers/XMPData.h"

#include "core/files/Extensions.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/JPEGSegments.h"

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImageHelper {

namespace {

constexpr std::size_t kMaxSegmentLength = 0xFFFF; // the length field counts itself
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

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + " (XMP error " + std::to_string(xmp_get_error()) + ")");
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

// The whole file, not followed through a link.
std::string ReadWhole(const std::filesystem::path& path) {
    const int in = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        throw std::runtime_error("Cannot read " + path.string() + ": " + std::strerror(errno));
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            const int savedErrno = errno;
            ::close(in);
            throw std::runtime_error("Cannot read " + path.string() + ": " + std::strerror(savedErrno));
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    return bytes;
}

// Replaces the content of the file at `path` by `bytes` and makes it durable.
void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
    const int out = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    bool ok = out >= 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(out, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    ok = ok && ::fsync(out) == 0;
    const int savedErrno = errno;
    if (out >= 0)
        ::close(out);
    if (!ok)
        throw std::runtime_error("Cannot write " + path.string() + ": " + std::strerror(savedErrno));
}

// A private copy of the file's bytes beside it, with the file's permissions.
std::filesystem::path CopyBeside(const std::filesystem::path& path, const std::string& bytes) {
    const std::string extension = path.extension().string();
    std::string pattern =
        (path.parent_path() / Extensions::HiddenName(path.stem().string(), ".xmp-XXXXXX" + extension))
            .string();
    const int out = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
    if (out < 0)
        throw std::runtime_error("Cannot create a temporary file beside " + path.string() + ": " +
                                 std::strerror(errno));
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        ::fchmod(out, info.st_mode & 07777);
    ::close(out);
    try {
        WriteWhole(pattern, bytes);
    } catch (...) {
        ::unlink(pattern.c_str());
        throw;
    }
    return pattern;
}

// The file's bytes with its XMP segment replaced by one holding `packet` (or, in a file without
// one, a new segment after the leading JFIF and EXIF segments, where XMP is usually found).
// Every other byte stays as it was.
std::string WithXmpPacket(const std::string& file, const std::vector<JPEGSegment>& segments,
                          std::string_view packet) {
    const std::size_t length = 2 + kXmpHeader.size() + packet.size();
    if (length > kMaxSegmentLength)
        throw std::runtime_error("The metadata is too large for one JPEG segment (" + std::to_string(length) +
                                 " bytes)");
    std::size_t from = 2; // after the start-of-image marker
    std::size_t to = from;
    if (const JPEGSegment* old = FindAPP1(segments, kXmpHeader)) {
        from = old->Start;
        to = old->End;
    } else {
        for (const auto& segment : segments) {
            if (segment.Marker != kJPEGMarkerAPP0 && segment.Marker != kJPEGMarkerAPP1)
                break;
            from = to = segment.End;
        }
    }
    std::string result = file.substr(0, from);
    result += '\xFF';
    result += static_cast<char>(kJPEGMarkerAPP1);
    result += static_cast<char>(length >> 8);
    result += static_cast<char>(length & 0xFF);
    result += kXmpHeader;
    result += packet;
    result.append(file, to);
    return result;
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
    XmpFilePtr file = nullptr;
    XmpPtr xmp = nullptr;
    ~Handles() {
        if (xmp)
            xmp_free(xmp);
        if (file) {
            xmp_files_close(file, XMP_CLOSE_NOOPTION);
            xmp_files_free(file);
        }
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
    ReadKeyWords();
    for (int i = 1; xmp_get_array_item(xmp, NS_LIGHTROOM, "hierarchicalSubject", i, value, nullptr); ++i)
        mHierarchicalKeyWords.push_back(Text(value));
    xmp_string_free(value);
}

void XMPData::ReadFile() {
    Close();
    EnsureToolkit();
    struct stat info {};
    if (::stat(mPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw std::runtime_error(mPath.string() + " is not a readable file");
    mHandles = std::make_unique<Handles>();
    mHandles->file = xmp_files_open_new(mPath.c_str(), XmpOpenFileOptions(XMP_OPEN_READ | XMP_OPEN_ONLYXMP));
    if (!mHandles->file) {
        mHandles.reset();
        Fail("Cannot open the metadata of " + mPath.string());
    }
    mHandles->xmp = xmp_files_get_new_xmp(mHandles->file);
    if (!mHandles->xmp)
        mHandles->xmp = xmp_new_empty(); // a file without XMP has no rating and no keywords
    ReadFields();
    mHandles.reset();
}

void XMPData::ReadPacket(std::string_view packet) {
    Close();
    EnsureToolkit();
    mHandles = std::make_unique<Handles>();
    mHandles->xmp = xmp_new_empty();
    if (!packet.empty() && !xmp_parse(mHandles->xmp, packet.data(), packet.size())) {
        mHandles.reset();
        Fail("Cannot read the metadata of " + mPath.string());
    }
    ReadFields();
    mHandles.reset();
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

void XMPData::OpenLocked() {
    // The toolkit's own file writing also rewrites the EXIF and IPTC blocks from the XMP (and
    // spoils EXIF dates on the way); the packet is read and written here, in its segment alone.
    mOriginal = ReadWhole(mPath);
    const auto segments = ReadJPEGSegments(mOriginal);
    if (!segments)
        throw std::runtime_error(mPath.string() + " does not hold JPEG data");
    mTemporary = CopyBeside(mPath, mOriginal);
    mHandles = std::make_unique<Handles>();
    mHandles->xmp = xmp_new_empty();
    if (const JPEGSegment* xmp = FindAPP1(*segments, kXmpHeader)) {
        const auto packet = xmp->Body.substr(kXmpHeader.size());
        if (!xmp_parse(mHandles->xmp, packet.data(), packet.size()))
            Fail("Cannot read the metadata of " + mPath.string());
    }
    ReadFields();
}

void XMPData::RequireOpen() const {
    if (!mHandles || mTemporary.empty())
        throw std::runtime_error("The metadata of " + mPath.string() + " is not open for writing");
}

void XMPData::SetRating(std::int32_t rating) {
    RequireOpen();
    mRating = rating;
    if (!xmp_set_property_int32(mHandles->xmp, NS_XAP, "Rating", rating, 0))
        Fail("Cannot set the rating");
}

void XMPData::SetLabel(const std::string& label) {
    RequireOpen();
    mLabel = label;
    if (!xmp_set_property(mHandles->xmp, NS_XAP, "Label", label.c_str(), 0))
        Fail("Cannot set the label");
}

void XMPData::ReadKeyWords() {
    mKeyWords.clear();
    if (!mHandles)
        return;
    XmpStringPtr value = xmp_string_new();
    for (int i = 1; xmp_get_array_item(mHandles->xmp, NS_DC, "subject", i, value, nullptr); ++i)
        mKeyWords.push_back(Text(value));
    xmp_string_free(value);
}

void XMPData::AddKeyword(const std::string& name) {
    RequireOpen();
    if (!xmp_append_array_item(mHandles->xmp, NS_DC, "subject", XMP_PROP_ARRAY_IS_UNORDERED, name.c_str(), 0))
        Fail("Cannot write the keywords");
}

void XMPData::AddHierarchicalKeyword(const std::string& path) {
    RequireOpen();
    if (!xmp_append_array_item(mHandles->xmp, NS_LIGHTROOM, "hierarchicalSubject",
                               XMP_PROP_ARRAY_IS_UNORDERED, path.c_str(), 0))
        Fail("Cannot write the hierarchical keywords");
}

void XMPData::DeleteKeyword(const std::string& name) {
    RequireOpen();
    // From the last item down, so that the numbers of the items still to look at stay valid.
    bool deleted = false;
    for (std::size_t i = mKeyWords.size(); i-- > 0;) {
        if (!EqualsIgnoringCase(mKeyWords[i], name))
            continue;
        if (!xmp_delete_property(mHandles->xmp, NS_DC, ("subject[" + std::to_string(i + 1) + "]").c_str()))
            Fail("Cannot remove the keyword " + name);
        deleted = true;
    }
    if (deleted)
        ReadKeyWords();
}

void XMPData::ClearManagedKeywords(const std::vector<std::string>& catalogue) {
    for (const auto& name : catalogue)
        DeleteKeyword(name);
}

void XMPData::WriteKeywords(const std::vector<std::string>& keywords,
                            const std::vector<std::string>& catalogue) {
    ClearManagedKeywords(catalogue);
    std::set<std::string, LessIgnoringCase> present(mKeyWords.begin(), mKeyWords.end());
    for (const auto& name : keywords)
        if (present.insert(name).second)
            AddKeyword(name);
    ReadKeyWords();
}

void XMPData::Save() {
    RequireOpen();
    XmpStringPtr packet = xmp_string_new();
    const bool serialised = xmp_serialize(mHandles->xmp, packet, 0, 0);
    const std::string text = serialised ? Text(packet) : std::string();
    xmp_string_free(packet);
    if (!serialised) {
        Close();
        Fail("Cannot write the metadata into " + mPath.string());
    }
    try {
        const auto segments = ReadJPEGSegments(mOriginal);
        if (!segments)
            throw std::runtime_error(mPath.string() + " does not hold JPEG data");
        WriteWhole(mTemporary, WithXmpPacket(mOriginal, *segments, text));
        // The file may have been swapped for something else while it was open: check again.
        CheckWritableKind(mPath);
    } catch (...) {
        Close();
        throw;
    }
    if (::rename(mTemporary.c_str(), mPath.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        Close();
        throw std::runtime_error("Cannot replace " + mPath.string() + ": " + reason);
    }
    mTemporary.clear();
    Close();
}

void XMPData::Close() {
    mHandles.reset();
    mOriginal.clear();
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        mTemporary.clear();
    }
    mWriterLock.reset();
}

} // namespace ImageHelper
