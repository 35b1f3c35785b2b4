#include "online/MultiPartRequestBuilder.h"

#include "core/types/Guid.h"
#include "platform/Encoding.h"
#include "platform/HTTPSecureSocket.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace GlobalDefs {
namespace {

constexpr std::size_t kChunk = 48 * 1024;

std::string NewBoundary() {
    return "OrvixFormData" + Guid::RandomString(24, true, true, true, false);
}

// Reads a Base64 file decoded, chunk by chunk.
class DecodedFile {
public:
    explicit DecodedFile(const std::filesystem::path& path) : mIn(path, std::ios::binary) {
        if (!mIn)
            throw std::runtime_error("cannot read " + path.string());
    }
    // Appends the next decoded bytes; false at the end.
    bool Next(std::string& out) {
        if (mEnded)
            return false;
        std::string text(kChunk, '\0');
        mIn.read(text.data(), std::streamsize(text.size()));
        text.resize(std::size_t(mIn.gcount()));
        if (mIn.bad())
            throw std::runtime_error("cannot read a file of the form");
        mDecoder.Feed(text, out);
        if (text.empty() || mIn.eof()) {
            mDecoder.Finish(out);
            mEnded = true;
        }
        return true;
    }

private:
    std::ifstream mIn;
    platform::Base64Decoder mDecoder;
    bool mEnded = false;
};

struct Segment {
    std::string text;
    std::filesystem::path file; // decoded file content when not empty
    std::uint64_t size = 0;
};

class FormBody final : public platform::IRequestBody {
public:
    explicit FormBody(std::vector<Segment> segments) : mSegments(std::move(segments)) {
        for (const auto& segment : mSegments)
            mSize += segment.size;
    }

    std::uint64_t Size() const override { return mSize; }

    std::size_t Read(char* buffer, std::size_t capacity) override {
        while (mPending.size() - mPendingAt == 0) {
            mPending.clear();
            mPendingAt = 0;
            if (mFile) {
                if (!mFile->Next(mPending))
                    mFile.reset();
                continue;
            }
            if (mNext == mSegments.size())
                return 0;
            const Segment& segment = mSegments[mNext++];
            if (segment.file.empty())
                mPending = segment.text;
            else
                mFile = std::make_unique<DecodedFile>(segment.file);
        }
        const std::size_t count = std::min(capacity, mPending.size() - mPendingAt);
        std::copy_n(mPending.data() + mPendingAt, count, buffer);
        mPendingAt += count;
        return count;
    }

private:
    std::vector<Segment> mSegments;
    std::uint64_t mSize = 0;
    std::size_t mNext = 0;
    std::unique_ptr<DecodedFile> mFile;
    std::string mPending;
    std::size_t mPendingAt = 0;
};

// The decoded size of a file, and whether the boundary occurs in its content.
std::pair<std::uint64_t, bool> ScanFile(const std::filesystem::path& path, const std::string& boundary) {
    DecodedFile file(path);
    std::uint64_t size = 0;
    std::string window;
    std::string chunk;
    bool found = false;
    while (file.Next(chunk)) {
        size += chunk.size();
        window += chunk;
        chunk.clear();
        if (window.find(boundary) != std::string::npos)
            found = true;
        if (window.size() > boundary.size())
            window.erase(0, window.size() - boundary.size());
    }
    return {size, found};
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace

MultiPartRequestBuilder::MultiPartRequestBuilder() : mBoundary(NewBoundary()) {}

void MultiPartRequestBuilder::SetFormField(const std::string& name, const std::string& value) {
    for (auto& field : mFormFields)
        if (field.first == name) {
            field.second = value;
            return;
        }
    mFormFields.emplace_back(name, value);
}

std::shared_ptr<platform::IRequestBody> MultiPartRequestBuilder::BuildForm() {
    std::vector<std::pair<std::filesystem::path, std::uint64_t>> files;
    for (;;) {
        files.clear();
        bool clash = std::any_of(mFormFields.begin(), mFormFields.end(), [&](const auto& field) {
            return field.first.find(mBoundary) != std::string::npos ||
                   field.second.find(mBoundary) != std::string::npos;
        });
        for (const auto& path : Files) {
            if (clash || !Exists(path))
                continue;
            const auto [size, found] = ScanFile(path, mBoundary);
            clash = found;
            files.emplace_back(path, size);
        }
        if (!clash)
            break;
        mBoundary = NewBoundary();
    }

    std::vector<Segment> segments;
    const std::string delimiter = "--" + mBoundary;
    std::string text = delimiter + "\r\n";
    const std::size_t partCount = files.size() + mFormFields.size();
    std::size_t part = 0;
    auto closePart = [&] {
        ++part;
        text += "\r\n" + delimiter + (part == partCount ? "--\r\n" : "\r\n");
    };
    for (const auto& [path, size] : files) {
        text += "Content-Disposition: form-data; name=\"file\"; filename=\"" +
                platform::EncodeURLComponent(path.filename().string()) + "\"\r\n";
        text += "Content-Type: image/jpeg\r\n";
        text += "Content-Length: " + std::to_string(size) + "\r\n";
        text += "Content-Transfer-Encoding: binary\r\n\r\n";
        segments.push_back({std::move(text), {}, 0});
        segments.back().size = segments.back().text.size();
        text.clear();
        segments.push_back({{}, path, size});
        closePart();
    }
    for (const auto& [name, value] : mFormFields) {
        text += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
        closePart();
    }
    if (partCount == 0)
        text = delimiter + "--\r\n";
    segments.push_back({text, {}, text.size()});
    return std::make_shared<FormBody>(std::move(segments));
}

std::string MultiPartRequestBuilder::BuildFormText() {
    const auto body = BuildForm();
    std::string text;
    text.reserve(std::size_t(body->Size()));
    char buffer[16384];
    while (const std::size_t got = body->Read(buffer, sizeof buffer))
        text.append(buffer, got);
    return text;
}

} // namespace GlobalDefs
