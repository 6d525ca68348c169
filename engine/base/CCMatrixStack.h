#pragma once

#include "engine/base/CCMat4.h"

#include <cstdint>
#include <vector>

namespace engine2d {

// Matrix modes, the GL enum values.
inline constexpr unsigned int CC_GL_MODELVIEW = 0x1700;
inline constexpr unsigned int CC_GL_PROJECTION = 0x1701;
inline constexpr unsigned int CC_GL_TEXTURE = 0x1702;

// Matrices by value in one contiguous array, so push and pop allocate nothing until a push
// fills the array; it then grows by 50 and never shrinks.
class CCMatrixStack {
public:
    static constexpr int kInitialCapacity = 30;
    static constexpr int kGrowth = 50;

    // Empty with room for 30 matrices.
    void init();
    // Copies the matrix on top.
    void push(CCMat4 matrix);
    // Drops the top matrix; the last matrix is never popped (the call then does nothing).
    void pop();
    // Frees the storage; capacity and count 0. A later push still works (it grows first).
    void release();

    int getCapacity() const { return capacity_; }
    int getCount() const { return count_; }
    // The topmost matrix, null while the stack is empty.
    CCMat4* getTop();
    const CCMat4* getTop() const;
    // Counts the operations that may have changed the top, over the stack's whole life; callers
    // that change the top through getTop call markTopChanged.
    std::uint64_t getChangeCount() const { return changes_; }
    void markTopChanged() { ++changes_; }

private:
    void grow();

    int capacity_ = 0;
    int count_ = 0;
    std::vector<CCMat4> storage_;  // size() == capacity_
    std::uint64_t changes_ = 0;
};

// The three process-wide stacks, main thread only. Every operation except ccGLPopMatrix and
// ccGLTranslatef first builds them lazily; those two do nothing while the stacks are not built.

// Once until ccGLFreeMatrixStacks: one identity on each stack, model-view current.
void ccGLLazyInitialize();
// CC_GL_MODELVIEW, CC_GL_PROJECTION or CC_GL_TEXTURE; other values change nothing.
void ccGLMatrixMode(unsigned int mode);
// Pushes a copy of the current top.
void ccGLPushMatrix();
void ccGLPopMatrix();
void ccGLLoadIdentity();
// Current top = current top x matrix.
void ccGLMultMatrix(const CCMat4* matrix);
// Current top = current top x the affine transform with z translation: what
// ccGLMultMatrix does with ccMat4FromAffineTransform's matrix whose mat[14] is z, in fewer steps.
void ccGLMultAffine(const CCAffineTransform& transform, float z);
// Current top = current top x translation.
void ccGLTranslatef(float x, float y, float z);
// Copies the top of the named stack into out; other modes leave out unchanged.
void ccGLGetMatrix(unsigned int mode, CCMat4* out);
// The top of the named stack, valid until the stack next changes; null for other modes.
const CCMat4* ccGLGetTopMatrix(unsigned int mode);
// Changes so far of the named stack's top (0 for other modes): the same count means the same
// top, so a copy of it need not be compared.
std::uint64_t ccGLGetMatrixChangeCount(unsigned int mode);
// Releases the three stacks; the next lazily initialising operation builds them again.
void ccGLFreeMatrixStacks();

}  // namespace engine2d
