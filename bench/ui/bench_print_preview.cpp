// Print Preview of a web article as a writer meets it, on the real program offscreen: the preview's
// pages made at the printer's high resolution, as the print preview window asks for them (and at
// screen resolution, for comparison). Measures
// the time from the command to the pages being ready, and the longest gap between 5 ms ticks of the
// window's event loop meanwhile (how long the window cannot repaint).
// Run: QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=offscreen build/bench/bench_print_preview
#include <benchmark/benchmark.h>

#include "editor/web_editor_engine.h"
#include "quiet_dialogs.h"
#include "ui/article_manager.h"
#include "ui/artwork.h"
#include "ui/data_module.h"
#include "ui/desktop_program.h"
#include "ui/main_form.h"
#include "ui/update_database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace scribwell;

// The print preview window's way of asking for pages, without the window.
class PreviewDialogs final : public Dialogs {
public:
    bench::QuietDialogs quiet;
    QStringList answers;
    int pages = 0;
    int dpi = 0;  // 0: the printer's high resolution; otherwise the dots per inch the pages are drawn at

    void ShowMessage(const QString& text) override { quiet.ShowMessage(text); }
    bool Confirm(const QString& text) override { return quiet.Confirm(text); }
    Answer AskToSave(const QString& text) override { return quiet.AskToSave(text); }
    QString InputBox(const QString& title, const QString& prompt, const QString& answer) override {
        return answers.isEmpty() ? quiet.InputBox(title, prompt, answer) : answers.takeFirst();
    }
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> SaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> FolderName(const QString&) override { return std::nullopt; }
    std::optional<QColor> Colour(const QColor&) override { return std::nullopt; }
    void PrintPreview(const std::function<void(QPrinter&)>& paint) override {
        QPrinter printer(dpi == 0 ? QPrinter::HighResolution : QPrinter::ScreenResolution);
        if (dpi != 0) printer.setResolution(dpi);
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                         [&paint](QPrinter* target) { paint(*target); });
        preview.updatePreview();
        pages = preview.pageCount();
    }
};

// A web article of about 2,000 words: headings, paragraphs, a list and a table.
std::string Article() {
    std::string html = "<html><head><title>Sourdough</title></head><body><h1>Sourdough at home</h1>";
    const std::string sentence = "A starter needs flour, water and a warm place to grow for several days. ";
    for (int section = 0; section < 8; ++section) {
        html += "<h2>Step " + std::to_string(section + 1) + "</h2>";
        for (int p = 0; p < 3; ++p) {
            html += "<p>";
            for (int s = 0; s < 6; ++s) html += sentence;
            html += "</p>";
        }
        html +=
            "<ul><li>Rye flour</li><li>Wheat flour</li><li>Water at 24\xB0"
            "C</li></ul>";
    }
    html += "<table border=\"1\"><tr><th>Day</th><th>Feed</th></tr><tr><td>1</td><td>50 g</td></tr></table>";
    return html + "</body></html>";
}

struct Program {
    QTemporaryDir folder;
    PreviewDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;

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
        dialogs.answers = {QStringLiteral("Bench"), QStringLiteral("Sourdough")};
        manager.ShowIn(TfrmLoadNewProject::Mode::Open);
        manager.CreateaNewProject1Click();
        manager.CreateanewArticleinSelectedProject1Click();
        Table& rows = program->Data()->WebContent;
        (void)rows.First();
        (void)rows.Edit();
        (void)rows.SetCoreText("WYSIWYG", Article());
        (void)rows.Post();
        manager.bnLoadFileClick();
        QTest::qWait(2000);
        return true;
    }
};

Program* running = nullptr;

// Argument 0: the printer's high resolution, as the preview used to draw its pages; 150: the resolution
// the program's preview draws at now; 96: the screen's, for comparison.
void BM_PrintPreview(benchmark::State& state) {
    EditorPage& editor = running->program->MainForm()->Editor();
    running->dialogs.dpi = static_cast<int>(state.range(0));
    double longest = 0;
    for (auto _ : state) {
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
        editor.bnPrintPreviewClick();
        longest = std::max(longest, static_cast<double>(clock.elapsed() - last));
        tick.stop();
    }
    state.counters["pages"] = running->dialogs.pages;
    state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_PrintPreview)
    ->Arg(0)
    ->Arg(150)
    ->Arg(96)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InitScribwellResources();
    Program program;
    if (!program.Start()) return 1;
    running = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.program->MainForm()->ArticleChanged = false;
    program.program->MainForm()->close();
    program.program->Finish();
    return 0;
}
