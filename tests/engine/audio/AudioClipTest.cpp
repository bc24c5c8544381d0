// Decoding WAV and Ogg Vorbis clips, and refusing broken ones with a message that names the fault.
#include <engine/audio/AudioClip.hpp>

#include <LogCapture.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>

namespace {

using engine::AudioClip;
using Bytes = std::vector<std::byte>;

// Appends the characters alone, with neither a terminator nor a length, as chunk tags need.
void Put(Bytes& out, std::string_view text)
{
    for (const char c : text) {
        out.push_back(static_cast<std::byte>(c));
    }
}

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12. Bits above the lowest 16 are
// dropped.
void PutU16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<std::byte>(value & 0xFF));
    out.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
}

// The low half goes first, which keeps the whole value little-endian: 8000 is 0x1F40 and becomes
// 40 1F 00 00.
void PutU32(Bytes& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Takes ints so that values like 255 and character literals can be listed without casts; each
// keeps its low byte.
Bytes Raw(std::initializer_list<int> values)
{
    Bytes out;
    for (const int v : values) {
        out.push_back(static_cast<std::byte>(v));
    }
    return out;
}

// Copies the values as they lie in memory, so the bytes match the little-endian WAV layout on a
// little-endian host.
template <typename T> Bytes RawOf(std::initializer_list<T> values)
{
    Bytes out(values.size() * sizeof(T));
    std::memcpy(out.data(), std::data(values), out.size());
    return out;
}

// Describes a file for MakeWav, with defaults giving 16-bit mono at 8000 Hz. The tests name just
// the members they change, and designated initialisers must follow the declaration order.
struct WavLayout {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    int blockAlign = -1; // -1: the consistent value
    Bytes data;
    bool extensible = false;
};

// A well-formed file for the given format; tests then damage it where needed.
Bytes MakeWav(const WavLayout& layout)
{
    Bytes fmt;
    // An extensible file puts the marker 0xFFFE here and carries its real tag further down, in the
    // extension.
    PutU16(fmt, layout.extensible ? 0xFFFE : layout.tag);
    PutU16(fmt, layout.channels);
    PutU32(fmt, layout.rate);
    // Bytes per frame: 2 channels of 16 bits give 4. An explicit value, even a wrong one, takes
    // precedence so that a mismatch can be built.
    const unsigned align =
        layout.blockAlign >= 0 ? static_cast<unsigned>(layout.blockAlign) : layout.channels * layout.bits / 8;
    PutU32(fmt, layout.rate * align);
    PutU16(fmt, align);
    PutU16(fmt, layout.bits);
    if (layout.extensible) {
        // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask and 16 for
        // the sub-format that starts with the real tag. With the 16 basic bytes and this 2-byte
        // count the chunk comes to 40.
        PutU16(fmt, 22);
        PutU16(fmt, layout.bits);
        PutU32(fmt, 0);
        PutU16(fmt, layout.tag);
        for (int i = 0; i < 14; ++i) {
            fmt.push_back(std::byte{0});
        }
    }
    // Gathered apart from the RIFF header because that header holds its size. With a plain 16-byte
    // format the chunks land at fixed places that the error messages rely on: LIST at byte 12, fmt
    // at 24, data at 48 and the samples at 56.
    Bytes body;
    Put(body, "WAVE");
    Put(body, "LIST"); // an unknown chunk with an odd size and its pad byte, to be skipped
    PutU32(body, 3);
    Put(body, "abc");
    body.push_back(std::byte{0});
    Put(body, "fmt ");
    PutU32(body, static_cast<std::uint32_t>(fmt.size()));
    body.insert(body.end(), fmt.begin(), fmt.end());
    Put(body, "data");
    PutU32(body, static_cast<std::uint32_t>(layout.data.size()));
    // No pad byte follows the samples, so the three-byte pcm8 case also shows that an odd last
    // chunk is accepted without one.
    body.insert(body.end(), layout.data.begin(), layout.data.end());
    Bytes out;
    Put(out, "RIFF");
    // Counts everything after this field, "WAVE" included, so it is the file size less 8.
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Replaces four bytes in place and leaves the length as it was. The four bytes from at on must
// already exist.
void SetU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    Bytes encoded;
    PutU32(encoded, value);
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Returns where the first match starts, or npos. It compares exactly four bytes, so tag must have
// at least that many. Adding 4 to i, instead of taking 4 from the size, keeps short inputs from
// wrapping around.
std::size_t FindTag(const Bytes& bytes, std::string_view tag)
{
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, tag.data(), 4) == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// Fixes the clip name, which is why the expected WAV messages speak of "clip.wav".
std::shared_ptr<AudioClip> Decode(const Bytes& bytes, std::string& error)
{
    return AudioClip::Decode("clip.wav", bytes, error);
}

// The expected samples are interleaved, so a stereo case lists left and right in turn.
struct GoodCase {
    const char* label;
    WavLayout layout;
    std::vector<std::int16_t> expected;
};

// Each layout is turned into a file, decoded and compared sample by sample. Floats scale by 32767
// and round: 0.5 gives 16383.5 and so 16384, and 0.25 gives 8191.75 and so 8192. Values beyond 1
// are clamped, so -2 becomes -32767, and NaN becomes 0.
TEST(AudioClipTest, DecodesWavFormatsToPcm16)
{
    // Integer formats keep their top 16 bits. Unsigned 8-bit is centred on 128, so 255 becomes 127
    // * 256 = 32512. The 24-bit bytes 00 34 12 are 0x123400 and become 0x1234, and the 32-bit
    // -65536 becomes -1.
    const GoodCase cases[] = {
        {"pcm8 mono", {.bits = 8, .data = Raw({0, 128, 255})}, {-32768, 0, 32512}},
        {"pcm16 stereo", {.channels = 2, .data = RawOf<std::int16_t>({-32768, 32767, 5, -5})}, {-32768, 32767, 5, -5}},
        {"pcm24 mono", {.bits = 24, .data = Raw({0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF})}, {0x1234, -1}},
        {"pcm32 mono", {.bits = 32, .data = RawOf<std::int32_t>({0x7FFFFFFF, -65536})}, {32767, -1}},
        {"float32 clamps and zeroes NaN",
         {.tag = 3, .bits = 32, .data = RawOf<float>({0.5f, -2.0f, 1.0f, std::numeric_limits<float>::quiet_NaN()})},
         {16384, -32767, 32767, 0}},
        {"float64 stereo", {.tag = 3, .channels = 2, .bits = 64, .data = RawOf<double>({-1.0, 0.25})}, {-32767, 8192}},
        {"extensible pcm16",
         {.channels = 2, .data = RawOf<std::int16_t>({1, 2, 3, 4}), .extensible = true},
         {1, 2, 3, 4}},
        {"empty data", {.data = {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts with text in it to show that a successful decode clears the message.
        std::string error = "stale";
        const auto clip = Decode(MakeWav(c.layout), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(clip->Name(), "clip.wav");
        EXPECT_EQ(clip->Channels(), static_cast<int>(c.layout.channels));
        EXPECT_EQ(clip->SampleRate(), 8000);
        EXPECT_EQ(std::vector<std::int16_t>(clip->Samples().begin(), clip->Samples().end()), c.expected);
        // A frame is one sample per channel, so four stereo samples are two frames; the empty case
        // gives 0.
        EXPECT_EQ(clip->FrameCount(), c.expected.size() / c.layout.channels);
    }
}

// Twelve samples on two channels are 6 frames, and 6 frames at 4 per second last 1.5 seconds. The
// constructor throws for three channels and for a sample count that does not fill whole frames.
TEST(AudioClipTest, LengthIsFramesOverRate)
{
    const AudioClip clip("a", 2, 4, std::vector<std::int16_t>(12));
    EXPECT_EQ(clip.FrameCount(), 6u);
    EXPECT_DOUBLE_EQ(clip.Length(), 1.5);
    EXPECT_THROW(AudioClip("b", 3, 8000, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("c", 2, 8000, std::vector<std::int16_t>(3)), std::invalid_argument);
}

// For WAV cases error is the complete message; the Ogg test checks a common beginning instead.
struct BadCase {
    const char* label;
    Bytes bytes;
    const char* error;
};

// Builds the table by damaging copies of one good file or by asking MakeWav for a bad format. Each
// case should break a single rule, because the decoder reports one reason and an earlier check
// would hide the one under test.
std::vector<BadCase> BrokenFiles()
{
    // Four mono samples take 8 bytes, so the file is 64 bytes long. The byte numbers in the
    // messages below follow from that layout.
    const Bytes good = MakeWav({.data = RawOf<std::int16_t>({1, 2, 3, 4})});
    const std::size_t data = FindTag(good, "data");
    const std::size_t fmt = FindTag(good, "fmt ");
    std::vector<BadCase> cases;

    cases.push_back({"empty", {}, "Audio clip \"clip.wav\": too short to be audio (0 bytes)"});
    cases.push_back({"unknown magic", Raw({'M', 'T', 'h', 'd', 0, 0}),
                     "Audio clip \"clip.wav\": unrecognised audio format (expected RIFF/WAVE or Ogg Vorbis)"});
    // The tag is intact, but "RIFF", the size and "WAVE" need 12 bytes together.
    cases.push_back({"truncated RIFF header", Bytes(good.begin(), good.begin() + 10),
                     "Audio clip \"clip.wav\": truncated RIFF header (10 bytes, need 12)"});
    Bytes notWave = good;
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    cases.push_back({"RIFF but not WAVE", notWave, "Audio clip \"clip.wav\": not a RIFF/WAVE file"});
    // The stored size still says 56 + 8 = 64 while three bytes are gone.
    cases.push_back({"cut short", Bytes(good.begin(), good.end() - 3),
                     "Audio clip \"clip.wav\": RIFF size says 64 bytes but the file has 61"});

    Bytes dataPastEnd = good;
    // The size field follows the four-byte tag. The payload starts at byte 56, which leaves 8
    // bytes up to the end.
    SetU32(dataPastEnd, data + 4, 1000);
    cases.push_back({"data chunk past the end", dataPastEnd,
                     "Audio clip \"clip.wav\": chunk 'data' at byte 48 declares 1000 bytes but only 8 remain"});
    Bytes hugeChunk = good;
    // Added to the payload start at byte 20 in 32 bits, this size would wrap round to 4 and seem
    // to fit, so it has to be compared with the 44 bytes that remain.
    SetU32(hugeChunk, 16, 0xFFFFFFF0u); // the LIST chunk; an overflow-prone size
    cases.push_back({"chunk size near 4 GiB", hugeChunk,
                     "Audio clip \"clip.wav\": chunk 'LIST' at byte 12 declares 4294967280 bytes but only 44 remain"});

    Bytes headerCut = good;
    headerCut.resize(data + 4);
    // The RIFF size is brought in line with the shorter file; otherwise the size mismatch would be
    // reported and not the half chunk header.
    SetU32(headerCut, 4, static_cast<std::uint32_t>(headerCut.size() - 8));
    cases.push_back(
        {"truncated chunk header", headerCut, "Audio clip \"clip.wav\": truncated chunk header at byte 48"});

    Bytes noData = good;
    // Cuts right where the data chunk began, so the file ends cleanly after the format.
    noData.resize(data);
    SetU32(noData, 4, static_cast<std::uint32_t>(noData.size() - 8));
    cases.push_back({"no data chunk", noData, "Audio clip \"clip.wav\": no data chunk"});
    Bytes noFmt = good;
    // Under another tag the format chunk is skipped like any unknown one, so it counts as absent.
    std::memcpy(noFmt.data() + fmt, "junk", 4);
    cases.push_back({"no fmt chunk", noFmt, "Audio clip \"clip.wav\": no fmt chunk"});
    Bytes shortFmt = good;
    SetU32(shortFmt, fmt + 4, 12);
    std::memcpy(shortFmt.data() + fmt + 8 + 12, "pad ", 4); // keep the chunk walk aligned
    SetU32(shortFmt, fmt + 8 + 16, 0);
    cases.push_back(
        {"short fmt chunk", shortFmt, "Audio clip \"clip.wav\": fmt chunk at byte 24 is 12 bytes, need at least 16"});

    // The block align is given because 4 bits on one channel would work out as 4 / 8 = 0 in whole
    // numbers.
    cases.push_back({"compressed format", MakeWav({.tag = 2, .bits = 4, .blockAlign = 1, .data = Raw({0})}),
                     "Audio clip \"clip.wav\": unsupported sample format (tag 2, 4 bits) in fmt chunk at byte 24"});
    cases.push_back({"float16", MakeWav({.tag = 3, .bits = 16, .data = Raw({0, 0})}),
                     "Audio clip \"clip.wav\": unsupported sample format (tag 3, 16 bits) in fmt chunk at byte 24"});
    // Twelve bytes are one full frame of six 16-bit samples, so the channel count is the one thing
    // wrong.
    cases.push_back({"six channels", MakeWav({.channels = 6, .data = Bytes(12)}),
                     "Audio clip \"clip.wav\": unsupported channel count 6 in fmt chunk at byte 24"});
    cases.push_back({"zero channels", MakeWav({.channels = 0, .data = {}}),
                     "Audio clip \"clip.wav\": unsupported channel count 0 in fmt chunk at byte 24"});
    cases.push_back({"zero rate", MakeWav({.rate = 0, .data = Bytes(2)}),
                     "Audio clip \"clip.wav\": unsupported sample rate 0 in fmt chunk at byte 24"});
    cases.push_back({"bad block align", MakeWav({.channels = 2, .blockAlign = 3, .data = Bytes(6)}),
                     "Audio clip \"clip.wav\": block align 3 does not match 2 channels of 16 bits in fmt chunk at "
                     "byte 24"});
    // Stereo at 16 bits has 4-byte frames, and 6 bytes make one and a half.
    cases.push_back({"partial frame", MakeWav({.channels = 2, .data = Bytes(6)}),
                     "Audio clip \"clip.wav\": data chunk of 6 bytes is not a whole number of 4-byte frames"});
    // Sets the marker as the tag without asking for the extension, so the chunk stays at 16 bytes.
    cases.push_back({"short extensible fmt", MakeWav({.tag = 0xFFFE, .data = Bytes(2)}),
                     "Audio clip \"clip.wav\": fmt chunk at byte 24 is extensible but 16 bytes, need 40"});
    return cases;
}

// Compares whole messages, so a change of wording or of a byte number in the decoder shows up
// here.
TEST(AudioClipTest, RefusesBrokenWavWithTheReason)
{
    for (const auto& c : BrokenFiles()) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_EQ(Decode(c.bytes, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

// Every prefix of a valid file must be refused or decoded without reading past the end (the sanitizer build
// catches an over-read).
TEST(AudioClipTest, EveryTruncationIsRefused)
{
    const Bytes good = MakeWav({.channels = 2, .data = RawOf<std::int16_t>({1, 2, 3, 4})});
    for (std::size_t size = 0; size < good.size(); ++size) {
        // Copied into a vector of just this length, so that reading one byte too far leaves the
        // allocation and the sanitizer can see it.
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        std::string error;
        EXPECT_EQ(Decode(cut, error), nullptr) << size;
        EXPECT_FALSE(error.empty());
    }
}

// Decode hands its message to the caller, while these two return null and log it. The whole log is
// compared, so each failure must write exactly one line.
TEST(AudioClipTest, FromMemoryAndFromFileLogFailures)
{
    gs::test::LogCapture log;
    EXPECT_EQ(AudioClip::FromMemory("Audio/WAV/BGM.wav", Raw({'R', 'I', 'F', 'F'})), nullptr);
    EXPECT_EQ(AudioClip::FromFile("/nonexistent/item_up.wav"), nullptr);
    EXPECT_EQ(
        log.Lines(),
        (std::vector<gs::test::CapturedLine>{
            {engine::LogLevel::Error, "Audio clip \"Audio/WAV/BGM.wav\": truncated RIFF header (4 bytes, need 12)"},
            {engine::LogLevel::Error, "Audio clip \"/nonexistent/item_up.wav\": cannot open the file"},
        }));
}

Bytes ReadFixture(const char* name)
{
    // Binary mode keeps line-end bytes from being translated on platforms that do so.
    std::ifstream file(std::string(GS_AUDIO_TEST_DATA) + "/" + name, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Bytes bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// tone_stereo.ogg: a quarter second of 440 Hz left and 660 Hz right at 22050 Hz.
TEST(AudioClipTest, DecodesOggVorbis)
{
    const auto clip = AudioClip::FromFile(std::string(GS_AUDIO_TEST_DATA) + "/tone_stereo.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    // A quarter of 22050 is 5512.5, and the clip holds the whole frames.
    EXPECT_EQ(clip->FrameCount(), 5512u);
    int peak = 0;
    for (const std::int16_t s : clip->Samples()) {
        // Widened to int first, because the positive value of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // About a quarter of full scale, enough to tell a tone from silence without comparing exact
    // samples.
    EXPECT_GT(peak, 8000);
}

TEST(AudioClipTest, RefusesBrokenOgg)
{
    const Bytes good = ReadFixture("tone_stereo.ogg");
    // Makes sure the 100-byte cut below stays inside the file, and stops here if the fixture could
    // not be read.
    ASSERT_GT(good.size(), 200u);
    // The magic alone makes the data pass as Ogg, so the 60 filler bytes after it reach the Vorbis
    // decoder.
    Bytes garbage = Raw({'O', 'g', 'g', 'S'});
    garbage.resize(64, std::byte{0x5A});
    const BadCase cases[] = {
        {"headers cut", Bytes(good.begin(), good.begin() + 100), ""},
        {"garbage after magic", garbage, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_EQ(AudioClip::Decode("tone.ogg", c.bytes, error), nullptr);
        // Checks the beginning only, so the detail after it may vary.
        EXPECT_EQ(error.rfind("Audio clip \"tone.ogg\": bad Ogg Vorbis data: ", 0), 0u) << error;
    }
    // Every prefix must be refused or decoded short, never read past the end.
    for (std::size_t size = 4; size < good.size(); size += 97) {
        std::string error;
        const auto clip =
            AudioClip::Decode("tone.ogg", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)), error);
        // Both outcomes are allowed, since a cut stream can still hold complete pages; a clip may
        // just not have more frames than the full file. The sizes start at 4 so that the magic is
        // whole, and step by 97 to keep the run short.
        if (clip) {
            EXPECT_LE(clip->FrameCount(), 5512u);
        }
    }
}

// The identification header's sample rate (little-endian) is at byte 40.
TEST(AudioClipTest, RefusesOggHeaderFieldsOutOfRange)
{
    const Bytes good = ReadFixture("tone_stereo.ogg");
    // 22050 is 0x5622, so its low byte 0x22 comes first. A different fixture would make the
    // patches below hit some other field.
    ASSERT_EQ(std::to_integer<int>(good[40]), 0x22) << "the fixture's sample rate is where the table expects it";
    struct HeaderCase {
        std::size_t at;
        std::vector<int> bytes;
        std::string reason;
    };
    // The bytes read low to high: 00 00 00 80 is 2147483648 and four FF are 4294967295, both
    // negative if taken as signed 32-bit. 01 B8 0B 00 is 0x0BB801, or 768001, which is positive
    // and so needs a real upper limit.
    const HeaderCase cases[] = {
        {40, {0x00, 0x00, 0x00, 0x80}, "unsupported sample rate 2147483648 in Ogg Vorbis stream"},
        {40, {0xFF, 0xFF, 0xFF, 0xFF}, "unsupported sample rate 4294967295 in Ogg Vorbis stream"},
        {40, {0x01, 0xB8, 0x0B, 0x00}, "unsupported sample rate 768001 in Ogg Vorbis stream"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case patches its own copy, so changes do not add up. The page checksum is left as
        // it was, and the rate must still be the reason given.
        Bytes bytes = good;
        for (std::size_t k = 0; k < c.bytes.size(); ++k) {
            bytes[c.at + k] = static_cast<std::byte>(c.bytes[k]);
        }
        std::string error;
        EXPECT_EQ(AudioClip::Decode("tone.ogg", bytes, error), nullptr);
        EXPECT_EQ(error, "Audio clip \"tone.ogg\": " + c.reason);
    }
}

} // namespace
