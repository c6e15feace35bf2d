/*
 * Builds the command line for a list of words, and splits or repairs the emulator setting, working
 * on strings alone. windowsCommandLine escapes so that splitting gives the same words back.
 * emulatorWords reads the quoted form that quotedEmulatorSetting proposes, which keeps a path with
 * blanks apart from its options.
 */
#include "windows/CommandWords.h"

#include "text/AsciiCase.h"
#include "text/Words.h"

namespace zr {

std::string windowsCommandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& word : argv) {
        if (!line.empty()) line += ' ';
        // An empty word must be quoted too, or it would vanish from the line.
        if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += word;
            continue;
        }
        line += '"';
        std::size_t backslashes = 0;
        for (char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled, and the quote escaped.
            line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

std::vector<std::string> emulatorWords(const std::string& setting) {
    std::size_t start = setting.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    if (setting[start] != '"') {
        // A path may hold blanks; a bare program name is followed by its options.
        std::string path = setting.substr(start);
        if (path.find_first_of("\\/:") == std::string::npos) return splitWords(path);
        while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
        return {path};
    }
    const std::size_t end = setting.find('"', start + 1);
    // Without a closing quote, the rest of the text is the path and no options follow.
    std::vector<std::string> words = {setting.substr(start + 1, end == std::string::npos ? std::string::npos
                                                                                         : end - start - 1)};
    if (end != std::string::npos)
        for (std::string& word : splitWords(setting.substr(end + 1))) words.push_back(std::move(word));
    return words;
}

std::string quotedEmulatorSetting(const std::string& setting) {
    const std::size_t start = setting.find_first_not_of(" \t");
    if (start == std::string::npos || setting[start] == '"') return {};
    std::string value = setting.substr(start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    if (value.find_first_of(" \t") == std::string::npos) return {};
    // The first ".exe" that a blank follows ends the program's path.
    for (std::size_t at = 0; at + 4 < value.size(); ++at) {
        if (ascii::upper(value.substr(at, 4)) == ".EXE" && (value[at + 4] == ' ' || value[at + 4] == '\t'))
            return "\"" + value.substr(0, at + 4) + "\"" + value.substr(at + 4);
    }
    // Nothing marks where options would begin, so the whole value is taken as the path: C:\My
    // Tools\run.bat is quoted from end to end.
    return "\"" + value + "\"";
}

}  // namespace zr
