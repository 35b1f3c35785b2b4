// Reading the XMP rating, label and keywords of a file, which must leave the file as it was, and
// of any packet as a file's bytes hold it.
#include "FuzzSupport.h"

#include "imaging/helpers/XMPData.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const fuzzsupport::InputFile file(data, size, ".jpg");
    {
        ImageHelper::XMPData xmp(file.Path());
        try {
            xmp.ReadFile();
            for (const auto& keyword : xmp.KeyWords())
                FUZZ_CHECK(keyword.size() <= size);
            FUZZ_CHECK(xmp.Label().size() <= size);
        } catch (const std::runtime_error&) {
            // Not a JPEG, or metadata that cannot be read: reported to the caller.
        }
    }
    try {
        ImageHelper::XMPData packet(file.Path());
        packet.ReadPacket(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const auto& keyword : packet.KeyWords())
            FUZZ_CHECK(keyword.size() <= size);
    } catch (const std::runtime_error&) {
        // A packet that cannot be parsed: reported to the caller.
    }
    std::ifstream in(file.Path(), std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    FUZZ_CHECK(after == std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
