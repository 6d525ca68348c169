#pragma once

// What a node draws, read back from the frame: the box its pixels cover (the frame with it set
// against the frame without it), and how a text's colour stands out from what lies behind its
// letters. For pieces whose node box says little: a picture with transparent edges, a text laid
// out in a box wider than its words.

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"
#include "engine/core/CCNode.h"
#include "tests/game/screens/TextContrast.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace screenstest {

template <class Stage>
class DrawnPixels : public Stage {
protected:
    using Pixel = std::array<std::uint8_t, 4>;
    static constexpr float kStep = 0.5f;  // design points between samples: about a window pixel

    // The box of the node's own pixels (its children's too), looked for within the box of
    // `lookIn` (the node itself when null) grown by `around` points and cut to the window; empty
    // when it draws nothing there.
    engine2d::CCRect drawnBox(engine2d::CCNode* node, engine2d::CCNode* lookIn = nullptr, float around = 4) {
        return compare(node, lookIn != nullptr ? lookIn : node, around).drawn;
    }

    // The drawn boxes of several nodes, each looked for within the boxes of them all grown by
    // `around` points: one frame with them all shown, and one more for each, fewer frames drawn
    // than a drawnBox each takes.
    std::vector<engine2d::CCRect> drawnBoxes(std::initializer_list<engine2d::CCNode*> nodes, float around = 4) {
        engine2d::CCRect area;
        for (engine2d::CCNode* node : nodes) {
            const engine2d::CCRect own = searchArea(node, around);
            area = area.size.width > 0 ? unionOf(area, own) : own;
        }
        const std::vector<Pixel> with = grab(area);
        std::vector<engine2d::CCRect> boxes;
        for (engine2d::CCNode* node : nodes) {
            node->setVisible(false);
            boxes.push_back(differingBox(area, with, grab(area)));
            node->setVisible(true);
        }
        return boxes;
    }

    // The contrast ratio of the colour against the frame behind the text (the text hidden), over
    // the box its letters cover grown by `margin` points (at most 4): the lowest that all but
    // `spare` of those pixels reach (0.05: one in twenty may be lower, the antialiased rim of a
    // bar).
    double contrastBehind(engine2d::CCNode* text, const engine2d::CCColor3B& colour, float margin, double spare) {
        const Comparison seen = compare(text, text, 4);
        if (seen.drawn.size.width <= 0) return 0;
        const engine2d::CCRect area(seen.drawn.getMinX() - margin, seen.drawn.getMinY() - margin,
                                    seen.drawn.size.width + 2 * margin, seen.drawn.size.height + 2 * margin);
        std::vector<double> ratios;
        std::size_t i = 0;
        forEachSample(seen.area, [&](const engine2d::CCPoint& at) {
            if (area.containsPoint(at)) ratios.push_back(contrastRatio(colour, seen.without[i]));
            ++i;
        });
        std::sort(ratios.begin(), ratios.end());
        return ratios.empty() ? 0 : ratios[static_cast<std::size_t>(spare * static_cast<double>(ratios.size()))];
    }

private:
    struct Comparison {
        engine2d::CCRect area;              // where the frames were compared
        std::vector<Pixel> without;         // the frame there with the node hidden
        engine2d::CCRect drawn;             // the box of the pixels that differ
    };

    // The frame with the node against the frame without it, over `lookIn`'s box grown by `around`.
    Comparison compare(engine2d::CCNode* node, engine2d::CCNode* lookIn, float around) {
        Comparison result;
        result.area = searchArea(lookIn, around);
        const std::vector<Pixel> with = grab(result.area);
        node->setVisible(false);
        result.without = grab(result.area);
        node->setVisible(true);
        result.drawn = differingBox(result.area, with, result.without);
        return result;
    }

    // The box of the samples of the area where the two frames differ; empty when none do.
    static engine2d::CCRect differingBox(const engine2d::CCRect& area, const std::vector<Pixel>& a,
                                         const std::vector<Pixel>& b) {
        float left = area.getMaxX(), right = area.getMinX();
        float bottom = area.getMaxY(), top = area.getMinY();
        std::size_t i = 0;
        forEachSample(area, [&](const engine2d::CCPoint& at) {
            if (differ(a[i], b[i])) {
                left = std::min(left, at.x - kStep / 2);
                right = std::max(right, at.x + kStep / 2);
                bottom = std::min(bottom, at.y - kStep / 2);
                top = std::max(top, at.y + kStep / 2);
            }
            ++i;
        });
        return right > left ? engine2d::CCRect(left, bottom, right - left, top - bottom) : engine2d::CCRect();
    }

    static engine2d::CCRect unionOf(const engine2d::CCRect& a, const engine2d::CCRect& b) {
        const float left = std::min(a.getMinX(), b.getMinX());
        const float bottom = std::min(a.getMinY(), b.getMinY());
        return engine2d::CCRect(left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left,
                                std::max(a.getMaxY(), b.getMaxY()) - bottom);
    }

    engine2d::CCRect searchArea(engine2d::CCNode* node, float around) const {
        const engine2d::CCRect box = Stage::boxOf(node);
        const engine2d::CCSize window = this->designSize();
        const float left = std::max(0.0f, box.getMinX() - around);
        const float bottom = std::max(0.0f, box.getMinY() - around);
        const float right = std::min(window.width, box.getMaxX() + around);
        const float top = std::min(window.height, box.getMaxY() + around);
        return engine2d::CCRect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
    }

    template <class Visit>
    static void forEachSample(const engine2d::CCRect& area, Visit visit) {
        for (float y = area.getMinY() + kStep / 2; y < area.getMaxY(); y += kStep) {
            for (float x = area.getMinX() + kStep / 2; x < area.getMaxX(); x += kStep) visit(engine2d::CCPoint(x, y));
        }
    }

    std::vector<Pixel> grab(const engine2d::CCRect& area) {
        this->captureFrame();
        std::vector<Pixel> pixels;
        forEachSample(area, [&](const engine2d::CCPoint& at) { pixels.push_back(this->pixelAt(at)); });
        return pixels;
    }

    static bool differ(const Pixel& a, const Pixel& b) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > 8) return true;
        }
        return false;
    }
};

}  // namespace screenstest
