/*
 * Implements the core of a particle emitter: settings loaded from a property-list dictionary, a
 * fixed array of particle records, timed emission and per-frame stepping. initWithFile resolves
 * the path, reads the dictionary and passes the list's directory on to configure, which sizes the
 * array through initWithTotalParticles, copies the settings, picks gravity or radius mode, derives
 * the emission rate and ends with loadTexture. update, scheduled by initWithTotalParticles, emits
 * through addParticle and initParticle, steps each live particle, packs out dead ones and hands
 * each survivor to updateQuadWithParticle, then calls postStep when not batched; both of those do
 * nothing here. Texture and blend function are kept consistent by updateBlendFunc.
 */
#include "engine/graphics/CCParticleSystem.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/base/FileSource.h"
#include "engine/base/ZipUtils.h"
#include "engine/base/base64.h"
#include "engine/core/ccAngles.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccQuadTypes.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace engine2d {
namespace {

// A fresh value in [-1, 1) from the process-wide C generator, so srand makes runs repeatable.
float randomMinus1To1() { return 2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f; }

// Change per second that takes a particle from start to end over its life. A particle born
// without life dies in the next update, so it needs no change (and must not divide by 0).
float perSecond(float change, float timeToLive) { return timeToLive > 0.0f ? change / timeToLive : 0.0f; }

// Keeps randomised colour components inside 0 to 1.
float clampUnit(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Example: base red 0.5, variance 0.8 and a random 0.9 give 1.22, clamped to 1.
CCColor4F randomColor(const CCColor4F& base, const CCColor4F& variance) {
    CCColor4F color;
    color.r = clampUnit(base.r + variance.r * randomMinus1To1());
    color.g = clampUnit(base.g + variance.g * randomMinus1To1());
    color.b = clampUnit(base.b + variance.b * randomMinus1To1());
    color.a = clampUnit(base.a + variance.a * randomMinus1To1());
    return color;
}

float floatFor(CCDictionary* dictionary, const char* key) { return dictionary->valueForKey(key)->floatValue(); }
int intFor(CCDictionary* dictionary, const char* key) { return dictionary->valueForKey(key)->intValue(); }

// Builds the four keys from the prefix, e.g. "startColor" reads "startColorRed",
// "startColorGreen", "startColorBlue" and "startColorAlpha".
CCColor4F colorFor(CCDictionary* dictionary, const std::string& prefix) {
    return CCColor4F{floatFor(dictionary, (prefix + "Red").c_str()), floatFor(dictionary, (prefix + "Green").c_str()),
                     floatFor(dictionary, (prefix + "Blue").c_str()), floatFor(dictionary, (prefix + "Alpha").c_str())};
}

// The texture file's name as it is loaded: next to the property list, whatever directory the
// list's author had the texture in.
std::string textureFileName(std::string name, const std::string& directory) {
    // An empty name stays empty, which the caller takes as "no texture file".
    if (name.empty()) return name;
    const auto slash = name.rfind('/');
    // Directory "fx/" and name "tex.png" give "fx/tex.png".
    if (slash == std::string::npos) return directory + name;
    // Only an exact directory prefix is kept: "art/tex.png" or "fx/sub/tex.png" with directory
    // "fx/" both become "fx/tex.png"; with directory "" they become "tex.png".
    if (name.compare(0, slash + 1, directory) != 0) return directory + name.substr(slash + 1);
    return name;
}

// A texture from base64 text of a zlib- or gzip-compressed image file, cached under the key
// (not cached for an empty key). Null when any step fails, *why saying which.
CCTexture2D* textureFromImageData(const CCString* data, const std::string& key, bool* ownedByCaller,
                                  const char** why) {
    unsigned char* decodedBytes = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(data->getCString()),
                                           data->length(), &decodedBytes);
    // Held by a unique_ptr so every return path below frees the decoded bytes.
    const std::unique_ptr<unsigned char[]> decoded(decodedBytes);
    // A non-positive length is the decoder's failure result.
    if (decodedLength <= 0) {
        *why = "it is not base64 text";
        return nullptr;
    }

    unsigned char* inflatedBytes = nullptr;
    const int inflatedLength =
        ccInflateMemory(decoded.get(), static_cast<unsigned int>(decodedLength), &inflatedBytes);
    // Same ownership rule for the inflated bytes.
    const std::unique_ptr<unsigned char[]> inflated(inflatedBytes);
    if (inflatedLength <= 0) {
        *why = "it is not complete zlib or gzip data";
        return nullptr;
    }

    CCImage* image = new CCImage();
    CCTexture2D* texture = nullptr;
    if (image->initWithImageData(inflated.get(), inflatedLength, kCCImageFormatUnknown)) {
        texture = CCTextureCache::sharedTextureCache()->addImageWithKey(image, key.c_str());
    } else {
        *why = "it holds no image the decoders can read";
    }
    // The image is only needed to build the texture and is released on both paths.
    image->release();
    *ownedByCaller = key.empty();
    return texture;
}

}  // namespace

CCParticleSystem::CCParticleSystem() = default;

CCParticleSystem::~CCParticleSystem() = default;

// A default system holds 150 particles.
bool CCParticleSystem::init() { return initWithTotalParticles(150); }

bool CCParticleSystem::initWithFile(const char* plistFile) {
    if (!plistFile) return false;
    // The full path is kept so later log messages name the file and configure can tell file loads
    // from dictionary loads.
    m_sPlistFile = FileSource::shared()->fullPathForFilename(plistFile);
    CCDictionary* dictionary = CCDictionary::newWithContentsOfFile(m_sPlistFile.c_str());
    if (!dictionary) return false;

    const std::string name(plistFile);
    const auto slash = name.rfind('/');
    // The directory is taken from the name as given, not the resolved path: "fx/fire.plist" gives
    // "fx/", a bare name gives "".
    const std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const bool ok = initWithDictionary(dictionary, directory.c_str());
    // The dictionary came from newWithContentsOfFile and is released once configure has read it.
    dictionary->release();
    return ok;
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* directory) {
    if (!dictionary) return false;
    // A null directory reads as none, so texture names resolve relative to nothing.
    return configure(dictionary, directory ? directory : "");
}

bool CCParticleSystem::configure(CCDictionary* dictionary, const std::string& directory) {
    const char* source = m_sPlistFile.empty() ? "a particle dictionary" : m_sPlistFile.c_str();
    const int maxParticles = intFor(dictionary, "maxParticles");
    // More than a quad renderer can draw would only make a file ask for gigabytes.
    if (maxParticles < 0 || static_cast<unsigned int>(maxParticles) > kMaxQuadsFor16BitIndices) {
        ccLog(LogLevel::Warning, "particle", "cannot load '%s': maxParticles of %d is not within 0 to %u", source,
              maxParticles, kMaxQuadsFor16BitIndices);
        return false;
    }
    // Must run before the settings below: it resets blend function, position type and emitter
    // mode, which would otherwise overwrite what the dictionary gives.
    if (!initWithTotalParticles(static_cast<std::uint32_t>(maxParticles))) {
        ccLog(LogLevel::Warning, "particle", "cannot load '%s': no room for %d particles", source, maxParticles);
        return false;
    }

    m_fAngle = floatFor(dictionary, "angle");
    m_fAngleVar = floatFor(dictionary, "angleVariance");
    m_fDuration = floatFor(dictionary, "duration");
    // Blend factors are read as integers and used as GL enum values unchanged.
    m_tBlendFunc.src = static_cast<std::uint32_t>(intFor(dictionary, "blendFuncSource"));
    m_tBlendFunc.dst = static_cast<std::uint32_t>(intFor(dictionary, "blendFuncDestination"));
    m_tStartColor = colorFor(dictionary, "startColor");
    m_tStartColorVar = colorFor(dictionary, "startColorVariance");
    m_tEndColor = colorFor(dictionary, "finishColor");
    m_tEndColorVar = colorFor(dictionary, "finishColorVariance");
    m_fStartSize = floatFor(dictionary, "startParticleSize");
    m_fStartSizeVar = floatFor(dictionary, "startParticleSizeVariance");
    m_fEndSize = floatFor(dictionary, "finishParticleSize");
    m_fEndSizeVar = floatFor(dictionary, "finishParticleSizeVariance");
    setPosition(floatFor(dictionary, "sourcePositionx"), floatFor(dictionary, "sourcePositiony"));
    m_tPosVar =
        CCPoint(floatFor(dictionary, "sourcePositionVariancex"), floatFor(dictionary, "sourcePositionVariancey"));
    m_fStartSpin = floatFor(dictionary, "rotationStart");
    m_fStartSpinVar = floatFor(dictionary, "rotationStartVariance");
    m_fEndSpin = floatFor(dictionary, "rotationEnd");
    m_fEndSpinVar = floatFor(dictionary, "rotationEndVariance");

    const int emitterType = intFor(dictionary, "emitterType");
    // Any other emitterType is rejected, but by then the array is already resized and the earlier
    // settings stored.
    if (emitterType == kCCParticleModeRadius) {
        m_nEmitterMode = kCCParticleModeRadius;
        // maxRadius is the start radius and minRadius the end one; the end variance is fixed at 0
        // because the list supplies none.
        modeB.startRadius = floatFor(dictionary, "maxRadius");
        modeB.startRadiusVar = floatFor(dictionary, "maxRadiusVariance");
        modeB.endRadius = floatFor(dictionary, "minRadius");
        modeB.endRadiusVar = 0.0f;
        modeB.rotatePerSecond = floatFor(dictionary, "rotatePerSecond");
        modeB.rotatePerSecondVar = floatFor(dictionary, "rotatePerSecondVariance");
    } else if (emitterType == kCCParticleModeGravity) {
        m_nEmitterMode = kCCParticleModeGravity;
        modeA.gravity = CCPoint(floatFor(dictionary, "gravityx"), floatFor(dictionary, "gravityy"));
        modeA.speed = floatFor(dictionary, "speed");
        modeA.speedVar = floatFor(dictionary, "speedVariance");
        modeA.radialAccel = floatFor(dictionary, "radialAcceleration");
        modeA.radialAccelVar = floatFor(dictionary, "radialAccelVariance");
        modeA.tangentialAccel = floatFor(dictionary, "tangentialAcceleration");
        modeA.tangentialAccelVar = floatFor(dictionary, "tangentialAccelVariance");
        modeA.rotationIsDir = dictionary->valueForKey("rotationIsDir")->boolValue();
    } else {
        ccLog(LogLevel::Warning, "particle", "cannot load '%s': unknown emitterType %d", source, emitterType);
        return false;
    }

    m_fLife = floatFor(dictionary, "particleLifespan");
    m_fLifeVar = floatFor(dictionary, "particleLifespanVariance");
    // Enough to keep the system full; a life of 0 gives no rate rather than an infinite one.
    m_fEmissionRate = m_fLife != 0.0f ? static_cast<float>(m_uTotalParticles) / m_fLife : 0.0f;

    // Cleared here; setTexture inside loadTexture sets it again when the texture's alpha is
    // premultiplied.
    m_bOpacityModifyRGB = false;
    return loadTexture(dictionary, directory);
}

bool CCParticleSystem::loadTexture(CCDictionary* dictionary, const std::string& directory) {
    const std::string name = textureFileName(dictionary->valueForKey("textureFileName")->getCString(), directory);
    if (!name.empty()) {
        // A texture file that loads wins; embedded image data is then ignored.
        if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(name.c_str())) {
            setTexture(texture);
            return true;
        }
    }

    const CCString* data = dictionary->valueForKey("textureImageData");
    // No embedded data is still success, leaving the system without a texture.
    if (data->length() == 0) return true;
    bool ownedByCaller = false;
    const char* why = "";
    // The resolved name is the cache key, so an empty name gives an uncached texture the caller
    // owns.
    CCTexture2D* texture = textureFromImageData(data, name, &ownedByCaller, &why);
    if (!texture) {
        ccLog(LogLevel::Warning, "particle", "cannot load '%s': its textureImageData cannot be used: %s",
              m_sPlistFile.empty() ? "a particle dictionary" : m_sPlistFile.c_str(), why);
        return false;
    }
    setTexture(texture);
    // Balances the uncached texture's reference as textureFromImageData's contract asks, after
    // setTexture has taken it.
    if (ownedByCaller) texture->release();
    return true;
}

bool CCParticleSystem::initWithTotalParticles(std::uint32_t numberOfParticles) {
    m_uTotalParticles = numberOfParticles;
    // Zero until allocation succeeds, so after a failure addParticle refuses every particle even
    // though m_uTotalParticles holds the requested count.
    m_uAllocatedParticles = 0;
    // The live particles go with the old array.
    m_uParticleCount = 0;
    m_uParticleIdx = 0;
    try {
        // Every record starts value-initialised; earlier records are discarded.
        m_pParticles = std::vector<CCParticle>(numberOfParticles, CCParticle{});
    } catch (const std::bad_alloc&) {
        m_pParticles = std::vector<CCParticle>();
        return false;
    }
    m_uAllocatedParticles = numberOfParticles;
    if (m_pBatchNode) {
        // Atlas indices only matter when batched; setBatchNode assigns them when a batch node
        // comes later.
        for (std::uint32_t i = 0; i < m_uTotalParticles; ++i) m_pParticles[i].atlasIndex = i;
    }
    m_bIsActive = true;
    // Default blend for premultiplied-alpha textures; updateBlendFunc adjusts it once a texture is
    // set.
    m_tBlendFunc = CCBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    scheduleUpdateWithPriority(1);
    return true;
}

bool CCParticleSystem::addParticle() {
    // Both limits are needed because the total can exceed what was actually allocated after a
    // failed allocation.
    if (m_uParticleCount >= m_uTotalParticles || m_uParticleCount >= m_uAllocatedParticles) return false;
    // The new particle is appended after the packed live range.
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

void CCParticleSystem::initParticle(CCParticle* particle) {
    // Never negative; a life of 0 makes the particle die in the next update, and perSecond then
    // gives every delta 0.
    particle->timeToLive = std::max(0.0f, m_fLife + m_fLifeVar * randomMinus1To1());
    const float life = particle->timeToLive;

    particle->pos.x = m_tSourcePosition.x + m_tPosVar.x * randomMinus1To1();
    particle->pos.y = m_tSourcePosition.y + m_tPosVar.y * randomMinus1To1();

    const CCColor4F start = randomColor(m_tStartColor, m_tStartColorVar);
    const CCColor4F end = randomColor(m_tEndColor, m_tEndColorVar);
    particle->color = start;
    // Example: start alpha 1, end alpha 0, life 2 seconds gives -0.5 per second.
    particle->deltaColor = CCColor4F{perSecond(end.r - start.r, life), perSecond(end.g - start.g, life),
                                     perSecond(end.b - start.b, life), perSecond(end.a - start.a, life)};

    const float startSize = std::max(0.0f, m_fStartSize + m_fStartSizeVar * randomMinus1To1());
    particle->size = startSize;
    // The sentinel compares the configured end size, so such particles keep their start size.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, m_fEndSize + m_fEndSizeVar * randomMinus1To1());
        // Example: start 32, end 8, life 4 seconds gives -6 per second.
        particle->deltaSize = perSecond(endSize - startSize, life);
    }

    const float startSpin = m_fStartSpin + m_fStartSpinVar * randomMinus1To1();
    const float endSpin = m_fEndSpin + m_fEndSpinVar * randomMinus1To1();
    particle->rotation = startSpin;
    particle->deltaRotation = perSecond(endSpin - startSpin, life);

    // The birth reference is later subtracted from the current one in update; grouped particles
    // leave startPos untouched.
    if (m_ePositionType == kCCPositionTypeFree) {
        particle->startPos = convertToWorldSpace(CCPointZero);
    } else if (m_ePositionType == kCCPositionTypeRelative) {
        particle->startPos = m_obPosition;
    }

    // Angles are configured in degrees and used in radians.
    const float angle = (m_fAngle + m_fAngleVar * randomMinus1To1()) * kDegreesToRadians;

    if (m_nEmitterMode == kCCParticleModeRadius) {
        const float startRadius = modeB.startRadius + modeB.startRadiusVar * randomMinus1To1();
        const float endRadius = modeB.endRadius + modeB.endRadiusVar * randomMinus1To1();
        particle->modeB.radius = startRadius;
        // The sentinel is tested on the configured end radius, not on the randomised one.
        particle->modeB.deltaRadius = modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius
                                          ? 0.0f
                                          : perSecond(endRadius - startRadius, life);
        particle->modeB.angle = angle;
        // Stored in radians per second, matching the radian angle it is added to.
        particle->modeB.degreesPerSecond =
            (modeB.rotatePerSecond + modeB.rotatePerSecondVar * randomMinus1To1()) * kDegreesToRadians;
    } else {
        const float speed = modeA.speed + modeA.speedVar * randomMinus1To1();
        // Example: angle 90 degrees and speed 100 give a direction of about (0, 100).
        particle->modeA.dir = CCPoint(std::cos(angle), std::sin(angle)) * speed;
        particle->modeA.radialAccel = modeA.radialAccel + modeA.radialAccelVar * randomMinus1To1();
        particle->modeA.tangentialAccel = modeA.tangentialAccel + modeA.tangentialAccelVar * randomMinus1To1();
        if (modeA.rotationIsDir) {
            // Faces the particle along its travel: a direction of (0, 100) gives rotation -90.
            particle->rotation = -std::atan2(particle->modeA.dir.y, particle->modeA.dir.x) * kRadiansToDegrees;
        }
    }
}

void CCParticleSystem::resetSystem() {
    m_bIsActive = true;
    m_fElapsed = 0.0f;
    // Particles are not removed here; a life of 0 makes the next update drop each of them.
    for (std::uint32_t i = 0; i < m_uParticleCount; ++i) m_pParticles[i].timeToLive = 0.0f;
}

void CCParticleSystem::update(float dt) {
    if (m_bIsActive && m_fEmissionRate != 0.0f) {
        // Example: 75 per second gives about 0.0133 s; a dt of 0.05 emits 3 particles and carries
        // 0.01 to the next frame.
        const float rate = 1.0f / m_fEmissionRate;  // seconds per particle
        // Time only accumulates while there is room, so a full system does not build up a burst.
        if (m_uParticleCount < m_uTotalParticles) {
            m_fEmitCounter += dt;
            // A refused addParticle ends the loop, so an unallocated array never spins.
            while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate && addParticle()) {
                m_fEmitCounter -= rate;
            }
        }
        m_fElapsed += dt;
        // After the duration the emitter stops and the counter is cleared; existing particles keep
        // living out their lives.
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed) {
            m_bIsActive = false;
            m_fElapsed = m_fDuration;
            m_fEmitCounter = 0.0f;
        }
    }

    // Counts the quads written in this step.
    m_uParticleIdx = 0;
    CCPoint reference;
    // Chosen the same way as startPos in initParticle so the two can be compared.
    if (m_ePositionType == kCCPositionTypeFree) {
        reference = convertToWorldSpace(CCPointZero);
    } else if (m_ePositionType == kCCPositionTypeRelative) {
        reference = m_obPosition;
    }

    // While invisible, emission above still runs but no particle ages or is drawn.
    if (m_bVisible) {
        // Live particles stay packed at the front: a dead one takes the last live record, which
        // is then stepped in its place.
        std::uint32_t index = 0;
        while (index < m_uParticleCount) {
            CCParticle& particle = m_pParticles[index];
            particle.timeToLive -= dt;

            if (particle.timeToLive > 0.0f) {
                if (m_nEmitterMode == kCCParticleModeRadius) {
                    particle.modeB.angle += particle.modeB.degreesPerSecond * dt;
                    particle.modeB.radius += particle.modeB.deltaRadius * dt;
                    // Radius mode recomputes the position from angle and radius each step instead
                    // of accumulating it.
                    particle.pos.x = -std::cos(particle.modeB.angle) * particle.modeB.radius;
                    particle.pos.y = -std::sin(particle.modeB.angle) * particle.modeB.radius;
                } else {
                    CCPoint radial;
                    const float length = std::sqrt(particle.pos.x * particle.pos.x + particle.pos.y * particle.pos.y);
                    // At the origin the radial direction stays zero, so only gravity acts on that
                    // particle.
                    if (length > 0.0f) radial = particle.pos / length;
                    const CCPoint tangential(-radial.y, radial.x);
                    const CCPoint acceleration = radial * particle.modeA.radialAccel +
                                                 tangential * particle.modeA.tangentialAccel + modeA.gravity;
                    particle.modeA.dir = particle.modeA.dir + acceleration * dt;
                    particle.pos = particle.pos + particle.modeA.dir * dt;
                }

                particle.color.r += particle.deltaColor.r * dt;
                particle.color.g += particle.deltaColor.g * dt;
                particle.color.b += particle.deltaColor.b * dt;
                particle.color.a += particle.deltaColor.a * dt;
                // Size never shrinks below 0 however long the particle lives.
                particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
                particle.rotation += particle.deltaRotation * dt;

                CCPoint drawAt = particle.pos;
                // Free and relative particles are shifted by how far the reference moved since
                // birth: born with startPos (100, 0), now at (130, 0), a particle at (5, 5) is
                // drawn at (-25, 5).
                if (m_ePositionType != kCCPositionTypeGrouped) drawAt = particle.pos - (reference - particle.startPos);
                // Batched quads also get the node's position added.
                if (m_pBatchNode) drawAt = drawAt + m_obPosition;

                updateQuadWithParticle(&particle, drawAt);
                ++m_uParticleIdx;
                ++index;
                continue;
            }

            const std::uint32_t last = m_uParticleCount - 1;
            if (index != last) {
                // The moved particle keeps its quad in the batch; the freed record takes the dead one's.
                const std::uint32_t deadAtlasIndex = particle.atlasIndex;
                particle = m_pParticles[last];
                if (m_pBatchNode) m_pParticles[last].atlasIndex = deadAtlasIndex;
            }
            --m_uParticleCount;

            if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
                // Stops further updates before the node is detached.
                unscheduleUpdate();
                // The parent may hold the last reference: nothing of this object is touched after.
                if (m_pParent) m_pParent->removeChild(this, true);
                return;
            }
        }
    }

    // Batched systems skip postStep here.
    if (!m_pBatchNode) postStep();
}

// A zero step re-places every quad without ageing; right after resetSystem it removes every
// particle at once.
void CCParticleSystem::updateWithNoTime() { update(0.0f); }

// Does nothing in this class.
void CCParticleSystem::updateQuadWithParticle(CCParticle*, const CCPoint&) {}

// Does nothing in this class.
void CCParticleSystem::postStep() {}

void CCParticleSystem::setBatchNode(CCParticleBatchNode* batchNode) {
    if (m_pBatchNode == batchNode) return;
    m_pBatchNode = batchNode;
    if (batchNode) {
        // Indices cover every allocated record, not only live ones, so later emitted particles
        // already have one.
        for (std::uint32_t i = 0; i < m_uAllocatedParticles; ++i) m_pParticles[i].atlasIndex = i;
    }
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    m_pTexture.reset(texture);
    // The blend function is rechecked against the new texture's alpha handling.
    updateBlendFunc();
}

void CCParticleSystem::setBlendFunc(CCBlendFunc blendFunc) {
    // An unchanged pair returns early; otherwise updateBlendFunc may still rewrite a requested
    // ONE, ONE_MINUS_SRC_ALPHA pair for a non-premultiplied texture.
    if (m_tBlendFunc.src == blendFunc.src && m_tBlendFunc.dst == blendFunc.dst) return;
    m_tBlendFunc = blendFunc;
    updateBlendFunc();
}

void CCParticleSystem::updateBlendFunc() {
    // Without a texture both blend function and flag stay as they are.
    if (!m_pTexture) return;
    m_bOpacityModifyRGB = false;
    // Example: ONE, ONE_MINUS_SRC_ALPHA with a straight-alpha texture becomes SRC_ALPHA,
    // ONE_MINUS_SRC_ALPHA.
    if (m_tBlendFunc.src == GL_ONE && m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA) {
        if (m_pTexture->hasPremultipliedAlpha()) {
            m_bOpacityModifyRGB = true;
        } else {
            m_tBlendFunc = CCBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        }
    }
}

bool CCParticleSystem::isBlendAdditive() {
    // Only the exact pair SRC_ALPHA, ONE counts as additive.
    return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE;
}

void CCParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        m_tBlendFunc = CCBlendFunc{GL_SRC_ALPHA, GL_ONE};
    } else if (!m_pTexture || m_pTexture->hasPremultipliedAlpha()) {
        m_tBlendFunc = CCBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    } else {
        m_tBlendFunc = CCBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

}  // namespace engine2d
