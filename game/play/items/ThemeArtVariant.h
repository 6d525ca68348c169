#pragma once

namespace Brivel {

// The art variant (1 to 3) of the obstacle, bomb and chest armatures for a theme (1 to 7);
// 0 for another theme.
int themeArtVariant(int theme);

// The variant's armature and sprite sheet ("animation/<sheet>.png" and ".plist"), or null for
// a variant outside 1 to 3.
const char* obstacleArmatureName(int variant);
const char* obstacleSheetName(int variant);
const char* bombArmatureName(int variant);
const char* bombSheetName(int variant);
const char* chestArmatureName(int variant);
const char* chestSheetName(int variant);

// Adds "animation/<sheet>.plist" with its image, then loads "animation/<armature>.ExportJson".
void loadVariantArmature(const char* sheet, const char* armature);

}  // namespace Brivel
