#include "numbers/checkedfloat.h"

#include <cmath>

namespace numbers {

namespace {

long double checkedResult(long double result, bool operandsFinite)
{
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result) && operandsFinite)
        throw EOverflow();
    return result;
}

} // namespace

long double checkedMultiply(long double a, long double b)
{
    return checkedResult(a * b, std::isfinite(a) && std::isfinite(b));
}

long double checkedDivide(long double a, long double b)
{
    if (b == 0.0L) {
        if (a == 0.0L || std::isnan(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return checkedResult(a / b, std::isfinite(a) && std::isfinite(b));
}

long double checkedSqrt(long double x)
{
    // sqrt(-0) is -0: only values below zero are invalid.
    if (std::isnan(x) || x < 0.0L)
        throw EInvalidOp();
    return std::sqrt(x);
}

double storeDouble(long double x)
{
    const auto stored = static_cast<double>(x);
    if (std::isinf(stored) && std::isfinite(x))
        throw EOverflow();
    return stored;
}

} // namespace numbers
