#pragma once
// The dialog panel that corrects the title, artist and comment of an imported music track. Save
// copies the three texts into the track it was given (every holder of the track sees them) and
// writes its row of the application database; the music file itself is never written. Cancel
// changes nothing. A failed write is shown and the panel stays open. Main thread only.
#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include <memory>

class AudioFile;
class FlatUILabel;
class FlatUIMultiLineTextField;
class FlatUITextField;

class AudioFileEditPanel : public FlatUIDialogPanelBase {
public:
    inline static constexpr const char* kHeaderText = "Edit Audio Information\t";
    inline static constexpr const char* kTitleLabel = "Title";
    inline static constexpr const char* kArtistLabel = "Artist";
    inline static constexpr const char* kCommentLabel = "Comment";
    inline static constexpr const char* SaveButtonText = "Save";
    inline static constexpr const char* CancelButtonText = "Cancel";
    inline static constexpr const char* kSaveFailed =
        "The track's information could not be saved. Please try again.";
    inline static constexpr int kWidth = 560;
    inline static constexpr int kHeight = 355;

    explicit AudioFileEditPanel(std::shared_ptr<AudioFile> file);

    // Shows the panel for the track in a modal dialog window over the main screen.
    static void ShowFor(const std::shared_ptr<AudioFile>& file);

    const std::shared_ptr<AudioFile>& File() const { return mFile; }
    const std::shared_ptr<FlatUITextField>& TitleTextBox() const { return mTitleTextBox; }
    const std::shared_ptr<FlatUITextField>& ArtistTextBox() const { return mArtistTextBox; }
    const std::shared_ptr<FlatUIMultiLineTextField>& CommentTextBox() const { return mCommentTextBox; }

    // Copies the texts into the track and stores it.
    void Save();

protected:
    void HandleOpen() override;

private:
    std::shared_ptr<FlatUILabel> Caption(const char* text, int top);

    std::shared_ptr<AudioFile> mFile;
    std::shared_ptr<FlatUILabel> mTitleLabel;
    std::shared_ptr<FlatUITextField> mTitleTextBox;
    std::shared_ptr<FlatUILabel> mArtistLabel;
    std::shared_ptr<FlatUITextField> mArtistTextBox;
    std::shared_ptr<FlatUILabel> mCommentLabel;
    std::shared_ptr<FlatUIMultiLineTextField> mCommentTextBox;
};
