#pragma once
// Where a DOS program's screen is shown, as ZR_DOS_SCREEN chooses: in the
// terminal the utility runs in (unset, empty or "terminal"), or in DOSBox's own
// window ("window"). Any other value is refused; the POSIX program alone reads it.
#include <optional>
#include <string>

namespace zr {

enum class DosScreenPlace { Terminal, Window };

inline constexpr const char* kDosScreenSetting = "ZR_DOS_SCREEN";

inline std::optional<DosScreenPlace> dosScreenPlace(const std::optional<std::string>& setting) {
    if (!setting || setting->empty() || *setting == "terminal") return DosScreenPlace::Terminal;
    if (*setting == "window") return DosScreenPlace::Window;
    return std::nullopt;
}

}  // namespace zr
