#pragma once
// A page surface in memory: the pages begun and the runs drawn on each, their
// characters copied.
#include <optional>
#include <string>
#include <vector>

#include "render/PageSurface.h"

namespace zr::test {

class RecordingPageSurface : public PageSurface {
public:
    struct Run {
        double x = 0;
        double baseline = 0;
        double cellWidth = 0;
        double cellHeight = 0;
        TextAttributes attributes{};
        std::u32string text{};
    };
    struct Page {
        PageSize size;
        std::vector<Run> runs;
    };

    void beginPage(const PageSize& size) override {
        pages.push_back({size, {}});
        open = true;
    }
    void drawText(const TextRun& run) override {
        if (!open) {
            drawnOutsideAPage = true;
            return;
        }
        pages.back().runs.push_back({run.x, run.baseline, run.cellWidth, run.cellHeight, run.attributes,
                                     std::u32string(run.text)});
    }
    void endPage() override { open = false; }
    std::optional<std::string> finish() override { return std::nullopt; }

    std::vector<Page> pages;
    bool open = false;
    bool drawnOutsideAPage = false;
};

}  // namespace zr::test
