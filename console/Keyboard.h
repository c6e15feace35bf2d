#pragma once
// The input side of the console: key polling with extended keys, function-key texts
// delivered byte by byte, Ctrl+Break reported as the byte 3, and the single-key read
// of the prompts.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

#include "config/Bytes.h"
#include "console/EditStatus.h"
#include "console/FunctionKeyLine.h"
#include "console/TextScreen.h"
#include "platform/Clock.h"
#include "platform/KeyboardDevice.h"

namespace zr {

class Keyboard {
public:
    // The short pause between the polls that flush keys typed ahead.
    static constexpr Delay kFlushPause{"key flush", std::chrono::microseconds(2000)};

    Keyboard(KeyboardDevice& device, Clock& clock, FunctionKeyLine& keyLine, TextScreen& screen);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // A key: empty, one byte, or byte 0 and a scan code. Never waits.
    Bytes pollKey();
    void bindFunctionKey(int number, const Bytes& text);
    void setKeyLineVisible(bool shown);
    // Flushes keys typed ahead, waits for one key, upper-cases its first byte when
    // it is above 96, and sets status to Escape for the Escape key, else Normal.
    Bytes readKeyFlushed(EditStatus& status);

    // Between two empty polls: blocks until input or a Ctrl+Break may be there.
    void idle();
    // Polls until a key comes, idling between empty polls.
    Bytes waitForKey();

    // The Ctrl+Break notification (also what the platform's signal calls).
    void noteBreak() noexcept;

private:
    static void onBreak(void* self) noexcept;
    bool takePendingByte(std::uint8_t& byte) noexcept;

    KeyboardDevice& device_;
    Clock& clock_;
    FunctionKeyLine& keyLine_;
    TextScreen& screen_;
    std::atomic<bool> breakPending_{false};
    // The rest of a function key's text: bytes, and the delivered/total counts packed
    // into one atomic word so that Ctrl+Break can empty it in one step.
    std::array<char, FunctionKeyLine::kMaxText> pendingBytes_{};
    std::atomic<std::uint32_t> pendingState_{0};
};

}  // namespace zr
