#include "persistence/settings/AudioFile.h"

#include "core/reflection/PropertyDeclarations.h"
#include "persistence/engine/ColumnAttributes.h"

using namespace Introspection;

AudioFile::AudioFile() : PersistentObject(Guid()) {
    SetProjectDb(false);
    UserImport = true;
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
                               Factory<AudioFile>());
    return info;
}
