#include "looks/drawing/BranderLookServices.h"

#include "persistence/settings/BranderRecords.h"
#include "ui/assets/BrandPictures.h"

namespace BranderLookServices {

void Register() {
    BranderLook::SetDefaultLogoSource([] { return AssetLibrary::ZudodaduLogoWhite(); });
}

} // namespace BranderLookServices
