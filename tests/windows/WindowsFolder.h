#pragma once
// Tests on real Windows folders: a scratch folder of the test's own (under the
// folder for temporary files), removed afterwards, and its files read and written
// as bytes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace zr::test {

namespace fs = std::filesystem;

inline void writeBytes(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class WindowsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A random name, made only where nothing holds it yet (as mkdtemp does).
        const fs::path base = fs::temp_directory_path();
        std::random_device random;
        for (int attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "zrwin-%08x%08x", random(), random());
            const fs::path candidate = base / name;
            std::error_code error;
            if (fs::create_directory(candidate, error)) folder = candidate;
        }
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

}  // namespace zr::test
