// The pieces of PDF syntax the documents are written in (print/pdf/PdfSyntax.h),
// and a document's objects found where its cross-reference table says
// (print/pdf/PdfFile.h), or a sink's failure reported.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "print/pdf/PdfFile.h"
#include "print/pdf/PdfSyntax.h"

namespace zr::test {
namespace {

TEST(PdfSyntax, NumbersToAThousandth) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},          {12, "12"},          {-0.5, "-0.5"},      {7.125, "7.125"},  {0.05, "0.05"},
        {0.0004, "0"},     {1.9996, "2"},       {595.2756, "595.276"}, {-1234567.891, "-1234567.891"},
        {std::numeric_limits<double>::infinity(), "0"}, {std::nan(""), "0"}};
    for (const auto& [value, text] : cases) {
        std::string out;
        pdf::appendNumber(out, value);
        EXPECT_EQ(out, text) << value;
    }
}

TEST(PdfSyntax, LiteralsEscapeWhatAReaderWouldMistake) {
    std::string out;
    pdf::appendLiteral(out, std::string("a(b)c\\d\re\n\0", 11));
    EXPECT_EQ(out, std::string("(a\\(b\\)c\\\\d\\re\n\0)", 17));
}

TEST(PdfSyntax, TextStringsPlainOrUtf16) {
    EXPECT_EQ(pdf::textString("REPORT.PRN"), "(REPORT.PRN)");
    EXPECT_EQ(pdf::textString("a(b)"), "(a\\(b\\))");
    EXPECT_EQ(pdf::textString("\xc3\xa9t\xc3\xa9"), "<FEFF00E9007400E9>");  // été
    EXPECT_EQ(pdf::textString("\xf0\x9f\x96\xa8"), "<FEFFD83DDDA8>");        // a printer, beyond 16 bits
    EXPECT_EQ(pdf::textString("x\x1b\xff"), "<FEFF0078001B00FF>");          // not UTF-8: Latin-1
}

TEST(PdfFile, ObjectsStandWhereTheCrossReferenceSays) {
    std::string file;
    pdf::PdfFile pdf([&](std::string_view bytes) {
        file += bytes;
        return true;
    });
    const int catalog = pdf.newObject(), pages = pdf.newObject(), content = pdf.newObject(), info = pdf.newObject();
    pdf.writeStream(content, "", std::string(10000, 'x'));
    pdf.write(pages, "<< /Type /Pages /Kids [] /Count 0 >>");
    pdf.write(info, "<< /Title (t) >>");
    pdf.write(catalog, "<< /Type /Catalog /Pages 2 0 R >>");
    ASSERT_TRUE(pdf.finish(catalog, info));
    EXPECT_EQ(file.rfind("%PDF-1.4\n", 0), 0u);
    const std::size_t table = std::stoul(file.substr(file.rfind("startxref\n") + 10));
    ASSERT_EQ(file.compare(table, 9, "xref\n0 5\n"), 0);
    for (int number = 1; number <= 4; ++number) {
        const std::size_t offset = std::stoul(file.substr(table + 9 + 20 * static_cast<std::size_t>(number), 10));
        EXPECT_EQ(file.compare(offset, 8, std::to_string(number) + " 0 obj\n"), 0) << number;
    }
    EXPECT_NE(file.find("/Root 1 0 R /Info 4 0 R"), std::string::npos);
    EXPECT_LT(file.size(), 1000u) << "the stream is compressed";
    EXPECT_EQ(file.substr(file.size() - 6), "%%EOF\n");
}

TEST(PdfFile, ASinkThatFailsLeavesTheFileIncomplete) {
    int calls = 0;
    pdf::PdfFile pdf([&](std::string_view) { return ++calls > 1 ? false : true; });
    const int catalog = pdf.newObject(), info = pdf.newObject();
    for (int i = 0; i < 40; ++i) pdf.write(pdf.newObject(), std::string(10000, 'y'));
    pdf.write(catalog, "<< >>");
    pdf.write(info, "<< >>");
    EXPECT_FALSE(pdf.finish(catalog, info));
    EXPECT_TRUE(pdf.failed());
    EXPECT_EQ(calls, 2) << "nothing more is written once the sink failed";
}

}  // namespace
}  // namespace zr::test
