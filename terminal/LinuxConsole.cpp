/*
 * Tells whether the terminal is the Linux console and reads its shift state as modifier bits;
 * elsewhere only the TERM name counts and no modifier is reported.
 */
#include "terminal/LinuxConsole.h"

#include <array>
#include <cstring>

#include <sys/ioctl.h>

#if defined(__linux__)
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#endif

#include "terminal/PcKeys.h"

namespace zr {

namespace {

#if defined(__linux__)
struct ShiftBit {
    unsigned bit;
    unsigned modifier;
};
constexpr std::array<ShiftBit, 3> kShiftBits = {{
    {1u << KG_SHIFT, modifier::kShift},
    {1u << KG_CTRL, modifier::kCtrl},
    {1u << KG_ALT, modifier::kAlt},
}};
#endif

}  // namespace

bool isLinuxConsole(int fd, const char* term) {
    if (term != nullptr && std::strcmp(term, "linux") == 0) return true;
#if defined(__linux__)
    char keyboardType = 0;
    // The type written back is not looked at: that the request succeeds is the answer.
    return ioctl(fd, KDGKBTYPE, &keyboardType) == 0;
#else
    (void)fd;
    return false;
#endif
}

unsigned modifiersFromShiftState(unsigned shiftState) {
    unsigned modifiers = 0;
#if defined(__linux__)
    // With Ctrl and Alt down the state is 12 (bits 2 and 3), which gives 4 | 2 = 6.
    for (const ShiftBit& shift : kShiftBits)
        if (shiftState & shift.bit) modifiers |= shift.modifier;
#else
    (void)shiftState;
#endif
    return modifiers;
}

unsigned consoleModifiers(int fd) {
#if defined(__linux__)
    // The request's first byte names the sub-request and receives the answer.
    char request = TIOCL_GETSHIFTSTATE;
    if (ioctl(fd, TIOCLINUX, &request) != 0) return 0;
    // Widened as unsigned, so that a set top bit does not spread into higher bits.
    return modifiersFromShiftState(static_cast<unsigned char>(request));
#else
    (void)fd;
    return 0;
#endif
}

}  // namespace zr
