#include "print/PrintSettings.h"

#include "text/MessageText.h"

namespace zr {

PrintSettings printSettingsFrom(const SettingValue& setting, const std::string& systemPaper) {
    PrintSettings settings;
    const auto value = [&](const char* name) { return setting(name).value_or(std::string()); };

    const std::optional<Paper> system = paperNamed(systemPaper);
    if (!system)
        settings.warnings.push_back("the system's paper \"" + shownText(systemPaper) + "\" is neither A4 nor Letter; A4 is used");
    settings.paper = system.value_or(Paper::A4);
    if (const std::string chosen = value("ZR_PAPER"); !chosen.empty()) {
        if (const std::optional<Paper> paper = paperNamed(chosen))
            settings.paper = *paper;
        else
            settings.warnings.push_back("ZR_PAPER=" + shownText(chosen) + ": not a paper (a4 or letter); " +
                                        paperName(settings.paper) + " is used");
    }

    const std::string language = value("ZR_PRINTER_LANGUAGE");
    if (const std::optional<LanguageChoice> choice = languageChoiceNamed(language))
        settings.language = *choice;
    else
        settings.warnings.push_back("ZR_PRINTER_LANGUAGE=" + shownText(language) +
                                    ": not a printer language (escp or pcl); the job's bytes decide");

    if (const std::string printer = value("ZR_PRINTER"); !printer.empty()) settings.printer = printer;
    settings.raw = value("ZR_PRINT_RAW") == "1";
    if (value("ZR_PRINT_ACTUAL_SIZE") == "1") settings.fit = FormFit::ActualSize;
    return settings;
}

}  // namespace zr
