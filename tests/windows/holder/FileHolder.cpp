// Another program that holds a file open, for the tests: opens the file it is
// given for reading and writing with the share mode its second argument names
// ("none", or the letters r, w and d: others may read, write, delete or rename),
// says "held" on standard output once it holds it (or "failed N" with Windows'
// error), and keeps it until its standard input ends.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const std::wstring letters = argv[2];
    DWORD share = 0;
    if (letters.find(L'r') != std::wstring::npos) share |= FILE_SHARE_READ;
    if (letters.find(L'w') != std::wstring::npos) share |= FILE_SHARE_WRITE;
    if (letters.find(L'd') != std::wstring::npos) share |= FILE_SHARE_DELETE;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("failed %lu\n", GetLastError());
        std::fflush(stdout);
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char taken = 0;
    DWORD got = 0;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(input, &taken, 1, &got, nullptr) && got != 0) {
    }
    CloseHandle(file);
    return 0;
}
