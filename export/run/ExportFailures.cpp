#include "export/run/ExportFailures.h"

#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "platform/Dialogs.h"

namespace ExportFailures {

std::string FolderState(const platform::FolderItem& folder) {
    const std::string path = folder.NativePathText();
    if (!folder.IsFolder())
        return Extensions::ReplaceFirst(kFolderMissing, "{0}", path);
    if (!folder.IsWriteable())
        return Extensions::ReplaceFirst(kFolderNotWriteable, "{0}", path);
    if (const auto space = folder.AvailableSpace(); space && *space < kFullDiskBytes)
        return Extensions::ReplaceFirst(kDiskFull, "{0}", path);
    return {};
}

std::string MakeFolder(const platform::FolderItem& folder) {
    if (!folder.IsFolder()) {
        if (folder.Exists())
            return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kFolderNotMade, "{1}", kFileInTheWay),
                                            "{0}", folder.NativePathText());
        auto made = folder;
        if (!made.CreateAsFolder()) {
            // A parent that refuses new folders says it best.
            if (const auto parent = folder.Parent(); parent && parent->IsFolder() && !parent->IsWriteable())
                return FolderState(*parent);
            return Extensions::ReplaceFirst(
                Extensions::ReplaceFirst(kFolderNotMade, "{1}", Extensions::ErrorMessage(made)), "{0}",
                folder.NativePathText());
        }
    }
    if (!folder.IsWriteable())
        return Extensions::ReplaceFirst(kFolderNotWriteable, "{0}", folder.NativePathText());
    return {};
}

std::string Reason(const platform::FolderItem& folder, const std::string& fileName,
                   const std::string& error) {
    if (auto state = FolderState(folder); !state.empty())
        return state;
    if (fileName.empty())
        return error;
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kFirstFailed, "{1}", error), "{0}", fileName);
}

std::string ReasonOrError(const platform::FolderItem& folder, const std::string& error) {
    auto state = FolderState(folder);
    return state.empty() ? error : state;
}

std::string NotWritten(int failed, int total) {
    if (total == 1)
        return kOneNotWritten;
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kItemsNotWritten, "{0}", std::to_string(failed)),
                                    "{1}", std::to_string(total));
}

Summary Describe(int failed, int total, const std::string& reason) {
    Summary summary;
    summary.Message = NotWritten(failed, total);
    if (!reason.empty())
        summary.Message += " " + reason;
    try {
        summary.Explanation = Extensions::ReplaceFirst(kSeeLog, "{0}", AppLog::LogFile().NativePathText());
    } catch (const std::exception&) {
        // Without an application data folder there is no log file to point to.
        summary.Explanation = kSeeLogNowhere;
    }
    return summary;
}

void Show(int failed, int total, const std::string& reason) {
    const auto summary = Describe(failed, total, reason);
    platform::Dialogs().ShowMessage(summary.Message, summary.Explanation);
}

} // namespace ExportFailures
