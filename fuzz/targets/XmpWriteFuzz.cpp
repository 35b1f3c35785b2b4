// Writing a rating and keywords into any file taken for a JPEG, then reading them back. A write
// changes the XMP segment alone (every other segment, the scan and what follows it stay byte for
// byte) and reads back as written; a refused write leaves the file as it was.
#include "FuzzSupport.h"

#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/JPEGSegments.h"
#include "imaging/helpers/XMPData.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's parts other than its XMP packet: each other segment, then all from the scan on.
std::vector<std::string_view> PartsButXmp(std::string_view bytes) {
    std::vector<std::string_view> parts;
    const auto segments = ImageHelper::ReadJPEGSegments(bytes);
    FUZZ_CHECK(segments.has_value());
    std::size_t end = 2;
    for (const auto& segment : *segments) {
        end = segment.End;
        if (segment.Marker == ImageHelper::kJPEGMarkerAPP1 &&
            segment.Body.substr(0, ImageHelper::kXmpHeader.size()) == ImageHelper::kXmpHeader)
            continue;
        parts.push_back(bytes.substr(segment.Start, segment.End - segment.Start));
    }
    parts.push_back(bytes.substr(end));
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const std::string before(reinterpret_cast<const char*>(data), size);
    const fuzzsupport::InputFile file(data, size, ".jpg");
    try {
        ImageHelper::XMPData xmp(file.Path());
        xmp.Open();
        xmp.SetRating(3);
        xmp.WriteKeywords({"Beach", "Dusk"}, {"Beach", "Family"});
        xmp.Save();
    } catch (const std::runtime_error&) {
        FUZZ_CHECK(Contents(file.Path()) == before);
        return 0;
    }
    const std::string after = Contents(file.Path());
    FUZZ_CHECK(PartsButXmp(after) == PartsButXmp(before));

    // The packet as the file's markers hold it has what was written.
    const auto header = ImageHelper::ParseJPEGHeader(after);
    if (header) {
        ImageHelper::XMPData packet(file.Path());
        packet.ReadPacket(header->XMPData);
        FUZZ_CHECK(packet.Rating() == 3);
        const auto& keywords = packet.KeyWords();
        FUZZ_CHECK(std::count(keywords.begin(), keywords.end(), "Dusk") >= 1);
        FUZZ_CHECK(std::find(keywords.begin(), keywords.end(), "Beach") != keywords.end());
    }
    return 0;
}
