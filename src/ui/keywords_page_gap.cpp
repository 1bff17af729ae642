// The Keywords page: the content gap of the article against the pages of the last run.
#include "keywords_page.h"

#include "ui_keywords_page.h"

#include "base/number_format.h"
#include "dialogs.h"
#include "job_runner.h"
#include "qt_text.h"
#include "research/ignore_list.h"
#include "theme_list_sink.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace scribwell {
namespace {

const auto kNoTermsChecked = QStringLiteral("Tick the terms you want to add first.");

}  // namespace

// Below the result grids: the comparison reads the page files the grids came from.
void KeywordsPage::SetupContentGap() {
    bnContentGap_ = new QPushButton(QStringLiteral("Content Gap"), this);
    bnContentGap_->setObjectName(QStringLiteral("bnContentGap"));
    bnContentGap_->setToolTip(
        QStringLiteral("Compare the article with the pages of the last spider run or top-ten check"));
    auto* row = new QHBoxLayout;
    row->addWidget(bnContentGap_);
    row->addStretch(1);
    ui->spiderResultsLayout->addLayout(row);
    connect(bnContentGap_, &QPushButton::clicked, this, &KeywordsPage::onContentGapClicked);
}

bool KeywordsPage::ContentGapEnabled() const { return bnContentGap_->isEnabled(); }

void KeywordsPage::onContentGapClicked() {
    if (jobs_.Busy()) return;
    if (!themeLists_.ArticleOpen()) {
        dialogs_.ShowMessage(kNoArticleMessage);
        return;
    }
    GapIgnoreList ignore = ReadGapIgnoreList(IgnoreListFile());
    if (!ignore.status) {
        dialogs_.ShowMessage(ToQt(ignore.status.Message()));
        return;
    }
    // A list never saved is said once; the comparison then ignores no words.
    if (!ignore.note.empty() && !ignoreListNoted_) {
        ignoreListNoted_ = true;
        dialogs_.ShowMessage(ToQt(ignore.note));
    }
    ContentGapRequest request{paths_.temp,           themeLists_.ArticleLines(),
                              themeLists_.Current(), std::move(ignore.entries),
                              kDefaultGapTerms,      LocaleDecimalSeparator()};
    activeJob_ = Job::ContentGap;
    jobs_.Run(
        nullptr, [this, request = std::move(request)] { contentGap_ = WriteContentGapPage(request); },
        [page = QPointer<KeywordsPage>(this)] {
            if (page) page->OnContentGapFinished();
        });
}

void KeywordsPage::OnContentGapFinished() {
    activeJob_ = Job::None;
    if (!contentGap_.outcome.Ok()) {
        dialogs_.ShowMessage(ToQt(contentGap_.outcome.status.Message()));
        return;
    }
    QStringList terms;
    QStringList notes;
    for (const GapTerm& term : contentGap_.outcome.gap.terms) {
        terms << ToQt(term.term);
        notes << ToQt(SuggestionText(term.suggestion));
    }
    Q_EMIT ContentGapReady(QString::fromStdString(contentGap_.reportFile.string()), terms, notes);
}

void KeywordsPage::onAddGapTermsRequested(const QStringList& terms) {
    if (terms.isEmpty()) {
        dialogs_.ShowMessage(kNoTermsChecked);
        return;
    }
    std::vector<std::string> picked;
    for (const QString& term : terms) picked.push_back(ToCore(term));
    AddToThemeLists([&picked](ThemeLists& lists) { AddGapTermsToLists(picked, lists); });
}

}  // namespace scribwell
