#pragma once
// The step that writes the picture files of a gallery export or order, one wall or one piece per
// tick of the gallery renderer, into the step's export folder: for print and for an order every
// framed piece at full resolution (an order's pieces as Base64 text under their page's id, at the
// ordering service's quality), for a proofer or the web every wall whole. A counter, a bar and a
// preview of the item being made follow the renderer; every file an order writes completes its
// piece's file record, and after the last file the wizard moves on by itself. Once files are
// being made there is no going back.
//
// The files are those of the export run's plan (Plan), which the earlier steps asked about: the
// photographs on the rooms step, the files already in the folder on the folder step. A folder
// that cannot take the files refuses the run with the reason before anything is written; an item
// that cannot be rendered or written (a photograph whose file cannot be read then among them)
// stops the run: the reason shows in the step and the wizard cannot go on, so no order is ever
// handed over with a piece missing. When every file is written whole the export run's one message
// ends it, naming the files' colour profile. The wizard's cancel stops the renderer at once. The
// files are drawn without the gallery's size labels and warnings whatever the views show, so the
// user's choice of them is left as it is. The page and the run are the ordering wizards' own
// (OrderFilesPage); this step says what they write.
#include "export/pages/ExportTimer.h"
#include "export/run/ExportRun.h"
#include "imaging/helpers/ExportType.h"
#include "ordering/galleryorder/GDExportStep.h"
#include "ordering/steps/OrderFilesPage.h"

#include <memory>
#include <string>
#include <vector>

class GDExportTimer;
class JpgExporter;

class GDExportFiles : public GDExportStep, private OrderedFiles {
public:
    inline static constexpr const char* kAllFilesCreated = OrderFilesPage::kAllFilesCreated;
    inline static constexpr const char* kCreateImageFiles = "Create Image Files";
    inline static constexpr const char* kCreatingImageFile = OrderFilesPage::kCreatingImageFile;
    inline static constexpr const char* kOf = OrderFilesPage::kOf;
    inline static constexpr const char* kNotCaptured = "Exported item not captured by order";
    inline static constexpr const char* kNothingToExport = "The chosen rooms have nothing to export.";
    inline static constexpr const char* kNoExportFolder = OrderFilesPage::kNoExportFolder;
    inline static constexpr const char* kItemFailed =
        "The file {0} could not be made ({1}). Please cancel export, check the gallery and your disk, and "
        "try again.";
    static constexpr platform::Colour kPreviewColor = OrderFilesPage::kPreviewColor;
    static constexpr int kPreviewHeight = 480;

    GDExportFiles(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                  std::shared_ptr<const GalleryOrderServices> services);
    ~GDExportFiles() override;

    void Cancel() override;

    // The writer and the renderer for a kind of run.
    std::shared_ptr<JpgExporter> GetExporter(GlobalDefs::EnumExportType kind) const;
    std::shared_ptr<GDExportTimer> GetExporterTimer(GlobalDefs::EnumExportType kind) const;
    // The renderer of the order's kind over its chosen walls, numbered by their rooms' places in
    // the gallery, with the kind's writer and no folder: what the run will write, for the checks
    // made before it.
    static std::shared_ptr<GDExportTimer> PlannedTimer(const GalleryOrderServices& services,
                                                       const GalleryOrder& order);
    // The files the run of the order writes, named as the export run names them.
    static ExportRun::Plan Plan(const GalleryOrderServices& services, const GalleryOrder& order);

    const std::shared_ptr<GDExportTimer>& Timer() const { return mGDExportTimer; }
    int ProgMax() const { return mPage.ProgMax(); }
    int ProgVal() const { return mPage.ProgVal(); }
    // Why the run stopped; empty while it runs or once it is complete.
    const std::string& Failure() const { return mPage.Failure(); }
    // Nothing until the step opens.
    const std::shared_ptr<FlatUILabel>& ProgFileCount() const { return mPage.ProgFileCount(); }
    const std::shared_ptr<platform::Picture>& StartImage() const { return mPage.StartImage(); }
    std::shared_ptr<FlatUIObject> ProgImage() const { return mPage.ProgImage(); }

protected:
    void Event_Open() override { mPage.Open(); }
    void Event_Closed() override { mPage.Close(); }

private:
    Layout FilesLayout(int width, int height) const override;
    std::shared_ptr<ExportTimer> MakeTimer() override;
    RunningWork& Work() const override;
    std::vector<std::shared_ptr<CanvasContent>> PreviewPages(const ExportTimer& timer) const override;
    std::string Refusal(const ExportTimer& timer) const override;
    ExportRun::Plan PlanFiles(const ExportTimer& timer) const override;
    // The covers' files first, then the walls' or pieces', by the plan's names.
    ExportRun::WriteReport Report(const ExportTimer& timer, const ExportRun::Plan& plan) const override;
    // The export run's one message, naming the files' colour profile.
    std::optional<std::string> CompleteMessage() const override;
    // An export's files stay in the photographer's folder; an order's go with the order.
    bool FilesStayWhenLeft() const override;
    std::string FailedFileName(const ExportProgressData& data, const ExportTimer& timer,
                               int counted) const override;
    std::string Failure(const std::string& name, const std::string& reason) const override;
    // An order's piece lies under its page's id, which keys its file record.
    void Take(const ExportProgressData& data) override;
    // The whole wall of the item when walls are written whole.
    std::optional<std::shared_ptr<platform::Picture>> WholePreview(int index, int width,
                                                                   int height) const override;

    // The writer of a kind of run, at the ordering service's quality for an order.
    static std::shared_ptr<JpgExporter> ExporterFor(GlobalDefs::EnumExportType kind,
                                                    const GalleryOrderServices& services);

    std::shared_ptr<GDExportTimer> mGDExportTimer;
    ExportRun::Plan mPlan;
    OrderFilesPage mPage{*this, *this};
};
