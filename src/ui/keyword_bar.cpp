/*
 * Drives the keyword bar. Two list widgets hold the article's theme words and phrases, and
 * selecting an item fills the figure labels from statistics over the article's lines, which are
 * cached until ArticleTextChanged. Every list edit reads the widgets through Lists and writes them
 * back through ReplaceLists, which emits ListsChanged. Report commands build a ReportResult from
 * the cached lines and the lists, write it to temp.html and hand it to the report window. The
 * top-ten check runs on the shared JobRunner: its result is stored on the pool thread and read in
 * TopTenDone on the UI thread.
 */
#include "keyword_bar.h"

#include "ui_keyword_bar.h"

#include "analysis/keyword_reports.h"
#include "analysis/theme_report.h"
#include "analysis/theme_stats.h"
#include "auto_delete_window.h"
#include "base/number_format.h"
#include "base/text_file.h"
#include "dialogs.h"
#include "job_runner.h"
#include "list_editor_window.h"
#include "missing_theme_words_window.h"
#include "qt_text.h"
#include "report_window.h"
#include "research/ignore_list.h"
#include "research/search_query.h"
#include "setup_window.h"
#include "theme_checker_window.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>

namespace scribwell {
namespace {

// Rows are converted in display order, with blank and duplicate rows kept as they are.
std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) items.push_back(ToCore(list->item(i)->text()));
    return items;
}

// clear and addItems drop the current row; the figure labels are not touched and keep the last
// values shown. If clear reports row -1, SelectThemeWord's range check ignores it.
void SetItems(QListWidget* list, const std::vector<std::string>& items) {
    QStringList texts;
    for (const std::string& item : items) texts << ToQt(item);
    list->clear();
    list->addItems(texts);
}

}  // namespace

KeywordBar::KeywordBar(Dialogs& dialogs, AppPaths paths, std::function<std::string()> articleText, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::KeywordBar>()),
      dialogs_(dialogs),
      paths_(std::move(paths)),
      articleText_(std::move(articleText)) {
    ui->setupUi(this);
    // The cancel button appears only while a top-ten check runs, and the experimental button only
    // after ShowEasterEgg.
    ui->bnCancelCheck->hide();
    ui->bnExperimental->hide();
    // A click sets the current row on press and reports the click on release: the figures are
    // computed once, on release. Keyboard moves have no button down.
    connect(ui->lbThemeWords, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QApplication::mouseButtons() == Qt::NoButton) SelectThemeWord(row);
    });
    connect(ui->lbThemePhrases, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QApplication::mouseButtons() == Qt::NoButton) SelectThemePhrase(row);
    });
    connect(ui->lbThemeWords, &QListWidget::itemClicked, this, &KeywordBar::onThemeWordClicked);
    connect(ui->lbThemePhrases, &QListWidget::itemClicked, this, &KeywordBar::onThemePhraseClicked);
    connect(ui->lbThemeWords, &QListWidget::itemDoubleClicked, this, &KeywordBar::onThemeWordDoubleClicked);
    connect(ui->lbThemePhrases, &QListWidget::itemDoubleClicked, this, &KeywordBar::onThemePhraseDoubleClicked);
    connect(ui->AdvToolButton18, &QToolButton::clicked, this, &KeywordBar::onAddEditKeywordsClicked);
    connect(ui->AdvToolButton2, &QToolButton::clicked, this, &KeywordBar::onAddEditPhrasesClicked);
    connect(ui->bnGenerateThemeWords, &QToolButton::clicked, this, &KeywordBar::onGenerateThemeWordsClicked);
    connect(ui->bnThemeReport, &QPushButton::clicked, this, &KeywordBar::onThemeReportClicked);
    connect(ui->bnCheckKeywords, &QPushButton::clicked, this, &KeywordBar::onCheckKeywordsClicked);
    connect(ui->bnKeywordMap, &QPushButton::clicked, this, &KeywordBar::onKeywordMapClicked);
    connect(ui->bnExperimental, &QPushButton::clicked, this, &KeywordBar::onEasterEggClicked);
    connect(ui->bnCheckThemeWordsAgainstGoogle, &QPushButton::clicked, this, &KeywordBar::onCheckAgainstTopTenClicked);
    connect(ui->bnCancelCheck, &QPushButton::clicked, this, &KeywordBar::onCancelCheckClicked);
    SetupPopupMenu();
}

KeywordBar::~KeywordBar() = default;

void KeywordBar::SetupPopupMenu() {
    // The menu is parented to the bar, so Qt deletes it with the bar.
    popKeywords_ = new QMenu(this);
    popKeywords_->setObjectName(QStringLiteral("popKeywords"));
    popKeywords_->addAction(QStringLiteral("Theme Report"), this, &KeywordBar::onThemeReportClicked);
    popKeywords_->addAction(QStringLiteral("Check Keywords"), this, &KeywordBar::onCheckKeywordsClicked);
    popKeywords_->addAction(QStringLiteral("Keyword Map"), this, &KeywordBar::onKeywordMapClicked);
    // The action is kept so that OnBusyChanged can disable it together with the matching button.
    checkThemeWordsAction_ =
        popKeywords_->addAction(QStringLiteral("Check Theme Words"), this, &KeywordBar::onCheckAgainstTopTenClicked);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popKeywords_->popup(mapToGlobal(at)); });
}

void KeywordBar::SetLinks(const KeywordBarLinks& links) {
    links_ = links;
    // The busy connection is made only when a runner is given; without one, the top-ten button and
    // menu action are never disabled.
    if (links_.jobs != nullptr) connect(links_.jobs, &JobRunner::BusyChanged, this, &KeywordBar::OnBusyChanged);
}

// --- The lists -----------------------------------------------------------------------------------

ThemeLists KeywordBar::Lists() const { return {Items(ui->lbThemeWords), Items(ui->lbThemePhrases)}; }

void KeywordBar::LoadLists(const ThemeLists& lists) {
    SetItems(ui->lbThemeWords, lists.words);
    SetItems(ui->lbThemePhrases, lists.phrases);
}

void KeywordBar::ReplaceLists(const ThemeLists& lists) {
    LoadLists(lists);
    Q_EMIT ListsChanged();
}

void KeywordBar::AddThemeWords(const std::vector<std::string>& words) {
    ThemeLists lists = Lists();
    bool added = false;
    // The call is on the left of || so every item is tried; written the other way round, the first
    // addition would skip all later items.
    for (const std::string& word : words) added = AddThemeItem(lists.words, word) || added;
    // One ReplaceLists for the whole batch, so ListsChanged fires at most once, and not at all
    // when every item was already present.
    if (added) ReplaceLists(lists);
}

void KeywordBar::AddThemePhrases(const std::vector<std::string>& phrases) {
    ThemeLists lists = Lists();
    bool added = false;
    for (const std::string& phrase : phrases) added = AddThemeItem(lists.phrases, phrase) || added;
    if (added) ReplaceLists(lists);
}

// --- Figures -------------------------------------------------------------------------------------

const std::vector<std::string>& KeywordBar::ArticleLinesNow() {
    // The text callback runs only on the first call after ArticleTextChanged; later calls reuse
    // the split lines.
    if (!articleLines_) articleLines_ = ArticleLines(articleText_());
    return *articleLines_;
}

void KeywordBar::ArticleTextChanged() { articleLines_.reset(); }

KeywordFigures KeywordBar::Figures() const {
    return {ui->lblDensity->text(), ui->lbFO->text(), ui->lblProminence->text(), ui->lblThemeDensity->text()};
}

void KeywordBar::SelectThemeWord(int row) {
    if (row < 0 || row >= ui->lbThemeWords->count()) return;
    {
        // Blocked so that setting the row does not come back into these methods through the
        // currentRowChanged connections.
        const QSignalBlocker blocker(ui->lbThemeWords);
        ui->lbThemeWords->setCurrentRow(row);
    }
    // The figures come back as text already formatted with the locale's decimal separator.
    const auto shown =
        ThemeWordStatistics(ToCore(ui->lbThemeWords->item(row)->text()), ArticleLinesNow(), LocaleDecimalSeparator());
    if (!shown) return;  // too short an article or a blank item: the labels keep their values
    ui->lblDensity->setText(ToQt(shown->density));
    ui->lbFO->setText(ToQt(shown->firstOccurrence));
    ui->lblProminence->setText(ToQt(shown->average));
}

void KeywordBar::SelectThemePhrase(int row) {
    if (row < 0 || row >= ui->lbThemePhrases->count()) return;
    {
        const QSignalBlocker blocker(ui->lbThemePhrases);
        ui->lbThemePhrases->setCurrentRow(row);
    }
    const auto density =
        ThemePhraseDensity(ToCore(ui->lbThemePhrases->item(row)->text()), ArticleLinesNow(), LocaleDecimalSeparator());
    // With no figure, the phrase density label keeps its previous value.
    if (density) ui->lblThemeDensity->setText(ToQt(*density));
}

// Fires on release; the row was set on press, when currentRowChanged was ignored because a button
// was down.
void KeywordBar::onThemeWordClicked() { SelectThemeWord(ui->lbThemeWords->currentRow()); }

void KeywordBar::onThemePhraseClicked() { SelectThemePhrase(ui->lbThemePhrases->currentRow()); }

// A double-click copies the item's text to the clipboard; with no current item, nothing is copied.
void KeywordBar::onThemeWordDoubleClicked() {
    if (ui->lbThemeWords->currentItem() != nullptr)
        QApplication::clipboard()->setText(ui->lbThemeWords->currentItem()->text());
}

void KeywordBar::onThemePhraseDoubleClicked() {
    if (ui->lbThemePhrases->currentItem() != nullptr)
        QApplication::clipboard()->setText(ui->lbThemePhrases->currentItem()->text());
}

// --- List commands -------------------------------------------------------------------------------

void KeywordBar::onAddEditKeywordsClicked() {
    if (links_.listEditor == nullptr) return;
    links_.listEditor->Open(ListEditMode::Words);
    // The mode is set before the window is brought forward, so it opens on the list that was asked
    // for.
    ShowInFront(*links_.listEditor);
}

void KeywordBar::onAddEditPhrasesClicked() {
    if (links_.listEditor == nullptr) return;
    links_.listEditor->Open(ListEditMode::Phrases);
    ShowInFront(*links_.listEditor);
}

void KeywordBar::onGenerateThemeWordsClicked() {
    // The generator fills a copy of the lists; on failure the bar stays as it was and no
    // ListsChanged is raised.
    ThemeLists lists = Lists();
    if (const Status generated = GenerateThemeWordsFromIgnoreFile(lists, paths_.app / kIgnoreListFileName);
        !generated) {
        dialogs_.ShowMessage(ToQt(generated.Message()));
        return;
    }
    ReplaceLists(lists);
    dialogs_.ShowMessage(ToQt(kThemeWordsGenerated));
}

// --- Reports -------------------------------------------------------------------------------------

bool KeywordBar::ShowReport(const ReportResult& result, bool missingButton) {
    // A refused report shows its status message, and no file is written.
    if (result.Refused()) {
        dialogs_.ShowMessage(ToQt(result.status.Message()));
        return false;
    }
    // Every report overwrites the same temp.html in the program folder.
    const auto page = paths_.app / "temp.html";
    if (!WriteLines(page, result.lines)) {
        dialogs_.ShowMessage(QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(page.string())));
        return false;
    }
    // Without a report window, the page is still written and true is still returned.
    if (links_.reports != nullptr) {
        // Only the Theme Report passes true here, so only it shows the missing-keywords button,
        // and before the page loads.
        if (missingButton) links_.reports->ShowMissingKeywordsButton();
        links_.reports->ShowReportPage(page);
    }
    return true;
}

void KeywordBar::onThemeReportClicked() {
    const ThemeLists lists = Lists();
    // Without a setup window, the first-start values are used.
    const SetupValues setup = links_.setup != nullptr ? links_.setup->Values() : FirstStartSetupValues();
    const ReportResult result =
        ThemeReport(ArticleLinesNow(), lists.words, lists.phrases, setup, LocaleDecimalSeparator());
    // A refused or unwritten report leaves the missing lists and the theme words unchanged.
    if (!ShowReport(result, true)) return;
    if (links_.missing != nullptr) links_.missing->SetMissing(result.missingWords, result.missingPhrases);
    // The report measured the theme words without their empty items; the list loses them too.
    const auto kept = DropEmptyThemeWords(lists.words);
    // The sizes differ only when empty items were dropped, so ListsChanged is raised only when
    // something was removed, e.g. 5 items with one blank give 4 kept.
    if (kept.size() != lists.words.size()) ReplaceLists({kept, lists.phrases});
}

void KeywordBar::onCheckKeywordsClicked() {
    const ThemeLists lists = Lists();
    if (!ShowReport(CheckKeywords(ArticleLinesNow(), lists.words, lists.phrases), false)) return;
    const auto kept = DropEmptyThemeWords(lists.words);
    if (kept.size() != lists.words.size()) ReplaceLists({kept, lists.phrases});
}

void KeywordBar::onKeywordMapClicked() {
    const ThemeLists lists = Lists();
    // Keyword Map changes no list, so empty items stay.
    ShowReport(KeywordMap(ArticleLinesNow(), lists.words, lists.phrases), false);
}

void KeywordBar::onEasterEggClicked() {
    if (links_.themeChecker == nullptr) return;
    ShowInFront(*links_.themeChecker);
}

void KeywordBar::ShowSetup() {
    if (links_.setup == nullptr) return;
    ShowInFront(*links_.setup);
}

// --- Top ten -------------------------------------------------------------------------------------

void KeywordBar::onCheckAgainstTopTenClicked() {
    // While any job runs, including a spider run, the command is ignored.
    if (links_.jobs == nullptr || links_.jobs->Busy()) return;
    const ThemeLists lists = Lists();
    // Checked before the spider signal, so an empty list changes nothing.
    if (lists.words.empty()) {
        dialogs_.ShowMessage(ToQt(kNoThemeWordsToCheck));
        return;
    }
    // The spider is set to the check's pages and page words before the question, and keeps them.
    Q_EMIT SpiderLimitsChanged(10, 1500);
    const QString answer = dialogs_.InputBox(QStringLiteral("What is the main theme phrase?"),
                                             QStringLiteral("Enter Main Phrase"), ToQt(kMainPhrasePreset));
    // When IsMainPhraseGiven rejects the answer the check ends here, but the spider limits sent
    // above stay changed.
    if (!IsMainPhraseGiven(ToCore(answer))) return;
    Q_EMIT SpiderProgressCleared();
    TopTenRequest request;
    request.mainPhrase = ToCore(answer);
    request.themeWords = lists.words;
    request.themePhrases = lists.phrases;
    request.setup = links_.setup != nullptr ? links_.setup->Values() : FirstStartSetupValues();
    request.searchHost = GetSearchHost(paths_.app);
    // The source is copied into the request, so a SetSearchSource during the run affects only
    // later checks.
    request.source = source_;
    request.workFolder = paths_.temp;
    // Progress goes through the runner's sink, so texts from the pool thread reach the UI thread
    // as queued signals.
    topTen_.SetProgress(links_.jobs->ProgressSink());
    // Set before Run, because Run emits BusyChanged(true) at once and OnBusyChanged connects the
    // progress label only when this flag is already true.
    topTenRunning_ = true;
    ui->bnCancelCheck->show();
    // The request is captured by value, so the job reads its own copy; topTenResult_ is written on
    // the pool thread and read only in TopTenDone, after the job has finished.
    links_.jobs->Run(
        &topTen_, [this, request] { topTenResult_ = topTen_.Run(request); }, [this] { TopTenDone(); });
}

void KeywordBar::onCancelCheckClicked() {
    // Cancels only while this bar's check is the running job, so a spider run is not stopped from
    // here.
    if (topTenRunning_ && links_.jobs != nullptr) links_.jobs->Cancel();
}

void KeywordBar::TopTenDone() {
    topTenRunning_ = false;
    ui->bnCancelCheck->hide();
    ui->lblCheckThemeWords->clear();
    // The result is moved out, so the stored copy does not keep the report data after it is shown.
    const TopTenResult result = std::move(topTenResult_);
    // A failed status is reported before cancellation is looked at; a cancelled check keeps the
    // lists and the report window unchanged.
    if (!result.status) {
        dialogs_.ShowMessage(ToQt(SearchFailureInWindow(result.status.Message(), result.searchFailed, source_.kind)));
        return;
    }
    if (result.cancelled) {
        dialogs_.ShowMessage(QStringLiteral("The check was cancelled; the last report was kept."));
        return;
    }
    // The check ran on the theme words without their empty items; the list loses them too.
    ThemeLists lists = Lists();
    const auto kept = DropEmptyThemeWords(lists.words);
    if (kept.size() != lists.words.size()) ReplaceLists({kept, lists.phrases});
    if (links_.reports != nullptr) links_.reports->ShowReportPage(result.reportFile);
    // The auto-delete window opens only after a completed check whose report was handed on.
    if (links_.autoDelete != nullptr) links_.autoDelete->Open();
}

void KeywordBar::ShowEasterEgg() { ui->bnExperimental->show(); }

// isHidden reflects the explicit show or hide, so the answer holds even while the bar itself is
// not on screen.
bool KeywordBar::EasterEggShown() const { return !ui->bnExperimental->isHidden(); }

QString KeywordBar::ProgressText() const { return ui->lblCheckThemeWords->text(); }

void KeywordBar::OnBusyChanged(bool busy) {
    // The check and the research jobs share the temp folder's working files.
    ui->bnCheckThemeWordsAgainstGoogle->setEnabled(!busy);
    checkThemeWordsAction_->setEnabled(!busy);
    // The label is connected only for this bar's own check, so progress from spider or synonym
    // jobs does not appear in it.
    if (busy && topTenRunning_) connect(links_.jobs, &JobRunner::Progress, ui->lblCheckThemeWords, &QLabel::setText);
    // Disconnected whenever the runner goes idle; with no connection, disconnect simply returns
    // false.
    if (!busy) disconnect(links_.jobs, &JobRunner::Progress, ui->lblCheckThemeWords, &QLabel::setText);
}

}  // namespace scribwell
