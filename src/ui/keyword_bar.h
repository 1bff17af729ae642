#pragma once
// The keyword bar beside the editor: the open article's theme word and theme phrase lists with the
// figures of the selected item, the commands that edit the lists, and the Reports panel (Theme
// Report, Check Keywords, Keyword Map, the Theme Checker and the top-ten check).

#include "analysis/theme_lists.h"
#include "app_paths.h"
#include "competitors/top_ten.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace Ui {
class KeywordBar;
}

namespace scribwell {

class AutoDeleteWindow;
class Dialogs;
class JobRunner;
class ListEditorWindow;
class MissingThemeWordsWindow;
class ReportWindow;
class SetupWindow;
class ThemeCheckerWindow;
struct ReportResult;

// The windows the bar opens; set once by start-up after every window exists.
struct KeywordBarLinks {
    ListEditorWindow* listEditor = nullptr;
    ReportWindow* reports = nullptr;
    MissingThemeWordsWindow* missing = nullptr;
    SetupWindow* setup = nullptr;
    ThemeCheckerWindow* themeChecker = nullptr;
    AutoDeleteWindow* autoDelete = nullptr;
    JobRunner* jobs = nullptr;
};

// What the four figure labels show.
struct KeywordFigures {
    QString density;
    QString firstOccurrence;
    QString average;
    QString phraseDensity;
};

class KeywordBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeywordBar)

public:
    // articleText gives the open article's plain text (code page, CR LF lines) as the editor has it now.
    KeywordBar(Dialogs& dialogs, AppPaths paths, std::function<std::string()> articleText, QWidget* parent = nullptr);
    ~KeywordBar() override;

    void SetLinks(const KeywordBarLinks& links);

    // The lists of the open article, items in the program's code page.
    ThemeLists Lists() const;
    std::vector<std::string> ThemeWords() const { return Lists().words; }
    std::vector<std::string> ThemePhrases() const { return Lists().phrases; }
    // Loading an article: the lists as stored, no change to report.
    void LoadLists(const ThemeLists& lists);
    // Every edit of the lists goes through these: the lists are replaced, ListsChanged follows.
    void ReplaceLists(const ThemeLists& lists);
    // Adds each item unless the list holds it already (trimmed, ignoring case); ListsChanged when
    // anything was added. For the research pages' result grids.
    void AddThemeWords(const std::vector<std::string>& words);
    void AddThemePhrases(const std::vector<std::string>& phrases);

    // "Easter Egg" appears once the main window has shown.
    void ShowEasterEgg();
    bool EasterEggShown() const;

    KeywordFigures Figures() const;
    QString ProgressText() const;
    QMenu* PopupMenu() const { return popKeywords_; }

public Q_SLOTS:
    // The editor's document changed (an edit, a load): the next figures read its text afresh. Until
    // then the text read last is used again, so clicking through the lists does not wait for the
    // browser engine each time.
    void ArticleTextChanged();
    // Selecting an item (click or keyboard) shows its figures.
    void SelectThemeWord(int row);
    void SelectThemePhrase(int row);
    void onThemeWordClicked();
    void onThemePhraseClicked();
    void onThemeWordDoubleClicked();
    void onThemePhraseDoubleClicked();
    void onAddEditKeywordsClicked();
    void onAddEditPhrasesClicked();
    void onGenerateThemeWordsClicked();
    void onThemeReportClicked();
    void onCheckKeywordsClicked();
    void onKeywordMapClicked();
    void onEasterEggClicked();
    void onCheckAgainstTopTenClicked();
    void onCancelCheckClicked();
    void ShowSetup();
    // Where the top-ten check searches from now on.
    void SetSearchSource(const SearchSource& source) { source_ = source; }

Q_SIGNALS:
    // The theme lists were edited: the article has changed and the list counts need refreshing.
    void ListsChanged();
    // The top-ten check runs with 10 results and 1500 words per page; the spider keeps those settings.
    void SpiderLimitsChanged(int results, int wordsOnPage);
    // The top-ten check starts over the spider's working files: the spider's progress text goes.
    void SpiderProgressCleared();

private:
    void SetupPopupMenu();
    const std::vector<std::string>& ArticleLinesNow();
    bool ShowReport(const ReportResult& result, bool missingButton);
    void TopTenDone();
    void OnBusyChanged(bool busy);

    std::unique_ptr<Ui::KeywordBar> ui;
    Dialogs& dialogs_;
    AppPaths paths_;
    std::function<std::string()> articleText_;
    std::optional<std::vector<std::string>> articleLines_;
    KeywordBarLinks links_;
    QMenu* popKeywords_ = nullptr;
    QAction* checkThemeWordsAction_ = nullptr;
    TopTenCheck topTen_;
    TopTenResult topTenResult_;
    bool topTenRunning_ = false;
    SearchSource source_;
};

}  // namespace scribwell
