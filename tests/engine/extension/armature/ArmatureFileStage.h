#pragma once

// Shared by the export-reader and loader tests: the hand-written export files of
// tests/fixtures/armature packed into a resource archive under "armature/", with the sprite
// sheet image they name, the director stepped frame by frame, and the log captured.

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/Compression.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace armaturetest {

// The text of a file of tests/fixtures/armature.
inline std::string fixtureText(const std::string& name) {
    const auto bytes = testsupport::readBytes(std::string(BRIVEL_TEST_FIXTURE_DIR) + "/armature/" + name);
    return std::string(bytes.begin(), bytes.end());
}

// The frame numbers of a track's key frames, in order.
inline std::vector<int> frameIds(const engine2d::extension::CCMovementBoneData* track) {
    std::vector<int> ids;
    for (unsigned int index = 0; index < track->frameList.count(); ++index) {
        ids.push_back(track->getFrameData(static_cast<int>(index))->frameID);
    }
    return ids;
}

// Every fixture file, stored as "armature/<name>".
inline const std::vector<std::string>& fixtureNames() {
    static const std::vector<std::string> names = {
        "hero.ExportJson", "legacy.json", "animations_only.json", "truncated.ExportJson", "garbage.json",
        "empty.json",      "hero_sheet.plist", "knight.xml", "squire.xml", "page.xml", "effect.txt", "broken.xml"};
    return names;
}

class ArmatureFileStage : public testsupport::DirectorStage {
protected:
    void SetUp() override {
        DirectorStage::SetUp();
        previousSink = engine2d::ccSetLogSink([this](engine2d::LogLevel, const char* tag, const char* message) {
            if (testsupport::isFileLayerTag(tag)) return;
            const std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(std::string(tag) + ": " + message);
        });
        ASSERT_TRUE(testsupport::useResourceDirectories(resources.path(), data.path() / "documents"));
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        writeArchive(fixtureEntries());
    }

    void TearDown() override {
        engine2d::extension::CCDataReaderHelper::purgeDataReaderHelper();
        engine2d::extension::CCArmatureDataManager::purgeArmatureDataManager();
        engine2d::extension::CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
        engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        DirectorStage::TearDown();
        engine2d::CCTextureCache::purgeSharedTextureCache();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::platform::PlatformSettings::shared().reset();
        engine2d::ccSetLogSink(std::move(previousSink));
    }

    // The fixtures, the sheet image the JSON file names, and any extra entries.
    static std::vector<testsupport::ZipEntry> fixtureEntries(std::vector<testsupport::ZipEntry> extra = {}) {
        for (const std::string& name : fixtureNames()) {
            extra.push_back({"armature/" + name, testsupport::toBytes(fixtureText(name))});
        }
        extra.push_back({"armature/hero_sheet.png", testsupport::solidPng(16, 16)});
        return extra;
    }

    // Replaces "game.res" (entries encrypted with the configured password).
    void writeArchive(const std::vector<testsupport::ZipEntry>& entries) {
        testsupport::writeResourceArchive(resources.path(), entries);
    }

    static engine2d::extension::CCArmatureDataManager* manager() {
        return engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    }
    static engine2d::extension::CCDataReaderHelper* reader() {
        return engine2d::extension::CCDataReaderHelper::sharedDataReaderHelper();
    }

    // The lines logged so far that contain the text.
    std::vector<std::string> logLinesWith(const std::string& text) {
        const std::lock_guard<std::mutex> lock(logMutex);
        std::vector<std::string> lines;
        for (const std::string& line : log) {
            if (line.find(text) != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    testsupport::TempDirectory resources;
    testsupport::TempDirectory data;

private:
    engine2d::LogSink previousSink;
    std::mutex logMutex;  // the loader thread may log too
    std::vector<std::string> log;
};

}  // namespace armaturetest
