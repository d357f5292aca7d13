#pragma once
// The SZDD file layout shared by the header probe and the compressor: one
// place for the signature and the window geometry, so both cannot drift.

#include <array>
#include <cstddef>
#include <cstdint>

namespace szdd::format {

// "SZDD" 88 F0 27 33, then the method byte, the stored character and the
// expanded length (32 bits, little endian).
inline constexpr std::array<std::uint8_t, 8> kSignatur{'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
inline constexpr std::uint8_t kMethodeA = 'A';
inline constexpr std::size_t kKopfGroesse = 14;

inline constexpr std::size_t kFenster = 4096;        // 12-bit positions
inline constexpr std::size_t kStart = kFenster - 16; // where the first byte lands
inline constexpr std::uint8_t kFuellung = ' ';
inline constexpr std::size_t kMinTreffer = 3;
inline constexpr std::size_t kMaxTreffer = 18; // 4-bit lengths 3..18

} // namespace szdd::format
