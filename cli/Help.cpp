#include "cli/Help.h"

#include <string>
#include <vector>

#include "cli/Environment.h"
#include "config/Entries.h"

#if !defined(ZR_VERSION) || !defined(ZR_COPYRIGHT)
#error "ZR_VERSION, the project version, and ZR_COPYRIGHT, the line of LICENSE, come from the build"
#endif

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// What both programs say alike.
constexpr const char* kEditOptions =
    "  --print DRIVE [NAME...]\n"
    "                   print DRIVE:ZR.CNF as NAME=VALUE lines, all eight or the\n"
    "                   NAMEs given; when it cannot be read, print the defaults\n"
    "                   (exit status 66)\n"
    "  --names          with --print: printer codes by name (ESC @), not as numbers\n"
    "  --set DRIVE NAME=VALUE...\n"
    "                   change the named entries of DRIVE:ZR.CNF (of the defaults\n"
    "                   when there is none) and save it; ZR.EXE is not started\n"
    "  --printers       list the printers for printer=, with their codes\n";

constexpr const char* kHelpOptions =
    "  -h, --help       show this help\n"
    "  --version        show the version\n"
    "  --               end of the options\n";

// The names of the printer-code entries and the most codes each holds, from the
// entry table: "  print-init, print-tof, ..." and "printer codes, at most 12, 6, ...".
std::string codeEntriesHelp() {
    std::vector<const Entry*> codes;
    for (const Entry& entry : kEntries)
        if (entry.kind == EntryKind::PrinterCodes) codes.push_back(&entry);
    std::string names = " ";
    std::string most;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        names += (i == 0 ? " " : ", ") + std::string(codes[i]->optionName);
        most += (i == 0 ? "" : i + 1 == codes.size() ? " and " : ", ") + std::to_string(codes[i]->mostBytes);
    }
    return names + "\n                   printer codes, at most " + most + " of them, separated by\n";
}

// After the names and limits of the printer-code entries.
constexpr const char* kNameValues =
    "                   blanks or commas, each a number 0 to 255 (27, &H1B, 0x1B), a\n"
    "                   control name (ESC, FF) or ^ and a character (^[), one\n"
    "                   character other than a digit (@), or characters in quotes:\n"
    "                   'print-compressed=ESC \"&k2S\"'; 0, 10, 13 and 26 are refused\n"
    "  printer          escp, proprinter, pcl or none: all four printer codes\n"
    "  color1, color2   one digit 0 to 7\n"
    "  color-on, brand-pc\n"
    "                   Y or N\n"
    "A NAME given twice takes its last VALUE, printer= and the codes included.\n";

// What the commands say of printer codes that cannot work, by the commands the
// program has.
std::string codeCheckHelp(Host host) {
    return std::string(host == Host::Windows ? "--print and --set name" : "--print, --set and --test-print name") +
           " on standard error each printer code that\n"
           "ends inside a command of the printer's language (ESC ! without its parameter)\n"
           "or holds a 0, which reading ZR.CNF skips; the exit status stays the same.\n"
           "\n";
}

// The texts of one program, in the order the help shows them, with the options'
// lines and the table of variables between them.
struct HostTexts {
    const char* usage;
    const char* run;            // what a run without options does
    const char* hostOptions;    // the options only this program has
    const char* drives;         // what a drive letter stands for
    const char* mainProgram;    // how ZR.EXE is started, and what becomes of its printing
    const char* statuses;       // the exit statuses, and where to read more
    const char* versionSuffix;  // after the version on the first line of --version
};

constexpr HostTexts kPosixTexts = {
    .usage =
        "Usage: zrconfig\n"
        "       zrconfig --print [--names] DRIVE [NAME...]\n"
        "       zrconfig --set DRIVE NAME=VALUE...\n"
        "       zrconfig --printers\n"
        "       zrconfig --render FILE.prn [-o FILE.pdf]\n"
        "       zrconfig --test-print DRIVE\n"
        "       zrconfig --help | --version\n",
    .run =
        "\n"
        "Without options: asks for the data drive, shows ZR.CNF from it on one 80x25\n"
        "screen, saves the values typed in and starts ZR.EXE. ZR.EXE is the finance\n"
        "package's own main program and does not come with zrconfig: where it is not\n"
        "in the current directory, the run ends with status 2 or 6, its normal end.\n"
        "\n",
    .hostOptions =
        "  --render FILE.prn [-o FILE.pdf]\n"
        "                   make the PDF of a print job again, beside it or as -o says\n"
        "                   (-o onto a device or FIFO is refused, status 74)\n"
        "  --test-print DRIVE\n"
        "                   print a test page of the printer codes of DRIVE:ZR.CNF (the\n"
        "                   defaults when it cannot be read, exit status 66): a job in\n"
        "                   the print directory, its PDF, sent on where ZR_PRINTER names\n"
        "                   a CUPS queue\n",
    .drives =
        "\n"
        "DRIVE is a letter A to D; ZR_DRIVE_A to ZR_DRIVE_D name the directory each one\n"
        "stands for (the current directory when unset).\n"
        "\n",
    .mainProgram =
        "A DOS ZR.EXE runs in DOSBox (dosbox on PATH, or ZR_DOS_EMULATOR) while zrconfig\n"
        "waits, its screen and keys in this terminal, no display needed (Ctrl+] then q\n"
        "leaves it; a program that draws graphics or reads the keyboard's port needs\n"
        "ZR_DOS_SCREEN=window: DOSBox's own window). The drives' directories are DOSBox's\n"
        "drives, and what ZR.EXE prints becomes print jobs with PDFs in the print\n"
        "directory, sent to the printer ZR_PRINTER names. DOSBox is not needed for\n"
        "anything else.\n",
    .statuses =
        "\n"
        "Exit status of a run on the screen: 0 left at the drive prompt; 1 not in a\n"
        "terminal; 2 left without saving, no ZR.EXE; 3 not saved (the failure was\n"
        "shown); 4 ZR.EXE could not be started; 5 a failure with no handler; 6 saved,\n"
        "no ZR.EXE. 2 and 6 are the normal ends where there is no ZR.EXE. A ZR.EXE that\n"
        "takes zrconfig's place ends with its own status; after DOSBox, the status is\n"
        "ZR.EXE's exit code, 128+n after signal n (130 also after Ctrl+] q), 125 when\n"
        "DOSBox failed, did not answer or ended before ZR.EXE (a ZR.EXE that returns\n"
        "125: told by the last lines).\n"
        "Exit status of the options: 0 done; 64 wrong usage; 65 a bad NAME or VALUE,\n"
        "nothing saved, or a FILE that is not a print job; 66 --print or --test-print\n"
        "took the defaults; 69 the printer did not take the job; 70 the print helper\n"
        "failed; 72 printing is not installed (the print helper or its font is\n"
        "missing); 74 not saved, or output (a print job, a PDF) not written; 128+n\n"
        "signal n ended the print helper (the job stays).\n"
        "\n"
        "More in the manual page, zrconfig(1) (man zrconfig), and in README.md of the\n"
        "sources.\n",
    .versionSuffix = "",
};

constexpr HostTexts kWindowsTexts = {
    .usage =
        "Usage: zrconfig\n"
        "       zrconfig --print [--names] DRIVE [NAME...]\n"
        "       zrconfig --set DRIVE NAME=VALUE...\n"
        "       zrconfig --printers\n"
        "       zrconfig --help | --version\n",
    .run =
        "\n"
        "Without options: asks for the data drive, shows ZR.CNF from it on one 80x25\n"
        "screen in the console window, saves the values typed in and starts ZR.EXE.\n"
        "ZR.EXE is the finance package's own main program and does not come with\n"
        "zrconfig: where it is not in the current folder, the run ends with status 2\n"
        "or 6, its normal end.\n"
        "\n",
    .hostOptions = "",
    .drives =
        "\n"
        "DRIVE is a letter A to D; ZR_DRIVE_A to ZR_DRIVE_D name the folder each one\n"
        "stands for (C:\\FINANCE\\DATA), or a drive of the machine (B:\\); the current\n"
        "folder when unset.\n"
        "\n",
    .mainProgram =
        "A Windows ZR.EXE is started and waited for. A DOS ZR.EXE runs in DOSBox for\n"
        "Windows: the DOSBox.exe that ZR_DOS_EMULATOR names (in double quotes where its\n"
        "path holds blanks, options after it), else DOSBox 0.74 from its usual folder\n"
        "under Program Files, else DOSBox.exe on PATH; the drives' folders are DOSBox's\n"
        "drives. Printing is part of the Linux program: what a DOS ZR.EXE prints is\n"
        "DOSBox's business.\n",
    .statuses =
        "\n"
        "Exit status of a run on the screen: 0 left at the drive prompt; 1 not in a\n"
        "console window; 2 left without saving, no ZR.EXE; 3 not saved (the failure\n"
        "was shown); 4 ZR.EXE could not be started (a DOS ZR.EXE without DOSBox); 5 a\n"
        "failure with no handler; 6 saved, no ZR.EXE. 2 and 6 are the normal ends where\n"
        "there is no ZR.EXE. Otherwise the run ends with the exit status of the program\n"
        "it started: a Windows ZR.EXE's own, or DOSBox's.\n"
        "Exit status of the options: 0 done; 64 wrong usage; 65 a bad NAME or VALUE,\n"
        "nothing saved; 66 --print took the defaults; 74 not saved (ZR.CNF in use by\n"
        "another program, or not written), or the output not written.\n"
        "\n"
        "More in README.txt, which comes with zrconfig.exe, and in the Windows section\n"
        "of README.md of the sources.\n",
    .versionSuffix = " for the Windows console (x86-64)",
};

const HostTexts& textsOf(Host host) { return host == Host::Windows ? kWindowsTexts : kPosixTexts; }

}  // namespace

const char* usageText(Host host) { return textsOf(host).usage; }

std::string helpText(Host host) {
    const HostTexts& texts = textsOf(host);
    return std::string(texts.usage) + texts.run + kEditOptions + texts.hostOptions + kHelpOptions + texts.drives +
           "NAMEs and their VALUEs:\n" + codeEntriesHelp() + kNameValues + codeCheckHelp(host) +
           texts.mainProgram + "\nEnvironment:\n" + environmentHelp(host) + texts.statuses;
}

std::string versionText(Host host) {
    return std::string("zrconfig ") + ZR_VERSION + textsOf(host).versionSuffix + "\n" + ZR_COPYRIGHT + "\n" +
           "License MIT (Expat): <https://opensource.org/license/mit>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace zr
