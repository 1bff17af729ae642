// The main window's Keywords page: embedded and wired to the theme lists and the status bar.
#include "main_form.h"

#include "ui_main_form.h"

#include "ignore_list_window.h"
#include "job_runner.h"
#include "keywords_page.h"
#include "qt_text.h"
#include "theme_list_sink.h"

#include <QListWidget>

namespace scribwell {
namespace {

std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) items.push_back(ToCore(list->item(i)->text()));
    return items;
}

// The theme lists of the main window as the research pages reach them.
class MainFormThemeLists final : public ThemeListSink {
public:
    MainFormThemeLists(TMainForm& form, QListWidget* words, QListWidget* phrases, std::function<bool()> articleOpen)
        : form_(form), words_(words), phrases_(phrases), articleOpen_(std::move(articleOpen)) {}

    bool ArticleOpen() const override { return articleOpen_(); }
    ThemeLists Current() const override { return {Items(words_), Items(phrases_)}; }
    void Append(const ThemeLists& added) override {
        for (const auto& word : added.words) words_->addItem(ToQt(word));
        for (const auto& phrase : added.phrases) phrases_->addItem(ToQt(phrase));
        form_.ArticleChanged = true;
        form_.ShowThemeListCounts();
    }

private:
    TMainForm& form_;
    QListWidget* words_;
    QListWidget* phrases_;
    std::function<bool()> articleOpen_;
};

}  // namespace

void TMainForm::SetupKeywordsPage() {
    jobs_ = std::make_unique<JobRunner>();
    themeListSink_ = std::make_unique<MainFormThemeLists>(*this, ui->lbThemeWords, ui->lbThemePhrases,
                                                          [this] { return ui->AdvOfficePager1->isTabVisible(kEditor); });
    keywordsPage_ = new KeywordsPage(dialogs_, *jobs_, *themeListSink_, paths_, ui->opKeywords);
    keywordsPage_->setObjectName(QStringLiteral("KeywordsPage"));
    ui->keywordsLayout->setContentsMargins(0, 0, 0, 0);
    ui->keywordsLayout->addWidget(keywordsPage_);
    connect(keywordsPage_, &KeywordsPage::SpiderCountsChanged, this, [this](const QString& text) { SetStatusPanel(3, text); });
}

void TMainForm::IgnoreList1Click() {
    if (links_.ignoreList == nullptr) return;
    links_.ignoreList->show();
    links_.ignoreList->raise();
    links_.ignoreList->activateWindow();
}

}  // namespace scribwell
