#include "tests/doubles/ScriptedKeyboard.h"

namespace zr::test {

ScriptedKeyboard& ScriptedKeyboard::type(const std::string& text) {
    for (char c : text) key(static_cast<std::uint8_t>(c));
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::key(std::uint8_t code, std::uint8_t scan) {
    script_.push_back({Item::Key, RawKey{code, scan}});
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

void ScriptedKeyboard::injectBreak() {
    if (notify_) notify_(context_);
}

void ScriptedKeyboard::deliverBreaks() {
    while (!script_.empty() && script_.front().kind == Item::Break) {
        script_.pop_front();
        injectBreak();
    }
}

bool ScriptedKeyboard::keyWaiting() {
    deliverBreaks();
    return !script_.empty() && script_.front().kind == Item::Key;
}

RawKey ScriptedKeyboard::takeKey() {
    if (!keyWaiting()) throw std::logic_error("takeKey with no key waiting");
    RawKey k = script_.front().key;
    script_.pop_front();
    return k;
}

void ScriptedKeyboard::setBreakNotification(BreakNotification notify, void* context) {
    notify_ = notify;
    context_ = context;
}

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
