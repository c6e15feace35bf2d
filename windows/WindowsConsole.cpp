#include "windows/WindowsConsole.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

#include "windows/ConsoleCells.h"
#include "windows/ConsoleCursor.h"
#include "windows/ConsoleKeys.h"
#include "windows/ConsoleSize.h"

namespace zr {

namespace {

constexpr SHORT kRows = ConsoleCells::kRows;
constexpr SHORT kColumns = ConsoleCells::kColumns;
constexpr DWORD kEventsPerRead = 64;
// While the size notice shows, how often the window's size is looked at again: a
// console window made larger by its edge tells nobody when the buffer stays as it
// is.
constexpr DWORD kNoticeRecheckMilliseconds = 250;
// How long the console's input must stay quiet when the console is taken for the
// keys typed before to count as all come. A console may fetch the keys of the
// terminal it runs in only once it is asked for them (wine's does), and they come
// then, shortly after.
constexpr DWORD kInputSettleMilliseconds = 100;

// Set by the console's control handler, which Windows runs on a thread of its own.
std::atomic<bool> gBreakPressed{false};
HANDLE gBreakEvent = nullptr;
bool gConsoleTaken = false;

BOOL WINAPI onControl(DWORD type) {
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
    gBreakPressed = true;
    if (gBreakEvent != nullptr) SetEvent(gBreakEvent);
    return TRUE;
}

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

struct CursorState {
    int row = 0;
    int col = 0;
    bool visible = false;
    int percent = 25;
    bool operator==(const CursorState&) const = default;
};

bool isPlainBlank(const CHAR_INFO& cell) { return cell.Char.UnicodeChar == L' ' && cell.Attributes == 7; }

}  // namespace

struct WindowsConsole::Parts {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD inputModeBefore = 0;
    CONSOLE_CURSOR_INFO cursorBefore{};
    // The sizes given back at the end, where the window was changed.
    std::optional<CONSOLE_SCREEN_BUFFER_INFO> sizeBefore;
    COORD origin{0, 0};  // where the screen's first cell stands in the buffer
    TerminalSize size = kScreenSize;  // what the window shows of the screen
    bool noticeShown = false;         // the size notice stands in the screen's place

    ConsoleCells cells;
    int columns = kColumns;
    CursorState cursor;
    std::optional<CursorState> cursorShown;
    std::deque<Key> keys;

    std::unique_ptr<ConsoleDisplay> display;
    std::unique_ptr<ConsoleKeyboard> keyboard;
    std::unique_ptr<ConsoleClock> clock;
};

class WindowsConsole::ConsoleDisplay final : public Display {
public:
    explicit ConsoleDisplay(WindowsConsole& console) : console_(console), parts_(*console.parts_) {}

    int columns() const override { return parts_.columns; }
    bool monochrome() const override { return false; }
    void writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) override {
        if (col < parts_.columns) parts_.cells.set(row, col, code, attr);
    }
    void clearRect(int top, int left, int bottom, int right, std::uint8_t attr) override {
        parts_.cells.fill(top, left, bottom, std::min(right, parts_.columns - 1), attr);
    }
    void scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) override {
        parts_.cells.scrollUp(top, left, bottom, std::min(right, parts_.columns - 1), attr);
    }
    void placeCursor(int row, int col) override {
        parts_.cursor.row = std::clamp(row, 0, kRows - 1);
        parts_.cursor.col = std::clamp(col, 0, parts_.columns - 1);
    }
    void setCursorShape(bool visible, int startLine, int stopLine) override {
        parts_.cursor.visible = visible;
        parts_.cursor.percent = cursorPercent(startLine, stopLine);
    }
    void setTextMode(int columns) override {
        // The 40-column mode shows in the left half; the right half stays blank.
        parts_.columns = columns == 40 ? 40 : kColumns;
        parts_.cells.fill(0, 0, kRows - 1, kColumns - 1, 7);
        parts_.cursor.row = 0;
        parts_.cursor.col = 0;
    }
    // The speaker's tone; Beep plays it to the end, so it plays beside the run.
    void tone(int hertz, int milliseconds) override {
        std::thread([hertz, milliseconds] { Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(milliseconds)); })
            .detach();
    }
    void handBack() override { console_.handBack(); }

private:
    WindowsConsole& console_;
    Parts& parts_;
};

class WindowsConsole::ConsoleKeyboard final : public KeyboardDevice {
public:
    explicit ConsoleKeyboard(WindowsConsole& console) : console_(console), parts_(*console.parts_) {}

    bool keyWaiting() override {
        while (parts_.keys.empty() && readEvents()) {
        }
        return !parts_.keys.empty();
    }
    Key takeKey() override {
        const Key key = parts_.keys.front();
        parts_.keys.pop_front();
        return key;
    }
    bool takeBreak() override { return gBreakPressed.exchange(false); }
    void waitForInput() override {
        console_.present();
        if (!parts_.keys.empty() || gBreakPressed) return;
        const HANDLE waitables[] = {parts_.input, gBreakEvent};
        WaitForMultipleObjects(2, waitables, FALSE, parts_.noticeShown ? kNoticeRecheckMilliseconds : INFINITE);
    }

private:
    // Takes what the console holds, up to a batch; false when it held nothing.
    bool readEvents() {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(parts_.input, &waiting) || waiting == 0) return false;
        INPUT_RECORD records[kEventsPerRead];
        DWORD count = 0;
        if (!ReadConsoleInputW(parts_.input, records, std::min(waiting, kEventsPerRead), &count) || count == 0)
            return false;
        for (DWORD i = 0; i < count; ++i) {
            // A change of the window's size is looked at when the screen is written next.
            if (records[i].EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& record = records[i].Event.KeyEvent;
            const ConsoleKeyEvent event{.down = record.bKeyDown != FALSE,
                                        .virtualKey = record.wVirtualKeyCode,
                                        .scan = record.wVirtualScanCode,
                                        .character = static_cast<char16_t>(record.uChar.UnicodeChar),
                                        .controls = record.dwControlKeyState};
            const std::optional<Key> key = pcKeyOf(event);
            // While the notice shows only Escape acts, as it would on the screen.
            if (!key || (parts_.noticeShown && key->code != kNoticeKeyCode)) continue;
            for (WORD n = 0; n < std::max<WORD>(record.wRepeatCount, 1); ++n) parts_.keys.push_back(*key);
        }
        return true;
    }

    WindowsConsole& console_;
    Parts& parts_;
};

// Real time; a pause first writes what is to be seen during it.
class WindowsConsole::ConsoleClock final : public Clock {
public:
    explicit ConsoleClock(WindowsConsole& console) : console_(console) {}
    void pause(const Delay& delay) override {
        console_.present();
        const auto deadline = now() + delay.length;
        for (;;) {
            if (delay.endsOnBreak && gBreakPressed) return;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now()).count();
            if (left <= 0) return;
            if (delay.endsOnBreak)
                WaitForSingleObject(gBreakEvent, static_cast<DWORD>(left));
            else if (delay.gathersKeys)
                // Asked for the keys meanwhile, a console that fetches them only then
                // (wine's) has them there when the pause ends.
                WaitForSingleObject(console_.parts_->input, static_cast<DWORD>(left));
            else
                Sleep(static_cast<DWORD>(left));
        }
    }
    TimePoint now() override { return std::chrono::steady_clock::now(); }

private:
    WindowsConsole& console_;
};

WindowsConsole::WindowsConsole() : parts_(std::make_unique<Parts>()) {
    parts_->display = std::make_unique<ConsoleDisplay>(*this);
    parts_->keyboard = std::make_unique<ConsoleKeyboard>(*this);
    parts_->clock = std::make_unique<ConsoleClock>(*this);
}

WindowsConsole::~WindowsConsole() {
    handBack();
    if (parts_->input != INVALID_HANDLE_VALUE) CloseHandle(parts_->input);
    if (parts_->output != INVALID_HANDLE_VALUE) CloseHandle(parts_->output);
}

std::unique_ptr<WindowsConsole> WindowsConsole::open(std::string& error) {
    if (gConsoleTaken) {
        error = "the console is in use already";
        return nullptr;
    }
    std::unique_ptr<WindowsConsole> console(new WindowsConsole());
    if (!console->take(error)) return nullptr;
    return console;
}

bool WindowsConsole::take(std::string& error) {
    Parts& parts = *parts_;
    parts.input = openConsole(L"CONIN$");
    parts.output = openConsole(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (parts.input == INVALID_HANDLE_VALUE || parts.output == INVALID_HANDLE_VALUE ||
        !GetConsoleMode(parts.input, &parts.inputModeBefore) || !GetConsoleScreenBufferInfo(parts.output, &info)) {
        error = "this program runs in a console window (Command Prompt, PowerShell or Windows Terminal)";
        return false;
    }
    GetConsoleCursorInfo(parts.output, &parts.cursorBefore);
    if (gBreakEvent == nullptr) gBreakEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    gBreakPressed = false;
    // Keys as they are pressed: no line editing, no echo, Ctrl+C as a key and no
    // mouse, changes of the window's size told; Quick Edit and Insert as the user
    // has them.
    const DWORD keep = parts.inputModeBefore & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE);
    SetConsoleMode(parts.input, keep | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    // Keys typed before anything was shown are no answer to anything.
    do {
        FlushConsoleInputBuffer(parts.input);
    } while (WaitForSingleObject(parts.input, kInputSettleMilliseconds) == WAIT_OBJECT_0);
    SetConsoleCtrlHandler(onControl, TRUE);
    gConsoleTaken = true;
    live_ = true;
    fitWindow();
    // The first frame writes every cell: what the window showed before is covered.
    parts.cells.touchAll();
    return true;
}

void WindowsConsole::fitWindow() {
    Parts& parts = *parts_;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(parts.output, &info)) return;
    const SMALL_RECT window = info.srWindow;
    const bool fits = window.Right - window.Left + 1 == kColumns && window.Bottom - window.Top + 1 == kRows;
    if (fits) {
        parts.origin = {window.Left, window.Top};
        return;
    }
    parts.sizeBefore = info;
    const COORD buffer{std::max(info.dwSize.X, kColumns), std::max(info.dwSize.Y, kRows)};
    if (buffer.X != info.dwSize.X || buffer.Y != info.dwSize.Y) SetConsoleScreenBufferSize(parts.output, buffer);
    const SHORT left = std::min<SHORT>(window.Left, static_cast<SHORT>(buffer.X - kColumns));
    const SHORT top = std::min<SHORT>(window.Top, static_cast<SHORT>(buffer.Y - kRows));
    const SMALL_RECT wanted{left, top, static_cast<SHORT>(left + kColumns - 1), static_cast<SHORT>(top + kRows - 1)};
    // A window that cannot grow so far (a large font on a small screen) keeps its
    // size; the buffer holds the whole screen all the same.
    SetConsoleWindowInfo(parts.output, TRUE, &wanted);
    parts.origin = {left, top};
}

Display& WindowsConsole::display() { return *parts_->display; }
KeyboardDevice& WindowsConsole::keyboard() { return *parts_->keyboard; }
Clock& WindowsConsole::clock() { return *parts_->clock; }

void WindowsConsole::present() {
    if (!live_) return;
    Parts& parts = *parts_;
    if (!fitsScreen()) return;
    if (const std::optional<CellRect> changed = parts.cells.takeChanged()) {
        SMALL_RECT region{static_cast<SHORT>(parts.origin.X + changed->left), static_cast<SHORT>(parts.origin.Y + changed->top),
                          static_cast<SHORT>(parts.origin.X + changed->right),
                          static_cast<SHORT>(parts.origin.Y + changed->bottom)};
        WriteConsoleOutputW(parts.output, parts.cells.data(), COORD{kColumns, kRows},
                            COORD{static_cast<SHORT>(changed->left), static_cast<SHORT>(changed->top)}, &region);
    }
    if (parts.cursorShown == parts.cursor) return;
    const CONSOLE_CURSOR_INFO look{static_cast<DWORD>(parts.cursor.percent), parts.cursor.visible ? TRUE : FALSE};
    SetConsoleCursorInfo(parts.output, &look);
    SetConsoleCursorPosition(parts.output, COORD{static_cast<SHORT>(parts.origin.X + parts.cursor.col),
                                                 static_cast<SHORT>(parts.origin.Y + parts.cursor.row)});
    parts.cursorShown = parts.cursor;
}

bool WindowsConsole::fitsScreen() {
    Parts& parts = *parts_;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(parts.output, &info)) return !parts.noticeShown;
    const TerminalSize size = visibleSize(info.srWindow, info.dwMaximumWindowSize);
    if (!holdsScreen(size)) {
        if (!parts.noticeShown || size != parts.size) showNotice(info, size);
        parts.size = size;
        return false;
    }
    if (parts.noticeShown) {
        // The screen again, where the window now stands, every cell of it.
        parts.noticeShown = false;
        parts.origin = {info.srWindow.Left,
                        static_cast<SHORT>(std::min<int>(info.srWindow.Top, info.dwSize.Y - kRows))};
        parts.cells.touchAll();
        parts.cursorShown.reset();
    }
    parts.size = size;
    return true;
}

void WindowsConsole::showNotice(const CONSOLE_SCREEN_BUFFER_INFO& info, TerminalSize size) {
    Parts& parts = *parts_;
    parts.noticeShown = true;
    const std::vector<std::string> lines = sizeNotice(size, SizeAdvice::Console);
    const auto width = static_cast<std::size_t>(std::max(size.columns, 1));
    std::vector<CHAR_INFO> cells(width * static_cast<std::size_t>(std::max(size.rows, 1)), consoleCell(' ', 7));
    for (std::size_t row = 0; row < lines.size(); ++row)
        for (std::size_t col = 0; col < lines[row].size() && col < width; ++col)
            cells[row * width + col] = consoleCell(static_cast<std::uint8_t>(lines[row][col]), 7);
    const SHORT rows = static_cast<SHORT>(cells.size() / width);
    SMALL_RECT region{info.srWindow.Left, info.srWindow.Top, static_cast<SHORT>(info.srWindow.Left + width - 1),
                      static_cast<SHORT>(info.srWindow.Top + rows - 1)};
    WriteConsoleOutputW(parts.output, cells.data(), COORD{static_cast<SHORT>(width), rows}, COORD{0, 0}, &region);
    const CONSOLE_CURSOR_INFO look{25, TRUE};
    SetConsoleCursorInfo(parts.output, &look);
    SetConsoleCursorPosition(parts.output,
                             COORD{info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + std::min<int>(rows - 1, static_cast<int>(lines.size())))});
    parts.cursorShown.reset();
}

void WindowsConsole::handBack() {
    if (!live_) return;
    present();
    Parts& parts = *parts_;
    live_ = false;
    SetConsoleCtrlHandler(onControl, FALSE);
    SetConsoleMode(parts.input, parts.inputModeBefore);
    CONSOLE_CURSOR_INFO look = parts.cursorBefore;
    look.bVisible = TRUE;
    if (look.dwSize < 1 || look.dwSize > 100) look.dwSize = 25;
    SetConsoleCursorInfo(parts.output, &look);
    if (parts.sizeBefore) {
        SetConsoleWindowInfo(parts.output, TRUE, &parts.sizeBefore->srWindow);
        SetConsoleScreenBufferSize(parts.output, parts.sizeBefore->dwSize);
    }
    // Below the last row that shows something; from the buffer's last row, a new
    // line moves everything up to make room.
    int used = 0;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            if (!isPlainBlank(parts.cells.at(row, col))) used = row + 1;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(parts.output, &info);
    const int below = parts.origin.Y + used;
    if (below < info.dwSize.Y) {
        SetConsoleCursorPosition(parts.output, COORD{0, static_cast<SHORT>(below)});
    } else {
        SetConsoleCursorPosition(parts.output, COORD{0, static_cast<SHORT>(info.dwSize.Y - 1)});
        DWORD written = 0;
        WriteConsoleW(parts.output, L"\n", 1, &written, nullptr);
    }
    gConsoleTaken = false;
}

}  // namespace zr
