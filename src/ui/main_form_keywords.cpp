// The main window's Keywords page: embedded and wired to the theme lists and the status bar.
#include "main_form.h"

#include "ui_main_form.h"

#include "analysis/theme_stats.h"
#include "ignore_list_window.h"
#include "job_runner.h"
#include "keyword_bar.h"
#include "keywords_page.h"
#include "qt_text.h"
#include "researcher_page.h"
#include "theme_list_sink.h"

namespace scribwell {
namespace {

// The theme lists of the keyword bar as the research pages reach them; the bar marks the article
// changed and refreshes the counts when an item is added.
class MainFormThemeLists final : public ThemeListSink {
public:
    MainFormThemeLists(KeywordBar& bar, std::function<bool()> articleOpen, std::function<std::string()> articleText)
        : bar_(bar), articleOpen_(std::move(articleOpen)), articleText_(std::move(articleText)) {}

    bool ArticleOpen() const override { return articleOpen_(); }
    ThemeLists Current() const override { return bar_.Lists(); }
    std::vector<std::string> ArticleLines() const override { return scribwell::ArticleLines(articleText_()); }
    void Append(const ThemeLists& added) override {
        bar_.AddThemeWords(added.words);
        bar_.AddThemePhrases(added.phrases);
    }

private:
    KeywordBar& bar_;
    std::function<bool()> articleOpen_;
    std::function<std::string()> articleText_;
};

}  // namespace

void TMainForm::SetupKeywordsPage() {
    jobs_ = std::make_unique<JobRunner>();
    themeListSink_ = std::make_unique<MainFormThemeLists>(
        *keywordBar_, [this] { return ui->AdvOfficePager1->isTabVisible(kEditor); },
        [this] { return engine_->BodyText(); });
    keywordsPage_ = new KeywordsPage(dialogs_, *jobs_, *themeListSink_, paths_, ui->opKeywords);
    keywordsPage_->setObjectName(QStringLiteral("KeywordsPage"));
    ui->keywordsLayout->setContentsMargins(0, 0, 0, 0);
    ui->keywordsLayout->addWidget(keywordsPage_);
    // The top-ten check leaves the spider set to the pages and page words it used.
    connect(keywordBar_, &KeywordBar::SpiderLimitsChanged, keywordsPage_, [this](int results, int wordsOnPage) {
        keywordsPage_->SetTopResults(results);
        keywordsPage_->SetPageWords(wordsOnPage);
    });
    connect(keywordBar_, &KeywordBar::SpiderProgressCleared, keywordsPage_, &KeywordsPage::ClearProgressText);
    connect(keywordsPage_, &KeywordsPage::OpenInResearcher, this, [this](const QString& address) {
        // The address goes in first, so showing the page does not open the home page over it.
        researcher_->OpenInBrowser(address);
        ui->AdvOfficePager1->setCurrentIndex(kResearcher);
    });
    connect(keywordsPage_, &KeywordsPage::SpiderCountsChanged, this,
            [this](const QString& text) { SetStatusPanel(3, text); });
}

void TMainForm::IgnoreList1Click() {
    if (links_.ignoreList == nullptr) return;
    links_.ignoreList->show();
    links_.ignoreList->raise();
    links_.ignoreList->activateWindow();
}

}  // namespace scribwell
