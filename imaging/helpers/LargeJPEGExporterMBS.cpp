#include "imaging/helpers/LargeJPEGExporterMBS.h"

const std::uint8_t* LargeJPEGExporterMBS::Event_GetRowData(int row) {
    if (!LargePictureObject)
        return nullptr;
    const auto& pixels = LargePictureObject->MBSPicture();
    const auto width = static_cast<std::size_t>(pixels->Width());
    mRow.resize(width * 3);
    if (!pixels->HasAlpha())
        return pixels->RowRGB(row, mRow.data());
    // A JPEG has no transparency: what shows through is laid on white, as on the paper of a
    // print, not on the black of transparent pixels' colour bytes.
    mRowWithAlpha.resize(width * 4);
    pixels->RowRGBA(row, mRowWithAlpha.data());
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* p = &mRowWithAlpha[x * 4];
        const unsigned opacity = p[3];
        for (std::size_t c = 0; c < 3; ++c)
            mRow[x * 3 + c] = static_cast<std::uint8_t>((p[c] * opacity + 255 * (255 - opacity) + 127) / 255);
    }
    return mRow.data();
}

LargeJPEGExporterMBS::SharedRows LargeJPEGExporterMBS::Event_GetSharedRows() {
    if (!LargePictureObject)
        return {};
    auto pixels = LargePictureObject->MBSPicture();
    if (pixels->IsMapping() || pixels->Channels() != 3 || pixels->PixelStride() != 3)
        return {};
    return [pixels](int row) { return pixels->ReadRow(row); };
}
