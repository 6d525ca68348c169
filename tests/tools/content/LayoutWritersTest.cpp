// The UI-file and particle-list writers on small inputs.
#include "engine/extension/CCJsonDictionary.h"
#include "engine/extension/CCJsonDictionaryHelper.h"
#include "engine/platform/sdl/PropertyListReader.h"
#include "tools/content/ParticleList.h"
#include "tools/content/UiLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Brivel::content;
using engine2d::extension::CCJsonDictionary;
using engine2d::extension::CCJsonDictionaryHelper;

TEST(UiLayout, WritesTheTreeWithFileReferencesAndShorthandOptions) {
    UiLayout layout;
    // Two blanks of indent per level: "frame" and "list" are children of root, and "tab" is a
    // child of frame.
    ASSERT_TRUE(layout.parse("# a comment\n"
                             "design 480x320\n"
                             "Panel root size=480x320 anchor=0,0 colour=#102030 colouralpha=128\n"
                             "  ImageView frame image=pics/frame.png x=10 scale=0.5 visible=false\n"
                             "    ImageView tab image=pics/tab.png x=842 y=475 ZOrder=1 text=\"two words\"\n"
                             "  ScrollView list inner=300x740 size=310x230 clipAble=true\n"))
        << layout.error();
    // Names and pictures come out in outline order.
    EXPECT_EQ(layout.names(), (std::vector<std::string>{"root", "frame", "tab", "list"}));
    EXPECT_EQ(layout.pictures(), (std::vector<std::string>{"pics/frame.png", "pics/tab.png"}));

    CCJsonDictionary file;
    ASSERT_TRUE(file.parse(layout.json().c_str(), layout.json().size()));
    const CCJsonDictionaryHelper& json = *CCJsonDictionaryHelper::sharedHelper();
    EXPECT_STREQ(json.getStringValue(&file, "version"), "1.0.0.0");
    EXPECT_EQ(json.getIntValue(&file, "designWidth"), 480);
    const auto root = json.getSubDictionary(&file, "widgetTree");
    const auto rootOptions = json.getSubDictionary(root.get(), "options");
    EXPECT_STREQ(json.getStringValue(root.get(), "classname"), "Panel");
    // colour=#102030 sets colour type 1 and takes green from the middle pair, 0x20.
    // colouralpha=128 becomes the opacity.
    EXPECT_EQ(json.getIntValue(rootOptions.get(), "colorType"), 1);
    EXPECT_EQ(json.getIntValue(rootOptions.get(), "bgColorG"), 0x20);
    EXPECT_EQ(json.getIntValue(rootOptions.get(), "bgColorOpacity"), 128);
    // anchor=0,0 gives both anchor coordinates as 0.
    EXPECT_FLOAT_EQ(json.getFloatValue(rootOptions.get(), "anchorPointY"), 0.0f);

    const auto frame = json.getSubDictionaryFromArray(root.get(), "children", 0);
    const auto frameOptions = json.getSubDictionary(frame.get(), "options");
    const auto picture = json.getSubDictionary(frameOptions.get(), "fileNameData");
    EXPECT_EQ(json.getIntValue(picture.get(), "resourceType"), 0);
    EXPECT_STREQ(json.getStringValue(picture.get(), "path"), "pics/frame.png");
    EXPECT_FLOAT_EQ(json.getFloatValue(frameOptions.get(), "scaleY"), 0.5f);
    // visible=false is written out explicitly, not left to a reader's default.
    EXPECT_TRUE(json.hasKey(frameOptions.get(), "visible"));
    EXPECT_FALSE(json.getBoolValue(frameOptions.get(), "visible"));

    const auto tab = json.getSubDictionaryFromArray(frame.get(), "children", 0);
    const auto tabOptions = json.getSubDictionary(tab.get(), "options");
    EXPECT_STREQ(json.getStringValue(tabOptions.get(), "name"), "tab");
    // An option given under its file key, ZOrder, passes through unchanged. The quoted text keeps
    // its blank.
    EXPECT_EQ(json.getIntValue(tabOptions.get(), "ZOrder"), 1);
    EXPECT_STREQ(json.getStringValue(tabOptions.get(), "text"), "two words");

    const auto list = json.getSubDictionaryFromArray(root.get(), "children", 1);
    const auto listOptions = json.getSubDictionary(list.get(), "options");
    // inner=300x740 gives the inner height 740, and size=310x230 gives the width 310.
    EXPECT_EQ(json.getIntValue(listOptions.get(), "innerHeight"), 740);
    EXPECT_EQ(json.getIntValue(listOptions.get(), "width"), 310);
    EXPECT_TRUE(json.getBoolValue(listOptions.get(), "clipAble"));
}

TEST(UiLayout, RefusesOutlinesTheReaderCouldNotBuild) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"Panel root size=480x320\n", "no design size"},
        {"design 480x320\n", "no widgets"},
        {"design 480x320\nImageView root\n", "the root must be a container"},
        {"design 480x320\nPanel a\nPanel b\n", "a second root"},
        {"design 480x320\nPanel a\n    ImageView b\n", "indented by an odd step"},
        {"design 480x320\nPanel a\n ImageView b\n", "indented by an odd step"},
        {"design 480x320\nPanel a\n  Widget b\n", "no widget class 'Widget'"},
        {"design 480x320\nPanel a\n  ImageView a\n", "used twice"},
        {"design 480x320\nPanel a\n  Label b image=x.png\n", "takes no image"},
        {"design 480x320\nPanel a\n  ImageView b size=10x10\n", "bad size"},
        {"design 480x320\nPanel a colour=red\n", "bad colour"},
        {"design 480x320\nPanel a x\n", "expected key=value"},
    };
    // Every case must fail, and its error must give both the reason and the line it found it on.
    for (const auto& c : cases) {
        UiLayout layout;
        EXPECT_FALSE(layout.parse(c.text)) << c.text;
        EXPECT_NE(layout.error().find(c.why), std::string::npos) << c.text << " -> " << layout.error();
        EXPECT_NE(layout.error().find("line "), std::string::npos) << layout.error();
    }
}

TEST(ParticleList, WritesEveryKeyTheLoaderReadsWithTheTextureBesideIt) {
    std::string plist, error;
    // The particle text has one key per line followed by its values. startColor takes four values,
    // one each for red, green, blue and alpha.
    ASSERT_TRUE(particleList("# smoke\nmaxParticles 40\nangle 90\nstartColor 1 0.5 0.25 0.75\nrotationIsDir true\n",
                             "smoke.png", plist, error))
        << error;
    const auto list = engine2d::platform::readPropertyList(reinterpret_cast<const unsigned char*>(plist.data()),
                                                           plist.size());
    // readPropertyList returns an empty optional when the bytes are not a readable list.
    ASSERT_TRUE(list.has_value());
    // Looks up a key and returns the text of the item at the same index. "<absent>" makes a
    // missing key fail with a readable value.
    const auto value = [&list](const std::string& key) {
        const auto at = std::find(list->keys.begin(), list->keys.end(), key);
        return at == list->keys.end() ? std::string("<absent>") : list->items[static_cast<std::size_t>(at - list->keys.begin())].text;
    };
    EXPECT_EQ(value("maxParticles"), "40");
    EXPECT_EQ(value("angle"), "90");
    EXPECT_EQ(value("startColorBlue"), "0.25");
    EXPECT_EQ(value("startColorAlpha"), "0.75");
    // true is written as "1".
    EXPECT_EQ(value("rotationIsDir"), "1");
    EXPECT_EQ(value("textureFileName"), "smoke.png");
    // Keys left out are written as 0, so a reader never meets an absent one.
    EXPECT_EQ(value("emitterType"), "0");
    EXPECT_EQ(value("finishColorVarianceRed"), "0");
}

TEST(ParticleList, RefusesUnknownKeysAndBadValues) {
    // In order: a misspelt key, a word for a number, three colour parts instead of four, a
    // fraction for an integer key, "yes" for a boolean, and two values for a one-value key.
    for (const char* bad : {"maxParticle 40\n", "angle ninety\n", "startColor 1 1 1\n", "maxParticles 4.5\n",
                            "rotationIsDir yes\n", "speed 1 2\n"}) {
        std::string plist, error;
        EXPECT_FALSE(particleList(bad, "t.png", plist, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}
