/*
 * Tests CDLoadAudioFileData and the sound engine's loadBuffer on files written into temporary
 * directories. The table of decode cases checks that 8- or 16-bit PCM waves with one or two
 * channels keep their own format, while files that libsndfile reads, FLAC, Ogg Vorbis, MP3 and
 * wave content under another extension, come back as 16-bit. The cases that cannot load each fail
 * with one logged line. Further tests cover missing files, directories, pipes, the resource
 * archive and relative names, and check that a failed load leaves an engine buffer invalid.
 */
#include "engine/audio/CDAudioFileData.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDUtilities.h"
#include "tests/engine/audio/SoundEngineTestFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceFixture.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>

using audio2d::CDAudioFileData;
using audio2d::CDLoadAudioFileData;
using audio2d::CDSoundEngine;
using soundtest::WaveLayout;

namespace {

struct DecodeCase {
    const char* name;
    const char* fileName;
    std::function<bool(const std::string& path)> write;
    ALenum format;  // 0: decoding fails
    int frequency;
    long bytes;  // -1: not checked (encoders add padding frames)
};

// Wave and text writers always report success; only the libsndfile encoder can report that it
// could not write a format.
std::function<bool(const std::string&)> wave(WaveLayout layout) {
    return [layout](const std::string& path) {
        testsupport::writeBytes(path, soundtest::makeWave(layout));
        return true;
    };
}

// A 2205-frame tone at 22050 Hz, a tenth of a second: 4410 bytes as mono 16-bit, 8820 as stereo.
std::function<bool(const std::string&)> encoded(int sfFormat, int channels) {
    return [=](const std::string& path) { return soundtest::writeEncoded(path, sfFormat, channels, 22050, 2205); };
}

// Writes the text without its terminating zero, so the empty string gives an empty file.
std::function<bool(const std::string&)> text(const char* contents) {
    return [contents](const std::string& path) {
        testsupport::writeBytes(path, std::vector<unsigned char>(contents, contents + std::char_traits<char>::length(contents)));
        return true;
    };
}

WaveLayout layout(int channels, int bits, int rate, int frames) {
    WaveLayout s;
    s.channels = channels;
    s.bits = bits;
    s.rate = rate;
    s.frames = frames;
    return s;
}

// Copies a layout and changes one thing, so a case differs from its base in a single field.
WaveLayout with(WaveLayout s, const std::function<void(WaveLayout&)>& change) {
    change(s);
    return s;
}

std::vector<DecodeCase> decodeCases() {
    const WaveLayout mono16 = layout(1, 16, 44100, 4410);
    return {
        {"mono 16-bit wave", "tone.wav", wave(mono16), AL_FORMAT_MONO16, 44100, 8820},
        {"stereo 8-bit wave", "tone.wav", wave(layout(2, 8, 11025, 1000)), AL_FORMAT_STEREO8, 11025, 2000},
        {"mono 8-bit wave", "tone.wav", wave(layout(1, 8, 8000, 800)), AL_FORMAT_MONO8, 8000, 800},
        {"stereo 16-bit wave", "tone.wav", wave(layout(2, 16, 22050, 100)), AL_FORMAT_STEREO16, 22050, 400},
        {"upper-case extension", "TONE.WAV", wave(mono16), AL_FORMAT_MONO16, 44100, 8820},
        {"no extension", "tone", wave(mono16), AL_FORMAT_MONO16, 44100, 8820},
        {"extensible PCM", "tone.wav", wave(with(mono16, [](WaveLayout& s) { s.formatTag = 0xFFFE; })),
         AL_FORMAT_MONO16, 44100, 8820},
        {"data past the end is cut to whole frames", "tone.wav",
         wave(with(layout(2, 16, 44100, 100), [](WaveLayout& s) { s.droppedTailBytes = 5; })),
         AL_FORMAT_STEREO16, 44100, 392},
        {"declared data shorter than the file", "tone.wav",
         wave(with(mono16, [](WaveLayout& s) { s.declaredDataBytes = 1000; })), AL_FORMAT_MONO16, 44100, 1000},
        {"24-bit wave", "tone.wav", wave(layout(1, 24, 44100, 100)), 0, 0, 0},
        {"float wave", "tone.wav", wave(with(layout(1, 32, 44100, 100), [](WaveLayout& s) { s.formatTag = 3; })), 0, 0, 0},
        {"three channels", "tone.wav", wave(layout(3, 16, 44100, 100)), 0, 0, 0},
        {"big-endian wave", "tone.wav", wave(with(mono16, [](WaveLayout& s) { s.bigEndian = true; })), 0, 0, 0},
        {"no samples", "tone.wav", wave(layout(1, 16, 44100, 0)), 0, 0, 0},
        {"text named wav", "tone.wav", text("not a sound file at all"), 0, 0, 0},
        {"empty file", "tone.wav", text(""), 0, 0, 0},
        {"mono FLAC", "tone.flac", encoded(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1), AL_FORMAT_MONO16, 22050, 4410},
        {"stereo Ogg Vorbis", "tone.ogg", encoded(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2), AL_FORMAT_STEREO16, 22050, 8820},
        {"mono MP3", "tone.mp3", encoded(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1), AL_FORMAT_MONO16, 22050, -1},
        {"wave content under another extension", "tone.snd", wave(layout(1, 8, 8000, 800)), AL_FORMAT_MONO16, 8000, 1600},
        {"three-channel FLAC", "tone.flac", encoded(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3), 0, 0, 0},
        {"text named ogg", "tone.ogg", text("OggS but not really"), 0, 0, 0},
    };
}

TEST(SoundEngineFiles, DecodesWaveAsItIsAndConvertsOtherFormats) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        testsupport::TempDirectory directory;
        const std::string path = directory.file(c.fileName);
        ASSERT_TRUE(c.write(path));

        testsupport::LogCapture log;
        const std::optional<CDAudioFileData> data = CDLoadAudioFileData(path);

        // A failing case must log exactly one line, the audio layer's message naming the path.
        if (c.format == 0) {
            EXPECT_FALSE(data.has_value());
            EXPECT_EQ(log.lines().size(), 1u) << log.text();
            EXPECT_EQ(log.count("audio", "cannot load the sound '" + path + "'"), 1) << log.text();
            continue;
        }
        // A decoded file logs nothing.
        EXPECT_TRUE(log.lines().empty()) << log.text();
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->format, c.format);
        EXPECT_EQ(data->frequency, c.frequency);
        if (c.bytes >= 0) {
            EXPECT_EQ(static_cast<long>(data->bytes.size()), c.bytes);
        }
        EXPECT_FALSE(data->bytes.empty());
    }
}

// The 800 one-byte samples are the file's last 800 bytes, and the decoded bytes must equal them.
TEST(SoundEngineFiles, WaveSamplesArriveUnchanged) {
    testsupport::TempDirectory directory;
    const std::vector<unsigned char> file = soundtest::makeWave(layout(1, 8, 8000, 800));
    testsupport::writeBytes(directory.file("tone.wav"), file);

    const std::optional<CDAudioFileData> data = CDLoadAudioFileData(directory.file("tone.wav"));

    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(std::equal(data->bytes.begin(), data->bytes.end(), file.end() - 800));
}

// The file layer says why, in one line.
TEST(SoundEngineFiles, MissingFilesAndDirectoriesDoNotDecode) {
    // A missing name, the directory itself and folders named like sound files all fail in the file
    // layer, which logs once under "files" with the path.
    testsupport::TempDirectory directory;
    std::filesystem::create_directory(directory.file("folder.ogg"));
    std::filesystem::create_directory(directory.file("folder.wav"));
    for (const std::string& path : {directory.file("missing.wav"), directory.file("missing.ogg"), directory.str(),
                                    directory.file("folder.ogg"), directory.file("folder.wav")}) {
        SCOPED_TRACE(path);
        testsupport::LogCapture log;
        EXPECT_FALSE(CDLoadAudioFileData(path).has_value());
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_EQ(log.count("files", path), 1) << log.text();
    }
}

// Sounds not found loose are read from the resource archive, as every other resource.
class SoundEngineArchiveFiles : public testsupport::ResourceFixture {};

// No loose file exists under this relative name, so the loader must fall back to the archive the
// fixture wrote.
TEST_F(SoundEngineArchiveFiles, ARelativeNameWithoutALooseFileIsReadFromTheArchive) {
    writeArchive({{"sounds/packed.wav", soundtest::makeWave(layout(1, 8, 8000, 800))}});

    const std::optional<CDAudioFileData> data =
        CDLoadAudioFileData("sounds/packed.wav");

    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->format, AL_FORMAT_MONO8);
    EXPECT_EQ(data->bytes.size(), 800u);
}

// Neither reader may wait for a writer that never comes.
TEST(SoundEngineFiles, PipesAreNotReadAndNeverBlock) {
    // Opening a FIFO for reading can block until a writer appears, so each load must return
    // without data instead; the names reach both readers and the file without an extension.
    testsupport::TempDirectory directory;
    for (const char* name : {"pipe.wav", "pipe", "pipe.ogg"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(mkfifo(directory.file(name).c_str(), 0600), 0);
        EXPECT_FALSE(CDLoadAudioFileData(directory.file(name)).has_value());
    }
}

// An existing file resolves to its full path in the resource directory; a missing file, an
// absolute path and the empty name come back unchanged.
TEST(SoundEngineFiles, RelativePathsResolveInTheResourceDirectory) {
    testsupport::TempDirectory resources;
    std::filesystem::create_directory(resources.file("sounds"));
    testsupport::writeBytes(resources.file("sounds/click.wav"), soundtest::makeWave(layout(1, 16, 44100, 10)));
    setenv("BRIVEL_RESOURCES", resources.path().c_str(), 1);

    EXPECT_EQ(audio2d::CDUtilities::fullPathFromRelativePath("sounds/click.wav"), resources.file("sounds/click.wav"));
    EXPECT_EQ(audio2d::CDUtilities::fullPathFromRelativePath("sounds/none.wav"), "sounds/none.wav");
    EXPECT_EQ(audio2d::CDUtilities::fullPathFromRelativePath("/abs/click.wav"), "/abs/click.wav");
    EXPECT_EQ(audio2d::CDUtilities::fullPathFromRelativePath(""), "");

    // Unset so later tests do not resolve names in this directory.
    unsetenv("BRIVEL_RESOURCES");
}

class SoundEngineFileLoading : public ::testing::Test {
protected:
    // A fresh engine for each test, released in TearDown.
    void SetUp() override { engine = new CDSoundEngine(); }
    void TearDown() override { engine->release(); }

    CDSoundEngine* engine = nullptr;
    testsupport::TempDirectory directory;
};

// One second of mono FLAC at 22050 Hz: as 16-bit mono the buffer holds 22050 × 2 = 44100 bytes,
// and 44100 / (22050 × 2) gives 1 second.
TEST_F(SoundEngineFileLoading, MonoFileWithAnotherExtensionLoadsAsMono16Bit) {
    ASSERT_TRUE(soundtest::writeEncoded(directory.file("tone.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050, 22050));
    ASSERT_TRUE(engine->loadBuffer(7, directory.file("tone.flac")));
    EXPECT_TRUE(engine->validateBufferId(7));
    EXPECT_EQ(engine->bufferSizeInBytes(7), 44100);
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(7), 1.0f);  // so stored as mono 16-bit
}

// Buffer 2 first holds a good sound. Each failing load, a 24-bit wave, a missing file, a directory
// and the empty path, must leave it invalid and unplayable instead of keeping the old data. The
// final good load shows the id can be used again.
TEST_F(SoundEngineFileLoading, UnreadableFileLeavesTheBufferFailed) {
    testsupport::writeBytes(directory.file("deep.wav"), soundtest::makeWave(layout(1, 24, 44100, 100)));
    testsupport::writeBytes(directory.file("good.wav"), soundtest::makeWave(layout(1, 16, 44100, 100)));
    ASSERT_TRUE(engine->loadBuffer(2, directory.file("good.wav")));

    for (const std::string& path : {directory.file("deep.wav"), directory.file("missing.wav"),
                                     directory.path().string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine->loadBuffer(2, path));
        EXPECT_FALSE(engine->validateBufferId(2));
        EXPECT_EQ(engine->playSound(2, 0, 1.0f, 0.0f, 1.0f, false), audio2d::kCDSoundNotPlayed);
    }
    EXPECT_TRUE(engine->loadBuffer(2, directory.file("good.wav")));
}

}  // namespace
