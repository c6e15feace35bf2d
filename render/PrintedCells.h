#pragma once
// The cells printed on one page, each kept once: a character printed again in the
// same place, at the same size and in the same print (a line overprinted by
// carriage returns, a job with no line spacing) adds nothing to the page, so it is
// merged into the one there already. Positions are told apart to a thousandth of
// a point.
#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "render/PageSurface.h"

namespace zr {

struct PrintedCell {
    double x = 0;
    double baseline = 0;
    double width = 0;
    TextAttributes attributes{};
    char32_t character = 0;
};

class PrintedCells {
public:
    // Takes the cell in; false when the page holds it already.
    bool insert(const PrintedCell& cell);
    void clear() { keys_.clear(); }
    std::size_t size() const { return keys_.size(); }

private:
    struct Key {
        std::uint64_t position = 0;
        std::uint64_t look = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_set<Key, KeyHash> keys_;
};

}  // namespace zr
