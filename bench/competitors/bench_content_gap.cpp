// The content gap from the working folder to the written report: the manifest and the page files
// read, every term of every page counted and ranked, the article compared, the strips of its theme
// lists drawn and contentgap.html written.
//   BM_ContentGap/50/20000/5000: 50 pages of 20,000 words and a 5,000-word article (the target: under
//   1 s and under 200 MiB).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "competitors/content_gap_report.h"
#include "research/ignore_list.h"
#include "research/page_manifest.h"

namespace {

using Lines = std::vector<std::string>;

// Words drawn with Zipf-like frequencies from a large vocabulary (the common words first), in lines
// of about a dozen words with some punctuation and capitals, and phrases that pages on one theme share.
class TextMaker {
public:
    TextMaker() : random_(2026) {
        words_ = scribwell::DefaultIgnoreList();
        while (words_.size() < 30'000) {
            std::string word;
            const std::size_t length = 2 + random_() % 9;
            for (std::size_t i = 0; i < length; ++i) word += static_cast<char>('a' + random_() % 26);
            words_.push_back(word);
        }
        std::vector<double> weights(words_.size());
        for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = 1.0 / std::pow(static_cast<double>(i + 1), 1.05);
        pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
        for (std::size_t t = 0; t < 300; ++t) {
            std::string phrase = words_[300 + random_() % 3000];
            for (std::size_t w = 1; w < 2 + t % 3; ++w) phrase += " " + words_[300 + random_() % 3000];
            topic_.push_back(phrase);
        }
    }

    Lines Text(std::size_t words) {
        static const char* const marks[] = {",", ".", ";", ":", "!", "?"};
        Lines lines(1);
        for (std::size_t w = 0; w < words; ++w) {
            std::string word = random_() % 40 == 0 ? topic_[random_() % topic_.size()] : words_[pick_(random_)];
            if (random_() % 10 == 0) word[0] = static_cast<char>(word[0] - 32);
            if (random_() % 9 == 0) word += marks[random_() % 6];
            lines.back() += lines.back().empty() ? word : " " + word;
            if (random_() % 12 == 0) lines.emplace_back();
        }
        return lines;
    }

    const Lines& Topic() const { return topic_; }
    const std::string& Word(std::size_t rank) const { return words_[rank]; }

private:
    std::mt19937 random_;
    Lines words_;
    Lines topic_;
    std::discrete_distribution<std::size_t> pick_;
};

std::size_t PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss);
}

void BM_ContentGap(benchmark::State& state) {
    const auto pages = static_cast<std::size_t>(state.range(0));
    const auto pageWords = static_cast<std::size_t>(state.range(1));
    const auto work = std::filesystem::temp_directory_path() / ("bench_content_gap_" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    TextMaker maker;
    Lines names;
    for (std::size_t p = 0; p < pages; ++p) {
        names.push_back(std::to_string(p) + ".html");
        if (const auto written = scribwell::WriteLines(work / names.back(), maker.Text(pageWords)); !written) {
            state.SkipWithError(written.Message().c_str());
            return;
        }
    }
    if (const auto written = scribwell::WritePageManifest(work, names); !written) {
        state.SkipWithError(written.Message().c_str());
        return;
    }
    scribwell::ContentGapRequest request;
    request.workFolder = work;
    request.articleLines = maker.Text(static_cast<std::size_t>(state.range(2)));
    request.ignoreList = scribwell::DefaultIgnoreList();
    for (std::size_t i = 0; i < 20; ++i) request.themeLists.words.push_back(maker.Word(400 + i * 7));
    request.themeLists.phrases.assign(maker.Topic().begin(), maker.Topic().begin() + 10);
    std::size_t terms = 0;
    for (auto _ : state) {
        const auto page = scribwell::WriteContentGapPage(request);
        if (!page.outcome.Ok()) state.SkipWithError(page.outcome.status.Message().c_str());
        terms = page.outcome.gap.terms.size();
        benchmark::DoNotOptimize(terms);
    }
    std::filesystem::remove_all(work);
    state.counters["terms"] = static_cast<double>(terms);
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakMemoryKiB()) / 1024.0;
}

BENCHMARK(BM_ContentGap)->Args({50, 20'000, 5000})->Args({10, 2'000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
