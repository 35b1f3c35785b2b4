#include "core/types/GlobalDefs.h"

#include "core/types/TextCompare.h"

#include <array>
#include <utility>

namespace GlobalDefs {

EnumModuleView ModuleViewFor(EnumSubProjects kind) {
    switch (kind) {
    case EnumSubProjects::BlogCollage:
        return EnumModuleView::BlogCollage;
    case EnumSubProjects::ImageBrander:
        return EnumModuleView::ImageBrander;
    case EnumSubProjects::Gallery:
        return EnumModuleView::GalleryZudodadu;
    default:
        return EnumModuleView::AlbumZudodadu;
    }
}

bool AspectRatioMatches(EnumAspectRatio filter, EnumAspectRatio ratio) {
    return filter == EnumAspectRatio::Any || filter == ratio;
}

EnumImageAlignment Mirrored(EnumImageAlignment alignment) {
    if (alignment == EnumImageAlignment::Left)
        return EnumImageAlignment::Right;
    if (alignment == EnumImageAlignment::Right)
        return EnumImageAlignment::Left;
    return alignment;
}

EnumRecolorType EffectiveRecolor(EnumRecolorType frame, EnumRecolorType zone) {
    if (frame == EnumRecolorType::NoRecolor)
        return EnumRecolorType::None;
    if (frame == EnumRecolorType::None)
        return zone == EnumRecolorType::NoRecolor ? EnumRecolorType::None : zone;
    return frame;
}

ProcessingStatus ProcessingStatusFromText(const std::string& status) {
    static constexpr std::array<std::pair<const char*, ProcessingStatus>, 10> kStates{{
        {"COMPLETED", ProcessingStatus::Completed},
        {"PROCESSING", ProcessingStatus::Processing},
        {"RECEIVED", ProcessingStatus::Received},
        {"PRODUCTION", ProcessingStatus::Production},
        {"CLOSED", ProcessingStatus::Closed},
        {"REFUNDED", ProcessingStatus::Refunded},
        {"SHIPPED", ProcessingStatus::Shipped},
        {"SUBMITTED", ProcessingStatus::Submitted},
        {"ERROR", ProcessingStatus::Error},
        {"CREATED", ProcessingStatus::Created},
    }};
    for (const auto& [text, state] : kStates)
        if (EqualsIgnoringCase(status, text))
            return state;
    return ProcessingStatus::Unknown;
}

OrderCompareField OrderCompareFieldFromCaption(const std::string& caption) {
    if (EqualsIgnoringCase(caption, "Album Name"))
        return OrderCompareField::Name;
    if (EqualsIgnoringCase(caption, "Upload Status"))
        return OrderCompareField::UploadStatus;
    if (EqualsIgnoringCase(caption, "Order Status"))
        return OrderCompareField::OrderStatus;
    return OrderCompareField::ManifestDate;
}

} // namespace GlobalDefs
