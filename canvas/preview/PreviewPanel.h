#pragma once
// A project shown as a preview card: a white panel with the project's images laid out by one
// drop zone over a white page, under a translucent dark bar along the bottom that carries the
// project's name in large white letters. It also renders
// that layout alone as a picture, which the busy panel shown while a project is saved uses as
// its background.
//
// Its card is built when it is opened in a hosted tree; DrawPreview works whether it was opened
// or not. Main thread only; made with std::make_shared.
#include "ui/core/FlatUIObject.h"

#include <memory>

class CanvasContent;
class DropZone;
class FlatUILabel;
class OrvixCanvas;
class ProjectPreview;

class PreviewPanel : public FlatUIObject {
public:
    inline static constexpr const char* kHeaderTxt = "Preview Panel";
    inline static constexpr int kCanvasInset = 10;
    inline static constexpr int kBarHeight = 100;
    inline static constexpr int kBarBottomDistance = 110;
    inline static constexpr double kNameSize = 48;
    inline static constexpr int kNameLeft = 30;

    explicit PreviewPanel(std::shared_ptr<const ProjectPreview> preview);

    // A new picture of (Width - marginWidth) x (Height - marginHeight) showing the project's
    // images laid out on a white page; a size below one pixel gives an empty picture of 1 x 1.
    std::shared_ptr<platform::Picture> DrawPreview(int marginWidth, int marginHeight);

    // The card's parts, once opened.
    const std::shared_ptr<OrvixCanvas>& Canvas() const { return mCanvas; }
    const std::shared_ptr<CanvasContent>& Page() const { return mPage; }
    const std::shared_ptr<FlatUIObject>& ColorBar() const { return mColorBar; }
    const std::shared_ptr<FlatUILabel>& ProjectNameLabel() const { return mProjectNameLabel; }

protected:
    void Event_Open() override;
    void Event_Resized() override;
    // Lets go of the reduced pictures that drawing the preview loaded.
    void Event_Close() override;

private:
    // A white page with one zone over all of it, holding the project's images in order.
    std::shared_ptr<CanvasContent> MakePreviewPage() const;
    // The size of the host; raises FException outside a hosted tree.
    void CalculateSize();

    std::shared_ptr<const ProjectPreview> mProjectPreview;
    std::shared_ptr<OrvixCanvas> mCanvas;
    std::shared_ptr<CanvasContent> mPage;
    std::shared_ptr<FlatUIObject> mColorBar;
    std::shared_ptr<FlatUILabel> mProjectNameLabel;
};
