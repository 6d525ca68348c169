#pragma once

#include "tools/content/ContentParams.h"

#include <string>
#include <vector>

namespace Brivel::content {

// What one inventory line asks for.
enum class EntryKind {
    Sheet,    // a sprite sheet (plist + png); the frame lines after it belong to it
    Frame,    // a sprite frame of the current sheet
    Image,    // a picture file inside the archive
    Loose,    // a picture file beside the archive
    Table,    // a text table copied from the content folder
    Objects,  // the object catalogue: image sets and the object picture sheets
    Sound,    // a synthesised effect, beside the archive
    Music,    // a synthesised tune, beside the archive
    CharMap,  // a fixed-cell character map picture
    BitmapFont,  // a ".fnt" file and its page picture
    Armatures,  // the armature descriptions, a file of this folder
    Armature,   // an armature export file, made from its description
    UiFile,   // a UI file made from a layout source
    Particle,  // a particle system's property list made from its settings
    Later,    // named by the game, made by a later part of the pack (listed only)
    Output,   // named by the game but written by it at run time (listed only)
};

struct InventoryEntry {
    EntryKind kind = EntryKind::Image;
    std::string path;    // archive name, file name relative to the output, or frame name
    std::string recipe;  // how it is made
    int width = 0;       // pixels, for pictures
    int height = 0;
    ContentParams params;
    int sheet = -1;      // frames: index of their sheet entry
    int line = 0;        // in the inventory file
};

// The inventory: every file and frame of the pack, each with how it is made.
class InventoryFile {
public:
    // False, with one log line naming the line, when the file cannot be read or a line is bad.
    bool load(const std::string& path);

    const std::vector<InventoryEntry>& entries() const { return entries_; }
    std::vector<const InventoryEntry*> framesOf(int sheetIndex) const;

private:
    bool parseLine(const std::string& line, int number, int& currentSheet);

    std::vector<InventoryEntry> entries_;
};

bool parseSize(const std::string& word, int& width, int& height);

}  // namespace Brivel::content
