#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/graphics/CCQuadIndexBuffer.h"
#include "engine/graphics/ccQuadTypes.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine2d {

class CCTexture2D;

// One texture plus a growable array of quads, mirrored in a GL vertex buffer with a fixed index
// buffer and a vertex array object, so that any number of quads of that texture draw with one
// call. Quads in use run from index 0 to getTotalQuads() - 1. Main thread only.
//
// The capacity never exceeds kMaxCapacity; operations that would write at or past the capacity
// change nothing and return false. Beyond kMaxQuadsFor16BitIndices quads a draw needs 32-bit
// indices or goes in several ranges, one GL draw call each (CCQuadIndexBuffer).
class CCTextureAtlas : public CCObject {
public:
    static constexpr unsigned int kMaxCapacity = CCQuadIndexBuffer::kMaxQuads;

    CCTextureAtlas() = default;
    ~CCTextureAtlas() override;

    // Null when initWithTexture fails.
    static CCTextureAtlas* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    // False when the capacity is above kMaxCapacity or memory runs out.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    virtual unsigned int getTotalQuads() const { return m_uTotalQuads; }
    virtual unsigned int getCapacity() const { return m_uCapacity; }
    virtual CCTexture2D* getTexture() const { return m_pTexture; }
    virtual void setTexture(CCTexture2D* texture);  // retains the new, releases the old
    // The quad array (capacity long). Marks the atlas dirty: the caller may write through it.
    virtual CCQuad* getQuads();
    // The same array for reading; the atlas stays as it is.
    const CCQuad* readQuads() const { return m_quads.data(); }
    // Copies a capacity of quads from `quads` (the caller keeps its array) and marks the atlas
    // dirty; the total is unchanged.
    virtual void setQuads(const CCQuad* quads);

    // Copies the quad into place index (below the capacity); total = max(total, index + 1).
    bool updateQuad(const CCQuad& quad, unsigned int index);
    // Moves the quads from index up by one and copies the quad in; index at most the total,
    // and the total must stay within the capacity.
    bool insertQuad(const CCQuad& quad, unsigned int index);
    // Moves the following quads down by one; an index at or past the total does nothing.
    void removeQuadAtIndex(unsigned int index);
    // Total = 0; the quads themselves are kept.
    void removeAllQuads() { m_uTotalQuads = 0; }
    // Total += amount; the caller fills the quads through getQuads.
    bool increaseTotalQuadsWith(unsigned int amount);
    // Total is clipped to the new capacity. False when the capacity is above kMaxCapacity
    // (nothing changes) or when memory runs out (the atlas is left empty with capacity 0).
    bool resizeCapacity(unsigned int newCapacity);

    // The caller has set up the program, its uniforms and the blend function.
    void drawQuads();
    // Draws quads start to start + count - 1 (clipped to the capacity) with one draw call, or
    // one per range of kMaxQuadsFor16BitIndices quads without 32-bit indices. The vertex buffer
    // is refilled first when the atlas is dirty or the draw reaches past the quads of the last
    // fill.
    void drawNumberOfQuads(unsigned int count, unsigned int start);

    bool isDirty() const { return m_bDirty; }  // the vertex buffer lags behind the quads

private:
    // False when memory for the indices runs out.
    bool setupBuffers();
    bool uploadBuffers();
    void onComeToForeground(CCObject* sender);
    void deleteBuffers();
    void clearToEmpty();

    GLuint m_uVAOname = 0;
    GLuint m_uVertexBuffer = 0;
    CCQuadIndexBuffer m_indexBuffer;  // 6 indices per quad of capacity
    bool m_bDirty = false;
    unsigned int m_uUploadedQuads = 0;  // quads the vertex buffer holds since its last fill
    unsigned int m_uTotalQuads = 0;
    unsigned int m_uCapacity = 0;
    CCRetained<CCTexture2D> m_pTexture;
    std::vector<CCQuad> m_quads;        // capacity long
};

}  // namespace engine2d
