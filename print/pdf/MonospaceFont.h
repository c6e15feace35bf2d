#pragma once
// The font that print is drawn in: DejaVu Sans Mono, found through fontconfig, in
// its four faces. Only that family will do: fontconfig offers a proportional font
// where the family is missing, and print in one would lose its columns, so a match
// of another family is refused, not used.
#include <array>
#include <optional>
#include <string>

namespace zr {

inline constexpr const char* kPrintFontFamily = "DejaVu Sans Mono";

enum class FontFace { Regular, Bold, Oblique, BoldOblique };

struct FontFiles {
    // The file of each face, in the order of FontFace.
    std::array<std::string, 4> files{};
};

// The faces' files, or nothing and why not (in one line) when the family is not
// installed.
std::optional<FontFiles> findPrintFont(std::string& error);

}  // namespace zr
