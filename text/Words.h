#pragma once
// The words of an emulator's command text: split on blanks and tabs, with no
// quoting, since no shell is involved ("dosbox -c 'a b'" is four words).
#include <string>
#include <vector>

namespace zr {

inline std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace zr
