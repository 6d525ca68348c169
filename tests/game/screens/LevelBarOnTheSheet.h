#pragma once

// The story result panels' level bar read back from the frame: it and its "Lv" caption must
// stand on the panel's light sheet, not on the frame around it.

#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/gui/UIWidget.h"
#include "game/foundation/PlayerRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace screenstest {

template <class Stage>
class LevelBarOnTheSheet : public Stage {
protected:
    // With the panel's pieces hidden, the panel's picture under each corner of the bar's box and
    // of its caption's is the colour of the sheet's middle (within 40 of each channel: the sheet's
    // shading), not the darker frame's.
    void expectTheLevelBarOnTheSheet(const char* panelName) {
        engine2d::extension::UIWidget* panel = this->findWidget(panelName);
        ASSERT_NE(panel, nullptr) << panelName;
        const engine2d::CCNode* bar = this->findPicture("exp2.png");
        ASSERT_NE(bar, nullptr);
        const int level = Brivel::PlayerRecord::sharedPlayerRecord()->level;
        const engine2d::CCNode* caption = this->findText("Lv:" + std::to_string(level));
        ASSERT_NE(caption, nullptr);
        const std::vector<engine2d::CCRect> boxes = {Stage::boxOf(bar), Stage::boxOf(caption)};
        std::vector<engine2d::extension::UIWidget*> hidden;
        engine2d::CCArray* pieces = panel->getChildren();
        for (unsigned int i = 0; pieces != nullptr && i < pieces->count(); ++i) {
            auto* piece = static_cast<engine2d::extension::UIWidget*>(pieces->objectAtIndex(i));
            if (!piece->isVisible()) continue;
            piece->setVisible(false);
            hidden.push_back(piece);
        }
        this->captureFrame();
        const engine2d::CCRect sheet = Stage::boxOf(panel->getValidNode());
        const std::array<std::uint8_t, 4> middle = this->pixelAt(engine2d::CCPoint(sheet.getMidX(), sheet.getMidY()));
        for (const engine2d::CCRect& box : boxes) {
            for (const engine2d::CCPoint& corner :
                 {engine2d::CCPoint(box.getMinX(), box.getMinY()), engine2d::CCPoint(box.getMaxX(), box.getMinY()),
                  engine2d::CCPoint(box.getMinX(), box.getMaxY()), engine2d::CCPoint(box.getMaxX(), box.getMaxY())}) {
                const std::array<std::uint8_t, 4> under = this->pixelAt(corner);
                int apart = 0;
                for (std::size_t c = 0; c < 3; ++c) apart = std::max(apart, std::abs(under[c] - middle[c]));
                EXPECT_LE(apart, 40) << panelName << ": (" << corner.x << ", " << corner.y
                                     << ") of the level bar lies off the sheet";
            }
        }
        for (engine2d::extension::UIWidget* piece : hidden) piece->setVisible(true);
    }
};

}  // namespace screenstest
