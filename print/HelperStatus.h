#pragma once
// The exit statuses of zrconfig-print, by the BSD sysexits convention.

namespace zr {

enum HelperStatus : int {
    kHelperDone = 0,          // the PDF was made (warnings included), the job sent when asked
    kHelperUsage = 64,        // EX_USAGE: an unknown action, a missing or extra operand
    kHelperBadJob = 65,       // EX_DATAERR: the input cannot be read as a print job
    kHelperNoInput = 66,      // EX_NOINPUT: send: the file cannot be read
    kHelperNotSent = 69,      // EX_UNAVAILABLE: CUPS did not take the job (no server, no queue, refused)
    kHelperNoFont = 72,       // EX_OSFILE: the print font is not installed
    kHelperPdfNotWritten = 74,  // EX_IOERR: the PDF cannot be written
};

}  // namespace zr
