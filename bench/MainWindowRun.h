#pragma once
// The program's main window run inside a benchmark, as the photographer runs it: started on a
// project file as when the desktop hands one over, let settle at rest, and the same project
// opened afresh in a process of its own (the benchmark program started again with
// "--open-afresh=<file>"), as after quitting and starting the program again, for what the
// project holds reopened: on the sub-project used last, as the settings of a restarted program
// have it ("--last-used=<project id>/<sub-project id>"), and on the same screen of it, which the
// benchmark program shows again ("--shown=<screen>"). Header only, for the memory benchmarks.
#include "BenchApplication.h"
#include "BenchMain.h"
#include "ScratchHome.h"
#include "app/EULAWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "core/types/Guid.h"
#include "model/project/ImageTasks.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ThumbnailLoader.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/SaveWorker.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/db/SqlConnection.h"
#include "tests/support/RunProgram.h"
#include "ui/core/FlatUIRoot.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace benchsupport {

inline constexpr const char* kOpenAfresh = "--open-afresh=";
inline constexpr const char* kLastUsed = "--last-used=";
inline constexpr const char* kShown = "--shown=";

// Shows again, in the process that opened a project afresh, the screen a benchmark named when
// it left the project (a module's planner rather than its designer); nothing for a name it does
// not know.
using ShowAgain = std::function<void(const std::string& screen)>;

// Lets the program settle as at rest: the events and writes left run out, the views switched
// to have drawn and what the views left behind drew is let go of, and the project file's save
// worker, with nothing more to run, gives back its cache.
inline void Settle() {
    platform::RunEventsUntil([] { return false; },
                             std::max(SaveWorker::kCacheKeptWhileIdle,
                                      std::chrono::milliseconds(MainFrame::kLeftViewsMilliseconds)) +
                                 std::chrono::milliseconds(500));
}

// The main window drawn whole, as the desktop has it drawn when it shows.
inline void DrawTheWindow() {
    if (const auto main = MainFrame::Current(); main && main->FlatUI())
        main->FlatUI()->Event_Paint({}, 1);
}

// Draws the main window, then lets it settle at rest (Settle).
inline void DrawAndSettle() {
    platform::RunPostedWork();
    DrawTheWindow();
    platform::RunEventsFor(std::chrono::milliseconds(200));
    DrawTheWindow();
    Settle();
}

// The program started after its first run, its project not opened yet: the licence agreement
// accepted, the application opened and its main window made. Its lock of one running copy lives
// in the home's folder, so that the process that opens the project afresh is not taken for a
// second copy.
inline void StartTheProgram(BenchApplication& home) {
    const auto runtime = home.home / "XDG_RUNTIME_DIR";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
    home.app.Event_Open();
    MainFrame::Instance();
}

// The project file opened in the program started (StartTheProgram), as when the desktop hands one
// over (a double-click): opened in the main window, with no dashboard in front. False when the
// project did not open.
inline bool OpenTheDocument(BenchApplication& home, const std::filesystem::path& file) {
    home.app.Event_OpenDocument(platform::FolderItem(file));
    const auto& current = ProjectManager::Instance().CurrentProject();
    return current && current->ProjectDbFile && current->ProjectDbFile->NativePath() == file;
}

// The program started on a project file (StartTheProgram, OpenTheDocument). False when the
// project did not open.
inline bool StartTheProgramOn(BenchApplication& home, const std::filesystem::path& file) {
    StartTheProgram(home);
    return OpenTheDocument(home, file);
}

// A new project file holding nothing, named `name`, as the dashboard's New Project makes it.
inline void MakeEmptyProject(const std::filesystem::path& file, const std::string& name) {
    auto project = std::make_shared<Project>(PersistenceManager::Instance(), name);
    project->ProjectDbFile = platform::FolderItem(file);
    project->Save(SaveFlags::None);
}

// The photographs added to the open project as "+ ADD PHOTOS" hands the chosen files over: the
// import window's run, shown modally, and its summary when it has news. False when the project
// did not end up with `expected` photographs.
inline bool AddPhotos(const std::vector<platform::FolderItem>& photos, std::size_t expected) {
    const auto& import = ProjectImageFiles::Current().ImportFiles;
    return import && import(photos, GlobalDefs::EnumImportBehaviorType::AddAndUpdate, false, false) &&
           ProjectManager::Instance().Images().size() == expected;
}

// The project file open in the main window: the program started on it the first time, the
// project opened in the running program after that. False when it did not open.
inline bool OpenInTheProgram(BenchApplication& home, const std::filesystem::path& file) {
    static bool started = false;
    return std::exchange(started, true) ? ProjectManager::Instance().Open(platform::FolderItem(file), false)
                                        : StartTheProgramOn(home, file);
}

// The open project closed and the main window with it, as the program ends.
inline void EndTheProgram(BenchApplication& home) {
    DatabaseManager::Instance().NoteProjectClosed();
    ProjectManager::Instance().CloseProject();
    MainFrame::ReleaseInstance();
    home.app.Event_Close();
}

// Opens the project in the main window as the program does after a start, on the sub-project
// `lastUsed` names ("<project id>/<sub-project id>", as the settings of the program left hold it;
// empty: the first) and, once every thumbnail is read, on the screen `shown` names (ShowAgain);
// what the process then holds at rest, in MiB, or a negative number when the open failed.
inline double OpenAfresh(const std::filesystem::path& file, const std::string& lastUsed = {},
                         const std::string& shown = {}, const ShowAgain& showAgain = {}) {
    BenchApplication home("orvix-open-afresh");
    if (const auto slash = lastUsed.find('/'); slash != std::string::npos)
        SettingsManager::Instance().SetLastUsedSubproject(Guid(lastUsed.substr(0, slash)),
                                                          Guid(lastUsed.substr(slash + 1)));
    auto& manager = ProjectManager::Instance();
    if (!StartTheProgramOn(home, file) ||
        !platform::RunEventsUntil([&] { return !manager.Thumbnails().Timer().IsRunning(); },
                                  std::chrono::minutes(5)))
        return -1;
    if (!shown.empty() && showAgain) {
        DrawAndSettle();
        showAgain(shown);
    }
    DrawAndSettle();
    const double resident = ResidentMegabytes();
    EndTheProgram(home);
    return resident;
}

// The open project closed, then what its file holds opened afresh in a process of its own
// (OpenAfresh) on the sub-project used last and the screen `shown` names, in MiB; nothing when
// it did not open.
inline std::optional<double> OpenedAfreshMegabytes(const std::filesystem::path& file,
                                                   const std::string& shown = {}) {
    std::string lastUsed;
    if (const auto& project = ProjectManager::Instance().CurrentProject())
        if (const auto sub = SettingsManager::Instance().GetLastUsedSubprojectId(project->Id()))
            lastUsed = project->Id().GuidString() + "/" + sub->GuidString();
    DatabaseManager::Instance().NoteProjectClosed();
    ProjectManager::Instance().CloseProject();
    benchsupport::Connections()->CloseAllDatabaseConnections();
    char self[4096] = {};
    const auto length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const auto told = length > 0 ? testsupport::RunProgram({self, kOpenAfresh + file.string(),
                                                            kLastUsed + lastUsed, kShown + shown})
                                 : std::nullopt;
    double fresh = 0;
    if (!told || std::sscanf(told->c_str(), "%lf", &fresh) != 1 || fresh <= 0)
        return std::nullopt;
    return fresh;
}

// For the main of a benchmark program that opens projects afresh: when it was started again to
// open one, opens it (on the screen named, which `showAgain` shows), tells what it holds and
// answers the program's exit status.
inline std::optional<int> OpenAfreshWhenAsked(int argc, char** argv, const ShowAgain& showAgain) {
    if (argc < 2 || std::strncmp(argv[1], kOpenAfresh, std::strlen(kOpenAfresh)) != 0)
        return std::nullopt;
    std::string lastUsed;
    std::string shown;
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], kLastUsed, std::strlen(kLastUsed)) == 0)
            lastUsed = argv[i] + std::strlen(kLastUsed);
        else if (std::strncmp(argv[i], kShown, std::strlen(kShown)) == 0)
            shown = argv[i] + std::strlen(kShown);
    const double resident = OpenAfresh(argv[1] + std::strlen(kOpenAfresh), lastUsed, shown, showAgain);
    std::printf("%f\n", resident);
    return resident > 0 ? 0 : 1;
}

// The private home of a benchmark program that runs the main window, made on first use (its
// folder named after `name`) and torn down by RunMainWindowBenchmarks once the benchmarks have run.
inline std::optional<BenchApplication>& HomeSlot() {
    static std::optional<BenchApplication> home;
    return home;
}
inline BenchApplication& Home(const std::string& name) {
    if (!HomeSlot())
        HomeSlot().emplace(name);
    return *HomeSlot();
}

// The main of a benchmark program that runs the main window: the benchmarks, or the open of a
// project afresh when it was started again for one (showing again the screen it was left on with
// `showAgain`); the program ended before its statics go.
inline int RunMainWindowBenchmarks(int argc, char** argv, const ShowAgain& showAgain = {}) {
    if (const auto opened = OpenAfreshWhenAsked(argc, argv, showAgain))
        return *opened;
    return RunBenchmarks(argc, argv, [] {
        if (HomeSlot() && MainFrame::Current())
            EndTheProgram(*HomeSlot());
        HomeSlot().reset();
    });
}

} // namespace benchsupport
