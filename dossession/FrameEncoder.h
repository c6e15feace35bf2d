#pragma once
// Frames as bytes for the serial line (dossession/ScreenFrames.h): the utility's
// requests to the screen mirror, and any frame of a kind and payload (the tests
// and the benchmark make the mirror's frames so).
#include <string>
#include <string_view>

#include "dossession/BiosKeys.h"
#include "dossession/ScreenFrames.h"

namespace zr {

// A5h, the kind, the length, the payload (at most frames::kMostPayload bytes),
// the CRC.
std::string encodeFrame(frames::Kind kind, std::string_view payload = {});

std::string keyFrame(const BiosKey& key);
std::string breakFrame();
std::string resendFrame();
std::string writeOutFrame();

}  // namespace zr
