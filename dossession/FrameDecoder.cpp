/*
 * Turns the serial line's bytes into typed frames in two layers. decodeFrame judges only the front
 * of a buffer: it finds the sync byte, waits for the whole frame, checks the CRC and then hands
 * the payload to the parser that the rule table names for its kind. FrameReader::feed calls it
 * repeatedly over the held bytes until it asks for more, and keeps the rest for the next read. The
 * parsers check length before they read a field, because at() does no bounds check.
 */
#include "dossession/FrameDecoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

using frames::Kind;

// The cast matters where char is signed: A5h would otherwise be negative and never equal kSync.
std::uint8_t at(std::string_view bytes, std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); }

// Low byte first: the bytes 34h 12h give 1234h. The caller must know that index + 1 exists.
std::uint16_t wordAt(std::string_view bytes, std::size_t index) {
    return static_cast<std::uint16_t>(at(bytes, index) | (at(bytes, index + 1) << 8));
}

// A payload's frame, or why it cannot be one.
struct Parsed {
    // Empty means refused, and only then does `why` count.
    std::optional<MirrorFrame> frame;
    SkipReason why = SkipReason::BadField;
};

// The frame made in place as the alternative it is (no variant is moved, which
// GCC 12 takes for a read of the other alternatives' members).
template <class Alternative>
Parsed frame(Alternative value) {
    Parsed parsed;
    parsed.frame.emplace(std::in_place_type<Alternative>, std::move(value));
    return parsed;
}
Parsed wrong(SkipReason why) { return {.frame = std::nullopt, .why = why}; }

// This bounds a frame by the largest screen, 132 * 60 = 7920 cells, not by the current mode, which
// the decoder does not know; DosScreen::inside checks that. The sum is made in size_t, so 16-bit
// fields cannot wrap it.
bool cellsFit(std::size_t first, std::size_t count) {
    return count >= 1 && first + count <= static_cast<std::size_t>(frames::kMostCells);
}

Parsed ready(std::string_view p) {
    if (p.size() != 1) return wrong(SkipReason::BadLength);
    if (at(p, 0) != frames::kVersion) return wrong(SkipReason::BadField);
    return frame(ReadyFrame{at(p, 0)});
}

Parsed mode(std::string_view p) {
    if (p.size() != 4) return wrong(SkipReason::BadLength);
    const ModeFrame m{at(p, 0), at(p, 1), at(p, 2), at(p, 3)};
    constexpr std::uint8_t known = frames::ModeFlag::kText | frames::ModeFlag::kBlink | frames::ModeFlag::kTooLarge;
    if ((m.flags & ~known) != 0) return wrong(SkipReason::BadField);
    const bool text = (m.flags & frames::ModeFlag::kText) != 0;
    // Columns and rows are held to their ranges only for a text mode, since only then do they size
    // a grid. Text and too-large together are refused, as the second says that no cells follow.
    if (text && ((m.flags & frames::ModeFlag::kTooLarge) != 0 || m.columns < 1 || m.columns > frames::kMostColumns ||
                 m.rows < 1 || m.rows > frames::kMostRows))
        return wrong(SkipReason::BadField);
    return frame(m);
}

Parsed fill(std::string_view p) {
    if (p.size() != 6) return wrong(SkipReason::BadLength);
    const FillFrame f{wordAt(p, 0), wordAt(p, 2), {at(p, 4), at(p, 5)}};
    if (!cellsFit(f.first, f.count)) return wrong(SkipReason::BadField);
    return frame(f);
}

Parsed text(std::string_view p) {
    // Three bytes of head and at least one character; the one-byte length allows at most 252
    // characters.
    if (p.size() < 4) return wrong(SkipReason::BadLength);
    TextFrame t{wordAt(p, 0), at(p, 2), std::string(p.substr(3))};
    if (!cellsFit(t.first, t.characters.size())) return wrong(SkipReason::BadField);
    return frame(std::move(t));
}

Parsed cells(std::string_view p) {
    // The two-byte cell number and the two-byte pairs make each valid length even. Four bytes
    // carry one cell, and the longest even payload, 254, carries 126.
    if (p.size() < 4 || p.size() % 2 != 0) return wrong(SkipReason::BadLength);
    CellsFrame c{wordAt(p, 0), {}};
    for (std::size_t i = 2; i < p.size(); i += 2) c.cells.push_back({at(p, i), at(p, i + 1)});
    if (!cellsFit(c.first, c.cells.size())) return wrong(SkipReason::BadField);
    return frame(std::move(c));
}

Parsed scroll(std::string_view p) {
    if (p.size() != 6) return wrong(SkipReason::BadLength);
    const ScrollFrame s{at(p, 0), at(p, 1), at(p, 2), at(p, 3) == 1, {at(p, 4), at(p, 5)}};
    // For top 0 and bottom 24, rows may be 1 to 24, so at least one row of the region stays.
    // DosScreen::scroll relies on this for its iterators. The direction byte is checked too,
    // because `down` alone would read a 2 as up.
    if (s.bottom >= frames::kMostRows || s.top >= s.bottom || s.rows < 1 || s.rows > s.bottom - s.top ||
        at(p, 3) > 1)
        return wrong(SkipReason::BadField);
    return frame(s);
}

Parsed cursor(std::string_view p) {
    // Any values pass: a place off the screen is not an error, and DosScreen hides the cursor
    // there.
    if (p.size() != 4) return wrong(SkipReason::BadLength);
    return frame(CursorFrame{at(p, 0), at(p, 1), at(p, 2), at(p, 3)});
}

Parsed update(std::string_view p) {
    if (!p.empty()) return wrong(SkipReason::BadLength);
    return frame(UpdateFrame{});
}

Parsed heartbeat(std::string_view p) {
    if (p.size() != 1) return wrong(SkipReason::BadLength);
    return frame(HeartbeatFrame{at(p, 0)});
}

Parsed written(std::string_view p) {
    if (p.size() != 1) return wrong(SkipReason::BadLength);
    if (at(p, 0) != frames::kAllWritten && at(p, 0) != frames::kNoPrinterProgram) return wrong(SkipReason::BadField);
    return frame(WrittenFrame{at(p, 0)});
}

struct KindRule {
    Kind kind;
    Parsed (*parse)(std::string_view payload);
};

// The kinds that the utility sends (key, break, resend, write out) have no row, so one that comes
// back on the line is skipped as unknown.
constexpr std::array<KindRule, 10> kRules = {{
    {Kind::Ready, ready},
    {Kind::Mode, mode},
    {Kind::Fill, fill},
    {Kind::Text, text},
    {Kind::Cells, cells},
    {Kind::Scroll, scroll},
    {Kind::Cursor, cursor},
    {Kind::Update, update},
    {Kind::Heartbeat, heartbeat},
    {Kind::Written, written},
}};

Parsed parsePayload(std::uint8_t kind, std::string_view payload) {
    for (const KindRule& rule : kRules)
        if (static_cast<std::uint8_t>(rule.kind) == kind) return rule.parse(payload);
    return wrong(SkipReason::UnknownKind);
}

DecodeStep skipped(std::size_t consumed, SkipReason why) {
    return {.outcome = DecodeStep::Outcome::Skipped, .consumed = consumed, .skip = why};
}

}  // namespace

DecodeStep decodeFrame(std::string_view bytes) {
    if (bytes.empty()) return {};
    if (at(bytes, 0) != frames::kSync) {
        // Byte 0 is not a sync byte, so the result is at least 1 and the caller's loop moves on.
        const std::size_t sync = bytes.find(static_cast<char>(frames::kSync));
        return skipped(sync == std::string_view::npos ? bytes.size() : sync, SkipReason::Noise);
    }
    // Too few bytes is no error: nothing is consumed, and the same bytes are judged again when
    // more have come.
    if (bytes.size() < frames::kHeadBytes) return {};
    const std::size_t length = at(bytes, 2);
    // A fill frame, with a payload of 6, is 3 + 6 + 2 = 11 bytes.
    const std::size_t whole = frames::kHeadBytes + length + frames::kCrcBytes;
    if (bytes.size() < whole) return {};
    const auto* checked = reinterpret_cast<const std::uint8_t*>(bytes.data() + 1);
    // The CRC runs from the kind byte, so it covers kind, length and payload: 2 + length bytes.
    if (frames::crc16(checked, 2 + length) != wordAt(bytes, frames::kHeadBytes + length))
        return skipped(1, SkipReason::BadCrc);
    Parsed parsed = parsePayload(at(bytes, 1), bytes.substr(frames::kHeadBytes, length));
    // Here the CRC was right but the contents were not. Still only the sync byte is consumed, so
    // what follows it, up to the next A5h, is then counted as noise.
    if (!parsed.frame) return skipped(1, parsed.why);
    return {.outcome = DecodeStep::Outcome::Frame, .consumed = whole, .frame = std::move(*parsed.frame)};
}

FrameBatch FrameReader::feed(std::string_view bytes) {
    held_.append(bytes);
    FrameBatch batch;
    std::size_t start = 0;
    for (;;) {
        DecodeStep step = decodeFrame(std::string_view(held_).substr(start));
        // The loop ends here, on an empty rest or a partial frame; each other outcome consumes at
        // least one byte. As a frame is at most 260 bytes, no more than 259 stay held.
        if (step.outcome == DecodeStep::Outcome::NeedMore) break;
        start += step.consumed;
        if (step.outcome == DecodeStep::Outcome::Frame)
            batch.frames.push_back(std::move(step.frame));
        else if (step.skip == SkipReason::Noise)
            batch.noiseBytes += step.consumed;
        else
            ++batch.badFrames;
    }
    // Erased once, after the loop, since the views passed to decodeFrame point into held_. The
    // frames own their characters and cells, so they outlive this.
    held_.erase(0, start);
    return batch;
}

}  // namespace zr
