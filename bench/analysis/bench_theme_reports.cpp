// The theme reports over a long article: 100,000 words, 500 theme words, 200 theme phrases.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/keyword_reports.h"
#include "analysis/theme_report.h"
#include "analysis/theme_stats.h"

namespace {

using Lines = std::vector<std::string>;

// A made-up word from a number: "ka", "kebo", ... distinct for distinct numbers.
std::string MadeUpWord(std::size_t n) {
    static const char* syllables[] = {"ka", "be", "lo", "mi", "nu", "ra", "te", "so", "vi", "du"};
    std::string word;
    do {
        word += syllables[n % 10];
        n /= 10;
    } while (n > 0);
    return word;
}

struct Workload {
    Lines article;
    Lines words;
    Lines phrases;
};

const Workload& TheWorkload() {
    static const Workload workload = [] {
        Workload w;
        std::mt19937 random(7);
        for (std::size_t i = 0; i < 500; ++i) {
            w.words.push_back(MadeUpWord(i));
        }
        for (std::size_t i = 0; i < 200; ++i) {
            w.phrases.push_back(w.words[random() % 500] + " " + w.words[random() % 500]);
        }
        // Paragraphs of about 60 words, each followed by an empty line as the plain text has them;
        // most words are filler, one in ten is a theme word.
        std::string paragraph;
        for (std::size_t i = 0; i < 100000; ++i) {
            paragraph += (random() % 10 == 0) ? w.words[random() % 500] : MadeUpWord(1000 + random() % 3000);
            paragraph += (random() % 15 == 0) ? ". " : " ";
            if (i % 60 == 59) {
                w.article.push_back(paragraph);
                w.article.emplace_back();
                paragraph.clear();
            }
        }
        w.article.push_back(paragraph);
        return w;
    }();
    return workload;
}

void BM_ThemeReport(benchmark::State& state) {
    const auto& w = TheWorkload();
    const auto setup = scribwell::FirstStartSetupValues();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scribwell::ThemeReport(w.article, w.words, w.phrases, setup, '.'));
    }
}

void BM_CheckKeywords(benchmark::State& state) {
    const auto& w = TheWorkload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scribwell::CheckKeywords(w.article, w.words, w.phrases));
    }
}

void BM_KeywordMap(benchmark::State& state) {
    const auto& w = TheWorkload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scribwell::KeywordMap(w.article, w.words, w.phrases));
    }
}

void BM_CalcProminence(benchmark::State& state) {
    const auto& w = TheWorkload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scribwell::CalcProminence(w.phrases.front(), w.article));
    }
}

void BM_ThemeWordStatistics(benchmark::State& state) {
    const auto& w = TheWorkload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scribwell::ThemeWordStatistics(w.words[3], w.article, '.'));
    }
}

// Long theme lists (state.range(0) words, as many phrases) over the first 2,000 words of the article:
// the report must stay near linear in the list size.
void BM_ThemeReportLongLists(benchmark::State& state) {
    const auto& w = TheWorkload();
    const Lines article(w.article.begin(), w.article.begin() + 66);
    Lines words;
    Lines phrases;
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)); ++i) {
        words.push_back(MadeUpWord(i));
        phrases.push_back(MadeUpWord(i) + " " + MadeUpWord(i + 7));
    }
    const auto setup = scribwell::FirstStartSetupValues();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scribwell::ThemeReport(article, words, phrases, setup, '.'));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_ThemeReportLongLists)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ThemeReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckKeywords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeywordMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcProminence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThemeWordStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
