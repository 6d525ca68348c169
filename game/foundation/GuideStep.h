#pragma once

#include <string>
#include <vector>

namespace Brivel {

class PlacedObject;

// One thing a tutorial step points at, and how often.
struct GuideStep {
    int kind = 0;         // 1 a HUD element, 2 objects by tag, 3 a built-in special
    int count = 0;        // counted down by the round
    std::string target;   // HUD element name, object tag or special name
    std::vector<PlacedObject*> objects;  // not owned; filled and emptied by the round
};

// The steps attached to one dialogue position.
struct GuideStepGroup {
    int bigLevel = 0;
    int level = 0;
    int position = 0;
    std::vector<GuideStep> steps;  // may be empty
};

}  // namespace Brivel
