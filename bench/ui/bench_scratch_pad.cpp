// The scratch pad's line commands on a 100,000-line pad: each filter and Sort as the window runs them
// (the pad's text read, filtered in the core, written back into the pad), and the core alone.
// Also Strip HTML "Show Visible Text" of a 1 MB page. Runs on Qt's offscreen platform:
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 build/bench/bench_scratch_pad
// Sort collates by the environment's locale: set LC_ALL to a writer's locale (en_US.UTF-8) to measure
// what a writer meets, as C.UTF-8 collates by code point and costs far less.
#include <benchmark/benchmark.h>

#include "quiet_dialogs.h"
#include "ui/pad_edit.h"
#include "ui/process_memory.h"
#include "ui/researcher_page.h"
#include "workspace/scratch_pad.h"

#include <QApplication>
#include <QFile>

#include <memory>
#include <random>

namespace {

using namespace scribwell;

// Lines as research leaves them: words, numbers, repeats, some empty and some indented lines.
const QString& HundredThousandLines() {
    static const QString text = [] {
        static const char* words[] = {"cat",    "Cat food", "dog",  "enter",   "string", "Room", "apple",
                                      "Banana", "cherry",   "café", "keyword", "theme",  "page", "link"};
        std::mt19937 random(7);
        QStringList lines;
        lines.reserve(100'000);
        for (int i = 0; i < 100'000; ++i) {
            QString line;
            if (random() % 10 == 0) line += QStringLiteral("   ");
            const int count = 1 + static_cast<int>(random() % 8);
            for (int w = 0; w < count; ++w) {
                line += QString::fromUtf8(words[random() % 14]);
                line += random() % 4 == 0 ? QString::number(random() % 2025) : QString();
                line += QLatin1Char(' ');
            }
            lines << (random() % 20 == 0 ? QString() : line);
        }
        return lines.join(QLatin1Char('\n'));
    }();
    return text;
}

struct Window {
    bench::QuietDialogs dialogs;
    ResearcherPage page{dialogs};
};

// Made in main, after the application, and gone before it.
Window* theWindow = nullptr;
Window& TheWindow() { return *theWindow; }

// One command on the window: the pad is refilled before each run, outside the timing.
void RunCommand(benchmark::State& state, void (ResearcherPage::*command)(), const QString& answer) {
    Window& window = TheWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window.page.Pad()->SetText(HundredThousandLines());
        if (!answer.isEmpty()) window.dialogs.answers = QStringList{answer};
        state.ResumeTiming();
        (window.page.*command)();
        benchmark::DoNotOptimize(window.page.Pad()->LineCount());
    }
}

// Sort as the writer sees it: the pad on screen at 1280x800, wrapped, and painted after the command.
void BM_WindowSortShownWrapped(benchmark::State& state) {
    Window& window = TheWindow();
    window.page.resize(1280, 800);
    window.page.SelectTab(ResearcherPage::kScratchPad);
    window.page.SetPadWrapped(true);
    window.page.show();
    for (auto _ : state) {
        state.PauseTiming();
        window.page.Pad()->SetText(HundredThousandLines());
        QApplication::processEvents();
        state.ResumeTiming();
        window.page.SortScratchpad1Click();
        QApplication::processEvents();
    }
    window.page.hide();
    window.page.SetPadWrapped(false);
}

void BM_WindowRemoveLinesContaining(benchmark::State& state) {
    RunCommand(state, &ResearcherPage::RemoveLinesContaining1Click, QStringLiteral("cat"));
}
void BM_WindowRemoveLinesExact(benchmark::State& state) {
    RunCommand(state, &ResearcherPage::RemoveLinesExact1Click, QStringLiteral("dog"));
}
void BM_WindowRemoveNumbers(benchmark::State& state) {
    RunCommand(state, &ResearcherPage::RemoveNumbers1Click, QString());
}
void BM_WindowOnlyLinesHaving(benchmark::State& state) {
    RunCommand(state, &ResearcherPage::Onlyincludelinesthathave1Click, QStringLiteral("theme"));
}
void BM_WindowSort(benchmark::State& state) { RunCommand(state, &ResearcherPage::SortScratchpad1Click, QString()); }

// Strip HTML "Show Visible Text" of a real 1 MB page into an empty pad, once the browser has handed the
// page over (the browser's own serialising is not measured).
void BM_WindowStripVisibleText(benchmark::State& state) {
    static const QString page = [] {
        QFile file(QStringLiteral(SCRIBWELL_CORPUS "/pages/readability/wikipedia-2.html"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    if (page.isEmpty()) return state.SkipWithError("the corpus page is missing");
    Window& window = TheWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window.page.Pad()->Clear();
        state.ResumeTiming();
        window.page.ApplyStripped(QStringLiteral("body"), page);
        benchmark::DoNotOptimize(window.page.Pad()->LineCount());
    }
}

const PadLines& CoreLines() {
    static const PadLines lines = SplitPadLines(HundredThousandLines().toLatin1().toStdString());
    return lines;
}

template <typename Filter>
void RunCore(benchmark::State& state, Filter filter) {
    for (auto _ : state) benchmark::DoNotOptimize(filter(CoreLines()));
}

void BM_CoreRemoveLinesContaining(benchmark::State& state) {
    RunCore(state, [](const PadLines& lines) { return RemoveLinesContaining(lines, "cat"); });
}
void BM_CoreRemoveLinesExact(benchmark::State& state) {
    RunCore(state, [](const PadLines& lines) { return RemoveLinesExact(lines, "dog"); });
}
void BM_CoreRemoveNumbers(benchmark::State& state) { RunCore(state, &RemoveNumbers); }
void BM_CoreOnlyLinesHaving(benchmark::State& state) {
    RunCore(state, [](const PadLines& lines) { return OnlyLinesHaving(lines, "theme"); });
}
void BM_CoreSort(benchmark::State& state) { RunCore(state, &SortPadLines); }

}  // namespace

BENCHMARK(BM_WindowRemoveLinesContaining)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WindowRemoveLinesExact)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WindowRemoveNumbers)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WindowOnlyLinesHaving)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WindowSort)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WindowSortShownWrapped)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WindowStripVisibleText)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CoreRemoveLinesContaining)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreRemoveLinesExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreRemoveNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreOnlyLinesHaving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreSort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    scribwell::KeepLargeBlocksForReuse();  // as the program does
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    auto window = std::make_unique<Window>();
    theWindow = window.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
