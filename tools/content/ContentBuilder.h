#pragma once

#include "tools/content/ArmatureMaker.h"
#include "tools/content/Canvas.h"
#include "tools/content/InventoryFile.h"
#include "tools/content/ObjectCatalogue.h"
#include "tools/content/SheetFiles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brivel::content {

struct BuildOptions {
    std::string contentDirectory;  // holds inventory.txt and the text tables
    std::string outputDirectory;   // receives game.res and the loose files
    std::string contactSheet;      // a PNG of every picture; empty for none
    std::string previewDirectory;  // a PNG per armature; empty for none
    std::string likenessSheet;     // a PNG of the objects that look most alike; empty for none
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string password;          // the archive password
    unsigned threads = 0;          // 0: one per processor this process may use
};

// Makes the whole pack: every inventory line, then the archive and the contact sheet.
class ContentBuilder {
public:
    explicit ContentBuilder(BuildOptions options);
    ~ContentBuilder();

    // False, with log lines naming what failed, when any part cannot be made.
    bool build();

    // Archive entry names and sizes of the last build.
    const std::map<std::string, std::size_t>& entrySizes() const { return entrySizes_; }

private:
    struct Thumbnail {
        std::string name;
        std::unique_ptr<Canvas> picture;
    };

    bool makePicture(const InventoryEntry& entry);
    bool makeSheet(int sheetIndex);
    bool loadArmatures(const InventoryEntry& entry);
    bool makeArmature(const InventoryEntry& entry);
    bool makePreviews();
    bool makeTable(const InventoryEntry& entry);
    bool makeObjectSheet(int pack, int variant, const std::string& textureFile);
    bool makeImageSets(const InventoryEntry& entry);
    bool makeSound(const InventoryEntry& entry);
    bool makeCharMap(const InventoryEntry& entry);
    bool makeBitmapFont(const InventoryEntry& entry);
    bool makeUiFile(const InventoryEntry& entry);
    bool makeParticleList(const InventoryEntry& entry);
    bool readSource(const InventoryEntry& entry, std::string& text) const;
    bool makesPicture(const std::string& path) const;
    bool readLevelTrails();
    bool layOutObjects();
    bool paint(const InventoryEntry& entry, Canvas& canvas);

    void store(const std::string& name, std::vector<std::uint8_t> bytes);
    bool writeLoose(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void keepThumbnail(const std::string& name, const Canvas& picture);
    bool writeArchive();
    bool writeContactSheet();
    std::string objectSheetName(int pack, int variant) const;

    BuildOptions options_;
    InventoryFile inventory_;
    ObjectCatalogue catalogue_;
    ArmatureMaker armatures_;
    std::map<int, std::string> trails_;  // big level -> "x,y,kind ..." of its map path
    std::map<int, ImageSet> objectSets_;  // pack -> its image set (texture file of variant 1)

    std::mutex mutex_;  // guards everything below while jobs run
    std::map<std::string, std::vector<std::uint8_t>> entries_;
    std::vector<Thumbnail> thumbnails_;
    std::map<std::string, std::size_t> entrySizes_;
};

}  // namespace Brivel::content
