// Armature export files: a 1 MB export read synchronously in each format, and 20 exports read
// on the background loader while the director runs frames (the worst main-thread frame is
// reported as the counter "worst_frame_ms").

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/ArmatureReadState.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/GLTestContext.h"
#include "tools/writers/ArchiveWriters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

namespace fs = std::filesystem;

// The shape of one export: armatures with bones, one animation per armature with movements of
// one track per bone, and texture records with an outline each.
struct ExportShape {
    int armatures;
    int bones;
    int movements;
    int frames;
    int textures;
};

constexpr ExportShape kLargeExport{20, 20, 4, 4, 600};  // about 1 MB as JSON
constexpr ExportShape kSmallExport{1, 20, 4, 4, 30};    // about 50 kB as JSON

std::string jsonExport(const ExportShape& shape, const std::string& prefix) {
    std::string text = "{\"armature_data\": [";
    for (int armature = 0; armature < shape.armatures; ++armature) {
        if (armature) text += ",";
        text += "{\"name\": \"" + prefix + std::to_string(armature) + "\", \"version\": 0.3, \"bone_data\": [";
        for (int bone = 0; bone < shape.bones; ++bone) {
            if (bone) text += ",";
            text += "{\"name\": \"bone" + std::to_string(bone) + "\", \"parent\": \"" +
                    (bone ? "bone" + std::to_string(bone - 1) : "") +
                    "\", \"x\": 12.5, \"y\": -4.25, \"z\": " + std::to_string(bone) +
                    ", \"kX\": 0.1, \"kY\": 0.1, \"cX\": 1, \"cY\": 1, \"display_data\": [{\"displayType\": 0, "
                    "\"name\": \"part" + std::to_string(bone) +
                    ".png\", \"skin_data\": [{\"x\": 1, \"y\": 2, \"cX\": 1, \"cY\": 1, \"kX\": 0, \"kY\": 0}]}]}";
        }
        text += "]}";
    }
    text += "], \"animation_data\": [";
    for (int armature = 0; armature < shape.armatures; ++armature) {
        if (armature) text += ",";
        text += "{\"name\": \"" + prefix + std::to_string(armature) + "\", \"mov_data\": [";
        for (int movement = 0; movement < shape.movements; ++movement) {
            if (movement) text += ",";
            text += "{\"name\": \"move" + std::to_string(movement) +
                    "\", \"dr\": 24, \"lp\": true, \"to\": 4, \"drTW\": 24, \"sc\": 1, \"twE\": 0, \"mov_bone_data\": [";
            for (int track = 0; track < shape.bones; ++track) {
                if (track) text += ",";
                text += "{\"name\": \"bone" + std::to_string(track) + "\", \"dl\": 0, \"frame_data\": [";
                for (int frame = 0; frame < shape.frames; ++frame) {
                    if (frame) text += ",";
                    text += "{\"fi\": " + std::to_string(frame * 6) +
                            ", \"x\": 3.5, \"y\": 1.25, \"kX\": 0.2, \"kY\": 0.2, \"cX\": 1, \"cY\": 1, \"twE\": 0, "
                            "\"dI\": 0, \"color\": [{\"a\": 255, \"r\": 255, \"g\": 200, \"b\": 100}]}";
                }
                text += "]}";
            }
            text += "]}";
        }
        text += "]}";
    }
    text += "], \"texture_data\": [";
    for (int texture = 0; texture < shape.textures; ++texture) {
        if (texture) text += ",";
        text += "{\"name\": \"" + prefix + "part" + std::to_string(texture) +
                "\", \"width\": 64, \"height\": 32, \"pX\": 0.5, \"pY\": 0.5, \"contour_data\": "
                "[{\"vertex\": [{\"x\": 0, \"y\": 0}, {\"x\": 64, \"y\": 0}, {\"x\": 64, \"y\": 32}]}]}";
    }
    text += "]}";
    return text;
}

// The same records in the XML form.
std::string xmlExport(const ExportShape& shape, const std::string& prefix) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skeleton version=\"2.0\">\n<armatures>\n";
    for (int armature = 0; armature < shape.armatures; ++armature) {
        text += "<armature name=\"" + prefix + std::to_string(armature) + "\">\n";
        for (int bone = 0; bone < shape.bones; ++bone) {
            text += "<b name=\"bone" + std::to_string(bone) + "\"" +
                    (bone ? " parent=\"bone" + std::to_string(bone - 1) + "\"" : std::string()) + " z=\"" +
                    std::to_string(bone) + "\"><d name=\"part" + std::to_string(bone) + ".png\"/></b>\n";
        }
        text += "</armature>\n";
    }
    text += "</armatures>\n<animations>\n";
    for (int armature = 0; armature < shape.armatures; ++armature) {
        text += "<animation name=\"" + prefix + std::to_string(armature) + "\">\n";
        for (int movement = 0; movement < shape.movements; ++movement) {
            text += "<mov name=\"move" + std::to_string(movement) + "\" dr=\"24\" to=\"4\" drTW=\"24\" lp=\"1\" twE=\"0\">\n";
            for (int track = 0; track < shape.bones; ++track) {
                text += "<b name=\"bone" + std::to_string(track) + "\" sc=\"1\" dl=\"0\">\n";
                for (int frame = 0; frame < shape.frames; ++frame) {
                    text += "<f engine2d_x=\"3.5\" engine2d_y=\"1.25\" kX=\"10\" kY=\"10\" cX=\"1\" cY=\"1\" dr=\"6\" "
                            "dI=\"0\" z=\"0\" twE=\"0\"><colorTransform a=\"0\" r=\"0\" g=\"0\" b=\"0\" aM=\"100\" "
                            "rM=\"100\" gM=\"78\" bM=\"39\"/></f>\n";
                }
                text += "</b>\n";
            }
            text += "</mov>\n";
        }
        text += "</animation>\n";
    }
    text += "</animations>\n<TextureAtlas>\n";
    for (int texture = 0; texture < shape.textures; ++texture) {
        text += "<SubTexture name=\"" + prefix + "part" + std::to_string(texture) +
                "\" width=\"64\" height=\"32\" engine2d_pX=\"32\" engine2d_pY=\"16\"><con><con_vt x=\"0\" y=\"0\"/>"
                "<con_vt x=\"64\" y=\"0\"/><con_vt x=\"64\" y=\"32\"/></con></SubTexture>\n";
    }
    text += "</TextureAtlas>\n</skeleton>\n";
    return text;
}

constexpr int kBackgroundFiles = 20;

std::string backgroundFileName(int number) {
    return "armature/export" + std::to_string(number) + (number % 2 ? ".xml" : ".ExportJson");
}

// A resource directory whose archive holds the background loader's files, with the director
// running an empty scene on the headless GL context; made once for the whole run.
class Stage {
public:
    static Stage& shared() {
        static Stage stage;
        return stage;
    }
    ~Stage() {
        std::error_code error;
        fs::remove_all(directory_, error);
    }

private:
    Stage() {
        std::string pattern = (fs::temp_directory_path() / "brivel-bench-XXXXXX").string();
        directory_ = mkdtemp(pattern.data());
        std::vector<Brivel::writers::ZipEntry> entries;
        for (int number = 0; number < kBackgroundFiles; ++number) {
            const std::string prefix = "Background" + std::to_string(number) + "_";
            const std::string contents =
                number % 2 ? xmlExport(kSmallExport, prefix) : jsonExport(kSmallExport, prefix);
            entries.push_back({backgroundFileName(number), {contents.begin(), contents.end()}});
        }
        Brivel::writers::writeFile(directory_ / "game.res", Brivel::writers::zipArchive(entries));

        testsupport::GLTestContext::shared();
        const std::string resources = directory_.string();
        const std::string data = (directory_ / "data").string();
        const char* argv[] = {"bench", "--resources", resources.c_str(), "--data-dir", data.c_str()};
        platform::PlatformSettings::shared().parseCommandLine(5, argv);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        CCPoolManager::sharedPoolManager()->push();
        CCDirector* director = CCDirector::sharedDirector();
        director->setWinSizeInPoints(CCSize(480, 320));
        director->setGLDefaultValues();
        director->setDisplayStats(false);
        director->startAnimation();
        director->runWithScene(CCScene::create());
        director->mainLoop();
    }

    fs::path directory_;
};

// Reading one export text into records and handing them to the manager, as a synchronous load
// does after reading the file.
void loadSynchronously(benchmark::State& state, const std::string& text, bool json) {
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    for (auto _ : state) {
        ArmatureReadState read;
        const bool parsed = json ? CCDataReaderHelper::addDataFromJson(text.data(), text.size(), read)
                                 : CCDataReaderHelper::addDataFromXml(text.data(), text.size(), read);
        if (!parsed) state.SkipWithError("the export did not parse");
        manager->addDataBatch(read.batch);
        state.PauseTiming();
        if (!manager->getArmatureData("Large19")) state.SkipWithError("the export loaded nothing");
        manager->removeAll();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
    CCArmatureDataManager::purgeArmatureDataManager();
    CCDataReaderHelper::purgeDataReaderHelper();
}

void BM_ArmatureJsonExportLoad1MB(benchmark::State& state) {
    loadSynchronously(state, jsonExport(kLargeExport, "Large"), true);
}
BENCHMARK(BM_ArmatureJsonExportLoad1MB)->Unit(benchmark::kMillisecond);

void BM_ArmatureXmlExportLoad1MB(benchmark::State& state) {
    loadSynchronously(state, xmlExport(kLargeExport, "Large"), false);
}
BENCHMARK(BM_ArmatureXmlExportLoad1MB)->Unit(benchmark::kMillisecond);

// Milliseconds of CPU time this thread has used: a frame's own work, without the time the
// thread waited for a core on a busy machine.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Queues 20 files (about 50 kB each, JSON and XML alternating) and runs frames until the last
// is handed over. The time is the whole load. "worst_frame_ms" is the longest single frame of
// the main loop by the wall clock, "worst_frame_cpu_ms" the most CPU time the main thread spent
// in one frame (a frame hands over at most one file, without sprite sheets), and "queue_ms" the
// time the main thread spent queuing, which reads the files from the archive.
void BM_ArmatureBackgroundLoad20Files(benchmark::State& state) {
    Stage::shared();
    CCDirector* director = CCDirector::sharedDirector();
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    using Clock = std::chrono::steady_clock;
    double worstFrame = 0.0;
    double worstFrameCpu = 0.0;
    double worstQueue = 0.0;
    director->mainLoop();  // the first frame sets the director up; it is no loading frame
    for (auto _ : state) {
        const auto queueStart = Clock::now();
        for (int number = 0; number < kBackgroundFiles; ++number) {
            manager->addArmatureFileInfoAsync(backgroundFileName(number).c_str());
        }
        worstQueue = std::max(worstQueue, std::chrono::duration<double, std::milli>(Clock::now() - queueStart).count());
        while (!manager->getArmatureData("Background19_0")) {
            const auto frameStart = Clock::now();
            const double frameCpuStart = threadCpuMilliseconds();
            director->mainLoop();
            worstFrameCpu = std::max(worstFrameCpu, threadCpuMilliseconds() - frameCpuStart);
            worstFrame =
                std::max(worstFrame, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        }
        state.PauseTiming();
        manager->removeAll();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["worst_frame_cpu_ms"] = worstFrameCpu;
    state.counters["queue_ms"] = worstQueue;
    CCArmatureDataManager::purgeArmatureDataManager();
    CCDataReaderHelper::purgeDataReaderHelper();
}
BENCHMARK(BM_ArmatureBackgroundLoad20Files)->Unit(benchmark::kMillisecond);

}  // namespace
