#pragma once
// The main window's Keywords page: the country box, the keyword spider with its options and
// progress, the four result grids with their commands, the external reports, and the Google
// Synonyms tab. The spider and the synonyms tool run through the job runner.

#include "analysis/theme_lists.h"
#include "app_paths.h"
#include "competitors/content_gap_report.h"
#include "research/spider.h"
#include "research/spider_report.h"
#include "research/spider_results.h"
#include "research/synonyms.h"
#include "research/synonyms_list.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace Ui {
class KeywordsPage;
}

namespace scribwell {

class Dialogs;
class JobRunner;
class ResultGridModel;
class ThemeListSink;

class KeywordsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeywordsPage)

public:
    // Grid numbers as the commands take them: 0 theme words, 1 to 3 the 2-, 3- and 4-word phrases.
    static constexpr int kGrids = 4;
    static const QString kNoArticleMessage;
    // The second line of a failed search with the specified source.
    static const QString kChooseAnotherSource;

    KeywordsPage(Dialogs& dialogs, JobRunner& jobs, ThemeListSink& themeLists, AppPaths paths,
                 QWidget* parent = nullptr);
    ~KeywordsPage() override;

    // The result files of the temp folder into the grids, as a finished spider run ends: then the
    // results tab and the spider counts.
    void ShowResultFiles();

    // What the page shows and holds.
    const SpiderResults& Results() const { return results_; }
    SpiderOptions Options() const;
    ReportOptions ReportChoices() const;
    ReportKind ReportForm() const;
    int CountryIndex() const;
    // "Source: DuckDuckGo", beside the country box.
    QString SearchSourceText() const;
    bool PhraseOptionsShown() const;
    bool PageWordsShown() const;
    bool GridShown(int grid) const;
    QString ProgressText() const;
    void ClearProgressText();
    QString SpiderCounts() const { return spiderCounts_; }
    bool SpiderRunning() const { return activeJob_ == Job::Spider; }
    bool SynonymsRunning() const { return activeJob_ == Job::Synonyms; }
    bool ContentGapRunning() const { return activeJob_ == Job::ContentGap; }
    bool ContentGapEnabled() const;
    bool AddToThemeListEnabled() const;
    bool SaveToKeywordListEnabled() const;
    QStringList FoundList() const;
    QStringList CompiledList() const;
    // The thesaurus synonyms as shown: each seed word the thesaurus knows ("happy:"), then its
    // synonyms one a line, indented.
    QStringList ThesaurusList() const;
    QString SelectAllCaption() const;
    QString SynonymsProgressText() const;

    // What the writer types, ticks and highlights.
    void SetRootPhrase(const QString& phrase);
    void SetTopResults(int count);
    void SetPageWords(int count);
    void SetPhraseOption(int words, bool on);
    void SetChecked(int grid, int row, bool checked);
    void HighlightRows(int grid, int first, int last);
    void EditPhrase(int grid, int row, const QString& text);
    void SetReportChoices(const ReportOptions& options, ReportKind kind);
    void SetSeedPhrase(const QString& phrase);
    void SelectFound(const QList<int>& rows);
    void SelectCompiled(const QList<int>& rows);
    // Rows of the thesaurus list as ThesaurusList() numbers them; a seed word's row cannot be selected.
    void SelectThesaurus(const QList<int>& rows);
    void ShowSpiderTab();
    void ShowResultsTab(int tab);
    // The grid of one results tab, where the writer clicks and types.
    QTableView* ResultsGrid(int grid) const { return views_.at(static_cast<std::size_t>(grid)); }
    void ShowSynonymsTab();
    // "Count inside longer words" on the spider tab (kept in the settings file).
    QCheckBox* CountInsideWordsBox() const { return chkCountInsideWords_; }
    // "Hide rows without a letter or digit" above the result grids.
    QCheckBox* HideMarkRowsBox() const { return chkHideMarkRows_; }
    bool RowShown(int grid, int row) const { return !RowHidden(grid, row); }
    // Where the spider and the synonyms tool search from now on.
    void SetSearchSource(const SearchSource& source);

public Q_SLOTS:
    void onCountryChanged(int index);
    // The search service's language preferences, in the research browser (the country plays no part).
    void onLanguagePreferencesClicked();
    void onFindInClicked(bool pageText);
    void onGetThemeWordsClicked();
    void onCancelClicked();
    // Every add-one-entry command of a grid: double-click, its menu and "Add Currently Selected".
    void onAddSelectedClicked(int grid);
    void onInvertSelectionClicked(int grid);
    void onSelectAllClicked(int grid, bool boxOn);
    void onDeleteRowsPressed(int grid);
    void onAddHighlightedToIgnoreListClicked();
    void onAddCheckedToIgnoreListClicked();
    void onCleanPhraseListsClicked();
    void onAddToThemeListClicked();
    void onChooseOutputFolderClicked();
    void onCreateReportClicked();
    void onGetSynonymsClicked();
    void onSelectAllSynonymsClicked();
    void onInvertSynonymsClicked();
    void onDeleteFoundClicked();
    void onAddToCompiledClicked();
    void onAddThesaurusToCompiledClicked();
    void onDeleteCompiledClicked();
    void onSaveToKeywordListClicked();
    // "Content Gap": the article against the pages of the last spider run or top-ten check.
    void onContentGapClicked();
    // "Add the checked terms to the theme lists" of the content-gap report: says how many of the terms were added;
    // false when none could be (no article, nothing ticked).
    bool onAddGapTermsRequested(const QStringList& terms);

Q_SIGNALS:
    // Open this address in the research browser, with its page in front.
    void OpenInResearcher(const QString& address);
    // "Spider | 1: a | 2: b | 3: c | 4: d |", for the status bar.
    void SpiderCountsChanged(const QString& text);
    // The content-gap report page is written: show it with its terms (and their suggestions) to pick.
    void ContentGapReady(const QString& page, const QStringList& terms, const QStringList& notes);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Job { None, Spider, Synonyms, ContentGap };

    void SetupCountries();
    int StartCountry();
    void SetupSpiderTab();
    void SetupGrids();
    void SetupGrid(int grid);
    void SyncSelectAll(int grid);
    void SetupReportTab();
    void SetupSynonymsTab();
    void ShowSynonymsSourceTexts();
    void SetupContentGap();
    void OnContentGapFinished();
    void ConnectJobs();
    void OnJobProgress(const QString& text);
    void OnJobCount(int done, int total);
    void OnBusyChanged(bool busy);
    void OnSpiderFinished();
    void OnSynonymsFinished();
    QString SearchFailureText(const std::string& message, bool searchFailed) const;
    void ClearFoundSynonyms();
    void RefreshArticleCommands();
    void ReloadGrids();
    // Hides the rows without a letter or digit while "Hide rows without a letter or digit" is on.
    void ApplyRowFilter(int grid);
    bool RowHidden(int grid, int row) const;
    void ShowSpiderCounts();
    bool AddToThemeLists(const std::function<void(ThemeLists&)>& add);
    std::pair<int, int> HighlightedRange(int grid) const;
    void ReadFoundSelection();
    void ReadCompiledSelection();
    void ShowSynonymLists();
    const Thesaurus* OpenThesaurus();
    std::filesystem::path IgnoreListFile() const;

    std::unique_ptr<Ui::KeywordsPage> ui;
    Dialogs& dialogs_;
    JobRunner& jobs_;
    ThemeListSink& themeLists_;
    AppPaths paths_;
    SearchSource source_;
    SpiderResults results_;
    std::array<ResultGridModel*, kGrids> models_{};
    std::array<QTableView*, kGrids> views_{};
    std::array<QCheckBox*, kGrids> selectAll_{};
    bool selectAllClicking_ = false;
    std::array<QStackedWidget*, kGrids> stacks_{};
    QString spiderCounts_;
    Job activeJob_ = Job::None;
    std::unique_ptr<KeywordSpider> spider_;
    SpiderOutcome spiderOutcome_;
    SynonymsSearch synonymsSearch_;
    SynonymsResult synonymsResult_;
    SynonymsTab synonyms_;
    std::unique_ptr<Thesaurus> thesaurus_;  // opened by the first synonyms run, in the job
    QPushButton* bnContentGap_ = nullptr;
    ContentGapPage contentGap_;
    bool ignoreListNoted_ = false;
    QCheckBox* chkHideMarkRows_ = nullptr;
    QCheckBox* chkCountInsideWords_ = nullptr;  // the content gap has said that no ignore list was saved
};

}  // namespace scribwell
