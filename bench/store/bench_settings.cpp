// Reading a large settings file as the program does at start: parse it, then read the Setup values,
// a window's placement and a stored list. The file is state.range(0) bytes of many sections (one per
// window a future version might add) and one long list section.
#include <benchmark/benchmark.h>

#include <string>

#include "store/settings_file.h"

namespace {

std::string SettingsText(std::size_t bytes) {
    std::string text = "[Settings]\r\nseWordDensity_Value=00000000000000A00140\r\n\r\n";
    std::string list = "[Main\\mList_Lines]\r\n";
    std::size_t items = 0;
    for (std::size_t n = 0; text.size() + list.size() < bytes; ++n) {
        text += "[Window" + std::to_string(n) + "]\r\nFlags=0\r\nShowCmd=1\r\nNormPos=10,20,800,600\r\n";
        text += "edText_Text=some stored text of the window\r\ncbOption_Checked=TRUE\r\n\r\n";
        list += "Item" + std::to_string(items) + "=http://www.example.com/page/" + std::to_string(items) + "\r\n";
        ++items;
    }
    return text + list + "Count=" + std::to_string(items) + "\r\n";
}

void BM_LoadSettingsFile(benchmark::State& state) {
    const std::string text = SettingsText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto file = scribwell::SettingsFile::Parse(text);
        benchmark::DoNotOptimize(scribwell::ReadSetupValues(file));
        benchmark::DoNotOptimize(file.Placement("Window7"));
        benchmark::DoNotOptimize(file.Lines("Main", "mList_Lines", {}));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadSettingsFile)
    ->RangeMultiplier(10)
    ->Range(100'000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();
