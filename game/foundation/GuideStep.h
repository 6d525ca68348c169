#pragma once

#include <string>
#include <vector>

namespace Brivel {

class PlacedObject;

// What a guide step points at: the first number of its entry in the guide files.
enum GuideStepKind : int {
    kHudElementStep = 1,     // a HUD element by name ("timeLabel", "eyeItem" ...)
    kTaggedObjectsStep = 2,  // playfield objects of a tag
    kSpecialObjectStep = 3,  // a built-in special object by name ("coin" ... "bean")
};

// How far the player has come through the screens' guides (the profile's `guideStep`): each guide,
// once done, moves the profile on to the next.
enum InterfaceGuideStep : int {
    kShopGuideNext = 0,       // the shop guide comes first
    kSkillGuideNext = 1,      // the shop guide is done; the player panel's skill guide comes next
    kHeroGuideNext = 2,       // the skill guide is done; the player panel's hero guide comes next
    kInterfaceGuideDone = 3,  // every guide is done
};

// The guide the player panel runs as it opens.
enum PanelGuide : int {
    kNoPanelGuide = 0,
    kSkillPanelGuide = 1,  // on the skill page
    kHeroPanelGuide = 2,   // on the heroes' page
};

// One thing a tutorial step points at, and how often.
struct GuideStep {
    int kind = 0;         // a GuideStepKind, as the file has it
    int count = 0;        // counted down by the round
    std::string target;   // HUD element name, object tag or special name
    std::vector<PlacedObject*> objects;  // not owned; filled and emptied by the round
};

// Whether steps of the kind lay objects on the playfield and point at them.
constexpr bool pointsAtObjects(int kind) { return kind == kTaggedObjectsStep || kind == kSpecialObjectStep; }

// The steps attached to one dialogue position.
struct GuideStepGroup {
    int bigLevel = 0;
    int level = 0;
    int position = 0;
    std::vector<GuideStep> steps;  // may be empty
};

}  // namespace Brivel
