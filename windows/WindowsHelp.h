/*
 * One string constant holds the whole text, its line ends and indentation included, so it can be
 * printed as it stands.
 */
#pragma once
// What --help says of the Windows program beyond the common help.

namespace zr {

// The leading newline sets this text off from whatever is printed before it. The escapes in the
// drive example come out as "B:\" with its quotes.
inline constexpr const char* kWindowsHelp =
    "\n"
    "On Windows the screen runs in a console window (Command Prompt, PowerShell or\n"
    "Windows Terminal), and ZR_DRIVE_x may name a folder or a drive (\"B:\\\").\n"
    "A Windows ZR.EXE is started and waited for; the run ends with its exit status.\n"
    "A DOS ZR.EXE runs in DOSBox for Windows, in DOSBox's own window (the Windows\n"
    "program has no ZR_DOS_SCREEN): the DOSBox.exe that ZR_DOS_EMULATOR\n"
    "names (in double quotes where its path holds blanks, options after it), else\n"
    "DOSBox 0.74 from its usual folders under Program Files, else DOSBox.exe on PATH.\n"
    "Printing is not part of the Windows program: what the DOS program prints is\n"
    "left to DOSBox; nothing of it is captured or made into pages.\n";

}  // namespace zr
