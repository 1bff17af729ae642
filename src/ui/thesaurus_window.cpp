/*
 * Looks up words in a thesaurus and lets the user pick a synonym to put in place of the word at
 * the editor's caret. ShowForWordAtCaret starts a fresh history in the looked-up combo box; Look
 * Up adds to that history and Previous steps back through it, each time filling the meanings list
 * from meanings_. Choosing a meaning fills the synonyms, and choosing a synonym fills the
 * replacement field. Replace hands word_, the word taken from the caret, together with that field
 * to the editor engine. Open opens the thesaurus files at the first look-up and keeps them.
 */
#include "thesaurus_window.h"

#include "ui_thesaurus_window.h"

#include "dialogs.h"
#include "editor/editor_engine.h"
#include "qt_text.h"

#include <QRegularExpression>
#include <QSignalBlocker>

namespace scribwell {
namespace {

// The thesaurus notes how a synonym relates ("glad (similar term)"); the article takes the word alone.
QString PlainWord(const QString& synonym) {
    // Strips only one trailing parenthesised note with no brackets inside, plus the spaces before
    // it: "glad (similar term)" gives "glad", "a (b) (c)" gives "a (b)"; a word without a note is
    // only trimmed.
    static const QRegularExpression note(QStringLiteral("\\s*\\([^()]*\\)$"));
    return QString(synonym).remove(note).trimmed();
}

}  // namespace

ThesaurusWindow::ThesaurusWindow(Dialogs& dialogs, EditorEngine& engine, std::filesystem::path indexFile,
                                 std::filesystem::path dataFile, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::ThesaurusWindow>()),
      dialogs_(dialogs),
      engine_(engine),
      indexFile_(std::move(indexFile)),
      dataFile_(std::move(dataFile)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("Thesaurus"));
    setModal(true);
    connect(ui->bnLookUp, &QPushButton::clicked, this, &ThesaurusWindow::onLookUpClicked);
    connect(ui->bnPrevious, &QPushButton::clicked, this, &ThesaurusWindow::onPreviousClicked);
    connect(ui->bnReplace, &QPushButton::clicked, this, &ThesaurusWindow::onReplaceClicked);
    connect(ui->bnClose, &QPushButton::clicked, this, &ThesaurusWindow::onCloseClicked);
    connect(ui->cboLookedUp, &QComboBox::activated, this, &ThesaurusWindow::ShowLookedUp);
    connect(ui->lbMeanings, &QListWidget::currentRowChanged, this, &ThesaurusWindow::ShowSynonyms);
    connect(ui->lbSynonyms, &QListWidget::currentRowChanged, this, &ThesaurusWindow::ChooseSynonym);
    connect(ui->lbSynonyms, &QListWidget::itemDoubleClicked, this, &ThesaurusWindow::onSynonymDoubleClicked);
}

ThesaurusWindow::~ThesaurusWindow() = default;

QString ThesaurusWindow::LookedUp() const { return ui->cboLookedUp->currentText(); }

QStringList ThesaurusWindow::LookedUpWords() const {
    QStringList words;
    for (int i = 0; i < ui->cboLookedUp->count(); ++i) words << ui->cboLookedUp->itemText(i);
    return words;
}

QStringList ThesaurusWindow::Meanings() const {
    QStringList meanings;
    for (int i = 0; i < ui->lbMeanings->count(); ++i) meanings << ui->lbMeanings->item(i)->text();
    return meanings;
}

QStringList ThesaurusWindow::Synonyms() const {
    QStringList synonyms;
    for (int i = 0; i < ui->lbSynonyms->count(); ++i) synonyms << ui->lbSynonyms->item(i)->text();
    return synonyms;
}

QString ThesaurusWindow::Replacement() const { return ui->edReplaceWith->text(); }
void ThesaurusWindow::SetReplacement(const QString& text) { ui->edReplaceWith->setText(text); }
void ThesaurusWindow::ChooseMeaning(int row) { ui->lbMeanings->setCurrentRow(row); }

void ThesaurusWindow::ChooseSynonym(int row) {
    if (row < 0 || row >= ui->lbSynonyms->count()) return;
    ui->lbSynonyms->setCurrentRow(row);
    // The replacement field gets the synonym without its note.
    ui->edReplaceWith->setText(PlainWord(ui->lbSynonyms->item(row)->text()));
}

// Opened at the first look-up (its index takes a moment to read), and tried again after a failure.
const Thesaurus* ThesaurusWindow::Open() {
    // A Thesaurus that failed to open is built again at the next call, so files that have become
    // readable since are picked up.
    if (!thesaurus_ || !thesaurus_->IsOpen())
        thesaurus_ = std::make_unique<Thesaurus>(indexFile_.string(), dataFile_.string());
    if (thesaurus_->IsOpen()) return thesaurus_.get();
    dialogs_.ShowMessage(
        QStringLiteral("The thesaurus \"%1\" could not be opened.").arg(QString::fromStdString(dataFile_.string())));
    return nullptr;
}

// The meanings of the word; a message and nothing when the thesaurus does not know it.
std::vector<ThesaurusMeaning> ThesaurusWindow::MeaningsOf(const QString& word) {
    const Thesaurus* thesaurus = Open();
    if (thesaurus == nullptr) return {};
    // The trimmed word is looked up, and the message names the trimmed word too.
    std::vector<ThesaurusMeaning> meanings = thesaurus->Lookup(ToCore(word.trimmed()));
    if (meanings.empty()) dialogs_.ShowMessage(QStringLiteral("No meanings found for \"%1\".").arg(word.trimmed()));
    return meanings;
}

bool ThesaurusWindow::ShowForWordAtCaret() {
    const QString word = engine_.WordAtCaret();
    if (word.isEmpty()) {
        dialogs_.ShowMessage(QStringLiteral("Place the caret on a word to look it up."));
        return false;
    }
    std::vector<ThesaurusMeaning> meanings = MeaningsOf(word);
    if (meanings.empty()) return false;
    // word_ and the history change only after a successful look-up; a failure leaves the dialog as
    // it was.
    word_ = word;
    // Clearing the history leaves the current index at -1, so the truncation in Display removes
    // nothing and the word becomes the only entry.
    ui->cboLookedUp->clear();
    Display(word, std::move(meanings));
    show();
    raise();
    activateWindow();
    return true;
}

// Shows a word just looked up: it becomes the last of the words looked up.
void ThesaurusWindow::Display(const QString& word, std::vector<ThesaurusMeaning> meanings) {
    // Looking up from an earlier word drops the words after it, as going back and on in a browser does.
    for (int i = ui->cboLookedUp->count() - 1; i > ui->cboLookedUp->currentIndex(); --i) ui->cboLookedUp->removeItem(i);
    // With history a, b, c and a current, b and c are dropped and d is appended, giving a, d with
    // d current and Previous enabled.
    ui->cboLookedUp->addItem(word);
    ui->cboLookedUp->setCurrentIndex(ui->cboLookedUp->count() - 1);
    meanings_ = std::move(meanings);
    ui->lbMeanings->clear();
    for (const ThesaurusMeaning& meaning : meanings_) ui->lbMeanings->addItem(ToQt(meaning.definition));
    // Making the first meaning current fills the synonyms through ShowSynonyms.
    ui->lbMeanings->setCurrentRow(0);
    ui->bnPrevious->setEnabled(ui->cboLookedUp->currentIndex() > 0);
}

void ThesaurusWindow::ShowLookedUp(int index) {
    // Previous at the first entry passes -1, so nothing changes.
    if (index < 0 || index >= ui->cboLookedUp->count() || !Open()) return;
    ui->cboLookedUp->setCurrentIndex(index);
    // The word is looked up again instead of keeping its earlier meanings; the entries after index
    // stay until the next Display drops them.
    meanings_ = thesaurus_->Lookup(ToCore(ui->cboLookedUp->itemText(index)));
    ui->lbMeanings->clear();
    for (const ThesaurusMeaning& meaning : meanings_) ui->lbMeanings->addItem(ToQt(meaning.definition));
    ui->lbMeanings->setCurrentRow(0);
    ui->bnPrevious->setEnabled(index > 0);
}

void ThesaurusWindow::ShowSynonyms(int meaning) {
    // Blocks the synonym list's signals, so filling and selecting rows here does not run
    // ChooseSynonym; this method sets the replacement itself.
    const QSignalBlocker blocker(ui->lbSynonyms);
    ui->lbSynonyms->clear();
    // -1, no meaning current, leaves the list empty.
    if (meaning < 0 || static_cast<std::size_t>(meaning) >= meanings_.size()) return;
    for (const std::string& synonym : meanings_[static_cast<std::size_t>(meaning)].synonyms)
        ui->lbSynonyms->addItem(ToQt(synonym));
    // The first synonym that is not the word itself is the one offered.
    for (int row = 0; row < ui->lbSynonyms->count(); ++row) {
        const QString word = PlainWord(ui->lbSynonyms->item(row)->text());
        // Compared with the word in the combo box, ignoring case; when every synonym is that word,
        // none is chosen and the replacement field keeps its text.
        if (word.compare(LookedUp(), Qt::CaseInsensitive) == 0) continue;
        ui->lbSynonyms->setCurrentRow(row);
        ui->edReplaceWith->setText(word);
        return;
    }
}

void ThesaurusWindow::onLookUpClicked() {
    // Looks up whatever the replacement field holds, which after a synonym is chosen is that
    // synonym, so the user can follow a chain of words.
    const QString word = Replacement().trimmed();
    if (word.isEmpty()) return;
    std::vector<ThesaurusMeaning> meanings = MeaningsOf(word);
    if (!meanings.empty()) Display(word, std::move(meanings));
}

void ThesaurusWindow::onPreviousClicked() { ShowLookedUp(ui->cboLookedUp->currentIndex() - 1); }

void ThesaurusWindow::onReplaceClicked() {
    const QString replacement = Replacement().trimmed();
    if (replacement.isEmpty()) return;
    // Replaces word_, the word from the caret, not the last word looked up; on failure the dialog
    // stays open.
    if (!engine_.ReplaceWord(word_, replacement)) {
        dialogs_.ShowMessage(
            QStringLiteral("\"%1\" is no longer where it was in the article, so nothing was replaced.").arg(word_));
        return;
    }
    hide();
}

void ThesaurusWindow::onCloseClicked() { hide(); }

// A double-click acts as Replace with the replacement field as it stands.
void ThesaurusWindow::onSynonymDoubleClicked() { onReplaceClicked(); }

}  // namespace scribwell
