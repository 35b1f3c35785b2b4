#include "imaging/helpers/LargeJPEGExporterMBS.h"

const std::uint8_t* LargeJPEGExporterMBS::Event_GetRowData(int row) {
    if (!LargePictureObject)
        return nullptr;
    const auto& pixels = LargePictureObject->MBSPicture();
    mRow.resize(static_cast<std::size_t>(pixels->Width()) * 3);
    return pixels->RowRGB(row, mRow.data());
}
