// The Keywords page, driven offscreen:
//   BM_LoadFourGrids: the four result grids loaded from result files of 20,000 rows each and
//     painted once (the target: a median under 300 ms).
//   BM_SpiderRunLongestStall: a 50-page spider run against a loopback server in page text mode; the
//     counter longest_stall_ms is the longest time the UI thread's event loop did not turn (the
//     target: under 100 ms).
#include "../../tests/research/loopback_server.h"
#include "../../tests/support/temp_folder.h"
#include "quiet_dialogs.h"

#include "base/text_file.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"
#include "ui/job_runner.h"
#include "ui/keywords_page.h"
#include "ui/process_memory.h"
#include "ui/theme_list_sink.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace scribwell;

// Reports no open article, empty theme lists and no article lines, and drops whatever is appended,
// so the page can run without an article behind it.
class NoThemeLists final : public ThemeListSink {
public:
    bool ArticleOpen() const override { return false; }
    ThemeLists Current() const override { return {}; }
    std::vector<std::string> ArticleLines() const override { return {}; }
    void Append(const ThemeLists&) override {}
};

// A page in a fresh application folder, shown at 1280x800.
// A benchmark without its input files measures nothing: stop with the reason.
void Require(const Status& status) {
    if (!status) {
        std::fprintf(stderr, "%s\n", status.Message().c_str());
        // Exits with 1, so a script running the benchmark sees the failure as well as the printed
        // reason.
        std::exit(1);
    }
}

// Members are built in declaration order: folder must come before paths, which reads
// folder.Path(). page comes last, so it is destroyed first, before the jobs, lists and dialogs it
// was given.
struct PageBench {
    test::TempFolder folder;
    AppPaths paths = AppPaths::ForFolder(folder.Path() / "scribwell");
    bench::QuietDialogs dialogs;
    JobRunner jobs;
    NoThemeLists lists;
    std::unique_ptr<KeywordsPage> page;

    explicit PageBench(const std::string& host) {
        // The temp folder is made here because BM_LoadFourGrids writes its result files into it.
        std::filesystem::create_directories(paths.temp);
        Require(WriteTextFile(paths.app / "ignorelist.txt", "the\r\nand\r\nof\r\n"));
        // The host given to the constructor becomes the only line of the country file; the spider
        // benchmark passes the loopback server's host here.
        Require(WriteTextFile(paths.CountryFile(), host + "\r\n"));
        page = std::make_unique<KeywordsPage>(dialogs, jobs, lists, paths);
        page->resize(1280, 760);
        page->show();
        // Lets the show and first layout happen before any timing starts.
        QCoreApplication::processEvents();
    }
};

// Each line is a count, a comma, two spaces and the words; counts run down from rows to 1.
// Example: rows 3, words 2 gives "3,  word0 word1", "2,  word7 word8", "1,  word14 word15".
std::string ResultFile(int rows, int words) {
    std::string text;
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(rows - i) + ",  ";
        for (int w = 0; w < words; ++w) text += (w > 0 ? " word" : "word") + std::to_string((i * 7 + w) % 100'000);
        text += "\r\n";
    }
    return text;
}

// Grid g gets g+1 words per row: 20,000 rows of 1, 2, 3 and 4 words. The files are written once,
// before the loop, and every repetition loads the same four.
void BM_LoadFourGrids(benchmark::State& state) {
    PageBench bench("127.0.0.1:1");
    const char* const names[] = {"uniques.txt", "2word.txt", "3word.txt", "4word.txt"};
    for (int grid = 0; grid < 4; ++grid)
        Require(WriteTextFile(bench.paths.temp / names[grid], ResultFile(20'000, grid + 1)));
    for (auto _ : state) {
        // Repaint and event processing are inside the timing, so the figure covers loading and
        // painting together.
        bench.page->ShowResultFiles();
        bench.page->repaint();
        QCoreApplication::processEvents();
    }
    // The row count of the first grid shows whether the files were actually loaded.
    state.counters["rows"] = static_cast<double>(bench.page->Results().grids[0].rows.size());
}
// Eleven one-shot samples; only their aggregates, median included, are shown.
BENCHMARK(BM_LoadFourGrids)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)->DisplayAggregatesOnly(true);

// 1,500 words drawn from 400 distinct ones, with a full stop and newline after every 12th word
// (125 sentences). Example: number 3 starts "word3 word34 word65".
std::string PageHtml(int number) {
    std::string body;
    for (int i = 0; i < 1500; ++i)
        body += "word" + std::to_string((i * 31 + number) % 400) + (i % 12 == 11 ? ".\n" : " ");
    return "<html><head><meta name=\"keywords\" content=\"garden tools, rakes, page " + std::to_string(number) +
           "\"></head><body><p>" + body + "</p></body></html>";
}

// The server serves 50 pages plus /search, which links each page in an h3. The page is pointed at
// the server through its host and asked for the top 50 results.
void BM_SpiderRunLongestStall(benchmark::State& state) {
    test::LoopbackServer server;
    std::string results = "<html><body>";
    for (int i = 0; i < 50; ++i) {
        const std::string path = "/p" + std::to_string(i);
        server.Page(path, PageHtml(i));
        results += "<h3><a href=\"" + server.Url(path) + "\">r</a></h3>";
    }
    server.Page("/search", results + "</body></html>");
    PageBench bench(server.Host());
    bench.page->SetRootPhrase(QStringLiteral("garden tools"));
    bench.page->SetTopResults(50);
    bench.page->onFindInClicked(true);
    double longest = 0;
    std::string longestDuring;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(5);
        // The callback records the largest gap between ticks and the page's progress text at that
        // moment. longest and longestDuring live outside the loop.
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            const qint64 now = clock.elapsed();
            if (static_cast<double>(now - last) > longest) {
                longest = static_cast<double>(now - last);
                longestDuring = bench.page->ProgressText().toStdString();
            }
            last = now;
        });
        clock.start();
        tick.start();
        // The loop below handles events for up to 5 ms at a time until the job runner is idle, so
        // ticks keep firing while the run downloads.
        bench.page->onGetThemeWordsClicked();
        while (bench.jobs.Busy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        tick.stop();
    }
    state.counters["longest_stall_ms"] = longest;
    state.SetLabel("longest stall ended at: " + longestDuring);
    // The first grid's row count shows that the run produced results.
    state.counters["rows"] = static_cast<double>(bench.page->Results().grids[0].rows.size());
}
BENCHMARK(BM_SpiderRunLongestStall)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// QApplication is made before benchmark::Initialize so Qt can take its own arguments out of argc
// and argv first.
int main(int argc, char** argv) {
    scribwell::KeepLargeBlocksForReuse();  // as the program does
    // The third argument 0 keeps a platform the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InitScribwellResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
