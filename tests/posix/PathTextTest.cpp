// A path made absolute against the current directory: empty and "." parts and a
// trailing slash dropped, ".." kept.
#include <gtest/gtest.h>

#include <string>

#include "posix/PathText.h"

namespace zr {
namespace {

TEST(AbsolutePath, IsJoinedToTheCurrentDirectoryAndMadePlain) {
    const std::string here = "/home/u/dos";
    const struct {
        std::string path;
        std::string absolute;
    } cases[] = {
        {"/home/u/finance", "/home/u/finance"},
        {"data", here + "/data"},
        {".", here},
        {"data/./b//", here + "/data/b"},
        {"//home/./u//finance/./", "/home/u/finance"},
        {"../finance", "/home/u/dos/../finance"},
        {"/", "/"},
        {"/home/u/a\nmount Q /", "/home/u/a\nmount Q "},
    };
    for (const auto& c : cases) EXPECT_EQ(absolutePath(c.path, here), c.absolute) << c.path;
}

}  // namespace
}  // namespace zr
