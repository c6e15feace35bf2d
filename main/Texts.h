#pragma once
// The fixed texts of the main sequence, as the user sees them.

namespace zr::texts {

inline constexpr const char* kBanner =
    "*********** KESTRAVOLINDRUM UTILITY CONFIGURATION PROGRAM 01-22-85 ***********";
inline constexpr const char* kDrivePrompt = "ENTER DATA DISK DRIVE LETTER (A,B,C,D)   ";
inline constexpr const char* kInvalidDrive = "INVALID DRIVE LETTER, TRY AGAIN";

inline constexpr const char* kPleaseWait = " Please wait...";
inline constexpr const char* kUsingDefaults = "USING DEFAULT CONFIGURATION";

inline constexpr const char* kLoadingMainProgram = "LOADING MAIN PROGRAM ";
inline constexpr const char* kMainProgramFile = "ZR.EXE";
inline constexpr const char* kDiskFullWarning = "DISK FULL..MAY HAVE LOST END OF DATA FILE";
inline constexpr const char* kErrorNumber = "ERROR #";
inline constexpr const char* kLine = "  LINE ";
inline constexpr const char* kRunAborted = " RUN ABORTED";
inline constexpr const char* kPressAnyKey = "Press any key to continue";
inline constexpr const char* kExeFileError = "Error in EXE file";

// The start of every line on standard error.
inline constexpr const char* kLinePrefix = "zrconfig: ";

}  // namespace zr::texts
