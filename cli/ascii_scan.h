#pragma once
// Word-at-a-time tests over printable ASCII, the common case of every text the
// tool prints: such runs are passed over eight bytes at a time.

#include <cstdint>
#include <cstring>

namespace cli {

namespace ascii8 {
constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;

inline std::uint64_t load(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The high bit set in each byte of w that equals byte (and perhaps in a byte
// above one that does): zero exactly when no byte of w equals it.
inline std::uint64_t equal(std::uint64_t w, unsigned char byte)
{
    const std::uint64_t x = w ^ (byte * ones);
    return (x - ones) & ~x & highs;
}

// Nonzero when a byte of w is not printable ASCII (0x20 to 0x7E).
inline std::uint64_t unprintable(std::uint64_t w)
{
    const std::uint64_t below20 = (w - 0x20 * ones) & ~w;
    return (w | below20 | equal(w, 0x7F)) & highs;
}
} // namespace ascii8

// Whether all eight bytes at p are printable ASCII.
inline bool printableAscii8(const char* p)
{
    return ascii8::unprintable(ascii8::load(p)) == 0;
}

// Whether all eight bytes at p are printable ASCII that a JSON string holds as
// it is: no '"' and no '\'.
inline bool plainJson8(const char* p)
{
    const std::uint64_t w = ascii8::load(p);
    return (ascii8::unprintable(w) | ascii8::equal(w, '"') | ascii8::equal(w, '\\')) == 0;
}

} // namespace cli
