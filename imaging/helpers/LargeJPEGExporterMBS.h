#pragma once
// The JPEG writer fed from a large picture, one row at a time: a page is never copied whole.
#include "imaging/helpers/JPEGExporterMBS.h"
#include "imaging/helpers/LargePictureObject.h"

#include <memory>
#include <vector>

class LargeJPEGExporterMBS : public ImageHelper::JPEGExporterMBS {
public:
    std::shared_ptr<ImageHelper::LargePictureObject> LargePictureObject;

protected:
    // The row as red, green and blue bytes, transparent parts laid over white; nothing without a
    // picture.
    const std::uint8_t* Event_GetRowData(int row) override;
    // The rows themselves of an opaque picture in memory, which any thread may read.
    SharedRows Event_GetSharedRows() override;

private:
    std::vector<std::uint8_t> mRow;
    std::vector<std::uint8_t> mRowWithAlpha;
};
