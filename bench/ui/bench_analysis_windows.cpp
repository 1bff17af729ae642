// The keyword bar and the Theme Checker as a writer meets them, on the real program offscreen: a
// 20,000-word article with 200 theme words and 50 theme phrases. Measures a click on a theme word to
// its figures painted, Theme Report from the button to the report window having loaded the page, and
// the longest stall of the window's event loop while a Theme Checker run downloads 30 pages from a
// loopback server. Run: QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=offscreen build/bench/bench_analysis_windows
#include <benchmark/benchmark.h>

#include "analysis/theme_stats.h"
#include "editor/web_editor_engine.h"
#include "quiet_dialogs.h"
#include "research/loopback_server.h"
#include "ui/article_manager.h"
#include "ui/artwork.h"
#include "ui/data_module.h"
#include "ui/desktop_program.h"
#include "ui/dialogs.h"
#include "ui/job_runner.h"
#include "ui/keyword_bar.h"
#include "ui/main_form.h"
#include "ui/process_memory.h"
#include "ui/report_window.h"
#include "ui/theme_checker_window.h"
#include "ui/update_database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace scribwell;

std::string MadeUpWord(std::size_t n) {
    static const char* syllables[] = {"ka", "be", "lo", "mi", "nu", "ra", "te", "so", "vi", "du"};
    std::string word;
    do {
        word += syllables[n % 10];
        n /= 10;
    } while (n > 0);
    return word;
}

// 200 paragraphs of 100 words; every 7th word a theme word, every 50th a theme phrase.
std::string LongArticle() {
    std::string html = "<html><head><title>Long</title></head><body>";
    std::size_t n = 0;
    for (int p = 0; p < 200; ++p) {
        html += "<p>";
        for (int w = 0; w < 100; ++w, ++n) {
            if (w > 0) html += ' ';
            html += n % 7 == 0 ? "theme" + MadeUpWord(n % 200) : MadeUpWord(1000 + n % 3000);
        }
        html += "</p>";
    }
    return html + "</body></html>";
}

std::string ThemeWordsField() {
    std::string field;
    for (std::size_t i = 0; i < 200; ++i) field += "theme" + MadeUpWord(i) + "\r\n";
    return field;
}

std::string ThemePhrasesField() {
    std::string field;
    for (std::size_t i = 0; i < 50; ++i) field += MadeUpWord(1000 + i) + " " + MadeUpWord(1001 + i) + "\r\n";
    return field;
}

struct Program {
    QTemporaryDir folder;
    bench::QuietDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
    test::LoopbackServer server;

    bool Start() {
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
        program = std::make_unique<DesktopProgram>(
            dialogs, [](QWidget* parent, QObject* owner) { return new WebEditorEngine(parent, owner); },
            AppPaths::ForFolder(std::filesystem::path(folder.path().toStdString()) / "scribwell"));
        if (!program->Start()) return false;
        auto& engine = static_cast<WebEditorEngine&>(program->MainForm()->Editor().wysiwyg());
        if (!engine.WaitUntilReady()) return false;
        program->UpdateDatabase()->close();
        TfrmLoadNewProject& manager = *program->ArticleManager();
        dialogs.answers = {QStringLiteral("Bench"), QStringLiteral("Long article")};
        manager.ShowIn(TfrmLoadNewProject::Mode::Open);
        manager.CreateaNewProject1Click();
        manager.CreateanewArticleinSelectedProject1Click();
        Table& rows = program->Data()->WebContent;
        (void)rows.First();
        (void)rows.Edit();
        (void)rows.SetCoreText("WYSIWYG", LongArticle());
        (void)rows.SetCoreText("ThemeWords", ThemeWordsField());
        (void)rows.SetCoreText("ThemePhrases", ThemePhrasesField());
        (void)rows.Post();
        manager.bnLoadFileClick();
        QTest::qWait(2000);
        std::string page = "<html><body><p>";
        for (std::size_t i = 0; i < 2000; ++i)
            page += (i % 9 == 0 ? "theme" + MadeUpWord(i % 200) : MadeUpWord(i)) + " ";
        page += "</p></body></html>";
        for (int i = 0; i < 30; ++i) server.Page("/p" + std::to_string(i), page);
        return true;
    }
    KeywordBar& Bar() { return program->MainForm()->Keywords(); }
};

Program* program = nullptr;

void BM_ThemeWordClick(benchmark::State& state) {
    KeywordBar& bar = program->Bar();
    int row = 0;
    for (auto _ : state) {
        bar.SelectThemeWord(row);
        bar.repaint();
        row = (row + 1) % 200;
    }
    state.SetLabel(bar.Figures().density.toStdString());
}
BENCHMARK(BM_ThemeWordClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly();

// The parts of a click: the article's plain text from the browser engine, and the figures over it.
void BM_ArticleTextFromEngine(benchmark::State& state) {
    EditorEngine& engine = program->program->MainForm()->Editor().wysiwyg();
    for (auto _ : state) benchmark::DoNotOptimize(engine.BodyText());
}
BENCHMARK(BM_ArticleTextFromEngine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

void BM_FiguresOverText(benchmark::State& state) {
    const std::string text = program->program->MainForm()->Editor().wysiwyg().BodyText();
    std::size_t row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ThemeWordStatistics("theme" + MadeUpWord(row), ArticleLines(text), '.'));
        row = (row + 1) % 200;
    }
}
BENCHMARK(BM_FiguresOverText)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

void BM_ThemeReportToWindow(benchmark::State& state) {
    KeywordBar& bar = program->Bar();
    ReportWindow& reports = *program->program->Reports();
    for (auto _ : state) {
        QEventLoop loop;
        auto connection = QObject::connect(reports.View(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
        // A page already showing the same address may not reload: start from a blank one each time.
        bar.onThemeReportClicked();
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        state.PauseTiming();
        reports.View()->setUrl(QUrl(QStringLiteral("about:blank")));
        QTest::qWait(50);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThemeReportToWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);

// The longest gap between 5 ms ticks of the window's event loop while the run downloads its pages.
void BM_ThemeCheckerLongestStall(benchmark::State& state) {
    ThemeCheckerWindow& checker = *program->program->ThemeChecker();
    JobRunner& jobs = *program->program->Jobs();
    double longest = 0;
    for (auto _ : state) {
        UrlBatches batches;
        batches.title = "bench";
        for (std::size_t k = 0; k < 5; ++k)
            for (int i = 0; i < 6; ++i) {
                batches.batches[k].positions.push_back(std::to_string(k * 100 + static_cast<std::size_t>(i) + 1));
                batches.batches[k].urls.push_back(
                    program->server.Url("/p" + std::to_string(k * 6 + static_cast<std::size_t>(i))));
            }
        checker.SetBatches(batches);
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, static_cast<double>(now - last));
            last = now;
        });
        clock.start();
        tick.start();
        checker.onGetThemeReportClicked();
        while (jobs.Busy()) QTest::qWait(5);
        QTest::qWait(300);  // the report window loading the page
        tick.stop();
    }
    state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_ThemeCheckerLongestStall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    scribwell::KeepLargeBlocksForReuse();  // as the program does
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InitScribwellResources();
    Program running;
    if (!running.Start()) return 1;
    program = &running;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    running.program->MainForm()->ArticleChanged = false;
    running.program->MainForm()->close();
    running.program->Finish();
    return 0;
}
