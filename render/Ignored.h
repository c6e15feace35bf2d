#pragma once
// What a render passed over, kept by kind: each kind becomes one warning line with
// how often it came and the distinct codes it came as, never a line per byte.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace zr {

enum class IgnoredKind {
    Graphics,         // bit-image or raster data, skipped by its byte count
    UnknownSequence,  // an escape sequence the printer language does not have
    NoEffect,         // a known code that changes nothing on the page
    PastRightEdge,    // characters beyond the right margin, where the line does not wrap
    TooWide,          // characters wider than the whole space between the margins
    CutShort,         // the job ends inside an escape sequence
    PageLimit,        // pages beyond the most a render makes
    PageFull,         // characters beyond the most one page holds
};

class Ignored {
public:
    // One occurrence of the kind as the code `name` ("ESC K", "ESC &l#O").
    void note(IgnoredKind kind, const std::string& name = {});
    std::size_t count(IgnoredKind kind) const { return tallies_[static_cast<std::size_t>(kind)].count; }
    // The warning lines, one per kind that came, in the order of IgnoredKind.
    std::vector<std::string> lines() const;

private:
    struct Tally {
        std::size_t count = 0;
        std::vector<std::string> names;
    };
    std::array<Tally, 8> tallies_{};
};

}  // namespace zr
