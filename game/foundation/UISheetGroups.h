#pragma once

#include "engine/graphics/CCTexture2D.h"

#include <array>
#include <functional>

namespace Brivel {

// The four groups of UI sprite sheets that screens load on demand, each at most once. A group
// sets the default alpha pixel format before each of its sheets and leaves it at
// LayoutConstants::defaultTextureFormat. Groups 3 and 4 first make sure of groups 2 and 3.
class UISheetGroups {
public:
    // Puts one sheet ("UI/M_1" for "UI/M_1.plist" with "UI/M_1.png") into the sprite-frame
    // cache at the current default pixel format; the format is the one just set.
    using SheetLoader = std::function<void(const char* sheet, engine2d::CCTexturePixelFormat format)>;

    explicit UISheetGroups(SheetLoader loader = loadSheet);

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

private:
    void load(const char* sheet, engine2d::CCTexturePixelFormat format);
    // True the first time for the group (1-4); the flag is set before the group loads.
    bool claim(int group);

    SheetLoader loader_;
    std::array<bool, 4> loaded_{};
};

void loadUISheetsGroup1();
void loadUISheetsGroup2();
void loadUISheetsGroup3();
void loadUISheetsGroup4();

}  // namespace Brivel
