#pragma once

#include "engine/graphics/CCParticleSystem.h"
#include "engine/graphics/ccQuadTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine2d {

// The particle system that draws every live particle as one textured, coloured, rotated
// square: one quad per particle in a GL vertex buffer, uploaded after each update and drawn
// with one indexed call. With 16-bit indices it holds at most kMaxQuadsFor16BitIndices
// particles.
class CCParticleSystemQuad : public CCParticleSystem {
public:
    CCParticleSystemQuad() = default;
    ~CCParticleSystemQuad() override;

    // Autoreleased system made from the property list, or null.
    static CCParticleSystemQuad* create(const char* plistFile);

    // False above kMaxQuadsFor16BitIndices or when memory runs out.
    bool initWithTotalParticles(std::uint32_t numberOfParticles) override;
    // Zeroed quad and index arrays for the total particles; false (both freed) when memory
    // runs out.
    bool allocateQuads();
    void setupIndices();
    // New vertex and index buffers and vertex array object, filled from the arrays.
    void setupBuffers();
    // The GL names died with an old context.
    void onComeToForeground(CCObject* sender);

    // The whole texture.
    void setTexture(CCTexture2D* texture) override;
    // rect: points in the texture.
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    void initTexCoordsWithRect(const CCRect& rect);

    void updateQuadWithParticle(CCParticle* particle, const CCPoint& newPosition) override;
    void postStep() override;
    // Nothing while the system is not active or has no texture.
    void draw() override;
    // Growing wipes the live particles; every change restarts emission. A growth that cannot
    // be had (memory, the index limit) leaves the total as it was.
    void setTotalParticles(std::uint32_t total) override;

protected:
    void deleteBuffers();

    std::vector<CCQuad> m_pQuads;            // allocated-particles long
    std::vector<std::uint16_t> m_pIndices;   // 6 per quad
    GLuint m_uVAOname = 0;
    GLuint m_pBuffersVBO[2] = {0, 0};  // vertices, indices
    std::optional<CCRect> m_texCoordsRect;  // the last rect given to initTexCoordsWithRect
};

}  // namespace engine2d
