#pragma once
// The two programs the command line belongs to: the Linux (POSIX) program, in a
// terminal, with DOSBox under its watch and printing through the print helper; and
// the Windows console program, which starts DOSBox for Windows and prints nothing.
// Each has its own help, and reads its own part of the environment.
namespace zr {

enum class Host { Posix, Windows };

}  // namespace zr
