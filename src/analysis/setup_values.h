#pragma once
// The values of the Setup window that the theme reports use.

#include <array>

namespace scribwell {

// The two density limits, in percent, and the nine levels of the penalty factor (se01 for 0.1 ... se09
// for 0.9).
struct SetupValues {
    int wordDensity = 5;
    int phraseDensity = 3;
    std::array<int, 9> levels = {25, 22, 20, 18, 17, 16, 15, 14, 12};
    bool operator==(const SetupValues&) const = default;
};

}  // namespace scribwell
