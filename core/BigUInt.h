#pragma once

// A small unsigned big integer for exact decimal conversion: a fixed-capacity
// array of 64-bit limbs, least significant first. It only offers what the
// conversions need, and it never allocates.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

namespace zorvik::detail {

class BigUInt {
public:
    // Enough for 2 * 2^16384 * 5^5000, the largest product the conversions form.
    static constexpr int kCapacity = 400;

    explicit BigUInt(std::uint64_t value = 0) : m_size(value ? 1 : 0) { m_limbs[0] = value; }

    bool isZero() const { return m_size == 0; }
    int size() const { return m_size; }
    std::uint64_t limb(int i) const { return i < m_size ? m_limbs[i] : 0; }

    int bitLength() const
    {
        if (m_size == 0)
            return 0;
        return (m_size - 1) * 64 + (64 - __builtin_clzll(m_limbs[m_size - 1]));
    }

    bool bit(int index) const
    {
        const int word = index / 64;
        return word < m_size && ((m_limbs[word] >> (index % 64)) & 1u);
    }

    // True when any bit below `index` is set.
    bool anyBitBelow(int index) const
    {
        const int word = std::min(index / 64, m_size);
        for (int i = 0; i < word; ++i)
            if (m_limbs[i])
                return true;
        if (word < m_size && index % 64)
            return (m_limbs[word] & ((std::uint64_t{1} << (index % 64)) - 1)) != 0;
        return false;
    }

    // The 64 bits starting at bit `index` (bits beyond the top read as 0).
    std::uint64_t bitsFrom(int index) const
    {
        const int word = index / 64;
        const int offset = index % 64;
        std::uint64_t low = limb(word) >> offset;
        if (offset)
            low |= limb(word + 1) << (64 - offset);
        return low;
    }

    void mulSmall(std::uint64_t factor)
    {
        unsigned __int128 carry = 0;
        for (int i = 0; i < m_size; ++i) {
            carry += static_cast<unsigned __int128>(m_limbs[i]) * factor;
            m_limbs[i] = static_cast<std::uint64_t>(carry);
            carry >>= 64;
        }
        if (carry)
            push(static_cast<std::uint64_t>(carry));
    }

    // Divides in place; returns whether the remainder was non-zero.
    bool divSmall(std::uint64_t divisor)
    {
        unsigned __int128 rest = 0;
        for (int i = m_size - 1; i >= 0; --i) {
            rest = (rest << 64) | m_limbs[i];
            m_limbs[i] = static_cast<std::uint64_t>(rest / divisor);
            rest %= divisor;
        }
        trim();
        return rest != 0;
    }

    void mulPow5(int exponent)
    {
        constexpr std::uint64_t kPow5_27 = 7450580596923828125ull;
        for (; exponent >= 27; exponent -= 27)
            mulSmall(kPow5_27);
        mulSmall(pow5(exponent));
    }

    // Divides by 5^exponent in place; returns whether the remainder was non-zero.
    bool divPow5(int exponent)
    {
        constexpr std::uint64_t kPow5_27 = 7450580596923828125ull;
        bool inexact = false;
        for (; exponent >= 27; exponent -= 27)
            inexact |= divSmall(kPow5_27);
        if (exponent)
            inexact |= divSmall(pow5(exponent));
        return inexact;
    }

    void shiftLeft(int bits)
    {
        if (m_size == 0 || bits == 0)
            return;
        const int words = bits / 64;
        const int offset = bits % 64;
        const int newSize = m_size + words + 1;
        assert(newSize <= kCapacity);
        m_limbs[newSize - 1] = 0;
        for (int i = m_size - 1; i >= 0; --i) {
            const std::uint64_t v = m_limbs[i];
            if (offset) {
                m_limbs[i + words + 1] |= v >> (64 - offset);
                m_limbs[i + words] = v << offset;
            } else {
                m_limbs[i + words] = v;
            }
        }
        std::fill(m_limbs.begin(), m_limbs.begin() + words, 0);
        m_size = newSize;
        trim();
    }

    // Shifts right in place; returns whether a set bit was shifted out.
    bool shiftRight(int bits)
    {
        const bool inexact = anyBitBelow(bits);
        const int words = bits / 64;
        if (words >= m_size) {
            m_size = 0;
            return inexact;
        }
        const int newSize = m_size - words;
        for (int i = 0; i < newSize; ++i)
            m_limbs[i] = bitsFrom((i + words) * 64 + bits % 64);
        m_size = newSize;
        trim();
        return inexact;
    }

    // The value when it fits in 64 bits.
    std::uint64_t low64() const { return limb(0); }

private:
    static std::uint64_t pow5(int exponent)
    {
        std::uint64_t p = 1;
        while (exponent-- > 0)
            p *= 5;
        return p;
    }

    void push(std::uint64_t value)
    {
        assert(m_size < kCapacity);
        m_limbs[m_size++] = value;
    }

    void trim()
    {
        while (m_size > 0 && m_limbs[m_size - 1] == 0)
            --m_size;
    }

    int m_size;
    std::array<std::uint64_t, kCapacity> m_limbs;
};

} // namespace zorvik::detail
