#include "console/TextScreen.h"

#include "core/Failure.h"

namespace zr {

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr int kTabSpacing = 8;
constexpr int kMaxArgument = 255;
constexpr int kMaxScanLine = 31;
constexpr int kColourStart = 6;
constexpr int kColourStop = 7;
constexpr int kMonoStart = 11;
constexpr int kMonoStop = 12;
constexpr const char* kBeepSpacing = "beep spacing";

[[noreturn]] void illegalCall() { raiseFailure(FailureCode::IllegalFunctionCall); }

bool outOfByteRange(const std::optional<int>& value) {
    return value && (*value < 0 || *value > kMaxArgument);
}

}  // namespace

TextScreen::TextScreen(Display& display, Clock& clock, FunctionKeyLine& keyLine)
    : display_(display), clock_(clock), keyLine_(keyLine) {
    width_ = display_.columns();
    startLine_ = display_.monochrome() ? kMonoStart : kColourStart;
    stopLine_ = display_.monochrome() ? kMonoStop : kColourStop;
}

void TextScreen::prepare() {
    width_ = display_.columns();
    display_.setTextMode(width_);
    visible_ = false;
    startLine_ = display_.monochrome() ? kMonoStart : kColourStart;
    stopLine_ = display_.monochrome() ? kMonoStop : kColourStop;
    display_.setCursorShape(visible_, startLine_, stopLine_);
    keyLine_.shown = false;
    clearScreen();
}

void TextScreen::setWidth(int columns) {
    if (columns < 0 || columns > kMaxArgument) illegalCall();
    if (columns == width_) return;
    if (columns != 40 && columns != 80) illegalCall();
    if (display_.monochrome()) return;
    display_.setTextMode(columns);
    width_ = columns;
    // The mode switch resets the display's cursor; it keeps the look stored here.
    display_.setCursorShape(visible_, startLine_, stopLine_);
    keyLine_.draw(display_, width_);
    home();
    placeDisplayCursor();
}

void TextScreen::clearScreen() {
    blankAll();
    placeDisplayCursor();
}

void TextScreen::locate(int row, int column) { setCursor(CursorRequest{row, column, {}, {}, {}}); }

void TextScreen::setCursor(const CursorRequest& request) {
    // Every check comes before any change, so a refused request leaves all as it was.
    if (outOfByteRange(request.row) || outOfByteRange(request.column) || outOfByteRange(request.visible) ||
        outOfByteRange(request.startLine) || outOfByteRange(request.stopLine))
        illegalCall();
    const int row = request.row.value_or(row_);
    const int column = request.column.value_or(column_);
    const int lastRow = keyLine_.shown ? kScrollRows : kRows;
    if (row < 1 || row > lastRow) illegalCall();
    if (column < 1 || column > width_) illegalCall();
    const int start = request.startLine.value_or(startLine_);
    const int stop = request.stopLine.value_or(stopLine_);
    if (start > kMaxScanLine || stop > kMaxScanLine) illegalCall();

    if (request.visible) visible_ = *request.visible != 0;
    startLine_ = start;
    stopLine_ = stop;
    if (request.visible || request.startLine || request.stopLine)
        display_.setCursorShape(visible_, startLine_, stopLine_);
    row_ = row;
    column_ = column;
    placeDisplayCursor();
}

void TextScreen::printText(const Bytes& text) {
    fitLine(static_cast<int>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) applyByte(byteAt(text, i));
    placeDisplayCursor();
}

void TextScreen::printBlanks(int count) {
    if (count < 0) count = 0;
    for (int i = count % width_; i > 0; --i) writeChar(kBlank);
    placeDisplayCursor();
}

void TextScreen::endLine() {
    lineEnd();
    placeDisplayCursor();
}

void TextScreen::fitLine(int columnsNeeded) {
    const int left = width_ - (column_ - 1);
    if (columnsNeeded > left && column_ != 1) endLine();
}

void TextScreen::putByte(std::uint8_t byte) {
    applyByte(byte);
    placeDisplayCursor();
}

void TextScreen::redrawKeyLine() { keyLine_.draw(display_, width_); }

void TextScreen::silenceBeep() { beepEndsAt_.reset(); }

void TextScreen::applyByte(std::uint8_t byte) {
    switch (byte) {
        case 7:
            beep();
            break;
        case 9:
            do writeChar(kBlank);
            while ((column_ - 1) % kTabSpacing != 0);
            break;
        case 10:
        case 13:
            lineEnd();
            break;
        case 12:
            blankAll();
            break;
        case 28:
            if (column_ == width_)
                lineEnd();
            else
                ++column_;
            break;
        case 29:
            if (column_ > 1) {
                --column_;
            } else if (row_ > 1) {
                --row_;
                column_ = width_;
            }
            break;
        default:
            writeChar(byte);
            break;
    }
}

void TextScreen::lineEnd() {
    column_ = 1;
    if (row_ < kScrollRows) {
        ++row_;
        return;
    }
    display_.scrollUp(0, 0, kScrollRows - 1, width_ - 1, kClearAttribute);
    row_ = kScrollRows;
}

void TextScreen::writeChar(std::uint8_t code) {
    display_.writeCell(row_ - 1, column_ - 1, code, kTextAttribute);
    if (++column_ > width_) lineEnd();
}

void TextScreen::beep() {
    if (breakCheck_) breakCheck_();
    const auto now = clock_.now();
    if (beepEndsAt_ && now < *beepEndsAt_) {
        // A beep waits for the one sounding to end; a Ctrl+Break silences that one,
        // so it ends the wait too.
        clock_.pause(Delay{.name = kBeepSpacing,
                           .length = std::chrono::ceil<std::chrono::microseconds>(*beepEndsAt_ - now),
                           .endsOnBreak = true});
        if (breakCheck_) breakCheck_();
    }
    display_.tone(kBeepHertz, kBeepMilliseconds);
    beepEndsAt_ = clock_.now() + std::chrono::milliseconds(kBeepMilliseconds);
}

void TextScreen::blankAll() {
    display_.clearRect(0, 0, kRows - 1, width_ - 1, kClearAttribute);
    keyLine_.draw(display_, width_);
    home();
}

void TextScreen::home() {
    row_ = 1;
    column_ = 1;
}

void TextScreen::placeDisplayCursor() { display_.placeCursor(row_ - 1, column_ - 1); }

}  // namespace zr
