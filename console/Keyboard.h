#pragma once
// The input side of the console: key polling with extended keys, function-key texts
// delivered byte by byte, Ctrl+Break reported as the key with code 3, and the
// single-key read of the prompts.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "console/EditStatus.h"
#include "console/FunctionKeyLine.h"
#include "console/TextScreen.h"
#include "host/Clock.h"
#include "host/KeyboardDevice.h"
#include "core/Bytes.h"

namespace zr {

// What the single-key read of a prompt gives: the key, and Escape for the Escape
// key (else Normal).
struct KeyRead {
    Key key;
    EditStatus status = EditStatus::Normal;
};

class Keyboard {
public:
    // The short pause of the flush of keys typed ahead.
    static constexpr Delay kFlushPause{
        .name = "key flush", .length = std::chrono::microseconds(2000), .gathersKeys = true};

    Keyboard(KeyboardDevice& device, Clock& clock, FunctionKeyLine& keyLine, TextScreen& screen);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The next key, or nothing when none is waiting. Never waits. Ctrl+Break comes
    // first, then the rest of a function key's text, then the device's keys.
    std::optional<Key> pollKey();
    void bindFunctionKey(int number, const Bytes& text);
    void setKeyLineVisible(bool shown);
    // Flushes keys typed ahead, waits for one key and upper-cases it (keys::upperCased).
    KeyRead readKeyFlushed();

    // Between two empty polls: blocks until input or a Ctrl+Break may be there.
    void idle();
    // Polls until a key comes, idling between empty polls.
    Key waitForKey();

private:
    // A Ctrl+Break the device reports: it is pending until a poll gives it, the rest
    // of a function key's text is lost and a sounding beep stops.
    void takeDeviceBreak();
    // Polls until no key is waiting; gives whether there was any.
    bool takeWaitingKeys();

    KeyboardDevice& device_;
    Clock& clock_;
    FunctionKeyLine& keyLine_;
    TextScreen& screen_;
    bool breakPending_ = false;
    // The rest of a function key's text: the bytes, the next one to give, and how many.
    std::array<char, FunctionKeyLine::kMaxText> pendingBytes_{};
    std::size_t pendingNext_ = 0;
    std::size_t pendingCount_ = 0;
};

}  // namespace zr
