// A Windows ZR.EXE for the tests: notes in STANDIN.TXT, in the directory it was
// started in, that it ran, its command line and whether the console it found reads
// lines again (as the utility must leave it), and, standing in for DOSBox, the
// text of each configuration file named after -conf; then ends with the status
// that ZR_STAND_IN_STATUS names (42 when it is not set).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
    DWORD mode = 0;
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    const bool console = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
    if (FILE* note = _wfopen(L"STANDIN.TXT", L"wb")) {
        std::fprintf(note, "ran\ncommand line: %ls\nline input: %s\n", GetCommandLineW(),
                     !console ? "no console" : (mode & ENABLE_LINE_INPUT) ? "yes" : "no");
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::wstring(argv[i]) != L"-conf") continue;
            std::fprintf(note, "conf %ls:\n", argv[i + 1]);
            if (FILE* conf = _wfopen(argv[i + 1], L"rb")) {
                char buffer[4096];
                for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, conf)) > 0;) std::fwrite(buffer, 1, n, note);
                std::fclose(conf);
            }
        }
        std::fclose(note);
    }
    wchar_t status[16] = {};
    if (GetEnvironmentVariableW(L"ZR_STAND_IN_STATUS", status, 16) == 0) return 42;
    return static_cast<int>(std::wcstol(status, nullptr, 10));
}
