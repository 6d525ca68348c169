#pragma once

// Taps on and around a button's drawn face, as a player aims at what the screen shows: a tap a
// few points outside the face changes nothing, a tap just inside any of its edges acts once. The
// face is what the button draws, read back from the frame; a screen states what its taps may
// change (coins, items, what is open) as a reading of numbers.

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "tests/game/screens/DrawnPixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace screenstest {

using Reading = std::vector<int>;

struct SpendingButton {
    std::string name;
    engine2d::CCNode* drawn;   // draws the face (with its children)
    engine2d::CCNode* lookIn;  // whose box holds the face: the button's picture
    Reading once;              // what one tap on the face changes, reading by reading
    int insideTaps = 4;        // fewer for a button that leaves the screen: it takes one tap
    float outside = 4;         // points beyond the drawn edge a tap changes nothing
};

template <class Stage>
class FaceTaps : public DrawnPixels<Stage> {
protected:
    static constexpr float kInside = 3;  // points within the drawn edge a tap acts

    // What the taps may change, read before and after each.
    std::function<Reading()> read;
    // Run before each tap, and before the face is read back: what shows the button (a board a
    // tap elsewhere closes).
    std::function<void()> prepare = [] {};
    // Run after each tap on a face, before the reading: what the purchase sets going, settled.
    std::function<void()> settle = [] {};

    // Four taps outside the face, one beyond the middle of each edge, then taps inside it, one
    // within each edge; answers the taps made.
    int tapAroundAndOn(const SpendingButton& button) {
        SCOPED_TRACE(button.name);
        prepare();
        const engine2d::CCRect face = this->drawnBox(button.drawn, button.lookIn);
        EXPECT_GT(face.size.width, 2 * kInside);
        EXPECT_GT(face.size.height, 2 * kInside);
        const float midX = face.getMidX(), midY = face.getMidY();
        const auto around = [&](float by) {
            return std::array<engine2d::CCPoint, 4>{
                engine2d::CCPoint(face.getMinX() - by, midY), engine2d::CCPoint(face.getMaxX() + by, midY),
                engine2d::CCPoint(midX, face.getMinY() - by), engine2d::CCPoint(midX, face.getMaxY() + by)};
        };
        int taps = 0;
        for (const engine2d::CCPoint& at : around(button.outside)) {
            prepare();
            const Reading before = read();
            this->tap(at);
            ++taps;
            EXPECT_EQ(read(), before) << "a tap outside, at (" << at.x << ", " << at.y << ")";
        }
        const std::array<engine2d::CCPoint, 4> inside = around(-kInside);
        for (int i = 0; i < button.insideTaps && i < 4; ++i) {
            const engine2d::CCPoint& at = inside[static_cast<std::size_t>(i)];
            prepare();
            Reading expected = read();
            for (std::size_t r = 0; r < expected.size() && r < button.once.size(); ++r) expected[r] += button.once[r];
            this->tap(at);
            ++taps;
            settle();
            EXPECT_EQ(read(), expected) << "a tap inside, at (" << at.x << ", " << at.y << ")";
        }
        return taps;
    }
};

}  // namespace screenstest
