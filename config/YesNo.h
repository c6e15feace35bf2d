#pragma once
// The two answers of a yes/no entry and prompt, as typed and as stored.
namespace zr::answer {

inline constexpr const char* kYes = "Y";
inline constexpr const char* kNo = "N";

}  // namespace zr::answer
