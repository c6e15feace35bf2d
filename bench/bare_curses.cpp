// The yardstick of the benchmark: a bare C++ program on the curses library that
// shows what zrconfig shows in the benchmark's session, written as a plain C++
// program would be (the texts as std::string, the locale of the environment for
// the terminal's character set) with the library's defaults and nothing of
// zrconfig's own: the banner and the drive prompt, the
// defaults message for a second, the configuration screen with the default values,
// a key echoed in the first field and Enter (the code shown again, the next field
// blanked), and on Escape the leaving line on row 25 with rows 1 to 24 scrolled up
// by one, as the PC's screen scrolls. Its bytes, write calls and memory are what a
// plain curses program costs for the same screens.
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Text {
    int row;  // 0-based, as curses counts
    int column;
    std::string text;
};

const std::vector<Text> kScreen = {
    {0, 22, "KESTRAVOLINDRUM SYSTEM CONFIGURATION"},
    {2, 1, " Esc to exit "},
    {4, 0, "PRINT INIT ="},
    {4, 49, "COLOR #1 = 7"},
    {4, 64, "COLOR #2 = 0"},
    {5, 0, "PRINT TOF  = 12 "},
    {6, 0, "PRINT COMPRESSED ="},
    {6, 40, "PRINT NORMAL ="},
    {7, 0, "COLOR ON? = N"},
    {7, 19, "XAL BRAND PC? = Y"},
    {9, 0, "PRINTER CONTROL CODES"},
    {10, 9, "PRINTER INITIALIZATION ________________________"},
    {11, 9, "PRINTER TOP OF FORM    ____________"},
    {12, 9, "NORMAL TO COMPRESSED   ____________________"},
    {13, 9, "COMPRESSED TO NORMAL   ____________________"},
    {15, 14, "TYPE ASCII VALUE IN DECIMAL. IF MULTIPLE CODES ARE REQUIRED"},
    {16, 14, "THEN SEPARATE WITH A SPACE. (ASCII 10 & 13 are invalid)"},
    {18, 0, "COLOR SELECTION WITH COLOR ON"},
    {19, 9, "COLOR #1 (0-7) _"},
    {20, 9, "COLOR #2 (0-7) _"},
    {19, 40, "     COLOR ON (Y/N)? _"},
    {20, 40, " XAL BRAND PC (Y/N)? _"},
};

constexpr int kEscape = 27;

// The first field blanked, with the cursor at its start.
void blankField(int row) {
    mvhline(row, 32, ' ', 34);
    move(row, 32);
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    set_escdelay(25);
    raw();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);

    mvaddstr(0, 0, "*********** KESTRAVOLINDRUM UTILITY CONFIGURATION PROGRAM 01-22-85 ***********");
    mvaddstr(9, 19, "ENTER DATA DISK DRIVE LETTER (A,B,C,D)   ");
    move(9, 58);
    while (getch() != 'a') {
    }
    addch('A');
    erase();
    mvaddstr(24, 0, "USING DEFAULT CONFIGURATION");
    refresh();
    napms(1000);

    erase();
    for (const Text& text : kScreen) mvaddstr(text.row, text.column, text.text.c_str());
    curs_set(1);
    blankField(10);
    int key = getch();
    if (key == '2') {
        addch('2');
        key = getch();
    }
    if (key == '\r' || key == '\n') {
        mvaddstr(10, 32, " 2 ");
        blankField(11);
        key = getch();
    }
    while (key != kEscape) key = getch();

    mvaddstr(24, 1, "LOADING MAIN PROGRAM  Please wait...");
    setscrreg(0, 23);
    scrollok(stdscr, TRUE);
    scrl(1);
    move(23, 0);
    refresh();
    endwin();
    std::fputs("bare_curses: left without saving; nothing started\n", stderr);
    return 2;
}
