#pragma once
// The location numbers of the steps of saving, which a failure carries to the
// save-failure report (shown there after LINE).
namespace zr::location {

inline constexpr int kWriting = 2400;     // opening the configuration file for writing, or a line of it
inline constexpr int kClosing = 2520;     // closing it after the eighth line
inline constexpr int kClosingAll = 1620;  // closing every file at the end of the report

}  // namespace zr::location
