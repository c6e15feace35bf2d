#include "render/FormPlacement.h"

#include <algorithm>

namespace zr {

FormPlacement placeForm(const PageSize& paper, const FormExtent& form, FormFit fit) {
    const double height = std::max(form.bottom - form.top, 1.0);
    const double width = std::max(form.width, 1.0);
    if (fit == FormFit::ActualSize)
        return {.sheet = {paper.width, std::max(paper.height, height)}, .scale = 1, .left = 0, .top = -form.top};
    const double scale =
        std::min({1.0, (paper.width - 2 * kSheetMargin) / width, (paper.height - 2 * kSheetMargin) / height});
    return {.sheet = paper,
            .scale = scale,
            .left = (paper.width - scale * width) / 2,
            .top = kSheetMargin - scale * form.top};
}

}  // namespace zr
