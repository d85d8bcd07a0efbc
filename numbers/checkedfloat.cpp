/*
 * Computes first and judges the result afterwards. Multiplication and division pass through
 * checkedResult, which needs to know whether the operands were finite: an infinity made from
 * finite values is an overflow, one carried over from an operand is a legitimate result.
 */
#include "numbers/checkedfloat.h"

#include <cmath>

namespace numbers {

namespace {

Extended checkedResult(Extended result, bool operandsFinite)
{
    if (isNaN(result))
        throw EInvalidOp();
    if (isInfinite(result) && operandsFinite)
        throw EOverflow();
    return result;
}

} // namespace

Extended checkedMultiply(Extended a, Extended b)
{
    return checkedResult(a * b, isFinite(a) && isFinite(b));
}

Extended checkedDivide(Extended a, Extended b)
{
    // Tested before dividing, since checkedResult would report 1/0 as an overflow.
    if (b == 0.0) {
        if (a == 0.0 || isNaN(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return checkedResult(a / b, isFinite(a) && isFinite(b));
}

Extended checkedSqrt(Extended x)
{
    // sqrt(-0) is -0: only values below zero are invalid.
    if (isNaN(x) || x < 0.0)
        throw EInvalidOp();
    return squareRoot(x);
}

double storeDouble(Extended x)
{
    const auto stored = static_cast<double>(x);
    if (std::isinf(stored) && isFinite(x))
        throw EOverflow();
    return stored;
}

} // namespace numbers
