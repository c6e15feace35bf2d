// The serial line's bytes through the screen mirror's frame reader, delivered in
// different reads: all in one and in chunks of lengths the first byte seeds.
// Whatever the bytes, the frames must not depend on how they were split, every
// frame given must hold only values its kind allows, and the reader may hold
// back no more than one frame's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dossession/FrameDecoder.h"

namespace {

namespace frames = zr::frames;

void check(bool holds) {
    if (!holds) std::abort();
}

bool fits(std::size_t first, std::size_t count) {
    return count >= 1 && first + count <= static_cast<std::size_t>(frames::kMostCells);
}

struct Checker {
    void operator()(const zr::ReadyFrame& f) const { check(f.version == frames::kVersion); }
    void operator()(const zr::ModeFrame& f) const {
        if (f.flags & frames::ModeFlag::kText)
            check(f.columns >= 1 && f.columns <= frames::kMostColumns && f.rows >= 1 && f.rows <= frames::kMostRows);
        check((f.flags & ~7) == 0);
    }
    void operator()(const zr::FillFrame& f) const { check(fits(f.first, f.count)); }
    void operator()(const zr::TextFrame& f) const { check(fits(f.first, f.characters.size())); }
    void operator()(const zr::CellsFrame& f) const { check(fits(f.first, f.cells.size())); }
    void operator()(const zr::ScrollFrame& f) const {
        check(f.top < f.bottom && f.bottom < frames::kMostRows && f.rows >= 1 && f.rows <= f.bottom - f.top);
    }
    void operator()(const zr::CursorFrame&) const {}
    void operator()(const zr::UpdateFrame&) const {}
    void operator()(const zr::HeartbeatFrame&) const {}
    void operator()(const zr::WrittenFrame& f) const {
        check(f.answer == frames::kAllWritten || f.answer == frames::kNoPrinterProgram);
    }
};

std::vector<zr::MirrorFrame> readInPieces(std::string_view bytes, std::uint8_t seed) {
    zr::FrameReader reader;
    std::vector<zr::MirrorFrame> frames;
    std::size_t at = 0;
    unsigned state = seed;
    while (at < bytes.size()) {
        state = state * 1103515245u + 12345u;
        const std::size_t piece = 1 + (state >> 16) % 300;
        const zr::FrameBatch batch = reader.feed(bytes.substr(at, piece));
        frames.insert(frames.end(), batch.frames.begin(), batch.frames.end());
        check(reader.held() < frames::kMostFrame);
        at += piece;
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    zr::FrameReader whole;
    const zr::FrameBatch batch = whole.feed(bytes);
    for (const zr::MirrorFrame& frame : batch.frames) std::visit(Checker{}, frame);
    check(readInPieces(bytes, data[0]) == batch.frames);

    const zr::DecodeStep step = zr::decodeFrame(bytes);
    if (step.outcome == zr::DecodeStep::Outcome::NeedMore)
        check(step.consumed == 0);
    else
        check(step.consumed >= 1 && step.consumed <= bytes.size());
    return 0;
}
