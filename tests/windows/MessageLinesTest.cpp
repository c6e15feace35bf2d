// The messages of the Windows program as they reach standard error (here a file it
// was redirected to): control characters as \xHH, a line end inside a message as
// well, each line ended by CR LF, and the UTF-8 of the program's texts kept whatever
// the locale settings of the environment say.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "windows/MessageLines.h"
#include "tests/windows/WindowsFolder.h"

namespace zr::test {
namespace {

// Standard error redirected to a file of the test's folder while the test runs, and
// LC_ALL saying a single-byte character set.
class MessageLinesTest : public WindowsFolder {
protected:
    void SetUp() override {
        WindowsFolder::SetUp();
        path = folder / "stderr.txt";
        file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        previous = GetStdHandle(STD_ERROR_HANDLE);
        ASSERT_TRUE(SetStdHandle(STD_ERROR_HANDLE, file));
        if (const char* value = std::getenv("LC_ALL")) previousLocale = value;
        _putenv_s("LC_ALL", "C");
    }
    void TearDown() override {
        SetStdHandle(STD_ERROR_HANDLE, previous);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        _putenv_s("LC_ALL", previousLocale ? previousLocale->c_str() : "");
        WindowsFolder::TearDown();
    }
    std::string written() {
        FlushFileBuffers(file);
        return readBytes(path);
    }

    fs::path path;
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE previous = nullptr;
    std::optional<std::string> previousLocale;
};

struct LineCase {
    const char* name;
    std::string message;
    std::string shown;
};

TEST_F(MessageLinesTest, OneMessageIsOneLineWithItsControlsEscaped) {
    const LineCase cases[] = {
        {"title_sequence", "zrconfig: \x1b]2;X\x07 left", "zrconfig: \\x1B]2;X\\x07 left\r\n"},
        {"line_end_and_tab", "one\ntwo\r\tthree", "one\\x0Atwo\\x0D\\x09three\r\n"},
        {"utf8_kept_c1_escaped", "C:\\Donn\xc3\xa9" "es \xc4\x80 \xc2\x85 \xc2\x9b",
         "C:\\Donn\xc3\xa9" "es \xc4\x80 \\xC2\\x85 \\xC2\\x9B\r\n"},
        {"no_utf8", "\xff\xc3", "\\xFF\\xC3\r\n"},
    };
    std::string expected;
    for (const LineCase& c : cases) {
        writeErrorLine(c.message);
        expected += c.shown;
        EXPECT_EQ(written(), expected) << c.name;
    }
}

TEST_F(MessageLinesTest, TheStreamOfTheCommandsWritesEachLineEscapedWhenItEnds) {
    {
        ErrorLines err;
        err << "zrconfig: first \x1b[31m" << '\n' << "zrconfig: \xc4\x80";
        err.flush();
        EXPECT_EQ(written(), "zrconfig: first \\x1B[31m\r\n") << "a line goes out when it ends, not before";
        err << " \x07 second\n";
        EXPECT_EQ(written(), "zrconfig: first \\x1B[31m\r\nzrconfig: \xc4\x80 \\x07 second\r\n");
        err << "unended\x1b";
    }
    EXPECT_EQ(written(), "zrconfig: first \\x1B[31m\r\nzrconfig: \xc4\x80 \\x07 second\r\nunended\\x1B")
        << "what is left without a line end goes out at the end";
}

}  // namespace
}  // namespace zr::test
