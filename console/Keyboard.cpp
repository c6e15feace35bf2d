#include "console/Keyboard.h"

#include "console/Keys.h"
#include "core/Failure.h"

namespace zr {

namespace {

constexpr std::uint8_t kFirstFunctionScan = 59;  // F1
constexpr std::uint8_t kLastFunctionScan = 68;   // F10

}  // namespace

Keyboard::Keyboard(KeyboardDevice& device, Clock& clock, FunctionKeyLine& keyLine, TextScreen& screen)
    : device_(device), clock_(clock), keyLine_(keyLine), screen_(screen) {
    screen_.setBreakCheck([this] { takeDeviceBreak(); });
}

Keyboard::~Keyboard() { screen_.setBreakCheck({}); }

void Keyboard::takeDeviceBreak() {
    if (!device_.takeBreak()) return;
    breakPending_ = true;
    pendingNext_ = pendingCount_ = 0;
    screen_.silenceBeep();
}

std::optional<Key> Keyboard::pollKey() {
    takeDeviceBreak();
    if (breakPending_) {
        breakPending_ = false;
        return keys::character(keys::kCtrlBreak);
    }
    if (pendingNext_ < pendingCount_)
        return keys::character(static_cast<std::uint8_t>(pendingBytes_[pendingNext_++]));
    const bool waiting = device_.keyWaiting();
    // Looking at the keyboard may itself bring a Ctrl+Break that was pressed before
    // the key now waiting; it is reported first.
    takeDeviceBreak();
    if (breakPending_) {
        breakPending_ = false;
        return keys::character(keys::kCtrlBreak);
    }
    if (!waiting) return std::nullopt;

    const Key key = device_.takeKey();
    if (key.code != 0 || key.scan < kFirstFunctionScan || key.scan > kLastFunctionScan) return key;
    const Bytes& text = keyLine_.texts[static_cast<std::size_t>(key.scan - kFirstFunctionScan)];
    if (text.empty()) return key;
    pendingCount_ = text.size() - 1;
    pendingNext_ = 0;
    for (std::size_t i = 0; i < pendingCount_; ++i) pendingBytes_[i] = text[i + 1];
    return keys::character(byteAt(text, 0));
}

void Keyboard::bindFunctionKey(int number, const Bytes& text) {
    if (number < 1 || number > FunctionKeyLine::kKeys) raiseFailure(FailureCode::IllegalFunctionCall);
    keyLine_.texts[static_cast<std::size_t>(number - 1)] = text.substr(0, FunctionKeyLine::kMaxText);
    screen_.redrawKeyLine();
}

void Keyboard::setKeyLineVisible(bool shown) {
    if (shown == keyLine_.shown) return;
    keyLine_.shown = shown;
    screen_.redrawKeyLine();
}

bool Keyboard::takeWaitingKeys() {
    bool took = false;
    while (pollKey()) took = true;
    return took;
}

// Keys typed ahead are thrown away in a time that does not grow with their number:
// a pause, everything waiting then, and when there was something, one more pause
// and whatever came meanwhile.
KeyRead Keyboard::readKeyFlushed() {
    clock_.pause(kFlushPause);
    if (takeWaitingKeys()) {
        clock_.pause(kFlushPause);
        takeWaitingKeys();
    }

    const Key key = keys::upperCased(waitForKey());
    return {key, keys::isEscape(key) ? EditStatus::Escape : EditStatus::Normal};
}

void Keyboard::idle() { device_.waitForInput(); }

Key Keyboard::waitForKey() {
    for (;;) {
        if (const std::optional<Key> key = pollKey()) return *key;
        idle();
    }
}

}  // namespace zr
