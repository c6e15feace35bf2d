// A render makes at most its limit of pages and says that it stopped; every page
// is begun before it is drawn on and as wide as the paper.
#include <gtest/gtest.h>

#include <string>

#include "render/Paper.h"
#include "render/RenderJob.h"
#include "tests/doubles/RecordingPageSurface.h"

namespace zr::test {
namespace {

TEST(PageLimit, PagesPastTheLimitAreLeftOutWithAWarning) {
    RecordingPageSurface surface;
    const RenderSettings settings{.paper = pageSizeOf(Paper::A4), .pageLimit = 3};
    const RenderReport report = renderJob("1\f2\f3\f4\f5", settings, surface);
    EXPECT_EQ(report.pages, 3);
    ASSERT_EQ(surface.pages.size(), 3u);
    EXPECT_EQ(surface.pages[2].runs.at(0).text, U"3");
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{"the job has more pages than a render makes; the rest is left out (the first 3 are made)"});
}

TEST(PageLimit, AJobOfExactlyTheLimitIsWhole) {
    RecordingPageSurface surface;
    const RenderSettings settings{.paper = pageSizeOf(Paper::Letter), .pageLimit = 2};
    const RenderReport report = renderJob("1\f2\f", settings, surface);
    EXPECT_EQ(report.pages, 2);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_FALSE(surface.drawnOutsideAPage);
    for (const auto& page : surface.pages) EXPECT_EQ(page.size.width, 612);
}

TEST(PageLimit, AJobThatPrintsNothingIsOneEmptyPage) {
    RecordingPageSurface surface;
    const RenderReport report = renderJob("\x1b@\r\n   ", {.paper = pageSizeOf(Paper::A4)}, surface);
    EXPECT_EQ(report.pages, 1);
    ASSERT_EQ(surface.pages.size(), 1u);
    EXPECT_TRUE(surface.pages[0].runs.empty());
}

}  // namespace
}  // namespace zr::test
