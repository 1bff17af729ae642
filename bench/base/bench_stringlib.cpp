// Throughput of the counting and replacing loops over a 10 MB text.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "base/stringlib.h"

namespace {

// TenMegabytes builds the text once, on its first call, in a function-local static, so all three
// benchmarks share it and its generation stays outside every timed loop.
const std::string& TenMegabytes() {
    static const std::string text = [] {
        // Article-like text: a keyword every few dozen words, as in a real theme-tuned article.
        static const char* words[] = {"apple",    "pie",   "crust",  "oven", "the",    "and",   "baking", "sugar",
                                      "apples",   "of",    "to",     "in",   "is",     "that",  "for",    "with",
                                      "as",       "was",   "on",     "are",  "butter", "flour", "recipe", "slice",
                                      "cinnamon", "bake",  "golden", "dish", "serve",  "warm",  "cream",  "filling",
                                      "lattice",  "fresh", "sweet",  "tart"};
        // The fixed seed gives the same text on each run, so timings compare across runs.
        std::mt19937 random(42);
        std::string t;
        // 10u << 20 is 10,485,760 bytes; reserving it up front keeps the appends below from
        // regrowing the string.
        t.reserve(10u << 20);
        // The loop stops after the first append that reaches the size, so the text can end up to
        // one word and one separator past 10 MiB.
        while (t.size() < (10u << 20)) {
            t += words[random() % 36];
            // About one separator in twelve is a CRLF pair, so the text holds line ends as well as
            // spaces.
            t += (random() % 12 == 0) ? "\r\n" : " ";
        }
        return t;
    }();
    return text;
}

void BM_CountOccurrences(benchmark::State& state) {
    const auto& text = TenMegabytes();
    for (auto _ : state) {
        // Passing the result to DoNotOptimize keeps the call from being dropped as unused.
        benchmark::DoNotOptimize(scribwell::CountOccurrences(text, "apple"));
    }
    // Bytes processed is iterations times the text size, so the report shows each loop's
    // throughput in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReplaceAll(benchmark::State& state) {
    const auto& text = TenMegabytes();
    for (auto _ : state) {
        // The text is a const reference, so every iteration starts from the same input.
        benchmark::DoNotOptimize(scribwell::ReplaceAll(text, "apple", "pear"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LowerText(benchmark::State& state) {
    const auto& text = TenMegabytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scribwell::LowerText(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_CountOccurrences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
