// The client prices of wall-art products: the totals of a wall added up exactly from each piece's
// tier, the price rows that settle a piece's tier, typed prices that are refused when they are
// no number, and the editor that stores only what changed.
#include "../GalleryFixture.h"

#include "core/extensions/TextExtensions.h"
#include "gallery/data/WallSummary.h"
#include "gallery/pricing/EditProductPricingDataTemplate.h"
#include "gallery/pricing/EditProductPricingPanel.h"
#include "gallery/pricing/ImagesPanel.h"
#include "gallery/pricing/PricingDialogs.h"
#include "gallery/pricing/ProductPricingDataTemplate.h"
#include "gallery/pricing/ProductPricingTotalsPanel.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/settings/CatalogueRecords.h"
#include "platform/SurfaceHost.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "ui/core/FlatUIEvents.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUIDialogWindow.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

using namespace galleryfixtures;

namespace client_pricing_test {

constexpr const char* kLabId = "d1000000-0000-4000-8000-000000000001";
constexpr const char* kOtherLabId = "d1000000-0000-4000-8000-000000000002";

Currency Price(const char* text) {
    return *EditProductPricingDataTemplate::ParsePrice(text);
}

class ClientPricing : public StoredGalleryTest {
protected:
    ClientPricing() {
        // In place of the built-in lab's canvas wraps, as a sync's would be.
        WithoutWallArtSizes();
        Lab(kLabId, "Northlight Canvas");
        Lab(kOtherLabId, "acme Prints");
        small = Product(kLabId, "Canvas 8x10", "CANVAS", 8, 10, "0.10", "0.20", "19.99");
        large = Product(kLabId, "Canvas 24x36", "CANVAS", 24, 36, "1234.50", "0", "0.01");
        metal = Product(kLabId, "Metal 12x12", "METALPRINT", 12, 12, "45", "55", "65");
        Product(kOtherLabId, "Acrylic 20x20", "ACRYLICPRINT", 20, 20, "1", "2", "3");
    }
    ~ClientPricing() override { PricingDialogs::SetRunner(nullptr); }

    static std::shared_ptr<Company> Lab(const char* id, const std::string& name) {
        auto lab = std::make_shared<Company>(PersistenceManager::Instance(), Guid(id));
        lab->Name = name;
        lab->Active = true;
        lab->Save(SaveFlags::None);
        return lab;
    }
    // An active product of the lab in the catalogue with its three stored prices.
    static std::shared_ptr<CanvasSizeData> Product(const char* lab, const std::string& name,
                                                   const std::string& type, double width, double height,
                                                   const char* tier1, const char* tier2, const char* tier3) {
        auto size = Size(width, height, type);
        size->Name = name;
        size->VendorId = Guid(lab);
        size->Active = true;
        size->Save(SaveFlags::None);
        GD::Data::ProductPricing pricing(PersistenceManager::Instance(), size->Id());
        pricing.Tier1 = Price(tier1);
        pricing.Tier2 = Price(tier2);
        pricing.Tier3 = Price(tier3);
        pricing.Save(SaveFlags::None);
        return size;
    }
    std::shared_ptr<WallData>
    Wall(const std::vector<std::pair<std::shared_ptr<CanvasSizeData>, int>>& pieces) {
        auto wall = WallIn(Room(120, 96));
        double x = 0;
        for (const auto& [size, tier] : pieces) {
            Hang(wall, size, x, 0)->PricingTier = tier;
            x += 30;
        }
        return wall;
    }
    std::shared_ptr<FlatUIRoot::FlatUIRoot> Window() const {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 800, 600};
        return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }

    std::shared_ptr<CanvasSizeData> small;
    std::shared_ptr<CanvasSizeData> large;
    std::shared_ptr<CanvasSizeData> metal;
    testsupport::ScopedDialogs dialogs;
};

TEST_F(ClientPricing, TotalsAddEachPiecesTierPriceExactly) {
    struct Case {
        std::vector<std::pair<std::shared_ptr<CanvasSizeData>, int>> pieces;
        const char* total;
        std::vector<int> tiers; // as the frames hold them afterwards
    };
    const Case cases[] = {
        {{{small, 1}, {small, 2}, {small, 2}}, "$0.50", {1, 2, 2}},
        {{{small, 3}, {large, 1}, {large, 3}}, "$1254.50", {3, 1, 3}},
        // A tier out of range sells at tier 1, and the frame keeps tier 1.
        {{{small, 0}, {large, 7}}, "$1234.60", {1, 1}},
        {{}, "$0.00", {}},
    };
    for (const auto& c : cases) {
        const auto wall = Wall(c.pieces);
        ProductPricingTotalsPanel panel(wall, nullptr, SettingsManager::Instance());
        SCOPED_TRACE(c.total);
        EXPECT_EQ(panel.TotalAmountLabel()->Text(), c.total);
        EXPECT_EQ(panel.ProductList()->RowCount(), static_cast<int>(c.pieces.size()));
        std::vector<int> tiers;
        for (const auto& frame : wall->Children())
            tiers.push_back(frame->PricingTier);
        EXPECT_EQ(tiers, c.tiers);
    }
}

TEST_F(ClientPricing, EscapeClosesTheTotalsAsTheirWindowsCloseButtonDoes) {
    const auto panel =
        std::make_shared<ProductPricingTotalsPanel>(Wall({{small, 1}}), nullptr, SettingsManager::Instance());
    const auto window = FlatUIDialogWindow::Create(panel);
    panel->SetResult(true);
    EXPECT_TRUE(window->FlatUI()->Event_KeyDown({std::string(1, platform::KeyCodes::kEscape), {}}));
    EXPECT_TRUE(panel->Closed());
    EXPECT_FALSE(window->Result());
}

TEST_F(ClientPricing, PickingATierChangesTheTotalAtOnce) {
    const auto wall = Wall({{small, 1}, {small, 1}});
    ProductPricingTotalsPanel panel(wall, nullptr, SettingsManager::Instance());
    ASSERT_EQ(panel.TotalAmountLabel()->Text(), "$0.20");
    auto& row = dynamic_cast<ProductPricingDataTemplate&>(*panel.ProductList()->Items()[1]);
    int reported = 0;
    row.PricingTierChanged().Add([&](ProductPricingDataTemplate&, std::int32_t tier) { reported = tier; });
    row.HandlePricingTierChanged(3);
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(wall->Children()[1]->PricingTier, 3);
    EXPECT_EQ(panel.TotalAmountLabel()->Text(), "$20.09");
    EXPECT_EQ(row.FormattedValue(), "$19.99");
}

TEST_F(ClientPricing, APriceRowShowsItsTiersAndItsPhotographs) {
    auto wall = Wall({{small, 2}});
    auto camera =
        std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(64, 48),
                                "IMG_0001.jpg", (home.Root() / "IMG_0001.jpg").string(), std::nullopt);
    Show(*wall->Children()[0]->Content(), {camera});
    auto row =
        std::make_shared<ProductPricingDataTemplate>(wall->Children()[0], "€", SettingsManager::Instance());
    auto window = Window();
    window->AddChild(row);
    EXPECT_EQ(row->NameLabel()->Text(), "Canvas 8x10");
    ASSERT_TRUE(row->FileLabel());
    EXPECT_EQ(row->FileLabel()->Text(), "IMG_0001.jpg");
    ASSERT_TRUE(row->MoreFilesButton());
    const auto& entries = row->PriceDropDown()->List();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->ToString(), "€0.10");
    EXPECT_EQ(entries[2]->ToString(), "€19.99");
    EXPECT_EQ(row->PriceDropDown()->ListIndex(), 1);
    row->MoreFilesClicked();
    ASSERT_TRUE(row->MoreFilesView());
    EXPECT_EQ(row->MoreFilesView()->Images().size(), 1u);
}

TEST_F(ClientPricing, APieceWhoseSizeIsGoneIsPricedAtZeroUnderAPlaceholder) {
    auto gone = Size(16, 20);
    auto wall = Wall({{gone, 2}, {small, 3}});
    ProductPricingTotalsPanel panel(wall, nullptr, SettingsManager::Instance());
    const auto& row = dynamic_cast<ProductPricingDataTemplate&>(*panel.ProductList()->Items()[0]);
    EXPECT_EQ(row.Product()->Name(), GD::Data::WallSummary::kNotFound);
    EXPECT_EQ(row.Value(), 0.0);
    EXPECT_EQ(panel.TotalAmountLabel()->Text(), "$19.99");
}

TEST(ClientPriceText, IsReadAsAPriceOrRefused) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> tenThousandths;
    };
    // Amounts of 0 or more in the currency's two decimals: no negative price, no fraction of a cent.
    const Case cases[] = {
        {"12.5", 125000},
        {"12,50", 125000},
        {" 3 ", 30000},
        {"", 0},
        {"   ", 0},
        {".5", 5000},
        {"219.50", 2195000},
        {"-2", {}},
        {"-20", {}},
        {"-0", {}},
        {"1.234", {}},
        {"0.00005", {}},
        {"abc", {}},
        {"12a", {}},
        {"1.2.3", {}},
        {"$5", {}},
        {"1e3", {}},
        {"-", {}},
        {"99999999999999999", {}},
    };
    for (const auto& c : cases) {
        const auto price = EditProductPricingDataTemplate::ParsePrice(c.text);
        SCOPED_TRACE(c.text);
        ASSERT_EQ(price.has_value(), c.tenThousandths.has_value());
        if (price) {
            EXPECT_EQ(price->tenThousandths, *c.tenThousandths);
        }
    }
}

TEST_F(ClientPricing, APriceFieldRefusesLettersAndKeepsThePrice) {
    auto summary = std::make_shared<GD::Data::CanvasProductSummary>(small);
    summary->GetProductPricing(SettingsManager::Instance());
    auto row = std::make_shared<EditProductPricingDataTemplate>(summary);
    auto window = Window();
    window->AddChild(row);
    auto field = row->TierTextInput(2);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Text(), "0.2");
    // Letters never go in as they are typed.
    field->SetHasFocus(true);
    field->SelectAll();
    for (const char* key : {"2", "x", "0", "E"})
        field->KeyDown(KeyEvent{key, {}});
    EXPECT_EQ(field->Text(), "20");
    field->SetText("0.2");
    // What still reaches the field (pasted) and is no price is refused with a word.
    EXPECT_FALSE(row->HandlePriceUpdate(*field, "twenty"));
    EXPECT_FALSE(row->HandlePriceUpdate(*field, "-20"));
    EXPECT_EQ(summary->Pricing->Tier2, Price("0.20"));
    EXPECT_FALSE(summary->Pricing->Changed);
    EXPECT_EQ(field->Text(), "0.2");
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(
        shown[0].message,
        "\"twenty\" is not a price. Please enter an amount of 0 or more, with at most two decimals, such as "
        "219.50.");
    EXPECT_NE(shown[1].message.find("\"-20\""), std::string::npos);
    row->HandlePriceUpdate(*field, "7,25");
    EXPECT_EQ(summary->Pricing->Tier2, Price("7.25"));
    EXPECT_EQ(summary->Pricing->Tier1, Price("0.10"));
    EXPECT_TRUE(summary->Pricing->Changed);
}

TEST_F(ClientPricing, TheEditorStoresOnlyWhatChanged) {
    EditProductPricingPanel editor(nullptr, SettingsManager::Instance());
    // The labs by name, letter case ignored; the first shown with its first product type.
    ASSERT_EQ(editor.Companies().size(), 2u);
    EXPECT_EQ(editor.Lab()->Name, "acme Prints");
    EXPECT_EQ(editor.ActiveProductParam(), EditProductPricingPanel::AcrylicPrintParam);

    editor.CompanyDropDown()->SetSelection(1);
    EXPECT_EQ(editor.Lab()->Name, "Northlight Canvas");
    const auto& types = editor.ProductTypeDropDown()->List();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->ToString(), "Canvas");
    EXPECT_EQ(types[1]->ToString(), "Metal Print");
    auto rows = editor.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Product()->Name(), "Canvas 8x10");
    EXPECT_EQ(rows[1]->Product()->Name(), "Canvas 24x36");
    editor.FilterTextBox()->SetText("8X1");
    EXPECT_TRUE(editor.ProductListFilterFunction(*rows[0]));
    EXPECT_FALSE(editor.ProductListFilterFunction(*rows[1]));
    editor.FilterTextBox()->SetText("");

    // Nothing changed: nothing stored.
    EXPECT_TRUE(editor.Save());
    EXPECT_FALSE(editor.PricingChanged());
    // A symbol changed only in letter case is the same symbol.
    editor.HandleCurrencyChanged("$");
    EXPECT_TRUE(editor.Save());
    EXPECT_FALSE(editor.PricingChanged());

    // A canvas price edited, then the metal type shown: both edits are stored together.
    rows[0]->Product()->Pricing->Tier3 = Price("21.50");
    rows[0]->Product()->Pricing->Changed = true;
    editor.ProductTypeDropDown()->SetSelection(1);
    auto metalRows = editor.Rows();
    ASSERT_EQ(metalRows.size(), 1u);
    metalRows[0]->Product()->Pricing->Tier1 = Price("40");
    metalRows[0]->Product()->Pricing->Changed = true;
    editor.HandleCurrencyChanged("CHF ");
    EXPECT_TRUE(editor.Save());
    EXPECT_TRUE(editor.PricingChanged());
    EXPECT_EQ(SettingsManager::Instance().GetProductPricing(small->Id())->Tier3, Price("21.50"));
    EXPECT_EQ(SettingsManager::Instance().GetProductPricing(metal->Id())->Tier1, Price("40"));
    EXPECT_EQ(SettingsManager::Instance().GetCurrencySymbol(), "CHF ");
}

// The search narrows the rows as it is typed, and a price typed into a row is kept when the row
// goes out of sight, when the editor saves and when it is cancelled.
TEST_F(ClientPricing, APriceTypedWhileSearchingIsKept) {
    Product(kLabId, "Canvas 16x20", "CANVAS", 16, 20, "150", "0", "0");
    auto window = Window();
    auto editor = std::make_shared<EditProductPricingPanel>(nullptr, SettingsManager::Instance());
    int closeRequests = 0;
    editor->CloseRequest().Add([&](FlatUIDialogPanelBase&) { ++closeRequests; });
    editor->CompanyDropDown()->SetSelection(1);
    window->AddChild(editor);
    const auto shownRows = [&] { return editor->ProductListControl()->ItemsPanel()->Children().size(); };
    ASSERT_EQ(shownRows(), 3u);
    const auto typeInto = [](FlatUITextField& field, const std::string& keys) {
        field.SetHasFocus(true);
        field.SelectAll();
        for (const char c : keys)
            field.KeyDown(KeyEvent{std::string(1, c), {}});
    };
    typeInto(*editor->FilterTextBox(), "16");
    EXPECT_EQ(shownRows(), 1u) << "filtered as it is typed";
    const auto row = editor->Rows().front()->Product()->Name() == "Canvas 16x20" ? editor->Rows().front()
                                                                                 : editor->Rows().at(1);
    ASSERT_EQ(row->Product()->Name(), "Canvas 16x20");
    const auto field = row->TierTextInput(1);
    ASSERT_TRUE(field);
    // Typed, neither confirmed with Return nor left: the search goes on and hides the row.
    typeInto(*field, "219.50");
    editor->FilterTextBox()->SetText("16x2");
    editor->HandleFilterChanged();
    editor->FilterTextBox()->SetText("8x10");
    editor->HandleFilterChanged();
    EXPECT_EQ(shownRows(), 1u);
    EXPECT_EQ(row->Product()->Pricing->Tier1, Price("219.50"));

    // Cancelled: the photographer is asked; "Cancel" keeps the editor, "Save" stores.
    dialogs->QueueAnswer(2);
    editor->CancelButtonPressed();
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs().back().message, EditProductPricingPanel::kUnsavedPrices);
    EXPECT_EQ(closeRequests, 0);
    dialogs->QueueAnswer(0);
    editor->CancelButtonPressed();
    EXPECT_EQ(closeRequests, 1);
    EXPECT_TRUE(editor->Result());
    EXPECT_EQ(SettingsManager::Instance().GetProductPricing(row->Product()->Product->Id())->Tier1,
              Price("219.50"));
}

// A price typed as the photographer types it, keys into the focused field and Tab to the next:
// what is no price is refused with the very text typed, and the price stays.
TEST_F(ClientPricing, ATypedPriceThatIsNoPriceIsRefusedQuotingWhatWasTyped) {
    auto editor = std::make_shared<EditProductPricingPanel>(nullptr, SettingsManager::Instance());
    editor->CompanyDropDown()->SetSelection(1);
    const auto window = FlatUIDialogWindow::Create(editor);
    const auto rows = editor->Rows();
    const auto row = *std::find_if(rows.begin(), rows.end(),
                                   [](const auto& r) { return r->Product()->Name() == "Canvas 24x36"; });
    const auto& pricing = *row->Product()->Pricing;
    const auto field = row->TierTextInput(1);
    ASSERT_TRUE(field);
    for (const std::string typed : {"-20", "12.345", "-0,5"}) {
        SCOPED_TRACE(typed);
        const auto before = dialogs->ShownDialogs().size();
        field->SetHasFocus(true);
        for (const char c : typed)
            window->FlatUI()->Event_KeyDown({std::string(1, c), {}});
        ASSERT_EQ(field->Text(), typed) << "every key typed shows";
        window->FlatUI()->Event_KeyDown({"\t", {}});
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().message,
                  Extensions::ReplaceFirst(EditProductPricingDataTemplate::kNotAPrice, "{0}", typed));
        EXPECT_EQ(pricing.Tier1, Price("1234.50"));
        EXPECT_FALSE(pricing.Changed);
        EXPECT_EQ(field->Text(), "1234.5");
    }
    // A price with a decimal comma is taken.
    field->SetHasFocus(true);
    for (const char c : std::string("99,95"))
        window->FlatUI()->Event_KeyDown({std::string(1, c), {}});
    window->FlatUI()->Event_KeyDown({"\t", {}});
    EXPECT_EQ(pricing.Tier1, Price("99.95"));
    EXPECT_TRUE(pricing.Changed);
}

// Sizes as a photographer reads them: the numbers in a name compare by value.
TEST_F(ClientPricing, ThePriceEditorListsProductsAsAFileManagerOrdersNames) {
    for (const char* name : {"canvas 12x12", "Éclat 10x10", "Canvas 12x8", "Canvas 11x14", "Canvas 12x18",
                             "ecru 8x8", "Zinc 5x7"})
        Product(kLabId, name, "CANVAS", 8, 8, "1", "2", "3");
    EditProductPricingPanel editor(nullptr, SettingsManager::Instance());
    editor.CompanyDropDown()->SetSelection(1);
    std::vector<std::string> names;
    for (const auto& row : editor.Rows())
        names.push_back(row->Product()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas 8x10", "Canvas 11x14", "Canvas 12x8", "canvas 12x12",
                                               "Canvas 12x18", "Canvas 24x36", "Éclat 10x10", "ecru 8x8",
                                               "Zinc 5x7"}));
}

TEST_F(ClientPricing, TheTotalsTakeTheEditorsSavedPricesAndSymbol) {
    const auto wall = Wall({{small, 3}});
    ProductPricingTotalsPanel panel(wall, nullptr, SettingsManager::Instance());
    ASSERT_EQ(panel.TotalAmountLabel()->Text(), "$19.99");
    PricingDialogs::SetRunner([](const std::shared_ptr<FlatUIDialogPanelBase>& shown) {
        auto& editor = dynamic_cast<EditProductPricingPanel&>(*shown);
        editor.CompanyDropDown()->SetSelection(1);
        auto row = editor.Rows().front();
        EXPECT_EQ(row->Product()->Name(), "Canvas 8x10");
        row->Product()->Pricing->Tier3 = Price("25");
        row->Product()->Pricing->Changed = true;
        editor.HandleCurrencyChanged("£");
        editor.SaveButtonPressed();
        return editor.Result();
    });
    panel.EditPricingPressed();
    EXPECT_EQ(panel.CurrencySymbol(), "£");
    EXPECT_EQ(panel.TotalAmountLabel()->Text(), "£25.00");

    // A cancelled editor changes nothing.
    PricingDialogs::SetRunner([](const std::shared_ptr<FlatUIDialogPanelBase>& shown) {
        dynamic_cast<EditProductPricingPanel&>(*shown).CancelButtonPressed();
        return shown->Result();
    });
    panel.EditPricingPressed();
    EXPECT_EQ(panel.TotalAmountLabel()->Text(), "£25.00");
}

} // namespace client_pricing_test

namespace client_pricing_test {

// Down and Up in a price field go to the same tier of the row below and above, through the keys
// the window gets, the price typed kept.
TEST_F(ClientPricing, DownAndUpInAPriceGoToTheRowBelowAndAbove) {
    auto editor = std::make_shared<EditProductPricingPanel>(nullptr, SettingsManager::Instance());
    editor->CompanyDropDown()->SetSelection(1);
    const auto window = FlatUIDialogWindow::Create(editor);
    const auto rows = editor->Rows();
    ASSERT_GE(rows.size(), 2u);
    auto& root = *window->FlatUI();
    rows[0]->Edit(1);
    ASSERT_EQ(root.FlatUI()->FocusedObject(), rows[0]->TierTextInput(1));
    rows[0]->TierTextInput(1)->SetText("");
    for (const char c : std::string("55"))
        root.Event_KeyDown({std::string(1, c), {}});
    EXPECT_TRUE(root.Event_KeyDown({std::string(1, platform::KeyCodes::kDown), {}}));
    EXPECT_EQ(root.FlatUI()->FocusedObject(), rows[1]->TierTextInput(1));
    EXPECT_EQ(rows[0]->Product()->Pricing->Tier1, Price("55"));
    EXPECT_TRUE(root.Event_KeyDown({std::string(1, platform::KeyCodes::kUp), {}}));
    EXPECT_EQ(root.FlatUI()->FocusedObject(), rows[0]->TierTextInput(1));
}

} // namespace client_pricing_test
