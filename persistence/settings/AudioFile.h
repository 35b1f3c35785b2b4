#pragma once
// A slideshow music track: one of the built-in tracks, or a music file the user imported, stored
// as one row of table "AudioFile" of the application database and referring to the user's file by
// its absolute path (the file itself is never written). A track is known everywhere by its
// ResourceName: a built-in track's key, an imported track's path.
#include "persistence/engine/PersistentObject.h"
#include "platform/FolderItem.h"

#include <optional>
#include <string>

class AudioFile : public PersistentObject {
public:
    inline static constexpr const char* kTable = "AudioFile";
    // The ID3 version 1 tag: the last 128 bytes of a file that begin with "TAG".
    inline static constexpr std::size_t kTagSize = 128;

    // A new Id, in the application database, marked as imported by the user: a stored row is read
    // into it.
    explicit AudioFile(PersistenceManager& engine);
    // The import of a file: a new Id, its absolute path, and the texts of its ID3 version 1 tag
    // (title, artist, album, year, comment, each cut at its first NUL byte); a file without such a
    // tag, or one that cannot be read (logged), keeps empty texts.
    AudioFile(PersistenceManager& engine, const platform::FolderItem& file);
    // A built-in track: no Id, not imported, known by its key.
    AudioFile(PersistenceManager& engine, std::string title, std::string artist, std::string resourceName);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The key of a built-in track; an imported track's Path, taken on the first read while no
    // name is set.
    const std::string& ResourceName() const;
    void SetResourceName(std::string name) { mResourceName = std::move(name); }
    // The file an imported track names; nothing for a built-in track or an empty path.
    std::optional<platform::FolderItem> File() const;
    // The title as the program shows it: Title, or while that is empty the name of the track's
    // file without its extension, so a file without tags (a WAV, an untagged MP3) still has a
    // name until its title is edited.
    std::string ShownTitle() const;
    // "Artist: title" as the music list names a track; the shown title alone without an artist.
    std::string ShownName() const;

    std::string Path;
    std::string Album;
    std::string Artist;
    std::string Title;
    std::string Year;
    std::string Comment;
    bool HasArt = false;
    bool UserImport = false; // not stored: built-in tracks are not rows

private:
    void ReadID3(const platform::FolderItem& file);

    mutable std::string mResourceName;
};
