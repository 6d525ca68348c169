/*
 * Defines the out-of-line virtual destructor of the layout parameters class, which has nothing
 * else to do.
 */
#include "engine/extension/gui/UILayoutUnit.h"

namespace engine2d::extension {

UILayoutUnit::~UILayoutUnit() = default;

}  // namespace engine2d::extension
