// The spider's analysis (everything after the downloads): theme words, 2-, 3- and 4-word phrases
// and the counts over all pages, in page text mode.
//   BM_SpiderAnalysis/50/20000/5000: 50 pages of 20,000 words, 5000 page words (the target: < 3 s).
//   BM_SpiderAnalysisDirect: one search per candidate, on small pages only (it is quadratic).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/stringlib.h"
#include "base/text_file.h"
#include "research/caseless_list.h"
#include "research/ignore_list.h"
#include "research/spider_analysis.h"

namespace {

using scribwell::AnalysisMethod;
using scribwell::CaselessList;
using scribwell::PageTexts;

// Words drawn with Zipf-like frequencies from a large vocabulary, in lines of about a dozen words,
// with some punctuation and capitals, as ranking pages read.
std::vector<std::string> Vocabulary(std::mt19937& random) {
    // The vocabulary starts with the default ignore list, so the heaviest ranks of the Zipf
    // weights are the ignore words.
    std::vector<std::string> words = scribwell::DefaultIgnoreList();
    while (words.size() < 30'000) {
        std::string word;
        // Made-up words are 2 to 10 letters long: 2 plus a draw from 0 to 8.
        const std::size_t length = 2 + random() % 9;
        for (std::size_t i = 0; i < length; ++i) {
            word += static_cast<char>('a' + random() % 26);
        }
        words.push_back(word);
    }
    return words;
}

PageTexts MakePages(std::size_t pages, std::size_t wordsPerPage) {
    // The vocabulary draws from this same generator first, so any change to Vocabulary changes
    // every page made after it.
    std::mt19937 random(2026);
    const std::vector<std::string> vocabulary = Vocabulary(random);
    std::vector<double> weights(vocabulary.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weight 1/(i+1)^1.05: rank 1 weighs 1, rank 2 about 0.48, rank 10 about 0.089.
        weights[i] = 1.0 / std::pow(static_cast<double>(i + 1), 1.05);
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    static const char* const marks[] = {",", ".", ";", ":", "!", "?"};
    // Phrases that pages on one theme share, so that phrases of every length repeat.
    std::vector<std::string> topicPhrases;
    for (std::size_t t = 0; t < 300; ++t) {
        // Phrase words come from ranks 300 to 3299, past the most common words.
        std::string phrase = vocabulary[300 + random() % 3000];
        // t % 3 sets the length: t = 0 gives 2 words, t = 1 gives 3, t = 2 gives 4, then the cycle
        // repeats.
        for (std::size_t w = 1; w < 2 + t % 3; ++w) {
            phrase += " " + vocabulary[300 + random() % 3000];
        }
        topicPhrases.push_back(phrase);
    }
    PageTexts texts;
    for (std::size_t p = 0; p < pages; ++p) {
        std::vector<std::string> lines(1);
        for (std::size_t w = 0; w < wordsPerPage; ++w) {
            std::string word =
                random() % 40 == 0 ? topicPhrases[random() % topicPhrases.size()] : vocabulary[pick(random)];
            if (random() % 10 == 0) {
                // For a lowercase ASCII first letter, subtracting 32 gives its capital.
                word[0] = static_cast<char>(word[0] - 32);
            }
            if (random() % 9 == 0) {
                word += marks[random() % 6];
            }
            // Only words after the first on a line get a leading space.
            lines.back() += lines.back().empty() ? word : " " + word;
            if (random() % 12 == 0) {
                lines.emplace_back();
            }
        }
        texts.emplace_back(std::move(lines));
    }
    return texts;
}

std::size_t PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss);
}

void Analyse(benchmark::State& state, AnalysisMethod method) {
    const PageTexts pages =
        MakePages(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    const auto pageWords = static_cast<std::size_t>(state.range(2));
    const CaselessList ignore(scribwell::DefaultIgnoreList());
    std::string fullText;
    for (const auto& page : pages) {
        // fullText is joined once, outside the timed loop; the counts below read it.
        fullText += scribwell::JoinLines(*page);
    }
    std::size_t results = 0;
    for (auto _ : state) {
        // The lists are made fresh each iteration, so results never build up across iterations.
        CaselessList words;
        scribwell::FindThemeWords(pages, pageWords, ignore, words, method);
        std::array<CaselessList, 3> phrases;
        for (std::size_t n = 2; n <= 4; ++n) {
            scribwell::FindPhrases(n, pages, pageWords, ignore, phrases[n - 2], method);
        }
        // Lowering the full text sits inside the loop, so its cost counts in the timing.
        const std::string lowerFullText = scribwell::LowerText(fullText);
        // results sums the sizes of the four count results: theme words first, then the 2-, 3- and
        // 4-word phrases.
        results = scribwell::CountCandidates(lowerFullText, words.Entries(), 4, method).size();
        for (const auto& list : phrases) {
            results += scribwell::CountCandidates(lowerFullText, list.Entries(), 1, method).size();
        }
        // Written each iteration, the counter reports the last iteration's candidate total.
        state.counters["candidates"] =
            static_cast<double>(words.Size() + phrases[0].Size() + phrases[1].Size() + phrases[2].Size());
        benchmark::DoNotOptimize(results);
    }
    state.counters["result_lines"] = static_cast<double>(results);
    state.counters["text_MB"] = static_cast<double>(fullText.size()) / 1e6;
    // ru_maxrss is in KiB and covers the whole process, so it includes rows that ran earlier in
    // this program.
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakMemoryKiB()) / 1024.0;
}

// The two rows differ only in the AnalysisMethod passed to every step.
void BM_SpiderAnalysis(benchmark::State& state) { Analyse(state, AnalysisMethod::kFast); }
void BM_SpiderAnalysisDirect(benchmark::State& state) { Analyse(state, AnalysisMethod::kDirect); }

BENCHMARK(BM_SpiderAnalysis)
    ->Args({50, 20'000, 5000})
    ->Args({10, 2'000, 1500})
    ->Args({5, 20'000, 5000})
    ->Unit(benchmark::kMillisecond);
// The direct row runs only the two smaller argument sets.
BENCHMARK(BM_SpiderAnalysisDirect)->Args({10, 2'000, 1500})->Args({5, 20'000, 5000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
