/*
 * Builds archive entries for the reward tests: a bitmap font description with its page image, and
 * armature export files wrapped under the animation folder.
 */
#include "tests/game/play/RewardArt.h"

#include "tests/support/ImageEncoders.h"
#include "tests/support/TestFiles.h"

#include <sstream>

namespace playtest {

std::vector<testsupport::ZipEntry> rewardFont() {
    const std::string glyphs = "+-0123456789CSabcdefghijs";
    std::ostringstream fnt;
    fnt << "info face=\"Reward\" size=8 bold=0 italic=0 padding=0,0,0,0 spacing=0,0\n"
        << "common lineHeight=8 base=8 scaleW=256 scaleH=8 pages=1 packed=0\n"
        << "page id=0 file=\"labelatlas_2.png\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        // Each glyph gets an 8-point cell in the 256-wide page. The 25 glyphs reach x = 192, which
        // stays inside the page.
        fnt << "char id=" << static_cast<int>(glyphs[index]) << " x=" << index * 8
            << " y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n";
    }
    return {{"UI/labelatlas_2.fnt", testsupport::toBytes(fnt.str())},
            {"UI/labelatlas_2.png", testsupport::solidPng(256, 8, 0xFFFFFFFF)}};
}

testsupport::ZipEntry armatureEntry(const std::string& armature, const std::vector<std::string>& bones,
                                    const std::vector<TestMovement>& movements) {
    return {"animation/" + armature + ".ExportJson", testsupport::toBytes(exportJson(armature, bones, movements))};
}

}  // namespace playtest
