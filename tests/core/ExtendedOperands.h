#pragma once

// Random operands of the 80-bit format of every class, for the tests and the
// fuzzer that hold the software format against the x87.

#include "SoftExtended.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace zorvik::test {

using soft::SoftExtended;

// Operands drawn from a 64-bit source of randomness: from the fixed-seed
// generator of a test, or from the fuzzer's bytes.
template <typename Source>
class ExtendedOperands {
public:
    explicit ExtendedOperands(Source& source) : m_source(source) {}

    std::uint64_t bits() { return m_source(); }
    std::uint64_t below(std::uint64_t n) { return n ? bits() % n : 0; }

    // Runs of ones and zeros: the significands whose sums and products land on
    // or next to the half-way points of rounding.
    std::uint64_t runs()
    {
        std::uint64_t value = 0;
        int at = 0;
        bool one = bits() & 1u;
        while (at < 64) {
            const int length = 1 + static_cast<int>(below(at == 0 ? 64 : 24));
            for (int i = 0; i < length && at < 64; ++i, ++at)
                value = (value << 1) | (one ? 1u : 0u);
            one = !one;
        }
        return value;
    }

    std::uint64_t significand() { return (below(3) == 0 ? runs() : bits()) | SoftExtended::kIntegerBit; }

    bool sign() { return bits() & 1u; }

    std::uint16_t exponentAround(int centre, int spread)
    {
        const int e = centre + static_cast<int>(below(2 * spread + 1)) - spread;
        return static_cast<std::uint16_t>(std::clamp(e, 1, 0x7FFE));
    }

    SoftExtended operand()
    {
        constexpr int kBias = SoftExtended::kBias;
        constexpr std::uint64_t kTop = SoftExtended::kIntegerBit;
        const bool s = sign();
        switch (below(20)) {
        case 0:
        case 1:
        case 2: return SoftExtended::fromBits(s, exponentAround(kBias, 70), significand()); // everyday
        case 3:
        case 4: return SoftExtended::fromBits(s, exponentAround(kBias + 20, 45), significand()); // near whole
        case 5: return SoftExtended::fromBits(s, static_cast<std::uint16_t>(1 + below(0x7FFE)), significand());
        case 6: return SoftExtended::fromBits(s, exponentAround(0x7FFE - 35, 35), significand()); // huge
        case 7: return SoftExtended::fromBits(s, exponentAround(36, 35), significand());          // smallest normals
        case 8: return SoftExtended::fromBits(s, 0, (significand() & ~kTop) >> below(64));        // subnormal
        case 9: // the edges of the double range, for the conversion
            return SoftExtended::fromBits(s, exponentAround(below(2) ? kBias + 1023 : kBias - 1022 - 26, 30),
                                          significand());
        case 10: return SoftExtended::fromBits(s, 0, 0);
        case 11: return SoftExtended::fromBits(s, 0x7FFF, kTop);
        case 12: // quiet NaN
            return SoftExtended::fromBits(s, 0x7FFF, kTop | (std::uint64_t{1} << 62) | (below(2) ? bits() : 0));
        case 13: // signaling NaN
            return SoftExtended::fromBits(s, 0x7FFF, kTop | ((bits() >> 2) | 1u));
        case 14: // an encoding the x87 refuses: pseudo-NaN, pseudo-infinity or unnormal
            return SoftExtended::fromBits(s, below(2) ? 0x7FFF : static_cast<std::uint16_t>(1 + below(0x7FFE)),
                                          bits() & ~kTop);
        case 15: return SoftExtended::fromBits(s, 0, significand());                  // pseudo-denormal
        case 16: return SoftExtended(static_cast<std::int64_t>(bits()) >> below(64)); // whole numbers
        default: return SoftExtended::fromBits(s, exponentAround(kBias, 16400), significand());
        }
    }

    // An operand close to a: the cancellations and the ties of a sum, the
    // overflow and underflow thresholds of a product or quotient.
    SoftExtended partner(SoftExtended a)
    {
        constexpr int kBias = SoftExtended::kBias;
        const int e = a.exponent();
        const bool s = sign();
        switch (below(6)) {
        case 0: // nearly the same magnitude
            return SoftExtended::fromBits(s, a.exponent(), a.significand() + below(5) - 2);
        case 1: return SoftExtended::fromBits(s, exponentAround(e, 3), significand());
        case 2: return SoftExtended::fromBits(s, exponentAround(e, 70), below(2) ? SoftExtended::kIntegerBit : runs());
        case 3: // a product or quotient at the top of the range
            return SoftExtended::fromBits(s, exponentAround(below(2) ? 0x7FFE + kBias - e : e - 0x7FFE + kBias, 2),
                                          significand());
        case 4: // ... and at the bottom, among the subnormals
            return SoftExtended::fromBits(s, exponentAround(below(2) ? kBias - e - 30 : e - kBias + 30, 40),
                                          significand());
        default: return operand();
        }
    }

private:
    Source& m_source;
};

} // namespace zorvik::test
