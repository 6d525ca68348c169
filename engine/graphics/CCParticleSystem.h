#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"
#include "engine/base/ccTypes.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCTextureProtocol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d {

class CCDictionary;
class CCParticleBatchNode;
class CCTexture2D;

enum CCParticleEmitterMode : int {
    kCCParticleModeGravity = 0,
    kCCParticleModeRadius = 1,
};

enum CCParticlePositionType : int {
    kCCPositionTypeFree = 0,      // particles stay where they were emitted, in world space
    kCCPositionTypeRelative = 1,  // they follow the emitter's parent, not the emitter itself
    kCCPositionTypeGrouped = 2,   // they move with the emitter
};

inline constexpr float kCCParticleDurationInfinity = -1.0f;
inline constexpr float kCCParticleStartSizeEqualToEndSize = -1.0f;
inline constexpr float kCCParticleStartRadiusEqualToEndRadius = -1.0f;

// One particle; the system keeps them packed at the front of a fixed array.
struct CCParticle {
    CCPoint pos;
    CCPoint startPos;  // emitter reference point at birth
    CCColor4F color;
    CCColor4F deltaColor;  // per second
    float size;
    float deltaSize;  // per second
    float rotation;   // degrees
    float deltaRotation;  // degrees per second
    float timeToLive;     // seconds
    std::uint32_t atlasIndex;

    struct {
        CCPoint dir;  // points per second
        float radialAccel;
        float tangentialAccel;
    } modeA;  // gravity mode

    struct {
        float angle;             // radians
        float degreesPerSecond;  // holds radians per second
        float radius;
        float deltaRadius;  // per second
    } modeB;  // radius mode
};

// A node that emits, moves, ages and removes particles, configured from a particle property
// list or its setters. Each live particle goes to updateQuadWithParticle once per update; the
// base draws nothing (CCParticleSystemQuad does).
//
// Angles given to the setters are degrees; sizes and positions are points; times are seconds.
class CCParticleSystem : public CCNode, public CCTextureProtocol {
public:
    CCParticleSystem();
    ~CCParticleSystem() override;

    // 150 particles.
    bool init() override;
    // Reads the property list through the file utilities; a texture file it names is looked up
    // next to it. False for an unreadable list or one initWithDictionary refuses.
    virtual bool initWithFile(const char* plistFile);
    // directory: prefix for the texture file name, ending in "/" (may be empty). False for a
    // failed allocation, a negative particle count, an emitter type other than 0 or 1, or
    // embedded texture data that does not decode.
    virtual bool initWithDictionary(CCDictionary* dictionary, const char* directory);

    // False when the system is full.
    bool addParticle();
    void initParticle(CCParticle* particle);
    // Starts emitting again; live particles die in the next update.
    void resetSystem();

    // The per-frame step, dt in seconds.
    void update(float dt) override;

    virtual CCParticleBatchNode* getBatchNode() { return m_pBatchNode; }  // not owned
    virtual void setBatchNode(CCParticleBatchNode* batchNode);
    virtual std::uint32_t getAtlasIndex() { return m_uAtlasIndex; }
    virtual void setAtlasIndex(std::uint32_t index) { m_uAtlasIndex = index; }
    virtual std::uint32_t getParticleCount() { return m_uParticleCount; }  // live particles
    virtual float getDuration() { return m_fDuration; }  // kCCParticleDurationInfinity: for ever
    virtual void setDuration(float duration) { m_fDuration = duration; }
    virtual const CCPoint& getSourcePosition() { return m_tSourcePosition; }
    virtual void setSourcePosition(const CCPoint& position) { m_tSourcePosition = position; }
    virtual const CCPoint& getPosVar() { return m_tPosVar; }
    virtual void setPosVar(const CCPoint& variance) { m_tPosVar = variance; }
    virtual float getLife() { return m_fLife; }
    virtual void setLife(float life) { m_fLife = life; }
    virtual float getLifeVar() { return m_fLifeVar; }
    virtual void setLifeVar(float variance) { m_fLifeVar = variance; }
    virtual float getAngle() { return m_fAngle; }
    virtual void setAngle(float angle) { m_fAngle = angle; }
    virtual float getAngleVar() { return m_fAngleVar; }
    virtual void setAngleVar(float variance) { m_fAngleVar = variance; }

    // Gravity mode.
    virtual const CCPoint& getGravity() { return modeA.gravity; }
    virtual void setGravity(const CCPoint& gravity) { modeA.gravity = gravity; }
    virtual float getSpeed() { return modeA.speed; }
    virtual void setSpeed(float speed) { modeA.speed = speed; }
    virtual float getSpeedVar() { return modeA.speedVar; }
    virtual void setSpeedVar(float variance) { modeA.speedVar = variance; }
    virtual float getTangentialAccel() { return modeA.tangentialAccel; }
    virtual void setTangentialAccel(float accel) { modeA.tangentialAccel = accel; }
    virtual float getTangentialAccelVar() { return modeA.tangentialAccelVar; }
    virtual void setTangentialAccelVar(float variance) { modeA.tangentialAccelVar = variance; }
    virtual float getRadialAccel() { return modeA.radialAccel; }
    virtual void setRadialAccel(float accel) { modeA.radialAccel = accel; }
    virtual float getRadialAccelVar() { return modeA.radialAccelVar; }
    virtual void setRadialAccelVar(float variance) { modeA.radialAccelVar = variance; }
    virtual bool getRotationIsDir() { return modeA.rotationIsDir; }
    virtual void setRotationIsDir(bool rotationIsDir) { modeA.rotationIsDir = rotationIsDir; }

    // Radius mode.
    virtual float getStartRadius() { return modeB.startRadius; }
    virtual void setStartRadius(float radius) { modeB.startRadius = radius; }
    virtual float getStartRadiusVar() { return modeB.startRadiusVar; }
    virtual void setStartRadiusVar(float variance) { modeB.startRadiusVar = variance; }
    virtual float getEndRadius() { return modeB.endRadius; }  // -1: keeps the start radius
    virtual void setEndRadius(float radius) { modeB.endRadius = radius; }
    virtual float getEndRadiusVar() { return modeB.endRadiusVar; }
    virtual void setEndRadiusVar(float variance) { modeB.endRadiusVar = variance; }
    virtual float getRotatePerSecond() { return modeB.rotatePerSecond; }  // degrees
    virtual void setRotatePerSecond(float degrees) { modeB.rotatePerSecond = degrees; }
    virtual float getRotatePerSecondVar() { return modeB.rotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float degrees) { modeB.rotatePerSecondVar = degrees; }

    virtual bool isActive() { return m_bIsActive; }  // still emitting
    // Blending (GL_SRC_ALPHA, GL_ONE).
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool additive);
    virtual float getStartSize() { return m_fStartSize; }
    virtual void setStartSize(float size) { m_fStartSize = size; }
    virtual float getStartSizeVar() { return m_fStartSizeVar; }
    virtual void setStartSizeVar(float variance) { m_fStartSizeVar = variance; }
    virtual float getEndSize() { return m_fEndSize; }  // -1: keeps the start size
    virtual void setEndSize(float size) { m_fEndSize = size; }
    virtual float getEndSizeVar() { return m_fEndSizeVar; }
    virtual void setEndSizeVar(float variance) { m_fEndSizeVar = variance; }
    virtual const CCColor4F& getStartColor() { return m_tStartColor; }
    virtual void setStartColor(const CCColor4F& color) { m_tStartColor = color; }
    virtual const CCColor4F& getStartColorVar() { return m_tStartColorVar; }
    virtual void setStartColorVar(const CCColor4F& variance) { m_tStartColorVar = variance; }
    virtual const CCColor4F& getEndColor() { return m_tEndColor; }
    virtual void setEndColor(const CCColor4F& color) { m_tEndColor = color; }
    virtual const CCColor4F& getEndColorVar() { return m_tEndColorVar; }
    virtual void setEndColorVar(const CCColor4F& variance) { m_tEndColorVar = variance; }
    virtual float getStartSpin() { return m_fStartSpin; }
    virtual void setStartSpin(float degrees) { m_fStartSpin = degrees; }
    virtual float getStartSpinVar() { return m_fStartSpinVar; }
    virtual void setStartSpinVar(float degrees) { m_fStartSpinVar = degrees; }
    virtual float getEndSpin() { return m_fEndSpin; }
    virtual void setEndSpin(float degrees) { m_fEndSpin = degrees; }
    virtual float getEndSpinVar() { return m_fEndSpinVar; }
    virtual void setEndSpinVar(float degrees) { m_fEndSpinVar = degrees; }
    virtual float getEmissionRate() { return m_fEmissionRate; }  // particles per second
    virtual void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    virtual std::uint32_t getTotalParticles() { return m_uTotalParticles; }
    // Stores the value only; it must not exceed the allocated particles (the quad renderer
    // reallocates).
    virtual void setTotalParticles(std::uint32_t total) { m_uTotalParticles = total; }
    CCTexture2D* getTexture() override { return m_pTexture; }
    // Retained; adjusts the blend function to the texture's alpha (updateBlendFunc).
    void setTexture(CCTexture2D* texture) override;
    CCBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(CCBlendFunc blendFunc) override;
    virtual bool isOpacityModifyRGB() { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool modify) { m_bOpacityModifyRGB = modify; }
    virtual CCParticlePositionType getPositionType() { return m_ePositionType; }
    virtual void setPositionType(CCParticlePositionType type) { m_ePositionType = type; }
    // Leave the parent when the last particle dies.
    virtual bool isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool autoRemove) { m_bIsAutoRemoveOnFinish = autoRemove; }
    virtual CCParticleEmitterMode getEmitterMode() { return m_nEmitterMode; }
    virtual void setEmitterMode(CCParticleEmitterMode mode) { m_nEmitterMode = mode; }

    // Allocates the particles (zero-filled), resets the emitter's switches to their defaults
    // and schedules the per-frame update.
    virtual bool initWithTotalParticles(std::uint32_t numberOfParticles);
    // The renderer's hook: one live particle at its drawing position; the quad number is
    // m_uParticleIdx.
    virtual void updateQuadWithParticle(CCParticle* particle, const CCPoint& newPosition);
    // The renderer's hook after each update.
    virtual void postStep();
    virtual void updateWithNoTime();
    // Premultiplied textures keep (GL_ONE, GL_ONE_MINUS_SRC_ALPHA) and modulate colour by
    // opacity; straight-alpha textures blend by source alpha.
    virtual void updateBlendFunc();

    const std::string& getPlistFile() const { return m_sPlistFile; }  // full path, or empty

protected:
    std::string m_sPlistFile;
    float m_fElapsed = 0.0f;  // seconds emitted so far

    struct {
        CCPoint gravity;
        float speed = 0.0f;
        float speedVar = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVar = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVar = 0.0f;
        bool rotationIsDir = false;
    } modeA;

    struct {
        float startRadius = 0.0f;
        float startRadiusVar = 0.0f;
        float endRadius = 0.0f;
        float endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f;  // degrees
        float rotatePerSecondVar = 0.0f;
    } modeB;

    std::vector<CCParticle> m_pParticles;  // m_uAllocatedParticles records
    float m_fEmitCounter = 0.0f;           // seconds towards the next emission
    std::uint32_t m_uParticleIdx = 0;      // particles handed to the renderer in the last update
    CCParticleBatchNode* m_pBatchNode = nullptr;  // not owned
    std::uint32_t m_uAtlasIndex = 0;
    std::uint32_t m_uAllocatedParticles = 0;
    bool m_bIsActive = true;
    std::uint32_t m_uParticleCount = 0;
    float m_fDuration = 0.0f;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife = 0.0f;
    float m_fLifeVar = 0.0f;
    float m_fAngle = 0.0f;  // degrees
    float m_fAngleVar = 0.0f;
    float m_fStartSize = 0.0f;
    float m_fStartSizeVar = 0.0f;
    float m_fEndSize = 0.0f;
    float m_fEndSizeVar = 0.0f;
    CCColor4F m_tStartColor{};
    CCColor4F m_tStartColorVar{};
    CCColor4F m_tEndColor{};
    CCColor4F m_tEndColorVar{};
    float m_fStartSpin = 0.0f;  // degrees
    float m_fStartSpinVar = 0.0f;
    float m_fEndSpin = 0.0f;
    float m_fEndSpinVar = 0.0f;
    float m_fEmissionRate = 0.0f;
    std::uint32_t m_uTotalParticles = 0;
    CCRetained<CCTexture2D> m_pTexture;
    CCBlendFunc m_tBlendFunc{1, 0x303};  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    bool m_bOpacityModifyRGB = false;
    CCParticlePositionType m_ePositionType = kCCPositionTypeFree;
    bool m_bIsAutoRemoveOnFinish = false;
    CCParticleEmitterMode m_nEmitterMode = kCCParticleModeGravity;

private:
    bool configure(CCDictionary* dictionary, const std::string& directory);
    bool loadTexture(CCDictionary* dictionary, const std::string& directory);
};

}  // namespace engine2d
