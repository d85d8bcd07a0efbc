// Benchmark (not a test) of the extended arithmetic of a step, in this
// machine's x87 long double and in our software type, paired round by round:
// prints the median time of each operation in both and their ratio.

#include "numbers/soft/softextended.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using numbers::SoftExtended;

// Every timed operation stores its result here; volatile writes can't be dropped, so the compiler
// has to keep the work that produces them.
volatile double sink = 0;

// Nanoseconds per call of `operation`, over `count` calls.
double timeOf(int count, const std::function<void(int)> &operation)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        operation(i);
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    // The loop and the std::function call are part of the figure, on both sides of a pair alike.
    return elapsed.count() / count;
}

// Takes a copy because sorting reorders it. The list must not be empty; 11 values give index 5,
// the true middle, and an even count would give the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Pair
{
    const char *name;
    // Shared by both sides, so each round times the same inputs, 0 to count - 1.
    int count;
    std::function<void(int)> native;
    std::function<void(int)> soft;
};

std::string heightText(int i)
{
    // For i = 1234 this gives "1234.5e0"; the remainder keeps heights between 0.5 and 2999.5.
    // Building the string is timed too, in both versions.
    return std::to_string(i % 3000) + ".5e0";
}

} // namespace

int main()
{
    const std::vector<Pair> pairs = {
        {"read a height (\"1234.5\")", 20000,
         [](int i) { sink = static_cast<double>(std::strtold(heightText(i).c_str(), nullptr)); },
         [](int i) { sink = static_cast<double>(*SoftExtended::fromDecimalText(heightText(i))); }},
        {"step 40: sqrt(2 * h / g), stored", 200000,
         [](int i) {
             const double h = 10.0 + i;
             // 2.0L makes the whole expression long double. 9.8 is rounded to double before it is
             // widened, so it is not the closer value 9.8L.
             sink = static_cast<double>(std::sqrt(2.0L * h / static_cast<long double>(9.8)));
         },
         [](int i) {
             const double h = 10.0 + i;
             sink = static_cast<double>(sqrt(SoftExtended(2.0) * h / SoftExtended(9.8)));
         }},
        {"18 digits of t", 20000,
         [](int i) {
             char buffer[64];
             // Precision 17 counts the digits after the point, so with the one before it 18 are
             // written.
             const auto written = std::to_chars(buffer, buffer + sizeof buffer, 1.4285714 + i,
                                                std::chars_format::scientific, 17);
             sink = static_cast<double>(written.ptr - buffer);
         },
         [](int i) {
             sink = static_cast<double>(SoftExtended(1.4285714 + i).scientificText(17).size());
         }},
        {"read the worst: 1.5e-4950", 200,
         [](int) { sink = static_cast<double>(std::strtold("1.5e-4950", nullptr)); },
         [](int) { sink = static_cast<double>(*SoftExtended::fromDecimalText("1.5e-4950")); }},
        {"read the worst: 1.1e4932", 200,
         [](int) { sink = static_cast<double>(std::strtold("1.1e4932", nullptr) > 0); },
         [](int) {
             // Only a sign test is stored: the value lies far above the double range, which ends
             // near 1.8e308, so it could not be narrowed like the other results.
             sink = static_cast<double>(SoftExtended::fromDecimalText("1.1e4932")->isNegative());
         }},
    };
    // Odd, so that the median is a measured round. The heading printed below repeats the number as
    // text and has to change with it.
    constexpr int rounds = 11;
    std::printf("%-36s %12s %12s %8s\n", "median of 11 rounds, ns", "x87", "software", "ratio");
    for (const Pair &pair : pairs) {
        std::vector<double> native;
        std::vector<double> soft;
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round) {
            // The two sides run back to back in each round, so a slow spell of the machine tends
            // to affect both, and the ratio is taken within the round.
            native.push_back(timeOf(pair.count, pair.native));
            soft.push_back(timeOf(pair.count, pair.soft));
            ratios.push_back(soft.back() / native.back());
        }
        // The last column is the median of the per-round ratios, which can differ from the ratio
        // of the two medians printed beside it.
        std::printf("%-36s %12.0f %12.0f %8.2f\n", pair.name, median(native), median(soft),
                    median(ratios));
    }
    return 0;
}
