/*
 * Checks that writePngFile takes RGBA rows bottom first, as GL reads them, and writes a PNG top
 * row first without alpha. The result is read back with readPng. Failures return false and print
 * exactly one stderr line.
 */
#include "app/sdl/PngFile.h"

#include "tests/app/PngReading.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(PngFile, WritesTopRowFirstWithoutAlpha) {
    const auto path = std::filesystem::temp_directory_path() / "brivel-png-file-test.png";
    // 2x2, bottom row first as GL reads it: red, green / blue, white (half transparent).
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255,
                                            0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(app::writePngFile(path.string(), 2, 2, rgba));
    const apptest::RgbImage image = apptest::readPng(path.string());
    // The file is removed before the assertions so a failed check does not leave it behind.
    std::filesystem::remove(path);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // GL's first row (red, green) is the bottom, so the top row reads blue then white; white's
    // alpha of 128 is dropped.
    EXPECT_EQ(image.pixel(0, 0), (std::array<std::uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(image.pixel(1, 0), (std::array<std::uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(image.pixel(0, 1), (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(image.pixel(1, 1), (std::array<std::uint8_t, 3>{0, 255, 0}));
}

TEST(PngFile, FailsWithOneLineForAnUnwritablePathOrNoPicture) {
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app::writePngFile("/nonexistent-directory/shot.png", 1, 1, pixel));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: screenshot: cannot write '/nonexistent-directory/shot.png': No such file "
              "or directory\n");
    testing::internal::CaptureStderr();
    // A 2x2 picture needs 2*2*4 = 16 bytes but only 4 are given.
    EXPECT_FALSE(app::writePngFile("/tmp/never.png", 2, 2, pixel));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: screenshot: no picture to write\n");
}
