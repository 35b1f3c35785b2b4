#include "canvas/preview/SpinnerProgress.h"

#include "canvas/preview/PreviewPanel.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "platform/Window.h"

#include <cmath>
#include <numbers>

namespace SpinnerProgress {

std::shared_ptr<SpinnerProgress> SpinnerProgress::Create(platform::Window& window, std::string text,
                                                         std::shared_ptr<const ProjectPreview> preview,
                                                         std::unique_ptr<platform::SurfaceHost> host) {
    if (!host)
        host = std::make_unique<platform::SurfaceControl>();
    std::shared_ptr<SpinnerProgress> panel(new SpinnerProgress(std::move(host), std::move(text)));
    panel->mHost->SetClient(panel);
    const auto size = window.ContentSize();
    const auto card = std::make_shared<PreviewPanel>(std::move(preview));
    card->Reposition({0, 0, size.Width, size.Height});
    panel->mBg = card->DrawPreview(0, 0);
    card->Close();
    panel->mHost->EmbedWithin(window, {0, 0, size.Width, size.Height});
    panel->mHost->Refresh();
    return panel;
}

SpinnerProgress::SpinnerProgress(std::unique_ptr<platform::SurfaceHost> host, std::string text)
    : mHost(std::move(host)), mLabelText(std::move(text)) {}

std::shared_ptr<const platform::Picture> SpinnerProgress::Event_Paint(const std::vector<platform::Rect>&,
                                                                      double scale) {
    const platform::Rect bounds = mHost->Bounds();
    if (bounds.Width < 1 || bounds.Height < 1)
        return nullptr;
    auto canvas = platform::Picture::CreateForScreen(bounds.Width, bounds.Height, scale);
    auto g = canvas->Graphics();
    if (mBg)
        g->DrawPicture(*mBg, 0, 0);
    g->SetForeColor(kVeil);
    g->FillRect(0, 0, bounds.Width, bounds.Height);

    g->SetForeColor(0x00000000);
    g->SetTextFont("");
    g->SetTextSize(kTextSize);
    const double textHeight = g->TextHeight();
    const double ascent = g->TextAscent();
    // One line centred vertically; the text always starts at the same place, whatever its length.
    const int y = platform::TruncateToInt32(bounds.Height / 2.0 + textHeight / 2 - (textHeight - ascent));
    const int x = platform::TruncateToInt32(bounds.Width / 2.0 - kTextLeftOfCentre);
    g->DrawString(mLabelText, x, y);

    mProgWheel = platform::Rect{x - kWheelLeftOfText, y - kWheelAboveBaseline, kWheelSize, kWheelSize};
    DrawWheel(*g, *mProgWheel);
    return canvas;
}

// Twelve spokes fading round the circle: the look of an indeterminate progress wheel, drawn once
// per paint (the main thread is busy while the panel shows, so nothing could animate it).
void SpinnerProgress::DrawWheel(platform::Graphics& g, const platform::Rect& bounds) {
    constexpr int kSpokes = 12;
    const double cx = bounds.Left + bounds.Width / 2.0;
    const double cy = bounds.Top + bounds.Height / 2.0;
    const double outer = bounds.Width / 2.0;
    const double inner = outer / 2;
    g.SetPenWidth(3);
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = 2 * std::numbers::pi * i / kSpokes;
        const auto transparency = static_cast<platform::Colour>(i * 255 / (kSpokes + 2));
        g.SetForeColor((transparency << 24) | 0x00404040);
        g.DrawLine(platform::TruncateToInt32(cx + inner * std::cos(angle)),
                   platform::TruncateToInt32(cy + inner * std::sin(angle)),
                   platform::TruncateToInt32(cx + outer * std::cos(angle)),
                   platform::TruncateToInt32(cy + outer * std::sin(angle)));
    }
}

} // namespace SpinnerProgress
