#pragma once
// The panel the image finder's results page shows while it copies or imports: the thumbnail of
// the file handled last in a thin frame (a blank-file placeholder before the first file, or when
// a report brings no picture), a large status line under it and a progress bar along the
// bottom. It only displays: one UpdateProgress per file handled. The bar is made when the panel
// opens, so the owner adds the panel before the first report. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUIProgressBar;

class FIleCopyProgressControl : public FlatUIObject {
public:
    static constexpr platform::Colour kOutlineColor = 0xBBBBBB;
    static constexpr int kPlaceholderHeight = 300;
    static constexpr double kTextSize = 24;

    FIleCopyProgressControl() = default;

    // `progress` is a percentage (stored as it comes); `hasThumbnail` false shows no picture at
    // all, a missing picture shows the placeholder. Repaints the whole panel.
    void UpdateProgress(std::string text, int progress, std::shared_ptr<platform::Picture> picture,
                        bool hasThumbnail);

    const std::string& Text() const { return mText; }
    const std::shared_ptr<platform::Picture>& CurrentFile() const { return mCurrentFile; }
    bool HasThumb() const { return mHasThumb; }
    // Made when the panel opens.
    const std::shared_ptr<FlatUIProgressBar>& FileActionProgressBar() const { return mFileActionProgressBar; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<platform::Picture> mCurrentFile;
    std::shared_ptr<FlatUIProgressBar> mFileActionProgressBar;
    bool mHasThumb = false;
    std::string mText;
};
