#pragma once
// Starts the export of gallery walls as JPEG files: it holds the walls and the export settings,
// offers three presets (print: every frame as its own file at full quality; proofing: each wall
// whole on the proofing backdrop, after the two cover pictures; web: each wall whole, 1400 pixels on
// its longer side), asks for the target folder when none is set (remembering the choice under the
// preference "GalleryExportFolder"), and takes the export through the export run (ExportRun): the
// photographs the files would show enlarged, damaged or cannot find are listed, files already in
// the folder are asked about, a folder that cannot be written is refused with the reason, the
// gallery export window renders and writes the files, and one message ends it. The manager
// renders nothing itself.
//
// A manager serves one export request: its caller makes it, calls a preset and lets it go. Main
// thread only.
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GDExportWindow;
class ProjectManager;
class SettingsManager;
namespace GD::Data {
class WallData;
}

namespace GD::Export {

class GDExportManager {
public:
    inline static constexpr const char* kNoWalls = "GDExportManager must be given a list of GD.Data.WallData "
                                                   "content to export before Export can be called";
    inline static constexpr const char* kExportFolderPreference = "GalleryExportFolder";
    // The longer side of a wall exported for the web, in pixels.
    inline static constexpr int kWebSize = 1400;
    // The folder chooser's action button, title and prompt.
    inline static constexpr const char* kSelect = "Select";
    inline static constexpr const char* kSelectExportFolder = "Select Export Folder";
    inline static constexpr const char* kSelectFolderForExportedImages =
        "Select a folder to contain the exported images";

    // Shows the export window until the export has ended.
    using WindowRunner = std::function<void(GDExportWindow& window)>;

    // The walls are of the project of `projects`; `settings` keeps the remembered folder. Both
    // must outlive the manager. No walls.
    GDExportManager(ProjectManager& projects, SettingsManager& settings);
    GDExportManager(ProjectManager& projects, std::vector<std::shared_ptr<Data::WallData>> walls,
                    SettingsManager& settings);

    // Quality 100, whole frames, no size, not for proofing.
    void ExportForPrint();
    // Quality 90, whole walls on the proofing backdrop after the covers.
    void ExportForProofer();
    // Quality 90, whole walls kWebSize pixels on their longer side.
    void ExportForWeb();

    // The window is shown modally unless another runner is set (tests run its timers themselves).
    void SetWindowRunner(WindowRunner runner) { mRunWindow = std::move(runner); }

    // The walls, in export order.
    std::vector<std::shared_ptr<Data::WallData>> GDWallData;
    // The walls of their gallery, when known: a wall's files are numbered by its room's place
    // among them (GDExportTimer::SetGalleryWalls), else by its place in GDWallData.
    std::vector<std::shared_ptr<Data::WallData>> GalleryWalls;
    // The folder that receives the pictures; asked for when none is set or it does not exist.
    std::optional<platform::FolderItem> ExportFolderItem;
    // JPEG quality, 0 to 100.
    int Quality = 100;
    // The ICC profile data embedded in every file; empty means the sRGB profile.
    std::string ColorProfile;
    // Passed to the JPEG writer's Encrypt unchanged.
    bool EncryptOutput = false;
    // One picture per wall (true) or per frame (false).
    bool ExportRooms = false;
    // For whole walls outside proofing: the longer side of each picture, in pixels.
    int ExportSize = 0;
    // Proofing output: covers first, walls on the proofing backdrop.
    bool ProofingOutput = false;

private:
    class WallRun;

    // A preset: its four settings, then Export.
    void ExportWith(int quality, bool rooms, int size, bool proofing);
    // Logs kNoWalls and stops without walls; asks for the folder when needed and stops silently
    // when none is chosen; then makes the writer and goes through the export run: the photographs'
    // question, the replace question (Choose Another Folder opens the folder chooser again), the
    // folder made ready, the export window writing the files, and the end's one message (the
    // colour-profile notice when every file was written whole).
    void Export();
    // Starts at the remembered folder when it still exists, else at ExportFolderItem, else at the
    // Desktop. ExportFolderItem becomes the choice, or nothing when cancelled; a choice is
    // remembered.
    void PromptForExportFolder();

    ProjectManager& mProjects;
    SettingsManager& mSettings;
    WindowRunner mRunWindow;
};

} // namespace GD::Export
