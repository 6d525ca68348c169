/*
 * Times the game's catalogue: loading an imageset XML into a frame table, loading object and lc
 * text into the shared object library, and picking objects by tag. The texts are generated here.
 * Catalogue builds everything once, on the first call to catalogue(). It applies the phone
 * profile, loads the XML and also stores each set under a name ending in _1. It then creates the
 * shared library, loads the special packs, info and lc text into it, and chooses the active packs.
 * All three benchmarks reuse that shared state instead of building their own.
 */
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/ImagesetLoader.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/StringFormat.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Brivel;

namespace {

// 2,000 objects in the 16 counted packs (pack numbers 2 to 17), 125 each; every object carries
// its own tag and one of 40 shared tags, so a shared tag lies in every pack.
constexpr int kPacks = 16;
constexpr int kObjectsPerPack = 125;
constexpr int kSharedTags = 40;

// For example, objectName(3, 7) is "P3_object7".
std::string objectName(int pack, int i) { return formatString("P%d_object%d", pack, i); }

std::string infoText() {
    std::string text;
    for (int pack = 2; pack < 2 + kPacks; ++pack) {
        for (int i = 0; i < kObjectsPerPack; ++i) {
            // For pack 2 with i = 41, the line is "P2_object41 own2_41 tag1 | extra 1", ended by
            // \r\n.
            text += formatString("%s own%d_%d tag%d | extra %d\r\n", objectName(pack, i), pack, i,
                                 i % kSharedTags, i % 4);
        }
    }
    return text + "End\n";
}

std::string lcText() {
    std::string text;
    for (int i = 0; i < kSharedTags; ++i) {
        // Each shared tag gets one line; for example, i = 3 gives "tag3 Tag3 a_tag_3 some_tags_3".
        text += formatString("tag%d Tag%d a_tag_%d some_tags_%d\n", i, i, i, i);
    }
    return text + "End\n";
}

std::string imageXml() {
    std::string text = "<?xml version=\"1.0\"?>\n<Imagesets>\n";
    // Pack 1 is extra: P1 holds the six built-in names, and P2 to P17 hold 125 images each, 2,006
    // in all. That matches the item count of BM_LoadImageXml.
    for (int pack = 1; pack < 2 + kPacks; ++pack) {
        text += formatString("<Imageset Name=\"P%d\" Imagefile=\"tex/%d_1.png\" Width=\"2048\" Height=\"2048\">\n",
                             pack, pack - 1);
        const int count = pack == 1 ? 6 : kObjectsPerPack;
        for (int i = 0; i < count; ++i) {
            const char* builtins[] = {"coin", "shit", "bomb", "box", "time", "bean"};
            const std::string name = pack == 1 ? builtins[i] : formatString("object%d", i);
            text += formatString(
                "  <Image Name=\"%s\" XPos=\"%d\" YPos=\"%d\" Width=\"%d\" Height=\"%d\"/>\n", name,
                (i % 16) * 120, (i / 16) * 120, 40 + i % 80, 40 + (i * 7) % 80);
        }
        text += "</Imageset>\n";
    }
    return text + "</Imagesets>\n";
}

// The frame table, pack lists and library the benchmarks share.
struct Catalogue {
    Catalogue() {
        applyPhoneProfile();
        ImagesetLoader::loadImageXmlText(imageXml(), table);
        for (int pack = 1; pack < 2 + kPacks; ++pack) {
            // Each set is also stored under its name with _1 appended; for example, P5 is also
            // stored as P5_1.
            table.setImageSet(formatString("P%d_1", pack), *table.findImageSet(formatString("P%d", pack)));
        }
        ObjectLibrary::createSharedLibrary();
        library = ObjectLibrary::sharedLibrary();
        library->loadSpecialPacksText("1 2 3 4 5 6 7 8 9 \n10 11 12 13 14 15 16 \n");
        library->loadObjectInfosText(info);
        library->loadLcEntriesText(lc);
        // The active packs are chosen once, here; no benchmark changes them afterwards.
        library->chooseActivePacks(8);
    }

    // Members are initialised before the constructor body runs, so info and lc are ready when the
    // body loads them.
    FrameTable table;
    std::string info = infoText();
    std::string lc = lcText();
    ObjectLibrary* library = nullptr;
};

Catalogue& catalogue() {
    // This is a function-local static, so whichever benchmark runs first pays for building it.
    static Catalogue shared;
    return shared;
}

void BM_LoadImageXml(benchmark::State& state) {
    // Into the shared table: each load replaces the sets with equal ones.
    Catalogue& shared = catalogue();
    const std::string xml = imageXml();
    for (auto _ : state) {
        ImagesetLoader::loadImageXmlText(xml, shared.table);
        benchmark::DoNotOptimize(shared.table.imageSets().size());
    }
    state.SetItemsProcessed(state.iterations() * (6 + kPacks * kObjectsPerPack));
}
BENCHMARK(BM_LoadImageXml)->Unit(benchmark::kMillisecond);

void BM_LoadObjectLibrary(benchmark::State& state) {
    Catalogue& shared = catalogue();
    // The benchmark runs only while the catalogue's table is the shared frame table; otherwise it
    // stops before timing anything.
    if (FrameTable::sharedFrameTable() != &shared.table) {
        state.SkipWithError("another frame table is the shared one; the objects would have no pictures");
        return;
    }
    for (auto _ : state) {
        // Both texts are loaded again in each iteration into a library that is already loaded.
        shared.library->loadObjectInfosText(shared.info);
        shared.library->loadLcEntriesText(shared.lc);
        benchmark::DoNotOptimize(shared.library->objectCount());
    }
    state.SetItemsProcessed(state.iterations() * kPacks * kObjectsPerPack);
}
BENCHMARK(BM_LoadObjectLibrary)->Unit(benchmark::kMillisecond);

void BM_PickObjectsByTag(benchmark::State& state) {
    Catalogue& shared = catalogue();
    std::vector<std::string> tags;
    for (int i = 0; i < kSharedTags; ++i) tags.push_back(formatString("tag%d", i));
    tags.push_back("own5_3");  // carried by one object of one pack
    tags.push_back("missing");  // carried by none
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            shared.library->currentTheme = 1 + i % 7;
            // Themes cycle through 7 values and tags through 42, independently of each other. For
            // example, i = 45 uses theme 4 with "tag3".
            benchmark::DoNotOptimize(shared.library->pickObjectWithTag(tags[static_cast<std::size_t>(i) % tags.size()]));
        }
    }
    // Each iteration counts 100,000 picks.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_PickObjectsByTag)->Unit(benchmark::kMillisecond);

}  // namespace
