#include "persistence/settings/AudioFile.h"

#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "persistence/engine/ColumnAttributes.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace Introspection;

namespace {

// The bytes of one field of the tag, cut before the first NUL.
std::string TagField(const std::array<char, AudioFile::kTagSize>& tag, std::size_t offset,
                     std::size_t length) {
    const char* begin = tag.data() + offset;
    const auto* nul = static_cast<const char*>(std::memchr(begin, '\0', length));
    return std::string(begin, nul ? static_cast<std::size_t>(nul - begin) : length);
}

} // namespace

AudioFile::AudioFile(PersistenceManager& engine) : PersistentObject(engine, Guid()) {
    SetProjectDb(false);
    UserImport = true;
}

AudioFile::AudioFile(PersistenceManager& engine, const platform::FolderItem& file) : AudioFile(engine) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file.NativePath(), error);
    Path = (error ? file.NativePath() : absolute).string();
    ReadID3(file);
}

AudioFile::AudioFile(PersistenceManager& engine, std::string title, std::string artist,
                     std::string resourceName)
    : PersistentObject(engine), mResourceName(std::move(resourceName)) {
    SetProjectDb(false);
    Title = std::move(title);
    Artist = std::move(artist);
}

const std::string& AudioFile::ResourceName() const {
    if (mResourceName.empty())
        mResourceName = Path;
    return mResourceName;
}

std::optional<platform::FolderItem> AudioFile::File() const {
    if (!UserImport || Path.empty())
        return std::nullopt;
    return platform::FolderItem(std::filesystem::path(Path));
}

std::string AudioFile::ShownTitle() const {
    if (!Title.empty() || Path.empty())
        return Title;
    return std::filesystem::path(Path).stem().string();
}

std::string AudioFile::ShownName() const {
    return Artist.empty() ? ShownTitle() : Artist + ": " + ShownTitle();
}

void AudioFile::ReadID3(const platform::FolderItem& file) {
    std::ifstream in(file.NativePath(), std::ios::binary);
    if (!in) {
        AppLog::Error(this, "Could not read the audio file " + file.NativePathText());
        return;
    }
    std::array<char, kTagSize> tag{};
    in.seekg(0, std::ios::end);
    const auto length = static_cast<std::streamoff>(in.tellg());
    if (length < static_cast<std::streamoff>(kTagSize))
        return;
    in.seekg(length - static_cast<std::streamoff>(kTagSize));
    if (!in.read(tag.data(), static_cast<std::streamsize>(tag.size()))) {
        AppLog::Error(this, "Could not read the tag of the audio file " + file.NativePathText());
        return;
    }
    if (std::memcmp(tag.data(), "TAG", 3) != 0)
        return;
    Title = TagField(tag, 3, 30);
    Artist = TagField(tag, 33, 30);
    Album = TagField(tag, 63, 30);
    Year = TagField(tag, 93, 4);
    Comment = TagField(tag, 97, 30);
}

const TypeInfo& AudioFile::ClassInfo() {
    static const TypeInfo info("AudioFile", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Path", &AudioFile::Path, Column("Path")),
                                Property("Album", &AudioFile::Album, Column("Album")),
                                Property("Artist", &AudioFile::Artist, Column("Artist")),
                                Property("Title", &AudioFile::Title, Column("Title")),
                                Property("Year", &AudioFile::Year, Column("Year")),
                                Property("Comment", &AudioFile::Comment, Column("Comment")),
                                Property("HasArt", &AudioFile::HasArt, Column("HasArt"))},
                               StoredFactory<AudioFile>());
    return info;
}
