#include "imaging/helpers/XMPData.h"

#include "core/files/Extensions.h"
#include "core/types/TextCompare.h"

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImageHelper {

namespace {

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

// A private copy of the file beside it, with the file's permissions.
std::filesystem::path CopyBeside(const std::filesystem::path& path) {
    // The toolkit picks its file handler by the extension, so the copy keeps it.
    const std::string extension = path.extension().string();
    std::string pattern =
        (path.parent_path() / Extensions::HiddenName(path.stem().string(), ".xmp-XXXXXX" + extension))
            .string();
    const int out = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
    if (out < 0)
        throw std::runtime_error("Cannot create a temporary file beside " + path.string() + ": " +
                                 std::strerror(errno));
    const int in = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = in >= 0;
    struct stat info {};
    if (ok && ::fstat(in, &info) == 0)
        ::fchmod(out, info.st_mode & 07777);
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0 || ::write(out, buffer, static_cast<std::size_t>(n)) != n)
            ok = false;
    }
    const int savedErrno = errno;
    if (in >= 0)
        ::close(in);
    ::close(out);
    if (!ok) {
        ::unlink(pattern.c_str());
        throw std::runtime_error("Cannot copy " + path.string() + ": " + std::strerror(savedErrno));
    }
    return pattern;
}

} // namespace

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
    std::int32_t rating = 0;
    if (xmp_get_property_int32(xmp, NS_XAP, "Rating", &rating, nullptr))
        mRating = rating;
    XmpStringPtr value = xmp_string_new();
    if (xmp_get_property(xmp, NS_XAP, "Label", value, nullptr))
        mLabel = Text(value);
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
    mTemporary = CopyBeside(mPath);
    mHandles = std::make_unique<Handles>();
    mHandles->file = xmp_files_open_new(mTemporary.c_str(), XMP_OPEN_FORUPDATE);
    if (!mHandles->file) {
        Close();
        Fail("Cannot open the metadata of " + mPath.string() + " for writing");
    }
    mHandles->xmp = xmp_files_get_new_xmp(mHandles->file);
    if (!mHandles->xmp)
        mHandles->xmp = xmp_new_empty();
    ReadFields();
}

void XMPData::SetRating(std::int32_t rating) {
    mRating = rating;
    if (mHandles && !xmp_set_property_int32(mHandles->xmp, NS_XAP, "Rating", rating, 0))
        Fail("Cannot set the rating");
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
    if (!mHandles)
        throw std::runtime_error("The metadata of " + mPath.string() + " is not open for writing");
    if (!xmp_append_array_item(mHandles->xmp, NS_DC, "subject", XMP_PROP_ARRAY_IS_UNORDERED, name.c_str(), 0))
        Fail("Cannot write the keywords");
}

void XMPData::DeleteKeyword(const std::string& name) {
    if (!mHandles)
        throw std::runtime_error("The metadata of " + mPath.string() + " is not open for writing");
    for (std::size_t i = 0; i < mKeyWords.size(); ++i) {
        if (!EqualsIgnoringCase(mKeyWords[i], name))
            continue;
        if (!xmp_delete_property(mHandles->xmp, NS_DC, ("subject[" + std::to_string(i + 1) + "]").c_str()))
            Fail("Cannot remove the keyword " + name);
        ReadKeyWords();
        return;
    }
}

void XMPData::ClearManagedKeywords(const std::vector<std::string>& catalogue) {
    for (const auto& name : catalogue)
        DeleteKeyword(name);
}

void XMPData::WriteKeywords(const std::vector<std::string>& keywords,
                            const std::vector<std::string>& catalogue) {
    ClearManagedKeywords(catalogue);
    // Names are looked for among what the file kept, not among the ones added here: two keywords
    // of one name are both written.
    const std::vector<std::string> kept = mKeyWords;
    for (const auto& name : keywords) {
        const bool present = std::any_of(kept.begin(), kept.end(), [&](const std::string& item) {
            return EqualsIgnoringCase(item, name);
        });
        if (!present)
            AddKeyword(name);
    }
    ReadKeyWords();
}

void XMPData::Save() {
    if (!mHandles)
        throw std::runtime_error("The metadata of " + mPath.string() + " is not open for writing");
    if (!xmp_files_can_put_xmp(mHandles->file, mHandles->xmp) ||
        !xmp_files_put_xmp(mHandles->file, mHandles->xmp)) {
        Close();
        Fail("Cannot write the metadata into " + mPath.string());
    }
    const bool closed = xmp_files_close(mHandles->file, XMP_CLOSE_NOOPTION);
    xmp_files_free(mHandles->file);
    mHandles->file = nullptr;
    mHandles.reset();
    if (!closed) {
        Close();
        Fail("Cannot write the metadata into " + mPath.string());
    }
    const int fd = ::open(mTemporary.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    // The file may have been swapped for something else while it was open: check again.
    try {
        CheckWritableKind(mPath);
    } catch (...) {
        Close();
        throw;
    }
    if (!synced || ::rename(mTemporary.c_str(), mPath.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        Close();
        throw std::runtime_error("Cannot replace " + mPath.string() + ": " + reason);
    }
    mTemporary.clear();
}

void XMPData::Close() {
    mHandles.reset();
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        mTemporary.clear();
    }
}

} // namespace ImageHelper
