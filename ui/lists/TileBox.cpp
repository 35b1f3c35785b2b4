#include "ui/lists/TileBox.h"

#include "core/types/FException.h"
#include "ui/lists/TileBoxTile.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <utility>

TileBox::TileBox() {
    SetConstrainChildren(true);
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
    for (const auto& tile : mTiles)
        tile->SetSelected(false);
    clicked.SetSelected(true);
}
