#pragma once
// What an escape sequence still lacks where the bytes end inside it: the part the
// bytes end in, as words ("its parameter", "the rest of its length", "its final
// letter"), and how many bytes are missing where the bytes there tell.
#include <cstddef>
#include <optional>
#include <string>

namespace zr {

struct Shortfall {
    std::string part;
    std::optional<std::size_t> bytes;
    std::string note;  // more to say about it, or empty

    bool operator==(const Shortfall&) const = default;
};

}  // namespace zr
