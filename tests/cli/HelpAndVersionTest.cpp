// What --help and --version say, held against what they speak of: every
// environment variable the sources read is in the one table, marked for the
// program that reads it, which each program's --help prints and the manual page's
// ENVIRONMENT (the Linux program) or the README's Windows section (the Windows
// program) lists; and the copyright line is LICENSE's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Environment.h"
#include "cli/Help.h"
#include "cli/Options.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = ZR_SOURCE_DIR;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A name the table holds: a row's own, or one of a range's (ZR_DRIVE_B between
// ZR_DRIVE_A and ZR_DRIVE_Z), or the part a range's names share ("ZR_DRIVE_" + a
// letter, as the sources build them).
bool inTable(const std::string& name) {
    for (const EnvironmentVariable& row : environmentVariables()) {
        if (name == row.name || name == row.last) return true;
        if (row.last.empty()) continue;
        const std::string_view shared = row.name.substr(0, row.name.size() - 1);
        if (name == shared) return true;
        if (name.size() == row.name.size() && name.starts_with(shared) && name.back() >= row.name.back() &&
            name.back() <= row.last.back())
            return true;
    }
    return false;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The name in double quotes at text[at] ("ZR_PRINTER"), or "" where none is.
std::string quotedNameAt(const std::string& text, std::size_t at) {
    if (at >= text.size() || text[at] != '"') return {};
    std::size_t end = at + 1;
    while (end < text.size() && isNameChar(text[end])) ++end;
    if (end == at + 1 || end == text.size() || text[end] != '"') return {};
    if (std::isdigit(static_cast<unsigned char>(text[at + 1]))) return {};
    return text.substr(at + 1, end - at - 1);
}

// Every name the programs' sources read from the environment: what they ask
// getenv, a setting lookup or a settings value for (getenv("TERM"),
// settingOr(settings, "ESCDELAY")), and every ZR_ or XDG_ name they write in quotes.
std::set<std::string> namesInSource(const std::string& text) {
    std::set<std::string> names;
    for (std::string_view call : {"getenv(", "setting(", "value("}) {
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            const std::size_t quote = at + call.size();
            const std::string name = quotedNameAt(text, quote);
            if (!name.empty() && quote + name.size() + 2 < text.size() && text[quote + name.size() + 2] == ')')
                names.insert(name);
        }
    }
    const std::string_view settingOr = "settingOr(";
    for (std::size_t at = text.find(settingOr); at != std::string::npos; at = text.find(settingOr, at + 1)) {
        std::size_t next = text.find_first_of(",()", at + settingOr.size());
        if (next == std::string::npos || text[next] != ',') continue;
        next = text.find_first_not_of(' ', next + 1);
        const std::string name = next == std::string::npos ? std::string() : quotedNameAt(text, next);
        if (!name.empty() && next + name.size() + 2 < text.size() && text[next + name.size() + 2] == ')')
            names.insert(name);
    }
    for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
        const std::string name = quotedNameAt(text, at);
        const bool ours = name.starts_with("ZR_") || name.starts_with("XDG_");
        const bool upper = std::all_of(name.begin(), name.end(), [](char c) {
            return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
        });
        if (ours && upper) {
            names.insert(name);
            at += name.size() + 1;
        }
    }
    return names;
}

// The program a folder of the sources belongs to, where it belongs to one: the
// Windows host, or the Linux program's host and its print helper.
std::optional<Host> hostOfFolder(const std::string& folder) {
    if (folder == "windows") return Host::Windows;
    if (folder == "posix" || folder == "terminal" || folder == "print") return Host::Posix;
    return std::nullopt;
}

struct NamesRead {
    std::set<std::string> all;
    std::map<Host, std::set<std::string>> byHost;  // read in the folders of one program's host
};

NamesRead namesTheSourcesRead() {
    NamesRead names;
    // Every folder of the program's sources: all but the tests, the benchmarks, the
    // fuzzers and build directories.
    for (const fs::directory_entry& folder : fs::directory_iterator(kSources)) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name.starts_with(".") || name.starts_with("build") || name == "tests" ||
            name == "bench" || name == "fuzz")
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            std::set<std::string> found = namesInSource(readText(entry.path()));
            if (const std::optional<Host> host = hostOfFolder(name)) names.byHost[*host].insert(found.begin(), found.end());
            names.all.merge(found);
        }
    }
    return names;
}

// Whether a row the host reads holds the name (ZR_DRIVE_B in the range of
// ZR_DRIVE_A).
bool readOnHost(const std::string& name, Host host) {
    for (const EnvironmentVariable& row : environmentVariables())
        if (readOn(row, host) &&
            (name == row.name || (!row.last.empty() && name.starts_with(row.name.substr(0, row.name.size() - 1)))))
            return true;
    return false;
}

// Whether text holds name as a word of its own (TERM, not TERMINAL).
bool holdsWord(const std::string& text, std::string_view name) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool before = at == 0 || !isNameChar(text[at - 1]);
        const bool after = at + name.size() == text.size() || !isNameChar(text[at + name.size()]);
        if (before && after) return true;
    }
    return false;
}

TEST(EnvironmentTable, TheSearchFindsEachFormOfRead) {
    const std::string source = R"src(
        const char* term = std::getenv("TERM");
        auto delay = settingOr(settings, "ESCDELAY");
        auto dir = settings.value("XDG_STATE_HOME");
        const char* name = "ZR_DOS_EMULATOR";
        std::string drive = "ZR_DRIVE_" + letter;
        const char* word = "ZR_lower";
        std::string other = "TMUX_NOT_READ";
    )src";
    EXPECT_EQ(namesInSource(source),
              (std::set<std::string>{"TERM", "ESCDELAY", "XDG_STATE_HOME", "ZR_DOS_EMULATOR", "ZR_DRIVE_"}));
}

TEST(EnvironmentTable, HoldsEveryVariableTheSourcesReadForTheProgramThatReadsIt) {
    const NamesRead names = namesTheSourcesRead();
    for (const char* known : {"ZR_DRIVE_", "ZR_DOS_EMULATOR", "ZR_PRINTER", "XDG_STATE_HOME", "TERM"})
        EXPECT_TRUE(names.all.count(known)) << known << " is not found in the sources: the search misses reads";
    for (const std::string& name : names.all) EXPECT_TRUE(inTable(name)) << name << " is read but not in cli/Environment.cpp";
    for (const auto& [host, read] : names.byHost)
        for (const std::string& name : read)
            EXPECT_TRUE(readOnHost(name, host)) << name << " is read by the " << (host == Host::Windows ? "Windows" : "Linux")
                                                << " program, and its row in cli/Environment.cpp does not say so";
}

// The section of a text from a line that starts with start to the next line that
// starts with next, or nothing.
std::string sectionOf(const std::string& text, const std::string& start, const std::string& next) {
    const std::size_t from = text.find("\n" + start);
    if (from == std::string::npos) return {};
    return text.substr(from, text.find("\n" + next, from + 1) - from);
}

// Each program's help shows the rows it reads, on lines no wider than the terminal,
// and no variable that only the other program reads; the manual page's ENVIRONMENT
// names each variable of the Linux program, the README's Windows section each of
// the Windows program.
TEST(EnvironmentTable, IsInEachProgramsHelpAndInItsDocuments) {
    const std::string page = sectionOf(readText(kSources / "doc/zrconfig.1"), ".SH ENVIRONMENT\n", ".SH ");
    ASSERT_FALSE(page.empty()) << "the manual page has no ENVIRONMENT section";
    const std::string readme = sectionOf(readText(kSources / "README.md"), "## Windows\n", "## ");
    ASSERT_FALSE(readme.empty()) << "the README has no Windows section";
    for (const Host host : {Host::Posix, Host::Windows}) {
        const std::string help = helpText(host);
        const std::string& document = host == Host::Posix ? page : readme;
        for (const std::string& line : linesOf(help)) EXPECT_LE(line.size(), 80u) << line;
        for (const EnvironmentVariable& row : environmentVariables()) {
            for (std::string_view name : {row.name, row.last}) {
                if (name.empty()) continue;
                const std::string which = host == Host::Posix ? "the Linux program's" : "the Windows program's";
                if (readOn(row, host)) {
                    EXPECT_TRUE(holdsWord(help, name)) << name << " is not in " << which << " --help";
                    EXPECT_TRUE(holdsWord(document, name)) << name << " is not in " << which << " documents";
                } else if (!readOnHost(std::string(name), host)) {
                    EXPECT_FALSE(holdsWord(help, name)) << name << " is in " << which << " --help but not read by it";
                }
            }
        }
    }
}

// The GNU lines: name and version (and which program it is, for the Windows
// one), the copyright as LICENSE has it, the licence by its name, and that there
// is no warranty.
TEST(VersionText, GivesTheVersionCopyrightLicenceAndNoWarranty) {
    std::string copyright;
    for (const std::string& line : linesOf(readText(kSources / "LICENSE")))
        if (line.starts_with("Copyright (c) ")) copyright = "Copyright (C) " + line.substr(14);
    ASSERT_FALSE(copyright.empty()) << "LICENSE has no copyright line";
    ASSERT_EQ(linesOf(readText(kSources / "LICENSE")).front(), "MIT License");
    const std::string version = std::string("zrconfig ") + ZR_PROJECT_VERSION;
    for (const auto& [host, first] : {std::pair{Host::Posix, version},
                                      std::pair{Host::Windows, version + " for the Windows console (x86-64)"}}) {
        const std::vector<std::string> lines = linesOf(versionText(host));
        ASSERT_EQ(lines.size(), 5u) << versionText(host);
        EXPECT_EQ(lines[0], first);
        EXPECT_EQ(lines[1], copyright);
        EXPECT_TRUE(lines[2].starts_with("License MIT (Expat)")) << lines[2];
        EXPECT_EQ(lines[3], "This is free software: you are free to change and redistribute it.");
        EXPECT_EQ(lines[4], "There is NO WARRANTY, to the extent permitted by law.");
    }
}

}  // namespace
}  // namespace zr::test
