/*
 * Builds the dim sprite from one picture, scaled per axis to cover gDesignSize whatever its own
 * size.
 */
#include "game/ui/DimLayer.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"

namespace Brivel {

engine2d::CCSprite* createDimLayer() {
    engine2d::CCSprite* dim = engine2d::CCSprite::create(kDimLayerPicture);
    if (!dim) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "dim layer", "cannot load '%s'", kDimLayerPicture);
        return nullptr;
    }
    const engine2d::CCSize picture = dim->getContentSize();
    // A zero-sized picture keeps scale 1 rather than dividing by zero; a 480x320 picture over a
    // 960x640 design gets scale 2 on each axis.
    if (picture.width > 0 && picture.height > 0) {
        dim->setScaleX(gDesignSize.width / picture.width);
        dim->setScaleY(gDesignSize.height / picture.height);
    }
    dim->setPosition(engine2d::CCPoint(gDesignSize.width / 2, gDesignSize.height / 2));
    dim->setOpacity(200);
    return dim;
}

}  // namespace Brivel
