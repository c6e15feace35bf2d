#include "text/SizeNotice.h"

#include <algorithm>

namespace zr {

bool holdsScreen(TerminalSize size) { return size.rows >= kScreenSize.rows && size.columns >= kScreenSize.columns; }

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

// How to get a larger terminal where the program runs.
std::string advice(TerminalSize size, SizeAdvice where, TerminalSize needed) {
    const std::string rows = std::to_string(needed.rows);
    const std::string columns = std::to_string(needed.columns);
    // The window-size request has been sent already where the terminal may take it,
    // and resize(1) would send the same: what is left is the window itself.
    const std::string window = "(make the window larger, or start it with " + rows + " rows: xterm -geometry " +
                               sizeText(needed);
    switch (where) {
        case SizeAdvice::Window: return window + ")";
        case SizeAdvice::Xterm:
            return window + "; xterm grows by itself where its resource allowWindowOps is true)";
        case SizeAdvice::Tmux: {
            // A pane grows where its window has room; a window as large as the terminal
            // around tmux has a row less for the status line.
            const bool fewRows = size.rows < needed.rows;
            std::string text = "(in tmux: tmux resize-pane";
            if (size.columns < needed.columns) text += " -x " + columns;
            if (fewRows) text += " -y " + rows;
            text += " where the window has room";
            if (fewRows) text += ", tmux set status off to use the status line's row";
            return text + ", or a larger terminal around tmux)";
        }
        case SizeAdvice::Screen:
            return "(in screen: make the terminal window around screen larger, or close split regions: C-a Q)";
        case SizeAdvice::Console:
            return "(drag its edge, or choose a smaller font; in its Properties, Layout: a window size of " + columns +
                   " by " + rows + ")";
    }
    return window + ")";
}

}  // namespace

std::vector<std::string> sizeNotice(TerminalSize size, SizeAdvice where) {
    // The way out, which the keyboard lets through while the notice shows.
    return sizeNotice(size, where, kScreenSize,
                      "Escape leaves without saving, as it does on the screen; other keys do nothing.");
}

std::vector<std::string> sizeNotice(TerminalSize size, SizeAdvice where, TerminalSize needed,
                                    const std::string& lastParagraph) {
    // A Windows user resizes a console window; everyone else, a terminal.
    const std::string what = where == SizeAdvice::Console ? "console window" : "terminal";
    const std::string paragraphs[] = {
        "The " + what + " is " + sizeText(size) + "; the screen needs " + sizeText(needed) + ".",
        "Please resize the " + what + " to " + sizeText(needed),
        advice(size, where, needed),
    };
    const auto rows = static_cast<std::size_t>(std::max(size.rows, 0));
    std::vector<std::string> last;
    wrap(lastParagraph, size.columns, last);
    last.resize(std::min(last.size(), rows));
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) wrap(paragraph, size.columns, lines);
    lines.resize(std::min(lines.size(), rows - last.size()));
    lines.insert(lines.end(), last.begin(), last.end());
    return lines;
}

}  // namespace zr
