/*
 * Builds outgoing frames in one place, encodeFrame, which the named request functions call with
 * their kind and payload.
 */
#include "dossession/FrameEncoder.h"

ZR_PLACEMENT(after_screen);

namespace zr {

std::string encodeFrame(frames::Kind kind, std::string_view payload) {
    std::string bytes;
    bytes += static_cast<char>(frames::kSync);
    bytes += static_cast<char>(kind);
    // The length travels as one byte, so the caller must keep the payload within 255 bytes.
    bytes += static_cast<char>(payload.size());
    bytes.append(payload);
    // Taken before the CRC's own bytes are appended, and without the sync byte, just as
    // decodeFrame checks it.
    const std::uint16_t crc =
        frames::crc16(reinterpret_cast<const std::uint8_t*>(bytes.data() + 1), bytes.size() - 1);
    bytes += static_cast<char>(crc & 0xFF);
    bytes += static_cast<char>(crc >> 8);
    return bytes;
}

std::string keyFrame(const BiosKey& key) {
    const char payload[] = {static_cast<char>(key.code), static_cast<char>(key.scan), static_cast<char>(key.shifts)};
    // The size is given explicitly because a zero byte in the payload must not end it.
    return encodeFrame(frames::Kind::Key, std::string_view(payload, sizeof payload));
}

std::string breakFrame() { return encodeFrame(frames::Kind::Break); }
std::string resendFrame() { return encodeFrame(frames::Kind::Resend); }
std::string writeOutFrame() { return encodeFrame(frames::Kind::WriteOut); }

}  // namespace zr
