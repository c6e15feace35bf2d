#include "config/CodeNames.h"

#include "config/ControlNames.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr int kSpace = ' ';
constexpr int kHighestPrintable = '~';

bool isPrintable(int code) { return code >= kSpace && code <= kHighestPrintable; }

// A character that the reader takes alone as itself: printable, not a blank (that
// separates), not a digit (that is a number), not a comma or a quote.
bool standsAlone(char c) { return c > ' ' && c <= '~' && !(c >= '0' && c <= '9') && c != ',' && c != '\'' && c != '"'; }

std::string quoted(const std::string& characters) {
    const char quote = characters.find('"') == std::string::npos ? '"' : '\'';
    return quote + characters + quote;
}

// One piece of a run of printable characters, holding at most one kind of quote.
std::string piece(const std::string& characters) {
    if (characters.size() == 1) {
        if (characters[0] == ' ') return controlName(kSpace);
        if (standsAlone(characters[0])) return characters;
    }
    return quoted(characters);
}

// A run of printable characters as tokens: one string in quotes, cut where a quote
// of the other kind would have to stand inside it.
void addRun(const std::string& run, std::string& text) {
    std::string characters;
    bool single = false;  // the quotes the piece holds so far
    bool twin = false;
    const auto flush = [&] {
        if (characters.empty()) return;
        if (!text.empty()) text.push_back(' ');
        text += piece(characters);
        characters.clear();
        single = twin = false;
    };
    for (char c : run) {
        if ((c == '"' && single) || (c == '\'' && twin)) flush();
        single = single || c == '\'';
        twin = twin || c == '"';
        characters.push_back(c);
    }
    flush();
}

}  // namespace

std::string codeNames(const Bytes& codes) {
    std::string text;
    std::size_t i = 0;
    while (i < codes.size()) {
        const int code = byteAt(codes, i);
        if (isPrintable(code)) {
            std::size_t end = i;
            while (end < codes.size() && isPrintable(byteAt(codes, end))) ++end;
            addRun(codes.substr(i, end - i), text);
            i = end;
            continue;
        }
        if (!text.empty()) text.push_back(' ');
        const char* name = controlName(code);
        text += name ? std::string(name) : std::to_string(code);
        ++i;
    }
    return text;
}

}  // namespace zr
