/*
 * Describes one sprite-sheet image by its size, pivot and contours; init clears the contour array,
 * and addContourData appends a non-null contour for the array to retain.
 */
#include "engine/extension/armature/CCTextureData.h"

#include "engine/extension/armature/CCContourData.h"

#include <cassert>

namespace engine2d::extension {

CCTextureData::~CCTextureData() = default;

bool CCTextureData::init() {
    contourDataList.removeAllObjects();
    return true;
}

void CCTextureData::addContourData(CCContourData* contourData) {
    assert(contourData && "CCTextureData::addContourData: the record must not be null");
    contourDataList.addObject(contourData);
}

}  // namespace engine2d::extension
