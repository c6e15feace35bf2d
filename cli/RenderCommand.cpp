#include "cli/RenderCommand.h"

#include <vector>

#include "text/MessageText.h"

ZR_PLACEMENT(commands);

namespace zr {

int renderJob(const std::string& job, const std::string& output, Printing& printing, std::ostream& err) {
    std::vector<std::string> arguments{"render", job};
    if (!output.empty()) arguments.push_back(output);
    return passOnHelperRun(printing.helper.run(arguments), shownText(job), err);
}

}  // namespace zr
