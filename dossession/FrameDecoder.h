#pragma once
// Reading the screen mirror's frames (dossession/ScreenFrames.h) from the bytes
// of its serial line. decodeFrame looks at the bytes in front and says what they
// are: not enough yet, one whole frame, or bytes to pass over (what precedes a
// sync byte, or a sync byte whose frame is wrong: its CRC, its kind, its length
// or a field out of range). FrameReader keeps the bytes that a read left over
// and gives the frames of each read in order. Neither trusts a byte: whatever
// comes, each frame given holds only values its kind allows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dossession/ScreenFrames.h"

namespace zr {

struct ScreenCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    bool operator==(const ScreenCell&) const = default;
};

struct ReadyFrame {
    std::uint8_t version = 0;
    bool operator==(const ReadyFrame&) const = default;
};
struct ModeFrame {
    std::uint8_t mode = 0;
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    std::uint8_t flags = 0;  // frames::ModeFlag
    bool operator==(const ModeFrame&) const = default;
};
struct FillFrame {
    std::uint16_t first = 0;
    std::uint16_t count = 0;
    ScreenCell cell{};
    bool operator==(const FillFrame&) const = default;
};
struct TextFrame {
    std::uint16_t first = 0;
    std::uint8_t attribute = 0;
    std::string characters{};
    bool operator==(const TextFrame&) const = default;
};
struct CellsFrame {
    std::uint16_t first = 0;
    std::vector<ScreenCell> cells{};
    bool operator==(const CellsFrame&) const = default;
};
struct ScrollFrame {
    std::uint8_t top = 0;
    std::uint8_t bottom = 0;
    std::uint8_t rows = 0;
    bool down = false;
    ScreenCell cell{};  // of the rows that come in
    bool operator==(const ScrollFrame&) const = default;
};
struct CursorFrame {
    std::uint8_t row = 0;
    std::uint8_t column = 0;
    std::uint8_t firstLine = 0;
    std::uint8_t lastLine = 0;
    bool operator==(const CursorFrame&) const = default;
};
struct UpdateFrame {
    bool operator==(const UpdateFrame&) const = default;
};
struct HeartbeatFrame {
    std::uint8_t repairs = 0;
    bool operator==(const HeartbeatFrame&) const = default;
};
struct WrittenFrame {
    std::uint8_t answer = 0;  // frames::kAllWritten or frames::kNoPrinterProgram
    bool operator==(const WrittenFrame&) const = default;
};

using MirrorFrame = std::variant<ReadyFrame, ModeFrame, FillFrame, TextFrame, CellsFrame, ScrollFrame, CursorFrame,
                                 UpdateFrame, HeartbeatFrame, WrittenFrame>;

// Why bytes were passed over.
enum class SkipReason {
    Noise,        // bytes before a sync byte
    BadCrc,       // the CRC does not match
    UnknownKind,  // a kind the mirror does not send
    BadLength,    // a length the kind does not have
    BadField,     // a field out of its range
};

struct DecodeStep {
    enum class Outcome { NeedMore, Frame, Skipped };
    Outcome outcome = Outcome::NeedMore;
    std::size_t consumed = 0;  // bytes taken from the front
    MirrorFrame frame{};       // Frame
    SkipReason skip = SkipReason::Noise;  // Skipped
};

// What the bytes in front are. A Skipped sync byte is passed over alone: a frame
// may start right after it.
DecodeStep decodeFrame(std::string_view bytes);

// The frames of one read, and the damage seen on the way.
struct FrameBatch {
    std::vector<MirrorFrame> frames{};
    std::size_t noiseBytes = 0;  // passed over before a sync byte
    std::size_t badFrames = 0;   // sync bytes whose frame was wrong
};

class FrameReader {
public:
    // The frames that the bytes complete, with those held back from before.
    FrameBatch feed(std::string_view bytes);
    // Bytes held back: the beginning of a frame.
    std::size_t held() const { return held_.size(); }

private:
    std::string held_;
};

}  // namespace zr
