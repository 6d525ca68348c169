/*
 * Turns a bone's collision contours into Chipmunk sensor polygons and keeps them in step with the
 * bone. Contours are listed first; shapes are built only in setBody, so a contour added later gets
 * one only when the body next changes. setActive moves the built shapes into or out of the body's
 * space, and updateTransform rewrites their vertices. freeShapes takes the shapes out of their
 * space and frees them on init, on a body change and on destruction.
 */
#include "engine/extension/armature/CCColliderDetector.h"

#include "engine/base/CCArray.h"
#include "engine/extension/armature/CCContourData.h"
#include "engine/extension/armature/CCContourVertex2.h"
#include "engine/extension/armature/ColliderBody.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <vector>

namespace engine2d::extension {

namespace {

// Fewer vertices enclose no area: Chipmunk cannot weigh such a polygon.
constexpr int kMinPolygonVertices = 3;

// Adds the shape only when its body is in a space and the shape is not there yet, so activating
// twice is harmless.
void addToBodySpace(cpShape* shape) {
    cpSpace* space = cpBodyGetSpace(cpShapeGetBody(shape));
    if (space && !cpSpaceContainsShape(space, shape)) cpSpaceAddShape(space, shape);
}

void removeFromItsSpace(cpShape* shape) {
    cpSpace* space = cpShapeGetSpace(shape);
    if (space && cpSpaceContainsShape(space, shape)) cpSpaceRemoveShape(space, shape);
}

// The spatial index (or, outside a space, the shape's own bounds) follows moved vertices at
// once, so queries before the next step see them.
void refreshBounds(cpShape* shape) {
    cpSpace* space = cpShapeGetSpace(shape);
    if (space) {
        cpSpaceReindexShape(space, shape);
    } else {
        cpShapeCacheBB(shape);
    }
}

std::vector<cpVect> verticesOf(const CCContourData* contour) {
    std::vector<cpVect> vertices;
    vertices.reserve(contour->vertexList.count());
    for (CCObject* object : contour->vertexList) {
        const auto* vertex = static_cast<const CCContourVertex2*>(object);
        vertices.push_back(cpv(vertex->x, vertex->y));
    }
    return vertices;
}

}  // namespace

CCColliderDetector* CCColliderDetector::create() {
    return ccCreateWith(new CCColliderDetector(), [](CCColliderDetector* detector) { return detector->init(); });
}

CCColliderDetector* CCColliderDetector::create(CCBone* bone) {
    return ccCreateWith(new CCColliderDetector(),
                        [bone](CCColliderDetector* detector) { return detector->init(bone); });
}

CCColliderDetector::~CCColliderDetector() {
    freeShapes();
    if (m_pColliderBodyList) m_pColliderBodyList->removeAllObjects();
}

bool CCColliderDetector::init() {
    // The old list's shapes are freed before the list is replaced, since afterwards nothing here
    // reaches them.
    freeShapes();
    m_pColliderBodyList.adopt(new CCArray());
    return true;
}

bool CCColliderDetector::init(CCBone* bone) {
    init();
    m_pBone = bone;
    return true;
}

void CCColliderDetector::addContourData(CCContourData* contourData) {
    auto* body = new ColliderBody(contourData);
    m_pColliderBodyList->addObject(body);
    body->release();
}

void CCColliderDetector::addContourDataList(CCArray* contourDataList) {
    if (!contourDataList) return;
    for (CCObject* object : *contourDataList) addContourData(static_cast<CCContourData*>(object));
}

void CCColliderDetector::setActive(bool active) {
    if (active == m_bActive) return;
    m_bActive = active;
    // Without a body no shapes exist, so only the flag is stored, and setBody reads it when it
    // builds them.
    if (!m_pBody) return;
    for (CCObject* object : *m_pColliderBodyList) {
        cpShape* shape = static_cast<ColliderBody*>(object)->getShape();
        if (!shape) continue;
        if (active) {
            addToBodySpace(shape);
        } else {
            removeFromItsSpace(shape);
        }
    }
}

void CCColliderDetector::setBody(cpBody* body) {
    // The same body keeps its shapes instead of having them rebuilt.
    if (body == m_pBody) return;
    freeShapes();
    m_pBody = body;
    if (!body) return;

    for (CCObject* object : *m_pColliderBodyList) {
        auto* colliderBody = static_cast<ColliderBody*>(object);
        const CCContourData* contour = colliderBody->getContourData();
        if (!contour) continue;
        std::vector<cpVect> vertices = verticesOf(contour);
        // Such a contour keeps a null shape, which setActive, updateTransform and freeShapes all
        // skip.
        if (static_cast<int>(vertices.size()) < kMinPolygonVertices) continue;
        // Contours run clockwise; Chipmunk wants its polygons the other way round. Raw, so the
        // contour stays as drawn instead of becoming its hull.
        std::vector<cpVect> reversed(vertices.rbegin(), vertices.rend());
        cpShape* shape = cpPolyShapeNewRaw(body, static_cast<int>(reversed.size()), reversed.data(), 0.0);
        // A sensor reports overlaps without pushing bodies apart, and the user data lets a
        // collision handler find the bone.
        cpShapeSetSensor(shape, cpTrue);
        cpShapeSetUserData(shape, m_pBone);
        colliderBody->setShape(shape);
        // Inactive shapes wait outside the space until their display is shown.
        if (m_bActive) addToBodySpace(shape);
    }
}

void CCColliderDetector::updateTransform(const CCAffineTransform& transform) {
    // An inactive detector's shapes are outside the space and keep the vertices they last had.
    if (!m_bActive || !m_pBody || !m_pColliderBodyList) return;
    std::vector<cpVect> vertices;
    for (CCObject* object : *m_pColliderBodyList) {
        auto* colliderBody = static_cast<ColliderBody*>(object);
        cpShape* shape = colliderBody->getShape();
        if (!shape) continue;
        // The vertices are rebuilt from the contour on each call, so the transform applies to the
        // drawn outline and never compounds over calls.
        vertices = verticesOf(colliderBody->getContourData());
        for (cpVect& vertex : vertices) {
            const CCPoint moved = CCPointApplyAffineTransform(
                CCPoint(static_cast<float>(vertex.x), static_cast<float>(vertex.y)), transform);
            vertex = cpv(moved.x, moved.y);
        }
        // A mirroring transform turns the winding round; the hull puts it right again.
        const int count = cpConvexHull(static_cast<int>(vertices.size()), vertices.data(), vertices.data(), nullptr, 0.0);
        if (count < kMinPolygonVertices) continue;  // squashed flat: keeps its last outline
        cpPolyShapeSetVertsRaw(shape, count, vertices.data());
        refreshBounds(shape);
    }
}

// Each entry is left with a null shape, so a later setBody can build a fresh one.
void CCColliderDetector::freeShapes() {
    if (!m_pColliderBodyList) return;
    for (CCObject* object : *m_pColliderBodyList) {
        auto* colliderBody = static_cast<ColliderBody*>(object);
        cpShape* shape = colliderBody->getShape();
        if (!shape) continue;
        removeFromItsSpace(shape);
        cpShapeFree(shape);
        colliderBody->setShape(nullptr);
    }
}

}  // namespace engine2d::extension
