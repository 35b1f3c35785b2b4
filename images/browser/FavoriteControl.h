#pragma once
// The heart-shaped favourite switch: an outlined heart (not favourite) or a filled one
// (favourite), in three sizes. A click on the heart flips the state and announces the new state
// through StatusChanged; so does any change of IsFavorite from code, while ClearValue resets the
// state quietly. The control knows no image: its owner applies the state.
//
// The control is a square as wide as the filled heart's height + 4, with the heart button 2 in
// from its corner, sized from the filled heart also while it shows the outlined one. It takes its
// size and picture when opened, or at the first change of state or size. A heart picture that is
// missing from the resources leaves the control as it was. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <memory>

class FlatUIImageButton;

class FavoriteControl : public FlatUIObject {
public:
    using StatusChangedDelegate = std::function<void(FavoriteControl&, bool isFavorite)>;

    // Stores the state and size as given: no event, no layout.
    explicit FavoriteControl(bool isFavorite = false, std::int32_t size = 0);

    bool IsFavorite() const { return mIsFavorite; }
    // A different value is stored, shown and announced; the same value does nothing.
    void SetIsFavorite(bool isFavorite);
    // 0 small, 1 medium, any other value large. A different size is stored and shown.
    std::int32_t Size() const { return mSize; }
    void SetSize(std::int32_t size);
    // Not favourite, shown, announced to no one.
    virtual void ClearValue();
    // Sizes the control and its button from the filled heart and shows the heart of the state.
    virtual void UpdateUI();

    const std::shared_ptr<FlatUIImageButton>& FavoriteButton() const { return mFavoriteButton; }
    void SetStatusChanged(StatusChangedDelegate handler) { mStatusChanged = std::move(handler); }

protected:
    // Takes its button as its child and shows the heart.
    void Event_Open() override;

private:
    std::shared_ptr<platform::Picture> IconEmpty() const;
    std::shared_ptr<platform::Picture> IconFilled() const;
    void FavoriteButtonClicked();

    std::shared_ptr<FlatUIImageButton> mFavoriteButton;
    bool mIsFavorite = false;
    std::int32_t mSize = 0;
    StatusChangedDelegate mStatusChanged;
};
