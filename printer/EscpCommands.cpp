#include "printer/EscpCommands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>


ZR_PLACEMENT(commands);

namespace zr::escp {

namespace {

constexpr std::uint8_t SO = 0x0e, SI = 0x0f, EM = 0x19;

constexpr std::array kCommands = std::to_array<Command>({
    {'@', Shape::Fixed, 0, Action::Initialise},
    {SI, Shape::Fixed, 0, Action::Condensed},
    {SO, Shape::Fixed, 0, Action::DoubleWidthLine},
    {'M', Shape::Fixed, 0, Action::Elite},
    {'P', Shape::Fixed, 0, Action::Pica},
    {'g', Shape::Fixed, 0, Action::Fifteen},
    {'W', Shape::Fixed, 1, Action::DoubleWidth},
    {'E', Shape::Fixed, 0, Action::BoldOn},
    {'F', Shape::Fixed, 0, Action::BoldOff},
    {'G', Shape::Fixed, 0, Action::DoubleStrikeOn},
    {'H', Shape::Fixed, 0, Action::DoubleStrikeOff},
    {'4', Shape::Fixed, 0, Action::ItalicOn},
    {'5', Shape::Fixed, 0, Action::ItalicOff},
    {'-', Shape::Fixed, 1, Action::Underline},
    {'0', Shape::Fixed, 0, Action::SpacingEighth},
    {'1', Shape::Fixed, 0, Action::SpacingSevenSeventySecond},
    {'2', Shape::Fixed, 0, Action::SpacingSixth},
    {'3', Shape::Fixed, 1, Action::Spacing216},
    {'A', Shape::Fixed, 1, Action::Spacing72},
    {'C', Shape::PageLength, 0, Action::PageLength},
    {'N', Shape::Fixed, 1, Action::SkipPerforation},
    {'O', Shape::Fixed, 0, Action::CancelSkip},
    {'!', Shape::Fixed, 1, Action::MasterSelect},
    {'l', Shape::Fixed, 1, Action::LeftMargin},
    {'Q', Shape::Fixed, 1, Action::RightMargin},
    {'$', Shape::Fixed, 2, Action::AbsolutePosition},
    {'\\', Shape::Fixed, 2, Action::RelativePosition},
    {'J', Shape::Fixed, 1, Action::ForwardFeed},
    {'j', Shape::Fixed, 1, Action::ReverseFeed},
    {'K', Shape::BitImage, 0, Action::Graphics},
    {'L', Shape::BitImage, 0, Action::Graphics},
    {'Y', Shape::BitImage, 0, Action::Graphics},
    {'Z', Shape::BitImage, 0, Action::Graphics},
    {'*', Shape::BitImageByMode, 0, Action::Graphics},
    {'^', Shape::NineDotImage, 0, Action::Graphics},
    {'.', Shape::Raster, 0, Action::Graphics},
    // Selections that change nothing on a drawn page: letter quality, typeface,
    // character tables and sets, direction, speed, proportional spacing, super- and
    // subscript, tab stops, colour, the sheet feeder, user-defined characters.
    {'x', Shape::Fixed, 1, Action::NoEffect},
    {'k', Shape::Fixed, 1, Action::NoEffect},
    {'t', Shape::Fixed, 1, Action::NoEffect},
    {'R', Shape::Fixed, 1, Action::NoEffect},
    {'U', Shape::Fixed, 1, Action::NoEffect},
    {'s', Shape::Fixed, 1, Action::NoEffect},
    {'S', Shape::Fixed, 1, Action::NoEffect},
    {'T', Shape::Fixed, 0, Action::NoEffect},
    {'p', Shape::Fixed, 1, Action::NoEffect},
    {'i', Shape::Fixed, 1, Action::NoEffect},
    {'I', Shape::Fixed, 1, Action::NoEffect},
    {'m', Shape::Fixed, 1, Action::NoEffect},
    {'w', Shape::Fixed, 1, Action::NoEffect},
    {'r', Shape::Fixed, 1, Action::NoEffect},
    {'a', Shape::Fixed, 1, Action::NoEffect},
    {'q', Shape::Fixed, 1, Action::NoEffect},
    {' ', Shape::Fixed, 1, Action::NoEffect},
    {'/', Shape::Fixed, 1, Action::NoEffect},
    {'%', Shape::Fixed, 1, Action::NoEffect},
    {EM, Shape::Fixed, 1, Action::NoEffect},
    {'c', Shape::Fixed, 2, Action::NoEffect},
    {'e', Shape::Fixed, 2, Action::NoEffect},
    {'f', Shape::Fixed, 2, Action::NoEffect},
    {'?', Shape::Fixed, 2, Action::NoEffect},
    {':', Shape::Fixed, 3, Action::NoEffect},
    {'X', Shape::Fixed, 3, Action::NoEffect},
    {'6', Shape::Fixed, 0, Action::NoEffect},
    {'7', Shape::Fixed, 0, Action::NoEffect},
    {'8', Shape::Fixed, 0, Action::NoEffect},
    {'9', Shape::Fixed, 0, Action::NoEffect},
    {'<', Shape::Fixed, 0, Action::NoEffect},
    {'=', Shape::Fixed, 0, Action::NoEffect},
    {'>', Shape::Fixed, 0, Action::NoEffect},
    {'#', Shape::Fixed, 0, Action::NoEffect},
    {'D', Shape::UntilNul, 0, Action::NoEffect},
    {'B', Shape::UntilNul, 0, Action::NoEffect},
    {'b', Shape::UntilNul, 0, Action::NoEffect},
    {'(', Shape::Counted, 0, Action::NoEffect},
    {'[', Shape::Counted, 0, Action::NoEffect},
    {'&', Shape::UserCharacters, 0, Action::NoEffect},
});

constexpr std::size_t kMostTabStops = 32;

std::size_t at16(std::string_view job, std::size_t i) {
    return static_cast<std::uint8_t>(job[i]) + 256u * static_cast<std::uint8_t>(job[i + 1]);
}

// Bytes a column takes in ESC * mode m: 24-pin modes three, 48-pin modes six.
std::size_t bytesPerColumn(std::uint8_t mode) {
    if (mode >= 32 && mode <= 40) return 3;
    if (mode >= 71 && mode <= 73) return 6;
    return 1;
}

// Dots per inch across the page of each ESC * mode.
double densityOfMode(std::uint8_t mode) {
    switch (mode) {
        case 0: case 32: return 60;
        case 1: case 2: case 33: return 120;
        case 3: return 240;
        case 4: return 80;
        case 5: return 72;
        case 6: case 38: return 90;
        case 7: return 144;
        case 39: case 71: return 180;
        case 40: case 72: case 73: return 360;
        default: return 60;
    }
}

// ESC . c v h m nL nH: m rows of nL + 256 nH dots, as many bytes as
// rasterBytes gives once decoded; c = 1 codes each row in runs (a count below 128
// is count + 1 plain bytes, above it one byte repeated 257 - count times).
// rasterEnd gives the end of the data, or 0 when the job ends first.
std::size_t rasterBytes(std::string_view job, std::size_t at) {
    const std::size_t rows = static_cast<std::uint8_t>(job[at + 5]);
    return rows * ((at16(job, at + 6) + 7) / 8);
}

std::size_t rasterEnd(std::string_view job, std::size_t at) {
    const std::size_t header = at + 8;
    if (header > job.size()) return 0;
    const std::uint8_t coding = static_cast<std::uint8_t>(job[at + 2]);
    const std::size_t bytes = rasterBytes(job, at);
    if (coding != 1) return header + bytes <= job.size() ? header + bytes : 0;
    std::size_t i = header;
    std::size_t decoded = 0;
    while (decoded < bytes) {
        if (i >= job.size()) return 0;
        const std::uint8_t count = static_cast<std::uint8_t>(job[i++]);
        if (count < 128) {
            decoded += count + 1u;
            i += count + 1u;
        } else {
            decoded += 257u - count;
            i += 1;
        }
    }
    return i <= job.size() ? i : 0;
}

}  // namespace

const Command* commandFor(std::uint8_t code) {
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [code](const Command& c) { return c.code == code; });
    return it == kCommands.end() ? nullptr : &*it;
}

namespace {

// The whole length of the sequence whose ESC is at `at`, as far as the bytes the
// job has of it tell: nothing while those that give it are not all there.
std::optional<std::size_t> declaredLength(std::string_view job, std::size_t at, const Command& command) {
    const std::size_t left = job.size() - at;
    switch (command.shape) {
        case Shape::Fixed: return 2 + static_cast<std::size_t>(command.parameters);
        case Shape::PageLength:
            if (left < 3) return std::nullopt;
            return job[at + 2] == 0 ? 4 : 3;
        case Shape::BitImage:
            if (left < 4) return std::nullopt;
            return 4 + at16(job, at + 2);
        case Shape::BitImageByMode:
            if (left < 5) return std::nullopt;
            return 5 + at16(job, at + 3) * bytesPerColumn(static_cast<std::uint8_t>(job[at + 2]));
        case Shape::NineDotImage:
            if (left < 5) return std::nullopt;
            return 5 + at16(job, at + 3) * 2;
        case Shape::UntilNul: {
            // ESC b takes a channel number before its stops.
            const std::size_t first = command.code == 'b' ? 3 : 2;
            for (std::size_t i = first; i <= first + kMostTabStops; ++i) {
                if (i >= left) return std::nullopt;
                if (job[at + i] == 0) return i + 1;
            }
            return first + kMostTabStops + 1;
        }
        case Shape::Counted:
            if (left < 5) return std::nullopt;
            return 5 + at16(job, at + 3);
        case Shape::UserCharacters: {
            if (left < 5) return std::nullopt;
            const std::uint8_t first = static_cast<std::uint8_t>(job[at + 3]);
            const std::uint8_t last = static_cast<std::uint8_t>(job[at + 4]);
            return 5 + (last >= first ? (last - first + 1u) * 12u : 0u);
        }
        case Shape::Raster: {
            const std::size_t end = rasterEnd(job, at);
            if (end != 0) return end - at;
            // Coded rows tell their length only as they are decoded.
            if (left < 8 || job[at + 2] == 1) return std::nullopt;
            return 8 + rasterBytes(job, at);
        }
    }
    return std::nullopt;
}

// The parts of a sequence after ESC and its command byte: the header, whose bytes
// give the length, in the parts named, then the body, which the length counts.
struct HeaderPart {
    const char* name;
    std::size_t bytes;
};

struct Parts {
    Shape shape;
    std::array<HeaderPart, 2> header;  // unused parts have no name
    const char* body;
};

constexpr std::array kParts = std::to_array<Parts>({
    {Shape::Fixed, {}, "parameter"},
    {Shape::PageLength, {{{"parameter", 1}}}, "number of inches"},  // after a parameter 0
    {Shape::BitImage, {{{"length", 2}}}, "image data"},
    {Shape::BitImageByMode, {{{"mode", 1}, {"length", 2}}}, "image data"},
    {Shape::NineDotImage, {{{"mode", 1}, {"length", 2}}}, "image data"},
    {Shape::UntilNul, {}, "list"},  // ended by a NUL (shortfall says so)
    {Shape::Counted, {{{"command letter", 1}, {"length", 2}}}, "data"},
    {Shape::UserCharacters, {{{"parameters", 3}}}, "character patterns"},
    {Shape::Raster, {{{"parameters", 6}}}, "image data"},
});

const Parts& partsOf(Shape shape) {
    return *std::find_if(kParts.begin(), kParts.end(), [shape](const Parts& p) { return p.shape == shape; });
}

// Where the body begins, from ESC.
std::size_t bodyStart(const Parts& parts) {
    std::size_t start = 2;
    for (const HeaderPart& part : parts.header) start += part.name ? part.bytes : 0;
    return start;
}

// "its length", or "the rest of its length" where some of it is there.
std::string partWords(bool begun, const std::string& part) { return (begun ? "the rest of its " : "its ") + part; }

// The header parts from the first one the bytes end in: "its mode and length";
// no part where the header is all there.
Shortfall headerShortfall(const Parts& parts, std::size_t left) {
    std::size_t end = 2;
    std::size_t missing = 0;
    std::string names;
    bool begun = false;
    for (const HeaderPart& part : parts.header) {
        if (!part.name) break;
        end += part.bytes;
        if (end <= left) continue;
        if (names.empty())
            begun = end - part.bytes < left;
        else
            names += " and ";
        names += part.name;
        missing += std::min(part.bytes, end - left);
    }
    if (names.empty()) return {};
    return {partWords(begun, names), missing, {}};
}

}  // namespace

std::size_t sequenceLength(std::string_view job, std::size_t at, const Command& command) {
    const std::optional<std::size_t> length = declaredLength(job, at, command);
    return length && *length <= job.size() - at ? *length : 0;
}

Shortfall shortfall(std::string_view job, std::size_t at, const Command& command) {
    const std::size_t left = job.size() - at;
    const Parts& parts = partsOf(command.shape);
    if (command.shape == Shape::UntilNul) {
        // The list has no length: the NUL ends it (ESC b has its channel first).
        if (command.code == 'b' && left < 3) return {"its channel and the NUL that ends its list", std::nullopt, {}};
        return {"the NUL that ends its list", std::nullopt, {}};
    }
    const bool bodyBegun = left > bodyStart(parts);
    if (const std::optional<std::size_t> length = declaredLength(job, at, command)) {
        std::string body = parts.body;
        if (command.shape == Shape::Fixed && command.parameters > 1) body += 's';
        return {partWords(bodyBegun, body), *length - left, {}};
    }
    Shortfall header = headerShortfall(parts, left);
    // A coded raster with all of its header: only its rows, decoded, would tell
    // how many bytes they take.
    if (header.part.empty()) return {partWords(bodyBegun, parts.body), std::nullopt, {}};
    return header;
}

double bitImageInches(std::string_view sequence, const Command& command) {
    double density = 60;
    std::size_t columns = 0;
    switch (command.code) {
        case 'K': density = 60; columns = at16(sequence, 2); break;
        case 'L': case 'Y': density = 120; columns = at16(sequence, 2); break;
        case 'Z': density = 240; columns = at16(sequence, 2); break;
        case '*':
            density = densityOfMode(static_cast<std::uint8_t>(sequence[2]));
            columns = at16(sequence, 3);
            break;
        case '^':
            density = sequence[2] == 0 ? 60 : 120;
            columns = at16(sequence, 3);
            break;
        default: return 0;
    }
    return static_cast<double>(columns) / density;
}

}  // namespace zr::escp
