#pragma once
// Inside platform/ only: the desktop's folder chooser as the program shows it. A folder typed
// into its name field that does not exist yet keeps the choose button pressable, and pressing it
// offers to make the folder there and then ("Create Folder" or Cancel); a folder that cannot be
// made is named with the reason, and the chooser stays open for another. Every other choice is
// the desktop's own.
#include <QFileDialog>

#include <string>

namespace platform {

class FolderChooser final : public QFileDialog {
public:
    inline static constexpr const char* kCreateQuestion = "The folder \u201C{0}\u201D does not exist yet.";
    inline static constexpr const char* kCreateExplanation = "Create it now?";
    inline static constexpr const char* kCreateButton = "Create Folder";
    inline static constexpr const char* kCancelButton = "Cancel";
    inline static constexpr const char* kCannotCreate = "The folder \u201C{0}\u201D could not be made: {1}.";

    FolderChooser(const std::string& title, const std::string& startFolder);

    // The reason a folder could not be made, in the photographer's words.
    static std::string CreationFailure(const std::error_code& error);

protected:
    void accept() override;
    // Keeps the choose button pressable for a typed folder that does not exist yet.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The folder the name field names, resolved as the chooser resolves it; empty for none.
    QString Typed() const;
    // A typed path that does not exist yet and names no file: a folder to offer to make.
    bool TypedFolderToMake() const;
    // Asks, and makes it; whether it exists now.
    bool OfferToMake(const QString& folder);

    bool mKeepingEnabled = false;
};

} // namespace platform
