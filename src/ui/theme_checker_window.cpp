/*
 * Edits a title and six batches, each a box of search positions and a box of page addresses paired
 * line by line, and runs a theme check over them in the background. A run reads the boxes into
 * UrlBatches, drops blank lines, writes the result back, checks the title and the pairing, and
 * hands a request to the job runner; RunDone then takes result_, reports failure or cancellation,
 * or opens the report page. running_ marks this window's run and blocks a second start and Clear
 * All while it lasts. Save, Load, Clear All and the per-batch empty buttons each read the boxes
 * into UrlBatches, change them and write them back.
 */
#include "theme_checker_window.h"

#include "ui_theme_checker_window.h"

#include "analysis/theme_stats.h"
#include "dialogs.h"
#include "job_runner.h"
#include "qt_text.h"
#include "report_window.h"
#include "setup_window.h"
#include "window_settings.h"

#include <QDir>
#include <QStandardPaths>

namespace scribwell {
namespace {

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    // An empty box gives no lines; without this check split would return one empty line. For
    // example "1\n5" gives {"1", "5"}.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(ToCore(line));
    return lines;
}

void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << ToQt(line);
    // Joins with "\n", the reverse of MemoLines.
    memo->setPlainText(texts.join(QLatin1Char('\n')));
}

// Folders are named in the file system's encoding, whatever the code page lacks.
std::filesystem::path FolderPath(const QString& folder) { return std::filesystem::path(folder.toStdString()); }

// First-start examples: public reference pages about one topic, at made-up search positions.
struct Example {
    // positions and urls are parallel: the nth line of one belongs with the nth line of the other.
    const char* positions;
    const char* urls;
};
// One entry for each batch, in box order; each has three positions and three addresses.
const Example kExamples[kBatchCount] = {
    {"1\n5\n7",
     "https://en.wikipedia.org/wiki/Sourdough\nhttps://en.wikibooks.org/wiki/Cookbook:Sourdough_Bread\n"
     "https://en.wikipedia.org/wiki/Bread"},
    {"301\n302\n303",
     "https://en.wikipedia.org/wiki/Baking\nhttps://en.wikipedia.org/wiki/Leavening_agent\n"
     "https://en.wikipedia.org/wiki/Dough"},
    {"601\n602\n603",
     "https://en.wikipedia.org/wiki/Flour\nhttps://en.wikipedia.org/wiki/Rye_bread\n"
     "https://en.wikipedia.org/wiki/Baker%27s_yeast"},
    {"1\n5\n7",
     "https://en.wikipedia.org/wiki/Baguette\nhttps://en.wikipedia.org/wiki/Whole_wheat_bread\n"
     "https://en.wikipedia.org/wiki/Bread_crumbs"},
    {"301\n302\n303",
     "https://en.wikipedia.org/wiki/Yeast\nhttps://en.wikipedia.org/wiki/Bread_machine\n"
     "https://en.wikipedia.org/wiki/Proofing_(baking_technique)"},
    {"601\n602\n603",
     "https://en.wikipedia.org/wiki/Lactobacillus\nhttps://en.wikipedia.org/wiki/Gluten\n"
     "https://en.wikipedia.org/wiki/Oven"},
};

QString ClearAllQuestion(UrlBatches batches) {
    // batches is a copy, so blank lines are dropped only for the count: an address box holding
    // "a", "" and "b" counts as two addresses.
    RemoveBlankLines(batches);
    std::size_t addresses = 0;
    for (const UrlBatch& batch : batches.batches) addresses += batch.urls.size();
    return QStringLiteral(
               "Clear All removes the title \"%1\" and the positions and addresses of all six batches (%2 "
               "addresses). Clear them all?")
        .arg(ToQt(batches.title))
        .arg(addresses);
}

}  // namespace

ThemeCheckerWindow::ThemeCheckerWindow(Dialogs& dialogs, AppPaths paths, SettingsStore& settings,
                                       ThemeCheckerLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::ThemeCheckerWindow>()),
      dialogs_(dialogs),
      paths_(std::move(paths)),
      links_(std::move(links)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmThemeChecker"));
    // Both arrays are in batch order, so batch k of UrlBatches maps to box k.
    positions_ = {ui->mPosition1, ui->mPosition2, ui->mPosition3, ui->mPosition4, ui->mPosition5, ui->mPosition6};
    urls_ = {ui->mURLs1, ui->mURLs2, ui->mURLs3, ui->mURLs4, ui->mURLs5, ui->mURLs6};
    QToolButton* empties[kBatchCount] = {ui->emptyBatch1Button, ui->emptyBatch2Button, ui->emptyBatch3Button,
                                         ui->emptyBatch4Button, ui->emptyBatch5Button, ui->emptyBatch6Button};
    for (int k = 0; k < static_cast<int>(kBatchCount); ++k)
        connect(empties[k], &QToolButton::clicked, this, [this, k] { onEmptyBatchClicked(k); });
    connect(ui->getThemeReportButton, &QPushButton::clicked, this, &ThemeCheckerWindow::onGetThemeReportClicked);
    connect(ui->saveButton, &QPushButton::clicked, this, &ThemeCheckerWindow::onSaveClicked);
    connect(ui->loadButton, &QPushButton::clicked, this, &ThemeCheckerWindow::onLoadClicked);
    connect(ui->clearAllButton, &QPushButton::clicked, this, &ThemeCheckerWindow::onClearAllClicked);
    connect(ui->saveFolderButton, &QToolButton::clicked, this, &ThemeCheckerWindow::onSaveFolderClicked);
    connect(ui->bnCancelRun, &QPushButton::clicked, this, &ThemeCheckerWindow::onCancelClicked);
    connect(&links_.jobs, &JobRunner::BusyChanged, this, &ThemeCheckerWindow::OnBusyChanged);
    // Cancel is shown only while a run lasts.
    ui->bnCancelRun->hide();
    SetExamples();
    // Registered under "tc" in this order: the title, the six address boxes, the six position
    // boxes, then the save folder; the examples are put into the fields just before.
    std::vector<StoredValue> stored{StoredText(ui->edTitle)};
    for (QPlainTextEdit* memo : urls_) stored.push_back(StoredLines(memo));
    for (QPlainTextEdit* memo : positions_) stored.push_back(StoredLines(memo));
    stored.push_back(StoredText(ui->edSaveFolder));
    settings.Register(this, "tc", std::move(stored));
}

ThemeCheckerWindow::~ThemeCheckerWindow() = default;

void ThemeCheckerWindow::SetExamples() {
    ui->edTitle->setText(QStringLiteral("sourdough bread"));
    for (std::size_t k = 0; k < kBatchCount; ++k) {
        positions_[k]->setPlainText(QString::fromLatin1(kExamples[k].positions));
        urls_[k]->setPlainText(QString::fromLatin1(kExamples[k].urls));
    }
    // The save folder starts at the user's writable documents location.
    ui->edSaveFolder->setText(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

UrlBatches ThemeCheckerWindow::Batches() const {
    UrlBatches batches;
    batches.title = ToCore(ui->edTitle->text());
    for (std::size_t k = 0; k < kBatchCount; ++k) batches.batches[k] = {MemoLines(positions_[k]), MemoLines(urls_[k])};
    return batches;
}

void ThemeCheckerWindow::SetBatches(const UrlBatches& batches) {
    ui->edTitle->setText(ToQt(batches.title));
    for (std::size_t k = 0; k < kBatchCount; ++k) {
        SetMemoLines(positions_[k], batches.batches[k].positions);
        SetMemoLines(urls_[k], batches.batches[k].urls);
    }
}

QString ThemeCheckerWindow::SaveFolder() const { return ui->edSaveFolder->text(); }
void ThemeCheckerWindow::SetSaveFolder(const QString& folder) { ui->edSaveFolder->setText(folder); }
QString ThemeCheckerWindow::ProgressText() const { return ui->lblCheckThemeWords->text(); }

// Each address needs its position on the same line; without it the report could not say where a
// page ranks. Positions beyond the addresses are not used, and a batch without addresses is not run.
std::optional<QString> ThemeCheckerWindow::CheckPairs(const UrlBatches& batches) const {
    for (std::size_t k = 0; k < kBatchCount; ++k) {
        const UrlBatch& batch = batches.batches[k];
        // Extra positions are allowed; only more addresses than positions stops the run, and only
        // the first such batch is reported, e.g. batch index 1 with 2 positions for 3 addresses
        // gives "Batch 2 has 2 positions for 3 addresses".
        if (batch.urls.size() <= batch.positions.size()) continue;
        return QStringLiteral(
                   "Batch %1 has %2 positions for %3 addresses. Give every address its search position "
                   "on the same line of the Position box.")
            .arg(k + 1)
            .arg(batch.positions.size())
            .arg(batch.urls.size());
    }
    return std::nullopt;
}

void ThemeCheckerWindow::onGetThemeReportClicked() {
    // Also refuses while another job holds the runner, since the runs share its files.
    if (running_ || links_.jobs.Busy()) return;
    UrlBatches batches = Batches();
    RemoveBlankLines(batches);
    // Writes the cleaned batches back, so the boxes show exactly what is checked, without blank
    // lines.
    SetBatches(batches);
    if (auto title = CheckTitle(batches.title); !title) {
        dialogs_.ShowMessage(ToQt(title.Message()));
        return;
    }
    if (auto unpaired = CheckPairs(batches)) {
        dialogs_.ShowMessage(*unpaired);
        return;
    }
    const ThemeLists lists = links_.lists();
    ThemeCheckerRequest request;
    request.batches = std::move(batches);
    request.themeWords = lists.words;
    request.themePhrases = lists.phrases;
    request.setup = links_.setup.Values();
    request.workFolder = paths_.temp;
    // The progress sink is set before the run starts, so the run's first progress can reach the
    // runner.
    checker_.SetProgress(links_.jobs.ProgressSink());
    // running_ is set before Run, so a BusyChanged signal from this run finds it set and routes
    // progress to the label.
    running_ = true;
    ui->bnCancelRun->show();
    ui->clearAllButton->setEnabled(false);
    links_.jobs.Run(
        &checker_, [this, request] { result_ = checker_.Run(request); }, [this] { RunDone(); });
}

void ThemeCheckerWindow::RunDone() {
    running_ = false;
    ui->bnCancelRun->hide();
    ui->clearAllButton->setEnabled(true);
    ui->lblCheckThemeWords->clear();
    // Moving result_ out takes this run's result; the next run assigns result_ again.
    const ThemeCheckerResult result = std::move(result_);
    // The closing text is shown only for an Ok result; otherwise the label stays cleared.
    if (result.Ok()) ui->lblCheckThemeWords->setText(ToQt(result.ClosingText()));
    if (!result.status) {
        dialogs_.ShowMessage(ToQt(result.status.Message()));
        return;
    }
    if (result.cancelled) {
        dialogs_.ShowMessage(QStringLiteral("The Theme Checker run was cancelled; the last report was kept."));
        return;
    }
    const auto words = links_.lists().words;
    // When the result's theme word count differs from the article's list, the list is replaced by
    // a copy of it without empty items.
    if (result.themeWords.size() != words.size()) links_.setThemeWords(DropEmptyThemeWords(words));
    links_.reports.ShowReportPage(result.reportFile);
}

void ThemeCheckerWindow::onCancelClicked() {
    if (running_) links_.jobs.Cancel();
}

void ThemeCheckerWindow::OnBusyChanged(bool busy) {
    // The run shares the temp folder's page files and links.txt with the other research jobs.
    ui->getThemeReportButton->setEnabled(!busy);
    // Progress reaches the label only while this window's run keeps the runner busy.
    if (busy && running_) connect(&links_.jobs, &JobRunner::Progress, ui->lblCheckThemeWords, &QLabel::setText);
    // Disconnected whenever the runner goes idle, so later jobs from other windows do not write
    // into this label.
    if (!busy) disconnect(&links_.jobs, &JobRunner::Progress, ui->lblCheckThemeWords, &QLabel::setText);
}

void ThemeCheckerWindow::onSaveClicked() {
    if (auto saved = SaveBatches(FolderPath(ui->edSaveFolder->text()), Batches()); !saved)
        dialogs_.ShowMessage(ToQt(saved.Message()));
}

void ThemeCheckerWindow::onLoadClicked() {
    // The folder dialog starts at the save folder; cancelling it changes nothing.
    const auto folder = dialogs_.FolderName(ui->edSaveFolder->text());
    if (!folder) return;
    UrlBatches batches = Batches();
    // batches goes in filled from the boxes and comes back from LoadBatches; the boxes get it back
    // even when loading fails, before the message is shown.
    const auto loaded = LoadBatches(FolderPath(*folder), FolderPath(ui->edSaveFolder->text()), batches);
    SetBatches(batches);
    if (!loaded) dialogs_.ShowMessage(ToQt(loaded.Message()));
}

// Clear All cannot be undone, so it names what goes and asks first; No is the default.
void ThemeCheckerWindow::onClearAllClicked() {
    // Clear All does nothing while a run lasts.
    if (running_) return;
    UrlBatches batches = Batches();
    if (!dialogs_.Confirm(ClearAllQuestion(batches))) return;
    ClearAll(batches);
    SetBatches(batches);
}

void ThemeCheckerWindow::onEmptyBatchClicked(int batch) {
    UrlBatches batches = Batches();
    // Goes through UrlBatches like the other buttons and writes the result back to the boxes.
    ClearBatch(batches, static_cast<std::size_t>(batch));
    SetBatches(batches);
}

void ThemeCheckerWindow::onSaveFolderClicked() {
    // Only a chosen folder replaces the field.
    if (auto folder = dialogs_.FolderName(ui->edSaveFolder->text())) ui->edSaveFolder->setText(*folder);
}

}  // namespace scribwell
