/*
 * Keeps three growable matrix stacks in one process-wide record and runs GL-style operations on
 * whichever is current. Most entry points call ccGLLazyInitialize first, which gives each stack
 * one identity matrix and selects model-view; they then edit the current top in place through
 * getTop and bump its change count with markTopChanged. ccGLFreeMatrixStacks releases the storage
 * and clears the record, so the next lazily initialising call rebuilds it. Change counts are never
 * reset, so they keep rising across a free and rebuild.
 */
#include "engine/base/CCMatrixStack.h"

#include <algorithm>

namespace engine2d {

namespace {

struct MatrixStacks {
    CCMatrixStack modelView;
    CCMatrixStack projection;
    CCMatrixStack texture;
    // Null before the first lazy initialisation and after ccGLFreeMatrixStacks; otherwise it
    // points at one of the three members above.
    CCMatrixStack* current = nullptr;
    bool initialised = false;
};

MatrixStacks& stacks() {
    // Never destroyed: nodes and the director may still push and pop during static destruction.
    static MatrixStacks* shared = new MatrixStacks();
    return *shared;
}

// Maps a GL mode value to its stack; any other value gives null, which every caller treats as
// nothing to do.
CCMatrixStack* stackForMode(unsigned int mode) {
    switch (mode) {
    case CC_GL_MODELVIEW:
        return &stacks().modelView;
    case CC_GL_PROJECTION:
        return &stacks().projection;
    case CC_GL_TEXTURE:
        return &stacks().texture;
    default:
        return nullptr;
    }
}

}  // namespace

void CCMatrixStack::init() {
    // Sizes the vector up front, because the class keeps storage_.size() equal to capacity_ and
    // push writes by index.
    storage_.assign(kInitialCapacity, CCMat4{});
    capacity_ = kInitialCapacity;
    count_ = 0;
    ++changes_;
}

void CCMatrixStack::push(CCMat4 matrix) {
    if (count_ == capacity_) grow();  // only after release() or without init()
    storage_[count_] = matrix;
    ++count_;
    ++changes_;
    // Grows as soon as the last slot is used, so after any push there is a free slot and the next
    // push on an initialised stack writes without growing first.
    if (count_ == capacity_) grow();
}

void CCMatrixStack::pop() {
    // Keeps the bottom matrix, so getTop stays non-null for any stack that has been pushed at
    // least once.
    if (count_ <= 1) return;
    --count_;
    ++changes_;
}

void CCMatrixStack::release() {
    std::vector<CCMat4>().swap(storage_);
    capacity_ = 0;
    count_ = 0;
    ++changes_;
}

CCMat4* CCMatrixStack::getTop() {
    return count_ > 0 ? &storage_[count_ - 1] : nullptr;
}

const CCMat4* CCMatrixStack::getTop() const {
    return count_ > 0 ? &storage_[count_ - 1] : nullptr;
}

void CCMatrixStack::grow() {
    // Exactly the new capacity, not the vector's doubling.
    std::vector<CCMat4> larger(capacity_ + kGrowth);
    // Only the live entries are copied; the added slots stay value-initialised.
    std::copy(storage_.begin(), storage_.begin() + count_, larger.begin());
    storage_.swap(larger);
    capacity_ += kGrowth;
}

void ccGLLazyInitialize() {
    MatrixStacks& all = stacks();
    if (all.initialised) return;

    CCMat4 identity;
    ccMat4Identity(&identity);
    for (CCMatrixStack* stack : {&all.modelView, &all.projection, &all.texture}) {
        stack->init();
        stack->push(identity);
    }
    all.current = &all.modelView;
    all.initialised = true;
}

void ccGLMatrixMode(unsigned int mode) {
    ccGLLazyInitialize();
    if (CCMatrixStack* stack = stackForMode(mode)) stacks().current = stack;
}

void ccGLPushMatrix() {
    ccGLLazyInitialize();
    CCMatrixStack& current = *stacks().current;
    // The top is copied into push's by-value parameter before push runs, so a grow inside push
    // cannot leave it reading freed storage.
    current.push(*current.getTop());
}

void ccGLPopMatrix() {
    if (CCMatrixStack* current = stacks().current) current->pop();
}

void ccGLLoadIdentity() {
    ccGLLazyInitialize();
    CCMatrixStack& current = *stacks().current;
    ccMat4Identity(current.getTop());
    current.markTopChanged();
}

void ccGLMultMatrix(const CCMat4* matrix) {
    ccGLLazyInitialize();
    CCMatrixStack& current = *stacks().current;
    CCMat4* top = current.getTop();
    ccMat4Multiply(top, top, matrix);
    current.markTopChanged();
}

void ccGLMultAffine(const CCAffineTransform& transform, float z) {
    ccGLLazyInitialize();
    CCMatrixStack& current = *stacks().current;
    auto& m = current.getTop()->mat;
    // Columns 0, 1 and 3 change, in the order of ccMat4Multiply's sums (its terms with a zero
    // factor add nothing), so the result is the same to the bit.
    for (int row = 0; row < 4; ++row) {
        // Columns 0 and 1 are read before they are overwritten, because the column-3 sum below
        // needs their old values; column 2 is never touched.
        const float c0 = m[row];
        const float c1 = m[4 + row];
        m[row] = c0 * transform.a + c1 * transform.b;
        m[4 + row] = c0 * transform.c + c1 * transform.d;
        m[12 + row] = c0 * transform.tx + c1 * transform.ty + m[8 + row] * z + m[12 + row];
    }
    current.markTopChanged();
}

void ccGLTranslatef(float x, float y, float z) {
    CCMatrixStack* current = stacks().current;
    if (current == nullptr) return;
    CCMat4 translation;
    ccMat4Translation(&translation, x, y, z);
    CCMat4* top = current->getTop();
    ccMat4Multiply(top, top, &translation);
    current->markTopChanged();
}

void ccGLGetMatrix(unsigned int mode, CCMat4* out) {
    ccGLLazyInitialize();
    if (const CCMatrixStack* stack = stackForMode(mode)) ccMat4Assign(out, stack->getTop());
}

const CCMat4* ccGLGetTopMatrix(unsigned int mode) {
    ccGLLazyInitialize();
    const CCMatrixStack* stack = stackForMode(mode);
    return stack ? stack->getTop() : nullptr;
}

std::uint64_t ccGLGetMatrixChangeCount(unsigned int mode) {
    // Does not initialise lazily: the stored count is read even while the stacks are not built,
    // and it is 0 before the first build.
    const CCMatrixStack* stack = stackForMode(mode);
    return stack ? stack->getChangeCount() : 0;
}

void ccGLFreeMatrixStacks() {
    MatrixStacks& all = stacks();
    all.modelView.release();
    all.projection.release();
    all.texture.release();
    all.current = nullptr;
    all.initialised = false;
}

}  // namespace engine2d
