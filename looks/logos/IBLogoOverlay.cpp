#include "looks/logos/IBLogoOverlay.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/PictureExtensions.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/PictureScaling.h"
#include "looks/edits/LookEdits.h"
#include "persistence/databases/FileTypes.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

namespace {

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

// The add-images icon in white, at its own size, in the middle of a transparent picture twice as
// wide and high.
std::shared_ptr<platform::Picture> AddSilhouette() {
    const auto icon = AssetLibrary::AddImagesIcon();
    if (!icon)
        return nullptr;
    const auto mask = platform::Picture::Create(icon->Width() * 2, icon->Height() * 2, 32);
    mask->Graphics()->DrawPicture(*icon, mask->Width() / 4, mask->Height() / 4, icon->Width(), icon->Height(),
                                  0, 0, icon->Width(), icon->Height());
    auto picture = platform::Picture::Create(mask->Width(), mask->Height());
    const auto g = picture->Graphics();
    g->SetForeColor(0xFFFFFF);
    g->FillRect(0, 0, picture->Width(), picture->Height());
    picture->ApplyMask(*mask);
    return picture;
}

// The extensions of the JPEG and PNG types, as the open dialog takes them.
std::vector<std::string> LogoExtensions() {
    std::vector<std::string> extensions;
    for (const auto* type : {FileTypes::Jpeg(), FileTypes::Png()}) {
        if (!type)
            continue;
        std::stringstream list(type->Extensions);
        for (std::string extension; std::getline(list, extension, ';');)
            if (!extension.empty())
                extensions.push_back(extension.front() == '.' ? extension : "." + extension);
    }
    return extensions;
}

} // namespace

// --- A box --------------------------------------------------------------------------------------

IBLogoBox::IBLogoBox(std::shared_ptr<BranderLogo> logo, SettingsManager& settings)
    : mSettings(settings), mLogo(std::move(logo)) {
    if (mLogo && mLogo->Pic)
        mPic = Extensions::CopyPicture(mLogo->Pic);
    else {
        mBlank = true;
        mLogo = nullptr;
        mPic = AddSilhouette();
    }
}

bool IBLogoBox::Import() {
    auto& settings = mSettings;
    const auto start = settings.GetSavedFolder(kLogoFolderPreference, std::nullopt);
    const auto path = platform::Dialogs().ChooseFile(
        kChooseLogo, start ? start->NativePathText() : std::string(), LogoExtensions());
    if (!path)
        return false;
    const auto folder = platform::FolderItem(*path).Parent();
    if (folder)
        settings.SetPreference(kLogoFolderPreference, Variant(folder->NativePathText()));
    auto picture = platform::Picture::OpenWithin(platform::FolderItem(*path), kMaxLogoSide);
    if (!picture) {
        AppLog::Error(this, "Unable to open the logo " + *path);
        platform::Dialogs().ShowMessage(kUnreadableLogo, kUnreadableLogoExplanation);
        return false;
    }
    if (!picture->HasAlphaChannel())
        picture = Extensions::CopyPicture(picture);
    mLogo = std::make_shared<BranderLogo>(mSettings.Engine());
    mLogo->Pic = picture;
    mPic = picture;
    return true;
}

bool IBLogoBox::Event_MouseDown(const MouseEvent&) {
    const auto self = shared_from_this();
    if (mBlank && !Import())
        return true;
    if (!mLogo || !mLogo->Pic)
        return true;
    mLogo->LastUsed = Date::Now();
    try {
        mLogo->Save(SaveFlags::None);
    } catch (const std::exception& error) {
        // The logo still goes into the look; it is only not offered again next time.
        AppLog::Error(this, std::string("Unable to store the logo: ") + error.what());
    }
    mLogoSelected.Raise(*this, mLogo->Pic);
    return true;
}

void IBLogoBox::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(mBlank ? kAddBoxColour : kLogoBoxColour);
    g.FillRect(0, 0, Width(), Height());
    if (!mBlank) {
        g.SetPenSize(1);
        g.SetForeColor(kFrameColour);
        g.DrawRect(0, 0, Width(), Height());
    }
    const int w = Width() - 2;
    const int h = Height() - 2;
    if (!mPic || w < 1 || h < 1 || mPic->Height() < 1)
        return;
    const auto scaled = static_cast<double>(mPic->Width()) / mPic->Height() < static_cast<double>(w) / h
                            ? ImageHelper::ScalePictureToHeight(*mPic, h)
                            : ImageHelper::ScalePictureToWidth(*mPic, w);
    if (!scaled)
        return;
    g.DrawPicture(*scaled, Whole(Width() / 2.0 - scaled->Width() / 2.0),
                  Whole(Height() / 2.0 - scaled->Height() / 2.0), scaled->Width(), scaled->Height(), 0, 0,
                  scaled->Width(), scaled->Height());
}

// --- The layer ----------------------------------------------------------------------------------

IBLogoOverlay::IBLogoOverlay(std::shared_ptr<BranderLook> look, SettingsManager& settings)
    : mLook(std::move(look)), mSettings(settings) {}

void IBLogoOverlay::Event_Open() {
    if (const auto parent = Parent())
        Reposition({0, 0, parent->Width(), parent->Height()});
    SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    const std::weak_ptr<IBLogoOverlay> weak = std::static_pointer_cast<IBLogoOverlay>(shared_from_this());

    mCloseMenu = std::make_shared<MiniMenu>(Width() - 50, 5);
    mCloseMenu->SetLocks(Anchors::Right | Anchors::Top);
    AddChild(mCloseMenu);
    mCloseMenu->AddCloseButton(
        [weak](MiniMenuButton& button) {
            if (const auto overlay = weak.lock())
                overlay->OnCloseButton(button);
        },
        "");
    mCloseMenu->ArrangeChildren();

    mFloatingMenu = std::make_shared<MiniMenu>(0, 0);
    mFloatingMenu->SetHorizontal(false);
    AddChild(mFloatingMenu);
    mFloatingMenu->AddCloseButton(
        [weak](MiniMenuButton& button) {
            if (const auto overlay = weak.lock())
                overlay->OnKillHovered(button);
        },
        "");
    mFloatingMenu->ArrangeChildren();

    mHeader = std::make_shared<FlatUILabel>(kHeaderText, 24, "");
    mHeader->SetTextColor(kHeaderColour);
    mHeader->SetLeft(50);
    mHeader->SetTop(12);
    AddChild(mHeader);

    AddLogo(nullptr);
    for (auto& logo : mSettings.GetLogos()) {
        // A stored row whose picture cannot be read back has nothing to offer.
        if (logo && logo->Pic)
            AddLogo(std::move(logo));
        else
            AppLog::Error(this, "A stored logo without a readable picture is left out.");
    }
    ArrangeLogos();
}

void IBLogoOverlay::AddLogo(std::shared_ptr<BranderLogo> logo) {
    auto box = std::make_shared<IBLogoBox>(std::move(logo), mSettings);
    const std::weak_ptr<IBLogoOverlay> weak = std::static_pointer_cast<IBLogoOverlay>(shared_from_this());
    box->LogoSelected().Add([weak](IBLogoBox& b, const std::shared_ptr<platform::Picture>& picture) {
        if (const auto overlay = weak.lock())
            overlay->OnLogoSelected(b, picture);
    });
    AddChild(box);
    mLogoBoxes.push_back(std::move(box));
}

void IBLogoOverlay::ArrangeLogos() {
    const int available = Width() - kLeftMargin - kRightMargin;
    // However narrow the layer, the boxes stand in one column.
    const int columns = std::max(1, available / kMinCell);
    const int cell = std::max(kGap + 1, Whole(std::floor(static_cast<double>(available) / columns)));
    for (std::size_t i = 0; i < mLogoBoxes.size(); ++i) {
        const int index = static_cast<int>(i);
        mLogoBoxes[i]->Reposition({kLeftMargin + (index % columns) * cell,
                                   kTopMargin + (index / columns) * cell, cell - kGap, cell - kGap});
    }
    if (mFloatingMenu)
        mFloatingMenu->SetVisible(false);
    Invalidate();
}

void IBLogoOverlay::Event_Resized() {
    ArrangeLogos();
}

bool IBLogoOverlay::Event_MouseDown(const MouseEvent&) {
    return true;
}

void IBLogoOverlay::Event_MouseMove(const MouseEvent& e) {
    mHoveredBox = nullptr;
    if (!mFloatingMenu)
        return;
    for (const auto& box : mLogoBoxes) {
        if (box->Blank())
            continue;
        const platform::Rect area{box->Left(), box->Top(), box->Width() + mFloatingMenu->Width() + 4,
                                  box->Height()};
        if (area.Contains({e.X(), e.Y()})) {
            mHoveredBox = box;
            break;
        }
    }
    if (!mHoveredBox) {
        mFloatingMenu->SetVisible(false);
        return;
    }
    mFloatingMenu->SetLeft(mHoveredBox->Right() + 4);
    mFloatingMenu->SetTop(mHoveredBox->Top());
    mFloatingMenu->SetVisible(true);
}

void IBLogoOverlay::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kOverlayColour);
    g.FillRect(0, 0, Width(), Height());
}

void IBLogoOverlay::OnCloseButton(MiniMenuButton&) {
    Close();
}

void IBLogoOverlay::OnKillHovered(MiniMenuButton&) {
    const auto box = mHoveredBox;
    if (!box)
        return;
    if (const auto& logo = box->Logo()) {
        try {
            logo->Delete();
            PersistentObject::HoldWhileItsWritesWait(logo);
        } catch (const std::exception& error) {
            AppLog::Error(this, std::string("Unable to delete the logo: ") + error.what());
            return;
        }
    }
    box->Close();
    std::erase(mLogoBoxes, box);
    mHoveredBox = nullptr;
    ArrangeLogos();
}

void IBLogoOverlay::OnLogoSelected(IBLogoBox&, const std::shared_ptr<platform::Picture>& picture) {
    if (!mLook || !picture)
        return;
    LookEdits::SetLogo(*mLook, nullptr, picture);
    const auto self = shared_from_this();
    Close();
}
