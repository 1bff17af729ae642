// The Notes page over a large project: 5,000 to-do items and 500 notes. Switching to the project (the
// page follows it and is painted), sorting the to-do view by a column, and "Check all items as done".
// Runs on Qt's offscreen platform: QT_QPA_PLATFORM=offscreen build/bench/bench_notes_page
#include <benchmark/benchmark.h>

#include "quiet_dialogs.h"
#include "store/schema.h"
#include "ui/data_module.h"
#include "ui/dialogs.h"
#include "ui/notes_page.h"
#include "ui/process_memory.h"
#include "ui/window_settings.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace scribwell;

// Any failed setup step ends the run with its message, since a half-built fixture would give
// misleading figures.
void Must(const Status& status) {
    if (!status) {
        std::fprintf(stderr, "%s\n", status.Message().c_str());
        std::exit(1);
    }
}

// After Post, reads ProjectID from the table's current row, the one just inserted.
std::int64_t AddProject(Table& projects, const char* name) {
    Must(projects.Insert());
    Must(projects.SetText("ProjectName", name));
    Must(projects.Post());
    return projects.Integer("ProjectID");
}

// Fills a project with rows in one statement each.
void FillProject(Database& db, std::int64_t project) {
    // A recursive CTE counts i from 1 to 5000 in one statement. Every third item is done (1,666 of
    // 5,000). Because 7919 and 5000 share no factor, the titles are a shuffled permutation: i=1
    // gives Item 2919, i=2 gives Item 838.
    Statement todos(db,
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                    "INSERT INTO Todolist (ProjectID, Done, Title, Priority, DueDate, Notes, Status) "
                    "SELECT ?, i % 3 = 0, 'Item ' || ((i * 7919) % 5000), i % 5, '2026-02-09', "
                    "'Notes for item ' || i, i % 4 FROM n");
    Must(todos.Prepared());
    todos.Bind(1, project);
    Must(todos.Run());
    // 500 notes, each body an HTML string stored as a BLOB.
    Statement notes(
        db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO Notes (ProjectID, Title, NOTES) SELECT ?, 'Note ' || i, "
        "CAST('<html><body><p>Line one of note ' || i || '</p><p>Line two</p></body></html>' AS BLOB) FROM n");
    Must(notes.Prepared());
    notes.Bind(1, project);
    Must(notes.Run());
}

// Only the big project is filled. The small one is made current before the page is built, so the
// page starts on an empty project.
struct Fixture {
    Fixture() {
        paths = AppPaths::ForFolder(std::filesystem::path(folder.path().toStdString()));
        std::filesystem::create_directories(paths.data);
        Must(InstallEmptyDatabases(paths.data));
        data = std::make_unique<ProgramData>(dialogs, paths);
        small = AddProject(data->Projects, "Small");
        big = AddProject(data->Projects, "Big");
        FillProject(data->dbProjects, big);
        Must(data->Projects.Locate(small));
        settings = std::make_unique<SettingsStore>(paths.SettingsFile());
        page = std::make_unique<NotesPage>(dialogs, *data, *settings);
        page->resize(1200, 700);
        page->SelectTab(NotesPage::kTodoTab);
        page->show();
        QApplication::processEvents();
    }
    QTemporaryDir folder;
    AppPaths paths;
    bench::QuietDialogs dialogs;
    std::unique_ptr<ProgramData> data;
    std::unique_ptr<SettingsStore> settings;
    // Declared after data and settings, so the page is destroyed before them.
    std::unique_ptr<NotesPage> page;
    std::int64_t small = 0;
    std::int64_t big = 0;
};

// Built on first use and shared by all three benchmarks, so a sort order or done state left by one
// carries into the next.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The switch back to the small project happens with timing paused; only the move to the big
// project, the repaint and the events are timed.
void BM_SwitchToLargeProject(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        Must(f.data->Projects.Locate(f.small));
        QApplication::processEvents();
        state.ResumeTiming();
        Must(f.data->Projects.Locate(f.big));
        f.page->repaint();
        QApplication::processEvents();
    }
    // Counters report what the page loaded: 5,000 items and 500 note titles if it followed the
    // switch.
    state.counters["items"] = f.page->TodoItems()->rowCount();
    state.counters["notes"] = static_cast<double>(f.page->NoteTitles().size());
}

void BM_SortByColumn(benchmark::State& state) {
    Fixture& f = Shared();
    Must(f.data->Projects.Locate(f.big));
    int column = 2;
    for (auto _ : state) {
        // Alternates columns so every sort has to reorder the rows.
        column = column == 2 ? 5 : 2;  // title, due date
        f.page->TodoItems()->sort(column);
        f.page->repaint();
        QApplication::processEvents();
    }
}

void BM_CheckAllItemsAsDone(benchmark::State& state) {
    Fixture& f = Shared();
    Must(f.data->Projects.Locate(f.big));
    bool done = false;
    for (auto _ : state) {
        // Alternates check and uncheck so every iteration changes all items; the first iteration
        // checks them.
        done = !done;
        done ? f.page->bnCheckAllClick() : f.page->bnUncheckAllClick();
        f.page->repaint();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_SwitchToLargeProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SortByColumn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckAllItemsAsDone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    scribwell::KeepLargeBlocksForReuse();  // as the program does
    // Keeps a platform already set in the environment and otherwise uses offscreen.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
