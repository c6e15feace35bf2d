#include "terminal/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/CodePage437.h"

namespace zr {

namespace {

constexpr std::uint8_t kEsc = 27;
// A sequence still without its final byte after this many bytes is dropped.
constexpr std::size_t kLongestSequence = 32;

using namespace modifier;

// Final letters of ESC [ ... X and ESC O ... X, with the modifier the form implies.
struct LetterForm {
    char final;
    TermKey key;
    unsigned implied;
};

constexpr std::array<LetterForm, 15> kCsiLetters = {{
    {'A', TermKey::Up, 0},    {'B', TermKey::Down, 0},  {'C', TermKey::Right, 0},
    {'D', TermKey::Left, 0},  {'H', TermKey::Home, 0},  {'F', TermKey::End, 0},
    {'P', TermKey::F1, 0},    {'Q', TermKey::F2, 0},    {'R', TermKey::F3, 0},
    {'S', TermKey::F4, 0},    {'Z', TermKey::Tab, kShift},
    // rxvt: Shift with the cursor keys
    {'a', TermKey::Up, kShift}, {'b', TermKey::Down, kShift}, {'c', TermKey::Right, kShift},
    {'d', TermKey::Left, kShift},
}};

constexpr std::array<LetterForm, 15> kSs3Letters = {{
    {'A', TermKey::Up, 0},    {'B', TermKey::Down, 0},  {'C', TermKey::Right, 0},
    {'D', TermKey::Left, 0},  {'H', TermKey::Home, 0},  {'F', TermKey::End, 0},
    {'P', TermKey::F1, 0},    {'Q', TermKey::F2, 0},    {'R', TermKey::F3, 0},
    {'S', TermKey::F4, 0},    {'M', TermKey::Enter, 0},
    // rxvt: Ctrl with the cursor keys
    {'a', TermKey::Up, kCtrl}, {'b', TermKey::Down, kCtrl}, {'c', TermKey::Right, kCtrl},
    {'d', TermKey::Left, kCtrl},
}};

// The keypad in application mode (ESC O x): the characters of its keys.
struct KeypadForm {
    char final;
    char character;
};
constexpr std::array<KeypadForm, 17> kSs3Keypad = {{
    {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'}, {'X', '='},
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'},
    {'w', '7'}, {'x', '8'}, {'y', '9'},
}};

// ESC [ n ~ and rxvt's ESC [ n ^ / $ / @. Numbers 25 to 34 are the shifted F3 to
// F10 of rxvt and the Linux console.
struct NumberForm {
    int number;
    TermKey key;
    unsigned implied;
};
constexpr std::array<NumberForm, 28> kNumbers = {{
    {1, TermKey::Home, 0},     {2, TermKey::Insert, 0},   {3, TermKey::Delete, 0},
    {4, TermKey::End, 0},      {5, TermKey::PageUp, 0},   {6, TermKey::PageDown, 0},
    {7, TermKey::Home, 0},     {8, TermKey::End, 0},      {11, TermKey::F1, 0},
    {12, TermKey::F2, 0},      {13, TermKey::F3, 0},      {14, TermKey::F4, 0},
    {15, TermKey::F5, 0},      {17, TermKey::F6, 0},      {18, TermKey::F7, 0},
    {19, TermKey::F8, 0},      {20, TermKey::F9, 0},      {21, TermKey::F10, 0},
    {23, TermKey::F11, 0},     {24, TermKey::F12, 0},     {25, TermKey::F3, kShift},
    {26, TermKey::F4, kShift}, {28, TermKey::F5, kShift}, {29, TermKey::F6, kShift},
    {31, TermKey::F7, kShift}, {32, TermKey::F8, kShift}, {33, TermKey::F9, kShift},
    {34, TermKey::F10, kShift},
}};

struct SuffixForm {
    char final;
    unsigned implied;
};
constexpr std::array<SuffixForm, 4> kNumberSuffixes = {{
    {'~', 0}, {'^', kCtrl}, {'$', kShift}, {'@', kCtrl | kShift},
}};

// The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
constexpr std::array<TermKey, 5> kLinuxFunctionKeys = {TermKey::F1, TermKey::F2, TermKey::F3, TermKey::F4,
                                                       TermKey::F5};

// The keys of the cursor block, which the Linux console sends without modifiers.
constexpr std::array<TermKey, 10> kCursorBlock = {TermKey::Home,  TermKey::Up,       TermKey::PageUp, TermKey::Left,
                                                  TermKey::Right, TermKey::End,      TermKey::Down,   TermKey::PageDown,
                                                  TermKey::Insert, TermKey::Delete};

// The numeric parameters of a sequence; a parameter left out is -1. Sub-parameters
// after ':' are ignored. Private forms (with < = > ?) give nothing.
std::optional<std::vector<int>> parseParameters(std::string_view text) {
    std::vector<int> values;
    int value = -1;
    bool inSub = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (inSub) continue;
            value = value < 0 ? c - '0' : std::min(value * 10 + (c - '0'), 100000);
        } else if (c == ';') {
            values.push_back(value);
            value = -1;
            inSub = false;
        } else if (c == ':') {
            inSub = true;
        } else {
            return std::nullopt;
        }
    }
    if (!text.empty()) values.push_back(value);
    return values;
}

// xterm's modifier parameter m stands for the bits m - 1.
unsigned modifiersOf(int parameter) { return parameter >= 2 ? static_cast<unsigned>(parameter - 1) & 15u : 0u; }

int parameterAt(const std::vector<int>& values, std::size_t index) {
    return index < values.size() ? values[index] : -1;
}

// A character given by its code point with modifiers (xterm's modifyOtherKeys
// ESC [ 27 ; m ; c ~ and the ESC [ c ; m u form).
std::optional<Key> characterKey(int codePoint, unsigned modifiers) {
    if (codePoint < 0) return std::nullopt;
    if (codePoint < 128) return pcCharKey(static_cast<std::uint8_t>(codePoint), modifiers);
    if (auto code = unicodeToCodePage437(static_cast<char32_t>(codePoint))) return Key{*code, 0};
    return std::nullopt;
}

template <typename Table>
auto findForm(const Table& table, char final) -> const typename Table::value_type* {
    for (const auto& form : table)
        if (form.final == final) return &form;
    return nullptr;
}

// The built-in meaning of a complete ESC [ or ESC O sequence, if it has one.
std::optional<Key> decodeBuiltIn(char introducer, std::string_view parameters, std::string_view intermediates,
                                    char final, unsigned extra) {
    if (!intermediates.empty()) return std::nullopt;
    const auto values = parseParameters(parameters);
    if (!values) return std::nullopt;
    const int first = parameterAt(*values, 0);
    const int second = parameterAt(*values, 1);
    // The modifier of a letter form: ESC [ 1 ; m X, or the older ESC [ m X / ESC O m X.
    const unsigned letterModifiers = values->size() >= 2 ? modifiersOf(second) : modifiersOf(first);

    if (introducer == 'O') {
        if (const auto* form = findForm(kSs3Letters, final))
            return pcKey(form->key, form->implied | letterModifiers | extra);
        if (const auto* form = findForm(kSs3Keypad, final))
            return pcCharKey(static_cast<std::uint8_t>(form->character), letterModifiers | extra);
        return std::nullopt;
    }
    if (const auto* form = findForm(kCsiLetters, final))
        return pcKey(form->key, form->implied | letterModifiers | extra);
    if (final == 'u') return characterKey(first, modifiersOf(second) | extra);
    if (const auto* suffix = findForm(kNumberSuffixes, final)) {
        if (final == '~' && first == 27 && values->size() >= 3)
            return characterKey(parameterAt(*values, 2), modifiersOf(second) | extra);
        for (const NumberForm& form : kNumbers)
            if (form.number == first) return pcKey(form.key, form.implied | suffix->implied | modifiersOf(second) | extra);
    }
    return std::nullopt;
}

bool isParameterByte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isFinalByte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {}

void KeyDecoder::addSequence(std::string_view bytes, TermKey key, unsigned modifiers) {
    const bool singleByte = bytes.size() == 1 && static_cast<std::uint8_t>(bytes[0]) != kEsc;
    const bool startsWithEsc = bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == kEsc;
    const bool introduced = bytes.size() >= 2 && (bytes[1] == '[' || bytes[1] == 'O');
    const bool escapeForm = startsWithEsc && introduced && bytes.size() >= 3;
    // ESC and one byte, as the Linux console's Shift+Tab (ESC Tab).
    const bool escapePair = startsWithEsc && !introduced && bytes.size() == 2 &&
                            static_cast<std::uint8_t>(bytes[1]) != kEsc && static_cast<std::uint8_t>(bytes[1]) < 0x80;
    if (!singleByte && !escapeForm && !escapePair) return;
    sequences_.insert_or_assign(std::string(bytes), Press{key, modifiers});
}

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& keys) {
    held_.append(bytes);
    drain(false, keys);
}

void KeyDecoder::expire(std::vector<Key>& keys) { drain(true, keys); }

void KeyDecoder::drain(bool atEnd, std::vector<Key>& keys) {
    std::size_t start = 0;
    while (start < held_.size()) {
        if (overlong_ != Overlong::No) {
            start += swallowRest(std::string_view(held_).substr(start));
            continue;
        }
        const Step step = parse(std::string_view(held_).substr(start), atEnd);
        if (!step.complete) break;
        if (step.hasKey) keys.push_back(withProbedModifiers(step.key));
        overlong_ = step.overlong;
        overlongCsi_ = step.csi;
        start += step.length;
    }
    held_.erase(0, start);
    // The wait for more is over: what comes next is read afresh.
    if (atEnd) overlong_ = Overlong::No;
}

std::size_t KeyDecoder::swallowRest(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (overlong_ == Overlong::Parameters && isParameterByte(b)) {
            ++i;
        } else if (overlongCsi_ && isIntermediateByte(b) && b != '$') {
            overlong_ = Overlong::Intermediates;
            ++i;
        } else {
            // The byte that ends the sequence: its final byte goes with it; any other
            // byte is read afresh.
            overlong_ = Overlong::No;
            return isFinalByte(b) || (overlongCsi_ && b == '$') ? i + 1 : i;
        }
    }
    return i;
}

Key KeyDecoder::withProbedModifiers(Key key) const {
    if (!probe_ || key.code != 0) return key;
    for (TermKey cursorKey : kCursorBlock) {
        const Key plain = pcKey(cursorKey, 0);
        if (plain.scan == key.scan) return pcKey(cursorKey, probe_());
    }
    return key;
}

KeyDecoder::Step KeyDecoder::parse(std::string_view bytes, bool atEnd) const {
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    if (first == kEsc) return parseEscape(bytes, atEnd);
    if (first >= 0x80) return parseUtf8(bytes, atEnd);
    return singleByte(first);
}

KeyDecoder::Step KeyDecoder::singleByte(std::uint8_t byte) const {
    const auto it = sequences_.find(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    if (it != sequences_.end()) return Step::decoded(1, pcKey(it->second.key, it->second.modifiers));
    return Step::decoded(1, pcCharKey(byte, 0));
}

KeyDecoder::Step KeyDecoder::parseEscape(std::string_view bytes, bool atEnd) const {
    const Key escape = pcCharKey(kEsc, 0);
    if (bytes.size() == 1) return atEnd ? Step::decoded(1, escape) : Step::needMore();
    const auto second = static_cast<std::uint8_t>(bytes[1]);
    if (second == '[' || second == 'O') return parseIntroduced(bytes, atEnd, 0);
    if (second == kEsc) {
        // ESC ESC [ ... : a sequence with Alt (rxvt). Anything else: the first ESC is
        // the Escape key and the rest is read afresh.
        if (bytes.size() == 2) return atEnd ? Step::decoded(1, escape) : Step::needMore();
        const auto third = static_cast<std::uint8_t>(bytes[2]);
        if (third == '[' || third == 'O') {
            Step inner = parseIntroduced(bytes.substr(1), atEnd, kAlt);
            if (!inner.complete) return inner;
            if (inner.length > 2) {
                inner.length += 1;
                return inner;
            }
        }
        return Step::decoded(1, escape);
    }
    // ESC and a non-ASCII character: Alt has no code for it; the character is read on.
    if (second >= 0x80) return Step::skip(1);
    const auto it = sequences_.find(bytes.substr(0, 2));
    if (it != sequences_.end()) return Step::decoded(2, pcKey(it->second.key, it->second.modifiers));
    return Step::decoded(2, pcCharKey(second, kAlt));
}

KeyDecoder::Step KeyDecoder::parseIntroduced(std::string_view bytes, bool atEnd, unsigned extra) const {
    const char introducer = bytes[1];
    const Key altIntroducer = pcCharKey(static_cast<std::uint8_t>(introducer), kAlt | extra);

    if (introducer == '[' && bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() == 3) return atEnd ? Step::skip(3) : Step::needMore();
        const char final = bytes[3];
        if (final >= 'A' && final <= 'E')
            return Step::decoded(4, pcKey(kLinuxFunctionKeys[static_cast<std::size_t>(final - 'A')], extra));
        return Step::skip(4);
    }

    std::size_t i = 2;
    while (i < bytes.size() && isParameterByte(static_cast<std::uint8_t>(bytes[i]))) ++i;
    const std::size_t parametersEnd = i;
    if (introducer == '[') {
        // '$' ends rxvt's shifted keys (ESC [ 2 $); it is no intermediate here.
        while (i < bytes.size() && isIntermediateByte(static_cast<std::uint8_t>(bytes[i])) && bytes[i] != '$') ++i;
    }
    if (i > kLongestSequence) {
        // Too long to be a key: dropped, and the rest of it swallowed as it comes.
        Step step = Step::skip(i);
        step.overlong = i > parametersEnd ? Overlong::Intermediates : Overlong::Parameters;
        step.csi = introducer == '[';
        return step;
    }
    if (i == bytes.size()) {
        if (!atEnd) return Step::needMore();
        // Cut short: ESC [ or ESC O alone is Alt with that character; a longer
        // beginning is dropped.
        if (i == 2) return Step::decoded(2, altIntroducer);
        return Step::skip(i);
    }

    const auto final = static_cast<std::uint8_t>(bytes[i]);
    if (!isFinalByte(final) && !(introducer == '[' && final == '$')) {
        // A byte that cannot belong to the sequence: what came before it is taken
        // as above and the byte is read afresh.
        if (i == 2) return Step::decoded(2, altIntroducer);
        return Step::skip(i);
    }

    const std::size_t length = i + 1;
    const auto it = sequences_.find(bytes.substr(0, length));
    if (it != sequences_.end()) return Step::decoded(length, pcKey(it->second.key, it->second.modifiers | extra));
    const auto key = decodeBuiltIn(introducer, bytes.substr(2, parametersEnd - 2),
                                   bytes.substr(parametersEnd, i - parametersEnd), static_cast<char>(final), extra);
    if (!key) return Step::skip(length);
    return Step::decoded(length, *key);
}

KeyDecoder::Step KeyDecoder::parseUtf8(std::string_view bytes, bool atEnd) const {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (!utf8_) return Step::skip(1);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return Step::skip(1);
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return atEnd ? Step::skip(i) : Step::needMore();
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        // Not a continuation byte: the broken character is dropped, the byte read afresh.
        if ((next & 0xC0) != 0x80) return Step::skip(i);
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < 0x80) return Step::skip(length);
    if (auto code = unicodeToCodePage437(codePoint)) return Step::decoded(length, Key{*code, 0});
    return Step::skip(length);
}

}  // namespace zr
