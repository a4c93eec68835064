#pragma once

namespace zorvik {

// The bits of `from` read as a `To`, as std::bit_cast does; the standard
// library of the web build lacks std::bit_cast, and both compilers have the
// builtin it is made of.
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

} // namespace zorvik
