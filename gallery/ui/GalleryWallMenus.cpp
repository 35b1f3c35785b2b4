#include "gallery/ui/GalleryWallMenus.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/ui/GalleryCanvasSizes.h"
#include "gallery/ui/GalleryWallActions.h"
#include "gallery/ui/MainView.h"
#include "gallery/ui/MiniMenuPopupMenu.h"
#include "gallery/ui/WallColorFilter.h"
#include "gallery/wall/WallView.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <algorithm>

namespace GD::UI {

GalleryWallMenus::GalleryWallMenus(MainView& view, SettingsManager& settings)
    : mView(view), mSettings(settings) {}

GalleryWallMenus::~GalleryWallMenus() = default;

void GalleryWallMenus::Build(FlatUIObject& container, int top) {
    constexpr int kWallMenuSpacing = 5;
    constexpr int kWallMenuHeight = 22;
    constexpr int kWallControlsWidth = 30;
    constexpr int kDropDownMenuLeft = 60;
    constexpr int kDropDownWidth = 200;
    const std::weak_ptr<FlatUIObject> weak = mView.shared_from_this();
    const auto command = [weak](void (GalleryWallActions::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                (view->Actions().*method)();
        };
    };
    mActualSizeViewMenu = std::make_shared<MiniMenu>(0, 0);
    mActualSizeViewMenu->SetSpacing(kWallMenuSpacing);
    mActualSizeViewMenu->SetHeight(kWallMenuHeight);
    mActualSizeViewMenu->AddImageTextButton(AssetLibrary::LayoutsIcon(), MainView::kLayouts,
                                            command(&GalleryWallActions::OnLayoutsButton),
                                            MainView::kLayoutsToolTip);
    mActualSizeViewMenu->AddImageButton(AssetLibrary::ShuffleIcon(),
                                        command(&GalleryWallActions::OnShuffleWall),
                                        MainView::kShuffleToolTip, true);
    mActualSizeViewMenu->AddImageButton(AssetLibrary::PinDesignIcon(),
                                        command(&GalleryWallActions::PinLayout), MainView::kPinLayoutToolTip,
                                        true);
    mActualSizeViewMenu->AddImageButton(
        AssetLibrary::ImagezoneBlackandwhite(),
        [weak](MiniMenuButton& button) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                view->Menus().OnBWButton(button);
        },
        MainView::kColorFilterToolTip, true);
    mActualSizeViewMenu->AddImageButton(AssetLibrary::CalculatorIconWhite(),
                                        command(&GalleryWallActions::OnPricingClicked),
                                        MainView::kPricingToolTip, true);
    mActualSizeViewMenu->AddImageTextButton(AssetLibrary::ActualSizeIcon(), MainView::kActualSizeView,
                                            command(&GalleryWallActions::OnActualSizeView),
                                            MainView::kActualSizeViewToolTip);
    container.AddChild(mActualSizeViewMenu);
    mActualSizeViewMenu->ArrangeChildren();

    mWallControls = std::make_shared<MiniMenu>(0, 0);
    mWallControls->SetHorizontal(false);
    mWallControls->SetWidth(kWallControlsWidth);
    mWallControls->SetSpacing(kWallMenuSpacing);
    container.AddChild(mWallControls);

    mDropDownMenu = std::make_shared<MiniMenu>(kDropDownMenuLeft, top);
    mDropDownMenu->SetSpacing(kWallMenuSpacing);
    container.AddChild(mDropDownMenu);
    const auto popup = [&](const char* toolTip, void (GalleryWallMenus::*picked)(const std::string&)) {
        auto menu = std::make_shared<MiniMenuPopupMenu>();
        menu->SetWidth(kDropDownWidth);
        menu->SetHeight(mDropDownMenu->Height());
        menu->SetToolTip(toolTip);
        menu->Change().Add([weak, picked](FlatUIPopupMenu&, const std::string& value) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                (view->Menus().*picked)(value);
        });
        mDropDownMenu->AddChild(menu);
        return menu;
    };
    mMaterialDropDown = popup(MainView::kMaterialDropDownToolTip, &GalleryWallMenus::SetMaterialChoice);
    mWrapDropDown = popup(MainView::kWrapDropDownToolTip, &GalleryWallMenus::SetWrapChoice);
    constexpr platform::Colour kWrapWhite = 0xFFFFFF;
    constexpr int kColorButtonSize = 32;
    mDropDownMenu->AddColorButton(
        kWrapWhite,
        [weak](MiniMenuColorButton&, platform::Colour colour) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                view->Menus().SetWrapColor(colour);
        },
        MainView::kWrapColorButtonToolTip);
    for (const auto& child : mDropDownMenu->Children()) {
        if (auto colour = std::dynamic_pointer_cast<MiniMenuColorButton>(child))
            mWrapColorButton = colour;
    }
    if (mWrapColorButton) {
        mWrapColorButton->SetWidth(kColorButtonSize);
        mWrapColorButton->SetHeight(kColorButtonSize);
        mWrapColorButton->SetVisible(false);
    }
    mDropDownMenu->ArrangeChildren();
}

void GalleryWallMenus::PlaceAround(const WallView& wall) {
    // The wall-tool menu stands this far above the wall, the wall controls this far right of it.
    constexpr int kWallMenuGap = 5;
    if (mWallControls) {
        mWallControls->SetTop(wall.Top());
        mWallControls->SetLeft(wall.Right() + kWallMenuGap);
    }
    if (mActualSizeViewMenu) {
        mActualSizeViewMenu->SetTop(wall.Top() - mActualSizeViewMenu->Height() - kWallMenuGap);
        mActualSizeViewMenu->SetLeft(wall.Right() - mActualSizeViewMenu->Width());
        mActualSizeViewMenu->ArrangeChildren();
    }
}

// ---- Lab, materials, sizes and wraps --------------------------------------------------------------

void GalleryWallMenus::Guarded(const char* what, const std::function<void(Data::GalleryData&)>& step) {
    const auto gallery = mView.CurrentGallery();
    if (!gallery)
        return;
    try {
        step(*gallery);
    } catch (const FException& e) {
        AppLog::Error(&mView, std::string(what) + ": " + e.what());
        mView.FireNotification(MainView::kDatabaseErrorNotice + std::string(e.what()),
                               MainView::kErrorNoticeSeconds);
    }
}

void GalleryWallMenus::UpdateLabMenu() {
    Guarded("UpdateLabMenu", [this](Data::GalleryData& gallery) {
        GalleryCanvasSizes(mSettings).EnsureLab(gallery);
        UpdateMaterialMenu();
    });
}

void GalleryWallMenus::UpdateMaterialMenu() {
    Guarded("UpdateMaterialMenu", [this](Data::GalleryData& gallery) {
        mMaterialOptions = GalleryCanvasSizes(mSettings).UpdateMaterials(gallery);
        if (const auto wall = mView.CurrentWall(); wall && mMaterialDropDown) {
            mMaterialDropDown->DeleteAllRows();
            mMaterialDropDown->AddRows(mMaterialOptions);
            const auto it =
                std::find_if(mMaterialOptions.begin(), mMaterialOptions.end(), [&](const std::string& m) {
                    return EqualsIgnoringCase(m, wall->SelectedMaterial());
                });
            mMaterialDropDown->SetListIndex(
                it == mMaterialOptions.end() ? 0 : static_cast<int>(it - mMaterialOptions.begin()));
            mMaterialDropDown->Invalidate();
        }
        UpdateCanvasSizes();
    });
}

void GalleryWallMenus::UpdateCanvasSizes() {
    Guarded("UpdateCanvasSizes", [this](Data::GalleryData& gallery) {
        const auto wall = mView.CurrentWall();
        const bool common = GalleryCanvasSizes(mSettings).UpdateSizes(gallery, wall);
        if (common && mToldCommonSizes != gallery.Id()) {
            mToldCommonSizes = gallery.Id();
            mView.FireNotification(MainView::kCommonSizesNotice, MainView::kErrorNoticeSeconds);
        }
        if (wall && mView.WallViewControl() && mView.WallViewControl()->Visible() &&
            !wall->AvailableSizes().empty() && mWrapDropDown) {
            const auto& first = wall->AvailableSizes().front();
            if (first && EqualsIgnoringCase(first->ProductType, Data::CanvasSizeData::kCanvasProduct)) {
                mWrapDropDown->SetVisible(true);
                UpdateWrapMenu();
            } else {
                mWrapDropDown->SetVisible(false);
                if (mWrapColorButton)
                    mWrapColorButton->SetVisible(false);
            }
            mDropDownMenu->ArrangeChildren();
        }
        mView.InvalidateAll();
    });
}

void GalleryWallMenus::UpdateWrapMenu() {
    const auto wall = mView.CurrentWall();
    if (!wall || !mWrapDropDown)
        return;
    mWrapDropDown->DeleteAllRows();
    mWrapDropDown->AddRow(MainView::kImageWrap);
    mWrapDropDown->AddRow(MainView::kColorWrap);
    mWrapDropDown->SetListIndex(wall->ColorWrap() ? 1 : 0);
    mWrapDropDown->Invalidate();
    if (mWrapColorButton) {
        mWrapColorButton->SetVisible(wall->ColorWrap());
        mWrapColorButton->SetSelectedColor(wall->ColorWrapColor().value);
    }
}

void GalleryWallMenus::SetMaterialChoice(const std::string& material) {
    const auto wall = mView.CurrentWall();
    if (!wall)
        return;
    Repaint(Data::WallEdits::ChooseMaterial(*wall, material, [this] { UpdateCanvasSizes(); }));
}

void GalleryWallMenus::SetWrapChoice(const std::string& choice) {
    const auto wall = mView.CurrentWall();
    if (!wall)
        return;
    const bool image = EqualsIgnoringCase(choice, MainView::kImageWrap);
    if (!image && !EqualsIgnoringCase(choice, MainView::kColorWrap))
        return;
    const auto change = Data::WallEdits::ChooseWrap(*wall, !image);
    if (mWrapColorButton)
        mWrapColorButton->SetVisible(!image);
    mDropDownMenu->ArrangeChildren();
    mDropDownMenu->Invalidate();
    Repaint(change);
}

void GalleryWallMenus::SetWrapColor(platform::Colour colour) {
    const auto wall = mView.CurrentWall();
    if (!wall)
        return;
    Repaint(Data::WallEdits::ChooseWrapColour(*wall, Color(colour)));
}

void GalleryWallMenus::Repaint(const Data::WallChange& change) {
    if (const auto& wallView = mView.WallViewControl())
        wallView->Items().Edited(change);
}

// ---- Colour filter --------------------------------------------------------------------------------

void GalleryWallMenus::CloseDropDown() {
    if (mDropDown)
        mDropDown->Close();
    mDropDown.reset();
    mContrastSlider.reset();
}

void GalleryWallMenus::AddContrastSlider() {
    if (!mDropDown)
        return;
    mContrastSlider = std::make_shared<ContrastMenuItem>();
    mContrastSlider->SetWidth(mDropDown->Width());
    const std::weak_ptr<FlatUIObject> weak = mView.shared_from_this();
    mContrastSlider->ValueChanged().Add([weak](ContrastMenuItem&, double value) {
        if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
            view->Menus().OnContrastChanged(value);
    });
    mDropDown->AddChild(mContrastSlider);
}

void GalleryWallMenus::OnBWButton(FlatUIObject& button) {
    constexpr int kColorFilterMinWidth = 160;
    constexpr int kColorFilterGap = 4;
    const auto wall = mView.CurrentWall();
    if (!wall)
        return;
    if (mDropDown && !mDropDown->Closed()) {
        CloseDropDown();
        return;
    }
    mDropDown = std::make_shared<SubMenuPanel>(true);
    mDropDown->SetIdString("ColorFilter");
    mDropDown->SetCloseOnClickElsewhere(true);
    mDropDown->SetMinWidth(kColorFilterMinWidth);
    mContrastSlider.reset();
    const std::weak_ptr<FlatUIObject> weak = mView.shared_from_this();
    for (const char* caption : WallColorFilter::kOfferedCaptions) {
        mDropDown->AddButton(
            caption,
            [weak](SubMenuButton& chosen) {
                if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                    view->Menus().ChangeColorFilter(chosen.Text());
            },
            "");
    }
    mDropDown->SetLeft(-mDropDown->Width() - kColorFilterGap);
    button.AddChild(mDropDown);
    const auto survey = WallColorFilter::SurveyWall(*wall);
    if (!survey.anyUnfiltered) {
        AddContrastSlider();
        if (survey.count > 0 && mContrastSlider)
            mContrastSlider->SetValue(static_cast<double>(survey.sum) / survey.count);
    }
}

void GalleryWallMenus::ChangeColorFilter(const std::string& caption) {
    const auto wall = mView.CurrentWall();
    if (!wall)
        return;
    const auto type = WallColorFilter::TypeOfCaption(caption);
    const int contrast = WallColorFilter::RememberedContrast(mSettings, type);
    Repaint(Data::WallEdits::FilterColours(*wall, type, contrast));
    if (type == GlobalDefs::EnumRecolorType::NoRecolor) {
        CloseDropDown();
        return;
    }
    if (!mContrastSlider)
        AddContrastSlider();
    if (mContrastSlider) {
        mContrastSlider->SetValue(contrast);
        mContrastSlider->Invalidate();
    }
    if (mDropDown)
        mDropDown->Invalidate();
}

void GalleryWallMenus::OnContrastChanged(double contrast) {
    const auto wall = mView.CurrentWall();
    if (!wall)
        return;
    WallColorFilter::RememberContrast(*wall, contrast, mSettings);
    Repaint(Data::WallEdits::SetContrast(*wall, contrast));
}

} // namespace GD::UI
