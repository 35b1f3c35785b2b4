#include "ui/lists/TileBox.h"

#include "core/types/FException.h"
#include "platform/SurfaceHost.h"
#include "ui/lists/TileBoxTile.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <utility>

TileBox::TileBox() {
    SetConstrainChildren(true);
    SetFocusKind(KeyboardFocus::Choice);
    SetHoldsItems(true);
}

const std::shared_ptr<FlatUIScrollbar>& TileBox::Scrollbar() {
    if (!mScrollbar) {
        mScrollbar = std::make_shared<FlatUIScrollbar>();
        mScrollbar->SetScrollBarColor(UITheme::DarkGrey);
        mScrollbar->Reposition({Width() - kScrollbarWidth, 0, kScrollbarWidth, 0});
        mScrollbar->SetHeight(Height());
        mScrollbar->SetPageSize(Height());
        mScrollbar->SetLocks(Anchors::Top | Anchors::Right | Anchors::Bottom);
        const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
        mScrollbar->ValueChanged().Add([weakSelf](FlatUIScrollbar&, int value) {
            if (const auto self = std::static_pointer_cast<TileBox>(weakSelf.lock()))
                self->OnScrollbarValueChanged(value);
        });
        AddChild(mScrollbar);
    }
    return mScrollbar;
}

void TileBox::Event_Open() {
    Scrollbar();
}

void TileBox::AddTile(const std::shared_ptr<TileBoxTile>& tile) {
    if (!tile)
        throw FException("A tile box cannot add a missing tile");
    Scrollbar();
    mTiles.push_back(tile);
    const int n = static_cast<int>(mTiles.size()) - 1;
    // A box narrower than one cell still shows its tiles, one under another.
    const int columns = std::max(1, Width() / kCell);
    tile->Reposition({(n % columns) * kCell, (n / columns) * kCell, kTileSize, kTileSize});
    AddChild(tile);
    const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
    tile->MouseUpHandlers().Add([weakSelf](TileBoxTile& clicked, platform::Point release) {
        if (const auto self = std::static_pointer_cast<TileBox>(weakSelf.lock()))
            self->OnTileClicked(clicked, release);
    });
    UpdateScrollbar();
}

void TileBox::ClearTiles() {
    for (const auto& tile : std::exchange(mTiles, {}))
        tile->Close();
    UpdateScrollbar();
}

int TileBox::GetSelectedTileIndex() const {
    const auto it =
        std::find_if(mTiles.begin(), mTiles.end(), [](const auto& tile) { return tile->Selected(); });
    return it == mTiles.end() ? -1 : static_cast<int>(it - mTiles.begin());
}

void TileBox::UpdateScrollbar() {
    const auto& bar = Scrollbar();
    if (mTiles.empty()) {
        bar->SetMaximum(0);
        return;
    }
    bar->SetMaximum(mTiles.back()->Bottom() + kBottomMargin - Height());
    bar->SetPageSize(Height());
}

void TileBox::Event_Resized() {
    // Before the bar exists there is no range to follow; a bar made inside a resize would be
    // moved again by the resize that made it.
    if (mScrollbar)
        UpdateScrollbar();
}

bool TileBox::Event_MouseWheel(const WheelEvent& e) {
    const auto& bar = Scrollbar();
    bar->SetValue(bar->Value() + e.DeltaY);
    return false;
}

void TileBox::OnScrollbarValueChanged(int value) {
    ScrollTo(0, value);
    // Scrolling moves every child, the bar included; the bar stays in place.
    mScrollbar->SetTop(0);
}

void TileBox::OnTileClicked(TileBoxTile& clicked, platform::Point release) {
    if (release.X < 0 || release.Y < 0 || release.X >= clicked.Width() || release.Y >= clicked.Height())
        return;
    SelectOnly(clicked);
}

void TileBox::SelectOnly(TileBoxTile& chosen) {
    for (const auto& tile : mTiles)
        tile->SetSelected(false);
    chosen.SetSelected(true);
}

bool TileBox::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const auto code = e.Named();
    const int columns = std::max(1, Width() / kCell);
    int step = 0;
    if (code == Keys::kLeft || code == Keys::kRight)
        step = code == Keys::kLeft ? -1 : 1;
    else if (code == Keys::kUp || code == Keys::kDown)
        step = code == Keys::kUp ? -columns : columns;
    if (!HasFocus() || !e.Plain() || step == 0)
        return false;
    if (mTiles.empty())
        return true;
    const int selected = GetSelectedTileIndex();
    const int target = selected < 0 ? 0 : selected + step;
    const bool sameRow = step == -1 || step == 1 ? target / columns == selected / columns : true;
    if (target < 0 || target >= static_cast<int>(mTiles.size()) || !sameRow)
        return true;
    auto& tile = *mTiles[static_cast<std::size_t>(target)];
    SelectOnly(tile);
    // Scrolling has moved the tiles: their places are where they are shown.
    const auto& bar = Scrollbar();
    if (tile.Top() < 0)
        bar->SetValue(bar->Value() + tile.Top());
    else if (tile.Bottom() > Height())
        bar->SetValue(bar->Value() + tile.Bottom() - Height());
    return true;
}
