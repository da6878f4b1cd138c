/*
 * Keeps a set of enumeration values as one bit per value in a 64-bit word, so membership, union,
 * difference and intersection are plain bit operations.
 */
#pragma once
// A set of enumeration values, as the class library's `set of` types: {a, b}, Contains, << and >>.
#include <cstdint>
#include <initializer_list>

template <class E> class TSet {
  public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            bits_ |= Bit(e);
    }
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& operator<<(E e) { // Include
        bits_ |= Bit(e);
        return *this;
    }
    constexpr TSet& operator>>(E e) { // Exclude
        bits_ &= ~Bit(e);
        return *this;
    }
    constexpr void Include(E e) { *this << e; }
    constexpr void Exclude(E e) { *this >> e; }
    // For {a, b} and {b, c}, + gives {a, b, c}, - gives {a} and * gives {b}.
    constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
    constexpr bool operator==(const TSet&) const = default;

  private:
    // Enumerators must lie in 0..63, as a wider shift is undefined. Value 3 gives 8; the 64-bit
    // one keeps values above 31 working.
    static constexpr uint64_t Bit(E e) { return uint64_t{1} << static_cast<unsigned>(e); }
    static constexpr TSet FromBits(uint64_t b) {
        TSet s;
        s.bits_ = b;
        return s;
    }
    uint64_t bits_ = 0;
};
