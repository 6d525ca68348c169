#pragma once

#include "engine/graphics/CCTexture2D.h"

#include <array>
#include <functional>
#include <vector>

namespace Brivel {

// The four groups of UI sprite sheets that screens load on demand, each at most once. A group
// sets the default alpha pixel format before each of its sheets and leaves it at
// LayoutConstants::defaultTextureFormat. Groups 3 and 4 first make sure of groups 2 and 3.
// The screens come in that order, so a group loaded starts reading the next one's pictures on
// the texture cache's workers (2 for 3, 3 for 4): its load then finds them decoded.
class UISheetGroups {
public:
    // Puts one sheet ("UI/M_1" for "UI/M_1.plist" with "UI/M_1.png") into the sprite-frame
    // cache at the current default pixel format; the format is the one just set.
    using SheetLoader = std::function<void(const char* sheet, engine2d::CCTexturePixelFormat format)>;

    UISheetGroups();  // the game's: loadSheet, and readSheetAhead for the next group
    // Without a reader nothing is read ahead.
    explicit UISheetGroups(SheetLoader loader, SheetLoader readAhead = {});

    // The process's groups, as the start-up and the screens load them.
    static UISheetGroups& shared();

    void loadGroup1();  // the start-up
    void loadGroup2();  // big-level select
    void loadGroup3();  // the level map
    void loadGroup4();  // the bubble round and the playfield world

    // Reads the sheet's property list and texture from the resources. A list that is missing,
    // unreadable or without frames, or a missing texture, adds nothing; frames the cache cannot
    // read are left out. Either way the sheet logs one line.
    static void loadSheet(const char* sheet, engine2d::CCTexturePixelFormat format);
    // Starts reading and decoding the sheet's texture on the texture cache's workers, to be
    // made in the format given.
    static void readSheetAhead(const char* sheet, engine2d::CCTexturePixelFormat format);

private:
    struct Sheet {
        const char* name;
        engine2d::CCTexturePixelFormat format;
    };
    // The sheets of a group that are its own (not those of the group it makes sure of).
    static std::vector<Sheet> sheetsOf(int group);

    void load(const char* sheet, engine2d::CCTexturePixelFormat format);
    void loadOwnSheets(int group);
    // Reads the group's pictures ahead unless it is loaded already.
    void readAhead(int group);
    // True the first time for the group (1-4); the flag is set before the group loads.
    bool claim(int group);

    SheetLoader loader_;
    SheetLoader readAhead_;
    std::array<bool, 4> loaded_{};
};

void loadUISheetsGroup1();
void loadUISheetsGroup2();
void loadUISheetsGroup3();
void loadUISheetsGroup4();

}  // namespace Brivel
