// Line layout of a drop zone: frames dealt into rows (or columns), sized to the zone with the
// zone's spacing and margins, corrected pixel by pixel, then placed and aligned.
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PageAtItsOwnSize.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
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

// The zone placed on another view until the scope ends, also when an exception passes; then
// placed where it was before, or nowhere. The frames stand as the other view laid them out, so
// the zone's layout is pending again.
class DropZone::ShownOnWhile {
public:
    ShownOnWhile(DropZone& zone, const PageCanvas& canvas) : mZone(zone), mShown(zone.mPlacement) {
        mZone.PlaceOn(canvas);
    }
    ~ShownOnWhile() {
        mZone.mPlacement = mShown;
        mZone.Resize();
        mZone.SetLayoutInvalid(true);
    }
    ShownOnWhile(const ShownOnWhile&) = delete;
    ShownOnWhile& operator=(const ShownOnWhile&) = delete;

private:
    DropZone& mZone;
    std::optional<ZonePlacement> mShown;
};

namespace {

// The frames keep their move events quiet while a trial layout shuffles them, also when an
// exception passes.
class QuietMoves {
public:
    explicit QuietMoves(const std::vector<std::shared_ptr<ImageFrame>>& frames) : mFrames(frames) {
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
    const std::vector<std::shared_ptr<ImageFrame>>& mFrames;
};

// Extent of a frame along and across its line.
double Along(const ImageFrame& f, bool columns) {
    return columns ? f.Height() : f.Width();
}
double Across(const ImageFrame& f, bool columns) {
    return columns ? f.Width() : f.Height();
}
void SetAlong(ImageFrame& f, bool columns, double v) {
    columns ? f.SetHeight(v) : f.SetWidth(v);
}
void SetAcross(ImageFrame& f, bool columns, double v) {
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

struct DropZone::LayoutRefs {
    int tbMargin = 0;
    int lrMargin = 0;
    int innerLength = 0;
    int innerThickness = 0;
    int spacing = 0;
};

DropZone::LayoutRefs DropZone::ReferenceValues(bool columns) const {
    const auto& canvas = PlacedOrRefused();
    const auto& area = canvas.View().WorkArea();
    double longSide = std::max(area.Width, area.Height);
    double shortSide = std::min(area.Width, area.Height);
    if (!columns && canvas.DynamicHeightMode()) {
        longSide = Whole(2 * Width());
        shortSide = Whole(Width());
    }
    LayoutRefs r;
    r.tbMargin = static_cast<int>(Whole(longSide * mOuterBufferHorizontal / 2));
    r.lrMargin = static_cast<int>(Whole(longSide * mOuterBufferVertical / 2));
    const int innerHeight = static_cast<int>(Whole(Height() - 2.0 * r.tbMargin));
    const int innerWidth = static_cast<int>(Whole(Width() - 2.0 * r.lrMargin));
    r.innerLength = columns ? innerHeight : innerWidth;
    r.innerThickness = columns ? innerWidth : innerHeight;
    r.spacing = std::max(0, static_cast<int>(std::round(shortSide * ImageBuffer())));
    return r;
}

void DropZone::GenerateLayout() {
    if (mImageFrames.empty())
        return;
    const auto frameCount = static_cast<std::int32_t>(mImageFrames.size());
    if (mDynamicLineCount) {
        {
            QuietMoves quiet(mImageFrames);
            mLineCount = LineCountOfThePrint();
        }
        if (LineCountChanged)
            LineCountChanged(mLineCount);
    } else {
        mLineCount = std::max(1, std::min(mLineCount, frameCount));
    }
    GenerateLineLayout(mLineCount, false, mLineStyle == GlobalDefs::EnumLineStyles::Columns);
    if (mRowSizes.size() > static_cast<std::size_t>(mLineCount)) {
        mRowSizes.resize(mLineCount);
        mRowSizeLocked.resize(mLineCount);
    }
    mLayoutInvalid = false;
    // The frames' pictures were made for their former sizes. The zone is being made ready to draw
    // (or described), so nothing else needs telling.
    SetImagesCache(nullptr);
    for (const auto& frame : mImageFrames)
        frame->SetImageCache(nullptr);
}

void DropZone::AutoChooseRowsColumns(const std::shared_ptr<CanvasContent>& page) {
    if (mImageFrames.size() <= 2)
        return;
    if (!page)
        throw FException("The drop zone has no page to choose its rows or columns on.");
    // The trial layouts run on a copy placed on the print, and the zone takes the lines chosen
    // there: the page's zones are placed and laid out by the views that show them.
    const auto trial = PagePlacement::CopyOf(*this);
    PagePlacement::Place(*trial, PageAtItsOwnSize(page));
    trial->mLineStyle = GlobalDefs::EnumLineStyles::Columns;
    trial->GenerateLineLayout(trial->AutoLineCount(), true, true);
    const auto columnArea = trial->LayoutArea();
    trial->mLineStyle = GlobalDefs::EnumLineStyles::Rows;
    trial->GenerateLineLayout(trial->AutoLineCount(), true, false);
    const auto rowArea = trial->LayoutArea();
    if (rowArea <= columnArea) {
        trial->mLineStyle = GlobalDefs::EnumLineStyles::Columns;
        trial->GenerateLayout();
    }
    mLineStyle = trial->mLineStyle;
    PagePlacement::TakeLayoutChoicesOf(*this, *trial);
    if (mPlacement)
        Resize();
    SetLayoutInvalid(true);
    // The pictures made for the view showing the zone go with its layout.
    Invalidate();
}

// The count is chosen on the page's own pixels, whatever canvas shows it now: the trial layouts
// measure whole pixels, and a count chosen on a small view (the wall's, a planner's tile) or the
// design canvas could differ from the print's, so that a zone showed in more or fewer lines than it
// prints in. A page whose height follows its zone (a collage's) and a page without a size choose on
// the canvas showing them.
std::int32_t DropZone::LineCountOfThePrint() {
    const auto& shown = Placement();
    const auto page = PlacedPage();
    if (!page || shown->DynamicHeightMode() || page->GetWidth() <= 0 || page->GetHeight() <= 0)
        return AutoLineCount();
    const PageAtItsOwnSize print(page);
    if (shown->View() == print.View())
        return AutoLineCount();
    const ShownOnWhile onThePrint(*this, print);
    return AutoLineCount();
}

std::int32_t DropZone::AutoLineCount() {
    const auto& canvas = PlacedOrRefused();
    const bool columns = mLineStyle == GlobalDefs::EnumLineStyles::Columns;
    const auto frameCount = static_cast<std::int32_t>(mImageFrames.size());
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
    for (const auto& frame : mImageFrames) {
        const auto image = frame->GetImage();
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

std::int64_t DropZone::LayoutArea() const {
    double minX = Whole(Width()), minY = Whole(Height()), maxX = 0, maxY = 0;
    for (const auto& f : mImageFrames) {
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

void DropZone::GenerateLineLayout(std::int32_t lineCount, bool trial, bool columns) {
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

    const bool zoneFollowsRows = !columns && mDynamicHeightMode;
    bool towardsShortest = false;
    bool fitStack = true;
    if (!zoneFollowsRows && stacked > 0) {
        const double f = (refs.innerThickness - spacing * (lineTotal - 1) + 1) / stacked;
        if (mFill && !trial) {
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

void DropZone::AssignImagesToLines(std::vector<AutoLayoutLine>& lines) {
    const auto lineCount = static_cast<std::int32_t>(lines.size());
    auto remaining = static_cast<std::int64_t>(mImageFrames.size());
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
    for (const auto& frame : mImageFrames) {
        auto& line = lines[k];
        line.Images.push_back(frame);
        if (static_cast<std::int64_t>(line.Images.size()) == mRowSizes[k] && k + 1 < lineCount)
            ++k;
    }
    lines.erase(
        std::remove_if(lines.begin(), lines.end(), [](const AutoLayoutLine& l) { return l.Images.empty(); }),
        lines.end());
}

void DropZone::PositionImages(std::vector<AutoLayoutLine>& lines, int spacing, bool columns) {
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

void DropZone::CenterAllObjectsHorizontally() {
    if (mImageFrames.empty())
        return;
    double minV = Whole(Width()), maxV = 0;
    for (const auto& f : mImageFrames) {
        minV = std::min(Whole(f->Left()), minV);
        maxV = std::max(maxV, Whole(f->Left() + f->Width()));
    }
    // The outside alignment asks where the zone sits on the page, as a fraction of its width.
    const int where = AlignedSide(mLeftPercent + mWidthPercent / 2, mImageAlignment, true);
    const double shift = where < 0   ? 0
                         : where > 0 ? Whole(Width() - (maxV - minV))
                                     : Whole((Width() - (maxV - minV)) / 2);
    for (const auto& f : mImageFrames)
        f->SetLeft(Whole(f->Left() - minV + shift));
}

void DropZone::CenterAllObjectsVertically() {
    if (mImageFrames.empty())
        return;
    double minV = Whole(Height()), maxV = 0;
    for (const auto& f : mImageFrames) {
        minV = std::min(Whole(f->Top()), minV);
        maxV = std::max(maxV, Whole(f->Top() + f->Height()));
    }
    const int where = AlignedSide(0, mImageAlignment, false);
    const double shift = where < 0   ? 0
                         : where > 0 ? Whole(Height() - (maxV - minV))
                                     : Whole((Height() - (maxV - minV)) / 2);
    for (const auto& f : mImageFrames)
        f->SetTop(Whole(f->Top() - minV + shift));
}

std::vector<std::shared_ptr<ImageFrame>> DropZone::GetImageFramesInRow(std::int32_t row) const {
    std::vector<std::shared_ptr<ImageFrame>> result;
    if (row < 0 || static_cast<std::size_t>(row) >= mRowSizes.size())
        return result;
    std::int64_t start = 0;
    for (std::int32_t i = 0; i < row; ++i)
        start += mRowSizes[i];
    for (std::int64_t j = 0; j < mRowSizes[row]; ++j) {
        const auto index = start + j;
        if (index >= 0 && static_cast<std::size_t>(index) < mImageFrames.size())
            result.push_back(mImageFrames[static_cast<std::size_t>(index)]);
    }
    return result;
}

std::int32_t DropZone::RowOf(const std::shared_ptr<ImageFrame>& frame) const {
    const auto it = std::find(mImageFrames.begin(), mImageFrames.end(), frame);
    if (it == mImageFrames.end())
        return -1;
    auto index = static_cast<std::int64_t>(it - mImageFrames.begin());
    for (std::size_t i = 0; i < mRowSizes.size(); ++i) {
        index -= mRowSizes[i];
        if (index < 0)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}
