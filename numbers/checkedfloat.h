#pragma once

#include "numbers/extended.h"

#include <stdexcept>

namespace numbers {

// Floating-point errors, raised by checked arithmetic instead of hardware
// traps: invalid operations, divisions by zero and overflows are errors;
// underflow and inexact results pass silently.
class EMathError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EInvalidOp : public EMathError
{
public:
    EInvalidOp()
        : EMathError("Invalid floating point operation")
    {}
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide()
        : EMathError("Floating point division by zero")
    {}
};

class EOverflow : public EMathError
{
public:
    EOverflow()
        : EMathError("Floating point overflow")
    {}
};

// Extended-precision operations (64-bit mantissa, rounding to nearest).
Extended checkedMultiply(Extended a, Extended b);
Extended checkedDivide(Extended a, Extended b);
Extended checkedSqrt(Extended x);

// Stores an extended value into a double; a finite value beyond the double
// range overflows. Values too small for a double become 0 or subnormal.
double storeDouble(Extended x);

} // namespace numbers
