#pragma once
// A page surface in memory: the pages begun and the runs drawn on each.
#include <optional>
#include <string>
#include <vector>

#include "render/PageSurface.h"

namespace zr::test {

class RecordingPageSurface : public PageSurface {
public:
    struct Page {
        PageSize size;
        std::vector<TextRun> runs;
    };

    void beginPage(const PageSize& size) override {
        pages.push_back({size, {}});
        open = true;
    }
    void drawText(const TextRun& run) override {
        if (open) pages.back().runs.push_back(run);
        else drawnOutsideAPage = true;
    }
    void endPage() override { open = false; }
    std::optional<std::string> finish() override { return std::nullopt; }

    std::vector<Page> pages;
    bool open = false;
    bool drawnOutsideAPage = false;
};

}  // namespace zr::test
