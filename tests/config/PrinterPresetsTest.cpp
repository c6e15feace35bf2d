// The printer presets: the codes of each printer language as its manuals name them,
// each within what its entry holds, and each read back from its names.
#include <gtest/gtest.h>

#include "config/CodeNames.h"
#include "config/CodeReader.h"
#include "config/PrinterPresets.h"

namespace zr::test {
namespace {

struct PresetCase {
    const char* name;
    std::array<const char*, 4> names;
};

const PresetCase kPresetCases[] = {
    {"escp", {"ESC @", "FF", "SI", "DC2"}},
    {"proprinter", {"", "FF", "SI", "DC2"}},
    {"pcl", {"ESC E", "FF", "ESC \"&k2S\"", "ESC \"&k0S\""}},
    {"none", {"", "FF", "", ""}},
};

TEST(PrinterPresets, HoldTheCodesOfTheirLanguageWithinTheEntries) {
    ASSERT_EQ(kPrinterPresets.size(), std::size(kPresetCases));
    for (std::size_t i = 0; i < kPrinterPresets.size(); ++i) {
        const PresetCase& expected = kPresetCases[i];
        const PrinterPreset* preset = findPrinterPreset(expected.name);
        ASSERT_NE(preset, nullptr) << expected.name;
        EXPECT_EQ(preset, &kPrinterPresets[i]) << expected.name << " is listed in its place";
        for (std::size_t entry = 0; entry < kPresetEntries; ++entry) {
            const Bytes codes(preset->codes[entry]);
            EXPECT_EQ(codeNames(codes), expected.names[entry]) << expected.name << " entry " << entry + 1;
            const auto mostBytes = static_cast<std::size_t>(entryAt(static_cast<int>(entry) + 1).mostBytes);
            const CodesRead read = readCodes(codeNames(codes), mostBytes);
            EXPECT_EQ(read.failure, "") << expected.name << " entry " << entry + 1;
            EXPECT_EQ(read.codes, codes) << expected.name << " entry " << entry + 1;
        }
    }
}

TEST(PrinterPresets, AreFoundByTheirNameOnly) {
    for (const char* name : {"ESCP", "esc/p", "", "hp"}) EXPECT_EQ(findPrinterPreset(name), nullptr) << name;
}

}  // namespace
}  // namespace zr::test
