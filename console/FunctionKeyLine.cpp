#include "console/FunctionKeyLine.h"

namespace zr {

namespace {

constexpr int kKeyRow = 24;  // row 25 in cell coordinates
constexpr int kLabelCells = 8;
constexpr std::size_t kShownBytes = 6;
constexpr std::uint8_t kPlainAttribute = 7;
constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kEnterByte = 13;
constexpr std::uint8_t kEnterSymbol = 27;

}  // namespace

void FunctionKeyLine::draw(Display& display, int width) const {
    if (!shown) {
        display.clearRect(kKeyRow, 0, kKeyRow, width - 1, kPlainAttribute);
        return;
    }
    const int labels = width / kLabelCells;  // 10 at width 80, 5 at width 40
    for (int key = 0; key < labels && key < kKeys; ++key) {
        const int first = key * kLabelCells;
        const Bytes& text = texts[static_cast<std::size_t>(key)];
        int col = first;
        display.writeCell(kKeyRow, col++, static_cast<std::uint8_t>('0' + (key + 1) % 10), kPlainAttribute);
        for (std::size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
            std::uint8_t code = byteAt(text, i);
            if (code == kEnterByte) code = kEnterSymbol;
            display.writeCell(kKeyRow, col++, code, kLabelAttribute);
        }
        while (col < first + kLabelCells) display.writeCell(kKeyRow, col++, kBlank, kPlainAttribute);
    }
}

}  // namespace zr
