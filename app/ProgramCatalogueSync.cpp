#include "app/ProgramCatalogueSync.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "online/service/DataSyncManager.h"

CatalogueSyncSource ProgramCatalogueSync() {
    CatalogueSyncSource sync;
    sync.IsSyncing = [] { return DataSyncManager::Syncing(); };
    sync.WatchStarts = [](std::function<void()> started) -> std::shared_ptr<void> {
        auto* bus = EventManager::Current();
        if (!bus)
            return nullptr;
        auto token = std::make_shared<int>(0);
        bus->AddEventListener(EventListener(
                                  DataSyncEvent::kId,
                                  [started = std::move(started)](const std::shared_ptr<EventObject>& e) {
                                      const auto sync = std::dynamic_pointer_cast<DataSyncEvent>(e);
                                      if (sync && sync->SyncType == DataSyncEvent::DataTypeEnum::SyncStarted)
                                          started();
                                  },
                                  token),
                              false);
        return token;
    };
    sync.ReadProgress = [] {
        return CatalogueSyncSource::Progress{
            DataSyncManager::Syncing(),
            static_cast<CatalogueSyncSource::Phase>(DataSyncManager::CurrentState()),
            DataSyncManager::TotalProgressEstimate()};
    };
    return sync;
}
