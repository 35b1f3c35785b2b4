#pragma once
// What the image browser's panel tests share: the interface session, the program's event bus
// (the panels listen on it), fresh singletons and a project image without a database.
#include "core/events/EventManager.h"
#include "model/project/Image.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FreshSingletons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class BrowserFixture : public testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }

    // An image of that proxy size and file name, in no project.
    static std::shared_ptr<Image> MakeImage(int width = 40, int height = 30,
                                            const std::string& name = "a.jpg") {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                             platform::Picture::Create(width, height, 32), name,
                                             "/nonexistent/" + name, std::nullopt);
        return image;
    }

    std::unique_ptr<EventManager> bus = std::make_unique<EventManager>();
    testsupport::FreshSingletons singletons;
};

#include "model/catalogue/KeywordManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/TempHome.h"

// A temporary home whose application database holds the shipped keyword catalogue, read by the
// fresh keyword manager.
class CatalogueFixture : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        KeywordManager::Instance().Refresh();
    }

    static std::shared_ptr<KeywordCategory> Category(const std::string& name) {
        return KeywordManager::Instance().GetKeywordCategory(name);
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database;
};
