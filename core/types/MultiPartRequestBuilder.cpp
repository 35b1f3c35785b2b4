#include "core/types/MultiPartRequestBuilder.h"

#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "core/types/TextCompare.h"
#include "platform/Encoding.h"
#include "platform/RequestBody.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace GlobalDefs {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kChunk = 48 * 1024;

// A page file's content, decoded chunk by chunk.
class DecodedFile {
public:
    explicit DecodedFile(const platform::FolderItem& file) : mFile(file) {
        if (!file.IsFolder())
            mStream.open(file.NativePath(), std::ios::binary);
        if (!mStream.is_open())
            throw FException("Unable to open the upload file " + file.Name());
    }

    // Appends the next decoded bytes to `out`; false at the end.
    bool Next(std::string& out) {
        if (mEnded)
            return false;
        mText.resize(kChunk);
        mStream.read(mText.data(), static_cast<std::streamsize>(mText.size()));
        mText.resize(static_cast<std::size_t>(mStream.gcount()));
        if (mStream.bad() || (mText.empty() && !mStream.eof()))
            throw FException("Unable to read the upload file " + mFile.Name());
        bool valid = mDecoder.Feed(mText, out);
        if (mStream.eof()) {
            valid = valid && mDecoder.Finish(out);
            mEnded = true;
        }
        if (!valid)
            throw FException("The upload file " + mFile.Name() + " does not hold Base64 text");
        return true;
    }

private:
    platform::FolderItem mFile;
    std::ifstream mStream;
    std::string mText;
    platform::Base64Decoder mDecoder;
    bool mEnded = false;
};

struct FilePart {
    platform::FolderItem file;
    std::string header;
    std::uint64_t size = 0; // decoded bytes
};

// A piece of the body: fixed text, or the decoded content of a file.
struct Segment {
    std::string text;
    const FilePart* file = nullptr;
};

class FormBody final : public platform::IRequestBody {
public:
    FormBody(std::vector<FilePart> files, std::vector<std::string> fields, const std::string& boundary)
        : mFiles(std::move(files)) {
        const std::size_t partCount = mFiles.size() + fields.size();
        std::string text = "--" + boundary + kCrLf;
        std::size_t written = 0;
        const auto endPart = [&] {
            text += kCrLf;
            text += "--" + boundary + (++written == partCount ? "--" : "") + kCrLf;
        };
        for (const auto& part : mFiles) {
            text += part.header;
            mSegments.push_back({std::move(text), nullptr});
            mSegments.push_back({{}, &part});
            text.clear();
            endPart();
        }
        for (const auto& field : fields) {
            text += field;
            endPart();
        }
        mSegments.push_back({std::move(text), nullptr});
        for (const auto& segment : mSegments)
            mSize += segment.file ? segment.file->size : segment.text.size();
    }

    std::uint64_t Size() const override { return mSize; }

    std::size_t Read(char* buffer, std::size_t capacity) override {
        while (mPendingAt == mPending.size()) {
            mPending.clear();
            mPendingAt = 0;
            if (mFile) {
                if (mFile->Next(mPending)) {
                    mFileRead += mPending.size();
                    if (mFileRead > mFilePart->size)
                        Changed();
                } else {
                    if (mFileRead != mFilePart->size)
                        Changed();
                    mFile.reset();
                }
                continue;
            }
            if (mNext == mSegments.size())
                return 0;
            const Segment& segment = mSegments[mNext++];
            if (segment.file) {
                mFilePart = segment.file;
                mFileRead = 0;
                mFile = std::make_unique<DecodedFile>(segment.file->file);
            } else {
                mPending = segment.text;
            }
        }
        const std::size_t count = std::min(capacity, mPending.size() - mPendingAt);
        std::copy_n(mPending.data() + mPendingAt, count, buffer);
        mPendingAt += count;
        return count;
    }

private:
    // The announced Content-Length no longer holds.
    [[noreturn]] void Changed() const {
        throw FException("The upload file " + mFilePart->file.Name() + " changed while it was sent");
    }

    std::vector<FilePart> mFiles; // not resized after construction: segments point into it
    std::vector<Segment> mSegments;
    std::uint64_t mSize = 0;
    std::size_t mNext = 0;
    const FilePart* mFilePart = nullptr;
    std::unique_ptr<DecodedFile> mFile;
    std::uint64_t mFileRead = 0;
    std::string mPending;
    std::size_t mPendingAt = 0;
};

// Reads a file through: its decoded size, and which of the boundaries occur in its content.
std::uint64_t ScanFile(const platform::FolderItem& file, const std::vector<std::string>& boundaries,
                       std::vector<bool>& occurs) {
    DecodedFile content(file);
    std::size_t longest = 0;
    for (const auto& boundary : boundaries)
        longest = std::max(longest, boundary.size());
    std::uint64_t size = 0;
    std::string window; // the end of the previous chunk, so a boundary across chunks is found
    std::string chunk;
    while (content.Next(chunk)) {
        size += chunk.size();
        window += chunk;
        chunk.clear();
        for (std::size_t i = 0; i < boundaries.size(); ++i)
            if (!occurs[i] && window.find(boundaries[i]) != std::string::npos)
                occurs[i] = true;
        if (window.size() > longest)
            window.erase(0, window.size() - longest);
    }
    return size;
}

} // namespace

std::string MultiPartRequestBuilder::NewBoundary() {
    return kBoundaryPrefix + Guid::RandomString(24, true, true, true, false);
}

void MultiPartRequestBuilder::SetFormField(const std::string& name, std::string value) {
    const auto same = std::find_if(FormFields.begin(), FormFields.end(),
                                   [&](const auto& field) { return EqualsIgnoringCase(field.first, name); });
    if (same != FormFields.end())
        same->second = std::move(value);
    else
        FormFields.emplace_back(name, std::move(value));
}

void MultiPartRequestBuilder::SetFormField(const std::string& name, std::int32_t value) {
    SetFormField(name, std::to_string(value));
}

void MultiPartRequestBuilder::SetFormField(const std::string& name, std::int64_t value) {
    SetFormField(name, std::to_string(value));
}

void MultiPartRequestBuilder::SetFormField(const std::string& name, double value) {
    char text[400];
    const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    SetFormField(name, std::string(text, result.ptr));
}

std::shared_ptr<platform::IRequestBody> MultiPartRequestBuilder::BuildFormBody() {
    // A few boundaries to choose from, so one reading of the files finds one that fits
    // whenever the first does not.
    std::vector<std::string> boundaries = {Boundary};
    for (int i = 0; i < 3; ++i)
        boundaries.push_back(NewBoundary());

    for (;;) {
        std::vector<bool> occurs(boundaries.size(), false);
        const auto check = [&](const std::string& text) {
            for (std::size_t i = 0; i < boundaries.size(); ++i)
                if (!occurs[i] && text.find(boundaries[i]) != std::string::npos)
                    occurs[i] = true;
        };
        std::vector<FilePart> files;
        for (const auto& file : Files) {
            if (!file.Exists())
                continue;
            FilePart part{file, {}, ScanFile(file, boundaries, occurs)};
            part.header = "Content-Disposition: form-data; name=\"file\"; filename=\"" +
                          platform::EncodeURLComponent(file.Name()) + "\"" + kCrLf;
            part.header += std::string("Content-Type: image/jpeg") + kCrLf;
            part.header += "Content-Length: " + std::to_string(part.size) + kCrLf;
            part.header += std::string("Content-Transfer-Encoding: binary") + kCrLf;
            part.header += kCrLf;
            check(part.header);
            files.push_back(std::move(part));
        }
        std::vector<std::string> fields;
        for (const auto& [name, value] : FormFields) {
            fields.push_back("Content-Disposition: form-data; name=\"" + name + "\"" + kCrLf + kCrLf + value);
            check(fields.back());
        }

        // A boundary that occurs inside a part would end that part early at the receiver.
        const auto fits = std::find(occurs.begin(), occurs.end(), false);
        if (fits != occurs.end()) {
            Boundary = boundaries[static_cast<std::size_t>(fits - occurs.begin())];
            return std::make_shared<FormBody>(std::move(files), std::move(fields), Boundary);
        }
        for (auto& boundary : boundaries)
            boundary = NewBoundary();
    }
}

std::string MultiPartRequestBuilder::BuildForm() {
    const auto body = BuildFormBody();
    std::string text;
    text.reserve(static_cast<std::size_t>(body->Size()));
    char buffer[64 * 1024];
    while (const std::size_t got = body->Read(buffer, sizeof buffer))
        text.append(buffer, got);
    return text;
}

} // namespace GlobalDefs
