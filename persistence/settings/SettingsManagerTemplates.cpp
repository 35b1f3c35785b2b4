// The settings manager's room templates, wall layouts and design assets.
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "persistence/gallery/LayoutTemplateData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "persistence/settings/SettingsManagerQueries.h"
#include "persistence/settings/ShippedPictures.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PictureHeader.h"
#include "platform/db/SQLiteDatabase.h"

#include <array>
#include <exception>

using namespace SettingsQueries;

namespace {

constexpr const char* kBuiltInTemplatePrefix = "1100cb07-0fe7-437e-941f";
constexpr const char* kWhiteWallId = "1100cb07-0fe7-437e-941f-a4c2d63af2ef";
constexpr const char* kBlackWallId = "1100cb07-0fe7-437e-941f-22cf70ef513b";
constexpr int kPlainWallWidth = 3000;
constexpr int kPlainWallHeight = 2100;

constexpr ShippedPictures::RoomMeasure kPlainWallMeasure{170, 0.3, 0.7, 0.3, 0.7};

// The plain walls, then the rooms in the order of the shipped photographs.
struct BuiltInRoom {
    const char* id;
    const char* picture; // empty for the plain walls
};

constexpr std::array<BuiltInRoom, 18> kRooms = {{
    {kWhiteWallId, ""},
    {kBlackWallId, ""},
    {"1100cb07-0fe7-437e-941f-012650ece883", "RoomSofa1"},
    {"1100cb07-0fe7-437e-941f-bab5c105e71b", "RoomSofa2"},
    {"1100cb07-0fe7-437e-941f-64ed942c4e9b", "RoomSofa3"},
    {"1100cb07-0fe7-437e-941f-0846705de7a3", "RoomSofa4"},
    {"1100cb07-0fe7-437e-941f-00d39bb71df1", "RoomBed1"},
    {"1100cb07-0fe7-437e-941f-dd17cbc0f762", "RoomBed2"},
    {"1100cb07-0fe7-437e-941f-49daa9d6b3a3", "RoomBed3"},
    {"1100cb07-0fe7-437e-941f-50fce3b6a528", "RoomGeneral1"},
    {"1100cb07-0fe7-437e-941f-fc4f0cf8e767", "RoomStairs1"},
    {"1100cb07-0fe7-437e-941f-ad9c3ca39c4c", "RoomStairs2"},
    {"1100cb07-0fe7-437e-941f-f0d442efe48c", "RoomEntry1"},
    {"1100cb07-0fe7-437e-941f-067f7d33ebc2", "RoomDining1"},
    {"1100cb07-0fe7-437e-941f-9ec1bba37423", "RoomDining2"},
    {"1100cb07-0fe7-437e-941f-c2027ab1e6e9", "RoomNursery1"},
    {"1100cb07-0fe7-437e-941f-357878388127", "RoomNursery2"},
    {"1100cb07-0fe7-437e-941f-27373d35c2dd", "RoomNursery3"},
}};

ShippedPictures::RoomMeasure MeasureOf(const BuiltInRoom& room) {
    if (*room.picture == '\0')
        return kPlainWallMeasure;
    return ShippedPictures::MeasureOf(room.picture).value_or(kPlainWallMeasure);
}

struct BuiltInPattern {
    const char* id;
    const char* picture;
};

constexpr std::array<BuiltInPattern, 19> kPatterns = {{
    {"2100ff00-1373-4770-9ea3-3aea032e78ed", "BackgroundDots"},
    {"2100ff00-1373-4770-9ea3-d7e28421b5dc", "BackgroundDiamonds"},
    {"2100ff00-1373-4770-9ea3-54a50012a4c0", "BackgroundWaves"},
    {"2100ff00-1373-4770-9ea3-7fbb43f12fdc", "BackgroundWhiteFlowerStars"},
    {"2100ff00-1373-4770-9ea3-5cc3b3601366", "BackgroundGreenCircleShape"},
    {"2100ff00-1373-4770-9ea3-b6cc0bcc7552", "BackgroundBlueAndCreamLeaves"},
    {"2100ff00-1373-4770-9ea3-7e5dd73a86c1", "BackgroundWhiteFleur1"},
    {"2100ff00-1373-4770-9ea3-e8ddfcbb68d5", "BackgroundWhiteFleur2"},
    {"2100ff00-1373-4770-9ea3-85b90281c23b", "BackgroundRedDots"},
    {"2100ff00-1373-4770-9ea3-aeb5441b1d5e", "BackgroundRainDrops"},
    {"2100ff00-1373-4770-9ea3-bb11effac03b", "BackgroundKids"},
    {"2100ff00-1373-4770-9ea3-2c60ad80526c", "BackgroundGreenYellow"},
    {"2100ff00-1373-4770-9ea3-743564b9d3b4", "BackgroundGreenHearts"},
    {"2100ff00-1373-4770-9ea3-51d31d44cb18", "BackgroundGreenFleur"},
    {"2100ff00-1373-4770-9ea3-2882628f0c77", "BackgroundGreenDots"},
    {"2100ff00-1373-4770-9ea3-84152b4931fd", "BackgroundFlourish1"},
    {"2100ff00-1373-4770-9ea3-8f8dfceecfc1", "BackgroundFlourish2"},
    {"2100ff00-1373-4770-9ea3-70bc6bbaf427", "BackgroundCircle"},
    {"2100ff00-1373-4770-9ea3-e096e94ee674", "BackgroundBaby2"},
}};

// An outline inside the rectangle, as four bars as thick as the pen: top, left, right, bottom.
void DrawBorder(platform::Graphics& g, int x, int y, int width, int height) {
    const int pen = g.PenWidth();
    g.FillRect(x, y, width, pen);
    g.FillRect(x, y, pen, height);
    g.FillRect(x + width - pen, y, pen, height);
    g.FillRect(x, y + height - pen, width, pen);
}

// The thumbnail of a plain wall, drawn anew on every request.
std::shared_ptr<platform::Picture> PlainWallThumbnail(bool black) {
    auto picture = platform::Picture::Create(113, 113);
    auto g = picture->Graphics();
    g->SetForeColor(platform::kBlack);
    std::string caption;
    if (black) {
        g->FillRect(0, 0, 113, 113);
        g->SetForeColor(platform::kWhite);
        caption = SettingsManager::kBlackWall;
    } else {
        g->SetPenWidth(2);
        DrawBorder(*g, 0, 0, 113, 113);
        caption = SettingsManager::kWhiteWall;
    }
    const int x = 57 - static_cast<int>(g->StringWidth(caption) / 2);
    g->DrawString(caption, x, 110 - g->TextHeight() + g->TextAscent());
    return picture;
}

std::shared_ptr<platform::Picture> PlainWall(bool black) {
    auto picture = platform::Picture::Create(kPlainWallWidth, kPlainWallHeight);
    if (black) {
        auto g = picture->Graphics();
        g->SetForeColor(platform::kBlack);
        g->FillRect(0, 0, picture->Width(), picture->Height());
    }
    return picture;
}

} // namespace

std::vector<std::shared_ptr<GD::Data::WallTemplateData>> SettingsManager::GetGalleryWallTemplates() {
    std::vector<std::shared_ptr<GD::Data::WallTemplateData>> list;
    RunOnDatabase(true, kConnectProjectDb, [&](platform::SQLiteDatabase& db) {
        auto rs =
            db.SQLSelect("SELECT * FROM GalleryWallTemplate WHERE Id NOT LIKE '1100cb07-0fe7-437e-941f-%'");
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext()) {
            if (rs->Field("Id") == nullptr || rs->Field("Id")->IsNull())
                break;
            auto stored = std::make_shared<GD::Data::WallTemplateData>(Engine());
            stored->FromRecord(rs.get(), false, false);
            stored->SetSettings(*this);
            list.push_back(std::move(stored));
            platform::YieldToNextThread();
        }
        LogDatabaseError(db, "Loading GDWallTemplate from ProjDB: ");
    });
    for (const auto& room : kRooms) {
        const bool plain = *room.picture == '\0';
        auto thumbnail = plain ? PlainWallThumbnail(std::string_view(room.id) == kBlackWallId)
                               : ShippedPictures::Thumbnail(room.picture);
        const auto measure = MeasureOf(room);
        auto shipped = std::make_shared<GD::Data::WallTemplateData>(
            Engine(), nullptr, std::move(thumbnail), 0, 0, 3000, 0, measure.segmentLength, measure.left,
            measure.right, measure.top, measure.bottom, room.id);
        shipped->SetSettings(*this);
        list.push_back(std::move(shipped));
    }
    return list;
}

std::shared_ptr<GD::Data::WallTemplateData>
SettingsManager::GetGalleryWallTemplate(const std::optional<Guid>& id) {
    if (!id)
        return nullptr;
    for (auto& wallTemplate : GetGalleryWallTemplates()) {
        if (wallTemplate->Id() == *id)
            return wallTemplate;
    }
    return nullptr;
}

bool SettingsManager::IsBuiltInGalleryWallTemplateId(const Guid& id) {
    return EqualsIgnoringCase(id.GuidString().substr(0, 23), kBuiltInTemplatePrefix);
}

bool SettingsManager::IsUsedGalleryWallTemplate(const std::optional<Guid>& id) {
    if (!id)
        return false;
    bool used = false;
    RunOnDatabase(true, kConnectProjectDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT Id FROM GalleryWall WHERE WallTemplateId = ?", {id->GuidString()});
        if (db.Error())
            AppLog::Error(kSender, db.ErrorMessage());
        used = rs != nullptr && !rs->AfterLastRow() && !rs->Field("Id")->IsNull();
    });
    return used;
}

std::shared_ptr<platform::Picture> SettingsManager::LoadRoomFullImage(const std::optional<Guid>& id) {
    const auto photograph = RoomFullImageToDecode(id);
    return photograph.Decode ? photograph.Decode() : nullptr;
}

SettingsManager::RoomPhotograph SettingsManager::RoomFullImageToDecode(const std::optional<Guid>& id) {
    if (!id)
        return {};
    const std::string text = id->GuidString();
    for (const auto& room : kRooms) {
        if (*room.picture != '\0' && EqualsIgnoringCase(text, room.id))
            return {ShippedPictures::FullSize(room.picture),
                    [name = std::string(room.picture)] { return ShippedPictures::Full(name); }};
    }
    for (const bool black : {false, true})
        if (EqualsIgnoringCase(text, black ? kBlackWallId : kWhiteWallId))
            return {platform::Size{kPlainWallWidth, kPlainWallHeight}, [black] { return PlainWall(black); }};
    RoomPhotograph photograph;
    RunOnDatabase(true, kConnectProjectDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT BackgroundImage FROM GalleryWallTemplate WHERE Id = ?", {text});
        LogDatabaseError(db, "GalleryWallTemplate: ");
        if (rs == nullptr || rs->AfterLastRow() || rs->Field("BackgroundImage")->IsNull())
            return;
        auto bytes =
            std::make_shared<const std::vector<std::uint8_t>>(rs->Field("BackgroundImage")->BlobValue());
        photograph.DeclaredSize = platform::DeclaredPictureSize(*bytes);
        photograph.Decode = [bytes] { return platform::Picture::Decode(*bytes); };
    });
    return photograph;
}

std::vector<std::shared_ptr<GD::Data::LayoutTemplateData>> SettingsManager::GetGalleryLayoutTemplates() {
    std::vector<std::shared_ptr<GD::Data::LayoutTemplateData>> list;
    // The ids are read in full first; each layout then loads with its frames on its own.
    std::vector<std::string> ids;
    RunOnDatabase(false, "Could Not Connect to App Database", [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT Id FROM GallerySavedLayout");
        LogDatabaseError(db, "Loading GDLayoutTemplate from AppDB: ");
        for (; rs != nullptr && !rs->AfterLastRow() && !rs->Field("Id")->IsNull(); rs->MoveNext())
            ids.push_back(rs->Field("Id")->StringValue());
    });
    for (const auto& id : ids) {
        auto layout = std::make_shared<GD::Data::LayoutTemplateData>(Engine());
        layout->SetId(Guid(id));
        try {
            layout->Load(true, nullptr);
            list.push_back(std::move(layout));
        } catch (const std::exception& error) {
            AppLog::Error(kSender, std::string("Loading GDLayoutTemplate from AppDB: ") + error.what());
        }
        platform::YieldToNextThread();
    }
    return list;
}

std::vector<SettingsManager::BackgroundPattern> SettingsManager::GetBackgroundPatterns() {
    std::vector<BackgroundPattern> list;
    for (const auto& pattern : kPatterns)
        list.push_back({Guid(std::string(pattern.id)), ShippedPictures::Thumbnail(pattern.picture)});
    return list;
}

std::shared_ptr<platform::Picture> SettingsManager::LoadPattern(const Guid& id) {
    const std::string text = id.GuidString();
    for (const auto& pattern : kPatterns) {
        if (EqualsIgnoringCase(text, pattern.id))
            return ShippedPictures::Full(pattern.picture);
    }
    return nullptr;
}

std::vector<std::shared_ptr<BranderLook>> SettingsManager::GetCustomLooks() {
    std::vector<std::shared_ptr<BranderLook>> list;
    std::vector<std::string> ids;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT Id FROM BranderLook ORDER BY Pinned, LastUsed");
        LogDatabaseError(db, "BranderLooks: ");
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext())
            ids.push_back(rs->Field("Id")->StringValue());
    });
    for (const auto& id : ids) {
        auto look = std::make_shared<BranderLook>(Engine());
        look->SetId(Guid(id));
        look->SetProjectDb(false);
        try {
            look->Load(true, nullptr);
            list.push_back(std::move(look));
        } catch (const std::exception& error) {
            AppLog::Error(kSender, std::string("BranderLooks: ") + error.what());
        }
        platform::YieldToNextThread();
    }
    return list;
}

void SettingsManager::SaveCustomLook(const BranderLook& look, bool pin) {
    auto toStore = look.DeepCopy();
    toStore->Pinned = false;
    for (auto& stored : GetCustomLooks()) {
        if (!stored->IsMeaningfullyDifferentFrom(*toStore)) {
            toStore = stored;
            break;
        }
    }
    toStore->LastUsed = Date::Now();
    if (pin)
        toStore->Pinned = true;
    toStore->SaveToAppDb();
}

std::vector<std::shared_ptr<BatchExportSize>> SettingsManager::GetBatchExportSizes() {
    std::vector<std::shared_ptr<BatchExportSize>> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM BatchExportSize ORDER BY LastUsed");
        LogDatabaseError(db, "Batch Export Sizes: ");
        AppendRecords(Engine(), rs.get(), list);
    });
    return list;
}

std::vector<std::shared_ptr<BranderLogo>> SettingsManager::GetLogos() {
    std::vector<std::shared_ptr<BranderLogo>> list;
    RunOnDatabase(false, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT * FROM Logo ORDER BY LastUsed DESC");
        LogDatabaseError(db, "Logos: ");
        AppendRecords(Engine(), rs.get(), list);
    });
    return list;
}
