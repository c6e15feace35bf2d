#pragma once
// The settings of printing, from the environment: ZR_PAPER (a4 or letter, in any
// case) over the system's paper (libpaper), ZR_PRINTER_LANGUAGE (escp or pcl; unset:
// by the job's bytes), ZR_PRINTER (a CUPS destination, or default), ZR_PRINT_RAW=1
// (send the job's own bytes instead of its PDF), ZR_PRINT_ACTUAL_SIZE=1 (the
// printer's form at its own size from the sheet's top-left corner, not fitted
// inside the sheet's margins). A value that names nothing is passed over with a
// warning.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printer/Language.h"
#include "render/FormPlacement.h"
#include "render/Paper.h"

namespace zr {

using SettingValue = std::function<std::optional<std::string>(const std::string& name)>;

struct PrintSettings {
    Paper paper = Paper::A4;
    LanguageChoice language = LanguageChoice::ByContent;
    std::optional<std::string> printer{};  // nothing: jobs are not sent
    bool raw = false;
    FormFit fit = FormFit::Fitted;
    std::vector<std::string> warnings{};
};

PrintSettings printSettingsFrom(const SettingValue& setting, const std::string& systemPaper);

}  // namespace zr
