// The spider's peak memory over large pages: a page text run over pages served from a loopback
// server, from the downloads to the counts over the full text. The pages are made as they are sent,
// so the server holds none of them.
//   BM_SpiderLargePages/10/32: 10 pages of 32 MiB. peak_rss_MiB is the process's peak resident
//   size (getrusage), start_rss_MiB the resident size before the run; the target is a small
//   multiple of the largest page above the start.
// A program of its own: the peak resident size is the whole process's, so no other row may run first.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "../../tests/research/loopback_server.h"
#include "base/text_file.h"
#include "research/spider.h"

namespace {

using namespace std::chrono_literals;

double ResidentMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stod(line.substr(std::string(field).size())) / 1024.0;
        }
    }
    return 0;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One MiB of paragraphs of words, repeated to make a page of any size.
std::string Pattern() {
    std::string pattern;
    for (std::size_t word = 0; pattern.size() < 1024 * 1024; ++word) {
        pattern += word % 12 == 0 ? "</p>\n<p>" : " ";
        pattern += "word" + std::to_string((word * 7919) % 20'000);
    }
    pattern.resize(1024 * 1024);
    return pattern;
}

void BM_SpiderLargePages(benchmark::State& state) {
    const auto pages = static_cast<std::size_t>(state.range(0));
    const std::size_t pageBytes = static_cast<std::size_t>(state.range(1)) * 1024 * 1024;
    const std::string pattern = Pattern();
    scribwell::test::LoopbackServer server;
    server.Routes().Get("/page/.*", [&pattern, pageBytes](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(pageBytes, "text/html",
                                      [&pattern](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          const std::size_t at = offset % pattern.size();
                                          return sink.write(pattern.data() + at, std::min(length, pattern.size() - at));
                                      });
    });
    std::vector<std::string> links;
    for (std::size_t i = 0; i < pages; ++i) {
        links.push_back(server.Url("/page/" + std::to_string(i)));
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "scribwell-bench-spider-memory";
    std::filesystem::create_directories(work);
    if (const auto written = scribwell::WriteTextFile(work / "ignorelist.txt", ""); !written) {
        state.SkipWithError(written.Message().c_str());
        return;
    }
    const double startMiB = ResidentMiB("VmRSS:");
    std::size_t candidates = 0;
    for (auto _ : state) {
        scribwell::SpiderOptions options;
        options.rootPhrase = "large pages";
        options.topResults = pages;
        options.SelectMode(true);
        options.limits.transferTimeout = 600s;
        scribwell::KeywordSpider spider(options, {work, work / "ignorelist.txt"});
        spider.SetLinks(links);
        bool stopped = spider.DownloadTopPages().has_value() || spider.FindThemeWords().has_value();
        for (std::size_t n = 2; n <= 4; ++n) {
            stopped = stopped || spider.FindPhrases(n).has_value();
        }
        stopped = stopped || spider.AnalyzeContent().has_value();
        if (stopped) {
            state.SkipWithError("the spider stopped");
            break;
        }
        candidates = spider.UniqueWords().Size();
    }
    state.counters["candidates"] = static_cast<double>(candidates);
    state.counters["pages_MiB"] = static_cast<double>(pages * pageBytes) / (1024.0 * 1024.0);
    state.counters["start_rss_MiB"] = startMiB;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    std::filesystem::remove_all(work);
}

BENCHMARK(BM_SpiderLargePages)->Args({10, 32})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
