// Line layout of a drop zone on a view: frames dealt into rows (or columns), sized to the zone with
// the zone's spacing and margins, corrected pixel by pixel, then placed and aligned.
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PageAtItsOwnSize.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double Whole(double v) {
    return std::trunc(v);
}
int Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

namespace {

// The frames keep their move events quiet while a trial layout shuffles them, also when an
// exception passes.
class QuietMoves {
public:
    explicit QuietMoves(const std::vector<std::shared_ptr<PlacedFrame>>& frames) : mFrames(frames) {
        for (const auto& f : mFrames)
            f->SetSuppressMoveEvents(true);
    }
    ~QuietMoves() {
        for (const auto& f : mFrames)
            f->SetSuppressMoveEvents(false);
    }
    QuietMoves(const QuietMoves&) = delete;
    QuietMoves& operator=(const QuietMoves&) = delete;

private:
    const std::vector<std::shared_ptr<PlacedFrame>>& mFrames;
};

// Extent of a frame along and across its line.
double Along(const PlacedFrame& f, bool columns) {
    return columns ? f.Height() : f.Width();
}
double Across(const PlacedFrame& f, bool columns) {
    return columns ? f.Width() : f.Height();
}
void SetAlong(PlacedFrame& f, bool columns, double v) {
    columns ? f.SetHeight(v) : f.SetWidth(v);
}
void SetAcross(PlacedFrame& f, bool columns, double v) {
    columns ? f.SetWidth(v) : f.SetHeight(v);
}

// A line's position across the lines (Top of a row, Left of a column), its extent along its
// frames and its extent across them.
double& StartOf(AutoLayoutLine& l, bool columns) {
    return columns ? l.X : l.Y;
}
double& LengthOf(AutoLayoutLine& l, bool columns) {
    return columns ? l.Height : l.Width;
}
double& ThicknessOf(AutoLayoutLine& l, bool columns) {
    return columns ? l.Width : l.Height;
}
double ThicknessOf(const AutoLayoutLine& l, bool columns) {
    return columns ? l.Width : l.Height;
}
// The length of a line's frames with the spacing between them.
double FullLength(AutoLayoutLine& l, bool columns, int spacing) {
    return LengthOf(l, columns) + spacing * (static_cast<double>(l.Images.size()) - 1);
}

} // namespace

struct PlacedZone::LayoutRefs {
    int tbMargin = 0;
    int lrMargin = 0;
    int innerLength = 0;
    int innerThickness = 0;
    int spacing = 0;
};

PlacedZone::LayoutRefs PlacedZone::ReferenceValues(bool columns) const {
    const auto& canvas = PlacedOrRefused();
    const auto& area = canvas.View().WorkArea();
    double longSide = std::max(area.Width, area.Height);
    double shortSide = std::min(area.Width, area.Height);
    if (!columns && canvas.DynamicHeightMode()) {
        longSide = Whole(2 * Width());
        shortSide = Whole(Width());
    }
    LayoutRefs r;
    const auto style = Style();
    r.tbMargin = static_cast<int>(Whole(longSide * style.OuterBufferHorizontal / 2));
    r.lrMargin = static_cast<int>(Whole(longSide * style.OuterBufferVertical / 2));
    const int innerHeight = static_cast<int>(Whole(Height() - 2.0 * r.tbMargin));
    const int innerWidth = static_cast<int>(Whole(Width() - 2.0 * r.lrMargin));
    r.innerLength = columns ? innerHeight : innerWidth;
    r.innerThickness = columns ? innerWidth : innerHeight;
    r.spacing = std::max(0, static_cast<int>(std::round(shortSide * ImageBuffer())));
    return r;
}

void PlacedZone::GenerateLayout() {
    if (mFrames.empty())
        return;
    const auto frameCount = static_cast<std::int32_t>(mFrames.size());
    const bool columns = mZone->LineStyle() == GlobalDefs::EnumLineStyles::Columns;
    if (mZone->DynamicLineCount()) {
        {
            QuietMoves quiet(mFrames);
            mLineCount = LineCountOfThePrint();
        }
        if (mZone->LineCountChanged)
            mZone->LineCountChanged(mLineCount);
    } else {
        mLineCount = std::max(1, std::min(mLineCount, frameCount));
    }
    GenerateLineLayout(mLineCount, false, columns);
    if (mRowSizes.size() > static_cast<std::size_t>(mLineCount)) {
        mRowSizes.resize(mLineCount);
        mRowSizeLocked.resize(mLineCount);
    }
    mLayoutInvalid = false;
    // The frames' pictures were made for their former sizes. The zone is being made ready to draw
    // (or described), so nothing else needs telling.
    mImagesCache = nullptr;
    for (const auto& frame : mFrames)
        frame->SetImageCache(nullptr);
}

int PlacedZone::HeightFollowingRows(int width) {
    SetWidth(width);
    {
        // The flag holds for the layout alone, also when an exception passes.
        struct Following {
            explicit Following(bool& flag) : mFlag(flag) { mFlag = true; }
            ~Following() { mFlag = false; }
            bool& mFlag;
        } following(mFollowsRows);
        GenerateLayout();
    }
    SetLayoutInvalid(true);
    return platform::TruncateToInt32(Height());
}

bool PlacedZone::FillsZone() const {
    return mFollowsRows || mZone->Fill();
}

void PlacedZone::AutoChooseRowsColumns(DropZone& zone, const std::shared_ptr<CanvasContent>& page,
                                       const PageWrite& write) {
    if (zone.ImageFrames().size() <= 2)
        return;
    if (!page)
        throw FException("The drop zone has no page to choose its rows or columns on.");
    // The trial layouts run on a placement of their own on the print, and the zone takes the lines
    // chosen there: the views showing the page lay out their own.
    PlacedZone trial(zone.shared_from_this());
    trial.PlaceOn(PageAtItsOwnSize(page));
    zone.SetLineStyle(GlobalDefs::EnumLineStyles::Columns, write);
    trial.GenerateLineLayout(trial.AutoLineCount(true), true, true);
    const auto columnArea = trial.LayoutArea();
    zone.SetLineStyle(GlobalDefs::EnumLineStyles::Rows, write);
    trial.GenerateLineLayout(trial.AutoLineCount(false), true, false);
    const auto rowArea = trial.LayoutArea();
    if (rowArea <= columnArea) {
        zone.SetLineStyle(GlobalDefs::EnumLineStyles::Columns, write);
        trial.GenerateLayout();
    }
    trial.GiveChoicesToPage(write);
    // The views showing the zone lay it out and compose it again.
    zone.Invalidate();
}

// The count is chosen on the page's own pixels, whatever canvas shows it now: the trial layouts
// measure whole pixels, and a count chosen on a small view (the wall's, a planner's tile) or the
// design canvas could differ from the print's, so that a zone showed in more or fewer lines than it
// prints in. A page whose height follows its zone (a collage's) and a page without a size choose on
// the canvas showing them.
std::int32_t PlacedZone::LineCountOfThePrint() {
    const auto& shown = PlacedOrRefused();
    const auto page = PlacedPage();
    const bool columns = mZone->LineStyle() == GlobalDefs::EnumLineStyles::Columns;
    if (!page || shown.DynamicHeightMode() || page->GetWidth() <= 0 || page->GetHeight() <= 0)
        return AutoLineCount(columns);
    const PageAtItsOwnSize print(page);
    if (shown.View() == print.View())
        return AutoLineCount(columns);
    // Counted on a placement of its own on the print, so this one's frames stand where they are,
    // in the style the zone is drawn in here.
    PlacedZone onThePrint(mZone);
    onThePrint.mRowSizes = mRowSizes;
    onThePrint.mRowSizeLocked = mRowSizeLocked;
    onThePrint.mLineCount = mLineCount;
    onThePrint.PlaceOn(ZonePlacement::On(print).InStyle(shown.ShownStyle()));
    return onThePrint.AutoLineCount(columns);
}

std::int32_t PlacedZone::AutoLineCount(bool columns) {
    const auto& canvas = PlacedOrRefused();
    const auto frameCount = static_cast<std::int32_t>(mFrames.size());
    if (frameCount <= 50 && !canvas.DynamicHeightMode()) {
        std::int64_t previous = 0;
        for (std::int32_t i = 1;; ++i) {
            if (i > frameCount)
                return frameCount;
            GenerateLineLayout(i, true, columns);
            const auto area = LayoutArea();
            if (i > 1 && area < previous)
                return i - 1;
            previous = area;
        }
    }
    const double across = Whole(columns ? Height() : Width());
    const double stack = Whole(columns ? Width() : Height());
    double w = 0;
    for (const auto& frame : mFrames) {
        const auto image = frame->Frame()->GetImage();
        const bool wide = image ? image->Height() < image->Width() : frame->LastAspectRatio() > 1;
        w += (wide != columns) ? 3 : 2;
    }
    double result;
    if (canvas.DynamicHeightMode()) {
        result = std::clamp(std::round(w / 6), 1.0, 5.0);
    } else if (across <= 0) {
        result = frameCount;
    } else {
        const double u = w * std::log(std::max(0.0, stack) / across + 1) / std::log(w);
        double t;
        if (across > stack)
            t = u - u / 3;
        else if (u < 7)
            t = u - (u / 2 - 1);
        else
            t = u - u / 2;
        result = std::round(t);
    }
    return static_cast<std::int32_t>(std::clamp(result, 1.0, static_cast<double>(frameCount)));
}

std::int64_t PlacedZone::LayoutArea() const {
    double minX = Whole(Width()), minY = Whole(Height()), maxX = 0, maxY = 0;
    for (const auto& f : mFrames) {
        if (f->Left() < minX)
            minX = Whole(f->Left());
        if (f->Top() < minY)
            minY = Whole(f->Top());
        if (maxX < f->Right())
            maxX = Whole(f->Right());
        if (maxY < f->Bottom())
            maxY = Whole(f->Bottom());
    }
    return static_cast<std::int64_t>(maxX - minX) * static_cast<std::int64_t>(maxY - minY);
}

void PlacedZone::GenerateLineLayout(std::int32_t lineCount, bool trial, bool columns) {
    const auto refs = ReferenceValues(columns);
    const int spacing = refs.spacing;
    SetFrameAspectRatios();

    mLines.resize(static_cast<std::size_t>(std::max(1, lineCount)));
    // Fresh lines (the working vector is reused so trial runs do not allocate), 500 across.
    for (auto& line : mLines) {
        line.X = 0;
        line.Y = 0;
        line.Width = 1;
        line.Height = 1;
        ThicknessOf(line, columns) = 500;
        line.Images.clear();
    }
    AssignImagesToLines(mLines);
    const auto lineTotal = static_cast<int>(mLines.size());

    // Natural length at the common thickness, then fit each line to the inner length.
    for (auto& line : mLines) {
        for (const auto& f : line.Images) {
            if (columns)
                f->SetWidthPreservingAspectRatio(static_cast<int>(Whole(ThicknessOf(line, columns))));
            else
                f->SetHeightPreservingAspectRatio(static_cast<int>(Whole(ThicknessOf(line, columns))));
            LengthOf(line, columns) += Along(*f, columns);
        }
        const auto k = static_cast<int>(line.Images.size());
        const double available = std::max(1, refs.innerLength - spacing * (k - 1) + 1);
        ThicknessOf(line, columns) = ThicknessOf(line, columns) * available / LengthOf(line, columns);
        LengthOf(line, columns) = available;
        for (const auto& f : line.Images) {
            SetAlong(*f, columns, ThicknessOf(line, columns) * Along(*f, columns) / Across(*f, columns));
            SetAcross(*f, columns, ThicknessOf(line, columns));
        }
    }

    double stacked = 0;
    for (const auto& line : mLines)
        stacked += ThicknessOf(line, columns);

    const bool zoneFollowsRows = !columns && (mFollowsRows || mZone->DynamicHeightMode());
    bool towardsShortest = false;
    bool fitStack = true;
    if (!zoneFollowsRows && stacked > 0) {
        const double f = (refs.innerThickness - spacing * (lineTotal - 1) + 1) / stacked;
        if (FillsZone() && !trial) {
            for (auto& line : mLines) {
                ThicknessOf(line, columns) *= f;
                for (const auto& frame : line.Images)
                    SetAcross(*frame, columns, ThicknessOf(line, columns));
            }
        } else if (f < 1) {
            for (auto& line : mLines) {
                ThicknessOf(line, columns) *= f;
                LengthOf(line, columns) = 0;
                for (const auto& frame : line.Images) {
                    SetAlong(*frame, columns,
                             ThicknessOf(line, columns) * Along(*frame, columns) / Across(*frame, columns));
                    LengthOf(line, columns) += Along(*frame, columns);
                    SetAcross(*frame, columns, ThicknessOf(line, columns));
                }
            }
            towardsShortest = true;
        } else {
            fitStack = false;
        }
    }

    // Whole pixels, then pixel corrections of the lengths.
    double shortest = 0;
    for (auto& line : mLines) {
        ThicknessOf(line, columns) = std::round(ThicknessOf(line, columns));
        LengthOf(line, columns) = 0;
        for (const auto& f : line.Images) {
            SetAlong(*f, columns, std::round(Along(*f, columns)));
            SetAcross(*f, columns, std::round(Across(*f, columns)));
            LengthOf(line, columns) += Along(*f, columns);
        }
        const double full = FullLength(line, columns, spacing);
        if (shortest == 0 || full < shortest)
            shortest = full;
    }
    const double target = towardsShortest ? shortest : refs.innerLength;
    for (auto& line : mLines) {
        if (line.Images.empty())
            continue;
        double c = FullLength(line, columns, spacing) - target;
        if (std::abs(c) > 1000)
            continue;
        while (c != 0) {
            for (const auto& f : line.Images) {
                if (c == 0)
                    break;
                const int s = Sign(c);
                SetAlong(*f, columns, std::round(Along(*f, columns) - s));
                LengthOf(line, columns) = std::round(LengthOf(line, columns) - s);
                c -= s;
            }
        }
    }

    if (fitStack) {
        double total = spacing * (lineTotal - 1.0);
        for (const auto& line : mLines)
            total += ThicknessOf(line, columns);
        if (zoneFollowsRows) {
            SetHeight(total + 2.0 * refs.lrMargin);
        } else {
            double c = total - refs.innerThickness;
            if (std::abs(c) <= 1000) {
                while (c != 0) {
                    for (auto& line : mLines) {
                        if (c == 0)
                            break;
                        if (line.Images.empty())
                            continue;
                        const int s = Sign(c);
                        for (const auto& f : line.Images)
                            SetAcross(*f, columns, std::round(Across(*f, columns) - s));
                        ThicknessOf(line, columns) = std::round(ThicknessOf(line, columns) - s);
                        c -= s;
                    }
                }
            }
        }
    }

    PositionImages(mLines, spacing, columns);
    CenterAllObjectsVertically();
    CenterAllObjectsHorizontally();
    // Lines only refer to the frames while a run lasts.
    for (auto& line : mLines)
        line.Images.clear();
}

void PlacedZone::AssignImagesToLines(std::vector<AutoLayoutLine>& lines) {
    const auto lineCount = static_cast<std::int32_t>(lines.size());
    auto remaining = static_cast<std::int64_t>(mFrames.size());
    bool anyUnlocked = false;
    for (std::int32_t i = 0; i < lineCount; ++i) {
        if (mRowSizeLocked.size() <= static_cast<std::size_t>(i)) {
            mRowSizeLocked.push_back(false);
            mRowSizes.push_back(1);
        }
        if (!mRowSizeLocked[i]) {
            mRowSizes[i] = 1;
            anyUnlocked = true;
        }
        remaining -= mRowSizes[i];
    }
    if (!anyUnlocked && remaining >= 1) {
        mRowSizeLocked[0] = false;
        remaining = remaining + mRowSizes[0] - 1;
        mRowSizes[0] = 1;
    }
    mVisitOrder.clear();
    for (std::int32_t a = 0, b = lineCount - 1; a <= b; ++a, --b) {
        mVisitOrder.push_back(a);
        if (a != b)
            mVisitOrder.push_back(b);
    }
    for (std::size_t v = 0; remaining > 0; v = (v + 1) % mVisitOrder.size()) {
        const auto i = mVisitOrder[v];
        if (!mRowSizeLocked[i]) {
            ++mRowSizes[i];
            --remaining;
        }
    }
    std::int32_t k = 0;
    for (const auto& frame : mFrames) {
        auto& line = lines[k];
        line.Images.push_back(frame);
        if (static_cast<std::int64_t>(line.Images.size()) == mRowSizes[k] && k + 1 < lineCount)
            ++k;
    }
    lines.erase(
        std::remove_if(lines.begin(), lines.end(), [](const AutoLayoutLine& l) { return l.Images.empty(); }),
        lines.end());
}

void PlacedZone::PositionImages(std::vector<AutoLayoutLine>& lines, int spacing, bool columns) {
    double offset = 0;
    for (auto& line : lines) {
        StartOf(line, columns) = offset;
        offset = Whole(ThicknessOf(line, columns) + offset + spacing);
    }
    for (auto& line : lines) {
        double along = 0;
        for (const auto& f : line.Images) {
            if (columns) {
                f->SetLeft(StartOf(line, columns));
                f->SetTop(along);
                along += f->Height() + spacing;
            } else {
                f->SetLeft(along);
                f->SetTop(StartOf(line, columns));
                along += f->Width() + spacing;
            }
        }
    }
}

namespace {
// -1 start, 0 centre, 1 end.
int AlignedSide(double zoneCentreFraction, GlobalDefs::EnumImageAlignment a, bool horizontal) {
    using A = GlobalDefs::EnumImageAlignment;
    if (horizontal) {
        if (a == A::Left)
            return -1;
        if (a == A::Right)
            return 1;
        if (a == A::Outside)
            return zoneCentreFraction < 0.5 ? -1 : (zoneCentreFraction > 0.5 ? 1 : 0);
        return 0;
    }
    if (a == A::Top)
        return -1;
    if (a == A::Bottom || a == A::Outside)
        return 1;
    return 0;
}
} // namespace

void PlacedZone::CenterAllObjectsHorizontally() {
    if (mFrames.empty())
        return;
    double minV = Whole(Width()), maxV = 0;
    for (const auto& f : mFrames) {
        minV = std::min(Whole(f->Left()), minV);
        maxV = std::max(maxV, Whole(f->Left() + f->Width()));
    }
    // The outside alignment asks where the zone sits on the page, as a fraction of its width.
    const int where = AlignedSide(mFractions[0] + mFractions[2] / 2, mZone->ImageAlignment(), true);
    const double shift = where < 0   ? 0
                         : where > 0 ? Whole(Width() - (maxV - minV))
                                     : Whole((Width() - (maxV - minV)) / 2);
    for (const auto& f : mFrames)
        f->SetLeft(Whole(f->Left() - minV + shift));
}

void PlacedZone::CenterAllObjectsVertically() {
    if (mFrames.empty())
        return;
    double minV = Whole(Height()), maxV = 0;
    for (const auto& f : mFrames) {
        minV = std::min(Whole(f->Top()), minV);
        maxV = std::max(maxV, Whole(f->Top() + f->Height()));
    }
    const int where = AlignedSide(0, mZone->ImageAlignment(), false);
    const double shift = where < 0   ? 0
                         : where > 0 ? Whole(Height() - (maxV - minV))
                                     : Whole((Height() - (maxV - minV)) / 2);
    for (const auto& f : mFrames)
        f->SetTop(Whole(f->Top() - minV + shift));
}
