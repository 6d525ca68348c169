// The particle simulation: emission counts, birth values and the order of their random draws,
// gravity and radius motion, position types, death and packing, duration, hidden systems,
// scheduling and removal on finish.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/graphics/CCParticleSystem.h"
#include "tests/engine/graphics/SheetTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using namespace sheettest;

namespace {

// Records what the renderer would receive.
class Probe : public CCParticleSystem {
public:
    // One record per updateQuadWithParticle call: the quad index is m_uParticleIdx at the time of
    // the call, and at is the drawing position the system passed.
    struct Drawn {
        std::uint32_t quad;
        CCPoint at;
        CCColor4F color;
        float size;
        float rotation;
    };

    // destroyed_ is set from the destructor, so a test can see the system freed once its last
    // reference goes.
    explicit Probe(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }

    // Replacing the quad writer keeps GL out of these tests and shows which particles are drawn,
    // in what order and where.
    void updateQuadWithParticle(CCParticle* particle, const CCPoint& at) override {
        drawn.push_back({m_uParticleIdx, at, particle->color, particle->size, particle->rotation});
    }
    // Counts the calls the system makes after its particle pass.
    void postStep() override { ++postSteps; }

    void step(float dt) {
        // Clearing first leaves drawn with only this update's records.
        drawn.clear();
        update(dt);
    }

    float emitCounter() const { return m_fEmitCounter; }
    float elapsed() const { return m_fElapsed; }
    const CCParticle& particle(std::uint32_t index) const { return m_pParticles[index]; }

    std::vector<Drawn> drawn;  // in the last step
    int postSteps = 0;

private:
    bool* destroyed_;
};

using Values = std::vector<std::pair<std::string, double>>;

// A property-list body; an override replaces the value of its key.
std::string emitter(Values values, const Values& overrides = {}) {
    // An override replaces the value of the entry with the same name, or is appended when there is
    // none, so a preset can be varied one key at a time.
    for (const auto& [name, value] : overrides) {
        auto found = std::find_if(values.begin(), values.end(), [&key = name](const auto& entry) { return entry.first == key; });
        if (found != values.end()) {
            found->second = value;
        } else {
            values.emplace_back(name, value);
        }
    }
    std::string body;
    for (const auto& [name, value] : values) {
        // These two keys are written as integers and every other key as a real.
        const bool isInteger = name == "maxParticles" || name == "emitterType";
        body += isInteger ? integer(name, static_cast<int>(value)) : real(name, value);
    }
    return body;
}

// One particle that lives 1 s, red to transparent blue, size 10 to 20, spin 0 to 90; still.
const Values kStill = {{"maxParticles", 1},
                       {"emitterType", 0},
                       {"particleLifespan", 1},
                       {"duration", -1},
                       {"startColorRed", 1},
                       {"startColorAlpha", 1},
                       {"finishColorBlue", 1},
                       {"startParticleSize", 10},
                       {"finishParticleSize", 20},
                       {"rotationEnd", 90}};

// Straight up at 100 points/s against a gravity of 10, pushed outwards and turned sideways.
const Values kThrown = {{"speed", 100},
                        {"angle", 90},
                        {"gravityy", -10},
                        {"radialAcceleration", 50},
                        {"tangentialAcceleration", 30}};

// Every value varied, for the order of the random draws.
const Values kVaried = {{"maxParticles", 2},
                        {"particleLifespan", 2},
                        {"particleLifespanVariance", 0.5},
                        {"sourcePositionVariancex", 7},
                        {"sourcePositionVariancey", 9},
                        {"startColorRed", 0.5},
                        {"startColorGreen", 0.5},
                        {"startColorBlue", 0.5},
                        {"startColorAlpha", 0.5},
                        {"startColorVarianceRed", 0.25},
                        {"startColorVarianceGreen", 0.25},
                        {"startColorVarianceBlue", 0.25},
                        {"startColorVarianceAlpha", 0.25},
                        {"finishColorRed", 0.5},
                        {"finishColorGreen", 0.5},
                        {"finishColorBlue", 0.5},
                        {"finishColorAlpha", 0.5},
                        {"finishColorVarianceRed", 0.25},
                        {"finishColorVarianceGreen", 0.25},
                        {"finishColorVarianceBlue", 0.25},
                        {"finishColorVarianceAlpha", 0.25},
                        {"startParticleSize", 10},
                        {"startParticleSizeVariance", 4},
                        {"finishParticleSize", 20},
                        {"finishParticleSizeVariance", 2},
                        {"rotationStart", 15},
                        {"rotationStartVariance", 5},
                        {"rotationEnd", 180},
                        {"rotationEndVariance", 6},
                        {"angle", 90},
                        {"angleVariance", 10},
                        {"speed", 120},
                        {"speedVariance", 20},
                        {"radialAcceleration", -11},
                        {"radialAccelVariance", 12},
                        {"tangentialAcceleration", 13},
                        {"tangentialAccelVariance", 14},
                        {"maxRadius", 100},
                        {"maxRadiusVariance", 10},
                        {"rotatePerSecond", 45},
                        {"rotatePerSecondVariance", 15}};

// π/180 as a float, for degree values the system turns into radians.
constexpr float kRadians = 0.017453292f;

// The random values the system draws after srand(seed), in order.
std::vector<float> randomValues(unsigned seed, int count) {
    // Each rand() is mapped to 2 × rand / 2^31 − 1, the spread these tests take the system to use.
    // Seeding again at the end makes the system's next draws repeat the returned values in the
    // same order.
    std::srand(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f);
    std::srand(seed);
    return values;
}

void expectPoint(const CCPoint& actual, float x, float y, const std::string& where = {}) {
    EXPECT_NEAR(actual.x, x, 1e-3f) << where;
    EXPECT_NEAR(actual.y, y, 1e-3f) << where;
}

void expectColor(const CCColor4F& actual, const CCColor4F& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class ParticleSystemTest : public ResourceTest {
protected:
    void TearDown() override {
        for (CCNode* root : roots_) {
            // Roots still in a running tree are exited before their cleanup.
            if (root->isRunning()) root->onExit();
            root->cleanup();
        }
        // Each system's per-frame update holds it until it is cleaned up.
        for (Probe* probe : probes_) {
            // cleanup drops the scheduler's hold, and release then drops the reference loadOwned
            // handed to the test.
            probe->cleanup();
            probe->release();
        }
        ResourceTest::TearDown();
    }

    // A system made from the property-list body; the test owns the returned reference.
    Probe* loadOwned(const std::string& body, bool* destroyed = nullptr) {
        // The body is wrapped as a property list and read back through the archive at fx/p.plist.
        writeArchive({{"fx/p.plist", plist(body)}});
        auto* probe = new Probe(destroyed);
        if (!probe->initWithFile("fx/p.plist")) {
            ADD_FAILURE() << "the property list does not load";
            probe->unscheduleUpdate();
            probe->release();
            return nullptr;
        }
        return probe;
    }

    // As loadOwned, released by the fixture.
    Probe* load(const std::string& body) {
        Probe* probe = loadOwned(body);
        if (probe) probes_.push_back(probe);
        return probe;
    }

    CCNode* root() {
        // Tracked so that TearDown exits and cleans up each root.
        CCNode* node = CCNode::create();
        roots_.push_back(node);
        return node;
    }

    // Only what the scheduler has scheduled runs here, unlike step, which calls update directly.
    static void tick(float dt) { CCDirector::sharedDirector()->getScheduler()->update(dt); }

private:
    std::vector<Probe*> probes_;
    std::vector<CCNode*> roots_;
};

}  // namespace

TEST_F(ParticleSystemTest, EmissionAddsOneParticlePerWholeIntervalExceeded) {
    Probe* probe = load(emitter({{"maxParticles", 50}, {"particleLifespan", 5}, {"duration", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(10);

    // At 10 per second the interval is 0.1 s. A counter of 0.25 exceeds it twice, which emits two
    // particles and keeps 0.05.
    probe->step(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 2u);
    EXPECT_NEAR(probe->emitCounter(), 0.05f, 1e-6f);

    Probe* exact = load(emitter({{"maxParticles", 50}, {"particleLifespan", 5}, {"duration", -1}}));
    ASSERT_NE(exact, nullptr);
    exact->setEmissionRate(10);
    exact->step(0.1f);  // the counter must exceed the interval, not reach it
    EXPECT_EQ(exact->getParticleCount(), 0u);
    // 0.1001 now exceeds 0.1, so one particle is emitted.
    exact->step(0.0001f);
    EXPECT_EQ(exact->getParticleCount(), 1u);
}

TEST_F(ParticleSystemTest, AFullSystemStopsEmittingAndItsCounterWaits) {
    Probe* probe = load(emitter({{"maxParticles", 3}, {"particleLifespan", 10}, {"duration", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);  // one per 0.125 s

    // The counter reaches 1.0, and three emissions take 0.375 and fill the system, leaving 0.625.
    // While the system is full the counter is not advanced, so the second second changes nothing.
    probe->step(1.0f);
    EXPECT_EQ(probe->getParticleCount(), 3u);
    const float counter = probe->emitCounter();
    EXPECT_FLOAT_EQ(counter, 0.625f);
    probe->step(1.0f);
    EXPECT_EQ(probe->getParticleCount(), 3u);
    EXPECT_FLOAT_EQ(probe->emitCounter(), counter);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAtTheFirstUpdatePastIt) {
    Probe* probe = load(emitter({{"maxParticles", 100}, {"particleLifespan", 10}, {"duration", 0.5}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);

    // A counter of 0.25 emits one with 0.125 left; the next step's 0.375 emits two more.
    probe->step(0.25f);
    probe->step(0.25f);  // elapsed 0.5 is not past the duration
    EXPECT_TRUE(probe->isActive());
    EXPECT_EQ(probe->getParticleCount(), 3u);

    // Elapsed 0.625 passes 0.5. The update emits a fourth particle and then stops, setting elapsed
    // to the duration and clearing the counter.
    probe->step(0.125f);
    EXPECT_FALSE(probe->isActive());
    EXPECT_EQ(probe->getParticleCount(), 4u);  // this update still emitted
    EXPECT_FLOAT_EQ(probe->elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(probe->emitCounter(), 0.0f);

    probe->step(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 4u);
    EXPECT_EQ(probe->drawn.size(), 4u);  // inactive systems still move their particles

    probe->resetSystem();
    EXPECT_TRUE(probe->isActive());
    EXPECT_FLOAT_EQ(probe->elapsed(), 0.0f);
    probe->step(0.125f);  // the old particles die; emission starts over
    EXPECT_EQ(probe->getParticleCount(), 0u);
    // From the cleared counter, 0.375 exceeds 0.125 twice.
    probe->step(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, GravityParticleMovesColoursGrowsAndSpins) {
    Probe* probe = load(emitter(kStill, kThrown));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);
    probe->setPositionType(kCCPositionTypeGrouped);

    // Born at the origin: no radial or tangential direction there.
    probe->step(0.25f);
    // The particle is emitted and aged in the same update, with velocity updated before position:
    // 100 − 10 × 0.25 = 97.5, and 97.5 × 0.25 gives y 24.375. A quarter of the life moves colour,
    // size (12.5) and rotation (22.5) a quarter of the way.
    ASSERT_EQ(probe->drawn.size(), 1u);
    expectPoint(probe->drawn[0].at, 0, 24.375f);
    expectColor(probe->drawn[0].color, CCColor4F{0.75f, 0, 0.25f, 0.75f});
    EXPECT_FLOAT_EQ(probe->drawn[0].size, 12.5f);
    EXPECT_FLOAT_EQ(probe->drawn[0].rotation, 22.5f);

    // Radially (0, 1) x 50, tangentially (-1, 0) x 30, plus gravity (0, -10).
    probe->step(0.25f);
    ASSERT_EQ(probe->drawn.size(), 1u);
    // Acceleration (−30, 40) turns the velocity into (−7.5, 107.5). A quarter second adds (−1.875,
    // 26.875) to (0, 24.375).
    expectPoint(probe->drawn[0].at, -1.875f, 51.25f);
    expectColor(probe->drawn[0].color, CCColor4F{0.5f, 0, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(probe->drawn[0].size, 15);
    EXPECT_FLOAT_EQ(probe->drawn[0].rotation, 45);

    // The remaining 0.5 s brings the life to exactly 0, which removes the particle before it is
    // drawn. The system was full when the update began, so nothing new is emitted.
    probe->step(0.5f);  // the life is over
    EXPECT_TRUE(probe->drawn.empty());
    EXPECT_EQ(probe->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, RadiusParticleCirclesInwards) {
    const Values radius = {{"maxParticles", 1}, {"emitterType", 1}, {"particleLifespan", 1},
                           {"duration", -1},    {"maxRadius", 100},  {"rotatePerSecond", 90}};
    struct Case {
        const char* name;
        double endRadius;
        float radiusAfter;  // 0.25 s
    };
    // maxRadius is the start radius and minRadius the end. Shrinking to 0 over 1 s leaves 75 after
    // 0.25 s, while −1 keeps 100.
    for (const Case& c : {Case{"shrinking to 0", 0, 75}, Case{"end radius -1", -1, 100}}) {
        Probe* probe = load(emitter(radius, {{"minRadius", c.endRadius}}));
        ASSERT_NE(probe, nullptr);
        probe->setEmissionRate(8);
        probe->step(0.25f);
        ASSERT_EQ(probe->drawn.size(), 1u) << c.name;
        const float angle = 90 * kRadians * 0.25f;
        // The angle grows by 90 × 0.25 = 22.5 degrees from 0, and the position is the negated
        // cosine and sine times the radius.
        expectPoint(probe->drawn[0].at, -std::cos(angle) * c.radiusAfter, -std::sin(angle) * c.radiusAfter, c.name);
    }
}

TEST_F(ParticleSystemTest, EndSizeMinusOneKeepsTheStartSize) {
    Probe* probe = load(emitter(kStill, {{"finishParticleSize", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);
    for (int i = 0; i < 3; ++i) {
        probe->step(0.25f);
        ASSERT_EQ(probe->drawn.size(), 1u);
        EXPECT_FLOAT_EQ(probe->drawn[0].size, 10);
    }
}

TEST_F(ParticleSystemTest, BirthDrawsItsRandomValuesInOrder) {
    Probe* probe = load(emitter(kVaried));
    ASSERT_NE(probe, nullptr);
    // Nineteen draws in gravity mode: life, x and y, four start and four end colour channels,
    // start and end size, start and end rotation, angle, speed, then radial and tangential
    // acceleration.
    const std::vector<float> r = randomValues(7, 19);
    // addParticle without an update leaves the birth values unchanged.
    ASSERT_TRUE(probe->addParticle());
    const CCParticle& p = probe->particle(0);

    const float life = 2 + 0.5f * r[0];
    EXPECT_FLOAT_EQ(p.timeToLive, life);
    EXPECT_FLOAT_EQ(p.pos.x, 7 * r[1]);
    EXPECT_FLOAT_EQ(p.pos.y, 9 * r[2]);
    const CCColor4F start{0.5f + 0.25f * r[3], 0.5f + 0.25f * r[4], 0.5f + 0.25f * r[5], 0.5f + 0.25f * r[6]};
    const CCColor4F end{0.5f + 0.25f * r[7], 0.5f + 0.25f * r[8], 0.5f + 0.25f * r[9], 0.5f + 0.25f * r[10]};
    expectColor(p.color, start);
    // Each change is the end value minus the start, divided by the drawn life.
    expectColor(p.deltaColor, CCColor4F{(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                                        (end.a - start.a) / life});
    EXPECT_FLOAT_EQ(p.size, 10 + 4 * r[11]);
    EXPECT_FLOAT_EQ(p.deltaSize, (20 + 2 * r[12] - p.size) / life);
    EXPECT_FLOAT_EQ(p.rotation, 15 + 5 * r[13]);
    EXPECT_FLOAT_EQ(p.deltaRotation, (180 + 6 * r[14] - p.rotation) / life);
    const float angle = (90 + 10 * r[15]) * kRadians;
    const float speed = 120 + 20 * r[16];
    EXPECT_FLOAT_EQ(p.modeA.dir.x, std::cos(angle) * speed);
    EXPECT_FLOAT_EQ(p.modeA.dir.y, std::sin(angle) * speed);
    EXPECT_FLOAT_EQ(p.modeA.radialAccel, -11 + 12 * r[17]);
    EXPECT_FLOAT_EQ(p.modeA.tangentialAccel, 13 + 14 * r[18]);
}

TEST_F(ParticleSystemTest, EndSizeMinusOneTakesNoRandomValue) {
    Probe* probe = load(emitter(kVaried, {{"finishParticleSize", -1}}));
    ASSERT_NE(probe, nullptr);
    const std::vector<float> r = randomValues(11, 14);
    ASSERT_TRUE(probe->addParticle());
    EXPECT_FLOAT_EQ(probe->particle(0).deltaSize, 0);
    // With no end size drawn, the rotations take r[12] and r[13] instead of r[13] and r[14].
    EXPECT_FLOAT_EQ(probe->particle(0).rotation, 15 + 5 * r[12]);
    EXPECT_FLOAT_EQ(probe->particle(0).deltaRotation, (180 + 6 * r[13] - probe->particle(0).rotation) /
                                                          probe->particle(0).timeToLive);
}

TEST_F(ParticleSystemTest, RadiusBirthDrawsBothRadiiEvenWhenTheEndIsKept) {
    Probe* probe = load(emitter(kVaried, {{"emitterType", 1}, {"minRadius", -1}}));
    ASSERT_NE(probe, nullptr);
    // Radius mode shares the draws up to the angle in r[15]. r[16] is the start radius, r[17] the
    // end radius that −1 then ignores, and r[18] the rotation speed.
    const std::vector<float> r = randomValues(3, 19);
    ASSERT_TRUE(probe->addParticle());
    const CCParticle& p = probe->particle(0);
    EXPECT_FLOAT_EQ(p.modeB.angle, (90 + 10 * r[15]) * kRadians);
    EXPECT_FLOAT_EQ(p.modeB.radius, 100 + 10 * r[16]);
    EXPECT_FLOAT_EQ(p.modeB.deltaRadius, 0);
    EXPECT_FLOAT_EQ(p.modeB.degreesPerSecond, (45 + 15 * r[18]) * kRadians);  // r[17] went to the end radius
}

TEST_F(ParticleSystemTest, VariedValuesStayInTheirRanges) {
    // A red variance of 2 can push 0.5 ± 2 outside 0 to 1, which the clamp must catch. The other
    // ranges are the kVaried centre ± variance: life 1.5 to 2.5, x within 7, size 6 to 14.
    Probe* probe = load(emitter(kVaried, {{"startColorVarianceRed", 2}}));
    ASSERT_NE(probe, nullptr);
    // A rate of 0 leaves addParticle as the only source of particles.
    probe->setEmissionRate(0);
    // A fixed seed makes the 200 runs the same on every execution.
    std::srand(1);
    for (int i = 0; i < 200; ++i) {
        probe->resetSystem();
        probe->step(1.0f);  // the previous particles die
        ASSERT_TRUE(probe->addParticle());
        const CCParticle& p = probe->particle(0);
        EXPECT_GE(p.timeToLive, 1.5f);
        EXPECT_LE(p.timeToLive, 2.5f);
        EXPECT_LE(std::abs(p.pos.x), 7.0f);
        EXPECT_GE(p.color.r, 0.0f);  // clamped to 0-1
        EXPECT_LE(p.color.r, 1.0f);
        EXPECT_GE(p.size, 6.0f);
        EXPECT_LE(p.size, 14.0f);
    }
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow) {
    struct Case {
        CCParticlePositionType type;
        float afterEmitterMoves;  // x of the drawing position, in the emitter's space
        float afterParentMoves;
    };
    // The emitter starts at x 50 in a parent at 0, so the particle is born at world 50. Free keeps
    // the world point: with the emitter at 80 it is at −30, and once the parent is at 10 the
    // emitter is at world 90, so −40. Relative keeps the point in the parent's space, so only the
    // emitter's own move counts. Grouped moves with the emitter and stays at 0.
    const Case cases[] = {
        {kCCPositionTypeFree, -30, -40},
        {kCCPositionTypeRelative, -30, -30},
        {kCCPositionTypeGrouped, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string name = "position type " + std::to_string(c.type);
        CCNode* parent = root();
        Probe* probe = load(emitter(kStill));
        ASSERT_NE(probe, nullptr);
        parent->addChild(probe);
        probe->setPosition(CCPoint(50, 0));
        probe->setPositionType(c.type);
        probe->setEmissionRate(8);
        probe->step(0.25f);
        ASSERT_EQ(probe->drawn.size(), 1u) << name;
        expectPoint(probe->drawn[0].at, 0, 0, name);

        probe->setPosition(CCPoint(80, 0));
        probe->step(0.125f);
        ASSERT_EQ(probe->drawn.size(), 1u) << name;
        expectPoint(probe->drawn[0].at, c.afterEmitterMoves, 0, name);

        parent->setPosition(CCPoint(10, 0));
        probe->step(0.125f);
        ASSERT_EQ(probe->drawn.size(), 1u) << name;
        expectPoint(probe->drawn[0].at, c.afterParentMoves, 0, name);
    }
}

TEST_F(ParticleSystemTest, OnlyLivingParticlesAreMovedAndDrawnAndTheLastFillsTheGap) {
    Probe* probe = load(emitter({{"maxParticles", 3}, {"particleLifespan", 1}, {"duration", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(0);
    const std::pair<float, float> lifeAndSize[] = {{0.125f, 1}, {1, 2}, {0.125f, 3}};
    for (const auto& [life, size] : lifeAndSize) {
        probe->setLife(life);
        probe->setStartSize(size);
        probe->setEndSize(size);
        ASSERT_TRUE(probe->addParticle());
    }
    EXPECT_FALSE(probe->addParticle());  // full

    // Particle 0 dies and the last one (life 0.125) takes its slot. It is checked in that same
    // slot and dies too, then particle 1 moves in, so one particle is drawn as quad 0 with 0.75 s
    // left.
    probe->step(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 1u);
    ASSERT_EQ(probe->drawn.size(), 1u);
    EXPECT_EQ(probe->drawn[0].quad, 0u);
    EXPECT_FLOAT_EQ(probe->drawn[0].size, 2);
    EXPECT_FLOAT_EQ(probe->particle(0).timeToLive, 0.75f);
}

TEST_F(ParticleSystemTest, InABatchTheMovedParticleKeepsItsAtlasIndexAndDrawsAtTheNodesPosition) {
    Probe* probe = load(emitter({{"maxParticles", 3}, {"particleLifespan", 1}, {"duration", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(0);
    probe->setPositionType(kCCPositionTypeGrouped);
    probe->setPosition(CCPoint(5, 6));
    int batchStandIn = 0;  // never dereferenced by the system
    probe->setBatchNode(reinterpret_cast<CCParticleBatchNode*>(&batchStandIn));
    for (float life : {0.125f, 1.0f, 1.0f}) {
        probe->setLife(life);
        ASSERT_TRUE(probe->addParticle());
    }
    // In a batch each particle carries an atlas index, here its birth order.
    ASSERT_EQ(probe->particle(2).atlasIndex, 2u);

    // Particle 0 dies and the last one moves into slot 0, keeping atlas index 2. The dead
    // particle's index 0 goes to the freed record, so indices 0 to 2 stay assigned once each.
    probe->step(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 2u);
    EXPECT_EQ(probe->particle(0).atlasIndex, 2u);
    EXPECT_EQ(probe->particle(1).atlasIndex, 1u);
    EXPECT_EQ(probe->particle(2).atlasIndex, 0u);  // the freed record
    ASSERT_EQ(probe->drawn.size(), 2u);
    // Grouped in a batch, the drawing position is the node's (5, 6).
    expectPoint(probe->drawn[0].at, 5, 6);
    EXPECT_EQ(probe->postSteps, 0);  // the batch uploads its own atlas
}

TEST_F(ParticleSystemTest, InitAgainDropsTheLiveParticles) {
    Probe* probe = load(emitter({{"maxParticles", 5}, {"particleLifespan", 10}, {"duration", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);
    probe->step(0.5f);
    ASSERT_EQ(probe->getParticleCount(), 3u);

    // A second init sets the count to 0 without any update.
    ASSERT_TRUE(probe->initWithTotalParticles(1));
    EXPECT_EQ(probe->getParticleCount(), 0u);
    probe->step(0.0f);  // nothing of the old array is walked
    EXPECT_TRUE(probe->drawn.empty());
}

TEST_F(ParticleSystemTest, ALifeOfZeroGivesFiniteChangesAndNothingToDraw) {
    Probe* probe = load(emitter(kStill, {{"particleLifespan", 0}, {"maxParticles", 4}}));
    ASSERT_NE(probe, nullptr);
    // Loading with a life of 0 gives an emission rate of 0 rather than a division by the life.
    EXPECT_FLOAT_EQ(probe->getEmissionRate(), 0);

    ASSERT_TRUE(probe->addParticle());
    const CCParticle& p = probe->particle(0);
    EXPECT_FLOAT_EQ(p.timeToLive, 0);
    // No change is divided by the zero life, so every change is 0.
    for (float change : {p.deltaColor.r, p.deltaColor.b, p.deltaColor.a, p.deltaSize, p.deltaRotation}) {
        EXPECT_FLOAT_EQ(change, 0);
    }

    probe->setEmissionRate(8);
    // Particles born with no life, the one added above included, are removed in the same update.
    probe->step(0.5f);
    EXPECT_TRUE(probe->drawn.empty());
    EXPECT_EQ(probe->getParticleCount(), 0u);
    probe->step(0.0f);
    EXPECT_TRUE(probe->drawn.empty());
}

TEST_F(ParticleSystemTest, AHiddenSystemFillsUpWithoutAgeing) {
    Probe* probe = load(emitter({{"maxParticles", 5}, {"particleLifespan", 2}, {"duration", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);
    probe->setVisible(false);

    // At 8 per second all five are emitted in the first second. A hidden system emits and calls
    // postStep but neither ages nor draws its particles.
    probe->step(1.0f);
    probe->step(1.0f);
    EXPECT_EQ(probe->getParticleCount(), 5u);
    EXPECT_TRUE(probe->drawn.empty());
    EXPECT_EQ(probe->postSteps, 2);
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(probe->particle(i).timeToLive, 2);

    probe->setVisible(true);
    // Once visible, the particles age and all five are drawn.
    probe->step(0.5f);
    EXPECT_EQ(probe->drawn.size(), 5u);
    EXPECT_FLOAT_EQ(probe->particle(0).timeToLive, 1.5f);
}

TEST_F(ParticleSystemTest, UpdatesRunFromTheSchedulerOnlyWhileTheSystemIsInARunningTree) {
    Probe* probe = load(emitter({{"maxParticles", 5}, {"particleLifespan", 2}, {"duration", -1}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);

    // The update is scheduled, but the system is in no running tree, so the tick does nothing.
    tick(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 0u);

    CCNode* parent = root();
    parent->addChild(probe);
    parent->onEnter();
    // Entering the running tree lets the tick reach update: one emission and one postStep.
    tick(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 1u);
    EXPECT_EQ(probe->postSteps, 1);

    parent->onExit();
    // After the tree is left, the tick no longer reaches update.
    tick(0.25f);
    EXPECT_EQ(probe->postSteps, 1);
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentInTheUpdateTheLastParticleDies) {
    Probe* probe = load(emitter(kStill, {{"particleLifespan", 0.375}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);
    probe->setAutoRemoveOnFinish(true);
    CCNode* parent = root();
    parent->addChild(probe);
    parent->onEnter();

    // One particle is born and aged to 0.125 s of life; with one slot the system is now full.
    tick(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 1u);
    EXPECT_EQ(probe->postSteps, 1);

    tick(0.25f);  // dies while the endless system would go on emitting
    EXPECT_TRUE(probe->isActive());
    EXPECT_EQ(probe->getParticleCount(), 0u);
    EXPECT_EQ(probe->getParent(), nullptr);
    EXPECT_EQ(parent->getChildren()->count(), 0u);
    EXPECT_EQ(probe->postSteps, 1);  // the update returned at once

    tick(0.25f);  // no longer scheduled
    EXPECT_EQ(probe->postSteps, 1);
    EXPECT_EQ(probe->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, AutoRemoveFreesASystemItsParentAloneHeld) {
    for (bool scheduled : {true, false}) {
        bool destroyed = false;
        Probe* probe = loadOwned(emitter(kStill, {{"particleLifespan", 0.375}}), &destroyed);
        ASSERT_NE(probe, nullptr);
        probe->setEmissionRate(8);
        probe->setAutoRemoveOnFinish(true);
        CCNode* parent = root();
        parent->addChild(probe);
        // The test's own reference is gone, and the parent's and the scheduler's remain.
        probe->release();

        if (scheduled) {
            parent->onEnter();
            tick(0.25f);
            tick(0.25f);
        } else {
            // Driven by its owner, as a bone drives its particle display.
            probe->unscheduleUpdate();
            // With the update unscheduled, the parent's reference is the last one, so removal
            // frees the system; it was never added to probes_, so TearDown does not touch it.
            probe->step(0.25f);
            probe->step(0.25f);
        }
        EXPECT_TRUE(destroyed) << (scheduled ? "scheduled" : "driven");
        EXPECT_EQ(parent->getChildren()->count(), 0u);
    }
}

TEST_F(ParticleSystemTest, AutoRemoveWithoutAParentOnlyStops) {
    Probe* probe = load(emitter(kStill, {{"particleLifespan", 0.375}}));
    ASSERT_NE(probe, nullptr);
    probe->setEmissionRate(8);
    probe->setAutoRemoveOnFinish(true);
    // Without a parent, the second update finds no particles, skips postStep and leaves the system
    // to the fixture.
    probe->step(0.25f);
    probe->step(0.25f);
    EXPECT_EQ(probe->getParticleCount(), 0u);
    EXPECT_EQ(probe->postSteps, 1);
    EXPECT_EQ(probe->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, InitResetsTheSwitchesAndSchedulesTheUpdate) {
    auto* probe = new Probe();
    // These switches are set before init, so the checks below show init puts each one back.
    probe->setAutoRemoveOnFinish(true);
    probe->setPositionType(kCCPositionTypeGrouped);
    probe->setEmitterMode(kCCParticleModeRadius);
    ASSERT_TRUE(probe->init());
    EXPECT_EQ(probe->getTotalParticles(), 150u);
    EXPECT_FALSE(probe->isAutoRemoveOnFinish());
    EXPECT_EQ(probe->getPositionType(), kCCPositionTypeFree);
    EXPECT_EQ(probe->getEmitterMode(), kCCParticleModeGravity);
    EXPECT_EQ(probe->getBlendFunc().src, 1u);
    EXPECT_EQ(probe->getBlendFunc().dst, 0x303u);
    EXPECT_EQ(probe->retainCount(), 2u);  // the scheduler's update entry holds it
    probe->cleanup();
    // cleanup unschedules the update and drops the scheduler's hold.
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->release();
}
