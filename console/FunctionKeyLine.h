#pragma once
// The texts bound to the function keys F1 to F10 and the function-key line on row
// 25 that shows them. Shared by the text screen (which redraws the line when it
// clears or switches width) and the keyboard (which binds the texts).
#include <array>

#include "core/Bytes.h"
#include "host/Display.h"

namespace zr {

struct FunctionKeyLine {
    static constexpr int kKeys = 10;
    static constexpr std::size_t kMaxText = 15;
    static constexpr std::uint8_t kLabelAttribute = 112;  // black on light grey

    std::array<Bytes, kKeys> texts;  // texts[0] is F1
    bool shown = false;

    // Draws row 25 (hidden: blank cells; shown: one 8-cell label per key) at the
    // given width. The cursor is not touched.
    void draw(Display& display, int width) const;
};

}  // namespace zr
