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

// Shown by onAddGapTermsRequested when the report hands over an empty list.
const auto kNoTermsChecked = QStringLiteral("Tick the terms you want to add first.");

// Only n == 1 takes the singular, so Count(1, "theme word", "theme words") gives "1 theme word",
// and Count(0, ...) gives "0 theme words".
QString Count(std::size_t n, const char* one, const char* many) {
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

// "3 of the 4 checked terms were added: 2 theme words and 1 theme phrase."
QString AddedTermsMessage(std::size_t words, std::size_t phrases, std::size_t checked) {
    // When neither list grew, the message says nothing was added instead of "0 of the 4 checked
    // terms were added". A checked count of zero never reaches here, since an empty term list
    // returns earlier.
    if (words + phrases == 0)
        return QStringLiteral("The checked terms are in the theme lists already; nothing was added.");
    // Trace: words 2, phrases 1, checked 4 gives "3 of the 4 checked terms were added: 2 theme
    // words and 1 theme phrase." With a single term added, the verb becomes "was".
    return QStringLiteral("%1 of the %2 %3 added: %4 and %5.")
        .arg(words + phrases)
        .arg(Count(checked, "checked term", "checked terms"))
        .arg(words + phrases == 1 ? QStringLiteral("was") : QStringLiteral("were"))
        .arg(Count(words, "theme word", "theme words"))
        .arg(Count(phrases, "theme phrase", "theme phrases"));
}

}  // namespace

// Below the result grids: the comparison reads the page files the grids came from.
void KeywordsPage::SetupContentGap() {
    // The button is made in code and added as its own row at the end of the results layout, held
    // to the left by the stretch.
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
    // While any job runs (spider, synonyms or an earlier gap), the click does nothing, so
    // contentGap_ and activeJob_ are not replaced mid-run.
    if (jobs_.Busy()) return;
    if (!themeLists_.ArticleOpen()) {
        dialogs_.ShowMessage(kNoArticleMessage);
        return;
    }
    // The ignore list is read before the job starts. A failing status stops the command with its
    // message, while a note alone lets the comparison go on.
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
    // Set before Run so ContentGapRunning() is true for the whole job; OnContentGapFinished sets
    // it back.
    activeJob_ = Job::ContentGap;
    jobs_.Run(
        nullptr, [this, request = std::move(request)] { contentGap_ = WriteContentGapPage(request); },
        [page = QPointer<KeywordsPage>(this)] {
            if (page) page->OnContentGapFinished();
        });
}

void KeywordsPage::OnContentGapFinished() {
    activeJob_ = Job::None;
    // On failure only the status message is shown and ContentGapReady is not emitted.
    if (!contentGap_.outcome.Ok()) {
        dialogs_.ShowMessage(ToQt(contentGap_.outcome.status.Message()));
        return;
    }
    QStringList terms;
    QStringList notes;
    // terms and notes stay parallel: notes[i] is the suggestion text for terms[i].
    for (const GapTerm& term : contentGap_.outcome.gap.terms) {
        terms << ToQt(term.term);
        notes << ToQt(SuggestionText(term.suggestion));
    }
    Q_EMIT ContentGapReady(QString::fromStdString(contentGap_.reportFile.string()), terms, notes);
}

bool KeywordsPage::onAddGapTermsRequested(const QStringList& terms) {
    if (terms.isEmpty()) {
        dialogs_.ShowMessage(kNoTermsChecked);
        return false;
    }
    std::vector<std::string> picked;
    for (const QString& term : terms) picked.push_back(ToCore(term));
    ThemeLists added;
    // The lambda runs inside AddToThemeLists on its working lists. The entries past the old sizes
    // are taken as what AddGapTermsToLists added, and only their counts are used for the message.
    const bool open = AddToThemeLists([&picked, &added](ThemeLists& lists) {
        const ThemeLists before = lists;
        AddGapTermsToLists(picked, lists);
        added.words.assign(lists.words.begin() + static_cast<std::ptrdiff_t>(before.words.size()), lists.words.end());
        added.phrases.assign(lists.phrases.begin() + static_cast<std::ptrdiff_t>(before.phrases.size()),
                             lists.phrases.end());
    });
    // False when no article is open; AddToThemeLists has already shown kNoArticleMessage.
    if (!open) return false;
    // picked.size() is the number of terms handed over, so "3 of the 4" can count terms that were
    // already in the lists.
    dialogs_.ShowMessage(AddedTermsMessage(added.words.size(), added.phrases.size(), picked.size()));
    return true;
}

}  // namespace scribwell
