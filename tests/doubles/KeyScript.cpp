#include "tests/doubles/KeyScript.h"

#include <cstdint>
#include <stdexcept>

namespace zr::test {

namespace {

struct NamedKey {
    std::string_view name;
    std::uint8_t code;
    std::uint8_t scan;
    const char* terminalBytes;  // what a terminal sends for it; nullptr: not used so
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", 13, 28, "\r"}, {"Esc", 27, 1, "\x1b"}, {"BS", 8, 14, "\x7f"},  {"Back", 0, 115, nullptr},
    {"Left", 0, 75, nullptr}, {"Right", 0, 77, nullptr}, {"Up", 0, 72, nullptr}, {"Down", 0, 80, nullptr},
    {"Home", 0, 71, nullptr}, {"F1", 0, 59, nullptr},   {"F2", 0, 60, nullptr}, {"F3", 0, 61, nullptr},
    {"F4", 0, 62, nullptr},   {"F5", 0, 63, nullptr},   {"F6", 0, 64, nullptr}, {"F7", 0, 65, nullptr},
    {"F8", 0, 66, nullptr},   {"F9", 0, 67, nullptr},   {"F10", 0, 68, nullptr},
};

const NamedKey& namedKey(std::string_view name) {
    for (const NamedKey& key : kNamedKeys)
        if (key.name == name) return key;
    throw std::invalid_argument("unknown key [" + std::string(name) + "]");
}

// Calls `character` for each plain character and `named` for each bracketed name.
template <typename Character, typename Named>
void walk(std::string_view script, Character character, Named named) {
    while (!script.empty()) {
        if (script.front() != '[') {
            character(static_cast<std::uint8_t>(script.front()));
            script.remove_prefix(1);
            continue;
        }
        const std::size_t close = script.find(']');
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed [ in key script");
        named(script.substr(1, close - 1));
        script.remove_prefix(close + 1);
    }
}

}  // namespace

void pressKeys(ScriptedKeyboard& keys, std::string_view script) {
    walk(
        script, [&](std::uint8_t c) { keys.key(c); },
        [&](std::string_view name) {
            if (name == "Hold") {
                keys.hold();
            } else if (!name.empty() && name.front() == '#') {
                keys.key(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(1)))));
            } else {
                const NamedKey& key = namedKey(name);
                keys.key(key.code, key.scan);
            }
        });
}

std::string terminalBytes(std::string_view script) {
    std::string bytes;
    walk(
        script, [&](std::uint8_t c) { bytes.push_back(static_cast<char>(c)); },
        [&](std::string_view name) {
            const NamedKey& key = namedKey(name);
            if (key.terminalBytes == nullptr)
                throw std::invalid_argument("[" + std::string(name) + "] has no terminal form here");
            bytes += key.terminalBytes;
        });
    return bytes;
}

}  // namespace zr::test
