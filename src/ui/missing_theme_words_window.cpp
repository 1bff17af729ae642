/*
 * Shows the theme words and phrases in two lists, and SetMissing replaces the contents of both. A
 * double click on a row goes through onWordDoubleClicked or onPhraseDoubleClicked into CopyRow,
 * which puts that row's text on the clipboard and removes the row when the delete box is checked.
 * Words and Phrases read back whatever rows are left. The delete box is registered with the
 * settings store under "MissingPhrases", and the window is a separate top-level window that stays
 * on top.
 */
#include "missing_theme_words_window.h"

#include "ui_missing_theme_words_window.h"

#include "qt_text.h"
#include "window_settings.h"

#include <QApplication>
#include <QClipboard>

namespace scribwell {
namespace {

void Fill(QListWidget* list, const std::vector<std::string>& items) {
    // Clears the list first, so each call replaces the list rather than adding to it.
    list->clear();
    for (const std::string& item : items) list->addItem(ToQt(item));
}

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    // Reads rows in display order, so rows removed by double clicks are no longer returned.
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

void CopyRow(QListWidget* list, int row, bool remove) {
    // A row outside the list, such as -1 for an item that is not in it, leaves the clipboard and
    // the list unchanged.
    if (row < 0 || row >= list->count()) return;
    QApplication::clipboard()->setText(list->item(row)->text());
    // takeItem hands the item back unowned, so it is deleted here.
    if (remove) delete list->takeItem(row);
}

}  // namespace

MissingThemeWordsWindow::MissingThemeWordsWindow(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::MissingThemeWordsWindow>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmMissingThemeWords"));
    // The clicked item is turned into its row index before it reaches the slot.
    connect(ui->lbWords, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { onWordDoubleClicked(ui->lbWords->row(item)); });
    connect(ui->lbPhrases, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { onPhraseDoubleClicked(ui->lbPhrases->row(item)); });
    // Only the delete box's checked state is stored.
    settings.Register(this, "MissingPhrases", {StoredChecked(ui->chkDelete)});
}

MissingThemeWordsWindow::~MissingThemeWordsWindow() = default;

void MissingThemeWordsWindow::SetMissing(const std::vector<std::string>& words,
                                         const std::vector<std::string>& phrases) {
    Fill(ui->lbWords, words);
    Fill(ui->lbPhrases, phrases);
}

QStringList MissingThemeWordsWindow::Words() const { return Texts(ui->lbWords); }
QStringList MissingThemeWordsWindow::Phrases() const { return Texts(ui->lbPhrases); }
bool MissingThemeWordsWindow::DeleteOnDoubleClick() const { return ui->chkDelete->isChecked(); }
void MissingThemeWordsWindow::SetDeleteOnDoubleClick(bool on) { ui->chkDelete->setChecked(on); }

void MissingThemeWordsWindow::onWordDoubleClicked(int row) { CopyRow(ui->lbWords, row, ui->chkDelete->isChecked()); }

void MissingThemeWordsWindow::onPhraseDoubleClicked(int row) {
    CopyRow(ui->lbPhrases, row, ui->chkDelete->isChecked());
}

}  // namespace scribwell
