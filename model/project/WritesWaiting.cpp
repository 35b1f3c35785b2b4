#include "model/project/WritesWaiting.h"

#include "persistence/engine/PendingWrites.h"
#include "platform/Dialogs.h"

bool TellWritesWaiting() {
    const auto problems = PendingWrites::Instance().Problems();
    for (const auto& problem : problems) {
        platform::Dialogs().ShowMessage(PendingWrites::Message(problem), PendingWrites::Advice(problem));
        // The retries go on while the message is open.
        if (!PendingWrites::Instance().HasPending(problem.File))
            platform::Dialogs().ShowMessage(kEveryChangeSaved);
    }
    return problems.empty();
}

bool FileHoldsWhatIsShown(const std::filesystem::path& projectFile) {
    if (projectFile.empty() || !PendingWrites::Instance().HasPending(projectFile))
        return true;
    TellWritesWaiting();
    return false;
}
