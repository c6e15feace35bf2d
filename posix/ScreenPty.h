#pragma once
// The utility's end of the screen mirror's line (dossession/ScreenFrames.h): a
// pseudo-terminal, raw both ways, whose other side DOSBox opens by its name as
// COM4 ("serial4=directserial realport:pts/3"). This process keeps both sides
// open for as long as the session runs, so that the line never hangs up whatever
// DOSBox does with it; neither is inherited. Reads and writes do not wait.
#include <string>

#include "posix/FileDescriptor.h"

namespace zr {

class ScreenPty {
public:
    // False, and why, when no pseudo-terminal can be had.
    bool open(std::string& failure);
    int channel() const { return master_.get(); }
    // DOSBox's name of the other side: "pts/3".
    const std::string& name() const { return name_; }
    // DOSBox's setting of the line: "serial4=directserial realport:pts/3 irq:11".
    std::string serialSetting() const;

private:
    FileDescriptor master_;
    FileDescriptor other_;
    std::string name_;
};

}  // namespace zr
