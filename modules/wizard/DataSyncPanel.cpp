#include "modules/wizard/DataSyncPanel.h"

#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFontSize = 14;
constexpr int kPhaseTop = 20;
constexpr int kBarTop = 40;
constexpr int kBarHeight = 10;

std::shared_ptr<FlatUILabel> CentredLabel(const std::string& text, int top) {
    auto label = std::make_shared<FlatUILabel>(text, kFontSize, "");
    label->SetTextColor(DataSyncPanel::kTextColor);
    label->SetTextAlign(FlatUILabel::Alignment::Centre);
    label->Reposition({0, top, DataSyncPanel::kWidth, 0});
    return label;
}

} // namespace

std::string DataSyncPanel::PhaseText(const Progress& progress) {
    std::string text = progress.State == Phase::Downloading ? kPartDownloading
                       : progress.State == Phase::Unpacking ? kPartUnpacking
                       : progress.State == Phase::Saving    ? kPartSaving
                                                            : "";
    // NaN and values outside the run's range never reach the percentage.
    const double fraction = std::isfinite(progress.Fraction) ? std::clamp(progress.Fraction, 0.0, 1.0) : 0.0;
    const int percent = static_cast<int>(fraction * 100);
    if (percent >= 1 && progress.State != Phase::Finished)
        text += " " + std::to_string(percent) + "%";
    return text;
}

DataSyncPanel::DataSyncPanel(CatalogueSyncSource source) : mSource(std::move(source)) {
    SetWidth(kWidth);
    SetHeight(kHeight);
    SetWantsTicks(true);
}

void DataSyncPanel::Event_Open() {
    if (!mSource.CurrentProgress().Syncing) {
        Close();
        return;
    }
    mTitleLabel = CentredLabel(kDownloading, 0);
    AddChild(mTitleLabel);
    mPhaseLabel = CentredLabel("", kPhaseTop);
    AddChild(mPhaseLabel);
    RefreshProgress();
}

bool DataSyncPanel::RefreshProgress() {
    const auto progress = mSource.CurrentProgress();
    if (!progress.Syncing) {
        Close();
        return false;
    }
    if (const auto parent = Parent())
        Reposition({static_cast<int>(parent->Width() / 2.0 - kWidth / 2.0),
                    static_cast<int>(parent->Height() / 3.0 - kHeight / 2.0), 0, 0});
    mFraction = std::isfinite(progress.Fraction) ? std::clamp(progress.Fraction, 0.0, 1.0) : 0.0;
    mPhaseLabel->SetText(PhaseText(progress));
    InvalidateAll();
    return true;
}

void DataSyncPanel::Event_Tick(double dt) {
    mSinceRefresh += dt;
    if (mSinceRefresh < kRefreshPeriod)
        return;
    mSinceRefresh = 0;
    RefreshProgress();
}

void DataSyncPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBarFrame);
    g.DrawRect(0, kBarTop, Width(), kBarHeight);
    g.SetForeColor(kBarTrack);
    g.FillRect(1, kBarTop + 1, Width() - 2, kBarHeight - 2);
    g.SetForeColor(kBarFill);
    g.FillRect(1, kBarTop + 1, static_cast<int>((Width() - 2) * mFraction), kBarHeight - 2);
}
