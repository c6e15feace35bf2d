#include "console/Keyboard.h"

#include "config/Failure.h"
#include "console/Keys.h"

namespace zr {

namespace {

constexpr std::uint8_t kFirstFunctionScan = 59;  // F1
constexpr std::uint8_t kLastFunctionScan = 68;   // F10
constexpr std::uint8_t kLowerCaseFrom = 97;
constexpr std::uint8_t kCaseDistance = 32;

static_assert(std::atomic<bool>::is_always_lock_free, "the break flag must be lock-free");
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "the pending text state must be lock-free");

// The pending text state: the index of the next byte to deliver in the low half,
// the number of bytes in the high half; 0 means nothing is pending.
constexpr std::uint32_t packPending(std::uint32_t next, std::uint32_t total) { return next | (total << 16); }
constexpr std::uint32_t pendingNext(std::uint32_t state) { return state & 0xFFFFu; }
constexpr std::uint32_t pendingTotal(std::uint32_t state) { return state >> 16; }

Bytes extendedKey(std::uint8_t scan) {
    Bytes key(2, '\0');
    key[1] = static_cast<char>(scan);
    return key;
}

}  // namespace

Keyboard::Keyboard(KeyboardDevice& device, Clock& clock, FunctionKeyLine& keyLine, TextScreen& screen)
    : device_(device), clock_(clock), keyLine_(keyLine), screen_(screen) {
    device_.setBreakNotification(&Keyboard::onBreak, this);
}

Keyboard::~Keyboard() { device_.setBreakNotification(nullptr, nullptr); }

void Keyboard::onBreak(void* self) noexcept { static_cast<Keyboard*>(self)->noteBreak(); }

void Keyboard::noteBreak() noexcept {
    pendingState_.store(0);
    breakPending_.store(true);
    screen_.silenceBeep();
}

bool Keyboard::takePendingByte(std::uint8_t& byte) noexcept {
    std::uint32_t state = pendingState_.load();
    for (;;) {
        const std::uint32_t next = pendingNext(state);
        const std::uint32_t total = pendingTotal(state);
        if (next >= total) return false;
        const std::uint8_t candidate = static_cast<std::uint8_t>(pendingBytes_[next]);
        const std::uint32_t advanced = next + 1 == total ? 0 : packPending(next + 1, total);
        // Fails only when Ctrl+Break emptied the text meanwhile; then the loop sees 0.
        if (pendingState_.compare_exchange_weak(state, advanced)) {
            byte = candidate;
            return true;
        }
    }
}

Bytes Keyboard::pollKey() {
    if (breakPending_.exchange(false)) return oneByte(keys::kCtrlBreak);
    std::uint8_t pending = 0;
    if (takePendingByte(pending)) return oneByte(pending);
    const bool waiting = device_.keyWaiting();
    // Looking at the keyboard may itself bring a Ctrl+Break that was pressed before
    // the key now waiting; it is reported first.
    if (breakPending_.exchange(false)) return oneByte(keys::kCtrlBreak);
    if (!waiting) return Bytes();

    const RawKey key = device_.takeKey();
    if (key.code != 0) return oneByte(key.code);
    if (key.scan < kFirstFunctionScan || key.scan > kLastFunctionScan) return extendedKey(key.scan);
    const Bytes& text = keyLine_.texts[static_cast<std::size_t>(key.scan - kFirstFunctionScan)];
    if (text.empty()) return extendedKey(key.scan);
    if (text.size() > 1) {
        const std::size_t rest = text.size() - 1;
        for (std::size_t i = 0; i < rest; ++i) pendingBytes_[i] = text[i + 1];
        pendingState_.store(packPending(0, static_cast<std::uint32_t>(rest)));
        // A Ctrl+Break that came while the text was being set up loses it as well.
        if (breakPending_.load()) pendingState_.store(0);
    }
    return Bytes(1, text[0]);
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

Bytes Keyboard::readKeyFlushed(EditStatus& status) {
    status = EditStatus::Normal;
    do clock_.pause(kFlushPause);
    while (!pollKey().empty());

    Bytes key = waitForKey();
    const std::uint8_t first = byteAt(key, 0);
    if (first >= kLowerCaseFrom) key = oneByte(first - kCaseDistance);
    if (byteAt(key, 0) == keys::kEscape) status = EditStatus::Escape;
    return key;
}

void Keyboard::idle() { device_.waitForInput(); }

Bytes Keyboard::waitForKey() {
    for (;;) {
        Bytes key = pollKey();
        if (!key.empty()) return key;
        idle();
    }
}

}  // namespace zr
