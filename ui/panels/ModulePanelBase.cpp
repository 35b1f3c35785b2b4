#include "ui/panels/ModulePanelBase.h"

#include "core/log/AppLog.h"
#include "model/project/ProjectItem.h"

#include <exception>
#include <string>

ModulePanelBase::ModulePanelBase(std::shared_ptr<ProjectItem> item, bool autoSave)
    : mCurrentItem(std::move(item)), mAutoSave(autoSave) {
    SetWidth(kWidth);
    SetHeight(kHeight);
}

void ModulePanelBase::Event_Open() {
    AppLog::Info(this, kOpeningPanel);
    Event_PanelOpen();
}

void ModulePanelBase::Event_Closed() {
    if (!mAutoSave || !mCurrentItem)
        return;
    try {
        mCurrentItem->Save(false);
    } catch (const std::exception& e) {
        AppLog::Error(this, std::string(kUnableToSave) + e.what());
    }
}
