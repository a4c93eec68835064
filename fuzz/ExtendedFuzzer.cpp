// Feeds the same operand bytes to the x87 and to the software extended format
// and traps on any difference of result bits or raised conditions.
//
// Input: one byte choosing the operation, then the 10 bytes of each operand as
// the x87 stores them (significand, then sign and exponent, little-endian), then
// 4 bytes of a power of two for ldexp; missing bytes read as zero.

#include "HardExtended.h"
#include "SoftExtended.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using zorvik::soft::SoftExtended;

// A cursor over the fuzzer's bytes: take() zeroes what it cannot fill and still advances, so at
// may pass size. With 5 bytes, the selector takes one, the first significand gets four and four
// zeros, and at becomes 9.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    void take(void* out, std::size_t n)
    {
        std::memset(out, 0, n);
        const std::size_t available = at < size ? size - at : 0;
        std::memcpy(out, data + at, n < available ? n : available);
        at += n;
    }
};

SoftExtended operand(Input& input)
{
    std::uint64_t significand;
    std::uint16_t signExponent;
    input.take(&significand, sizeof significand);
    input.take(&signExponent, sizeof signExponent);
    // Bit 15 is the sign and the low 15 bits the exponent: 0xC000 gives sign 1 and exponent
    // 0x4000.
    return SoftExtended::fromBits(signExponent >> 15, signExponent & 0x7FFF, significand);
}

void print(const char* what, SoftExtended a)
{
    std::fprintf(stderr, "%s %c0x%04X:%016llX\n", what, a.negative() ? '-' : '+', a.exponent(),
                 static_cast<unsigned long long>(a.significand()));
}

// Takes the x87 conditions before the software ones but prints them the other way round. The trap
// makes the fuzzer keep the input.
[[noreturn]] void differ(const char* operation, SoftExtended a, SoftExtended b, unsigned hard, unsigned soft)
{
    std::fprintf(stderr, "%s: the software format differs from the x87 (conditions %u against %u)\n", operation, soft,
                 hard);
    print("  a", a);
    print("  b", b);
    __builtin_trap();
}

// Compares fields rather than values, so +0 and -0 differ and a NaN matches one with the same
// bits. A plain memcmp would also read the padding of long double.
bool same(SoftExtended x, long double y)
{
    const SoftExtended z(y);
    return x.negative() == z.negative() && x.exponent() == z.exponent() && x.significand() == z.significand();
}

bool same(double x, double y)
{
    // With ==, +0 and -0 would pass as equal and a NaN would differ from itself.
    return std::memcmp(&x, &y, sizeof x) == 0;
}
bool same(std::int64_t x, std::int64_t y)
{
    return x == y;
}

template <typename Soft, typename Hard>
void check(const char* name, SoftExtended a, SoftExtended b, Soft soft, Hard hard)
{
    unsigned softConditions = 0;
    unsigned hardConditions = 0;
    const auto softValue = soft(softConditions);
    const auto hardValue = hard(hardConditions);
    if (!same(softValue, hardValue) || softConditions != hardConditions) {
        // differ() prints operands and conditions but no results, so this line tells a differing
        // value from a mismatch of conditions alone.
        if (!same(softValue, hardValue))
            std::fprintf(stderr, "results differ\n");
        differ(name, a, b, hardConditions, softConditions);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace hard = zorvik::hard;
    namespace soft = zorvik::soft;
    // The x87 rounds to the precision set in its control word, so this must precede the
    // arithmetic.
    hard::useExtendedPrecision();
    Input input{data, size};
    std::uint8_t selector;
    input.take(&selector, 1);
    // Both operands and n are read whatever the operation, which keeps a at bytes 1 to 10, b at 11
    // to 20 and n at 21 to 24.
    const SoftExtended a = operand(input);
    const SoftExtended b = operand(input);
    std::int32_t n;
    input.take(&n, sizeof n);
    // Leaves -39999 to 39999, as the remainder keeps the sign. The extended range spans roughly
    // 32800 powers of two, subnormals included, so a finite nonzero operand can be pushed past
    // either end.
    n %= 40000;
    const auto x = static_cast<long double>(a);
    const auto y = static_cast<long double>(b);

    // Remainders 0 to 10 have their own case and 11 falls to the comparison; a selector of 255
    // gives 3, a division.
    switch (selector % 12) {
    case 0:
        check(
            "add", a, b, [&](unsigned& c) { return soft::add(a, b, c); },
            [&](unsigned& c) { return hard::add(x, y, c); });
        break;
    case 1:
        check(
            "sub", a, b, [&](unsigned& c) { return soft::sub(a, b, c); },
            [&](unsigned& c) { return hard::sub(x, y, c); });
        break;
    case 2:
        check(
            "mul", a, b, [&](unsigned& c) { return soft::mul(a, b, c); },
            [&](unsigned& c) { return hard::mul(x, y, c); });
        break;
    case 3:
        check(
            "div", a, b, [&](unsigned& c) { return soft::div(a, b, c); },
            [&](unsigned& c) { return hard::div(x, y, c); });
        break;
    case 4:
        // b plays no part in the one-operand operations and is passed only for the report.
        check(
            "sqrt", a, b, [&](unsigned& c) { return soft::sqrt(a, c); }, [&](unsigned& c) { return hard::sqrt(x, c); });
        break;
    case 5:
        check(
            "trunc", a, b, [&](unsigned& c) { return soft::trunc(a, c); },
            [&](unsigned& c) { return hard::trunc(x, c); });
        break;
    case 6:
        check(
            "nearbyint", a, b, [&](unsigned& c) { return soft::nearbyint(a, c); },
            [&](unsigned& c) { return hard::nearbyint(x, c); });
        break;
    case 7:
        check(
            "ldexp", a, b, [&](unsigned& c) { return soft::ldexp(a, n, c); },
            [&](unsigned& c) { return hard::ldexp(x, n, c); });
        break;
    case 8:
        check(
            "toDouble", a, b, [&](unsigned& c) { return soft::toDouble(a, c); },
            [&](unsigned& c) { return hard::toDouble(x, c); });
        break;
    case 9:
        check(
            "toInt64", a, b, [&](unsigned& c) { return soft::toInt64(a, c); },
            [&](unsigned& c) { return hard::toInt64(x, c); });
        break;
    case 10: {
        // Into the format: the significand's bits as a double and as an integer.
        double d;
        const std::uint64_t s = a.significand();
        std::memcpy(&d, &s, sizeof d);
        const auto i = static_cast<std::int64_t>(b.significand());
        // The lambdas ignore the conditions, which stay 0 on both sides, so only the bits are
        // compared.
        check(
            "fromDouble", a, b, [&](unsigned&) { return SoftExtended(d); },
            [&](unsigned&) { return static_cast<long double>(d); });
        // No rounding is involved: the 64-bit significand holds every std::int64_t exactly.
        check(
            "fromInt64", a, b, [&](unsigned&) { return SoftExtended(i); },
            [&](unsigned&) { return static_cast<long double>(i); });
        break;
    }
    default: {
        // These variables can share the names of the namespace aliases because lookup before ::
        // ignores variables.
        const auto soft = soft::compare(a, b);
        const auto hard = hard::compare(x, y);
        // No conditions are collected for a comparison, so the zeros only fill the report.
        if (soft != hard)
            differ("compare", a, b, 0, 0);
        break;
    }
    }
    return 0;
}
