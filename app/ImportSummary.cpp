#include "app/ImportSummary.h"

#include "core/extensions/TextExtensions.h"

namespace ImportWindow {

namespace {

void AddBlock(std::string& text, const char* heading, const std::vector<std::string>& names) {
    if (names.empty())
        return;
    if (!text.empty())
        text += "\n\n";
    text += heading;
    const std::size_t listed = std::min(names.size(), ImportSummary::kListedNames);
    for (std::size_t i = 0; i < listed; ++i)
        text += "\n    " + names[i];
    if (names.size() > listed)
        text += "\n    " + Extensions::ReplaceFirst(ImportSummary::kAndMore, "{0}",
                                                    std::to_string(names.size() - listed));
}

// The sentence of a count, in its own block; nothing for none.
void AddCount(std::string& text, int count, const char* one, const char* several) {
    if (count <= 0)
        return;
    if (!text.empty())
        text += "\n\n";
    text += count == 1 ? std::string(one) : Extensions::ReplaceFirst(several, "{0}", std::to_string(count));
}

} // namespace

bool ImportSummary::HasNews() const {
    return !Renamed.empty() || !Replaced.empty() || !Damaged.empty() || !Unreadable.empty() ||
           !Refused.empty() || !NotUpdated.empty() || !NotJpeg.empty() || !NotStored.empty() ||
           !MetadataUnreadable.empty() || AlreadyInProject > 0 || UpdatedInProject > 0;
}

std::string ImportSummary::Message() const {
    if (Imported == 0 && UpdatedInProject > 0) {
        if (UpdatedInProject == 1)
            return Cancelled ? kUpdateCancelledOne : kUpdatedOne;
        return Extensions::ReplaceFirst(Cancelled ? kUpdateCancelled : kUpdated, "{0}",
                                        std::to_string(UpdatedInProject));
    }
    if (Imported == 1)
        return Cancelled ? kCancelledOne : kImportedOne;
    return Extensions::ReplaceFirst(Cancelled ? kCancelled : kImported, "{0}", std::to_string(Imported));
}

std::string ImportSummary::Explanation() const {
    std::vector<std::string> renamed;
    for (const auto& [file, name] : Renamed)
        renamed.push_back(
            Extensions::ReplaceFirst(Extensions::ReplaceFirst(kRenamedAs, "{0}", file), "{1}", name));
    std::string text;
    AddBlock(text, kRenamedHeader, renamed);
    AddBlock(text, kReplacedHeader, Replaced);
    AddBlock(text, kDamagedHeader, Damaged);
    AddBlock(text, kUnreadableHeader, Unreadable);
    AddBlock(text, kRefusedHeader, Refused);
    AddBlock(text, kNotUpdatedHeader, NotUpdated);
    AddBlock(text, kNotJpegHeader, NotJpeg);
    AddBlock(text, kNotStoredHeader, NotStored);
    AddBlock(text, kMetadataUnreadableHeader, MetadataUnreadable);
    AddCount(text, AlreadyInProject, kInProjectOne, kInProject);
    // Without a photograph imported the message itself counts the updated ones.
    if (Imported > 0)
        AddCount(text, UpdatedInProject, kUpdatedInProjectOne, kUpdatedInProject);
    return text;
}

} // namespace ImportWindow
