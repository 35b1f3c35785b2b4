#pragma once
// A music file the user imported for slideshows: one row of table "AudioFile" of the application
// database, referring to the user's file by its path.
#include "persistence/engine/PersistentObject.h"

#include <string>

class AudioFile : public PersistentObject {
public:
    inline static constexpr const char* kTable = "AudioFile";

    // A new Id, in the application database, marked as imported by the user.
    AudioFile();

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string Path;
    std::string Album;
    std::string Artist;
    std::string Title;
    std::string Year;
    std::string Comment;
    bool HasArt = false;
    bool UserImport = false; // not stored: built-in tracks are not rows
};
