// The figures a benchmark prints of its timings: the median and quartiles,
// which a few slow outliers on a shared machine do not move.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

struct Figures {
    double median, low, high;
};

inline Figures Summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::size_t(q * double(ms.size() - 1))]; };
    return {at(0.5), at(0.25), at(0.75)};
}
