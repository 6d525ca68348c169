// Index: the build (jobs, then archive and contact sheet); pictures and sheets; tables and
// image sets; object sheets; sounds; fonts; UI files and particle lists; archive and contact sheet.
#include "tools/content/ContentBuilder.h"

#include "engine/base/CCLog.h"
#include "tools/content/EmojiFont.h"
#include "tools/content/FontMaker.h"
#include "tools/content/ImageFile.h"
#include "tools/content/ObjectLikeness.h"
#include "tools/content/Painters.h"
#include "tools/content/ParticleList.h"
#include "tools/content/SheetPacker.h"
#include "tools/content/SoundRecipes.h"
#include "tools/content/UiLayout.h"
#include "tools/content/WorkQueue.h"
#include "tools/writers/ArchiveWriters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include <sched.h>

using engine2d::ccLog;
using engine2d::LogLevel;
namespace fs = std::filesystem;

namespace Brivel::content {
namespace {

constexpr int kObjectSheetSide = 1024;   // object sizes are read as fractions of 1024 ...
constexpr int kSpecialSheetSide = 256;   // ... and of 256 for the built-in specials
constexpr int kThumbnailSide = 150;
constexpr int kMaxSheetSide = 2048;      // the largest texture a phone takes
// The count of pairs passed to nearestPairs for the likeness sheet.
constexpr std::size_t kLikenessSheetPairs = 48;

// The processors this process may run on (taskset and containers included).
unsigned usableProcessors() {
    cpu_set_t set;
    // CPU_COUNT of the affinity mask counts only the processors this process may use. If the call
    // fails, the hardware count is used instead, and either way the result is at least 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Transparent pixels kept free on each side of a picture (margin=top,right,bottom,left).
struct Margin {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    bool none() const { return top == 0 && right == 0 && bottom == 0 && left == 0; }
};

// No margin when the line names none; nothing when it is not four sizes of zero or more.
std::optional<Margin> marginOf(const ContentParams& params) {
    // With no margin key the margin is zero, and paint then draws straight onto the canvas.
    if (!params.has("margin")) return Margin{};
    std::istringstream words(params.text("margin"));
    std::array<int, 4> sides{};
    // Reads four integers separated by commas. '4, 0,4,0' parses because >> skips the space before
    // a number, but '4 ,0,4,0' fails because the character read after a number must be the comma
    // itself.
    for (int& side : sides) {
        if (!(words >> side) || side < 0) return std::nullopt;
        if (&side != &sides.back() && words.get() != ',') return std::nullopt;
    }
    // Anything after the fourth number, even a trailing space or comma, rejects the margin.
    if (words.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return Margin{sides[0], sides[1], sides[2], sides[3]};
}

// Object sheets of packs that are not theme packs come in three looks; the sheet a round uses
// follows its theme.
void tintObjects(Canvas& canvas, int variant) {
    // Variant 1 is left as drawn, while variants 2 and 3 each get one fixed tint.
    if (variant == 1) return;
    const Colour tint = variant == 2 ? Colour::hex(0xFFD9A0) : Colour::hex(0xB8D4FF);
    // ATOP draws the 16% tint only where the page already has pixels, so transparent areas stay
    // clear and the objects keep their outlines.
    cairo_set_operator(canvas.cr(), CAIRO_OPERATOR_ATOP);
    cairo_rectangle(canvas.cr(), 0, 0, canvas.width(), canvas.height());
    canvas.fill(tint, 0.16);
    cairo_new_path(canvas.cr());
    cairo_set_operator(canvas.cr(), CAIRO_OPERATOR_OVER);
}

}  // namespace

ContentBuilder::ContentBuilder(BuildOptions options) : options_(std::move(options)) {}

ContentBuilder::~ContentBuilder() = default;

bool ContentBuilder::build() {
    const fs::path content(options_.contentDirectory);
    // The inventory and emoji font are needed on every path. Without an output directory, only the
    // armature previews are made.
    if (!inventory_.load((content / "inventory.txt").string())) return false;
    if (!EmojiFont::shared().open(options_.emojiFont)) return false;
    if (options_.outputDirectory.empty()) return makePreviews();
    // Trails are read before any job runs because map pictures read trails_ while they paint.
    if (!readLevelTrails()) return false;
    std::error_code error;
    fs::create_directories(options_.outputDirectory, error);

    // Jobs are grouped by cost: music, then sheets and object sheets, then everything else.
    std::vector<std::function<bool()>> music, heavy, light;
    const auto& entries = inventory_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const InventoryEntry& entry = entries[i];
        switch (entry.kind) {
        // A sheet job gets the entry's index because makeSheet looks up the sheet's frames by
        // index.
        case EntryKind::Sheet: heavy.push_back([this, i] { return makeSheet(static_cast<int>(i)); }); break;
        case EntryKind::Frame: break;  // made with their sheet
        case EntryKind::Image:
        // Entries are captured by reference, so the inventory must stay unchanged while the jobs
        // run.
        case EntryKind::Loose: light.push_back([this, &entry] { return makePicture(entry); }); break;
        case EntryKind::Table: light.push_back([this, &entry] { return makeTable(entry); }); break;
        // Objects are loaded and laid out here rather than in a job, because the image-set and
        // object-sheet jobs read the catalogue and objectSets_. A failure stops the build before
        // any job runs.
        case EntryKind::Objects: {
            if (!catalogue_.load((content / entry.params.text("art")).string(),
                                 (content / entry.params.text("info")).string(),
                                 (content / entry.params.text("packs")).string()) ||
                !layOutObjects()) {
                return false;
            }
            if (!options_.likenessSheet.empty() &&
                !writeLikenessSheet(nearestPairs(catalogue_, kLikenessSheetPairs), options_.likenessSheet)) {
                return false;
            }
            light.push_back([this, &entry] { return makeImageSets(entry); });
            for (const auto& [pack, set] : objectSets_) {
                // Pack 1 and each pack that is not a theme pack get three tinted variants, and
                // theme packs get one.
                const int variants = pack == 1 || !catalogue_.isThemePack(pack) ? 3 : 1;
                for (int variant = 1; variant <= variants; ++variant) {
                    // pack = pack copies the structured binding into the closure, since a lambda
                    // cannot name a structured binding directly before C++20.
                    heavy.push_back([this, pack = pack, variant] {
                        return makeObjectSheet(pack, variant, objectSheetName(pack, variant));
                    });
                }
            }
            break;
        }
        case EntryKind::Sound: light.push_back([this, &entry] { return makeSound(entry); }); break;
        case EntryKind::Music: music.push_back([this, &entry] { return makeSound(entry); }); break;
        case EntryKind::CharMap: light.push_back([this, &entry] { return makeCharMap(entry); }); break;
        case EntryKind::BitmapFont: light.push_back([this, &entry] { return makeBitmapFont(entry); }); break;
        case EntryKind::Armatures:
            // Armature descriptions load before the jobs because the sheet and armature jobs read
            // armatures_.
            if (!loadArmatures(entry)) return false;
            break;
        case EntryKind::Armature: light.push_back([this, &entry] { return makeArmature(entry); }); break;
        case EntryKind::UiFile: light.push_back([this, &entry] { return makeUiFile(entry); }); break;
        case EntryKind::Particle: light.push_back([this, &entry] { return makeParticleList(entry); }); break;
        case EntryKind::Later:
        case EntryKind::Output: break;
        }
    }
    // Longest first, so the threads finish together.
    std::vector<std::function<bool()>> jobs;
    std::move(music.begin(), music.end(), std::back_inserter(jobs));
    std::move(heavy.begin(), heavy.end(), std::back_inserter(jobs));
    std::move(light.begin(), light.end(), std::back_inserter(jobs));
    // A threads option of zero means every usable processor.
    const unsigned threads = options_.threads ? options_.threads : usableProcessors();
    if (!runJobs(jobs, threads)) return false;
    // The archive is written only once every job has succeeded, since the jobs fill entries_
    // through store.
    if (!writeArchive()) return false;
    if (!options_.previewDirectory.empty() && !armatures_.writePreviews(options_.previewDirectory)) return false;
    // The contact sheet comes last so it includes every thumbnail the jobs kept.
    return options_.contactSheet.empty() || writeContactSheet();
}

bool ContentBuilder::paint(const InventoryEntry& entry, Canvas& canvas) {
    const Painter painter = findPainter(entry.recipe);
    if (painter == nullptr) {
        ccLog(LogLevel::Error, "content", "inventory line %d: no recipe '%s'", entry.line, entry.recipe.c_str());
        return false;
    }
    // The parameters are copied, so adding the map's trail leaves the shared entry unchanged.
    ContentParams params = entry.params;
    if (entry.recipe == "map") params.set("trail", trails_[params.integer("level", 0)]);
    const std::optional<Margin> margin = marginOf(params);
    if (!margin) {
        ccLog(LogLevel::Error, "content", "inventory line %d: the margin is not four sizes that leave a picture",
              entry.line);
        return false;
    }
    // A 100 by 100 canvas with margin 10,5,10,5 (top, right, bottom, left) leaves a 90 by 80 inner
    // picture.
    const int innerWidth = canvas.width() - margin->left - margin->right;
    const int innerHeight = canvas.height() - margin->top - margin->bottom;
    if (innerWidth <= 0 || innerHeight <= 0) {
        ccLog(LogLevel::Error, "content", "inventory line %d: the margin leaves no picture", entry.line);
        return false;
    }
    bool painted = false;
    if (margin->none()) {
        painted = painter(canvas, params);
    } else {
        // Drawn smaller and placed inside the transparent margin the screens lay out against.
        Canvas inner(innerWidth, innerHeight);
        painted = painter(inner, params);
        // The inner canvas is drawn at its own size, offset by the left and top margins, so it is
        // not scaled.
        canvas.drawCanvas(inner, margin->left, margin->top, innerWidth, innerHeight);
    }
    // A painter that returns true but leaves no pixel above alpha 16 still fails here.
    if (!painted || !canvas.hasInk()) {
        ccLog(LogLevel::Error, "content", "inventory line %d: '%s' draws nothing", entry.line, entry.path.c_str());
        return false;
    }
    return true;
}

bool ContentBuilder::makePicture(const InventoryEntry& entry) {
    Canvas canvas(entry.width, entry.height);
    if (!paint(entry, canvas)) return false;
    std::vector<std::uint8_t> bytes =
        endsWith(entry.path, ".jpg") ? encodeJpeg(canvas, entry.params.integer("quality", 88)) : encodePng(canvas);
    keepThumbnail(entry.path, canvas);
    // Loose pictures go straight to the output folder instead of the archive, but they still get a
    // thumbnail.
    if (entry.kind == EntryKind::Loose) return writeLoose(entry.path, bytes);
    store(entry.path, std::move(bytes));
    return true;
}

bool ContentBuilder::makeSheet(int sheetIndex) {
    const InventoryEntry& sheet = inventory_.entries()[static_cast<std::size_t>(sheetIndex)];
    std::vector<const InventoryEntry*> frames = inventory_.framesOf(sheetIndex);
    const std::vector<const InventoryEntry*> skins = armatures_.skinsOn(sheet.path);
    // Skins placed on this sheet are appended after its frames, so the last skins.size() pictures
    // are the skins.
    frames.insert(frames.end(), skins.begin(), skins.end());
    std::vector<std::unique_ptr<Canvas>> pictures;
    std::vector<PackedRect> rects;
    for (const InventoryEntry* frame : frames) {
        pictures.push_back(std::make_unique<Canvas>(frame->width, frame->height));
        if (!paint(*frame, *pictures.back())) return false;
        keepThumbnail(frame->path, *pictures.back());
        rects.push_back(PackedRect{0, 0, frame->width, frame->height});
    }
    int width = 0, height = 0;
    // packRectangles sets each rectangle's position and the page size, within the sheet's max
    // parameter (2048 by default).
    if (!packRectangles(rects, 2, sheet.params.integer("max", kMaxSheetSide), width, height)) {
        ccLog(LogLevel::Error, "content", "sheet '%s': its frames do not fit", sheet.path.c_str());
        return false;
    }
    Canvas page(width, height);
    std::vector<SheetFrame> placed;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Each picture is drawn at its own size, so the rectangles given to the packer must match
        // the pictures.
        page.drawCanvas(*pictures[i], rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        placed.push_back(SheetFrame{frames[i]->path, rects[i].x, rects[i].y, rects[i].width, rects[i].height});
    }
    // The plist names the texture by its file name only, without the folder.
    const std::string texture = sheet.path + ".png";
    const std::string textureName = fs::path(texture).filename().string();
    store(texture, encodePng(page));
    store(sheet.path + ".plist", bytesOf(spriteSheetPlist(placed, textureName, width, height)));
    if (!options_.previewDirectory.empty()) {
        // Skins are kept only when previews are wanted. The pictures are moved out after being
        // drawn onto the page, so pictures must not be used afterwards.
        for (std::size_t i = frames.size() - skins.size(); i < frames.size(); ++i) {
            armatures_.keepSkin(frames[i]->path, std::move(pictures[i]));
        }
    }
    return true;
}

bool ContentBuilder::loadArmatures(const InventoryEntry& entry) {
    return armatures_.load((fs::path(options_.contentDirectory) / entry.path).string(), inventory_);
}

bool ContentBuilder::makeArmature(const InventoryEntry& entry) {
    std::vector<std::uint8_t> bytes = armatures_.exportFile(entry.path);
    if (bytes.empty()) return false;
    store(entry.path, std::move(bytes));
    return true;
}

bool ContentBuilder::makePreviews() {
    const auto& entries = inventory_.entries();
    // A preview-only run uses the first Armatures entry in the inventory.
    const auto description = std::find_if(entries.begin(), entries.end(),
                                          [](const InventoryEntry& entry) { return entry.kind == EntryKind::Armatures; });
    if (description == entries.end()) {
        ccLog(LogLevel::Error, "content", "the inventory names no armature descriptions");
        return false;
    }
    if (!loadArmatures(*description)) return false;
    std::vector<std::function<bool()>> jobs;
    for (const ArmatureSkin& skin : armatures_.catalogue().skins()) {
        // Each job captures its skin by reference into the catalogue, which must not change while
        // the jobs run.
        jobs.push_back([this, &skin] {
            auto picture = std::make_unique<Canvas>(skin.picture.width, skin.picture.height);
            if (!paint(skin.picture, *picture)) return false;
            armatures_.keepSkin(skin.picture.path, std::move(picture));
            return true;
        });
    }
    const unsigned threads = options_.threads ? options_.threads : usableProcessors();
    return runJobs(jobs, threads) && armatures_.writePreviews(options_.previewDirectory);
}

bool ContentBuilder::makeTable(const InventoryEntry& entry) {
    // source defaults to the entry's own path, and the file is copied byte for byte into the
    // archive.
    const fs::path source = fs::path(options_.contentDirectory) / entry.params.text("source", entry.path);
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        ccLog(LogLevel::Error, "content", "inventory line %d: cannot read '%s'", entry.line, source.string().c_str());
        return false;
    }
    store(entry.path, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    return true;
}

bool ContentBuilder::layOutObjects() {
    // Cleared first, so a repeated call keeps no sets left over from earlier packs.
    objectSets_.clear();
    for (int pack : catalogue_.packs()) {
        // Pack 1 gets the small sheet. The side must match the unit in which that pack's object
        // sizes are read.
        const int side = pack == 1 ? kSpecialSheetSide : kObjectSheetSide;
        ImageSet set;
        set.name = "P" + std::to_string(pack);
        set.imageFile = objectSheetName(pack, 1);
        set.width = side;
        set.height = side;
        std::vector<PackedRect> rects;
        const auto objects = catalogue_.objectsOf(pack);
        for (const CatalogueObject* object : objects) {
            const auto glyph = EmojiFont::shared().glyph(object->emoji);
            if (!glyph) {
                ccLog(LogLevel::Error, "content", "object '%s': the emoji font has no U+%X",
                      object->image.c_str(), static_cast<unsigned>(object->emoji));
                return false;
            }
            // Each emoji is scaled so its longer side equals the object's size, keeping its aspect
            // ratio. A 136 by 128 glyph of size 64 gives a 64 by 60 rectangle, and neither side is
            // ever below 1.
            const double scale = static_cast<double>(object->size) / std::max(glyph->width, glyph->height);
            rects.push_back(PackedRect{0, 0, std::max(1, static_cast<int>(std::lround(glyph->width * scale))),
                                       std::max(1, static_cast<int>(std::lround(glyph->height * scale)))});
        }
        int used = 0;
        // packIntoWidth places every rectangle inside a side by side square and reports the height
        // used; failure means the pack cannot be drawn.
        if (!packIntoWidth(rects, 3, side, side, used)) {
            ccLog(LogLevel::Error, "content", "pack %d: its objects do not fit a %d sheet", pack, side);
            return false;
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // Images keep the order objectsOf returns, and makeObjectSheet relies on that order to
            // match each object to its place.
            set.images.push_back(ImageSetImage{objects[i]->image, rects[i].x, rects[i].y, rects[i].width, rects[i].height});
        }
        objectSets_[pack] = std::move(set);
    }
    return true;
}

// Pack 1 is named s_ plus the variant, and other packs use the pack minus one; pack 3 variant 2
// gives tex/2_2.png.
std::string ContentBuilder::objectSheetName(int pack, int variant) const {
    return pack == 1 ? "tex/s_" + std::to_string(variant) + ".png"
                     : "tex/" + std::to_string(pack - 1) + "_" + std::to_string(variant) + ".png";
}

bool ContentBuilder::makeImageSets(const InventoryEntry& entry) {
    std::vector<ImageSet> sets;
    // The image-set file names variant 1 of each sheet, as layOutObjects set it.
    for (const auto& [pack, set] : objectSets_) sets.push_back(set);
    store(entry.path, bytesOf(imageSetXml(sets)));
    return true;
}

bool ContentBuilder::makeObjectSheet(int pack, int variant, const std::string& textureFile) {
    const ImageSet& set = objectSets_.at(pack);
    const auto objects = catalogue_.objectsOf(pack);
    Canvas page(set.width, set.height);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ImageSetImage& image = set.images[i];
        // The glyph is fitted and centred in its laid-out box; layOutObjects already stopped the
        // build if the font lacked any of these glyphs.
        page.emoji(objects[i]->emoji, image.x, image.y, image.width, image.height);
    }
    tintObjects(page, variant);
    // Only the untinted variant gets a thumbnail.
    if (variant == 1) keepThumbnail(textureFile, page);
    store(textureFile, encodePng(page));
    return true;
}

bool ContentBuilder::makeSound(const InventoryEntry& entry) {
    SoundBuffer sound;
    // Music entries go to the tune maker and every other sound to the effect maker. Sounds are
    // written straight to the output folder, not into the archive.
    const bool made = entry.kind == EntryKind::Music ? makeTune(entry.recipe, entry.params, sound)
                                                     : makeEffect(entry.recipe, entry.params, sound);
    if (!made) {
        ccLog(LogLevel::Error, "content", "inventory line %d: no sound recipe '%s' with these settings",
              entry.line, entry.recipe.c_str());
        return false;
    }
    const fs::path path = fs::path(options_.outputDirectory) / entry.path;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // Paths ending in .mp3 become MP3, and everything else WAV.
    return endsWith(entry.path, ".mp3") ? writeMp3(sound, path.string()) : writeWave(sound, path.string());
}

bool ContentBuilder::makeCharMap(const InventoryEntry& entry) {
    Canvas canvas(entry.width, entry.height);
    if (!paintCharMap(canvas, entry.params)) {
        ccLog(LogLevel::Error, "content", "inventory line %d: bad character map", entry.line);
        return false;
    }
    keepThumbnail(entry.path, canvas);
    store(entry.path, encodePng(canvas));
    return true;
}

bool ContentBuilder::makeBitmapFont(const InventoryEntry& entry) {
    const fs::path fnt(entry.path);
    const std::string pageName = fnt.stem().string() + ".png";
    BitmapFont font;
    // The qualified name calls the free function, not this member of the same name.
    if (!Brivel::content::makeBitmapFont(entry.params, pageName, font)) {
        ccLog(LogLevel::Error, "content", "inventory line %d: bad bitmap font", entry.line);
        return false;
    }
    const std::string pagePath = (fnt.parent_path() / pageName).string();
    keepThumbnail(pagePath, *font.page);
    store(pagePath, encodePng(*font.page));
    store(entry.path, bytesOf(font.fnt));
    return true;
}

bool ContentBuilder::readSource(const InventoryEntry& entry, std::string& text) const {
    const fs::path source = fs::path(options_.contentDirectory) / entry.params.text("source");
    std::ifstream in(source, std::ios::binary);
    // Fails whenever the entry has no source key, whether or not the stream opened.
    if (!entry.params.has("source") || !in) {
        ccLog(LogLevel::Error, "content", "inventory line %d: cannot read the source '%s'", entry.line,
              entry.params.text("source").c_str());
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Only Image and CharMap entries count; a picture made as a sheet frame or a loose file does not
// satisfy the check.
bool ContentBuilder::makesPicture(const std::string& path) const {
    const auto& entries = inventory_.entries();
    return std::any_of(entries.begin(), entries.end(), [&path](const InventoryEntry& entry) {
        return entry.path == path && (entry.kind == EntryKind::Image || entry.kind == EntryKind::CharMap);
    });
}

bool ContentBuilder::makeUiFile(const InventoryEntry& entry) {
    std::string source;
    if (!readSource(entry, source)) return false;
    UiLayout layout;
    if (!layout.parse(source)) {
        ccLog(LogLevel::Error, "content", "%s: %s", entry.params.text("source").c_str(), layout.error().c_str());
        return false;
    }
    // The reader finds the pictures beside the UI file.
    const fs::path folder = fs::path(entry.path).parent_path();
    for (const std::string& picture : layout.pictures()) {
        // Each picture the layout names must be made in the same folder as the UI file.
        if (!makesPicture((folder / picture).string())) {
            ccLog(LogLevel::Error, "content", "%s: the inventory makes no picture '%s'", entry.path.c_str(),
                  (folder / picture).string().c_str());
            return false;
        }
    }
    store(entry.path, bytesOf(layout.json()));
    return true;
}

bool ContentBuilder::makeParticleList(const InventoryEntry& entry) {
    std::string settings;
    if (!readSource(entry, settings)) return false;
    // The loader looks for the texture in the list's own folder.
    const std::string texture = (fs::path(entry.path).parent_path() / entry.params.text("texture")).string();
    // Also fails when the texture key is absent, since the path is then just the folder.
    if (!entry.params.has("texture") || !makesPicture(texture)) {
        ccLog(LogLevel::Error, "content", "inventory line %d: the inventory makes no texture '%s'", entry.line,
              texture.c_str());
        return false;
    }
    std::string plist, error;
    // The list is given the bare texture name from the entry, matching the loader's lookup in its
    // own folder.
    if (!particleList(settings, entry.params.text("texture"), plist, error)) {
        ccLog(LogLevel::Error, "content", "%s: %s", entry.params.text("source").c_str(), error.c_str());
        return false;
    }
    store(entry.path, bytesOf(plist));
    return true;
}

bool ContentBuilder::readLevelTrails() {
    // The level table's waypoints and bend points, for drawing the paths on the maps: "x,y,kind"
    // in the table's own coordinates.
    std::ifstream in(fs::path(options_.contentDirectory) / "map/levelInfo.txt");
    // A missing level table is not an error; maps are then painted with empty trails.
    if (!in) return true;
    int id = 0;
    // Reading stops at the end of the file, at anything that is not a number, or at an id of zero
    // or less.
    while (in >> id && id > 0) {
        int boss = 0;
        std::string theme;
        if (!(in >> boss >> theme)) break;
        std::ostringstream trail;
        double x = 0, y = 0;
        int kind = 0;
        while (in >> x >> y && x >= 0 && in >> kind) trail << x << "," << y << "," << kind << " ";
        trails_[id] = trail.str();
    }
    return true;
}

void ContentBuilder::store(const std::string& name, std::vector<std::uint8_t> bytes) {
    // Jobs on several threads call store, so the map is guarded. A second store under the same
    // name replaces the first.
    std::lock_guard<std::mutex> lock(mutex_);
    entries_[name] = std::move(bytes);
}

bool ContentBuilder::writeLoose(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = fs::path(options_.outputDirectory) / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) ccLog(LogLevel::Error, "content", "cannot write '%s'", path.string().c_str());
    return static_cast<bool>(out);
}

void ContentBuilder::keepThumbnail(const std::string& name, const Canvas& picture) {
    // The scale never exceeds 1, so small pictures keep their size; 300 by 200 becomes 150 by 100.
    const double scale = std::min(1.0, static_cast<double>(kThumbnailSide) / std::max(picture.width(), picture.height()));
    auto thumbnail = std::make_unique<Canvas>(std::max(1, static_cast<int>(picture.width() * scale)),
                                              std::max(1, static_cast<int>(picture.height() * scale)));
    thumbnail->drawCanvas(picture, 0, 0, thumbnail->width(), thumbnail->height());
    // Only the append needs the lock, since the thumbnail canvas is not yet visible to other
    // threads.
    std::lock_guard<std::mutex> lock(mutex_);
    thumbnails_.push_back(Thumbnail{name, std::move(thumbnail)});
}

bool ContentBuilder::writeArchive() {
    // The archive is written to a .partial file and then renamed, so a failed write leaves any
    // earlier game.res in place.
    const fs::path final = fs::path(options_.outputDirectory) / "game.res";
    const fs::path partial = fs::path(options_.outputDirectory) / "game.res.partial";
    std::vector<writers::ZipEntry> archive;
    entrySizes_.clear();
    for (const auto& [name, bytes] : entries_) {
        // Pictures are compressed already; text shrinks well.
        const bool deflate = !endsWith(name, ".png") && !endsWith(name, ".jpg");
        // Every entry is written with the same password.
        archive.push_back({name, bytes, deflate, options_.password.c_str()});
        entrySizes_[name] = bytes.size();
    }
    if (!writers::writeFile(partial, writers::zipArchive(archive))) {
        ccLog(LogLevel::Error, "content", "cannot write the archive '%s'", partial.c_str());
        return false;
    }
    std::error_code error;
    fs::rename(partial, final, error);
    if (error) ccLog(LogLevel::Error, "content", "cannot move the archive into place: %s", error.message().c_str());
    return !error;
}

bool ContentBuilder::writeContactSheet() {
    std::sort(thumbnails_.begin(), thumbnails_.end(),
              [](const Thumbnail& a, const Thumbnail& b) { return a.name < b.name; });
    constexpr int kColumns = 16, kCellWidth = 170, kCellHeight = 186;
    // Rows are rounded up, so 33 thumbnails need 3. At least one row is made, so an empty list
    // still gives a valid canvas.
    const int rows = static_cast<int>((thumbnails_.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCellWidth, std::max(1, rows) * kCellHeight);
    cairo_rectangle(sheet.cr(), 0, 0, sheet.width(), sheet.height());
    sheet.fill(Colour::hex(0x3A3F4B));
    cairo_new_path(sheet.cr());
    for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCellWidth;
        const double y = static_cast<double>(i / kColumns) * kCellHeight;
        // A checkerboard shows what is transparent.
        for (int cy = 0; cy < kThumbnailSide; cy += 10) {
            for (int cx = 0; cx < kThumbnailSide; cx += 10) {
                cairo_rectangle(sheet.cr(), x + 10 + cx, y + 6 + cy, 10, 10);
                // Squares alternate by the sum of their column and row indices in 10-pixel steps.
                sheet.fill(((cx + cy) / 10) % 2 ? Colour::hex(0x9AA0AA) : Colour::hex(0xC4C8CE));
                cairo_new_path(sheet.cr());
            }
        }
        const Canvas& picture = *thumbnails_[i].picture;
        // Each thumbnail is centred in the 150-pixel checkerboard at its own size.
        sheet.drawCanvas(picture, x + 10 + (kThumbnailSide - picture.width()) / 2.0,
                         y + 6 + (kThumbnailSide - picture.height()) / 2.0, picture.width(), picture.height());
        cairo_select_font_face(sheet.cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(sheet.cr(), 11);
        cairo_set_source_rgb(sheet.cr(), 1, 1, 1);
        cairo_move_to(sheet.cr(), x + 6, y + kCellHeight - 14);
        std::string label = thumbnails_[i].name;
        // Names longer than 26 characters keep their last 23 behind '...', 26 in all, so the end
        // of the path stays visible.
        if (label.size() > 26) label = "..." + label.substr(label.size() - 23);
        cairo_show_text(sheet.cr(), label.c_str());
    }
    const std::vector<std::uint8_t> bytes = encodePng(sheet);
    std::ofstream out(options_.contactSheet, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) ccLog(LogLevel::Error, "content", "cannot write '%s'", options_.contactSheet.c_str());
    return static_cast<bool>(out);
}

}  // namespace Brivel::content
