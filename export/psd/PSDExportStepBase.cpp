#include "export/psd/PSDExportStepBase.h"

#include "core/types/FException.h"
#include "export/psd/PSDExportOptions.h"
#include "export/psd/PsdAlbumExporter.h"

PSDExportStepBase::PSDExportStepBase(std::shared_ptr<PSDExportOptions> data,
                                     std::shared_ptr<PsdAlbumExporter> exporter)
    : mDataObject(std::move(data)), mExporter(std::move(exporter)) {
    if (!mDataObject || !mExporter)
        throw FException("A Photoshop export step needs the export's options and its exporter");
    SetDataObject(mDataObject);
}
