// The utility's frames to the screen mirror, as the bytes on the line.
#include <gtest/gtest.h>

#include <string>

#include "dossession/FrameEncoder.h"

namespace zr::test {
namespace {

// Compares the encoder's frames with the bytes expected, byte for byte. The cases pair a built
// frame with bytes put together by bytes() and framed(), and one parameterised test holds the two
// against each other.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// 0x29B1 is the well-known check value of this CRC for the nine digits; with no bytes the start
// value comes back unchanged.
TEST(FrameCrc, IsCrc16WithPolynomial1021FromFFFF) {
    const std::string check = "123456789";
    EXPECT_EQ(frames::crc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0x29B1);
    EXPECT_EQ(frames::crc16(nullptr, 0), 0xFFFF);
}

struct EncodedCase {
    const char* what;
    std::string frame;
    std::string expected;
};

class Request : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(Request, IsTheseBytes) { EXPECT_EQ(GetParam().frame, GetParam().expected) << GetParam().what; }

// The CRCs as computed by hand from the rule in dossession/ScreenFrames.h.
std::string framed(std::string body) {
    const std::uint16_t crc = frames::crc16(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    // The CRC leaves out the 0xA5 and goes low byte first: 0x7047 ends the frame as 0x47, 0x70.
    return "\xA5" + body + static_cast<char>(crc & 0xFF) + static_cast<char>(crc >> 8);
}

// framed() calls crc16 itself, so the last case spells out its CRC bytes and does not depend on
// it.
INSTANTIATE_TEST_SUITE_P(
    EveryRequest, Request,
    ::testing::Values(
        EncodedCase{"key a", keyFrame({'a', 0x1E, 0}), framed(bytes({'k', 3, 'a', 0x1E, 0}))},
        EncodedCase{"key Alt+F4", keyFrame({0, 107, frames::ShiftKey::kAlt}), framed(bytes({'k', 3, 0, 107, 8}))},
        EncodedCase{"break", breakFrame(), framed(bytes({'b', 0}))},
        EncodedCase{"resend", resendFrame(), framed(bytes({'r', 0}))},
        EncodedCase{"write out", writeOutFrame(), framed(bytes({'w', 0}))},
        EncodedCase{"break, its CRC worked out apart", breakFrame(), bytes({0xA5, 'b', 0, 0x47, 0x70})}));

}  // namespace
}  // namespace zr::test
