// Decimal text to the software extended number, correctly rounded.
//
// The value digits * 10^E is rounded once. Up to 19 digits with |E| <= 27 is
// one 128-bit product or quotient; anything else is exact big-integer
// arithmetic: digits * 5^E * 2^E, or digits / (5^-E * 2^-E) as a 64-bit
// quotient (estimated from the top bits, made exact by one product) and the
// remainder's verdict on the bits below.

#include "number/portable/SoftExtended.h"

#include "number/portable/SoftExtendedParts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace graph2d::soft {

using namespace soft_detail;

namespace {

// Beyond these the value is certainly infinite or zero: the largest finite
// value is below 10^4933, half the smallest subnormal above 10^-4951.
constexpr std::int64_t kOverflowDigitPosition = 4933;
constexpr std::int64_t kUnderflowDigitPosition = -4951;
// A point halfway between two extended values has at most 11516 significant
// digits, so digits beyond this many only matter as "something nonzero follows".
constexpr std::int64_t kMaxDigits = 11600;
// Exponents this large are clamped: the bounds above decide such values.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

// 5^k for k <= 27 fits 64 bits.
constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

// An unsigned integer of any size, 32-bit limbs, least significant first, no leading zeros.
class BigInteger {
  public:
    explicit BigInteger(std::uint64_t v = 0) {
        for (; v != 0; v >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(v));
    }

    bool IsZero() const { return limbs_.empty(); }

    // *this = *this * factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            carry += static_cast<std::uint64_t>(limb) * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // *this * 5^k, for k < 2^15.
    void MultiplyByPowerOfFive(std::int64_t k);

    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        BigInteger product;
        product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            // At most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1: no overflow.
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                carry +=
                    static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
                product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.Trim();
        return product;
    }

    std::int64_t BitLength() const {
        if (limbs_.empty())
            return 0;
        return static_cast<std::int64_t>(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
    }

    std::uint32_t Bit(std::int64_t index) const {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < limbs_.size() ? (limbs_[limb] >> (index % 32)) & 1 : 0;
    }

    // The 64 bits below bit `top` as one word (bits below 0 read as zeros);
    // with `jam`, any one bit below those sets the word's lowest bit.
    std::uint64_t WordBelow(std::int64_t top, bool jam) const {
        std::uint64_t word = 0;
        for (std::int64_t i = top - 1; i >= top - 64; --i)
            word = (word << 1) | (i >= 0 ? Bit(i) : 0);
        if (jam && top - 64 > 0 && AnyBitBelow(top - 64))
            word |= 1;
        return word;
    }

    void ShiftLeft(std::int64_t count) {
        if (limbs_.empty() || count == 0)
            return;
        const auto whole = static_cast<std::size_t>(count / 32);
        const int bits = static_cast<int>(count % 32);
        limbs_.insert(limbs_.begin(), whole, 0);
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = whole; i < limbs_.size(); ++i) {
                const std::uint32_t limb = limbs_[i];
                limbs_[i] = (limb << bits) | carry;
                carry = limb >> (32 - bits);
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
    }

    BigInteger Times(std::uint64_t factor) const {
        BigInteger product;
        product.limbs_.reserve(limbs_.size() + 2);
        std::uint64_t carry = 0; // below 2^64: limb * factor + carry < 2^96
        for (const std::uint32_t limb : limbs_) {
            const Wide p = MultiplyWide(limb, factor);
            const std::uint64_t low = p.Lo + carry;
            const std::uint64_t high = p.Hi + (low < carry);
            product.limbs_.push_back(static_cast<std::uint32_t>(low));
            carry = (high << 32) | (low >> 32);
        }
        for (; carry != 0; carry >>= 32)
            product.limbs_.push_back(static_cast<std::uint32_t>(carry));
        product.Trim();
        return product;
    }

    friend bool operator<(const BigInteger& a, const BigInteger& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size();
        return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                            b.limbs_.rend());
    }

    // *this -= b, for b <= *this.
    void Subtract(const BigInteger& b) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t d = static_cast<std::int64_t>(limbs_[i]) - borrow -
                             (i < b.limbs_.size() ? b.limbs_[i] : 0);
            borrow = d < 0;
            limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        Trim();
    }

  private:
    bool AnyBitBelow(std::int64_t index) const {
        const auto limb = static_cast<std::size_t>(index / 32);
        for (std::size_t i = 0; i < limb && i < limbs_.size(); ++i) {
            if (limbs_[i] != 0)
                return true;
        }
        const int bits = static_cast<int>(index % 32);
        return limb < limbs_.size() && bits != 0 && (limbs_[limb] << (32 - bits)) != 0;
    }

    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// 5^(2^i) for i < 15, built once: any 5^k the reading needs is a product of a
// few of them, far fewer steps than multiplying by 5^13 again and again.
const std::array<BigInteger, 15>& SquaredPowersOfFive() {
    static const std::array<BigInteger, 15> table = [] {
        std::array<BigInteger, 15> powers;
        powers[0] = BigInteger(5);
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * powers[i - 1];
        return powers;
    }();
    return table;
}

void BigInteger::MultiplyByPowerOfFive(std::int64_t k) {
    MultiplyAdd(static_cast<std::uint32_t>(kPowersOfFive[static_cast<std::size_t>(k % 8)]), 0);
    const auto& powers = SquaredPowersOfFive();
    for (std::size_t i = 3; i < powers.size(); ++i) {
        if ((k >> i) & 1)
            *this = *this * powers[i];
    }
}

// The parts of the text: sign, the digits on either side of the point, the exponent.
struct Decimal {
    bool Negative = false;
    std::string_view IntegerPart;
    std::string_view FractionPart;
    std::int64_t Exponent = 0; // the written exponent, clamped
};

Decimal Parse(std::string_view text) {
    Decimal d;
    std::size_t p = 0;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        d.Negative = text[p++] == '-';
    const auto digitsFrom = [&](std::size_t begin) {
        std::size_t end = begin;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        p = end;
        return text.substr(begin, end - begin);
    };
    d.IntegerPart = digitsFrom(p);
    if (p < text.size() && text[p] == '.')
        d.FractionPart = digitsFrom(p + 1);
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-'))
            negativeExponent = text[p++] == '-';
        for (const char c : digitsFrom(p))
            d.Exponent = std::min(d.Exponent * 10 + (c - '0'), kExponentClamp);
        if (negativeExponent)
            d.Exponent = -d.Exponent;
    }
    return d;
}

// value = sig * 2^(binaryExponent) rounded, for a 128-bit sig != 0.
SoftExtended FromWide(bool negative, Wide sig, std::int64_t binaryExponent) {
    return NormalizeRoundPack(negative, static_cast<std::int32_t>(binaryExponent + kBias + 127),
                              sig.Hi, sig.Lo);
}

// digits * 10^exponent by big integers, for a value known to be within reach
// of the extended range.
SoftExtended FromBig(bool negative, const BigInteger& digits, std::int64_t exponent) {
    BigInteger n = digits;
    if (exponent >= 0) {
        // digits * 5^E * 2^E: the top 64 bits of the integer, the rest sticky.
        n.MultiplyByPowerOfFive(exponent);
        const std::int64_t length = n.BitLength();
        const std::uint64_t sig = n.WordBelow(length, false);
        const std::uint64_t extra = n.WordBelow(length - 64, true);
        return RoundPack(negative, static_cast<std::int32_t>(kBias + length - 1 + exponent), sig,
                         extra);
    }
    // digits / 5^k * 2^-k: scaled by 2^shift so that the quotient lies in
    // [2^63, 2^64), it is estimated from the top bits and made exact by one
    // product; the remainder against half the divisor gives the round bit.
    const std::int64_t k = -exponent;
    BigInteger divisor(1);
    divisor.MultiplyByPowerOfFive(k);
    if (divisor.BitLength() < 64) {
        divisor.ShiftLeft(64);
        n.ShiftLeft(64);
    }
    std::int64_t shift = 63 + divisor.BitLength() - n.BitLength();
    if (shift > 0)
        n.ShiftLeft(shift);
    else
        divisor.ShiftLeft(-shift);
    BigInteger threshold = divisor;
    threshold.ShiftLeft(63);
    if (n < threshold) {
        n.ShiftLeft(1);
        ++shift;
    }
    // The top 64 bits of the divisor and the top 128 of the dividend at the
    // same scale give an estimate at most 2 above the quotient (Knuth).
    const std::int64_t bottom = divisor.BitLength() - 64;
    const std::uint64_t divisorTop = divisor.WordBelow(bottom + 64, false);
    const std::uint64_t hi = n.WordBelow(bottom + 128, false);
    const std::uint64_t lo = n.WordBelow(bottom + 64, false);
    std::uint64_t q =
        hi >= divisorTop ? ~std::uint64_t{0} : DivideWide(hi, lo, divisorTop).Quotient;
    BigInteger product = divisor.Times(q);
    while (n < product) {
        --q;
        product.Subtract(divisor);
    }
    n.Subtract(product);
    BigInteger rest = divisor;
    rest.Subtract(n);
    std::uint64_t extra = 0;
    if (!n.IsZero())
        extra = rest < n ? (kHalf | 1) : n < rest ? 1 : kHalf;
    return RoundPack(negative, static_cast<std::int32_t>(kBias + 63 - shift - k), q, extra);
}

} // namespace

SoftExtended FromDecimal(std::string_view text) {
    const Decimal d = Parse(text);
    // The digits as one sequence without the point, scaled by 10^exponent.
    const std::size_t total = d.IntegerPart.size() + d.FractionPart.size();
    const auto digitAt = [&](std::size_t i) {
        return i < d.IntegerPart.size() ? d.IntegerPart[i] - '0'
                                        : d.FractionPart[i - d.IntegerPart.size()] - '0';
    };
    std::size_t first = 0;
    while (first < total && digitAt(first) == 0)
        ++first;
    if (first == total)
        return Zero(d.Negative);
    std::size_t end = total;
    while (digitAt(end - 1) == 0)
        --end;
    const auto count = static_cast<std::int64_t>(end - first);
    std::int64_t exponent = d.Exponent - static_cast<std::int64_t>(d.FractionPart.size()) +
                            static_cast<std::int64_t>(total - end);
    // The value lies in [10^(count + exponent - 1), 10^(count + exponent)).
    if (count + exponent - 1 >= kOverflowDigitPosition)
        return Infinity(d.Negative);
    if (count + exponent <= kUnderflowDigitPosition)
        return Zero(d.Negative);

    if (count <= 19 && exponent >= -27 && exponent <= 27) {
        std::uint64_t digits = 0;
        for (std::size_t i = first; i < end; ++i)
            digits = digits * 10 + static_cast<std::uint64_t>(digitAt(i));
        // digits * 10^E = digits * 5^E * 2^E, or digits / 5^k * 2^-k: one exact
        // product, or one quotient of normalised significands.
        if (exponent >= 0) {
            const Wide product =
                MultiplyWide(digits, kPowersOfFive[static_cast<std::size_t>(exponent)]);
            return FromWide(d.Negative, product, exponent);
        }
        const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(-exponent)];
        const int shiftA = std::countl_zero(digits), shiftB = std::countl_zero(divisor);
        const SignificandQuotient q = DivideSignificands(digits << shiftA, divisor << shiftB);
        return RoundPack(d.Negative,
                         static_cast<std::int32_t>(kBias + q.Step + shiftB - shiftA + exponent),
                         q.Sig, q.Extra);
    }

    // Digits past kMaxDigits stand in as one trailing 1: nonzero, and below
    // any halfway point's last digit.
    const std::int64_t kept = std::min(count, kMaxDigits);
    BigInteger digits;
    std::size_t i = first;
    for (std::int64_t taken = 0; taken < kept;) {
        std::uint32_t chunk = 0, scale = 1;
        for (int j = 0; j < 9 && taken < kept; ++j, ++taken, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digitAt(i));
            scale *= 10;
        }
        digits.MultiplyAdd(scale, chunk);
    }
    if (count > kept) {
        digits.MultiplyAdd(10, 1);
        exponent += count - kept - 1;
    }
    return FromBig(d.Negative, digits, exponent);
}

} // namespace graph2d::soft
