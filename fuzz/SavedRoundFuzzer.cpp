#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "fuzz/FuzzGL.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ImageEntry.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/SaveFileSeal.h"
#include "game/foundation/SoundManager.h"
#include "game/play/round/OlderRoundFile.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brivelfuzz {
namespace {

using Brivel::GameWorld;
using Brivel::OlderRoundFile;
using Brivel::RoundRecord;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMostTaps = 8;
constexpr const char* kObjects = "P2_cup cup kitchen 0\nP2_hat hat 0\nP3_plate plate kitchen 0\nP3_pear pear 0\nEnd\n";

// The director's clock, moved only by the harness: every run of an input steps the same frames.
engine2d::cc_timeval gRoundClock{1000, 0};

void roundClock(engine2d::cc_timeval& now) { now = gRoundClock; }

// One frame `seconds` after the last: the world's timers and actions run; drawn when asked.
void stepFrame(double seconds, bool draw) {
    const auto micros = static_cast<long long>(gRoundClock.tv_usec) + static_cast<long long>(seconds * 1e6);
    gRoundClock.tv_sec += static_cast<std::int32_t>(micros / 1000000);
    gRoundClock.tv_usec = static_cast<std::int32_t>(micros % 1000000);
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    if (draw) {
        director->mainLoop();
    } else {
        director->mainLoopWithoutDrawing();
    }
}

// The director on the harness's GL context and clock, with an empty scene running.
void startDirector() {
    useGLContext();
    engine2d::CCTime::setSource(roundClock);
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    director->setWinSizeInPoints(engine2d::CCSize(480, 320));
    director->setGLDefaultValues();
    director->setDisplayStats(false);
    director->startAnimation();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(engine2d::CCScene::create());
    } else {
        director->replaceScene(engine2d::CCScene::create());
    }
    stepFrame(kFrameSeconds, false);
}

// A world of the mode as a round's set-up has it when it reads the saved round: its layers and a
// board strip of 48 x 16 cells of 20 points, in a scene of its own.
GameWorld* startWorld(int mode) {
    auto* world = new GameWorld();
    world->engine2d::CCLayer::init();
    world->autorelease();
    world->playMode = mode;
    world->theme = 1;
    world->cellSize = 20;
    world->fieldSize = engine2d::CCSize(960, 320);
    world->gridSize = engine2d::CCSize(48, 16);
    world->playLayer = engine2d::CCLayer::create();
    world->addChild(world->playLayer, 1);
    world->boardScroll = CCScrollLayer::create();
    world->playLayer->addChild(world->boardScroll);
    world->overlayLayer = engine2d::CCLayer::create();
    world->playLayer->addChild(world->overlayLayer, 9);
    world->effectLayer = engine2d::CCLayer::create();
    world->addChild(world->effectLayer, 10);
    engine2d::CCScene* scene = engine2d::CCScene::create();
    scene->addChild(world);
    engine2d::CCDirector::sharedDirector()->replaceScene(scene);
    stepFrame(kFrameSeconds, false);
    return world;
}

// What the board build does for each restored object, with one plain picture for all: the
// objects' own sheets are content the harness does not have.
void givePictures(GameWorld* world, engine2d::CCTexture2D* picture) {
    for (Brivel::PlacedObject* object : world->placedObjects) {
        object->sprite = engine2d::CCSprite::createWithTexture(picture);
        object->sprite->setPosition(object->home);
        object->sprite->setRotation(object->rotation);
        world->boardScroll->addChild(object->sprite);
    }
}

// The image sets of the harness's ordinary objects, which the object library asks for: one
// 64 x 64 frame each on a sheet of its pack.
void addObjectPictures() {
    auto* table = new Brivel::FrameTable();
    for (const auto& [pack, names] : {std::pair<int, std::vector<const char*>>{2, {"cup", "hat"}},
                                      std::pair<int, std::vector<const char*>>{3, {"plate", "pear"}}}) {
        Brivel::FrameTable::ImageMap images;
        float left = 0.0f;
        for (const char* name : names) {
            Brivel::ImageEntry entry;
            entry.textureFile = "tex/" + std::to_string(pack - 1) + "_1.png";
            entry.sheetWidth = 1024;
            entry.sheetHeight = 1024;
            entry.frames.push_back(Brivel::FrameUV::fromEdges(left / 1024.0f, (left + 64.0f) / 1024.0f, 1.0f - 64.0f / 1024.0f, 1.0f));
            left += 64.0f;
            images.emplace(name, entry);
        }
        table->setImageSet("P" + std::to_string(pack), images);
        table->setImageSet("P" + std::to_string(pack) + "_1", images);
    }
}

engine2d::CCTexture2D* plainPicture() {
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 0xC0);
    auto* image = new engine2d::CCImage();
    image->initWithRawData(pixels.data(), 16, 16);
    auto* texture = new engine2d::CCTexture2D();
    texture->initWithImage(image);
    image->release();
    return texture;
}

// Taps the objects as a player would, one a frame, then lets the clock run out: the round ends
// and pays what the file said it had earned.
void playRound(GameWorld* world) {
    world->startTime = world->timeLeft;
    world->startPlaying();
    world->setTouchEnabled(true);
    world->schedule(static_cast<engine2d::CCScheduleSelector>(&GameWorld::tick));
    stepFrame(kFrameSeconds, true);
    std::vector<engine2d::CCPoint> targets;
    for (const Brivel::PlacedObject* object : world->placedObjects) {
        if (object->sprite != nullptr && targets.size() < kMostTaps) targets.push_back(object->sprite->getPosition());
    }
    for (const engine2d::CCPoint& at : targets) {
        if (world->roundState != Brivel::kRoundPlaying || world->boardScroll == nullptr) break;
        const int x = static_cast<int>(at.x + world->boardScroll->getPosition().x);
        const int y = static_cast<int>(at.y);
        world->onScrollTouchBegan(x, y);
        world->onScrollTouchEnded(x, y);
        stepFrame(kFrameSeconds, false);
    }
    stepFrame(0.5, true);  // the found objects vanish
    if (world->roundState == Brivel::kRoundPlaying) world->tick(world->timeLeft + 1.0f);
    // The time-up pause, then the round's end: a new timer starts counting at its first frame.
    stepFrame(kFrameSeconds, false);
    stepFrame(1.5, false);
}

// Reads the bytes as the set-up of the mode reads what waits for it (kept in the profile, and in
// its file as an older version wrote it), and plays what it restores.
void restoreAndPlay(std::string_view file, int mode) {
    FuzzSession::removeProfileFiles();
    Brivel::PlayerRecordManager::createSharedManager();
    addObjectPictures();
    Brivel::ObjectLibrary::createSharedLibrary();
    // Ordinary objects after the built-in ones (positions 6 to 9), carrying the seeds' targets.
    Brivel::ObjectLibrary::sharedLibrary()->loadObjectInfosText(kObjects);
    Brivel::GuideStepManager::sharedGuideStepManager()->setGuideActive(0);
    const char* fileName = RoundRecord::fileNameForMode(mode);
    std::map<std::string, std::string>& notes = Brivel::PlayerRecord::sharedPlayerRecord()->stringMap;
    notes[Brivel::profilenotes::keptResult(fileName)] = std::string(file);
    notes[Brivel::profilenotes::keptRound(fileName)] = std::string(file);
    FuzzSession::writeDataFile(fileName, reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    GameWorld* world = startWorld(mode);
    world->retain();
    world->cellGrid.assign(48 * 16, nullptr);
    world->beginSetUp();
    if (world->loadSavedRound() && world->roundState != Brivel::kRoundEnded) {
        engine2d::CCTexture2D* picture = plainPicture();
        givePictures(world, picture);
        picture->release();
        playRound(world);
    }
    world->release();
    engine2d::CCDirector::sharedDirector()->replaceScene(engine2d::CCScene::create());
    stepFrame(kFrameSeconds, false);
    OlderRoundFile::remove(RoundRecord::fileNameForMode(mode));
    Brivel::NextGameBuffs::purgeSharedBuffs();
    Brivel::SoundManager::purgeSoundManager();
    Brivel::GuideStepManager::purgeGuideStepManager();
    Brivel::ObjectLibrary::purgeSharedLibrary();
    Brivel::FrameTable::purgeSharedFrameTable();
    Brivel::PlayerRecordManager::purgeSharedManager();
    FuzzSession::removeProfileFiles();
}

}  // namespace

// The bytes as a saved round or pending result, kept in the profile and in its file ("curlv",
// "edlv"), as the round's set-up reads them, and also as the record inside such a file, sealed as the game seals it (mutations
// seldom keep a checksum whole, so the record's own reader and the world are reached this way).
// A record the reader accepts must pack again into bytes that read back the same record, and is
// then restored into a world of the mode whose file it is, where it is played: stepped frames,
// taps on its objects, and the clock run out to the round's end.
int fuzzSavedRound(const std::uint8_t* data, std::size_t size) {
    using Kind = RoundRecord::Contents::Kind;
    const FuzzSession session;
    const std::string sealedRecord =
        Brivel::SaveFileSeal::seal(Brivel::Protocol::ByteBuffer::fromBytes(data, size), RoundRecord::kTrailerTag);
    for (const std::string_view bytes :
         {std::string_view(reinterpret_cast<const char*>(data), size), std::string_view(sealedRecord)}) {
        for (const int mode : {Brivel::kStoryMode, Brivel::kEndlessMode}) {
            const char* fileName = RoundRecord::fileNameForMode(mode);
            const RoundRecord::Contents read = RoundRecord::decode(bytes, fileName);
            if (read.kind == Kind::None) continue;
            const std::string again = read.kind == Kind::Round ? RoundRecord::encode(read.round)
                                                               : RoundRecord::encode(read.result);
            const RoundRecord::Contents reread = RoundRecord::decode(again, fileName);
            if (reread.kind != read.kind) __builtin_trap();
            if (read.kind == Kind::Round) {
                if (reread.round.objects.size() != read.round.objects.size() ||
                    reread.round.slots != read.round.slots || reread.round.timeLeft != read.round.timeLeft ||
                    reread.round.targetGoal != read.round.targetGoal) {
                    __builtin_trap();
                }
            } else if (reread.result.coins != read.result.coins || reread.result.exp != read.result.exp ||
                       reread.result.kind != read.result.kind || reread.result.won != read.result.won) {
                __builtin_trap();
            }
            startDirector();
            restoreAndPlay(bytes, mode);
            engine2d::CCTime::setSource(nullptr);
        }
    }
    return 0;
}

}  // namespace brivelfuzz
