// The screen mirror's frames, read: every kind with its fields, every way a
// frame can be wrong, and the reader's holding back and resynchronising.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossession/FrameDecoder.h"
#include "dossession/FrameEncoder.h"

namespace zr::test {
namespace {

using namespace std::string_literals;
using frames::Kind;
using Outcome = DecodeStep::Outcome;

// Takes ints so that values above 127 can be listed without a cast at each. Zeros are kept, since
// the string is built by length and not by a terminator.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// Bytes on the line and the frame they must become. The expected value is a variant, so comparing
// it checks the kind as well as the fields.
struct FrameCase {
    const char* what;
    std::string frame;
    MirrorFrame expected;
};

class WholeFrame : public ::testing::TestWithParam<FrameCase> {};

// The bytes consumed must equal the frame's whole size: one too few would leave a stray byte
// before the next frame, one too many would eat its beginning.
TEST_P(WholeFrame, IsReadWithItsFields) {
    const FrameCase& c = GetParam();
    const DecodeStep step = decodeFrame(c.frame);
    ASSERT_EQ(step.outcome, Outcome::Frame) << c.what;
    EXPECT_EQ(step.consumed, c.frame.size());
    EXPECT_EQ(step.frame, c.expected) << c.what;
}

// Words come low byte first: 0xD0, 0x07 is 2000, the cells of 80 by 25, and 0xEF, 0x1E is 7919,
// the last cell of 132 by 60. The "text" literal is split after \x4e because the D that follows is
// a hex digit and would be drawn into the escape. Its s suffix keeps the zero byte, at which a
// plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, WholeFrame,
    ::testing::Values(
        FrameCase{"ready", encodeFrame(Kind::Ready, bytes({1})), ReadyFrame{1}},
        FrameCase{"mode 3 80x25 with blink", encodeFrame(Kind::Mode, bytes({3, 80, 25, 3})), ModeFrame{3, 80, 25, 3}},
        FrameCase{"mode 1 40x25", encodeFrame(Kind::Mode, bytes({1, 40, 25, 1})), ModeFrame{1, 40, 25, 1}},
        FrameCase{"mode 3 80x50", encodeFrame(Kind::Mode, bytes({3, 80, 50, 1})), ModeFrame{3, 80, 50, 1}},
        FrameCase{"graphics mode 13h", encodeFrame(Kind::Mode, bytes({0x13, 40, 25, 0})), ModeFrame{0x13, 40, 25, 0}},
        FrameCase{"a text mode too large", encodeFrame(Kind::Mode, bytes({0x55, 132, 60, 4})),
                  ModeFrame{0x55, 132, 60, 4}},
        FrameCase{"fill of a whole screen", encodeFrame(Kind::Fill, bytes({0, 0, 0xD0, 0x07, ' ', 0x1F})),
                  FillFrame{0, 2000, {' ', 0x1F}}},
        FrameCase{"fill of the last cell of the largest screen",
                  encodeFrame(Kind::Fill, bytes({0xEF, 0x1E, 1, 0, 0xC4, 0x70})), FillFrame{7919, 1, {0xC4, 0x70}}},
        FrameCase{"text", encodeFrame(Kind::Text, "\x51\x00\x4e" "DIRECT"s), TextFrame{81, 0x4E, "DIRECT"}},
        FrameCase{"cells", encodeFrame(Kind::Cells, bytes({2, 1, 'A', 0x8C, 0xDB, 0x07})),
                  CellsFrame{258, {{'A', 0x8C}, {0xDB, 0x07}}}},
        FrameCase{"scroll up", encodeFrame(Kind::Scroll, bytes({0, 24, 1, 0, ' ', 0x07})),
                  ScrollFrame{0, 24, 1, false, {' ', 0x07}}},
        FrameCase{"scroll down in a window", encodeFrame(Kind::Scroll, bytes({5, 10, 5, 1, 0xB0, 0x17})),
                  ScrollFrame{5, 10, 5, true, {0xB0, 0x17}}},
        FrameCase{"cursor", encodeFrame(Kind::Cursor, bytes({24, 79, 6, 7})), CursorFrame{24, 79, 6, 7}},
        FrameCase{"hidden cursor", encodeFrame(Kind::Cursor, bytes({0, 0, 0x20, 0})), CursorFrame{0, 0, 0x20, 0}},
        FrameCase{"update whole", encodeFrame(Kind::Update), UpdateFrame{}},
        FrameCase{"heartbeat", encodeFrame(Kind::Heartbeat, bytes({5})), HeartbeatFrame{5}},
        FrameCase{"all written", encodeFrame(Kind::Written, bytes({0})), WrittenFrame{0}},
        FrameCase{"no printer program", encodeFrame(Kind::Written, bytes({1})), WrittenFrame{1}}));

// Bytes that give no frame, the reason to be reported, and how many of them are to be passed over
// before the search goes on.
struct BadCase {
    const char* what;
    std::string bytes;
    SkipReason why;
    std::size_t consumed;
};

class WrongBytes : public ::testing::TestWithParam<BadCase> {};

// A skipped step must still consume something, or a caller decoding in a loop would stay on the
// same bytes for good.
TEST_P(WrongBytes, ArePassedOver) {
    const BadCase& c = GetParam();
    const DecodeStep step = decodeFrame(c.bytes);
    ASSERT_EQ(step.outcome, Outcome::Skipped) << c.what;
    EXPECT_EQ(step.skip, c.why) << c.what;
    EXPECT_EQ(step.consumed, c.consumed) << c.what;
}

// Only the last byte changes, by a single bit, so that sync, kind, length and payload are all
// right and the CRC alone can be the reason. The frame comes by value, and the caller's own stays
// as it was.
std::string withCrcFlipped(std::string frame) {
    frame.back() = static_cast<char>(frame.back() ^ 0x01);
    return frame;
}

// Changes a byte of the content and leaves the CRC as it was made for the old one. The changed
// byte must not be the kind or the length, or the frame could be refused for another reason than
// the one tested.
std::string withPayloadByteFlipped(std::string frame) {
    frame[3] = static_cast<char>(frame[3] ^ 0x80);
    return frame;
}

// Noise is passed over in one go, up to the next sync or the end: 3 bytes for "xyz", 12 for the
// text alone. A faulty frame costs only 1 byte, as a good one may begin inside it. Where the fault
// is in a kind, length or field, encodeFrame has made a matching CRC, so that check cannot hide
// the one meant. Limits are tried just past the edge: 7919 + 2 and 7920 + 1 exceed 7920 cells. A
// scroll over rows 0 to 24 has 25 rows, so a count of 25 is refused, as nothing would be left to
// move.
INSTANTIATE_TEST_SUITE_P(
    EveryFault, WrongBytes,
    ::testing::Values(
        BadCase{"noise before a frame", "xyz" + encodeFrame(Kind::Heartbeat, bytes({0})), SkipReason::Noise, 3},
        BadCase{"noise alone", "no sync here", SkipReason::Noise, 12},
        BadCase{"a wrong CRC", withCrcFlipped(encodeFrame(Kind::Cursor, bytes({1, 2, 6, 7}))), SkipReason::BadCrc, 1},
        BadCase{"a payload byte changed", withPayloadByteFlipped(encodeFrame(Kind::Text, "\0\0\x07" "abc"s)),
                SkipReason::BadCrc, 1},
        BadCase{"a request of the utility's", encodeFrame(Kind::Resend), SkipReason::UnknownKind, 1},
        BadCase{"an unknown kind", encodeFrame(static_cast<Kind>('Z'), bytes({1})), SkipReason::UnknownKind, 1},
        BadCase{"ready too long", encodeFrame(Kind::Ready, bytes({1, 0})), SkipReason::BadLength, 1},
        BadCase{"another protocol version", encodeFrame(Kind::Ready, bytes({2})), SkipReason::BadField, 1},
        BadCase{"mode too short", encodeFrame(Kind::Mode, bytes({3, 80, 25})), SkipReason::BadLength, 1},
        BadCase{"mode with unknown flags", encodeFrame(Kind::Mode, bytes({3, 80, 25, 0x81})), SkipReason::BadField, 1},
        BadCase{"text mode of no columns", encodeFrame(Kind::Mode, bytes({3, 0, 25, 1})), SkipReason::BadField, 1},
        BadCase{"text mode of 200 columns", encodeFrame(Kind::Mode, bytes({3, 200, 25, 1})), SkipReason::BadField, 1},
        BadCase{"text mode of 61 rows", encodeFrame(Kind::Mode, bytes({3, 80, 61, 1})), SkipReason::BadField, 1},
        BadCase{"text mode also too large", encodeFrame(Kind::Mode, bytes({3, 80, 25, 5})), SkipReason::BadField, 1},
        BadCase{"fill too long", encodeFrame(Kind::Fill, bytes({0, 0, 1, 0, ' ', 7, 0})), SkipReason::BadLength, 1},
        BadCase{"fill of no cells", encodeFrame(Kind::Fill, bytes({0, 0, 0, 0, ' ', 7})), SkipReason::BadField, 1},
        BadCase{"fill past the largest screen", encodeFrame(Kind::Fill, bytes({0xEF, 0x1E, 2, 0, ' ', 7})),
                SkipReason::BadField, 1},
        BadCase{"fill of 65535 cells", encodeFrame(Kind::Fill, bytes({0, 0, 0xFF, 0xFF, ' ', 7})),
                SkipReason::BadField, 1},
        BadCase{"text of no characters", encodeFrame(Kind::Text, bytes({0, 0, 7})), SkipReason::BadLength, 1},
        BadCase{"text past the largest screen", encodeFrame(Kind::Text, bytes({0xEF, 0x1E, 7, 'a', 'b'})),
                SkipReason::BadField, 1},
        BadCase{"cells of half a cell", encodeFrame(Kind::Cells, bytes({0, 0, 'a', 7, 'b'})), SkipReason::BadLength, 1},
        BadCase{"cells of none", encodeFrame(Kind::Cells, bytes({0, 0})), SkipReason::BadLength, 1},
        BadCase{"cells past the largest screen", encodeFrame(Kind::Cells, bytes({0xF0, 0x1E, 'a', 7})),
                SkipReason::BadField, 1},
        BadCase{"scroll of no rows", encodeFrame(Kind::Scroll, bytes({0, 24, 0, 0, ' ', 7})), SkipReason::BadField, 1},
        BadCase{"scroll of every row", encodeFrame(Kind::Scroll, bytes({0, 24, 25, 0, ' ', 7})),
                SkipReason::BadField, 1},
        BadCase{"scroll top below bottom", encodeFrame(Kind::Scroll, bytes({10, 5, 1, 0, ' ', 7})),
                SkipReason::BadField, 1},
        BadCase{"scroll of one row", encodeFrame(Kind::Scroll, bytes({5, 5, 1, 0, ' ', 7})), SkipReason::BadField, 1},
        BadCase{"scroll past the largest screen", encodeFrame(Kind::Scroll, bytes({0, 60, 1, 0, ' ', 7})),
                SkipReason::BadField, 1},
        BadCase{"scroll of an unknown direction", encodeFrame(Kind::Scroll, bytes({0, 24, 1, 2, ' ', 7})),
                SkipReason::BadField, 1},
        BadCase{"scroll too short", encodeFrame(Kind::Scroll, bytes({0, 24, 1, 0, ' '})), SkipReason::BadLength, 1},
        BadCase{"cursor too short", encodeFrame(Kind::Cursor, bytes({0, 0, 6})), SkipReason::BadLength, 1},
        BadCase{"heartbeat of nothing", encodeFrame(Kind::Heartbeat), SkipReason::BadLength, 1},
        BadCase{"update with a payload", encodeFrame(Kind::Update, bytes({0})), SkipReason::BadLength, 1},
        BadCase{"written with an unknown answer", encodeFrame(Kind::Written, bytes({2})), SkipReason::BadField, 1},
        BadCase{"written too long", encodeFrame(Kind::Written, bytes({0, 0})), SkipReason::BadLength, 1}));

// Every true prefix is tried, the empty one included. Consuming 0 tells the caller to keep the
// bytes and come again with more, whichever part of the frame the cut falls in.
TEST(FrameDecoder, WaitsForTheRestOfAFrame) {
    const std::string frame = encodeFrame(Kind::Text, "\x10\x00\x1e" "hello"s);
    for (std::size_t cut = 0; cut < frame.size(); ++cut) {
        const DecodeStep step = decodeFrame(std::string_view(frame).substr(0, cut));
        EXPECT_EQ(step.outcome, Outcome::NeedMore) << "after " << cut << " bytes";
        EXPECT_EQ(step.consumed, 0u);
    }
}

// A serial line gives bytes in pieces of any size, so the frames must not depend on where a read
// ends. Pieces of 1 put a break at every place there is, while the whole line at once must yield
// several frames from a single feed.
TEST(FrameReader, GivesTheSameFramesHoweverTheBytesAreSplit) {
    const std::string line = encodeFrame(Kind::Ready, bytes({1})) + encodeFrame(Kind::Mode, bytes({3, 80, 25, 3})) +
                             encodeFrame(Kind::Fill, bytes({0, 0, 0xD0, 0x07, ' ', 7})) +
                             encodeFrame(Kind::Cursor, bytes({1, 2, 6, 7}));
    const std::vector<MirrorFrame> expected = {ReadyFrame{1}, ModeFrame{3, 80, 25, 3}, FillFrame{0, 2000, {' ', 7}},
                                               CursorFrame{1, 2, 6, 7}};
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, line.size()}) {
        FrameReader reader;
        std::vector<MirrorFrame> got;
        for (std::size_t at = 0; at < line.size(); at += piece) {
            const FrameBatch batch = reader.feed(std::string_view(line).substr(at, piece));
            // Half a frame is not damage. Both counts are unsigned, so their sum is 0 only if each
            // of them is.
            EXPECT_EQ(batch.noiseBytes + batch.badFrames, 0u);
            // A feed may complete no frame or several, so the batches are joined in order before
            // they are compared.
            got.insert(got.end(), batch.frames.begin(), batch.frames.end());
        }
        EXPECT_EQ(got, expected) << "in pieces of " << piece;
        EXPECT_EQ(reader.held(), 0u);
    }
}

// Losing bytes must not cost the good frames that follow, even where the decoder first takes them
// for the rest of a broken one.
TEST(FrameReader, FindsTheNextFrameAfterDamage) {
    // A frame cut short by lost bytes, noise, a frame with a wrong CRC, then good
    // frames: each good frame is found, and the damage counted.
    const std::string cut = encodeFrame(Kind::Text, "\0\0\x07" "abcdef"s).substr(0, 6);
    // The cut frame still announces 9 bytes of payload, so the heartbeat after it is at first read
    // as part of that. The CRC then fails, 1 byte is passed over, and the search reaches the
    // heartbeat's own sync.
    const std::string line = cut + encodeFrame(Kind::Heartbeat, bytes({0})) + "junk" +
                             withCrcFlipped(encodeFrame(Kind::Cursor, bytes({1, 2, 3, 4}))) +
                             encodeFrame(Kind::Written, bytes({0}));
    FrameReader reader;
    const FrameBatch batch = reader.feed(line);
    EXPECT_EQ(batch.frames, (std::vector<MirrorFrame>{HeartbeatFrame{0}, WrittenFrame{0}}));
    // Lower bounds only. The cut frame and the one with the wrong CRC make 2, "junk" makes 4, but
    // what is left of a broken frame after its first byte is searched too and may add to either
    // count.
    EXPECT_GE(batch.badFrames, 2u);
    EXPECT_GE(batch.noiseBytes, 4u);
    EXPECT_EQ(reader.held(), 0u);
}

// The second feed brings only the rest, without the first 4 bytes, so the frame can come out only
// if the reader joins them to what it held. The caller must therefore keep one reader for the
// whole line and never send bytes twice.
TEST(FrameReader, HoldsBackTheBeginningOfAFrame) {
    const std::string frame = encodeFrame(Kind::Heartbeat, bytes({7}));
    FrameReader reader;
    EXPECT_TRUE(reader.feed(frame.substr(0, 4)).frames.empty());
    EXPECT_EQ(reader.held(), 4u);
    EXPECT_EQ(reader.feed(frame.substr(4)).frames, std::vector<MirrorFrame>{HeartbeatFrame{7}});
}

}  // namespace
}  // namespace zr::test
