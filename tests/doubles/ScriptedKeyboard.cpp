#include "tests/doubles/ScriptedKeyboard.h"

#include <utility>

namespace zr::test {

ScriptedKeyboard& ScriptedKeyboard::type(const std::string& text) {
    for (char c : text) key(static_cast<std::uint8_t>(c));
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::key(std::uint8_t code, std::uint8_t scan) {
    script_.push_back({Item::Press, Key{code, scan}});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::ctrlBreak() {
    script_.push_back({Item::Break, {}});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::hold() {
    script_.push_back({Item::Hold, {}});
    return *this;
}

void ScriptedKeyboard::injectBreak() { breakNoted_ = true; }

void ScriptedKeyboard::deliverBreaks() {
    while (!script_.empty() && script_.front().kind == Item::Break) {
        script_.pop_front();
        injectBreak();
    }
}

bool ScriptedKeyboard::keyWaiting() {
    deliverBreaks();
    return !script_.empty() && script_.front().kind == Item::Press;
}

Key ScriptedKeyboard::takeKey() {
    if (!keyWaiting()) throw std::logic_error("takeKey with no key waiting");
    Key k = script_.front().key;
    script_.pop_front();
    return k;
}

bool ScriptedKeyboard::takeBreak() { return std::exchange(breakNoted_, false); }

void ScriptedKeyboard::waitForInput() {
    ++waits_;
    if (onWait) onWait();
    deliverBreaks();
    if (!script_.empty() && script_.front().kind == Item::Hold) {
        script_.pop_front();
        return;
    }
    if (script_.empty()) throw ScriptExhausted();
}

}  // namespace zr::test
