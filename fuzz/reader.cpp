// The bookmark file reader and writer on any bytes: nothing crashes, hangs or
// leaks, and the round trip keeps its promises (round_trip.h).

#include <cstdint>
#include <cstdlib>

#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RoundTrip trip = roundTrip(std::string_view(reinterpret_cast<const char*>(data), size));
    if (trip.firstInPieces != trip.first || trip.third != trip.second)
        std::abort();
    return 0;
}
