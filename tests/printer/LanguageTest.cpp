// Which printer language a job is taken for, by its bytes or by the setting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "printer/Language.h"
#include "tests/doubles/CaseNames.h"

namespace zr::test {
namespace {

struct LanguageCase {
    const char* name;
    std::string job;
    PrinterLanguage language;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

const std::string ESC = "\x1b";

const std::vector<LanguageCase> kCases = {
    {"PlainText", "TOTAL 12.00\r\n\f", PrinterLanguage::EscP},
    {"EscPCodes", ESC + "@" + ESC + "E bold" + "\x0f" "small\x12", PrinterLanguage::EscP},
    {"BeginsWithPclReset", ESC + "EReport", PrinterLanguage::Pcl},
    {"PclResetLaterIsBoldInEscP", "Report " + ESC + "Ebold", PrinterLanguage::EscP},
    {"PclPitch", "Report" + ESC + "&k2S", PrinterLanguage::Pcl},
    {"PclSignedDecimalValue", ESC + "(s+16.67H", PrinterLanguage::Pcl},
    {"PclCombinedValues", ESC + "*c100a50B", PrinterLanguage::Pcl},
    {"EscP2PageFormatHasBinaryCounts", ESC + "(c\x04" + std::string(1, '\0') + "\x10\x20\x30\x40", PrinterLanguage::EscP},
    {"EscP2RelativeVerticalMove", ESC + "(v\x02" + std::string(1, '\0') + "\x10" + std::string(1, '\0'),
     PrinterLanguage::EscP},
    {"BitImageIsNoPcl", ESC + "*\x21\x02" + std::string(1, '\0') + "&k2S", PrinterLanguage::EscP},
    {"GroupWithoutValue", ESC + "&kS", PrinterLanguage::EscP},
    {"UpperCaseGroupIsNoPcl", ESC + "&K2S", PrinterLanguage::EscP},
    {"EndsInsideTheSequence", "text" + ESC + "&l6", PrinterLanguage::EscP},
};

class Detect : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Detect, TheJobsBytesDecide) { EXPECT_EQ(detectLanguage(GetParam().job), GetParam().language); }

INSTANTIATE_TEST_SUITE_P(Jobs, Detect, ::testing::ValuesIn(kCases), PrintedName{});

TEST(LanguageSetting, NamesAChoiceInAnyCaseAndOverridesTheBytes) {
    EXPECT_EQ(languageChoiceNamed(""), LanguageChoice::ByContent);
    EXPECT_EQ(languageChoiceNamed("escp"), LanguageChoice::EscP);
    EXPECT_EQ(languageChoiceNamed("ESCP"), LanguageChoice::EscP);
    EXPECT_EQ(languageChoiceNamed("Pcl"), LanguageChoice::Pcl);
    EXPECT_EQ(languageChoiceNamed("esc/p"), std::nullopt);
    EXPECT_EQ(languageChoiceNamed("pcl5"), std::nullopt);
    const std::string pclJob = "\x1b" "EReport";
    EXPECT_EQ(languageOf(pclJob, LanguageChoice::EscP), PrinterLanguage::EscP);
    EXPECT_EQ(languageOf("Report", LanguageChoice::Pcl), PrinterLanguage::Pcl);
    EXPECT_EQ(languageOf(pclJob, LanguageChoice::ByContent), PrinterLanguage::Pcl);
}

}  // namespace
}  // namespace zr::test
