#include "core/types/MultiPartRequestBuilder.h"

#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "core/types/TextCompare.h"
#include "platform/Base64.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace GlobalDefs {
namespace {

constexpr const char* kCrLf = "\r\n";

std::string ReadWhole(const platform::FolderItem& file) {
    std::ifstream stream(file.NativePath(), std::ios::binary);
    if (file.IsFolder() || !stream.is_open())
        throw FException("Unable to open the upload file " + file.Name());
    try {
        std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        if (!stream.bad())
            return bytes;
    } catch (const std::ios_base::failure&) {
    }
    throw FException("Unable to read the upload file " + file.Name());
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
    std::vector<std::string> parts;
    for (const auto& file : Files) {
        if (!file.Exists())
            continue;
        const std::string content = DecodedContent(file);
        std::string part = "Content-Disposition: form-data; name=\"file\"; filename=\"" +
                           Extensions::EncodeURLComponent(file.Name()) + "\"" + kCrLf;
        part += std::string("Content-Type: image/jpeg") + kCrLf;
        part += "Content-Length: " + std::to_string(content.size()) + kCrLf;
        part += std::string("Content-Transfer-Encoding: binary") + kCrLf;
        part += kCrLf;
        part += content;
        part += kCrLf;
        parts.push_back(std::move(part));
    }
    for (const auto& [name, value] : FormFields)
        parts.push_back("Content-Disposition: form-data; name=\"" + name + "\"" + kCrLf + kCrLf + value +
                        kCrLf);

    // A boundary that occurs inside a part would end that part early at the receiver.
    const auto occursInParts = [&](const std::string& boundary) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const std::string& part) { return part.find(boundary) != std::string::npos; });
    };
    std::string boundary = Boundary;
    while (occursInParts(boundary))
        boundary = NewBoundary();
    Boundary = boundary;

    std::string body = "--" + boundary + kCrLf;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        body += parts[i];
        body += "--" + boundary + (i + 1 == parts.size() ? "--" : "") + kCrLf;
    }
    return body;
}

} // namespace GlobalDefs
