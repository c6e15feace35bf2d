#pragma once
// The settings of the run as the host gives them (the environment): the value of
// a setting by its name ("ZR_DRIVE_B"), or nothing when it is not set.
#include <functional>
#include <optional>
#include <string>

namespace zr {

using SettingLookup = std::function<std::optional<std::string>(const std::string& setting)>;

}  // namespace zr
