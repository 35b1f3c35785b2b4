#pragma once
// What a drag the program starts carries from its source to the object it is dropped on: one of
// the kinds below with its content, typed, and the drop's answer to the source.
//
// The source makes the payload and hands it to FlatUIRoot::RunDrag, which holds it exactly as
// long as the platform drag runs and delivers it with every drag event of that drag
// (DragEvent::Payload, DropEvent::Payload) to the objects of any window of the program. Once the
// drag is over nothing keeps it: a later drop can never take what an earlier drag carried. The
// platform drag itself carries only the kind's marker text (MarkerText), which tells a drag of
// the program's own from one of another program; a drag of another program has no payload.
//
// Contents, by kind, as the drop targets ask for them:
//   Images        Records<Image>      photographs or background patterns, in the order dragged
//   ImageFrame    Item<ImageFrame>    a frame moved out of its drop zone
//   RoomTemplate  Records<Image>      room templates of the gallery's well
// A frame dropped where it is taken out of its place answers Result::Moved; its source then
// removes it from where it was. Main thread only.
#include <any>
#include <memory>
#include <vector>

class DragPayload {
public:
    enum class Kind { Images, ImageFrame, RoomTemplate };
    // What the drop did with what was dragged, as the source reads it when the drag is over.
    enum class Result { NotTaken, Copied, Moved };

    // A payload of records (Images, RoomTemplate) or of one item (ImageFrame).
    template <class T>
    DragPayload(Kind kind, std::vector<std::shared_ptr<T>> records)
        : mKind(kind), mContent(std::move(records)) {}
    template <class T>
    DragPayload(Kind kind, std::shared_ptr<T> item) : mKind(kind), mContent(std::move(item)) {}

    Kind What() const { return mKind; }
    // The records when the payload is of that kind and holds records of that class; nothing
    // otherwise.
    template <class T> const std::vector<std::shared_ptr<T>>* Records(Kind kind) const {
        return mKind == kind ? std::any_cast<std::vector<std::shared_ptr<T>>>(&mContent) : nullptr;
    }
    // The item when the payload is of that kind and holds an item of that class; nothing
    // otherwise.
    template <class T> std::shared_ptr<T> Item(Kind kind) const {
        const auto* item = mKind == kind ? std::any_cast<std::shared_ptr<T>>(&mContent) : nullptr;
        return item ? *item : nullptr;
    }

    Result DropResult() const { return mResult; }
    // Set by the drop target; the last setting counts.
    void SetDropResult(Result result) { mResult = result; }

    // The text the platform drag of a kind carries.
    static const char* MarkerText(Kind kind);

private:
    Kind mKind;
    std::any mContent;
    Result mResult = Result::NotTaken;
};
