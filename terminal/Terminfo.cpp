/*
 * Loads one terminal type's description through the terminfo library and copies it into a
 * TerminalDescription that outlives the library's loaded entry. describeTerminal has setupterm
 * load the entry, reads the strings, flags and colour count, gathers the key sequences and then
 * releases it; the lookup helpers take no terminal argument, so they work only in between.
 * withParameters later fills numbers into a copied string, and addDescribedKeys hands the key
 * sequences to a KeyDecoder.
 */
#include "terminal/Terminfo.h"

#include <array>

#include "terminal/KeyDecoder.h"

// The terminfo functions. term.h also defines a macro for every capability name
// (columns, lines, bell, ...), so it comes last and only here.
#include <term.h>

namespace zr {

namespace {

struct NamedKey {
    const char* name;
    TermKey key;
    unsigned modifiers;
};

using namespace modifier;

// The size has to match the number of entries: a larger one would leave entries with a null name,
// which describedKeys would then look up.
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
// The bare base names, without a digit, are the Shift forms and stand in kNamedKeys.
constexpr std::array<ModifiedFamily, 10> kModifiedFamilies = {{
    {"kUP", TermKey::Up},     {"kDN", TermKey::Down},    {"kLFT", TermKey::Left},  {"kRIT", TermKey::Right},
    {"kHOM", TermKey::Home},  {"kEND", TermKey::End},    {"kPRV", TermKey::PageUp}, {"kNXT", TermKey::PageDown},
    {"kIC", TermKey::Insert}, {"kDC", TermKey::Delete},
}};

// A capability without its padding ($<5>), which only the library's own output
// routine understands; the rest is written as it stands.
std::string withoutPadding(const char* capability) {
    std::string result;
    for (const char* c = capability; *c != '\0'; ++c) {
        // Reading c[1] stays inside the string, since c[0] is '$' and so at worst c[1] is the
        // terminator.
        if (c[0] == '$' && c[1] == '<') {
            const char* end = c + 2;
            while (*end != '\0' && *end != '>') ++end;
            // A "$<" that is never closed counts as ordinary text and is kept.
            if (*end == '>') {
                // This leaves c on the '>', and the loop's own step moves past it: "a$<5>b"
                // becomes "ab".
                c = end;
                continue;
            }
        }
        result += *c;
    }
    return result;
}

// A string capability of the description now loaded; empty when it has none.
std::string stringCapability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr gives (char*)-1 for a name that is no string capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    // The result is a copy, so it stays valid after the library's entry is released.
    return withoutPadding(value);
}

// tigetflag gives 0 for a flag that is not set and -1 for a name that is no flag; both count as
// false here.
bool flagCapability(const char* name) { return tigetflag(name) > 0; }

std::vector<NamedSequence> describedKeys() {
    std::vector<NamedSequence> keys;
    for (const NamedKey& named : kNamedKeys) {
        std::string sequence = stringCapability(named.name);
        // Keys the terminal does not describe are left out, so no entry has an empty sequence.
        if (!sequence.empty()) keys.push_back({named.name, std::move(sequence), named.key, named.modifiers});
    }
    for (const ModifiedFamily& family : kModifiedFamilies) {
        // Parameter 2 is Shift alone, which kNamedKeys covers under the names without a digit.
        for (int parameter = 3; parameter <= 8; ++parameter) {
            const std::string name = std::string(family.base) + static_cast<char>('0' + parameter);
            std::string sequence = stringCapability(name.c_str());
            // xterm's parameter is 1 plus a bit mask (Shift 1, Alt 2, Ctrl 4), so kLFT5 gives 5 -
            // 1 = 4. The mask is stored as it is, which relies on the modifier flags having these
            // same bits.
            if (!sequence.empty())
                keys.push_back({name, std::move(sequence), family.key, static_cast<unsigned>(parameter - 1)});
        }
    }
    return keys;
}

}  // namespace

// On failure the result is empty and error holds the reason; on success error is left untouched.
std::optional<TerminalDescription> describeTerminal(const char* term, std::string& error) {
    if (term == nullptr || *term == '\0') {
        error = "TERM is not set";
        return std::nullopt;
    }
    // Given a place for its status, setupterm returns on failure; with a null pointer there it
    // would print a message and end the program.
    int status = 0;
    // No descriptor: the library only reads the description and leaves the
    // terminal's modes alone.
    if (setupterm(term, -1, &status) != 0) {
        error = status == -1 ? std::string("no terminal descriptions (terminfo) are installed")
                             : std::string("unknown terminal type '") + term + "'";
        return std::nullopt;
    }
    TerminalDescription description;
    description.name = term;
    description.cursorAddress = stringCapability("cup");
    description.cursorRight = stringCapability("cuf");
    description.columnAddress = stringCapability("hpa");
    description.rowAddress = stringCapability("vpa");
    description.cursorLeft = stringCapability("cub1");
    description.cursorLeftBy = stringCapability("cub");
    description.clearScreen = stringCapability("clear");
    description.clearToLineEnd = stringCapability("el");
    description.plainAttributes = stringCapability("sgr0");
    description.reverse = stringCapability("rev");
    description.bold = stringCapability("bold");
    description.blink = stringCapability("blink");
    description.foreground = stringCapability("setaf");
    description.background = stringCapability("setab");
    description.hideCursor = stringCapability("civis");
    description.showCursor = stringCapability("cnorm");
    description.cursorShape = stringCapability("Ss");
    description.cursorShapeReset = stringCapability("Se");
    description.autoMarginsOff = stringCapability("rmam");
    description.autoMarginsOn = stringCapability("smam");
    description.audibleBell = stringCapability("bel");
    description.cursorHome = stringCapability("home");
    description.carriageReturn = stringCapability("cr");
    description.scrollRegion = stringCapability("csr");
    description.scrollForward = stringCapability("ind");
    description.scrollForwardBy = stringCapability("indn");
    description.deleteLine = stringCapability("dl1");
    description.deleteLines = stringCapability("dl");
    description.insertLine = stringCapability("il1");
    description.insertLines = stringCapability("il");
    description.keypadTransmit = stringCapability("smkx");
    description.keypadLocal = stringCapability("rmkx");
    description.autoMargins = flagCapability("am");
    description.deferredWrap = flagCapability("xenl");
    description.colours = tigetnum("colors");
    // tigetnum gives a negative number where the count is absent, which becomes 0, meaning no
    // colours.
    if (description.colours < 0) description.colours = 0;
    // The keys are looked up in the loaded entry too, so this has to come before its release.
    description.keys = describedKeys();
    // Everything needed is copied out; the library's copy goes.
    del_curterm(cur_term);
    // Other capabilities may be empty, but the writer's moves start from this one. As the check
    // follows the release, this return leaves no entry loaded either.
    if (description.cursorAddress.empty()) {
        error = std::string("terminal type '") + term + "' cannot place the cursor";
        return std::nullopt;
    }
    return description;
}

// An empty capability gives an empty string, which callers take as "the terminal cannot do this".
// Numbers count from 0; where the terminal counts from 1, the capability's own %i adds the one, so
// row 0 and column 0 of a usual cup come out as ESC [ 1 ; 1 H.
std::string withParameters(const std::string& capability, int first) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), first);
    // tiparm's text lies in a buffer that its next call reuses; returning a std::string copies it
    // first, so two results can be joined in one expression.
    return text != nullptr ? text : "";
}

std::string withParameters(const std::string& capability, int first, int second) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), first, second);
    return text != nullptr ? text : "";
}

// Needs only the copied description, so it can run after the library's entry is gone. Sequences
// are added in the order describedKeys found them, the named keys before the modified families.
void addDescribedKeys(KeyDecoder& decoder, const TerminalDescription& description) {
    for (const NamedSequence& sequence : description.keys)
        decoder.addSequence(sequence.bytes, sequence.key, sequence.modifiers);
}

}  // namespace zr
