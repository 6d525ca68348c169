/*
 * Maps a theme to one of three art variants, then maps a variant to the armature and sprite-sheet
 * names of its obstacle, bomb and chest. Each lookup indexes a fixed table with the number minus
 * one. Out-of-range numbers give 0 or null instead of indexing. loadVariantArmature registers a
 * sheet's frames and then an armature's export file with the shared armature data manager.
 */
#include "game/play/items/ThemeArtVariant.h"

#include "engine/extension/armature/CCArmatureDataManager.h"

#include <array>
#include <string>

namespace Brivel {

namespace {

constexpr std::array<int, 7> kVariantOfTheme = {2, 3, 1, 3, 1, 2, 3};
constexpr std::array<const char*, 3> kObstacles = {"BianBian_1", "BianBian_2", "BianBian_3"};
constexpr std::array<const char*, 3> kObstacleSheets = {"Ani32_4", "Ani32_2", "Ani32_5"};
constexpr std::array<const char*, 3> kBombs = {"ZaDan_1", "ZaDan_2", "ZaDan_3"};
constexpr std::array<const char*, 3> kChests = {"two_1", "two_2", "two_3"};
// Bombs and chests share their sheets.
constexpr std::array<const char*, 3> kBombSheets = {"Ani8_4", "Ani8_6", "Ani8_7"};

const char* pick(const std::array<const char*, 3>& names, int variant) {
    // Variant 2 picks index 1; variant 0 or 4 gives null, so callers must check the name before
    // using it.
    return variant >= 1 && variant <= 3 ? names[static_cast<std::size_t>(variant - 1)] : nullptr;
}

}  // namespace

int themeArtVariant(int theme) {
    // Theme 3 reads index 2 and gives variant 1; theme 8 gives 0, which every name getter turns
    // into null.
    return theme >= 1 && theme <= 7 ? kVariantOfTheme[static_cast<std::size_t>(theme - 1)] : 0;
}

const char* obstacleArmatureName(int variant) { return pick(kObstacles, variant); }
const char* obstacleSheetName(int variant) { return pick(kObstacleSheets, variant); }
const char* bombArmatureName(int variant) { return pick(kBombs, variant); }
const char* bombSheetName(int variant) { return pick(kBombSheets, variant); }
const char* chestArmatureName(int variant) { return pick(kChests, variant); }
const char* chestSheetName(int variant) { return pick(kBombSheets, variant); }

void loadVariantArmature(const char* sheet, const char* armature) {
    auto* data = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    const std::string base = std::string("animation/") + sheet;
    data->addSpriteFrameFromFile((base + ".plist").c_str(), (base + ".png").c_str());
    data->addArmatureFileInfo((std::string("animation/") + armature + ".ExportJson").c_str());
}

}  // namespace Brivel
