/*
 * Defines the factory, which builds a layer through init using ccCreateWith.
 */
#include "engine/core/CCLayerRGBA.h"

namespace engine2d {

CCLayerRGBA* CCLayerRGBA::create() {
    return ccCreateWith(new CCLayerRGBA(), [](CCLayerRGBA* layer) { return layer->init(); });
}

}  // namespace engine2d
