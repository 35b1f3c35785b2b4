#pragma once
// The step that writes the picture files of a gallery export or order, one wall or one piece per
// tick of the gallery renderer, into the step's export folder: for print and for an order every
// framed piece at full resolution (an order's pieces as Base64 text under their page's id, at the
// ordering service's quality), for a proofer or the web every wall whole. A counter, a bar and a
// preview of the item being made follow the renderer; every file an order writes completes its
// piece's file record, and after the last file the wizard moves on by itself. Once files are
// being made there is no going back.
//
// An item that cannot be rendered or written stops the run: the reason shows in the step and the
// wizard cannot go on, so no order is ever handed over with a piece missing. The wizard's cancel
// stops the renderer at once. The files are drawn without the gallery's size labels and warnings
// whatever the views show, so the user's choice of them is left as it is.
#include "export/run/ExportTimer.h"
#include "imaging/helpers/ExportType.h"
#include "ordering/galleryorder/GDExportStep.h"

#include <memory>
#include <string>
#include <vector>

class CanvasContent;
class CentredPictureView;
class FlatUILabel;
class FlatUIProgressBar;
class GDExportTimer;
class JpgExporter;
namespace platform {
class Picture;
}

class GDExportFiles : public GDExportStep {
public:
    inline static constexpr const char* kAllFilesCreated = "All Files Created";
    inline static constexpr const char* kCreateImageFiles = "Create Image Files";
    inline static constexpr const char* kCreatingImageFile = "Creating Image File";
    inline static constexpr const char* kOf = "of";
    inline static constexpr const char* kNotCaptured = "Exported item not captured by order";
    inline static constexpr const char* kNothingToExport = "The chosen rooms have nothing to export.";
    inline static constexpr const char* kNoExportFolder = "The folder for the files could not be made.";
    inline static constexpr const char* kItemFailed =
        "The file {0} could not be made ({1}). Please cancel export, check the gallery and your disk, and "
        "try again.";
    static constexpr platform::Colour kPreviewColor = 0xB3B3B3;
    static constexpr int kPreviewHeight = 480;

    GDExportFiles(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                  std::shared_ptr<const GalleryOrderServices> services);
    ~GDExportFiles() override;

    void Cancel() override;

    // The writer and the renderer for a kind of run.
    std::shared_ptr<JpgExporter> GetExporter(GlobalDefs::EnumExportType kind) const;
    std::shared_ptr<GDExportTimer> GetExporterTimer(GlobalDefs::EnumExportType kind) const;
    // The files an export of the order's chosen walls writes into `folder`; none for the
    // ordering service's encoded pieces, whose names meet no earlier file.
    static std::vector<platform::FolderItem> FilesIn(const platform::FolderItem& folder,
                                                     const GalleryOrder& order);

    const std::shared_ptr<GDExportTimer>& Timer() const { return mGDExportTimer; }
    int ProgMax() const { return mProgMax; }
    int ProgVal() const { return mProgVal; }
    // Why the run stopped; empty while it runs or once it is complete.
    const std::string& Failure() const { return mFailure; }
    // Nothing until the step opens.
    const std::shared_ptr<FlatUILabel>& ProgFileCount() const { return mProgFileCount; }
    const std::shared_ptr<platform::Picture>& StartImage() const { return mStartImage; }
    std::shared_ptr<FlatUIObject> ProgImage() const;

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    void UpdateUI(const ExportProgressData* data);
    void Finished();
    void Stop(const std::string& failure);
    void UpdateProgImg(int index);
    void CaptureFiles(const ExportProgressData& data);

    std::shared_ptr<GDExportTimer> mGDExportTimer;
    std::vector<std::shared_ptr<CanvasContent>> mContent;
    int mProgMax = 0;
    int mProgVal = -1;
    std::string mFailure;
    std::shared_ptr<platform::Picture> mStartImage;
    std::shared_ptr<CentredPictureView> mProgImage;
    std::shared_ptr<FlatUILabel> mProgFileCount;
    std::shared_ptr<FlatUILabel> mProgFileName;
    std::shared_ptr<FlatUIProgressBar> mProgBar;
};
