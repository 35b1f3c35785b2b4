#pragma once
// One kind of interaction with a wall view, as the tools of the design canvas are: the tool owns
// the state of its interaction, answers the events the view hands it, and paints that state's
// marks over the wall. Painting changes nothing. Positions are view pixels, origin at the view's
// top-left corner. Main thread only; a tool lives as long as its view and is reached through it.
namespace GD::UI {

class WallView;

class WallTool {
public:
    explicit WallTool(WallView& view) : mView(view) {}
    virtual ~WallTool() = default;
    WallTool(const WallTool&) = delete;
    WallTool& operator=(const WallTool&) = delete;

    // The interaction under way ends and its marks go.
    virtual void Reset() {}

protected:
    WallView& View() const { return mView; }

private:
    WallView& mView;
};

} // namespace GD::UI
