// The Photoshop export: the manifest of an album that the shipped script reads, its records'
// forms, the names and order of its spreads, writing it and the script, the checks before the
// export, and the choices kept as preferences.
#include "PsdFixture.h"

#include "album/export/AlbumValidator.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/album/AlbumFileNames.h"
#include "export/psd/PsdExportManifest.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/JSONItem.h"
#include "platform/SpecialFolders.h"
#include "ui/assets/ShippedFiles.h"

#include <algorithm>

using namespace psdfixtures;
using platform::JSONItem;

namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(ORVIX_TEST_DATA_DIR) / "psd" / "PsdExportManifest.json";
constexpr const char* kFolderMark = "@EXPORT_FOLDER@";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> SpreadNames(const std::filesystem::path& manifest) {
    std::vector<std::string> names;
    const auto json = JSONItem::Parse(ReadText(manifest));
    const auto& spreads = json.Value("spreads");
    for (std::size_t i = 0; i < spreads.Count(); ++i)
        names.push_back(spreads.At(i).Value("name").ToText());
    return names;
}

// The script reads the file byte for byte as the golden file has it; only the export folder, a
// path of the test's own home, differs from run to run.
TEST_F(PsdExportTest, TheManifestOfAWeddingAlbumIsTheGoldenFile) {
    const auto album = WeddingAlbum();
    const auto options = Options(album);
    options->Pages = album->GetPages();
    options->DPI = 150;
    options->ExportGuides = true;
    options->PSDFilesFolderName = "Smith wedding PSD";
    PsdAlbumExporter exporter(album, options, ProjectManager::Instance().Work(), Opener());
    exporter.PrepareExport();

    const auto written = ReadText(exportPath / PsdExportManifest::kManifestFileName);
    ASSERT_FALSE(written.empty());
    const auto golden = Replaced(ReadText(kGolden), kFolderMark, exportPath.string());
    EXPECT_EQ(written, golden) << "written:\n" << Replaced(written, exportPath.string(), kFolderMark);
    EXPECT_TRUE(exporter.HasCover());
    EXPECT_FALSE(exporter.HasSinglePages());
}

TEST_F(PsdExportTest, RecordsAreWrittenInTheFormsTheScriptReads) {
    const auto image = PsdExportManifest::ToJSON(ImageDescriptor{}).ToString();
    EXPECT_EQ(image,
              R"({"blackAndWhite":0,"file":"","flipHorizontally":false,"name":"","opacity":100,)"
              R"("rotation":0.0,"sepia":0,"xOffset":0.0,"yOffset":0.0,"zoom":100.0,)"
              R"("dropShadow":{"angle":0,"distance":0,"opacity":0,"color":"000000","size":0,"spread":0},)"
              R"("innerStroke":{"opacity":0,"color":"ffffff","width":0},)"
              R"("maskArea":[[0,0],[0,0],[0,0],[0,0]]})");

    TextDescriptor text;
    text.Position = {-12.25, 1.0 / 3};
    EXPECT_EQ(PsdExportManifest::ToJSON(text).ToString(),
              R"({"bold":false,"font":"ArialMT","size":0,"italic":false,"rotation":0.0,"text":"","color":"",)"
              R"("position":[-12.25,0.333333333333333]})");

    AreaDescriptor area;
    area.Area = {{{1, 2}, {3, 2}, {3, 0}, {1, 0}}};
    EXPECT_EQ(PsdExportManifest::ToJSON(area).ToString(), R"({"name":"","images":[]})");
    area.FIll = FillDescriptor{area.Area, "336699", "Drop Zone Background", 49};
    EXPECT_EQ(PsdExportManifest::ToJSON(area).ToString(),
              R"({"name":"","images":[],"fill":{"color":"336699","name":"Drop Zone Background","opacity":49,)"
              R"("area":[[1,2],[3,2],[3,0],[1,0]]}})");

    // A text box too narrow to be measured has no position and no place in the file.
    SpreadDescriptor spread;
    spread.TextItems = {TextDescriptor{}, text};
    const auto json = PsdExportManifest::ToJSON(spread);
    EXPECT_EQ(json.Value("textItems").Count(), 1u);
    EXPECT_EQ(json.ToString().substr(0, 78),
              R"({"background":"","dpi":0,"height":0,"name":"","width":0,"areas":[],"guides":[])");
}

TEST_F(PsdExportTest, CharactersAScriptCannotReadInsideATextAreEscaped) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"\"/Users/anna/Smith & Jones\"", "\"/Users/anna/Smith & Jones\""},
        {"line\u2028break", "line\\u2028break"},
        {"soft\u00ADhyphen\u200Djoin\uFEFF", "soft\\u00adhyphen\\u200djoin\\ufeff"},
        {"del\x7F", "del\\u007f"},
        {"\u0601\u070F\u17B5\u206F\uFFF0", "\\u0601\\u070f\\u17b5\\u206f\\ufff0"},
        {"caf\u00E9 \u2014 \u00C5ngstr\u00F6m \u2029", "caf\u00E9 \u2014 \u00C5ngstr\u00F6m \\u2029"},
        {std::string("broken \xE2\x80"), std::string("broken \xE2\x80")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PsdExportManifest::EscapeForScript(c.in), c.out) << c.in;
}

TEST_F(PsdExportTest, SpreadsAreNamedByTheirPrintFilesPageNumbers) {
    struct Case {
        bool cover;
        bool singles;
        int index;
        const char* type;
        const char* name;
    };
    const Case cases[] = {
        {true, false, 0, "AlbumCover", "Cover.jpg"},       {true, false, 1, "AlbumDouble", "001-002.jpg"},
        {true, false, 2, "AlbumDouble", "003-004.jpg"},    {true, false, 50, "AlbumDouble", "099-100.jpg"},
        {true, false, 500, "AlbumDouble", "999-1000.jpg"}, {true, true, 1, "AlbumSingle", "001.jpg"},
        {true, true, 2, "AlbumDouble", "002-003.jpg"},     {true, true, 11, "AlbumSingle", "020.jpg"},
        {false, true, 0, "AlbumSingle", "001.jpg"},        {false, true, 1, "AlbumDouble", "002-003.jpg"},
        {false, false, 0, "AlbumDouble", "001-002.jpg"},   {false, false, 3, "AlbumDouble", "007-008.jpg"},
    };
    for (const auto& c : cases) {
        CanvasContent page(PersistenceManager::Instance());
        page.SetPageIndex(c.index);
        page.SetPageType(c.type);
        EXPECT_EQ((AlbumFileNames{c.cover, c.singles}.PageFileName(page)), c.name) << c.index;
    }
}

TEST_F(PsdExportTest, ChosenPagesKeepTheirOrderAndAPageWithoutDescriptionIsLeftOut) {
    const auto album = WeddingAlbum();
    const auto options = Options(album);
    const auto pages = album->GetPages();
    // Not an album page: the canvas has nothing to describe it with.
    options->Pages = {pages[2], std::make_shared<CanvasContent>(PersistenceManager::Instance()), pages[0]};
    PsdAlbumExporter exporter(album, options, ProjectManager::Instance().Work(), Opener());
    exporter.PrepareExport();
    EXPECT_EQ(SpreadNames(exportPath / PsdExportManifest::kManifestFileName),
              (std::vector<std::string>{"003-004.jpg", "Cover.jpg"}));
    const auto lines = AppLog::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.find("gave no description") != std::string::npos;
    }));

    // A second preparation replaces the file with the choices of that moment.
    options->Pages = {pages[1]};
    exporter.PrepareExport();
    EXPECT_EQ(SpreadNames(exportPath / PsdExportManifest::kManifestFileName),
              std::vector<std::string>{"001-002.jpg"});
}

TEST_F(PsdExportTest, AManifestThatCannotBeWrittenRaisesAndLeavesTheEarlierOne) {
    const auto album = WeddingAlbum();
    const auto options = Options(album);
    options->Pages = album->GetPages();
    PsdAlbumExporter exporter(album, options, ProjectManager::Instance().Work(), Opener());
    exporter.PrepareExport();
    const auto manifest = exportPath / PsdExportManifest::kManifestFileName;
    const auto before = ReadText(manifest);

    // A folder that is not there yet, as the Pictures folder of a new account, is made.
    const auto fresh = exportPath / "Pictures";
    options->SetExportFolder(platform::FolderItem(fresh));
    exporter.PrepareExport();
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh / PsdExportManifest::kManifestFileName));

    // The export folder is a file: nothing can be written into it.
    options->SetExportFolder(platform::FolderItem(manifest));
    EXPECT_THROW(exporter.PrepareExport(), std::exception);
    EXPECT_EQ(ReadText(manifest), before);
}

// A page the page model cannot describe: the preparation raises, the earlier manifest stays, and
// nothing of the off-screen canvas that described the pages outlives the run.
class UndescribablePage final : public AlbumPage {
public:
    using AlbumPage::AlbumPage;
    SpreadDescriptor GetDescriptor(const PageDescriptorOptions&,
                                   const std::vector<std::shared_ptr<PlacedItem>>&) override {
        throw FException("The page's texts could not be measured");
    }
};

TEST_F(PsdExportTest, APageThatCannotBeDescribedRaisesAndLeavesTheEarlierManifest) {
    const auto album = WeddingAlbum();
    const auto options = Options(album);
    const auto pages = album->GetPages();
    options->Pages = pages;
    PsdAlbumExporter exporter(album, options, ProjectManager::Instance().Work(), Opener());
    exporter.PrepareExport();
    const auto manifest = exportPath / PsdExportManifest::kManifestFileName;
    const auto before = ReadText(manifest);

    const auto failing = std::make_shared<UndescribablePage>(PersistenceManager::Instance(), album->Id());
    auto zone = DropZone::Create(failing->Engine(), 0.1, 0.1, 0.5, 0.8, failing->Id());
    zone->AddImage(Photo("/photos/Smith wedding", "IMG_0009.jpg", 3000, 2000), {});
    failing->AddChild(zone, {});
    options->Pages = {pages[1], failing, pages[2]};
    EXPECT_THROW(exporter.PrepareExport(), FException);
    EXPECT_EQ(ReadText(manifest), before);
}

TEST_F(PsdExportTest, ExecutePlacesTheShippedScriptBesideTheManifestAndOpensIt) {
    const auto album = WeddingAlbum();
    const auto options = Options(album);
    PsdAlbumExporter exporter(album, options, ProjectManager::Instance().Work(), Opener());
    ASSERT_EQ(exporter.Start().Status, ExportRun::Result::Writing);
    EXPECT_TRUE(exporter.Execute());
    const auto script = exportPath / PsdAlbumExporter::kScriptFileName;
    EXPECT_EQ(ReadText(script), AssetLibrary::AlbumImportBinScript());
    EXPECT_FALSE(AssetLibrary::AlbumImportBinScript().empty());
    EXPECT_EQ(opened, std::vector<std::string>{script.string()});
    // The end says the work went to Photoshop, and where the program's files are.
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, PsdAlbumExporter::kSentToPhotoshop);
    EXPECT_EQ(dialogs->ShownDialogs()[0].explanation,
              "2 files were written in \"" + exportPath.string() + "\".");

    // The desktop has no program for the script: the user is told what to set up, and nothing else.
    openerAnswer = 1;
    ASSERT_EQ(exporter.Start().Status, ExportRun::Result::Writing);
    EXPECT_FALSE(exporter.Execute());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs->ShownDialogs()[1].message, PsdAlbumExporter::kUnableToLaunchScript);
    // Where the script is, to open by hand; the desktop's code is the log's alone.
    EXPECT_EQ(dialogs->ShownDialogs()[1].explanation,
              "AlbumImportBin.jsx was written in \"" + exportPath.string() + "\", but no program opened it.");

    // An export folder that is gone: the same message, and no script anywhere.
    ASSERT_EQ(exporter.Start().Status, ExportRun::Result::Writing);
    std::filesystem::remove_all(exportPath);
    opened.clear();
    EXPECT_FALSE(exporter.Execute());
    EXPECT_EQ(dialogs->ShownDialogs().size(), 3u);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(script));
}

TEST_F(PsdExportTest, AnAlbumWithoutPagesOrWithMissingPhotographsIsNotExported) {
    const auto album = WeddingAlbum();
    auto empty = std::make_shared<Album>(PersistenceManager::Instance());
    empty->Pages.clear();
    EXPECT_FALSE(
        PsdAlbumExporter(empty, Options(empty), ProjectManager::Instance().Work()).VerifyExportConditions());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, AlbumValidator::kNoPagesTxt);

    // The wedding's photographs are not on this machine: the five are listed.
    EXPECT_FALSE(
        PsdAlbumExporter(album, Options(album), ProjectManager::Instance().Work()).VerifyExportConditions());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    const auto message = dialogs->ShownDialogs()[1].message;
    EXPECT_EQ(message.find(AlbumValidator::kReSynch1), 0u) << message;
    EXPECT_NE(message.find("Could not find (5) original images:\n  --/photos/Smith wedding/DSC_0002.jpg\n"),
              std::string::npos)
        << message;
}

TEST_F(PsdExportTest, ChoicesComeFromThePreferencesOfTheLastExport) {
    const auto album = WeddingAlbum();
    {
        const PSDExportOptions fresh(album, SettingsManager::Instance());
        EXPECT_TRUE(fresh.CloseDocumentsUponCreation);
        EXPECT_EQ(fresh.DPI, 300);
        EXPECT_TRUE(fresh.ExportCoverTemplate);
        EXPECT_FALSE(fresh.ExportGuides);
        EXPECT_FALSE(fresh.Flatten);
        EXPECT_FALSE(fresh.UseAlbumName());
        EXPECT_TRUE(fresh.PSDFilesFolderName.empty());
        EXPECT_EQ(fresh.ExportFolder(), platform::SpecialFolders::Pictures());
        EXPECT_TRUE(fresh.Pages.empty());
    }
    auto& settings = SettingsManager::Instance();
    {
        PSDExportOptions chosen(album, settings);
        chosen.SetExportFolder(platform::FolderItem(exportPath));
        chosen.DPI = 150;
        chosen.ExportGuides = true;
        chosen.Flatten = true;
        chosen.ExportCoverTemplate = false;
        chosen.SetUseAlbumName(true);
        chosen.SaveOptions();
    }
    // The key keeps the spelling earlier versions stored it under.
    EXPECT_TRUE(settings.GetPreference("PSDUseAlbumNmaeOption").ToBoolean());
    SettingsManager::ResetForTesting();
    {
        const PSDExportOptions again(album, SettingsManager::Instance());
        EXPECT_EQ(again.ExportFolder(), platform::FolderItem(exportPath));
        EXPECT_EQ(again.OutputFolder, exportPath);
        EXPECT_EQ(again.DPI, 150);
        EXPECT_TRUE(again.ExportGuides);
        EXPECT_TRUE(again.Flatten);
        EXPECT_FALSE(again.ExportCoverTemplate);
        EXPECT_TRUE(again.UseAlbumName());
        EXPECT_EQ(again.PSDFilesFolderName, album->Name);
    }
    // A name stored after the album's name was used wins; a folder that is gone gives Pictures.
    SettingsManager::Instance().SetPreference("LastUsedExportName", std::string("Finals"));
    std::filesystem::remove_all(exportPath);
    const PSDExportOptions later(album, SettingsManager::Instance());
    EXPECT_EQ(later.PSDFilesFolderName, "Finals");
    EXPECT_EQ(later.ExportFolder(), platform::SpecialFolders::Pictures());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

} // namespace
