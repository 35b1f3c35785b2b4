#pragma once
// The project database at its current schema: the tables a new project file is made with.
#include <string>
#include <vector>

namespace ProjectSchema {

inline constexpr int kVersion = 30;

// One table of a new project file: its CREATE statement, and the log texts of its creation.
struct Table {
    std::string name;
    std::string createStatement;
    // Statements checked by the creating routine itself: the failure log text and the exception
    // text, each followed by the database's message, and the success log text.
    std::string failureText;
    std::string exceptionText;
    std::string successText;
    // Tables made through the manager's described statement instead (empty for the others).
    std::string description;
};

// The eighteen tables in the order they are made. The declared types are part of the stored
// schema text and are kept letter for letter ("varchar(36)", "Varchar(36)", "BINARY", "INT").
const std::vector<Table>& Tables();
// The images table: its metadata first, then the thumbnail and the proxy, so that reading the
// metadata of every image, or every thumbnail, never reads the proxies.
const std::string& ImagesStatement();
// The statement of one table by name; raises FException for a name that is not a table here.
const std::string& CreateStatement(const std::string& table);

// The indexes of the columns that name a row's parent: a save looks up the children of each
// parent in turn, and without them every lookup reads the whole table. Older files get them when
// they open; a program that does not know them reads the file as before. Each statement makes its
// index unless the file has it.
const std::vector<std::string>& IndexStatements();
// An index of the images that holds every column of their records but the pictures: a project's
// records are read from it when it opens, a few hundred pages for 10,000 photographs where the
// table's own rows take a page for every one or two (their thumbnails start beside them). Files
// get it when the other indexes are made, once their images have every column it lists; until
// then their records are read from the table.
inline constexpr const char* kImageListingIndex = "ImagesListingIndex";
// The columns of that index, in its order, as a select names them.
const std::string& ImageListingColumns();
const std::string& ImageListingStatement();
// The names of indexes that files got from earlier releases and lose when they open: each costs
// every save more than it saves the rare reads that use it.
const std::vector<std::string>& RetiredIndexes();

} // namespace ProjectSchema
