#pragma once
// The utility's messages on standard error in Windows. The program's texts are
// UTF-8 whatever the console's code page (its arguments and settings are read in
// UTF-16 and narrowed), so every message is escaped as UTF-8 text by the one
// escaping of messages (text/MessageText.h), whatever locale settings the
// environment holds, and each line ends with CR LF. A console gets the line as its
// characters (WriteConsoleW), a file or a pipe as its UTF-8 bytes.
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "text/MessageText.h"

namespace zr {

// One message as one line (a line end inside it is shown as \x0A).
void writeErrorLine(std::string_view message);

// Standard error as a stream of messages one a line, for the commands of the
// command line: each line is escaped and written when its line end comes.
class ErrorLines : public std::ostream {
public:
    ErrorLines();
    ~ErrorLines() override;
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

private:
    // The escaped text on standard error, written at each line end and at a flush.
    class Output : public std::streambuf {
    public:
        ~Output() override;

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        void writeLines();
        std::string pending_;
    };

    Output output_;
    std::ostream escapedTarget_;
    EscapedLines escaped_;
};

}  // namespace zr
