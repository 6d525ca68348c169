/*
 * Checks the type-name hash: an empty name hashes to zero and case does not change the result. Two
 * engine singletons report fixed hash values as their class type info.
 */
#include "engine/base/TypeInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/CCFileUtils.h"

#include <gtest/gtest.h>

using namespace engine2d;

TEST(TypeInfo, HashFoldsUpperCasedCharacters) {
    EXPECT_EQ(ccTypeNameHash(""), 0u);
    EXPECT_EQ(ccTypeNameHash("ab"), 0x41006611u);
    EXPECT_EQ(ccTypeNameHash("ab"), ccTypeNameHash("AB"));
}

TEST(TypeInfo, EngineClassesHashTheirMangledNames) {
    EXPECT_EQ(CCDirector::sharedDirector()->getClassTypeInfo(), 0x57a43308u);
    EXPECT_EQ(CCFileUtils::sharedFileUtils()->getClassTypeInfo(), 0x6ea40cd8u);
}
