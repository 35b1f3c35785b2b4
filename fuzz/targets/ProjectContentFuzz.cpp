// Opening a project as the photographer opens it, past the file check: the input is the deciphered
// pages of a project file, enciphered page by page under the project key (see EncipheredInput),
// opened through the project manager, which loads its
// image records and lists its sub-projects; each image's stored thumbnail is decoded, then each
// sub-project is opened as the module bar opens it and read whole (an album's pages with their
// zones, frames and texts), and each frame finds its image. A project that cannot be read is
// refused with a reason; nothing crashes or hangs.
#include "FuzzProjects.h"
#include "FuzzSupport.h"

#include "album/model/AlbumModelRegistration.h"
#include "core/events/EventId.h"
#include "core/events/EventListener.h"
#include "core/events/EventManager.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Dialogs.h"
#include "platform/db/SqlConnection.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Refusals are told to nobody: the fuzzer runs unattended and its output stays readable. A
// question gets its first answer, except that writes the file refuses are closed without saving
// when the project closes: trying them again would only meet the same refusal, for ever.
class QuietDialogs final : public platform::IDialogs {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    int Ask(const std::string&, const std::string&, const std::vector<std::string>& answers) override {
        const auto close = std::find(answers.begin(), answers.end(), ProjectManager::kCloseWithoutSaving);
        return close == answers.end() ? 0 : static_cast<int>(close - answers.begin());
    }
};

ProjectManager& Manager() {
    static EventManager bus;
    static ProjectManager& manager = []() -> ProjectManager& {
        fuzzsupport::RunFolder();
        fuzzsupport::MakeProjectsAsTheProgramDoes();
        DatabaseManager::Instance();
        platform::SetDialogs(std::make_shared<QuietDialogs>());
        // As at start-up: the project model's classes first, then the album's.
        RegisterProjectModel();
        RegisterAlbumModel(ProjectManager::Instance());
        return ProjectManager::Instance();
    }();
    return manager;
}

void ReadWhole(const ProjectItem& item) {
    for (const auto& page : item.GetPages()) {
        FUZZ_CHECK(page != nullptr);
        for (const auto& child : page->Children())
            if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
                for (const auto& frame : zone->ImageFrames())
                    if (const auto image = frame->GetImage())
                        image->Thumb();
    }
}

// A drop zone's registrations on the event bus are swept with those of other freed objects only
// once their id's list has grown to twice what the last sweep left, so that an input would free
// the registrations of the inputs before it every other time, and another input's leftovers
// would pass for its own growth. Only drop zones listen to these ids here, and every zone of the
// input is gone with the project: both lists are emptied, each input freeing what it made.
void DropDeadRegistrations() {
    auto* bus = EventManager::Current();
    const auto listening = std::make_shared<int>(0);
    for (const std::int32_t id : {EventIds::kFileNamesToggled, EventIds::kWarningsToggled}) {
        const EventListener probe(
            id, [](const std::shared_ptr<EventObject>&) {}, listening);
        bus->AddEventListener(probe, true);
        bus->RemoveEventListener(probe);
    }
}

std::string InputKey() {
    return DatabaseKeys::Derived(DatabaseKeys::ProjectKey());
}

// The application's own database, whose connection the program keeps while projects open and close.
const std::vector<std::filesystem::path>& ApplicationDatabase() {
    static const auto file = [] {
        Manager();
        return std::vector<std::filesystem::path>{DatabaseManager::Instance().AppDataDb()->DatabaseFile()};
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ApplicationDatabase();
    fuzzsupport::PrepareKey(InputKey(), platform::kDatabasePageSize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope(ApplicationDatabase());
    auto& manager = Manager();
    const auto file =
        fuzzsupport::EncipheredInput(data, size, ".osd", InputKey(), platform::kDatabasePageSize);
    if (!file)
        return 0;
    try {
        if (manager.Open(platform::FolderItem(*file), true)) {
            for (const auto& image : manager.Images())
                if (const auto thumb = image->Thumb())
                    FUZZ_CHECK(thumb->Width() > 0 && thumb->Height() > 0);
            // A copy of the lists: opening a sub-project may change them.
            const auto listed = manager.SubProjectList().Map();
            for (const auto& [kind, items] : listed)
                for (const auto& item : items) {
                    // A sub-project the file cannot give is refused with a message; the one
                    // open before, if any, stays open.
                    manager.LoadSubProject(item);
                    if (const auto current = manager.SubProjectList().Current())
                        ReadWhole(*current);
                }
        }
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    manager.CloseProject();
    DatabaseManager::Instance().SetProjectDataFile(std::nullopt);
    // The keyword catalogue stays for the run, as the program keeps it: the project manager is
    // made of it, and each open reads it again in place of the one before.
    DropDeadRegistrations();
    return 0;
}
