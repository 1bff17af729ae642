// The Keywords page: the result grids, their commands and the external reports.
#include "keywords_page.h"

#include "ui_keywords_page.h"

#include "analysis/theme_lists.h"
#include "dialogs.h"
#include "qt_text.h"
#include "result_grid_model.h"
#include "theme_list_sink.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>

#include <algorithm>

namespace scribwell {
namespace {

// Indexed by grid number, 0 to 3, giving each grid's context-menu action caption.
const std::array<const char*, 4> kAddMenuCaptions = {
    "Add Selected Word to Theme Word List", "Add Selected 2-Word Phrase to Theme Phrase List",
    "Add Selected 3-Word Phrase to Theme Phrase List", "Add Selected 4-Word Phrase to Theme Phrase List"};

}  // namespace

void KeywordsPage::SetupGrids() {
    // Each array is filled in grid order, 0 for theme words and 1 to 3 for the phrase grids.
    // SetupGrid reads views_, so these assignments must come before the loop below.
    views_ = {ui->asg1, ui->asg2, ui->asg3, ui->asg4};
    selectAll_ = {ui->CheckBox5, ui->CheckBox6, ui->CheckBox7, ui->CheckBox8};
    stacks_ = {ui->stack1, ui->stack2, ui->stack3, ui->stack4};
    for (int grid = 0; grid < kGrids; ++grid) SetupGrid(grid);
    QPushButton* adds[] = {ui->addSelected1Button, ui->addSelected2Button, ui->addSelected3Button,
                           ui->addSelected4Button};
    QPushButton* inverts[] = {ui->invertSelection1Button, ui->invertSelection2Button, ui->invertSelection3Button,
                              ui->invertSelection4Button};
    for (int grid = 0; grid < kGrids; ++grid) {
        // Each lambda captures its own grid number by value, so one slot serves all four buttons.
        connect(adds[grid], &QPushButton::clicked, this, [this, grid] { onAddSelectedClicked(grid); });
        connect(inverts[grid], &QPushButton::clicked, this, [this, grid] { onInvertSelectionClicked(grid); });
        // The box acts when the mouse button is released on it, with the state the click left.
        connect(selectAll_[static_cast<std::size_t>(grid)], &QCheckBox::clicked, this,
                [this, grid](bool on) { onSelectAllClicked(grid, on); });
    }
    // The menu is parented to the ignore-list button. InstantPopup below makes a click open it at
    // once, with the tooltips made visible.
    auto* ignoreMenu = new QMenu(ui->bnIgnoreList);
    QAction* highlighted = ignoreMenu->addAction(QStringLiteral("Add HIGHLIGHTED word to Ignore List"), this,
                                                 &KeywordsPage::onAddHighlightedToIgnoreListClicked);
    highlighted->setToolTip(QStringLiteral(
        "Adds the currently selected item to the ignore list, and removes it from the theme words list"));
    ignoreMenu->addAction(QStringLiteral("Add Checked Words to Ignore List"), this,
                          &KeywordsPage::onAddCheckedToIgnoreListClicked);
    QAction* clean =
        ignoreMenu->addAction(QStringLiteral("Clean Phrase Lists"), this, &KeywordsPage::onCleanPhraseListsClicked);
    clean->setToolTip(
        QStringLiteral("After adding new words to the ignore list, this will clean 2, 3 && 4 word phrase lists"));
    ignoreMenu->setToolTipsVisible(true);
    ui->bnIgnoreList->setMenu(ignoreMenu);
    ui->bnIgnoreList->setPopupMode(QToolButton::InstantPopup);
    // Pages in scripts the code page cannot hold leave rows of question marks; they are kept, not shown.
    chkHideMarkRows_ = new QCheckBox(QStringLiteral("Hide rows without a letter or digit"), this);
    chkHideMarkRows_->setObjectName(QStringLiteral("chkHideMarkRows"));
    chkHideMarkRows_->setToolTip(
        QStringLiteral("Rows such as \"??\" or \":\" come from text that could not be read; they stay in the "
                       "result files"));
    // On by default, and inserted at index 0 so the box sits above the grids in the results
    // layout.
    chkHideMarkRows_->setChecked(true);
    ui->spiderResultsLayout->insertWidget(0, chkHideMarkRows_);
    // Toggling the box refilters all four grids; the rows themselves in results_ are never removed
    // by it.
    connect(chkHideMarkRows_, &QCheckBox::toggled, this, [this] {
        for (int grid = 0; grid < kGrids; ++grid) ApplyRowFilter(grid);
    });
}

// The hidden state lives in the view, not in the result rows. Invert, Select All and SyncSelectAll
// therefore depend on ApplyRowFilter having run after the last reload.
bool KeywordsPage::RowHidden(int grid, int row) const {
    return views_.at(static_cast<std::size_t>(grid))->isRowHidden(row);
}

void KeywordsPage::ApplyRowFilter(int grid) {
    QTableView* view = views_.at(static_cast<std::size_t>(grid));
    const std::vector<ResultRow>& rows = results_.grids.at(static_cast<std::size_t>(grid)).rows;
    const bool hide = chkHideMarkRows_->isChecked();
    for (std::size_t row = 0; row < rows.size(); ++row)
        view->setRowHidden(static_cast<int>(row), hide && !HasLetterOrDigit(rows[row].phrase));
}

// A grid of 20,000 rows loads and scrolls at once: fixed row heights, no sizing to contents.
void KeywordsPage::SetupGrid(int grid) {
    QTableView* view = views_[static_cast<std::size_t>(grid)];
    // The model is given this grid's entry in results_ and parented to the page; models_ keeps it
    // for the commands.
    auto* model = new ResultGridModel(results_.grids[static_cast<std::size_t>(grid)], this);
    models_[static_cast<std::size_t>(grid)] = model;
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height of the font height plus 6 pixels; a font 16 pixels high gives rows of 22.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    view->horizontalHeader()->setStretchLastSection(true);
    // Column 0 is held at 64 pixels, column 1 starts at 300, and the last column stretches to fill
    // the view.
    view->setColumnWidth(0, 64);
    view->setColumnWidth(1, 300);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double-click adds the row to a theme list; F2 or typing edits the cell.
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view->setWordWrap(false);
    view->setShowGrid(true);
    connect(view, &QTableView::doubleClicked, this, [this, grid] { onAddSelectedClicked(grid); });
    auto* add = new QAction(QString::fromLatin1(kAddMenuCaptions[static_cast<std::size_t>(grid)]), view);
    connect(add, &QAction::triggered, this, [this, grid] { onAddSelectedClicked(grid); });
    view->addAction(add);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Qt::WidgetShortcut limits Delete to the grid that has focus, so a key press removes rows
    // only from that grid.
    auto* remove = new QShortcut(QKeySequence::Delete, view, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this, grid] { onDeleteRowsPressed(grid); });
    // "Select All" shows ticked only while every row is: whatever else changes the boxes brings it
    // along; only its own click leaves it as the writer set it.
    const auto sync = [this, grid] {
        if (!selectAllClicking_) SyncSelectAll(grid);
    };
    connect(model, &QAbstractItemModel::modelReset, this, sync);
    connect(model, &QAbstractItemModel::dataChanged, this, sync);
    connect(model, &QAbstractItemModel::rowsRemoved, this, sync);
    // Only the theme-word grid ties its ticks to the highlight.
    if (grid == 0) {
        // Ticking a theme word also highlights its row; clearing the box takes the highlight away.
        connect(model, &ResultGridModel::CheckToggled, this, [view, model](int row, bool checked) {
            const auto flags =
                QItemSelectionModel::Rows | (checked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
            // Selecting column 0 with the Rows flag marks or clears the whole row.
            view->selectionModel()->select(model->index(row, 0), flags);
        });
    }
}

void KeywordsPage::ReloadGrids() {
    for (std::size_t grid = 0; grid < kGrids; ++grid) {
        // Each model reloads from results_, then the filter is reapplied for the new rows. A grid
        // whose shown flag is false switches its stack to page 1 in place of the grid.
        models_[grid]->Reload();
        ApplyRowFilter(static_cast<int>(grid));
        stacks_[grid]->setCurrentIndex(results_.grids[grid].shown ? 0 : 1);
    }
}

bool KeywordsPage::GridShown(int grid) const { return stacks_.at(static_cast<std::size_t>(grid))->currentIndex() == 0; }

// Switches to the first keyword tab, then to the second spider sub-tab, then to the results tab
// whose number is tab, which is the grid number.
void KeywordsPage::ShowResultsTab(int tab) {
    ui->opKeywordTabs->setCurrentIndex(0);
    ui->opSpiderTabs->setCurrentIndex(1);
    ui->opResults->setCurrentIndex(tab);
}

void KeywordsPage::SetChecked(int grid, int row, bool checked) {
    ResultGridModel* model = models_.at(static_cast<std::size_t>(grid));
    // Column 1 carries the check state. Going through setData lets the model emit dataChanged, so
    // Select All is resynced.
    model->setData(model->index(row, 1), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void KeywordsPage::HighlightRows(int grid, int first, int last) {
    QTableView* view = views_.at(static_cast<std::size_t>(grid));
    ResultGridModel* model = models_.at(static_cast<std::size_t>(grid));
    // The current cell moves to the first row. The selection then replaces any previous one with
    // rows first to last across columns 0 and 1.
    view->setCurrentIndex(model->index(first, 1));
    view->selectionModel()->select(QItemSelection(model->index(first, 0), model->index(last, 1)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void KeywordsPage::EditPhrase(int grid, int row, const QString& text) {
    ResultGridModel* model = models_.at(static_cast<std::size_t>(grid));
    model->setData(model->index(row, 1), text, Qt::EditRole);
}

// The first and last highlighted rows; (-1, -1) when none is.
std::pair<int, int> KeywordsPage::HighlightedRange(int grid) const {
    // selectedRows lists only whole selected rows, in no promised order, hence minmax. Rows 7, 3
    // and 5 give (3, 7); unselected rows between them fall inside the range.
    const QModelIndexList rows = views_.at(static_cast<std::size_t>(grid))->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {-1, -1};
    const auto [low, high] = std::minmax_element(
        rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return {low->row(), high->row()};
}

// --- Commands ------------------------------------------------------------------------------------

bool KeywordsPage::AddToThemeLists(const std::function<void(ThemeLists&)>& add) {
    if (!themeLists_.ArticleOpen()) {
        dialogs_.ShowMessage(kNoArticleMessage);
        return false;
    }
    // The callback works on a copy of the current lists. Only the entries past the old sizes are
    // sent to Append, so the sink receives just the new words and phrases.
    ThemeLists lists = themeLists_.Current();
    const std::size_t words = lists.words.size();
    const std::size_t phrases = lists.phrases.size();
    add(lists);
    ThemeLists added;
    added.words.assign(lists.words.begin() + static_cast<std::ptrdiff_t>(words), lists.words.end());
    added.phrases.assign(lists.phrases.begin() + static_cast<std::ptrdiff_t>(phrases), lists.phrases.end());
    themeLists_.Append(added);
    return true;
}

void KeywordsPage::onAddSelectedClicked(int grid) {
    const auto [first, last] = HighlightedRange(grid);
    // With nothing highlighted the command does nothing.
    if (first < 0) return;
    const ResultGrid& rows = results_.grids.at(static_cast<std::size_t>(grid));
    // One entry is built from the highlighted rows first to last. Grid 0 adds it to the theme
    // words, and any other grid adds it to the phrases.
    const std::string entry = HighlightedEntry(rows, static_cast<std::size_t>(first), static_cast<std::size_t>(last));
    AddToThemeLists(
        [grid, &entry](ThemeLists& lists) { AddThemeItem(grid == 0 ? lists.words : lists.phrases, entry); });
}

// Invert Selection and Select All tick only the rows the grid shows.
void KeywordsPage::onInvertSelectionClicked(int grid) {
    // Only shown rows flip; hidden rows keep their ticks. The reload is not guarded by
    // selectAllClicking_, so Select All follows the new ticks.
    std::vector<ResultRow>& rows = results_.grids.at(static_cast<std::size_t>(grid)).rows;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (!RowHidden(grid, static_cast<int>(row))) rows[row].checked = !rows[row].checked;
    models_.at(static_cast<std::size_t>(grid))->Reload();
    ApplyRowFilter(grid);
}

void KeywordsPage::onSelectAllClicked(int grid, bool boxOn) {
    if (!boxOn) return;  // switching the box off leaves the ticks as they are
    std::vector<ResultRow>& rows = results_.grids.at(static_cast<std::size_t>(grid)).rows;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (!RowHidden(grid, static_cast<int>(row))) rows[row].checked = true;
    // The flag keeps the modelReset sync from overruling the writer's click. For example, in a
    // grid whose rows are all hidden, SyncSelectAll would untick the box just ticked.
    selectAllClicking_ = true;
    models_.at(static_cast<std::size_t>(grid))->Reload();
    selectAllClicking_ = false;
    ApplyRowFilter(grid);
}

// Ticked while every row the grid shows is ticked.
void KeywordsPage::SyncSelectAll(int grid) {
    // The box is ticked only when at least one row is shown and every shown row is ticked. An
    // empty or fully hidden grid gives an unticked box, and 3 shown rows with 2 ticked give an
    // unticked box too.
    const auto& rows = results_.grids.at(static_cast<std::size_t>(grid)).rows;
    bool any = false;
    bool all = true;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (RowHidden(grid, static_cast<int>(row))) continue;
        any = true;
        all = all && rows[row].checked;
    }
    selectAll_.at(static_cast<std::size_t>(grid))->setChecked(any && all);
}

void KeywordsPage::onDeleteRowsPressed(int grid) {
    // The highlighted rows go to the model for removal; then the filter is reapplied and the
    // status-bar counts are refreshed.
    std::vector<int> rows;
    for (const QModelIndex& index : views_.at(static_cast<std::size_t>(grid))->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty()) return;
    models_.at(static_cast<std::size_t>(grid))->RemoveRows(std::move(rows));
    ApplyRowFilter(grid);
    ShowSpiderCounts();
}

void KeywordsPage::onAddHighlightedToIgnoreListClicked() {
    const auto [first, last] = HighlightedRange(0);
    if (first < 0) return;
    // The current row is clamped into the highlighted range: current 2 with range 5 to 9 passes 5.
    // With no current cell, row() is -1 and also clamps to first.
    const int current = std::clamp(ui->asg1->currentIndex().row(), first, last);
    const Status status =
        AddHighlightedToIgnoreList(IgnoreListFile(), results_.Words(), static_cast<std::size_t>(first),
                                   static_cast<std::size_t>(last), static_cast<std::size_t>(current));
    if (!status) dialogs_.ShowMessage(ToQt(status.Message()));
    // These commands change rows in results_, so every grid is reloaded and the counts refreshed,
    // whether or not the status failed.
    ReloadGrids();
    ShowSpiderCounts();
}

void KeywordsPage::onAddCheckedToIgnoreListClicked() {
    const Status status = AddCheckedToIgnoreList(IgnoreListFile(), results_);
    if (!status) dialogs_.ShowMessage(ToQt(status.Message()));
    ReloadGrids();
    ShowSpiderCounts();
}

void KeywordsPage::onCleanPhraseListsClicked() {
    const Status status = CleanPhraseLists(IgnoreListFile(), results_);
    if (!status) dialogs_.ShowMessage(ToQt(status.Message()));
    ReloadGrids();
    ShowSpiderCounts();
}

void KeywordsPage::onAddToThemeListClicked() {
    // The section boxes of the report tab decide which grids' ticked rows AddCheckedToThemeLists
    // takes.
    const ResultSections sections = ReportChoices().sections;
    AddToThemeLists([this, &sections](ThemeLists& lists) {
        AddCheckedToThemeLists(results_, sections, lists.words, lists.phrases);
    });
}

// --- Reports -------------------------------------------------------------------------------------

void KeywordsPage::SetupReportTab() {
    connect(ui->bnAddToThemeList, &QPushButton::clicked, this, &KeywordsPage::onAddToThemeListClicked);
    connect(ui->chooseOutputFolderButton, &QPushButton::clicked, this, &KeywordsPage::onChooseOutputFolderClicked);
    connect(ui->createReportButton, &QPushButton::clicked, this, &KeywordsPage::onCreateReportClicked);
}

ReportOptions KeywordsPage::ReportChoices() const {
    ReportOptions options;
    // The order is words, then 2-, 3- and 4-word phrases (chk1, CheckBox1 to CheckBox3), the same
    // mapping SetReportChoices writes back.
    options.sections = {ui->chk1->isChecked(), ui->CheckBox1->isChecked(), ui->CheckBox2->isChecked(),
                        ui->CheckBox3->isChecked()};
    // The comma separator is chosen whenever rbNewLine is not checked.
    options.separator = ui->rbNewLine->isChecked() ? ReportSeparator::kNewLine : ReportSeparator::kComma;
    options.includeCounts = ui->chkIncludeCounts->isChecked();
    return options;
}

ReportKind KeywordsPage::ReportForm() const {
    // With neither HTML nor clipboard chosen, the form is a text file.
    if (ui->rbHtmlReport->isChecked()) return ReportKind::kHtml;
    if (ui->rbClipboard->isChecked()) return ReportKind::kClipboard;
    return ReportKind::kTextFile;
}

void KeywordsPage::SetReportChoices(const ReportOptions& options, ReportKind kind) {
    ui->chk1->setChecked(options.sections.words);
    ui->CheckBox1->setChecked(options.sections.twoWords);
    ui->CheckBox2->setChecked(options.sections.threeWords);
    ui->CheckBox3->setChecked(options.sections.fourWords);
    (options.separator == ReportSeparator::kNewLine ? ui->rbNewLine : ui->rbComma)->setChecked(true);
    ui->chkIncludeCounts->setChecked(options.includeCounts);
    // kind's underlying value indexes this array in the order text file, HTML, clipboard.
    QRadioButton* forms[] = {ui->rbTextFile, ui->rbHtmlReport, ui->rbClipboard};
    forms[static_cast<int>(kind)]->setChecked(true);
}

bool KeywordsPage::AddToThemeListEnabled() const { return ui->bnAddToThemeList->isEnabled(); }

void KeywordsPage::onChooseOutputFolderClicked() {
    // A cancelled dialog returns no folder and leaves the field as it was.
    if (auto folder = dialogs_.FolderName(ui->edOutput->text())) ui->edOutput->setText(*folder);
}

void KeywordsPage::onCreateReportClicked() {
    const std::filesystem::path folder(ui->edOutput->text().toStdString());
    // The report takes the output folder and the root phrase as they stand in their fields.
    const ReportOutcome outcome =
        CreateReport(results_, ReportChoices(), ReportForm(), folder, ToCore(ui->edRootPhrase->text()));
    // The clipboard is set only for a successful clipboard report; the outcome's message is shown
    // in every case.
    if (outcome.ok && ReportForm() == ReportKind::kClipboard)
        QGuiApplication::clipboard()->setText(ToQt(outcome.clipboardText));
    dialogs_.ShowMessage(ToQt(outcome.message));
}

}  // namespace scribwell
