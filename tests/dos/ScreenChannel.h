#pragma once
// The utility's end of the screen mirror's serial line, for the tests in the real
// DOSBox: a pseudo-terminal made raw, whose other side DOSBox opens as COM4; the
// frames read from it are applied to the DOS screen they describe.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "dossession/DosScreen.h"

namespace zr::dos {

// A pseudo-terminal held raw, read without waiting.
class RawPty {
public:
    RawPty();
    ~RawPty();
    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;
    // DOSBox's name of the other side: "pts/N".
    const std::string& name() const { return name_; }
    // What has come, waiting until something has or the limit is over.
    std::string read(std::chrono::milliseconds limit);
    void write(const std::string& bytes);

private:
    int master_ = -1;
    int other_ = -1;
    std::string name_;
};

class ScreenChannel {
public:
    // DOSBox's setting of the line: "serial4=directserial realport:pts/N irq:11".
    std::string serialSetting() const;
    // Reads and applies frames until `done` holds (true) or `limit` is over (false).
    bool readUntil(const std::function<bool(const ScreenChannel&)>& done, std::chrono::milliseconds limit);
    void send(const std::string& bytes) { pty_.write(bytes); }

    const DosScreen& screen() const { return screen_; }
    // The characters of a row, as code page 437 bytes; empty past the screen.
    std::string row(int row) const;
    // Whether some row holds the text.
    bool shows(const std::string& text) const;
    // The frames other than cells and cursor, in order.
    const std::vector<MirrorFrame>& events() const { return events_; }
    std::size_t badFrames() const { return badFrames_; }

private:
    RawPty pty_;
    FrameReader reader_;
    DosScreen screen_;
    std::vector<MirrorFrame> events_;
    std::size_t badFrames_ = 0;
};

}  // namespace zr::dos
