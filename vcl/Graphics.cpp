/*
 * Scales in 64 bits, rounding halves away from zero: MulDiv(5, 1, 2) gives 3, MulDiv(-5, 1, 2)
 * gives -3.
 */
#include "Graphics.h"

#include <cstdlib>

namespace vcl {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long q = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -q : q);
}

} // namespace vcl
