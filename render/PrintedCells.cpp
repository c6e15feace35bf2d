#include "render/PrintedCells.h"

#include <algorithm>
#include <cmath>

namespace zr {

namespace {

// A length in thousandths of a point, in 32 bits.
std::uint64_t thousandths(double points) {
    const double value = std::clamp(std::round(points * 1000), -2e9, 2e9);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

}  // namespace

std::size_t PrintedCells::KeyHash::operator()(const Key& key) const {
    // splitmix64's finaliser over both halves.
    std::uint64_t h = key.position * 0x9e3779b97f4a7c15u ^ key.look;
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9u;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebu;
    h ^= h >> 31;
    return static_cast<std::size_t>(h);
}

bool PrintedCells::insert(const PrintedCell& cell) {
    const std::uint64_t print = (cell.attributes.bold ? 1u : 0u) | (cell.attributes.italic ? 2u : 0u) |
                                (cell.attributes.underline ? 4u : 0u);
    const Key key{.position = thousandths(cell.x) << 32 | thousandths(cell.baseline),
                  .look = thousandths(cell.width) << 32 | (static_cast<std::uint64_t>(cell.character & 0x1fffff) << 3) |
                          print};
    return keys_.insert(key).second;
}

}  // namespace zr
