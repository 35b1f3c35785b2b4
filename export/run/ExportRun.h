#pragma once
// The one run every export goes through (album print, web, splits and proofer; PSD; the wall's
// print, proofer and web files and the order files; the brander's batch; the collage). A module
// supplies what it writes and how; the run owns the order in which everything happens, so that
// every export asks and tells the same way:
//
//  1. Plan. The module lists the files it will write, in writing order: each a name relative to
//     the export folder ("Beach 2.jpg", "jpg-80-2048px/portrait.jpg") with the photographs it
//     shows and how many times each is enlarged there. Nothing on disk is touched. The run makes
//     the names unique within the job ("portrait (2).jpg"); the plan with those names is what is
//     asked about and what the module writes.
//  2. Check. Photographs enlarged beyond what shows sharp (the designer's badge threshold,
//     ImageFrame::kSharpEnlargement, at the size each file is written), damaged ones, those
//     whose files cannot be found now, and files that would show nothing but their background (a
//     blank page), each listed once in one question: Export Anyway or Cancel. Then the files of the plan that
//     already lie in the folder (ReplacedFiles): Replace, Choose Another Folder (the module's chooser, the
//     question asked again about the new folder) or Cancel. Escape and the close box answer Cancel. Each
//     answer is asked for once and does what it says.
//  3. Prepare. The folder and the plan's subfolders are made; a folder that cannot be made or
//     written ends the run with one message naming the reason (ExportFailures), nothing written.
//  4. Write. The module writes the plan into the folder (its progress window and timer) and
//     reports each file: written whole, written with photographs that could not be read (only
//     where its page must be delivered all the same), or failed, with why. Renders for a file
//     hold RenderSettings::DeliveryScope (ExportTimer::RenderForFile): no on-screen mark is drawn
//     into the file, and a photograph that cannot be read at that moment fails its file instead
//     of leaving an empty frame under a success.
//  5. End. One message: "Export Complete" (the module's text) and how many files went where only
//     when every planned file was written whole; otherwise how many were not, which and why, or
//     that the photographer stopped the run after so many.
//
// Run returns what happened, so that a module can add what it tells of its own after a complete
// export (the album's colour-profile note) or an order can refuse to upload an incomplete one.
//
// An export started from a panel says so (Module::StartedFrom), and the run does what is done
// before its first file (PanelExportStart).
//
// A wizard goes through the same entry. Its earlier steps ask the run's own questions
// (ConfirmPhotos, AnswerFolder) where the wizard asks them, and hand the run their answers
// (Answers), which it does not ask again. Its files step then writes a file a tick: the module's
// BeginWrite keeps the run's Write and ends it with the report when the last file is written,
// failed or left (Leave). A step that shows its own end (an order stopped at a failed file)
// tells it in TellEnd. An error the module's writer raises ends the run as failed with that error
// as the reason; it never reaches the main loop. Main thread only.
#include "core/work/RunningWork.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Image;

namespace ExportRun {

// The one message of the end; "{0}" how many files, "{1}" the folder's path.
inline constexpr const char* kExportComplete = "Export Complete";
inline constexpr const char* kWrittenIn = "{0} files were written in \"{1}\".";
inline constexpr const char* kWrittenOneIn = "1 file was written in \"{1}\".";
// "{0}" the files written, "{1}" the files of the export.
inline constexpr const char* kStopped = "The export was stopped after {0} of {1} files.";
// "{0}" the files written without a photograph, "{1}" the files of the export.
inline constexpr const char* kWrittenWithout =
    "{0} of {1} files were written without a photograph whose file could not be read.";
// The list of files that were not written whole: "{0}" the file, "{1}" why.
inline constexpr const char* kFileFailed = "{0}: {1}";
// "{0}" the photographs' names.
inline constexpr const char* kPhotosUnread = "written without {0}, whose file could not be read";
// Files listed before the rest are counted; "{0}" how many more.
inline constexpr std::size_t kListedFiles = 8;
inline constexpr const char* kMoreFiles = "...and {0} more";
// Why a file was not written when its photograph could not be read; "{0}" the photograph's file.
inline constexpr const char* kPhotoUnreadable =
    "the photograph \"{0}\" could not be read: its file was moved, renamed or cannot be opened";
// Why the run wrote nothing when its writer failed before reporting any file.
inline constexpr const char* kWriterFailed = "The export could not run: {0}";
// A write in the record of running work: "{0}" how many files, "{1}" the folder's path.
inline constexpr const char* kWriting = "the export of {0} files into \"{1}\"";
inline constexpr const char* kWritingOne = "the export of 1 file into \"{1}\"";
inline constexpr const char* kRecordKind = "export";
// Told at the next start of a write the program's end cut short, however it ended: "{0}" the
// files written, "{1}" the export's files, "{2}" its folder.
inline constexpr const char* kStoppedAtEnd =
    "An export into {2} was stopped when the program ended, after {0} of its {1} files. Export "
    "again to write the rest.";

// A photograph one file shows, and how many times its own pixels it is enlarged in that file.
struct PlannedPhoto {
    std::shared_ptr<Image> Photo;
    double Enlargement = 1;
};

// One file of the export.
struct PlannedFile {
    // Relative to the export folder, parts separated by "/", each a single path component.
    std::string Name;
    std::vector<PlannedPhoto> Photos;
    // Made by another program from what the export writes (the PSD documents Photoshop saves from
    // the manifest): asked about like the others, neither counted nor judged.
    bool MadeElsewhere = false;
    // Whether a file beside it, by its name, is one an earlier design of the same job wrote that
    // this export takes the place of under another name (a wall's piece at a canvas size the wall
    // no longer has): such files are asked about with those the plan replaces, and go once every
    // file of the export is written whole. Empty: none.
    std::function<bool(std::string_view name)> Supersedes = {};
    // It would show nothing but its page's background (no photograph, pattern or text): listed
    // before anything is written, so that no blank page is delivered without a word.
    bool Blank = false;
};

using Plan = std::vector<PlannedFile>;

// What became of one planned file, as the module's writer reports it.
struct FileReport {
    std::string Name;  // as planned
    std::string Error; // why the file was not written; empty when it was
    // Photographs (their names) the written file shows without, because their files could not be
    // read: only where the file must be delivered all the same.
    std::vector<std::string> UnreadPhotos;

    bool Written() const { return Error.empty(); }
    bool Whole() const { return Error.empty() && UnreadPhotos.empty(); }
};

struct WriteReport {
    // One per file the writer came to, in writing order.
    std::vector<FileReport> Files;
    // The photographer stopped the run (Escape, the window's close box) before its end.
    bool Stopped = false;
};

struct Answers;
struct Outcome;
struct StartPanel;
class PanelExportStart;
class Write;

// What an export gives the run. Every call comes on the main thread, in the order of the steps.
class Module {
public:
    virtual ~Module() = default;
    // The files the export writes, in writing order, computed without touching the disk.
    virtual Plan PlanFiles() = 0;
    // The next folder to try when the photographer answers Choose Another Folder; nothing when
    // the chooser is cancelled (the run is then cancelled). Nothing by default: a wizard asked it
    // at its own step.
    virtual std::optional<platform::FolderItem> ChooseAnotherFolder() { return std::nullopt; }
    // The panel the export was started from: the run then closes it, remembers the folder, pauses
    // the autosave, saves the project and announces the export before the first file is written
    // (PanelExportStart), and holds that until the write ends. Nothing by default (a wizard).
    virtual std::optional<StartPanel> StartedFrom() const;
    // Writes `plan` (the run's names, unique) into `folder`, which exists with every subfolder of
    // the plan. Reports every file it came to. May raise FException.
    virtual WriteReport WriteFiles(const platform::FolderItem& folder, const Plan& plan);
    // Starts the write; it ends when `write` is handed the report, here or later. By default the
    // report of WriteFiles, at once. May raise FException.
    virtual void BeginWrite(const platform::FolderItem& folder, const Plan& plan,
                            const std::shared_ptr<Write>& write);
    // The heading of the question's enlarged photographs, and the hint after them.
    virtual std::string EnlargedHeading() const;
    virtual std::string EnlargedHint() const;
    // The end's message when every file was written whole.
    virtual std::string CompleteMessage() const { return kExportComplete; }
    // Tells how the run ended (not when it was cancelled): by default the one message (Tell).
    virtual void TellEnd(const Outcome& outcome);

protected:
    // The write under way, from the run's start of it (before BeginWrite) to its end; nothing
    // before and after. A progress window that writes it tells it when the writing has ended
    // (Write::Written), before its end is told.
    std::shared_ptr<Write> Writing() const { return mWriting.lock(); }

private:
    friend Outcome Run(Module& module, Answers answers, RunningWork& work);
    std::weak_ptr<Write> mWriting;
};

enum class Result {
    Cancelled,     // at a question or a chooser: nothing written
    Writing,       // the write goes on after Run returned; its Write ends it
    FolderRefused, // the folder could not be made or written: nothing written
    Stopped,       // the photographer stopped the run while it wrote
    Incomplete,    // files failed or were written without a photograph
    Complete,      // every planned file written whole
};

struct Outcome {
    Result Status = Result::Cancelled;
    // The folder written into, once chosen and confirmed.
    std::optional<platform::FolderItem> Folder;
    int Planned = 0;
    int Written = 0;
    // The files not written whole, in writing order.
    std::vector<FileReport> Problems;
    // Why the run ended short: the folder's refusal, or the writer's error.
    std::string Reason;

    bool Complete() const { return Status == Result::Complete; }
};

// What a wizard's earlier steps asked with the run's own questions.
struct Answers {
    // The folder chosen; nothing: the photographer cancelled the chooser, and so the run.
    std::optional<platform::FolderItem> Folder;
    // The photographs' question (ConfirmPhotos) was answered Export Anyway.
    bool PhotosConfirmed = false;
    // The replace question (ConfirmFolder) was answered for Folder.
    bool FolderConfirmed = false;
};

// A run's write, which its module ends with the report of what it wrote; the run then judges it
// and tells the end (Module::TellEnd). Only the first end counts. From its making to its end it is
// in the record of running work (`work`) with the files it writes and what each file of the
// folder was before: a write the program's end cuts short, however the program ended, is told at
// the next start with how many files it wrote (LeftUndoneLine).
class Write {
public:
    Write(Module& module, platform::FolderItem folder, Plan plan, RunningWork& work);
    ~Write();
    Write(const Write&) = delete;
    Write& operator=(const Write&) = delete;

    void End(const WriteReport& report);
    // The module has written all it will (the last file, or stopped at the one in hand) and has
    // yet to report it: the write runs no more for a quit that waits for it.
    void Written();
    // The photographer left the wizard (Escape, Cancel, the close box) before the write ended: it
    // ends stopped with what `report` says was written, told as every stopped export is ("The
    // export was stopped after 3 of 12 files.").
    void Leave(const WriteReport& report);
    // The step that writes went before the write ended without the photographer leaving (the
    // wizard torn down, a Photoshop export taken back): it ends stopped, logged, told to no one;
    // while the program ends, the record keeps it for the next start.
    void Abandon();
    // The module took back everything it wrote before the write ended (the folder is as it was
    // found): it ends stopped, logged, told to no one, and leaves nothing for the next start,
    // whatever ends the program.
    void Withdraw();
    // Ends as failed with `reason` (the writer raised it), told.
    void Fail(const std::string& reason);
    bool Ended() const { return mEnded; }
    // How the run judged it; Writing until it ended.
    const Outcome& Judged() const { return mOutcome; }
    const Plan& Files() const { return mPlan; }

    // What the run does before the first file, held until the write ends.
    void HoldStart(std::unique_ptr<PanelExportStart> start);

private:
    // Ends stopped, told to no one: Abandon, or Withdraw when what it wrote was taken back.
    void EndUntold(bool takenBack);

    Module& mModule;
    platform::FolderItem mFolder;
    Plan mPlan;
    bool mEnded = false;
    Outcome mOutcome;
    std::unique_ptr<PanelExportStart> mStart;
    std::unique_ptr<RunningWork::Entry> mRecord;
};

// Runs the steps above for `module` into `chosen` (nothing: the photographer cancelled the
// first chooser, and so the run) and tells the end; the write is in `work`, the program's record
// of running work, while it runs.
Outcome Run(Module& module, std::optional<platform::FolderItem> chosen, RunningWork& work);
// The same, with what a wizard's steps already asked. When the module's write goes on after it
// returns, the outcome is Writing and the end is its Write's.
Outcome Run(Module& module, Answers answers, RunningWork& work);
// What the next start tells of a write the program's end cut short (kStoppedAtEnd): how many of
// its files lie in the folder written since it began.
std::string LeftUndoneLine(const RunningWork::Note& note);

// --- The steps, which Run takes, and a wizard's steps ask the questions of ---------------------

// The plan with its names made unique within the job, in its order ("portrait.jpg" twice in one
// subfolder becomes "portrait.jpg" and "portrait (2).jpg"). Names compare exactly.
Plan UniqueNames(Plan plan);
// The file of the relative name `name` inside `folder`; nothing when a part of it is not a single
// path component (empty, "." or "..", absolute), so a name from data never leaves the folder.
std::optional<platform::FolderItem> FileIn(const platform::FolderItem& folder, const std::string& name);
// The photographs of the plan that are enlarged, damaged or missing now, each listed once, and its
// blank files, put as one question; true to go on (at once when there is nothing to tell).
bool ConfirmPhotos(const Plan& plan, const std::string& enlargedHeading, const std::string& enlargedHint);
// The files in `folder` that an earlier design of the plan's job left under names the plan does
// not write (PlannedFile::Supersedes), as paths relative to `folder`, each once, in name order.
std::vector<std::string> SupersededFiles(const platform::FolderItem& folder, const Plan& plan);
// The replace question about `chosen`, and about each other folder the photographer chooses (the
// files the plan replaces and those it supersedes); the folder to write into, nothing when
// cancelled.
std::optional<platform::FolderItem>
ConfirmFolder(std::optional<platform::FolderItem> chosen,
              const std::function<std::optional<platform::FolderItem>()>& choose, const Plan& plan);
// A wizard's folder step: the replace question (ConfirmFolder), then whether the folder and the
// plan's subfolders can be made and written, a refusal told in the run's one message with the
// reason, so that the photographer chooses another folder there. The answers for the run: the
// folder, confirmed; no folder when cancelled or refused.
Answers AnswerFolder(std::optional<platform::FolderItem> chosen,
                     const std::function<std::optional<platform::FolderItem>()>& choose, const Plan& plan);
// Makes the folder and the plan's subfolders; empty when every one exists and can be written,
// otherwise why not, in the photographer's words. What writes killed before their end left in
// the folders the plan writes into (the hidden ".part" files of an export of these files or of
// others) goes, by the program's one rule for its leftovers (AbandonedFile). Writes no file.
std::string PrepareFolder(const platform::FolderItem& folder, const Plan& plan);
// The outcome of a run that wrote `report` of `plan` into `folder`; the files made elsewhere are
// neither counted nor judged.
Outcome Judge(const platform::FolderItem& folder, const Plan& plan, const WriteReport& report);
// The end's one message for `outcome`; nothing for a cancelled run.
void Tell(const Outcome& outcome, const std::string& completeMessage = kExportComplete);

} // namespace ExportRun
