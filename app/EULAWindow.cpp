#include "app/EULAWindow.h"

#include "core/extensions/TextExtensions.h"

#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/Encoding.h"
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/WindowFace.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace {

constexpr platform::Colour kBackColor = 0xECECEC;
constexpr double kSystemFontSize = 12;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The character a reference ("amp", "#8217", "#x2019") stands for; false for one not known.
bool AppendReference(std::string& out, const std::string& name) {
    static const std::map<std::string, std::uint32_t> named{
        {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
        {"nbsp", ' '},      {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"mdash", 0x2014},
        {"ndash", 0x2013},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
        {"hellip", 0x2026}, {"bull", 0x2022}};
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const auto digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 6 ||
            !std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) {
                return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0;
            }))
            return false;
        platform::AppendUtf8(out, static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10)));
        return true;
    }
    const auto found = named.find(name);
    if (found == named.end())
        return false;
    platform::AppendUtf8(out, found->second);
    return true;
}

bool IsBlockTag(const std::string& tag) {
    static const char* const blocks[] = {"p",  "br", "div", "h1", "h2", "h3", "h4",   "h5",
                                         "h6", "li", "tr",  "ul", "ol", "hr", "table"};
    return std::any_of(std::begin(blocks), std::end(blocks), [&](const char* block) { return tag == block; });
}

// Ends the text with a line end, and at most one empty line.
void BreakLine(std::string& out) {
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (out.empty() || (out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0))
        return;
    out += '\n';
}

} // namespace

std::string EULAWindow::PageText(const std::string& html) {
    std::string out;
    std::string skipUntil;
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const auto end = html.find('>', i);
            if (end == std::string::npos)
                break;
            auto inner = html.substr(i + 1, end - i - 1);
            i = end + 1;
            const bool closing = !inner.empty() && inner[0] == '/';
            auto name = Lower(inner.substr(closing ? 1 : 0));
            name = name.substr(0, name.find_first_of(" \t\r\n/"));
            if (!skipUntil.empty()) {
                if (closing && name == skipUntil)
                    skipUntil.clear();
                continue;
            }
            // What the head, styles and scripts hold is not text of the page.
            if (!closing && (name == "head" || name == "style" || name == "script" || name == "title")) {
                skipUntil = name;
                continue;
            }
            if (IsBlockTag(name))
                BreakLine(out);
            continue;
        }
        ++i;
        if (!skipUntil.empty())
            continue;
        if (c == '&') {
            const auto semicolon = html.find(';', i);
            if (semicolon != std::string::npos && semicolon - i <= 8 &&
                AppendReference(out, html.substr(i, semicolon - i))) {
                i = semicolon + 1;
                continue;
            }
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n')
                out += ' ';
            continue;
        }
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n'))
        out.pop_back();
    return out;
}

EULAWindow::EULAWindow(const std::string& agreementHtml,
                       const std::optional<std::filesystem::path>& unreadableFile)
    : mPage(std::make_shared<FlatUIMultiLineTextField>()),
      mDisagreeButton(std::make_shared<FlatUIPushButton>(kDisagree)) {
    // Only the buttons answer: a window closed otherwise leaves the agreement unanswered.
    // Escape answers as Disagree (or Quit) does; Return answers nothing.
    auto face = WindowFace::Fill(mWindow, mFlatUI, kTitle, kSize, kBackColor, [this](const KeyEvent& e) {
        if (e.Named() != platform::KeyCodes::kEscape)
            return false;
        Disagree();
        return true;
    });

    const auto text = PageText(agreementHtml);
    mHasAgreement = !text.empty();
    mPage->Reposition(kPageBounds);
    mPage->SetEditable(false);
    mPage->SetTextColor(0x000000);
    mPage->SetFieldBackColor(0xFFFFFF);
    mPage->SetTextSize(kSystemFontSize);
    mPage->SetText(mHasAgreement ? text
                   : unreadableFile
                       ? Extensions::ReplaceFirst(kAgreementUnreadable, "{0}", unreadableFile->string())
                       : std::string(kAgreementMissing));
    face->AddChild(mPage);
    if (mHasAgreement) {
        auto blurb = std::make_shared<FlatUILabel>(kBelowBlurb, kSystemFontSize, "");
        blurb->SetMultiline(true);
        blurb->SetTextColor(0x000000);
        blurb->Reposition(kBlurbBounds);
        face->AddChild(blurb);
        mAgreeButton = std::make_shared<FlatUIPushButton>(kAgree);
        mAgreeButton->Reposition(kAgreeBounds);
        mAgreeButton->Action().Add([this](FlatUIPushButton&) { Agree(); });
        face->AddChild(mAgreeButton);
    } else {
        mDisagreeButton->SetText(kQuit);
    }
    mDisagreeButton->Reposition(kDisagreeBounds);
    mDisagreeButton->Action().Add([this](FlatUIPushButton&) { Disagree(); });
    face->AddChild(mDisagreeButton);
    mWindow.OnClosed = [this] { mClosed = true; };
}

EULAWindow::~EULAWindow() {
    mWindow.OnClosed = nullptr;
}

void EULAWindow::ShowModalWithin(platform::Window&) {
    platform::Dialogs().RunModal(mWindow);
}

void EULAWindow::Answer(bool accepted) {
    // Without a page nothing was put to the user, so nothing is stored: the next start asks
    // again once the page is back.
    if (mHasAgreement)
        SettingsManager::Instance().SetPreference(kAcceptedPreference, Variant(accepted));
    mEulaAccepted = accepted && mHasAgreement;
    mWindow.Close();
}
