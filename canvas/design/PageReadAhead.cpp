#include "canvas/design/PageReadAhead.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "imaging/helpers/RowBands.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasItem.h"
#include "model/page/FrameReads.h"
#include "model/page/PageView.h"
#include "model/page/PlacedFrame.h"
#include "platform/Thread.h"

#include <algorithm>
#include <utility>

PageReadAhead::PageReadAhead(const std::vector<std::shared_ptr<PlacedItem>>& items, bool exportMode,
                             const IGraphicsContext* surface)
    : mItems(items) {
    if (!RenderSettings::UseFullResolutionImages())
        return;
    const int cores = platform::UsableCores();
    if (cores <= 1)
        return;
    const auto fitter = surface ? surface->Fitter() : nullptr;
    const platform::Size size =
        surface ? platform::Size{surface->Width(), surface->Height()} : platform::Size{};
    // The frames as a zone draws them (see PlacedZone::Draw): every frame of a zone with an area.
    for (std::size_t item = 0; item < items.size(); ++item) {
        const auto zone = std::dynamic_pointer_cast<PlacedZone>(items[item]);
        if (!zone || !zone->Zone() || !(zone->Width() > 0) || !(zone->Height() > 0))
            continue;
        // As the zone hands its frames their recolouring when it draws them.
        const auto recolor = zone->Style().RecolorType;
        for (const auto& frame : zone->ImageFrames()) {
            if (!frame || !(frame->Width() > 0) || !(frame->Height() > 0))
                continue;
            auto read = PhotoReads::OfFrameDraw(*frame, exportMode, recolor);
            if (!read)
                continue;
            auto& planned = mReads.emplace_back();
            planned.item = item;
            planned.read = std::move(*read);
            if (const auto clip = fitter ? zone->FrameClip(*frame, size) : std::nullopt)
                planned.fit = PhotoReads::FitOfFrameDraw(*frame, exportMode, recolor, fitter,
                                                         {clip->Width, clip->Height});
        }
    }
    if (mReads.empty())
        return;
    mWork = std::make_unique<ImageHelper::WorkAhead>(static_cast<int>(mReads.size()), cores - 1,
                                                     [this](int index) { ReadOnWorker(index); });
    mScope.emplace(*this);
}

PageReadAhead::~PageReadAhead() {
    mScope.reset();
    {
        const std::lock_guard lock(mMutex);
        for (auto& planned : mReads)
            if (planned.state == State::Waiting)
                planned.state = State::GivenUp;
    }
    if (mWork)
        mWork->Finish();
}

void PageReadAhead::Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
                         const Math::AABB* area) {
    // With a pixel to spare around each: an area rounded one way and a drawing rounded the other
    // still meet.
    const auto meet = [](const platform::Rect& a, const platform::Rect& b) {
        const auto both = platform::Rect{a.Left - 1, a.Top - 1, a.Width + 2, a.Height + 2}.Intersected(b);
        return both.Width > 0 && both.Height > 0;
    };
    // The zones whose parts under their frames are drawn already.
    std::vector<PlacedZone*> under(mItems.size(), nullptr);
    // Where each item still has to draw.
    std::vector<platform::Rect> toCome(mItems.size());
    const auto view = canvas.View();
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        auto* zone = dynamic_cast<PlacedZone*>(mItems[i].get());
        toCome[i] = mItems[i]->DrawnArea(view);
        if (mWork && zone &&
            std::none_of(toCome.begin(), toCome.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](const auto& r) { return meet(r, toCome[i]); })) {
            zone->DrawUnderFrames(g, canvas, exportMode);
            under[i] = zone;
            toCome[i] = zone->FramesArea();
        }
    }
    // Then the rest of each, in the page's order, except that an item whose photographs have come
    // goes before those still waiting for theirs wherever none of them is still to draw where it
    // draws.
    std::vector<std::size_t> left(mItems.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    int seen = 0;
    while (!left.empty()) {
        auto next = left.end();
        if (mWork)
            for (auto it = left.begin(); it != left.end(); ++it)
                if (Arrived(*it) && std::none_of(left.begin(), it, [&](std::size_t before) {
                        return meet(toCome[before], toCome[*it]);
                    })) {
                    next = it;
                    break;
                }
        if (next == left.end()) {
            if (mWork && AwaitAnotherRead(seen))
                continue;
            // The first one waits for its photographs, or reads them itself.
            next = left.begin();
        }
        const std::size_t i = *next;
        left.erase(next);
        if (under[i])
            under[i]->DrawFrames(g, canvas, exportMode, area);
        else
            mItems[i]->Draw(g, canvas, exportMode, area);
    }
}

bool PageReadAhead::Arrived(std::size_t item) {
    const std::lock_guard lock(mMutex);
    return std::ranges::none_of(mReads, [&](const PlannedRead& planned) {
        return planned.item == item && (planned.state == State::Waiting || planned.state == State::Reading);
    });
}

bool PageReadAhead::AwaitAnotherRead(int& seen) {
    // Nothing to wait for once no worker reads: what is left is read by the draw itself.
    const auto ended = [&] {
        return mEnded > seen || std::ranges::none_of(mReads, [](const PlannedRead& planned) {
                   return planned.state == State::Reading;
               });
    };
    ImageHelper::HelpPoolUntil([&] {
        const std::lock_guard lock(mMutex);
        return ended();
    });
    const std::lock_guard lock(mMutex);
    if (mEnded == seen)
        return false;
    seen = mEnded;
    return true;
}

void PageReadAhead::ReadOnWorker(int index) {
    auto& planned = mReads[static_cast<std::size_t>(index)];
    {
        const std::lock_guard lock(mMutex);
        if (planned.state != State::Waiting)
            return;
        planned.state = State::Reading;
    }
    PhotoReads::Ready ready;
    std::exception_ptr failure;
    try {
        ready = planned.fit ? PhotoReads::MakeReady(planned.read, *planned.fit)
                            : PhotoReads::Ready{PhotoReads::Make(planned.read), nullptr};
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mMutex);
        planned.ready = std::move(ready);
        planned.failure = failure;
        planned.state = State::Read;
        ++mEnded;
    }
    ImageHelper::WakePoolHelpers();
}

std::vector<PageReadAhead::PlannedRead>::iterator PageReadAhead::Untaken(const PhotoReads::Read& read,
                                                                         const PhotoReads::Fit* fit) {
    return std::find_if(mReads.begin(), mReads.end(), [&](const PlannedRead& planned) {
        const bool sameFit = fit ? planned.fit && planned.fit->SameAs(*fit) : !planned.fit;
        return planned.read == read && sameFit &&
               (planned.state == State::Waiting || planned.state == State::Reading ||
                planned.state == State::Read);
    });
}

std::optional<PhotoReads::Ready> PageReadAhead::Take(const PhotoReads::Read& read,
                                                     const PhotoReads::Fit* fit) {
    std::unique_lock lock(mMutex);
    const auto found = Untaken(read, fit);
    if (found == mReads.end())
        return std::nullopt;
    if (found->state == State::Waiting) {
        // No worker has begun it: read here, as the draw would have, and drawn as read.
        found->state = State::Taken;
        lock.unlock();
        return PhotoReads::Ready{PhotoReads::Make(read), nullptr};
    }
    // Meanwhile this thread works on what the pool is given, among it the resample of the
    // photographs just read, instead of leaving a core idle.
    lock.unlock();
    ImageHelper::HelpPoolUntil([&] {
        const std::lock_guard read(mMutex);
        return found->state == State::Read;
    });
    lock.lock();
    found->state = State::Taken;
    const auto failure = std::exchange(found->failure, nullptr);
    auto ready = std::move(found->ready);
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
    return ready;
}

bool PageReadAhead::ComesFitted(const PhotoReads::Read& read, const PhotoReads::Fit& fit) {
    const std::lock_guard lock(mMutex);
    const auto found = Untaken(read, &fit);
    return found != mReads.end() && found->state == State::Read && found->ready.Fitted && !found->failure;
}
