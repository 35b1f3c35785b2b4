#include "export/run/ExportRun.h"

#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/run/ExportFailures.h"
#include "export/run/PanelExportStart.h"
#include "export/run/PhotoWarnings.h"
#include "export/run/ReplacedFiles.h"
#include "export/run/UniqueFileNames.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/MissingFiles.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace ExportRun {
namespace {

constexpr const char* kLogSender = "ExportRun";
constexpr const char* kDefaultEnlargedHeading =
    "Some photographs are enlarged more than they print sharp, and show the yellow badge in the "
    "designer:";
constexpr const char* kDefaultEnlargedHint = "Use larger photographs, or export as it is.";
constexpr const char* kNotReached = "the export ended before it";

std::vector<std::string> Parts(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
        parts.push_back(name.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(name.substr(start));
    return parts;
}

// "jpg-80-2048px" for "jpg-80-2048px/portrait.jpg"; empty for a file in the folder itself.
std::string PlaceOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

std::string LeafOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string Numbered(std::string text, int count, const std::string& folder) {
    text = Extensions::ReplaceFirst(text, "{0}", std::to_string(count));
    return Extensions::ReplaceFirst(text, "{1}", folder);
}

std::string WrittenInText(int written, const platform::FolderItem& folder) {
    return Numbered(written == 1 ? kWrittenOneIn : kWrittenIn, written, folder.NativePathText());
}

std::string ProblemText(const FileReport& file) {
    if (!file.Error.empty())
        return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kFileFailed, "{1}", file.Error), "{0}",
                                        file.Name);
    std::string photos;
    for (const auto& photo : file.UnreadPhotos)
        photos += (photos.empty() ? "" : ", ") + photo;
    return Extensions::ReplaceFirst(
        Extensions::ReplaceFirst(kFileFailed, "{1}", Extensions::ReplaceFirst(kPhotosUnread, "{0}", photos)),
        "{0}", file.Name);
}

std::string ProblemLines(const std::vector<FileReport>& problems) {
    std::string lines;
    for (std::size_t i = 0; i < problems.size() && i < kListedFiles; ++i)
        lines += (i == 0 ? "" : "\n") + ProblemText(problems[i]);
    if (problems.size() > kListedFiles)
        lines += "\n" +
                 Extensions::ReplaceFirst(kMoreFiles, "{0}", std::to_string(problems.size() - kListedFiles));
    return lines;
}

std::string LogPointer() {
    try {
        return Extensions::ReplaceFirst(ExportFailures::kSeeLog, "{0}", AppLog::LogFile().NativePathText());
    } catch (const std::exception&) {
        // Without an application data folder there is no log file to point to.
        return ExportFailures::kSeeLogNowhere;
    }
}

// The files of `plan` the export writes itself.
int OursIn(const Plan& plan) {
    return static_cast<int>(
        std::count_if(plan.begin(), plan.end(), [](const PlannedFile& file) { return !file.MadeElsewhere; }));
}

// What a file of the folder is now, as the record of running work keeps it: its inode and time,
// "0:0" when there is none. A write renames a new file into place, so a file written since has
// another.
std::string FileState(const std::optional<platform::FolderItem>& file) {
    struct stat status {};
    if (!file || ::stat(file->NativePath().c_str(), &status) != 0)
        return "0:0";
    return std::to_string(status.st_ino) + ":" +
           std::to_string(static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                          status.st_mtim.tv_nsec);
}

RunningWork::Note WriteNote(const platform::FolderItem& folder, const Plan& plan, const RunningWork& work) {
    RunningWork::Note note;
    note.Kind = kRecordKind;
    note.Module = work.Module();
    note.Place = folder.NativePathText();
    note.Total = OursIn(plan);
    note.Words = Numbered(note.Total == 1 ? kWritingOne : kWriting, note.Total, note.Place);
    for (const auto& file : plan)
        if (!file.MadeElsewhere)
            note.Items.push_back(FileState(FileIn(folder, file.Name)) + "\t" + file.Name);
    return note;
}

} // namespace

std::string LeftUndoneLine(const RunningWork::Note& note) {
    const platform::FolderItem folder{std::filesystem::path(note.Place)};
    int written = 0;
    for (const auto& item : note.Items) {
        const auto tab = item.find('\t');
        if (tab == std::string::npos)
            continue;
        const auto file = FileIn(folder, item.substr(tab + 1));
        if (file && file->Exists() && FileState(file) != item.substr(0, tab))
            ++written;
    }
    return Extensions::ReplaceFirst(
        Extensions::ReplaceFirst(Extensions::ReplaceFirst(kStoppedAtEnd, "{0}", std::to_string(written)),
                                 "{1}", std::to_string(note.Total)),
        "{2}", note.Place);
}

WriteReport Module::WriteFiles(const platform::FolderItem&, const Plan&) {
    throw FException("This export writes its files through its own steps");
}

void Module::BeginWrite(const platform::FolderItem& folder, const Plan& plan,
                        const std::shared_ptr<Write>& write) {
    write->End(WriteFiles(folder, plan));
}

std::optional<StartPanel> Module::StartedFrom() const {
    return std::nullopt;
}

void Module::TellEnd(const Outcome& outcome) {
    Tell(outcome, CompleteMessage());
}

std::string Module::EnlargedHeading() const {
    return kDefaultEnlargedHeading;
}

std::string Module::EnlargedHint() const {
    return kDefaultEnlargedHint;
}

Plan UniqueNames(Plan plan) {
    UniqueFileNames names;
    for (auto& file : plan) {
        const std::string place = PlaceOf(file.Name);
        // A name that is not usable stays as it is: its file is refused when it is written.
        if (const auto unique = names.ClaimName(place, LeafOf(file.Name)))
            file.Name = place.empty() ? *unique : place + "/" + *unique;
    }
    return plan;
}

std::optional<platform::FolderItem> FileIn(const platform::FolderItem& folder, const std::string& name) {
    std::optional<platform::FolderItem> item = folder;
    for (const auto& part : Parts(name)) {
        item = item->Child(part);
        if (!item)
            return std::nullopt;
    }
    return item;
}

bool ConfirmPhotos(const Plan& plan, const std::string& enlargedHeading, const std::string& enlargedHint) {
    std::vector<std::string> paths;
    for (const auto& file : plan)
        for (const auto& photo : file.Photos)
            if (photo.Photo && !photo.Photo->IsPattern())
                paths.push_back(photo.Photo->FolderPath());
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    const auto missingPaths = MissingFiles::MissingOf(paths);
    const std::set<std::string> missing(missingPaths.begin(), missingPaths.end());

    PhotoWarnings warnings;
    std::set<const Image*> told;
    for (const auto& file : plan) {
        if (file.Blank)
            warnings.AddBlank(file.Name);
        // A photograph shown twice in one file is listed once, at its larger enlargement.
        std::vector<std::pair<const Image*, double>> enlarged;
        for (const auto& photo : file.Photos) {
            const auto& image = photo.Photo;
            if (!image || image->IsPattern())
                continue;
            if (missing.contains(image->FolderPath())) {
                if (told.insert(image.get()).second)
                    warnings.AddMissing(file.Name, image->FileName());
                continue;
            }
            if (image->IsDamaged() && told.insert(image.get()).second)
                warnings.AddDamaged(file.Name, image->FileName());
            if (photo.Enlargement <= ImageFrame::kSharpEnlargement)
                continue;
            const auto seen = std::find_if(enlarged.begin(), enlarged.end(),
                                           [&](const auto& entry) { return entry.first == image.get(); });
            if (seen == enlarged.end())
                enlarged.emplace_back(image.get(), photo.Enlargement);
            else
                seen->second = std::max(seen->second, photo.Enlargement);
        }
        for (const auto& [image, times] : enlarged)
            warnings.AddEnlarged(file.Name, image->FileName(), times);
    }
    const bool go = warnings.Confirm(enlargedHeading, enlargedHint);
    if (!warnings.Empty())
        AppLog::Info(kLogSender, go ? "Photographs told of: Export Anyway" : "Photographs told of: Cancel");
    return go;
}

std::vector<std::string> SupersededFiles(const platform::FolderItem& folder, const Plan& plan) {
    std::set<std::string> planned;
    for (const auto& file : plan)
        planned.insert(file.Name);
    std::set<std::string> found;
    for (const auto& file : plan) {
        const auto target = file.Supersedes ? FileIn(folder, file.Name) : std::nullopt;
        const auto place = target ? target->Parent() : std::nullopt;
        std::error_code error;
        if (!place || !std::filesystem::is_directory(place->NativePath(), error))
            continue;
        const std::string prefix = PlaceOf(file.Name).empty() ? std::string() : PlaceOf(file.Name) + "/";
        for (const auto& entry : std::filesystem::directory_iterator(place->NativePath(), error)) {
            const auto name = entry.path().filename().string();
            if (entry.is_regular_file(error) && !entry.is_symlink(error) && file.Supersedes(name) &&
                !planned.contains(prefix + name))
                found.insert(prefix + name);
        }
    }
    return {found.begin(), found.end()};
}

std::optional<platform::FolderItem>
ConfirmFolder(std::optional<platform::FolderItem> chosen,
              const std::function<std::optional<platform::FolderItem>()>& choose, const Plan& plan) {
    return ReplacedFiles::Confirm(std::move(chosen), choose, [&plan](const platform::FolderItem& folder) {
        std::vector<platform::FolderItem> files;
        for (const auto& file : plan)
            if (auto item = FileIn(folder, file.Name))
                files.push_back(std::move(*item));
        for (const auto& name : SupersededFiles(folder, plan))
            if (auto item = FileIn(folder, name))
                files.push_back(std::move(*item));
        return files;
    });
}

namespace {

// What writes killed before their end left in the folders the plan writes into (hidden ".part"
// files, each beside the file it was to become) goes before the plan is written: those of an
// earlier export of other files there (another size, another design) as much as of these, by the
// one rule for the program's leftovers, so that another user's file, a link, a file another process
// has open or a write under way stays. Every subfolder an export of the program makes lies directly
// in the folder it was given (a brander size's "jpg-80-5000px", the Photoshop folder): each of them
// is swept, those of another export's plan (a 5000-pixel batch killed, then a 1000-pixel one) as
// much as this one's.
void SweepAbandonedWrites(const platform::FolderItem& folder, const Plan& plan) {
    std::set<std::string> places{std::string()};
    for (const auto& file : plan)
        if (!file.MadeElsewhere)
            places.insert(PlaceOf(file.Name));
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.NativePath(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind) && !it->is_symlink(kind))
            places.insert(it->path().filename().string());
    }
    for (const auto& place : places) {
        const auto item = place.empty() ? std::optional<platform::FolderItem>(folder) : FileIn(folder, place);
        if (!item)
            continue;
        if (const int swept = ReplacingFile::SweepAbandoned(item->NativePath(), {}); swept > 0)
            AppLog::Info(kLogSender, "Removed " + std::to_string(swept) +
                                         " unfinished file(s) an export left in " + item->NativePathText());
    }
}

} // namespace

Answers AnswerFolder(std::optional<platform::FolderItem> chosen,
                     const std::function<std::optional<platform::FolderItem>()>& choose, const Plan& plan) {
    auto folder = ConfirmFolder(std::move(chosen), choose, plan);
    if (!folder)
        return {};
    if (auto reason = PrepareFolder(*folder, plan); !reason.empty()) {
        AppLog::Error(kLogSender, "The folder was refused: " + reason);
        Outcome refused;
        refused.Status = Result::FolderRefused;
        refused.Folder = folder;
        refused.Reason = std::move(reason);
        Tell(refused);
        return {};
    }
    return {std::move(folder), false, true};
}

std::string PrepareFolder(const platform::FolderItem& folder, const Plan& plan) {
    if (auto reason = ExportFailures::MakeFolder(folder); !reason.empty())
        return reason;
    SweepAbandonedWrites(folder, plan);
    std::set<std::string> made;
    for (const auto& file : plan) {
        const std::string place = PlaceOf(file.Name);
        if (place.empty() || !made.insert(place).second)
            continue;
        platform::FolderItem item = folder;
        for (const auto& part : Parts(place)) {
            const auto child = item.Child(part);
            // An unusable name is refused when its file is written; it makes no folder.
            if (!child)
                break;
            item = *child;
            if (auto reason = ExportFailures::MakeFolder(item); !reason.empty())
                return reason;
        }
    }
    return {};
}

Outcome Judge(const platform::FolderItem& folder, const Plan& plan, const WriteReport& report) {
    Outcome outcome;
    outcome.Folder = folder;
    outcome.Planned = OursIn(plan);
    std::set<std::string> reported;
    for (const auto& file : report.Files) {
        reported.insert(file.Name);
        if (file.Written())
            ++outcome.Written;
        if (!file.Whole())
            outcome.Problems.push_back(file);
    }
    if (report.Stopped) {
        outcome.Status = Result::Stopped;
        return outcome;
    }
    // A file the writer never came to is not there, whatever else it said.
    for (const auto& file : plan)
        if (!file.MadeElsewhere && !reported.contains(file.Name))
            outcome.Problems.push_back({file.Name, kNotReached, {}});
    outcome.Status = outcome.Problems.empty() ? Result::Complete : Result::Incomplete;
    return outcome;
}

void Tell(const Outcome& outcome, const std::string& completeMessage) {
    auto& dialogs = platform::Dialogs();
    const std::string folderState =
        outcome.Folder ? ExportFailures::FolderState(*outcome.Folder) : std::string();
    switch (outcome.Status) {
    case Result::Cancelled:
    case Result::Writing:
        return;
    case Result::FolderRefused:
        dialogs.ShowMessage(outcome.Reason, ExportFailures::kNothingWritten);
        return;
    case Result::Complete:
        dialogs.ShowMessage(completeMessage, WrittenInText(outcome.Written, *outcome.Folder));
        return;
    case Result::Stopped: {
        std::string explanation = ProblemLines(outcome.Problems);
        if (outcome.Written > 0)
            explanation +=
                (explanation.empty() ? "" : "\n\n") + WrittenInText(outcome.Written, *outcome.Folder);
        dialogs.ShowMessage(Numbered(kStopped, outcome.Written, std::to_string(outcome.Planned)),
                            explanation);
        return;
    }
    case Result::Incomplete:
        break;
    }
    std::string message;
    const int failed =
        static_cast<int>(std::count_if(outcome.Problems.begin(), outcome.Problems.end(),
                                       [](const FileReport& file) { return !file.Written(); }));
    if (!outcome.Reason.empty()) {
        message = Extensions::ReplaceFirst(kWriterFailed, "{0}", outcome.Reason);
    } else if (failed > 0) {
        message = ExportFailures::NotWritten(failed, outcome.Planned);
    } else {
        message = Numbered(kWrittenWithout, static_cast<int>(outcome.Problems.size()),
                           std::to_string(outcome.Planned));
    }
    if (!folderState.empty())
        message += " " + folderState;
    std::string explanation = ProblemLines(outcome.Problems);
    if (outcome.Folder && outcome.Written > 0)
        explanation += (explanation.empty() ? "" : "\n\n") + WrittenInText(outcome.Written, *outcome.Folder);
    explanation += (explanation.empty() ? "" : "\n\n") + LogPointer();
    dialogs.ShowMessage(message, explanation);
}

Write::Write(Module& module, platform::FolderItem folder, Plan plan, RunningWork& work)
    : mModule(module), mFolder(std::move(folder)), mPlan(std::move(plan)),
      mRecord(work.Enter(WriteNote(mFolder, mPlan, work))) {
    mOutcome.Status = Result::Writing;
    mOutcome.Folder = mFolder;
    mOutcome.Planned = OursIn(mPlan);
}

Write::~Write() = default;

void Write::HoldStart(std::unique_ptr<PanelExportStart> start) {
    mStart = std::move(start);
}

void Write::End(const WriteReport& report) {
    if (std::exchange(mEnded, true))
        return;
    mStart.reset();
    mOutcome = Judge(mFolder, mPlan, report);
    for (const auto& problem : mOutcome.Problems)
        AppLog::Error(kLogSender, ProblemText(problem));
    // The earlier design's files the photographer agreed to replace go once their successors are
    // all there; an export that ended short leaves the earlier set whole beside what it wrote.
    if (mOutcome.Complete())
        for (const auto& name : SupersededFiles(mFolder, mPlan)) {
            std::error_code error;
            if (const auto file = FileIn(mFolder, name);
                file && std::filesystem::remove(file->NativePath(), error))
                AppLog::Info(kLogSender, "Removed " + name + ", of the earlier design this export replaced");
            else if (error)
                AppLog::Error(kLogSender, "Could not remove " + name + ": " + error.message());
        }
    // The work has ended before its end is told: a quit that waits for it goes on without
    // waiting for the message to be read.
    mRecord->Ended(mOutcome.Complete());
    mModule.TellEnd(mOutcome);
}

void Write::Written() {
    if (!mEnded)
        mRecord->WorkEnded();
}

void Write::Leave(const WriteReport& report) {
    if (mEnded)
        return;
    auto stopped = report;
    stopped.Stopped = true;
    AppLog::Info(kLogSender, "The export was left before its end");
    End(stopped);
}

void Write::Abandon() {
    EndUntold(false);
}

void Write::Withdraw() {
    // Nothing of it is on disk: its note goes as a whole write's does.
    EndUntold(true);
}

void Write::EndUntold(bool takenBack) {
    if (std::exchange(mEnded, true))
        return;
    mStart.reset();
    mOutcome.Status = Result::Stopped;
    AppLog::Info(kLogSender, takenBack ? "The export was left before its end, and what it wrote taken back"
                                       : "The export was left before its end");
    mRecord->Ended(takenBack);
}

void Write::Fail(const std::string& reason) {
    if (std::exchange(mEnded, true))
        return;
    mStart.reset();
    // The disk, the folder or a photograph failed the writer: that is the end's reason, never a
    // fault of the program.
    AppLog::Error(kLogSender, "The export failed: " + reason);
    mOutcome.Status = Result::Incomplete;
    mOutcome.Reason = reason;
    mRecord->Ended(false);
    mModule.TellEnd(mOutcome);
}

Outcome Run(Module& module, std::optional<platform::FolderItem> chosen, RunningWork& work) {
    return Run(module, Answers{std::move(chosen)}, work);
}

Outcome Run(Module& module, Answers answers, RunningWork& work) {
    Outcome outcome;
    if (!answers.Folder)
        return outcome;
    std::shared_ptr<Write> write;
    try {
        Plan plan = UniqueNames(module.PlanFiles());
        outcome.Planned = OursIn(plan);
        if (!answers.PhotosConfirmed && !ConfirmPhotos(plan, module.EnlargedHeading(), module.EnlargedHint()))
            return outcome;
        const auto folder =
            answers.FolderConfirmed
                ? answers.Folder
                : ConfirmFolder(
                      std::move(answers.Folder), [&module] { return module.ChooseAnotherFolder(); }, plan);
        if (!folder)
            return outcome;
        outcome.Folder = folder;
        if (auto reason = PrepareFolder(*folder, plan); !reason.empty()) {
            AppLog::Error(kLogSender, "The export did not start: " + reason);
            outcome.Status = Result::FolderRefused;
            outcome.Reason = std::move(reason);
            module.TellEnd(outcome);
            return outcome;
        }
        write = std::make_shared<Write>(module, *folder, std::move(plan), work);
        if (const auto panel = module.StartedFrom())
            write->HoldStart(std::make_unique<PanelExportStart>(*panel, *folder));
        module.mWriting = write;
        module.BeginWrite(*folder, write->Files(), write);
    } catch (const std::exception& error) {
        if (write) {
            write->Fail(error.what());
            return write->Judged();
        }
        AppLog::Error(kLogSender, std::string("The export failed: ") + error.what());
        outcome.Status = Result::Incomplete;
        outcome.Reason = error.what();
        module.TellEnd(outcome);
        return outcome;
    }
    return write->Judged();
}

} // namespace ExportRun
