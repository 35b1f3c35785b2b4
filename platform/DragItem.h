#pragma once
// The data of a drag that reaches a control of the program, and where it was dropped.
//
// Drags carry text only in the program's own private drag type (kPrivateDragType): the markers
// of the program's drags ("DraggedImages" and the like) travel as that text, and plain text
// dragged in from another program is not text here, so it can never pass for one of them. The
// marker is taken only from a drag this running program started (SurfaceHost::RunDrag), which
// carries the program's mark (DragOriginMark) beside it: the objects a marker stands for live in
// this program alone, so another program, or another copy of this one, never drops them. Files
// and pictures are taken from any program.
#include "platform/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Picture;

inline constexpr const char* kPrivateDragType = "application/x-orvix-vuzedido-drag";
inline constexpr const char* kDragOriginType = "application/x-orvix-vuzedido-drag-origin";

// The mark of this running program on the drags it starts: random, made once per run.
const std::string& DragOriginMark();

// The action a drag proposes, as the desktop reports it.
enum class DragAction : int { None = 0, Copy = 1, Move = 2, Link = 4 };

class DragItem {
public:
    // The drop position, in the pixels of the control that received it.
    int DropLeft() const { return mDropPosition.X; }
    int DropTop() const { return mDropPosition.Y; }
    void SetDropPosition(Point position) { mDropPosition = position; }

    // The marker text of a drag the program started; empty for every other drag.
    const std::string& Text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    bool HasText() const { return !mText.empty(); }

    // The native paths of the files dragged, in order.
    const std::vector<std::string>& Files() const { return mFiles; }
    void AddFile(std::string path) { mFiles.push_back(std::move(path)); }

    const std::shared_ptr<platform::Picture>& Picture() const { return mPicture; }
    void SetPicture(std::shared_ptr<platform::Picture> picture) { mPicture = std::move(picture); }

    // Data of a type named by the program (a MIME type).
    bool HasRawData(const std::string& type) const { return mRawData.contains(type); }
    std::string RawData(const std::string& type) const;
    void SetRawData(const std::string& type, std::string data) { mRawData[type] = std::move(data); }
    std::vector<std::string> RawDataTypes() const;

private:
    Point mDropPosition;
    std::string mText;
    std::vector<std::string> mFiles;
    std::shared_ptr<platform::Picture> mPicture;
    std::map<std::string, std::string> mRawData;
};

} // namespace platform
