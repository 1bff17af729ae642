// The Keywords page: set-up, the country box and the spider run.
#include "keywords_page.h"

#include "ui_keywords_page.h"

#include "base/stringlib.h"
#include "dialogs.h"
#include "job_runner.h"
#include "qt_text.h"
#include "research/ignore_list.h"
#include "research/page_manifest.h"
#include "research/search_query.h"
#include "research/spider_workspace.h"
#include "result_grid_model.h"
#include "search_source_window.h"
#include "theme_list_sink.h"

#include <QCheckBox>
#include <QFont>
#include <QIcon>
#include <QPointer>

namespace scribwell {
namespace {

const auto kSpiderDisclaimer = QStringLiteral(
    "DISCLAIMER:\n"
    "This feature queries Google ONCE every time you click the \"Spider\" button.  Google does not like \n"
    "automated queries of any kind, and has  been known to place temporary blocks on IP addresses that send \n"
    "repeated  automated queries to the engine.  These blocks are easily removed, however, Scribwell does not \n"
    "send repeated queries to Google, it just requests the results page ONCE when you press the spider button.  \n"
    "I have never experienced a block of this nature using the spider feature in Scribwell (or Torvic Pro), but "
    "this \n"
    "feature is used at your own risk.");

// Both texts hold because result files reach the temp folder only after a finished run.
const auto kSpiderCancelled = QStringLiteral("Spider run cancelled. The previous results are kept.");
const auto kSpiderFailed = QStringLiteral("Spider run failed. The previous results are kept.");

// The flag pictures, in the order of the country entries.
constexpr std::array<const char*, 10> kFlags = {"us", "uk", "ca", "au", "es", "fr", "de", "nz", "nl", "ie"};

}  // namespace

const QString KeywordsPage::kChooseAnotherSource = ToQt(std::string(scribwell::kChooseAnotherSource));

const QString KeywordsPage::kNoArticleMessage =
    QStringLiteral("Open an article first: the words and phrases go to the theme lists of the open article.");

KeywordsPage::KeywordsPage(Dialogs& dialogs, JobRunner& jobs, ThemeListSink& themeLists, AppPaths paths,
                           QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::KeywordsPage>()),
      dialogs_(dialogs),
      jobs_(jobs),
      themeLists_(themeLists),
      paths_(std::move(paths)) {
    ui->setupUi(this);
    SetupCountries();
    SetupSpiderTab();
    SetupGrids();
    SetupReportTab();
    SetupSynonymsTab();
    SetupContentGap();
    ConnectJobs();
}

KeywordsPage::~KeywordsPage() {
    // A job still running writes into this page; it must end before the page goes.
    if (activeJob_ != Job::None) {
        // The job's work writes spiderOutcome_ and uses spider_, both members of this page, so it
        // is cancelled and then waited for.
        jobs_.Cancel();
        jobs_.Wait();
    }
}

// The start-up selection: the country file is created when missing, and the entry it names is shown.
void KeywordsPage::SetupCountries() {
    // Blocked while filling, so adding items and setting the start entry raise no change signals.
    const QSignalBlocker blocker(ui->cboCountries);
    ui->cboCountries->setIconSize(QSize(24, 16));
    for (std::size_t i = 0; i < kCountries.size(); ++i) {
        // The flag names are read by country index, e.g. entry 0 loads ":/scribwell/flags/us.svg";
        // kFlags needs at least as many entries as kCountries.
        const QIcon flag(QStringLiteral(":/scribwell/flags/%1.svg").arg(QLatin1String(kFlags[i])));
        ui->cboCountries->addItem(flag, ToQt(kCountries[i].host));
        // The item shows the search host; the country's name appears as the tooltip.
        ui->cboCountries->setItemData(static_cast<int>(i), ToQt(kCountries[i].name), Qt::ToolTipRole);
    }
    // A -1 from StartCountry leaves the box with no current entry.
    ui->cboCountries->setCurrentIndex(StartCountry());
    // activated fires only on a user's choice, so setting the index from code never writes the
    // country file.
    connect(ui->cboCountries, &QComboBox::activated, this, &KeywordsPage::onCountryChanged);
    connect(ui->languagePreferencesButton, &QPushButton::clicked, this, &KeywordsPage::onLanguagePreferencesClicked);
}

// A country file that cannot be made is reported, and the first country, which the searches then
// use, is the one shown.
int KeywordsPage::StartCountry() {
    const auto file = paths_.app / kCountryFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // A missing file is first created with entry 0.
        if (const Status saved = SaveCountry(paths_.app, 0); !saved) {
            dialogs_.ShowMessage(
                QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(file.string())));
            return 0;
        }
    }
    const auto index = SelectCountryAtStart(paths_.app);
    // No index from the file gives -1, which shows no entry.
    return index ? static_cast<int>(*index) : -1;
}

// The disclaimer names the engine the spider asks; the specified source's text is the original one.
static QString SpiderDisclaimer(SearchSourceKind kind) {
    QString text = kSpiderDisclaimer;
    // Every occurrence of "Google" in the text is replaced, not only the first.
    if (kind != SearchSourceKind::kSpecified) text.replace(QStringLiteral("Google"), ToQt(SearchEngineName(kind)));
    return text;
}

void KeywordsPage::SetupSpiderTab() {
    ui->Memo4->setPlainText(SpiderDisclaimer(source_.kind));
    QFont big = ui->lblProgress->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    ui->lblProgress->setFont(big);
    ui->pbSpider->hide();  // until the first run
    // The cancel button is enabled only by OnBusyChanged while a spider job runs.
    ui->bnCancelSpider->setEnabled(false);
    // At start the phrase options are on but hidden, and so is the page-word limit.
    for (QWidget* option : std::initializer_list<QWidget*>{ui->chk2, ui->chk3, ui->chk4, ui->seWOP, ui->lblWOP})
        option->hide();
    // Words and phrases count where they stand as whole words, unless this box asks otherwise.
    chkCountInsideWords_ = new QCheckBox(QStringLiteral("Count inside longer words"), this);
    chkCountInsideWords_->setObjectName(QStringLiteral("chkCountInsideWords"));
    chkCountInsideWords_->setToolTip(
        QStringLiteral("Also count a word or phrase inside longer words (\"car\" in \"scar\"), as earlier "
                       "versions did"));
    // indexOf gives chk4's position, and the box goes two slots after it; if chk4 were not in this
    // layout, -1 + 2 would put it at index 1.
    ui->spiderOptionsLayout->insertWidget(ui->spiderOptionsLayout->indexOf(ui->chk4) + 2, chkCountInsideWords_);
    // clicked fires only on user action, so a setChecked from code does not reset the phrase
    // options.
    connect(ui->rbPageText, &QRadioButton::clicked, this, [this] { onFindInClicked(true); });
    connect(ui->rbMetaTagsOnly, &QRadioButton::clicked, this, [this] { onFindInClicked(false); });
    connect(ui->bnGetThemeWords, &QPushButton::clicked, this, &KeywordsPage::onGetThemeWordsClicked);
    connect(ui->edRootPhrase, &QLineEdit::returnPressed, this, &KeywordsPage::onGetThemeWordsClicked);
    connect(ui->bnCancelSpider, &QPushButton::clicked, this, &KeywordsPage::onCancelClicked);
}

void KeywordsPage::ConnectJobs() {
    connect(&jobs_, &JobRunner::Progress, this, &KeywordsPage::OnJobProgress);
    connect(&jobs_, &JobRunner::Count, this, &KeywordsPage::OnJobCount);
    connect(&jobs_, &JobRunner::BusyChanged, this, &KeywordsPage::OnBusyChanged);
    // A runner that goes first has waited for its job already.
    connect(&jobs_, &QObject::destroyed, this, [this] { activeJob_ = Job::None; });
    // Tab changes refresh the article commands, because an article may have been opened or closed
    // since the last check.
    connect(ui->opKeywordTabs, &QTabWidget::currentChanged, this, [this] { RefreshArticleCommands(); });
    connect(ui->opResults, &QTabWidget::currentChanged, this, [this] { RefreshArticleCommands(); });
}

void KeywordsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RefreshArticleCommands();
}

// The two commands that write into the open article are available only while one is open.
void KeywordsPage::RefreshArticleCommands() {
    const bool open = themeLists_.ArticleOpen();
    ui->bnAddToThemeList->setEnabled(open);
    ui->bnSaveToKeywordList->setEnabled(open);
}

// --- Options -------------------------------------------------------------------------------------

SpiderOptions KeywordsPage::Options() const {
    SpiderOptions options;
    options.rootPhrase = ToCore(ui->edRootPhrase->text());
    options.searchHost = GetSearchHost(paths_.app);
    options.source = source_;
    // The spin box values are taken as counts and cast to std::size_t for the spider.
    options.topResults = static_cast<std::size_t>(ui->edResults->value());
    options.pageText = ui->rbPageText->isChecked();
    options.twoWords = ui->chk2->isChecked();
    options.threeWords = ui->chk3->isChecked();
    options.fourWords = ui->chk4->isChecked();
    options.pageWords = static_cast<std::size_t>(ui->seWOP->value());
    options.match = chkCountInsideWords_->isChecked() ? WordMatch::kInsideWords : WordMatch::kWholeWords;
    return options;
}

int KeywordsPage::CountryIndex() const { return ui->cboCountries->currentIndex(); }
QString KeywordsPage::SearchSourceText() const { return ui->lblSearchSource->text(); }
bool KeywordsPage::PhraseOptionsShown() const { return !ui->chk2->isHidden(); }
bool KeywordsPage::PageWordsShown() const { return !ui->seWOP->isHidden(); }
QString KeywordsPage::ProgressText() const { return ui->lblProgress->text(); }
void KeywordsPage::ClearProgressText() { ui->lblProgress->clear(); }
void KeywordsPage::SetRootPhrase(const QString& phrase) { ui->edRootPhrase->setText(phrase); }
void KeywordsPage::SetTopResults(int count) { ui->edResults->setValue(count); }
void KeywordsPage::SetPageWords(int count) { ui->seWOP->setValue(count); }
void KeywordsPage::ShowSpiderTab() {
    ui->opKeywordTabs->setCurrentIndex(0);
    ui->opSpiderTabs->setCurrentIndex(0);
}

void KeywordsPage::SetPhraseOption(int words, bool on) {
    QCheckBox* boxes[] = {ui->chk2, ui->chk3, ui->chk4};
    // words is 2, 3 or 4 and maps to boxes 0 to 2, e.g. 3 selects chk3; any other value indexes
    // outside the array.
    boxes[words - 2]->setChecked(on);
}

void KeywordsPage::SetSearchSource(const SearchSource& source) {
    source_ = source;
    ui->lblSearchSource->setText(SearchSourceLabel(source));
    // Only a SearXNG source has an address to show in the tooltip; the others clear it.
    ui->lblSearchSource->setToolTip(source.kind == SearchSourceKind::kSearxng ? ToQt(source.searxngAddress)
                                                                              : QString());
    ui->Memo4->setPlainText(SpiderDisclaimer(source.kind));
    ShowSynonymsSourceTexts();
}

void KeywordsPage::onCountryChanged(int index) {
    // activated reports -1 when no entry is chosen; nothing is saved then.
    if (index < 0) return;
    if (!SaveCountry(paths_.app, static_cast<std::size_t>(index)))
        dialogs_.ShowMessage(QStringLiteral("Cannot write file \"%1\".")
                                 .arg(QString::fromStdString((paths_.app / kCountryFileName).string())));
}

// Choosing a mode sets the phrase options, whatever they were.
void KeywordsPage::onFindInClicked(bool pageText) {
    (pageText ? ui->rbPageText : ui->rbMetaTagsOnly)->setChecked(true);
    // Both the checks and the visibility follow the mode: Meta Tags Only clears and hides all
    // three phrase options and the page-word limit.
    for (QCheckBox* box : {ui->chk2, ui->chk3, ui->chk4}) {
        box->setChecked(pageText);
        box->setVisible(pageText);
    }
    ui->seWOP->setVisible(pageText);
    ui->lblWOP->setVisible(pageText);
}

// --- The spider run ------------------------------------------------------------------------------

std::filesystem::path KeywordsPage::IgnoreListFile() const { return paths_.app / kIgnoreListFileName; }

void KeywordsPage::onGetThemeWordsClicked() {
    // Another job uses the shared working files, so the click is ignored while one runs.
    if (jobs_.Busy()) return;
    const SpiderOptions options = Options();
    // A phrase of only spaces counts as empty.
    if (Trim(options.rootPhrase).empty()) {
        dialogs_.ShowMessage(ToQt(kNoRootPhraseMessage));
        return;
    }
    // The spider writes into its own run folder; the temp folder's results change only when a run
    // finishes.
    const auto runFolder = SpiderRunFolder(paths_.temp);
    // Replacing spider_ here is possible only because no job is running, as checked above.
    spider_ =
        std::make_unique<KeywordSpider>(options, SpiderFolders{runFolder, IgnoreListFile()}, jobs_.ProgressSink());
    spider_->SetCount(jobs_.CountSink());
    // The starting range uses the requested result count until OnJobCount sends the real total.
    ui->pbSpider->setRange(0, static_cast<int>(options.topResults));
    ui->pbSpider->setValue(0);
    ui->pbSpider->show();
    // Set before Run, because Run emits BusyChanged(true) at once and OnBusyChanged enables the
    // cancel button only for the active job.
    activeJob_ = Job::Spider;
    // The work gets the raw spider pointer and its own copy of the temp path, while spider_ stays
    // owned by the page.
    KeywordSpider* spider = spider_.get();
    const std::filesystem::path temp = paths_.temp;
    jobs_.Run(
        spider,
        [this, spider, runFolder, temp, top = options.topResults] {
            // Folder preparation runs on the pool thread; its error ends the job as failed before
            // any search.
            if (std::string error = PrepareSpiderRunFolder(runFolder); !error.empty()) {
                spiderOutcome_ = {SpiderStatus::kFailed, error};
                return;
            }
            spiderOutcome_ = spider->Run();
            // A cancelled, refused or failed run stops here, so the temp folder keeps the previous
            // results.
            if (spiderOutcome_.status != SpiderStatus::kFinished) return;
            // The old manifest goes before publishing, so a failure below leaves no manifest
            // listing pages that no longer match.
            RemovePageManifest(temp);
            // The manifest is written only after the files are published; either failure marks the
            // run as failed.
            if (std::string error = PublishSpiderFiles(runFolder, temp, top); !error.empty())
                spiderOutcome_ = {SpiderStatus::kFailed, error};
            else if (!WritePageManifestPages(temp, spider->PagesWritten()))
                spiderOutcome_ = {SpiderStatus::kFailed,
                                  "Cannot write file " + (temp / kPageManifestFileName).string()};
        },
        [page = QPointer<KeywordsPage>(this)] {
            // The QPointer turns null if the page has been destroyed, and then the result is
            // dropped.
            if (page) page->OnSpiderFinished();
        });
}

void KeywordsPage::onCancelClicked() {
    // Cancel asks the running job's run control to stop; the outcome still arrives through
    // OnSpiderFinished.
    if (activeJob_ != Job::None) jobs_.Cancel();
}

void KeywordsPage::OnJobProgress(const QString& text) {
    if (activeJob_ == Job::Spider) ui->lblProgress->setText(text);
    // Synonym searches report their progress in Label10 instead of the spider's label.
    if (activeJob_ == Job::Synonyms) ui->Label10->setText(text);
}

void KeywordsPage::OnJobCount(int done, int total) {
    if (activeJob_ != Job::Spider) return;
    // A zero total would make the range 0 to 0, which QProgressBar shows as a busy indicator; at
    // least 1 keeps it a plain bar.
    ui->pbSpider->setRange(0, std::max(total, 1));
    ui->pbSpider->setValue(done);
}

// Another spider run or synonyms search shares the working files; neither starts while a job runs.
void KeywordsPage::OnBusyChanged(bool busy) {
    ui->bnGetThemeWords->setEnabled(!busy);
    ui->bnGetThemes->setEnabled(!busy);
    // Each cancel button is enabled only while its own job is the one running.
    ui->bnCancelSpider->setEnabled(busy && activeJob_ == Job::Spider);
    ui->bnCancelSynonyms->setEnabled(busy && activeJob_ == Job::Synonyms);
    bnContentGap_->setEnabled(!busy);
}

void KeywordsPage::OnSpiderFinished() {
    // Cleared first; the runner then emits BusyChanged(false), and OnBusyChanged disables both
    // cancel buttons.
    activeJob_ = Job::None;
    switch (spiderOutcome_.status) {
        case SpiderStatus::kFinished:
            ShowResultFiles();
            break;
        case SpiderStatus::kCancelled:
            ui->lblProgress->setText(kSpiderCancelled);
            break;
        case SpiderStatus::kRefused:
        // A refused run is reported in the same way as a failed one.
        case SpiderStatus::kFailed:
            ui->lblProgress->setText(kSpiderFailed);
            dialogs_.ShowMessage(SearchFailureText(spiderOutcome_.message, spiderOutcome_.searchFailed));
            break;
    }
}

QString KeywordsPage::SearchFailureText(const std::string& message, bool searchFailed) const {
    return ToQt(SearchFailureInWindow(message, searchFailed, source_.kind));
}

// The result files into the grids; then the results tab and the counts.
void KeywordsPage::ShowResultFiles() {
    // Results are read from the temp folder, where a finished run published them.
    LoadSpiderResults(paths_.temp, results_);
    ReloadGrids();
    // Column 1 of every grid is reset to 300 pixels after each reload.
    for (QTableView* view : views_) view->setColumnWidth(1, 300);
    ui->opSpiderTabs->setCurrentIndex(1);
    ShowSpiderCounts();
}

void KeywordsPage::ShowSpiderCounts() {
    // The text is kept and also sent out through SpiderCountsChanged.
    spiderCounts_ = ToQt(SpiderCountsText(results_));
    Q_EMIT SpiderCountsChanged(spiderCounts_);
}

// The preferences page opens in the researcher, which receives the address through
// OpenInResearcher.
void KeywordsPage::onLanguagePreferencesClicked() { Q_EMIT OpenInResearcher(ToQt(LanguagePreferencesUrl())); }

}  // namespace scribwell
