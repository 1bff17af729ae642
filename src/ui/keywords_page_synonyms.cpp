// The Keywords page: the Google Synonyms tab.
#include "keywords_page.h"

#include "ui_keywords_page.h"

#include "base/stringlib.h"
#include "dialogs.h"
#include "job_runner.h"
#include "qt_text.h"
#include "research/search_query.h"
#include "store/dictionaries.h"
#include "theme_list_sink.h"

#include <QPointer>

namespace scribwell {
namespace {

// This text names the Google engine and the spider button; SynonymsDisclaimer rewrites it for
// other sources by matching exact phrases, so "Google", "click the \"Spider\" button" and "press
// the spider button" must stay word for word here or the rewrite silently misses them.
const auto kSynonymsDisclaimer = QStringLiteral(
    "DISCLAIMER: This feature queries Google ONCE every time you click the \"Spider\" button.  Google does not "
    "like \n"
    "automated queries of any kind, and has  been known to place temporary blocks on IP addresses that send \n"
    "repeated  automated queries to the engine.  These blocks are easily removed, however, Scribwell does not \n"
    "send repeated queries to Google, it just requests the results page ONCE when you press the spider button.  \n"
    "I have never experienced a block of this nature using the spider feature in Scribwell (or Torvic Pro), but "
    "this \n"
    "feature is used at your own risk.");

// Shown in the progress label when a run ends cancelled; the failure text below is shown when its
// status is an error.
const auto kSynonymsCancelled = QStringLiteral("Cancelled.");
const auto kSynonymsFailed = QStringLiteral("Search failed.");

// The texts that name the engine the tool asks; with the specified source they stay as they were.
QString SynonymsDisclaimer(SearchSourceKind kind) {
    QString text = kSynonymsDisclaimer;
    if (kind == SearchSourceKind::kSpecified) return text;
    // QString::replace swaps every occurrence, so each mention of the engine takes the chosen
    // engine's name; the button phrases hold no engine name, so the order of the three
    // replacements does not matter.
    text.replace(QStringLiteral("Google"), ToQt(SearchEngineName(kind)));
    text.replace(QStringLiteral("click the \"Spider\" button"), QStringLiteral("click the \"Get Synonyms\" button"));
    text.replace(QStringLiteral("press the spider button"), QStringLiteral("press the \"Get Synonyms\" button"));
    return text;
}

// Converts item by item in order; reserving first sizes the list once for the whole vector.
QStringList ToQtList(const std::vector<std::string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& item : items) list << ToQt(item);
    return list;
}

// Rebuilds the view from scratch, row i showing items[i] with selected[i], so selected must have
// at least as many entries as items.
void ShowList(QListWidget* view, const SelectableList& list) {
    view->clear();
    view->addItems(ToQtList(list.items));
    for (std::size_t i = 0; i < list.items.size(); ++i) view->item(static_cast<int>(i))->setSelected(list.selected[i]);
}

// The reverse of ShowList: copies each row's selection back by index. It assumes the view still
// shows list.items in the same order, as it does after the last ShowList.
void ReadSelection(const QListWidget* view, SelectableList& list) {
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.selected[i] = view->item(static_cast<int>(i))->isSelected();
}

// Replaces the whole selection with the given rows; a row listed twice is simply selected twice.
void Select(QListWidget* view, const QList<int>& rows) {
    view->clearSelection();
    for (int row : rows) view->item(row)->setSelected(true);
}

// Each seed word in bold, not selectable, with its synonyms under it; a synonym row keeps the synonym.
void ShowThesaurus(QListWidget* view, const std::vector<ThesaurusSynonyms>& groups) {
    // Headings get only ItemIsEnabled, so they cannot be selected, and carry no UserRole data,
    // which SelectedSynonyms uses to skip them. For the word "fast" with synonym "quick", the rows
    // are "fast:" and "  quick", and the second stores "quick" without the indent.
    view->clear();
    for (const auto& group : groups) {
        auto* heading = new QListWidgetItem(ToQt(group.word) + QLatin1Char(':'), view);
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        for (const auto& synonym : group.synonyms) {
            auto* row = new QListWidgetItem(QStringLiteral("  ") + ToQt(synonym), view);
            row->setData(Qt::UserRole, ToQt(synonym));
        }
    }
}

// Only selected rows that carry UserRole data count, so headings never reach the result even if
// selected; the order follows the view from top to bottom.
std::vector<std::string> SelectedSynonyms(const QListWidget* view) {
    std::vector<std::string> chosen;
    for (int row = 0; row < view->count(); ++row) {
        const QListWidgetItem* item = view->item(row);
        if (item->isSelected() && item->data(Qt::UserRole).isValid())
            chosen.push_back(ToCore(item->data(Qt::UserRole).toString()));
    }
    return chosen;
}

}  // namespace

// Everything here derives from source_.kind: the disclaimer memo, the tab title such as "<engine>
// Synonyms", and the Get button's tooltip.
void KeywordsPage::ShowSynonymsSourceTexts() {
    const QString engine = ToQt(SearchEngineName(source_.kind));
    ui->Memo1->setPlainText(SynonymsDisclaimer(source_.kind));
    ui->opKeywordTabs->setTabText(ui->opKeywordTabs->indexOf(ui->tabGoogleSynonyms),
                                  engine + QStringLiteral(" Synonyms"));
    ui->bnGetThemes->setToolTip(QStringLiteral("Get %1 synonyms").arg(engine));
}

// Cancel starts disabled, and pressing Enter in the seed phrase starts a search exactly as the Get
// button does.
void KeywordsPage::SetupSynonymsTab() {
    ShowSynonymsSourceTexts();
    ui->bnCancelSynonyms->setEnabled(false);
    ui->bnSelectAll->setText(ToQt(synonyms_.selectAllCaption));
    connect(ui->bnGetThemes, &QPushButton::clicked, this, &KeywordsPage::onGetSynonymsClicked);
    connect(ui->edSeedPhrase, &QLineEdit::returnPressed, this, &KeywordsPage::onGetSynonymsClicked);
    connect(ui->bnCancelSynonyms, &QPushButton::clicked, this, &KeywordsPage::onCancelClicked);
    connect(ui->bnSelectAll, &QPushButton::clicked, this, &KeywordsPage::onSelectAllSynonymsClicked);
    connect(ui->bnInvertselection, &QPushButton::clicked, this, &KeywordsPage::onInvertSynonymsClicked);
    connect(ui->deleteFoundButton, &QPushButton::clicked, this, &KeywordsPage::onDeleteFoundClicked);
    connect(ui->addToCompiledButton, &QPushButton::clicked, this, &KeywordsPage::onAddToCompiledClicked);
    connect(ui->addThesaurusButton, &QPushButton::clicked, this, &KeywordsPage::onAddThesaurusToCompiledClicked);
    connect(ui->deleteCompiledButton, &QPushButton::clicked, this, &KeywordsPage::onDeleteCompiledClicked);
    connect(ui->bnSaveToKeywordList, &QPushButton::clicked, this, &KeywordsPage::onSaveToKeywordListClicked);
}

QStringList KeywordsPage::FoundList() const { return ToQtList(synonyms_.found.items); }
QStringList KeywordsPage::CompiledList() const { return ToQtList(synonyms_.compiled.items); }
// Returns the texts as shown, so heading lines end in ':' and synonym lines keep their two-space
// indent.
QStringList KeywordsPage::ThesaurusList() const {
    QStringList lines;
    for (int row = 0; row < ui->lbThesaurus->count(); ++row) lines << ui->lbThesaurus->item(row)->text();
    return lines;
}
QString KeywordsPage::SelectAllCaption() const { return ui->bnSelectAll->text(); }
QString KeywordsPage::SynonymsProgressText() const { return ui->Label10->text(); }
bool KeywordsPage::SaveToKeywordListEnabled() const { return ui->bnSaveToKeywordList->isEnabled(); }
void KeywordsPage::SetSeedPhrase(const QString& phrase) { ui->edSeedPhrase->setText(phrase); }
void KeywordsPage::SelectFound(const QList<int>& rows) { Select(ui->Memo5, rows); }
void KeywordsPage::SelectCompiled(const QList<int>& rows) { Select(ui->Memo6, rows); }
void KeywordsPage::SelectThesaurus(const QList<int>& rows) { Select(ui->lbThesaurus, rows); }
void KeywordsPage::ShowSynonymsTab() { ui->opKeywordTabs->setCurrentIndex(1); }

// Ignored while any job runs. A blank or whitespace-only seed phrase shows a message and starts
// nothing. The request is copied into the work callback, which stores its outcome in
// synonymsResult_ for OnSynonymsFinished to read.
void KeywordsPage::onGetSynonymsClicked() {
    if (jobs_.Busy()) return;
    SynonymsRequest request;
    request.seedPhrase = ToCore(ui->edSeedPhrase->text());
    if (Trim(request.seedPhrase).empty()) {
        dialogs_.ShowMessage(ToQt(kNoSeedPhrase));
        return;
    }
    request.searchHost = GetSearchHost(paths_.app);
    request.source = source_;
    request.resultsFile = paths_.app / "results.txt";
    // The progress sink is set before Run, so the search reports through the runner's progress
    // display.
    synonymsSearch_.SetProgress(jobs_.ProgressSink());
    // Marks the synonyms search as the running job until OnSynonymsFinished resets it.
    activeJob_ = Job::Synonyms;
    jobs_.Run(
        &synonymsSearch_,
        [this, request]() mutable {
            // The thesaurus is opened inside the job on each run, so a failed open is retried next
            // time; when it is null, the request carries no thesaurus.
            request.thesaurus = OpenThesaurus();
            synonymsResult_ = synonymsSearch_.Run(request);
        },
        [page = QPointer<KeywordsPage>(this)] {
            // The QPointer turns to null if the page is destroyed before the job ends, so a late
            // completion does nothing.
            if (page) page->OnSynonymsFinished();
        });
}

// Checks run in this order: an error status first, then cancellation, and both clear the found
// list and thesaurus. Otherwise the results are shown even when a download failed, which is only
// reported.
void KeywordsPage::OnSynonymsFinished() {
    activeJob_ = Job::None;
    // The found list shows the words of the seed phrase searched last, or none.
    if (!synonymsResult_.status) {
        ClearFoundSynonyms();
        ui->Label10->setText(kSynonymsFailed);
        // Only a kNetwork code gets the search-failure wording; every other error passes false.
        const bool searchFailed = synonymsResult_.status.Code() == StatusCode::kNetwork;
        dialogs_.ShowMessage(SearchFailureText(synonymsResult_.status.Message(), searchFailed));
        return;
    }
    if (synonymsResult_.cancelled) {
        ClearFoundSynonyms();
        ui->Label10->setText(kSynonymsCancelled);
        return;
    }
    if (synonymsResult_.downloadFailed)
        dialogs_.ShowMessage(SearchFailureText(std::string(kSynonymDownloadFailed), true));
    // Only the found list and the thesaurus are replaced; the compiled list keeps what the writer
    // gathered.
    synonyms_.found.Assign(synonymsResult_.found);
    synonyms_.SetThesaurus(synonymsResult_.thesaurus);
    ShowSynonymLists();
    ShowThesaurus(ui->lbThesaurus, synonyms_.thesaurus);
    ui->Label10->setText(QStringLiteral("Ready"));
}

// Leaves the compiled list untouched and redraws both lists and the thesaurus view.
void KeywordsPage::ClearFoundSynonyms() {
    synonyms_.found.Assign({});
    synonyms_.SetThesaurus({});
    ShowSynonymLists();
    ShowThesaurus(ui->lbThesaurus, synonyms_.thesaurus);
}

// The editor's thesaurus files in the application folder; opened once, by the job, and tried again by
// the next run while they cannot be opened. Null when it is not open.
const Thesaurus* KeywordsPage::OpenThesaurus() {
    // A new Thesaurus is built when none exists or the last one failed to open; an open one is
    // reused by later runs.
    if (!thesaurus_ || !thesaurus_->IsOpen()) {
        const DictionaryFiles files{paths_.Dictionaries()};
        thesaurus_ = std::make_unique<Thesaurus>(files.ThesaurusIndex().string(), files.ThesaurusData().string());
    }
    return thesaurus_->IsOpen() ? thesaurus_.get() : nullptr;
}

void KeywordsPage::ReadFoundSelection() { ReadSelection(ui->Memo5, synonyms_.found); }
void KeywordsPage::ReadCompiledSelection() { ReadSelection(ui->Memo6, synonyms_.compiled); }

// Redraws both lists and the select-all caption, which SelectAllClick may change.
void KeywordsPage::ShowSynonymLists() {
    ShowList(ui->Memo5, synonyms_.found);
    ShowList(ui->Memo6, synonyms_.compiled);
    ui->bnSelectAll->setText(ToQt(synonyms_.selectAllCaption));
}

// Each handler reads the view's selection into the model first, then changes the model, then
// redraws; without that read it would act on the selection from the last redraw.
void KeywordsPage::onSelectAllSynonymsClicked() {
    ReadFoundSelection();
    synonyms_.SelectAllClick();
    ShowSynonymLists();
}

void KeywordsPage::onInvertSynonymsClicked() {
    ReadFoundSelection();
    synonyms_.found.InvertSelection();
    ShowSynonymLists();
}

void KeywordsPage::onDeleteFoundClicked() {
    ReadFoundSelection();
    synonyms_.found.DeleteSelected();
    ShowSynonymLists();
}

void KeywordsPage::onAddToCompiledClicked() {
    ReadFoundSelection();
    // The compiled list's selection is read as well, so the redraw keeps what the writer had
    // selected there.
    ReadCompiledSelection();
    synonyms_.AddSelectedToCompiled();
    ShowSynonymLists();
}

void KeywordsPage::onAddThesaurusToCompiledClicked() {
    ReadCompiledSelection();
    synonyms_.TakeThesaurusSynonyms(SelectedSynonyms(ui->lbThesaurus));
    ShowSynonymLists();
    // The thesaurus view is rebuilt from synonyms_.thesaurus, which also clears its selection.
    ShowThesaurus(ui->lbThesaurus, synonyms_.thesaurus);
}

void KeywordsPage::onDeleteCompiledClicked() {
    ReadCompiledSelection();
    synonyms_.compiled.DeleteSelected();
    ShowSynonymLists();
}

void KeywordsPage::onSaveToKeywordListClicked() {
    // Takes a copy of the compiled items for the callback, and the message appears only when
    // AddToThemeLists returns true; the compiled list itself stays.
    const std::vector<std::string> compiled = synonyms_.compiled.items;
    if (AddToThemeLists([&compiled](ThemeLists& lists) { SaveToKeywordLists(compiled, lists.words, lists.phrases); }))
        dialogs_.ShowMessage(ToQt(kSynonymsSavedMessage));
}

}  // namespace scribwell
