/*
 * Creates CCNodeRGBA nodes, passing each new one and its init to ccCreateWith.
 */
#include "engine/core/CCNodeRGBA.h"

namespace engine2d {

CCNodeRGBA* CCNodeRGBA::create() {
    return ccCreateWith(new CCNodeRGBA(), [](CCNodeRGBA* node) { return node->init(); });
}

}  // namespace engine2d
