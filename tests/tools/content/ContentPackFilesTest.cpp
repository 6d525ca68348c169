// Every file and frame of the inventory is in the built pack and loads with the engine's own
// loaders.
#include "engine/audio/CDAudioFileData.h"
#include "engine/base/CCConfiguration.h"
#include "engine/graphics/CCBMFontConfiguration.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCTexture2D.h"
#include "tests/support/GLTestContext.h"
#include "tests/tools/content/ContentPackSupport.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

using namespace contenttest;
using Brivel::content::EntryKind;
using Brivel::content::InventoryEntry;

namespace {

// The archive entries an inventory line makes.
std::vector<std::string> archiveNames(const InventoryEntry& entry) {
    // A Sheet makes a plist and a png. A BitmapFont makes its own file plus a png whose name drops
    // the last four characters of the path, so "UI/labelatlas_2.fnt" pairs with
    // "UI/labelatlas_2.png". Every other kind named in the switch makes one entry of its own path,
    // and any other kind makes none.
    switch (entry.kind) {
    case EntryKind::Sheet: return {entry.path + ".plist", entry.path + ".png"};
    case EntryKind::Image:
    case EntryKind::Table:
    case EntryKind::CharMap:
    case EntryKind::Objects: return {entry.path};
    case EntryKind::BitmapFont: return {entry.path, entry.path.substr(0, entry.path.size() - 4) + ".png"};
    default: return {};
    }
}

using ContentPackFilesTest = GLPackTest;

}  // namespace

// entry() gives empty bytes for a name missing from the archive. The check counts names, not
// inventory lines, and needs at least 100.
TEST_F(ContentPackFilesTest, EveryArchiveFileOfTheInventoryIsInThePack) {
    int checked = 0;
    for (const InventoryEntry& item : inventory().entries()) {
        for (const std::string& name : archiveNames(item)) {
            EXPECT_FALSE(entry(name).empty()) << name << " (inventory line " << item.line << ")";
            ++checked;
        }
    }
    EXPECT_GE(checked, 100);
}

// Loose, sound and music files must be regular files in the resource directory and must not also
// appear in the archive.
TEST_F(ContentPackFilesTest, LooseFilesLieBesideTheArchive) {
    for (const InventoryEntry& item : inventory().entries()) {
        if (item.kind == EntryKind::Loose || item.kind == EntryKind::Sound || item.kind == EntryKind::Music) {
            EXPECT_TRUE(fs::is_regular_file(resourceDirectory() / item.path)) << item.path;
            // A loose file would hide an archive entry of its name.
            EXPECT_TRUE(entry(item.path).empty()) << item.path;
        }
    }
}

// Loose pictures are read from disk and the others from the archive. Each must decode to the width
// and height its inventory line states.
TEST_F(ContentPackFilesTest, PicturesDecodeInTheirInventorySize) {
    for (const InventoryEntry& item : inventory().entries()) {
        if (item.kind != EntryKind::Image && item.kind != EntryKind::CharMap && item.kind != EntryKind::Loose) continue;
        const std::string bytes =
            item.kind == EntryKind::Loose
                ? std::string(std::istreambuf_iterator<char>(std::ifstream(resourceDirectory() / item.path, std::ios::binary).rdbuf()), {})
                : entry(item.path);
        engine2d::CCImage image;
        ASSERT_TRUE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()))) << item.path;
        EXPECT_EQ(image.getWidth(), item.width) << item.path;
        EXPECT_EQ(image.getHeight(), item.height) << item.path;
    }
}

// All sheets go into one shared frame cache keyed by frame name, so a frame name may appear once
// across every sheet. framesOf takes the sheet's index in the entry list.
TEST_F(ContentPackFilesTest, SheetsLoadThroughTheFrameCacheWithEveryFrameInItsSize) {
    auto* cache = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    const auto& entries = inventory().entries();
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind != EntryKind::Sheet) continue;
        cache->addSpriteFramesFromPlist((entries[i].path + ".plist").c_str());
        for (const InventoryEntry* frame : inventory().framesOf(static_cast<int>(i))) {
            EXPECT_TRUE(names.insert(frame->path).second) << "frame named twice: " << frame->path;
            engine2d::CCSpriteFrame* loaded = cache->getSpriteFrameByName(frame->path.c_str());
            ASSERT_NE(loaded, nullptr) << frame->path << " in " << entries[i].path;
            EXPECT_FLOAT_EQ(loaded->getRectInPixels().size.width, static_cast<float>(frame->width)) << frame->path;
            EXPECT_FLOAT_EQ(loaded->getRectInPixels().size.height, static_cast<float>(frame->height)) << frame->path;
            ASSERT_NE(loaded->getTexture(), nullptr) << frame->path;
            // Sheets stay within what a phone's GPU takes.
            EXPECT_LE(loaded->getTexture()->getPixelsWide(), 2048u);
            EXPECT_LE(loaded->getTexture()->getPixelsHigh(), 2048u);
        }
    }
    EXPECT_GT(names.size(), 300u);
}

// A picture's margin (top, right, bottom, left) is transparent and the picture shows inside it.
TEST_F(ContentPackFilesTest, FramesKeepTheirMarginsTransparent) {
    auto* cache = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    const auto& entries = inventory().entries();
    int checked = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind != EntryKind::Sheet) continue;
        // Only frames with a "margin" parameter are collected, and a sheet with none is skipped
        // before its plist or png is read.
        const std::vector<const InventoryEntry*> framed = [&] {
            std::vector<const InventoryEntry*> found;
            for (const InventoryEntry* frame : inventory().framesOf(static_cast<int>(i))) {
                if (frame->params.has("margin")) found.push_back(frame);
            }
            return found;
        }();
        if (framed.empty()) continue;
        // The plist gives each frame's rectangle within the sheet, and the png is decoded
        // separately so its alpha bytes can be read.
        cache->addSpriteFramesFromPlist((entries[i].path + ".plist").c_str());
        const std::string bytes = entry(entries[i].path + ".png");
        engine2d::CCImage sheet;
        ASSERT_TRUE(sheet.initWithImageData(bytes.data(), static_cast<long>(bytes.size()))) << entries[i].path;
        // Pixels are 4 bytes of RGBA in rows of the sheet's width, and alpha is byte 3.
        const auto alphaAt = [&sheet](int x, int y) { return sheet.getData()[(static_cast<std::size_t>(y) * sheet.getWidth() + x) * 4 + 3]; };
        for (const InventoryEntry* frame : framed) {
            SCOPED_TRACE(frame->path);
            int top = 0, right = 0, bottom = 0, left = 0;
            // The order is top, right, bottom, left. For "2,3,2,3" on a 20 by 10 frame, rows 0-1
            // and 8-9 and columns 0-2 and 17-19 are margin.
            ASSERT_EQ(std::sscanf(frame->params.text("margin").c_str(), "%d,%d,%d,%d", &top, &right, &bottom, &left), 4);
            engine2d::CCSpriteFrame* loaded = cache->getSpriteFrameByName(frame->path.c_str());
            ASSERT_NE(loaded, nullptr);
            const int x0 = static_cast<int>(loaded->getRectInPixels().origin.x);
            const int y0 = static_cast<int>(loaded->getRectInPixels().origin.y);
            int marginInk = 0, innerInk = 0;
            for (int y = 0; y < frame->height; ++y) {
                for (int x = 0; x < frame->width; ++x) {
                    const bool inMargin = y < top || y >= frame->height - bottom || x < left || x >= frame->width - right;
                    // Only pixels with zero alpha count as empty. Any other alpha is ink.
                    if (alphaAt(x0 + x, y0 + y) == 0) continue;
                    ++(inMargin ? marginInk : innerInk);
                }
            }
            EXPECT_EQ(marginInk, 0);
            EXPECT_GT(innerInk, 0);
            ++checked;
        }
    }
    // At least two framed pictures must have been checked.
    EXPECT_GE(checked, 2);
}

TEST_F(ContentPackFilesTest, TheCharacterMapMakesAtlasLabelsOfEveryGlyph) {
    // Twelve glyphs 75 pixels wide, mapped from '0' onward, make a label 900 wide.
    engine2d::CCLabelAtlas* label = engine2d::CCLabelAtlas::create("0123456789:;", "UI/labelatlas_1.png", 75, 94, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 12 * 75.0f);
}

TEST_F(ContentPackFilesTest, TheBitmapFontHoldsEveryGlyphOfTheRewardTexts) {
    engine2d::CCBMFontConfiguration* font = engine2d::CCBMFontConfiguration::create("UI/labelatlas_2.fnt");
    ASSERT_NE(font, nullptr);
    // Each character the reward texts use must have a glyph definition in the font.
    for (char c : std::string("+-0123456789CSsabcdefghij")) {
        EXPECT_NE(font->charDefinition(static_cast<unsigned char>(c)), nullptr) << c;
    }
    EXPECT_GT(font->getCommonHeight(), 0);
    // The atlas picture the font names must load as a texture.
    EXPECT_NE(engine2d::CCTextureCache::sharedTextureCache()->addImage(font->getAtlasName().c_str()), nullptr);
}

TEST_F(ContentPackFilesTest, SoundsReadWithTheAudioEngineReader) {
    int sounds = 0, tunes = 0;
    for (const InventoryEntry& item : inventory().entries()) {
        if (item.kind != EntryKind::Sound && item.kind != EntryKind::Music) continue;
        // Read from the resource directory, since these files lie outside the archive. Each needs
        // more than 1000 bytes of data and a nonzero frequency.
        const auto data = audio2d::CDLoadAudioFileData((resourceDirectory() / item.path).string());
        ASSERT_TRUE(data.has_value()) << item.path;
        EXPECT_GT(data->bytes.size(), 1000u) << item.path;
        EXPECT_GT(data->frequency, 0) << item.path;
        (item.kind == EntryKind::Sound ? sounds : tunes)++;
    }
    EXPECT_EQ(sounds, 73);  // 72 files of the sound table and the count-down
    EXPECT_EQ(tunes, 19);
}

// Each tune must be an MPEG file longer than 8 seconds, taken as frames divided by sample rate.
// Its loudest float sample must exceed 0.2, where libsndfile's float reads span -1 to 1.
TEST_F(ContentPackFilesTest, TunesAreAudibleMp3s) {
    for (const InventoryEntry& item : inventory().entries()) {
        if (item.kind != EntryKind::Music) continue;
        SF_INFO info{};
        SNDFILE* file = sf_open((resourceDirectory() / item.path).string().c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << item.path;
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG) << item.path;
        // The buffer holds frames times channels samples, because the reads are interleaved.
        std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        EXPECT_GT(static_cast<double>(info.frames) / info.samplerate, 8.0) << item.path;
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f) << item.path;
    }
}

// The same entry that reads with the default settings must read empty once the password is wrong,
// and so must an image entry.
TEST_F(ContentPackFilesTest, AWrongPasswordReadsNothing) {
    ASSERT_FALSE(entry("image.xml").empty());
    useSettings({"--archive-password", "not-the-password"});
    EXPECT_TRUE(entry("image.xml").empty());
    EXPECT_TRUE(entry("Background/dark.png").empty());
}
