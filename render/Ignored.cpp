#include "render/Ignored.h"

#include <algorithm>

namespace zr {

namespace {

// At most this many distinct codes are named in one line.
constexpr std::size_t kNamesShown = 8;

struct KindText {
    const char* text;
    const char* unit;
};

constexpr std::array<KindText, 8> kTexts = {{
    {"bit-image graphics skipped, not drawn", "image"},
    {"unknown escape sequences skipped", "sequence"},
    {"codes without effect on the page", "code"},
    {"characters past the right margin not printed", "character"},
    {"characters wider than the space between the margins not printed", "character"},
    {"the job ends inside an escape sequence, whose bytes are not printed", "sequence"},
    {"the job has more pages than a render makes; the rest is left out", nullptr},
    {"characters past the most one page holds not printed", "character"},
}};

}  // namespace

void Ignored::note(IgnoredKind kind, const std::string& name) {
    Tally& tally = tallies_[static_cast<std::size_t>(kind)];
    ++tally.count;
    if (!name.empty() && tally.names.size() <= kNamesShown &&
        std::find(tally.names.begin(), tally.names.end(), name) == tally.names.end())
        tally.names.push_back(name);
}

std::vector<std::string> Ignored::lines() const {
    std::vector<std::string> lines;
    for (std::size_t kind = 0; kind < tallies_.size(); ++kind) {
        const Tally& tally = tallies_[kind];
        if (tally.count == 0) continue;
        std::string line = kTexts[kind].text;
        if (kTexts[kind].unit)
            line += ": " + std::to_string(tally.count) + " " + kTexts[kind].unit + (tally.count == 1 ? "" : "s");
        if (!tally.names.empty()) {
            line += " (";
            for (std::size_t i = 0; i < tally.names.size() && i < kNamesShown; ++i)
                line += (i ? ", " : "") + tally.names[i];
            if (tally.names.size() > kNamesShown) line += ", ...";
            line += ")";
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace zr
