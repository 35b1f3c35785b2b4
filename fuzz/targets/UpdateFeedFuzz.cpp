// The software-update description as the update check reads it: any text from the feed either
// gives an offer with a release named or is refused with a reason for the log; the release
// compares with the running one one way only, and the installer's address makes one visible file
// name.
#include "FuzzSupport.h"

#include "core/types/FException.h"
#include "online/update/SimpleUpdater.h"
#include "online/update/VersionHelper.h"
#include "platform/FolderItem.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    SimpleUpdater::Offer offer;
    try {
        offer = SimpleUpdater::ReadOffer(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const FException& e) {
        FUZZ_CHECK(!e.Message().empty());
        return 0;
    }
    FUZZ_CHECK(!offer.Version.empty());
    for (const std::string_view running : {"7.0.1", "7.2", "0"}) {
        FUZZ_CHECK(!(VersionHelper::IsOlderVersion(running, offer.Version) &&
                     VersionHelper::IsOlderVersion(offer.Version, running)));
        FUZZ_CHECK(!VersionHelper::IsOlderVersion(offer.LastSupported, offer.LastSupported));
    }
    const std::string name = SimpleUpdater::InstallerName(offer.Url);
    FUZZ_CHECK(platform::FolderItem::IsSingleComponent(name) && name.size() >= 5);
    return 0;
}
