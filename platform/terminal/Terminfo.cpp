#include "platform/terminal/Terminfo.h"

#include <array>
#include <cerrno>

#include <unistd.h>

#include "platform/terminal/Curses.h"

namespace zr {

namespace {

struct NamedKey {
    const char* name;
    TermKey key;
    unsigned modifiers;
};

using namespace modifier;

constexpr std::array<NamedKey, 35> kNamedKeys = {{
    {"kcuu1", TermKey::Up, 0},     {"kcud1", TermKey::Down, 0},    {"kcuf1", TermKey::Right, 0},
    {"kcub1", TermKey::Left, 0},   {"khome", TermKey::Home, 0},    {"kend", TermKey::End, 0},
    {"kpp", TermKey::PageUp, 0},   {"knp", TermKey::PageDown, 0},  {"kich1", TermKey::Insert, 0},
    {"kdch1", TermKey::Delete, 0}, {"kcbt", TermKey::Tab, kShift}, {"kbs", TermKey::Backspace, 0},
    {"kent", TermKey::Enter, 0},   {"kf1", TermKey::F1, 0},        {"kf2", TermKey::F2, 0},
    {"kf3", TermKey::F3, 0},       {"kf4", TermKey::F4, 0},        {"kf5", TermKey::F5, 0},
    {"kf6", TermKey::F6, 0},       {"kf7", TermKey::F7, 0},        {"kf8", TermKey::F8, 0},
    {"kf9", TermKey::F9, 0},       {"kf10", TermKey::F10, 0},      {"kf11", TermKey::F11, 0},
    {"kf12", TermKey::F12, 0},
    // The shifted keys; kUP and kDN are extended names, the others standard.
    {"kUP", TermKey::Up, kShift},  {"kDN", TermKey::Down, kShift}, {"kLFT", TermKey::Left, kShift},
    {"kRIT", TermKey::Right, kShift}, {"kHOM", TermKey::Home, kShift}, {"kEND", TermKey::End, kShift},
    {"kPRV", TermKey::PageUp, kShift}, {"kNXT", TermKey::PageDown, kShift}, {"kIC", TermKey::Insert, kShift},
    {"kDC", TermKey::Delete, kShift},
}};

// The other modified forms: the base name plus xterm's modifier parameter m, 3 to 8
// (kLFT5 is Ctrl+Left).
struct ModifiedFamily {
    const char* base;
    TermKey key;
};
constexpr std::array<ModifiedFamily, 10> kModifiedFamilies = {{
    {"kUP", TermKey::Up},     {"kDN", TermKey::Down},    {"kLFT", TermKey::Left},  {"kRIT", TermKey::Right},
    {"kHOM", TermKey::Home},  {"kEND", TermKey::End},    {"kPRV", TermKey::PageUp}, {"kNXT", TermKey::PageDown},
    {"kIC", TermKey::Insert}, {"kDC", TermKey::Delete},
}};

}  // namespace

std::string terminfoString(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr gives (char*)-1 for a name that is no string capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

std::string withoutPadding(const std::string& capability) {
    std::string result;
    for (std::size_t i = 0; i < capability.size(); ++i) {
        if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
            const std::size_t end = capability.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        result += capability[i];
    }
    return result;
}

void writeToTerminal(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void addTerminfoKeys(KeyDecoder& decoder) {
    for (const NamedKey& named : kNamedKeys) {
        const std::string sequence = terminfoString(named.name);
        if (!sequence.empty()) decoder.addSequence(sequence, named.key, named.modifiers);
    }
    for (const ModifiedFamily& family : kModifiedFamilies) {
        for (int parameter = 3; parameter <= 8; ++parameter) {
            const std::string name = std::string(family.base) + static_cast<char>('0' + parameter);
            const std::string sequence = terminfoString(name.c_str());
            if (!sequence.empty()) decoder.addSequence(sequence, family.key, static_cast<unsigned>(parameter - 1));
        }
    }
}

}  // namespace zr
