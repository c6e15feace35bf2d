/*
 * Escapes messages and writes them to standard error, either one at a time or through a stream.
 * Text put into ErrorLines goes through escaped_ and escapedTarget_ into output_. There an
 * unfinished line waits in pending_ until its line end, a flush or the destruction of the buffer.
 */
#include "windows/MessageLines.h"

#include <windows.h>

#include <cstdio>

#include "windows/WideText.h"

namespace zr {

namespace {

// Escaped text, line ends as CR LF, on standard error as it stands.
void writeStandardError(std::string_view text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    // What the program wrote to standard output before comes first.
    std::fflush(stdout);
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE || lines.empty()) return;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode fails for a file or a pipe, which then gets the bytes below.
    if (GetConsoleMode(error, &mode)) {
        const std::wstring wide = widened(lines);
        WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    // WriteFile may take only part of the bytes, so the loop goes on from there; a write of none
    // ends it.
    for (std::size_t done = 0; done < lines.size(); done += written) {
        if (!WriteFile(error, lines.data() + done, static_cast<DWORD>(lines.size() - done), &written, nullptr) ||
            written == 0)
            return;
    }
}

}  // namespace

void writeErrorLine(std::string_view message) {
    writeStandardError(escapeControls(message, MessageCharset::Utf8) + "\n");
}

// The base is built before the members, so it starts without a buffer and gets escaped_ once that
// exists.
ErrorLines::ErrorLines()
    : std::ostream(nullptr), escapedTarget_(&output_), escaped_(escapedTarget_, MessageCharset::Utf8) {
    rdbuf(&escaped_);
}

// The members go before the base, which must not keep pointing at escaped_.
ErrorLines::~ErrorLines() { rdbuf(nullptr); }

ErrorLines::Output::~Output() { writeStandardError(pending_); }

ErrorLines::Output::int_type ErrorLines::Output::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (traits_type::to_char_type(c) == '\n') writeLines();
    return c;
}

std::streamsize ErrorLines::Output::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<std::size_t>(n));
    writeLines();
    return n;
}

int ErrorLines::Output::sync() {
    writeStandardError(pending_);
    pending_.clear();
    return 0;
}

void ErrorLines::Output::writeLines() {
    // With "a\nb\nc" pending, "a\nb\n" is written and "c" stays.
    const std::size_t end = pending_.rfind('\n');
    if (end == std::string::npos) return;
    writeStandardError(std::string_view(pending_).substr(0, end + 1));
    pending_.erase(0, end + 1);
}

}  // namespace zr
