// The lenient JSON reader of large replies, with its progress reports.
#include "FuzzSupport.h"

#include "core/types/FException.h"
#include "online/service/RawJSONParser.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::int64_t lastPosition = 0;
    RawJSONParser::JSONParser parser;
    parser.UpdateCB = [&](std::int64_t position, std::int64_t total) {
        // Positions count characters from 1 and only move forward.
        FUZZ_CHECK(position >= 1 && position <= total && total <= static_cast<std::int64_t>(size));
        FUZZ_CHECK(position > lastPosition);
        lastPosition = position;
    };
    try {
        const auto root = parser.Parse(text);
        if (root)
            FUZZ_CHECK(root->IsObject() || root->IsArray());
    } catch (const FException&) {
        // Malformed structure is reported as a parse error.
    }
    FUZZ_CHECK(parser.Index() >= 1 && parser.Index() <= parser.TotalLen() + 1);
    return 0;
}
