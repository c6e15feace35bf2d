#pragma once
// A keyboard that plays a script of keys. A Ctrl+Break can be placed in the script
// (it is noted when the script reaches it) or injected at once. When a routine waits for a key after the script is exhausted, the wait
// throws ScriptExhausted, which ends a test run cleanly.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "host/KeyboardDevice.h"

namespace zr::test {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script is exhausted") {}
};

class ScriptedKeyboard : public KeyboardDevice {
public:
    // Script items.
    struct Item {
        enum Kind { Press, Break, Hold } kind = Press;
        Key key{};
    };

    // Adds typed text: each byte as an ordinary key (character code, scan 0).
    ScriptedKeyboard& type(const std::string& text);
    ScriptedKeyboard& key(std::uint8_t code, std::uint8_t scan = 0);
    ScriptedKeyboard& extended(std::uint8_t scan) { return key(0, scan); }
    ScriptedKeyboard& enter() { return key(13, 28); }
    ScriptedKeyboard& escape() { return key(27, 1); }
    ScriptedKeyboard& backspace() { return key(8, 14); }
    ScriptedKeyboard& ctrlLeft() { return extended(115); }
    ScriptedKeyboard& functionKey(int n) { return extended(static_cast<std::uint8_t>(58 + n)); }
    // A Ctrl+Break at this point of the script: the device notes it when the script
    // reaches it.
    ScriptedKeyboard& ctrlBreak();
    // Keys after a hold are not waiting until the program has waited once for input
    // (idled): they stand for keys pressed after a prompt appeared, not typed ahead.
    ScriptedKeyboard& hold();

    // Notes a Ctrl+Break now.
    void injectBreak();

    bool keyWaiting() override;
    Key takeKey() override;
    bool takeBreak() override;
    void waitForInput() override;

    std::size_t remaining() const { return script_.size(); }
    int waits() const { return waits_; }
    // Called on every wait for input (before a hold is released); a test can look
    // at the screen there.
    std::function<void()> onWait;

private:
    void deliverBreaks();
    std::deque<Item> script_;
    bool breakNoted_ = false;
    int waits_ = 0;
};

}  // namespace zr::test
