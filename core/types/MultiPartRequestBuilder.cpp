#include "core/types/MultiPartRequestBuilder.h"

#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "core/types/TextCompare.h"
#include "platform/Base64.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace GlobalDefs {
namespace {

constexpr const char* kCrLf = "\r\n";

std::string ReadWhole(const platform::FolderItem& file) {
    std::ifstream stream(file.NativePath(), std::ios::binary);
    if (file.IsFolder() || !stream.is_open())
        throw FException("Unable to open the upload file " + file.Name());
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(file.Length(), 0)), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (stream.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw FException("Unable to read the upload file " + file.Name());
    return bytes;
}

std::string DecodedContent(const platform::FolderItem& file) {
    std::string text = ReadWhole(file);
    // A line break after the text is not part of it.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    auto content = platform::Base64Decode(text);
    if (!content)
        throw FException("The upload file " + file.Name() + " does not hold Base64 text");
    return std::move(*content);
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

std::string MultiPartRequestBuilder::BuildForm() {
    struct FilePart {
        std::string header;
        std::string content;
    };
    std::vector<FilePart> files;
    for (const auto& file : Files) {
        if (!file.Exists())
            continue;
        std::string content = DecodedContent(file);
        std::string header = "Content-Disposition: form-data; name=\"file\"; filename=\"" +
                             Extensions::EncodeURLComponent(file.Name()) + "\"" + kCrLf;
        header += std::string("Content-Type: image/jpeg") + kCrLf;
        header += "Content-Length: " + std::to_string(content.size()) + kCrLf;
        header += std::string("Content-Transfer-Encoding: binary") + kCrLf;
        header += kCrLf;
        files.push_back({std::move(header), std::move(content)});
    }
    std::vector<std::string> fields;
    for (const auto& [name, value] : FormFields)
        fields.push_back("Content-Disposition: form-data; name=\"" + name + "\"" + kCrLf + kCrLf + value);

    // A boundary that occurs inside a part would end that part early at the receiver.
    const auto occurs = [&](const std::string& boundary) {
        const auto in = [&](const std::string& text) { return text.find(boundary) != std::string::npos; };
        return std::any_of(files.begin(), files.end(),
                           [&](const FilePart& part) { return in(part.header) || in(part.content); }) ||
               std::any_of(fields.begin(), fields.end(), in);
    };
    std::string boundary = Boundary;
    while (occurs(boundary))
        boundary = NewBoundary();
    Boundary = boundary;

    const std::size_t partCount = files.size() + fields.size();
    std::size_t size = boundary.size() + 8 * (partCount + 1);
    for (const auto& part : files)
        size += part.header.size() + part.content.size() + boundary.size();
    for (const auto& field : fields)
        size += field.size() + boundary.size();
    std::string body;
    body.reserve(size);
    body += "--" + boundary + kCrLf;
    std::size_t written = 0;
    const auto endPart = [&] {
        body += kCrLf;
        body += "--" + boundary + (++written == partCount ? "--" : "") + kCrLf;
    };
    for (const auto& part : files) {
        body += part.header;
        body += part.content;
        endPart();
    }
    for (const auto& field : fields) {
        body += field;
        endPart();
    }
    return body;
}

} // namespace GlobalDefs
