#include "model/dropzones/Pagemold.h"

#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/Date.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/settings/SettingsManagerQueries.h"
#include "platform/Thread.h"

#include <string>

Pagemold::Pagemold(PersistenceManager& engine) : PersistentObject(engine) {
    SetProjectDb(false);
}

const Introspection::TypeInfo& Pagemold::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "Pagemold", &PersistentObject::ClassInfo(), {{"table", "Pagemold"}},
        {Property("Name", &Pagemold::Name, Column("Name")),
         Property("Pinned", &Pagemold::Pinned, Column("Pinned")),
         Property("ItemIndex", &Pagemold::ItemIndex, Column("ItemIndex")),
         Property("LastUsed", &Pagemold::LastUsed, Column("LastUsed")),
         Property("DropZones", &Pagemold::DropZones,
                  {{"childTable", "DropZone"}, {"parentIdColumn", "PageId"}, {"sortColumn", "ItemIndex"}})},
        StoredFactory<Pagemold>());
    return info;
}

// The listing reports as the settings manager, which lists the other saved design assets.
std::vector<std::shared_ptr<Pagemold>> Pagemold::GetPagemolds(PersistenceManager& engine) {
    using namespace SettingsQueries;
    std::vector<std::string> ids;
    DirectSql::RunOnDatabase(engine, false, kSender, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
        auto rs = db.SQLSelect("SELECT Id FROM Pagemold ORDER BY LastUsed");
        DirectSql::LogDatabaseError(db, kSender, "Pagemold: ");
        for (; rs != nullptr && !rs->AfterLastRow(); rs->MoveNext())
            ids.push_back(rs->Field("Id")->StringValue());
    });
    // Each template is loaded on a connection of its own once the listing's result is done with,
    // and the lock is free between two of them.
    std::vector<std::shared_ptr<Pagemold>> list;
    for (const auto& id : ids) {
        auto pagemold = std::make_shared<Pagemold>(engine);
        pagemold->SetId(Guid(id));
        bool loaded = false;
        DirectSql::RunOnDatabase(engine, false, kSender, kConnectAppDb, [&](platform::SQLiteDatabase& db) {
            try {
                pagemold->Load(false, &db);
                loaded = true;
            } catch (const std::exception& error) {
                AppLog::Error(kSender, std::string("Pagemold: ") + error.what());
            }
        });
        if (loaded)
            list.push_back(std::move(pagemold));
        platform::YieldToNextThread();
    }
    return list;
}

std::shared_ptr<Pagemold> Pagemold::OfPage(const CanvasContent& page, const std::string& name) {
    // Copies of the page's zones, owned by the design alone.
    const PageWrite write;
    auto design = std::make_shared<Pagemold>(page.Engine());
    design->Name = name;
    design->Pinned = true;
    design->LastUsed = Date::Now();
    std::shared_ptr<DropZone> mainZone;
    for (std::size_t i = 0; i < page.Children().size(); ++i) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(page.Children()[i]);
        if (!zone)
            continue;
        auto copy = std::dynamic_pointer_cast<DropZone>(zone->CloneDeep());
        if (!copy)
            continue;
        if (!copy->DynamicLineCount())
            copy->SetRowSizeLocked(std::vector<bool>(copy->RowSizeLocked().size(), true), write);
        // Zones are compared by their share of the page, which orders them as their rectangles do.
        const auto area = [](const DropZone& z) { return z.WidthPercent() * z.HeightPercent(); };
        const bool candidate = copy->ImageFrames().size() == 1 && !copy->BackgroundDZ();
        copy->SetMainImage(false, write);
        if (candidate && (!mainZone || area(*copy) > area(*mainZone))) {
            if (mainZone)
                mainZone->SetMainImage(false, write);
            copy->SetMainImage(true, write);
            mainZone = copy;
        }
        copy->SetImageFrames({}, write);
        copy->SetPageId(design->Id(), write);
        design->DropZones.push_back(std::move(copy));
    }
    return design;
}
