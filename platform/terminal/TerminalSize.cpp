#include "platform/terminal/TerminalSize.h"

#include <algorithm>

#include <sys/ioctl.h>

namespace zr {

TerminalSize terminalSizeOf(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return kScreenSize;
    return {size.ws_row, size.ws_col};
}

bool holdsScreen(TerminalSize size) { return size.rows >= kScreenSize.rows && size.columns >= kScreenSize.columns; }

bool takesSizeRequests(const std::string& term) {
    for (const char* ignoring : {"tmux", "screen", "linux"})
        if (term.rfind(ignoring, 0) == 0) return false;
    return true;
}

std::string sizeRequest(TerminalSize size) {
    return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

TerminalSize grownSize(TerminalSize size) {
    return {std::max(size.rows, kScreenSize.rows), std::max(size.columns, kScreenSize.columns)};
}

namespace {

std::string sizeText(TerminalSize size) { return std::to_string(size.columns) + "x" + std::to_string(size.rows); }

// The words of the text, as the blanks, tabs and line ends between them separate
// them.
std::vector<std::string> blankSeparatedWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

// The paragraph in lines of at most width characters, broken at blanks (a word
// longer than a line is cut).
void wrap(const std::string& paragraph, int width, std::vector<std::string>& lines) {
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    std::string line;
    for (std::string word : blankSeparatedWords(paragraph)) {
        while (word.size() > limit) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, limit));
            word.erase(0, limit);
        }
        if (line.empty())
            line = word;
        else if (line.size() + 1 + word.size() <= limit)
            line += " " + word;
        else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> sizeNotice(TerminalSize size) {
    const std::string paragraphs[] = {
        "The terminal is " + sizeText(size) + "; the screen needs " + sizeText(kScreenSize) + ".",
        "Please resize the terminal to " + sizeText(kScreenSize),
        // The window-size request has been sent already where the terminal may take
        // it, and resize(1) would send the same: what is left is the window itself.
        "(make the window larger, or start it with " + std::to_string(kScreenSize.rows) +
            " rows: xterm -geometry " + sizeText(kScreenSize) + ")",
    };
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) wrap(paragraph, size.columns, lines);
    if (static_cast<int>(lines.size()) > size.rows) lines.resize(static_cast<std::size_t>(std::max(size.rows, 0)));
    return lines;
}

}  // namespace zr
