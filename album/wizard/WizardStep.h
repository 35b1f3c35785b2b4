#pragma once
// One step of the new-album wizard. The album state lives on the wizard's main panel and a step
// reads and writes it through the accessors below, so every step of one wizard sees the same
// choices; they are only valid while the step is shown, its parent being the main panel, and
// raise FException otherwise. A step builds its form in Event_Open every time it is shown.
//
// Made with std::make_shared by a subclass; main thread only.
#include "album/wizard/WizardMainPanel.h"
#include "modules/wizard/WizardStepBase.h"

#include <memory>
#include <string>
#include <vector>

class WizardSize;

class WizardStep : public WizardStepBase {
public:
    // The text of the width and height fields while they are empty.
    inline static constexpr const char* kHeight = "Height";
    inline static constexpr const char* kWidth = "Width";
    // Room between one radio choice's frame and what follows it.
    static constexpr int kChoiceGap = 20;

    // The same choice as the framework's, with more room below its frame.
    std::shared_ptr<FlatUIRadioButton> AddRadioChoice(const std::string& title, const std::string& subTitle,
                                                      const std::string& description,
                                                      RadioSelectedEvent handler,
                                                      const std::shared_ptr<LinkText>& link) override;

    // One row of custom size fields for `size` in the latest radio choice and, when `singleSize`
    // is given, a second row under it in the first row's units (WizardCustomSizeUIController).
    virtual void AddCustomSizeEntry(const std::string& label, const std::shared_ptr<WizardSize>& size,
                                    const std::string& singleLabel,
                                    const std::shared_ptr<WizardSize>& singleSize);

protected:
    // The catalogue lists' colours: grey rows, blue when selected or under the pointer.
    static constexpr platform::Colour kRowColor = 0xB3B3B3;
    static constexpr platform::Colour kSelectedRowColor = 0x63A7C1;

    // A list box over the rest of the page in the catalogue lists' colours, one row selected at
    // a time; a press on the selected row keeps it selected.
    std::shared_ptr<FlatUIListBox> AddCatalogueListBox();

    // The entry the box's selected tile shows (tile i shows entries[i]); nothing while no tile
    // is selected.
    template <typename T>
    static std::shared_ptr<T> SelectedEntry(const std::shared_ptr<TileBox>& box,
                                            const std::vector<std::shared_ptr<T>>& entries) {
        const int index = SelectedTileIndex(box);
        return index >= 0 && index < static_cast<int>(entries.size())
                   ? entries[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    // The first selected row in list order; nothing while none is.
    template <typename Row>
    static std::shared_ptr<Row> FirstSelected(const std::vector<std::shared_ptr<Row>>& rows) {
        for (const auto& row : rows)
            if (row->Selected())
                return row;
        return nullptr;
    }

    // Makes a size fetched from the catalogue the wizard's page size; the page size confirmed
    // again keeps the cover it was given.
    void TakeCatalogueSize(std::shared_ptr<::PrintSize> size);

    // The main panel showing the step.
    WizardMainPanel& Panel() const;
    // The catalogue the steps choose from: the settings of the panel's project manager.
    SettingsManager& Settings() const;

    const std::string& AlbumName() const { return Panel().State().AlbumName; }
    void SetAlbumName(std::string name) { Panel().State().AlbumName = std::move(name); }
    const std::string& BookLine() const { return Panel().State().BookLine; }
    void SetBookLine(std::string line) { Panel().State().BookLine = std::move(line); }
    const std::shared_ptr<platform::Picture>& CoverImg() const { return Panel().State().CoverImg; }
    void SetCoverImg(std::shared_ptr<platform::Picture> picture) {
        Panel().State().CoverImg = std::move(picture);
    }
    const std::string& CoverPath() const { return Panel().State().CoverPath; }
    void SetCoverPath(std::string path) { Panel().State().CoverPath = std::move(path); }
    const std::shared_ptr<::PrintSize>& CoverSize() const { return Panel().State().CoverSize; }
    void SetCoverSize(std::shared_ptr<::PrintSize> size) { Panel().State().CoverSize = std::move(size); }
    bool Direct() const { return Panel().State().Direct; }
    void SetDirect(bool direct) { Panel().State().Direct = direct; }
    bool NewAlbum() const { return Panel().State().NewAlbum; }
    const std::shared_ptr<Company>& PrintCompany() const { return Panel().State().PrintCompany; }
    void SetPrintCompany(std::shared_ptr<Company> company) {
        Panel().State().PrintCompany = std::move(company);
    }
    const std::shared_ptr<::PrintSize>& PSize() const { return Panel().State().PSize; }
    void SetPSize(std::shared_ptr<::PrintSize> size) { Panel().State().PSize = std::move(size); }

private:
    // -1 without a box or a selected tile.
    static int SelectedTileIndex(const std::shared_ptr<TileBox>& box);
};
