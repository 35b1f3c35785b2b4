#pragma once
// The last step of the Photoshop export ("Export"): while a wait message shows, it prepares the
// export (the manifest of the chosen pages is written into the export folder) 25 ms after it is
// shown, then shows the instructions for Photoshop and offers "Create PSDs", which writes the
// script beside the manifest and opens it. Every showing prepares anew; Next stays hidden until
// the preparation has succeeded. An export folder that cannot be made or written, or a
// photograph whose file has gone since the question, is told with the reason before anything is
// written; a preparation that fails later (a page that cannot be described, a disk that fills) is
// shown in a message box with its reason. Either returns to the options, Next shown, so that the
// photographer can choose another folder and try again. Left without "Create PSDs" (cancelled,
// closed, or gone back from), it takes back what it wrote: the folder is as it was found.
#include "export/psd/PSDExportStepBase.h"
#include "platform/Timer.h"

#include <memory>

class FlatUIMessageOverlay;

class PSDExportConfirmationStep : public PSDExportStepBase {
public:
    inline static constexpr const char* kName = "Export";
    inline static constexpr const char* kDescription = "Preparing Export";
    inline static constexpr const char* kFinishButtonText = "Create PSDs";
    inline static constexpr const char* kPrepOverlayMessage =
        "Generating export data.  Please wait. This may take several minutes.";
    inline static constexpr const char* kPSDFinishExport =
        "Export files are ready.  If prompted to execute the generated script, click 'Yes'.  It is important "
        "to let the export script finish completely before trying to interact with Photoshop.  Any "
        "interaction with Photoshop before the process has completed may disrupt the export.\n\nPlease open "
        "Photoshop and click 'Create PSDs' in this dialog to start the export.";
    inline static constexpr const char* kPrepareFailed = "The export data could not be written: {0}";
    static constexpr int kPrepareDelay = 25;

    PSDExportConfirmationStep(std::shared_ptr<PSDExportOptions> data,
                              std::shared_ptr<PsdAlbumExporter> exporter);

    const std::shared_ptr<FlatUIMessageOverlay>& PrepOverlay() const { return mPrepOverlay; }
    // Nothing until the export is prepared.
    const std::shared_ptr<FlatUIMessageOverlay>& FinishOverlay() const { return mFinishOverlay; }
    bool Prepared() const { return mPrepared; }

    // The timer's action: prepares the export, then shows the prepared state.
    void PrepareExport();
    // The photographer left the wizard (Escape, the close box): the export's end is told.
    void Cancel() override;

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    // The instructions, and the Next button as "Create PSDs".
    void UpdateUI();
    // After a refusal: the options step, ready for another try.
    void ReturnToOptions();

    std::shared_ptr<FlatUIMessageOverlay> mPrepOverlay;
    std::shared_ptr<FlatUIMessageOverlay> mFinishOverlay;
    platform::Timer mPrepTimer;
    bool mPrepared = false;
    bool mDelivered = false; // "Create PSDs" was pressed
};
