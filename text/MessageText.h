#pragma once
// What the utility tells the user on standard error carries names and values from
// anywhere: the command line, the environment, paths, what files hold. Before a
// message reaches the terminal, every byte that could act on the terminal instead of
// being shown is written as \xHH: the C0 controls (the line end and the tab among
// them), DEL, the C1 controls, and every byte that is not part of a valid UTF-8
// sequence. Where the user's character set is not UTF-8, the bytes 0x80 to 0x9F are
// the C1 controls themselves and are written the same way. A backslash stays as it
// is, so a text escaped once passes unchanged when it is escaped again.
//
// Header-only, so that every layer and every platform that writes a message reaches
// the one function.
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace zr {

enum class MessageCharset { Utf8, SingleByte };

namespace message_text {

inline void appendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

inline bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the valid UTF-8 sequence of two or more bytes that starts at
// text[at], or 0 when none does (overlong forms, surrogates and code points past
// U+10FFFF are not valid).
inline std::size_t sequenceAt(std::string_view text, std::size_t at) {
    struct Lead {
        unsigned char first, last;  // the lead bytes of this row
        std::size_t length;
        unsigned char secondLow, secondHigh;  // the range of the byte after the lead
    };
    static constexpr Lead kLeads[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    const auto lead = static_cast<unsigned char>(text[at]);
    for (const Lead& row : kLeads) {
        if (lead < row.first || lead > row.last) continue;
        if (at + row.length > text.size()) return 0;
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (second < row.secondLow || second > row.secondHigh) return 0;
        for (std::size_t i = 2; i < row.length; ++i)
            if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
        return row.length;
    }
    return 0;
}

// Whether the valid sequence at text[at] is a C1 control (U+0080 to U+009F).
inline bool isC1Sequence(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace message_text

// The text as a message may show it.
inline std::string escapeControls(std::string_view text, MessageCharset charset = MessageCharset::Utf8) {
    using namespace message_text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            appendEscaped(out, byte);
            ++at;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
        } else if (charset == MessageCharset::SingleByte) {
            if (byte <= 0x9F)
                appendEscaped(out, byte);
            else
                out += static_cast<char>(byte);
            ++at;
        } else if (const std::size_t length = sequenceAt(text, at); length == 0) {
            appendEscaped(out, byte);
            ++at;
        } else {
            const bool control = isC1Sequence(text, at);
            for (std::size_t i = 0; i < length; ++i) {
                if (control)
                    appendEscaped(out, static_cast<unsigned char>(text[at + i]));
                else
                    out += text[at + i];
            }
            at += length;
        }
    }
    return out;
}

// Text from the user or from outside (an argument, a setting's value, a link's
// text, what a server answered) as a message shows it: escaped, then cut after
// kMostShownCharacters characters with an ellipsis, so that no such text can push a
// message off the screen. An escape (\xHH) is never cut in two. Paths of files the
// program made are never passed through here: users copy them.
inline constexpr std::size_t kMostShownCharacters = 64;
// Three dots, which every character set shows.
inline constexpr std::string_view kEllipsis = "...";

inline std::string shownText(std::string_view text) {
    using namespace message_text;
    const std::string escaped = escapeControls(text);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < escaped.size();) {
        const bool escape = escaped.compare(at, 2, "\\x") == 0 && at + 4 <= escaped.size();
        const std::size_t width = escape ? 4 : 1;
        if (characters + width > kMostShownCharacters) return escaped.substr(0, at) + std::string(kEllipsis);
        characters += width;
        std::size_t length = escape ? 4 : 1;
        if (!escape && static_cast<unsigned char>(escaped[at]) >= 0x80) length = sequenceAt(escaped, at);
        at += length == 0 ? 1 : length;
    }
    return escaped;
}

// A text the user gave (an operand, a value, a token of a value) as a message
// names it, once escaped: as it is where it reads as one word, else in quotes
// as the shell would take it: an empty text, or one with a blank or a quote in
// it. Single quotes, or double ones around a text with a single quote in it
// (and none of those), else a single quote inside written '\''. So a message
// reads "E: not a drive letter (A to D)", "'': not a drive letter (A to D)",
// "'ESC \"&k2S': ...", "\"it's\": ...".
inline std::string shownWord(std::string_view text) {
    if (!text.empty() && text.find_first_of(" '\"") == std::string_view::npos) return std::string(text);
    if (text.find('\'') != std::string_view::npos && text.find('"') == std::string_view::npos)
        return "\"" + std::string(text) + "\"";
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// The user's character set for messages: UTF-8 where the locale settings say so
// (LC_ALL, else LC_CTYPE, else LANG, the first one set and not empty).
inline MessageCharset messageCharset() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string lower;
        for (const char* c = value; *c != '\0'; ++c)
            lower += (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
        return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos
                   ? MessageCharset::Utf8
                   : MessageCharset::SingleByte;
    }
    return MessageCharset::SingleByte;
}

// Writes one message as one line (a line end inside it is shown as \x0A) and
// flushes the stream.
inline void writeMessageLine(std::FILE* stream, std::string_view message) {
    const std::string line = escapeControls(message, messageCharset()) + "\n";
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

// A stream of messages one a line, as the command-line commands write them: each
// line is escaped when its line end comes, and its line end kept. What is left
// without a line end goes out when the stream buffer goes away. A line end inside a
// value would start a line of its own here, so a value that may hold one is put
// into its message through escapeControls already. The user's character set is
// taken from the locale settings unless the host's program knows it.
class EscapedLines : public std::streambuf {
public:
    explicit EscapedLines(std::ostream& target, MessageCharset charset = messageCharset())
        : target_(target), charset_(charset) {}
    ~EscapedLines() override {
        writeLines();
        if (!pending_.empty()) target_ << escapeControls(pending_, charset_);
        target_.flush();
    }
    EscapedLines(const EscapedLines&) = delete;
    EscapedLines& operator=(const EscapedLines&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_ += traits_type::to_char_type(c);
        if (traits_type::to_char_type(c) == '\n') writeLines();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        if (std::string_view(s, static_cast<std::size_t>(n)).find('\n') != std::string_view::npos) writeLines();
        return n;
    }
    int sync() override {
        writeLines();
        target_.flush();
        return target_ ? 0 : -1;
    }

private:
    void writeLines() {
        std::size_t start = 0;
        for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
            target_ << escapeControls(std::string_view(pending_).substr(start, end - start), charset_) << '\n';
        pending_.erase(0, start);
    }

    std::ostream& target_;
    MessageCharset charset_;
    std::string pending_;
};

}  // namespace zr
