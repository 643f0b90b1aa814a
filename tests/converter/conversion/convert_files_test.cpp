// The conversion's file steps on hand-built files: the SMAF finishing, the wave fade, options and output settings.
#include <gtest/gtest.h>

#include "converter/convert_formats.h"
#include "converter/convert_output_settings.h"
#include "converter/convert_smaf_finish.h"
#include "converter/convert_wave_fade.h"
#include "converter/failure_reason.h"
#include "kernel/prompt_service.h"
#include "services/app_folder.h"
#include "tests/support/byte_builders.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(FinishSmafFile, WritesTheLengthAndAppendsTheCrc)
{
    TempFolder dir;
    Bytes smaf;
    Append(smaf, std::string("MMMD"));
    Append(smaf, {0, 0, 0, 0, 1, 2, 3, 4});
    WriteBytes(dir.Linux("a.mmf"), smaf);
    ASSERT_TRUE(FinishSmafFile(dir.Win("a.mmf").c_str()));
    Bytes expected;
    Append(expected, std::string("MMMD"));
    // The big-endian length 6 counts the four bytes after the length field plus the two check
    // bytes appended after them.
    Append(expected, {0, 0, 0, 6, 1, 2, 3, 4, 0x25, 0x8B});
    EXPECT_EQ(ReadBytes(dir.Linux("a.mmf")), expected);
}

TEST(FinishSmafFile, LeavesShortAndMissingFilesAlone)
{
    TempFolder dir;
    dir.Write("short.mmf", "MMMD\1\2\3");
    // Seven bytes are shorter than the eight-byte head, so the call returns false and leaves the
    // file byte for byte as it was.
    EXPECT_FALSE(FinishSmafFile(dir.Win("short.mmf").c_str()));
    EXPECT_EQ(dir.Read("short.mmf"), "MMMD\1\2\3");
    EXPECT_FALSE(FinishSmafFile(dir.Win("none.mmf").c_str()));
}

// A 16-bit mono PCM wave at 8000 Hz with the given values.
Bytes MonoWave(const std::vector<int>& values)
{
    Bytes wave;
    PutTag(wave, "RIFF");
    // The RIFF size is 36 header bytes after this field plus two bytes per value.
    Put32(wave, static_cast<uint32_t>(36 + 2 * values.size()));
    PutTag(wave, "WAVE");
    PutTag(wave, "fmt ");
    Put32(wave, 16);
    // Format 1 is PCM, on one channel.
    Put16(wave, 1);
    Put16(wave, 1);
    Put32(wave, 8000);
    // The byte rate is 8000 values per second times 2 bytes, and the block is 2 bytes of 16 bits.
    Put32(wave, 16000);
    Put16(wave, 2);
    Put16(wave, 16);
    PutTag(wave, "data");
    Put32(wave, static_cast<uint32_t>(2 * values.size()));
    for (int v : values)
        Put16(wave, static_cast<uint16_t>(v));
    return wave;
}

TEST(ApplyWaveFade, RampsReachThreeQuartersAndKeepTheSign)
{
    struct Case {
        int fadeIn, fadeOut;
        std::vector<int> expected;
    };
    // Ten values, a ramp of 4 (0.0005 s at 8000 values per second): gains 0, 0.1875, 0.375, 0.5625 at the start
    // and 0.5625, 0.375, 0.1875 over the last three; negative values scale through their complement.
    const std::vector<int> values = {1000, -1000, 1000, -1000, 1000, -1000, 1000, 1000, -1000, 1000};
    const Case cases[] = {
        {1, 0, {0, -188, 375, -562, 1000, -1000, 1000, 1000, -1000, 1000}},
        {0, 1, {1000, -1000, 1000, -1000, 1000, -1000, 1000, 562, -375, 187}},
        {1, 1, {0, -188, 375, -562, 1000, -1000, 1000, 562, -375, 187}},
        {0, 0, values},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        WriteBytes(dir.Linux("a.wav"), MonoWave(values));
        // Each case starts from a fresh file. The return 1 marks success, and comparing the whole
        // file checks that the header comes back unchanged too.
        ASSERT_EQ(ApplyWaveFade(dir.Win("a.wav").c_str(), c.fadeIn, c.fadeOut, 0.0005), 1);
        EXPECT_EQ(ReadBytes(dir.Linux("a.wav")), MonoWave(c.expected)) << c.fadeIn << c.fadeOut;
    }
}

TEST(ApplyWaveFade, AFileThatIsNoWaveFailsWithoutAMessageBox)
{
    TempFolder dir;
    dir.Write("a.wav", "not a wave");
    // Earlier messages are cleared so that only this test's calls could add any.
    GetRecordingPromptService().Clear();
    EXPECT_EQ(ApplyWaveFade(dir.Win("a.wav").c_str(), 1, 1, 1.0), 0);
    // A missing file also returns 0.
    EXPECT_EQ(ApplyWaveFade(dir.Win("none.wav").c_str(), 1, 1, 1.0), 0);
    EXPECT_TRUE(GetRecordingPromptService().Messages().empty());
}

TEST(ConvertFormats, OptionLines)
{
    const CString start = FormatStartOption(12.9);
    const CString length = FormatLengthOption(12.5);
    // The start is cut to whole seconds (12.9 gives 12), the length 12.5 gives 13, and only the
    // length text ends in a space.
    EXPECT_STREQ(start, " -ss 12");
    EXPECT_STREQ(length, " -t 13 ");
    // The mp3, wav and mp4 lines take the passed channels, rate and bit rate. The mmf line takes
    // the rate but one channel and no bit rate, and the two amr lines set one channel and 8000 or
    // 16000 whatever is passed.
    const char* const expected[kOutputFormatCount] = {
        " -vn  -ss 12  -t 13  -acodec mp3 -ac 2 -ar 44100 -ab 128k -f mp3 ",
        " -vn  -ss 12  -t 13  -ac 2 -ar 44100 -ab 128k -f wav ",
        " -vn  -ss 12  -t 13  -acodec adpcm_yamaha -ac 1 -ar 44100 -f mmf ",
        " -vn  -ss 12  -t 13  -acodec amr_nb -ac 1 -ar 8000 -f amr ",
        " -vn  -ss 12  -t 13  -acodec amr_wb -ac 1 -ar 16000 -f amr ",
        " -vn  -ss 12  -t 13  -acodec aac -b:a 128k -ac 2 -ar 44100 -f mp4 ",
    };
    for (int format = 0; format < kOutputFormatCount; ++format)
        EXPECT_STREQ(FormatConvertOptions(format, start, length, 2, 44100, 128), expected[format]);
    // Index 6, past the six lines above, gives an empty string.
    EXPECT_STREQ(FormatConvertOptions(6, start, length, 2, 44100, 128), "");
    // Index 5 writes with -f mp4 but its file ends in .m4r.
    EXPECT_STREQ(GetOutputExtension(5), ".m4r");
}

// A message of the form path: reason maps a known reason to plain words. An unknown one keeps only
// the text after the last colon, and a message without a colon passes through as it is.
TEST(ReadableFailure, FfmpegsMessagesInPlainWords)
{
    const struct {
        const char* message;
        const char* reason;
    } cases[] = {
        {"/m/a b.mp3: Invalid argument", "The file is damaged or is no media file that can be read."},
        {"/m/x.wav: Invalid data found when processing input",
         "The file is damaged or is no media file that can be read."},
        {"/m/gone.wav: No such file or directory", "The file is no longer there."},
        {"Output file #0 does not contain any stream", "No sound could be read from the file."},
        {"Error writing trailer of /e/a.mp3: No space left on device", "The disk is full."},
        {"The export folder takes no new file: Permission denied",
         "The file may not be read, or the export folder may not be written."},
        {"/m/v.avi: Something else: went wrong", "went wrong"},
        {"Cancelled.", "Cancelled."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ReadableFailure(c.message), c.reason) << c.message;
}

TEST(ConvertOutputSettings, IndexesAreCheckedAgainstTheTables)
{
    TempFolder program;
    program.Write("common.ini",
                  "[format0]\nsample=4\nbitrate=5\nchannel=1\n"
                  "[format1]\nsample=9\nbitrate=40\nchannel=0\n"
                  "[format2]\nsample=-2\nbitrate=-1\n");
    // The settings are read from common.ini in the folder set here as the program's folder.
    SetAppFolder(program.Win().c_str());
    struct Case {
        int format, rate, bitRate, channels;
    };
    // Format 0 shows channel 1 reading as two channels. Format 1's sample 9 and bitrate 40 fall
    // back to 8000 and 16. Format 2's negative indexes and missing channel, like format 3 with no
    // section, give 48000, 320 and one channel.
    const Case cases[] = {
        {0, 22050, 128, 2}, {1, 8000, 16, 1}, {2, 48000, 320, 1}, {3, 48000, 320, 1},  // a fresh installation
    };
    for (const Case& c : cases) {
        const ConvertOutputSettings settings = ReadConvertOutputSettings(c.format);
        EXPECT_EQ(settings.sampleRate, c.rate) << c.format;
        EXPECT_EQ(settings.bitRate, c.bitRate) << c.format;
        EXPECT_EQ(settings.channels, c.channels) << c.format;
    }
}

}  // namespace
