#include "model/project/WritesWaiting.h"

#include "core/extensions/TextExtensions.h"
#include "persistence/engine/PendingWrites.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <cctype>

bool TellWritesWaiting(PendingWrites& kept, const std::function<void()>& saveElsewhere) {
    const auto problems = kept.Problems();
    for (const auto& problem : problems) {
        const auto message = WritesWaiting::Message(problem);
        const auto advice = WritesWaiting::Advice(problem);
        if (problem.Reason == PendingWrites::Cause::Gone && saveElsewhere) {
            if (platform::Dialogs().Ask(message, advice, {kSaveElsewhere, kNotNow}) == 0)
                saveElsewhere();
        } else {
            platform::Dialogs().ShowMessage(message, advice);
        }
        // The retries go on while the message is open.
        if (!kept.HasPending(problem.File))
            platform::Dialogs().ShowMessage(kEveryChangeSaved);
    }
    return problems.empty();
}

bool FileHoldsWhatIsShown(PendingWrites& kept, const std::filesystem::path& projectFile,
                          const std::function<void()>& saveElsewhere) {
    if (projectFile.empty() || !kept.HasPending(projectFile))
        return true;
    TellWritesWaiting(kept, saveElsewhere);
    return false;
}

namespace WritesWaiting {

std::string Reason(const PendingWrites::Problem& problem) {
    using Extensions::ReplaceFirst;
    const auto name = problem.File.filename().string();
    const std::string file = ReplaceFirst(problem.ApplicationData ? kDataFile : kProjectFile, "{0}", name);
    std::string subject;
    switch (problem.Reason) {
    case PendingWrites::Cause::InUse:
        if (!problem.Users.empty() && problem.Users.front().ThisProgram)
            subject = ReplaceFirst(kInUseByThisProgram, "{0}", file);
        else if (!problem.Users.empty() && !problem.Users.front().Program.empty())
            subject = ReplaceFirst(ReplaceFirst(kInUseByProgram, "{0}", file), "{1}",
                                   problem.Users.front().Program);
        else
            subject = ReplaceFirst(kInUse, "{0}", file);
        break;
    case PendingWrites::Cause::DiskFull:
        subject = ReplaceFirst(kDiskFull, "{0}", file);
        break;
    case PendingWrites::Cause::Refused:
        subject = ReplaceFirst(ReplaceFirst(kRefused, "{0}", file), "{1}", problem.Detail);
        break;
    case PendingWrites::Cause::Gone:
        subject = ReplaceFirst(ReplaceFirst(kGone, "{0}", file), "{1}", problem.File.parent_path().string());
        break;
    }
    if (!subject.empty())
        subject.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(subject.front())));
    return subject;
}

std::string Message(const PendingWrites::Problem& problem) {
    using Extensions::ReplaceFirst;
    const auto subject = Reason(problem);
    std::string what;
    const auto named = std::min(problem.What.size(), kNamedWrites);
    for (std::size_t i = 0; i < named; ++i)
        what += (i == 0 ? "" : (i + 1 == named && named == problem.What.size() ? " and " : ", ")) +
                problem.What[i];
    if (problem.What.size() > named)
        what = ReplaceFirst(ReplaceFirst(kAndMore, "{0}", what), "{1}",
                            std::to_string(problem.What.size() - named));
    return subject + ReplaceFirst(kNotSavedYet, "{0}", what);
}

std::string Advice(const PendingWrites::Problem& problem) {
    switch (problem.Reason) {
    case PendingWrites::Cause::InUse:
        return kInUseAdvice;
    case PendingWrites::Cause::DiskFull:
        return kDiskFullAdvice;
    case PendingWrites::Cause::Gone:
        return kGoneAdvice;
    case PendingWrites::Cause::Refused:
        break;
    }
    return kRefusedAdvice;
}

} // namespace WritesWaiting
