/*
 * Runs the bookmarks side panel: a folder tree over the folders table through BookmarkFolderModel
 * and, for the selected folder, a list of its bookmarks with URL, name and external-browser fields
 * plus a small record navigator. Selecting a folder calls the tree's Select, after which the
 * bookmarks table shows that folder's bookmarks. ShowBookmarks redraws the list, the fields and
 * the navigator's enabled states from the table. The showing_ flag marks redraws and counting done
 * by the panel itself, so list and listener signals do not feed back into the table meanwhile.
 * Releasing the mouse on a bookmark emits BookmarkChosen with its URL and browser choice.
 */
#include "bookmarks_panel.h"

#include "ui_bookmarks_panel.h"

#include "bookmark_folder_model.h"
#include "dialogs.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QToolBar>
#include <functional>

namespace scribwell {
namespace {

QAction* AddTool(QToolBar* bar, const QString& name, const QString& text, const QString& hint) {
    QAction* action = bar->addAction(text);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Pairs a count with the singular or plural word, so 1 bookmark but 0 bookmarks and 14 bookmarks.
QString Counted(std::size_t count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

}  // namespace

// tree_ is built over the same folders table that the listener watches.
BookmarksPanel::BookmarksPanel(Dialogs& dialogs, Table& folders, Table& bookmarks, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::BookmarksPanel>()),
      dialogs_(dialogs),
      folders_(folders),
      bookmarks_(bookmarks),
      tree_(folders) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("AdvToolPanel2"));
    model_ = new BookmarkFolderModel(tree_, this);
    ui->folderTree->setModel(model_);
    ui->splitter->setStretchFactor(0, 3);
    ui->splitter->setStretchFactor(1, 2);
    connect(model_, &BookmarkFolderModel::Failed, this,
            [this](const QString& message) { dialogs_.ShowMessage(message); });
    connect(ui->folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BookmarksPanel::FolderChanged);
    connect(ui->addFolderButton, &QPushButton::clicked, this, &BookmarksPanel::onAddFolderClicked);
    connect(ui->addSubFolderButton, &QPushButton::clicked, this, &BookmarksPanel::onAddSubFolderClicked);
    connect(ui->editFolderButton, &QPushButton::clicked, this, &BookmarksPanel::onEditFolderNameClicked);
    connect(ui->deleteFolderButton, &QPushButton::clicked, this, &BookmarksPanel::onDeleteFolderClicked);
    connect(ui->moveUpButton, &QPushButton::clicked, this, &BookmarksPanel::onMoveUpLevelClicked);
    connect(ui->bookmarkGrid, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_ && row >= 0) Report(bookmarks_.MoveTo(static_cast<std::size_t>(row)));
    });
    // The filter on the list's viewport catches mouse releases, which open a bookmark.
    ui->bookmarkGrid->viewport()->installEventFilter(this);
    connect(ui->urlEdit, &QLineEdit::textEdited, this, &BookmarksPanel::EnterUrl);
    connect(ui->nameEdit, &QLineEdit::textEdited, this, &BookmarksPanel::EnterName);
    connect(ui->externalBrowserBox, &QCheckBox::clicked, this, &BookmarksPanel::SetExternal);
    SetupNavigator();
    // Only an Opened event reloads the tree; the panel's own folder commands reset the model
    // themselves.
    foldersListener_ = folders_.AddListener([this](TableEvent event) {
        if (event == TableEvent::Opened) ReloadFolders();
    });
    // Every bookmarks event redraws the panel, unless the panel is already drawing or counting.
    bookmarksListener_ = bookmarks_.AddListener([this](TableEvent) {
        if (!showing_) ShowBookmarks();
    });
    ReloadFolders();
}

BookmarksPanel::~BookmarksPanel() {
    folders_.RemoveListener(foldersListener_);
    bookmarks_.RemoveListener(bookmarksListener_);
}

void BookmarksPanel::SetupNavigator() {
    QToolBar* bar = ui->navigator;
    bar->setObjectName(QStringLiteral("DBAdvGlowNavigator1"));
    prior_ = AddTool(bar, QStringLiteral("navPrior"), QStringLiteral("\u25c0"), QStringLiteral("Prior record"));
    next_ = AddTool(bar, QStringLiteral("navNext"), QStringLiteral("\u25b6"), QStringLiteral("Next record"));
    insert_ = AddTool(bar, QStringLiteral("navInsert"), QStringLiteral("+"), QStringLiteral("Insert record"));
    delete_ = AddTool(bar, QStringLiteral("navDelete"), QStringLiteral("\u2212"), QStringLiteral("Delete record"));
    post_ = AddTool(bar, QStringLiteral("navPost"), QStringLiteral("\u2713"), QStringLiteral("Post edit"));
    cancel_ = AddTool(bar, QStringLiteral("navCancel"), QStringLiteral("\u2717"), QStringLiteral("Cancel edit"));
    connect(prior_, &QAction::triggered, this, &BookmarksPanel::onPriorClicked);
    connect(next_, &QAction::triggered, this, &BookmarksPanel::onNextClicked);
    connect(insert_, &QAction::triggered, this, &BookmarksPanel::onInsertClicked);
    connect(delete_, &QAction::triggered, this, &BookmarksPanel::onDeleteClicked);
    connect(post_, &QAction::triggered, this, &BookmarksPanel::onPostClicked);
    connect(cancel_, &QAction::triggered, this, &BookmarksPanel::onCancelClicked);
}

bool BookmarksPanel::Report(const Status& status) {
    if (!status) dialogs_.ShowMessage(Q(status.Message()));
    return status.ok();
}

// The folders as stored; the tree then shows the folder that is the table's current row.
void BookmarksPanel::ReloadFolders() {
    // A failed load is reported, but the model is reset either way.
    Report(tree_.Load());
    model_->Reset();
    ui->folderTree->expandAll();
    std::optional<FolderId> current;
    // Only top-level folders are matched against the table's current row id. With no match the
    // first top-level folder is chosen, and with no folders at all the selection is cleared.
    for (FolderId id : tree_.Children(std::nullopt))
        if (folders_.RowId() && tree_.Find(id)->row == *folders_.RowId()) current = id;
    if (!current && !tree_.Children(std::nullopt).empty()) current = tree_.Children(std::nullopt).front();
    SelectFolder(current);
}

std::optional<FolderId> BookmarksPanel::SelectedFolder() const {
    return model_->FolderAt(ui->folderTree->currentIndex());
}

void BookmarksPanel::SelectFolder(std::optional<FolderId> id) {
    const QModelIndex index = id ? model_->IndexOf(*id) : QModelIndex();
    // Setting the index that is already current emits no currentChanged, so FolderChanged is
    // called directly. An invalid index is also followed by a direct call, so the bookmarks are
    // redrawn for no folder.
    if (index == ui->folderTree->currentIndex()) return FolderChanged();
    ui->folderTree->setCurrentIndex(index);
    if (!index.isValid()) FolderChanged();
}

void BookmarksPanel::FolderChanged() {
    // With no folder selected, the tree's Select is not called and only the redraw happens.
    if (const std::optional<FolderId> id = SelectedFolder()) Report(tree_.Select(*id));
    ShowBookmarks();
}

bool BookmarksPanel::SelectFolderAt(const QString& path) {
    QModelIndex at;
    // Walks the path one name per level, taking the first exact match under the previous folder;
    // "News/Local" finds News at the top, then Local under it. Any missing name returns false and
    // leaves the selection unchanged.
    for (const QString& name : path.split(QLatin1Char('/'))) {
        const QModelIndexList found =
            model_->match(model_->index(0, 0, at), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        if (found.isEmpty()) return false;
        at = found.front();
    }
    ui->folderTree->setCurrentIndex(at);
    return true;
}

QStringList BookmarksPanel::FolderPaths() const {
    QStringList paths;
    // Depth first, each folder listed before its sub-folders, with the names joined by '/'.
    std::function<void(const QModelIndex&, const QString&)> walk = [&](const QModelIndex& parent,
                                                                       const QString& prefix) {
        for (int row = 0; row < model_->rowCount(parent); ++row) {
            const QModelIndex index = model_->index(row, 0, parent);
            const QString path = prefix + index.data().toString();
            paths << path;
            walk(index, path + QLatin1Char('/'));
        }
    };
    walk(QModelIndex(), QString());
    return paths;
}

// The bookmarks of the selected folder and the current one's fields.
void BookmarksPanel::ShowBookmarks() {
    showing_ = true;
    // The list fills only when a folder is selected and the bookmarks table is open.
    const bool folder = SelectedFolder().has_value() && bookmarks_.IsOpen();
    std::vector<std::string> names;
    if (folder) Report(bookmarks_.ColumnTexts("Name", names));
    ui->bookmarkGrid->clear();
    for (const std::string& name : names) ui->bookmarkGrid->addItem(Q(name));
    const bool row = folder && bookmarks_.HasRow();
    // While a new row is being inserted, no row of the list is made current.
    const bool inserting = bookmarks_.State() == TableState::Insert;
    if (row && !inserting && bookmarks_.Position())
        ui->bookmarkGrid->setCurrentRow(static_cast<int>(*bookmarks_.Position()));
    // Text is set only when it differs, so a field the user is typing in keeps its cursor.
    const auto show = [row](QLineEdit* edit, const QString& text) {
        if (edit->text() != text) edit->setText(text);
        edit->setEnabled(row);
    };
    show(ui->urlEdit, row ? Q(bookmarks_.Text("URL")) : QString());
    show(ui->nameEdit, row ? Q(bookmarks_.Text("Name")) : QString());
    ui->externalBrowserBox->setChecked(row && bookmarks_.Boolean("ExternalBrowser"));
    ui->externalBrowserBox->setEnabled(row);
    // Post and Cancel are enabled only while the table is inserting or editing; Insert needs only
    // a selected folder.
    const bool editing = inserting || bookmarks_.State() == TableState::Edit;
    prior_->setEnabled(row);
    next_->setEnabled(row);
    delete_->setEnabled(row);
    insert_->setEnabled(folder);
    post_->setEnabled(editing);
    cancel_->setEnabled(editing);
    showing_ = false;
}

QStringList BookmarksPanel::BookmarkNames() const {
    QStringList names;
    for (int row = 0; row < ui->bookmarkGrid->count(); ++row) names << ui->bookmarkGrid->item(row)->text();
    return names;
}

// Going through setCurrentRow moves the bookmarks table as well.
void BookmarksPanel::SelectBookmark(int row) { ui->bookmarkGrid->setCurrentRow(row); }
// A name being edited in place has its editor over the folder.
bool BookmarksPanel::Renaming() const { return RenameEditor() != nullptr; }

QWidget* BookmarksPanel::RenameEditor() const { return ui->folderTree->indexWidget(ui->folderTree->currentIndex()); }

QString BookmarksPanel::AskFolderName() {
    return dialogs_.InputBox(QStringLiteral("What do you want to call the folder?"), QStringLiteral("Folder"),
                             QStringLiteral("Enter A Folder Name"));
}

void BookmarksPanel::onAddFolderClicked() {
    const QString name = AskFolderName();
    FolderId added = 0;
    // The selected folder, or none, is passed to AddFolder; the new folder's id comes back through
    // added and is selected after the redraw.
    if (!Report(tree_.AddFolder(SelectedFolder(), name.toStdString(), &added))) return;
    model_->Reset();
    ui->folderTree->expandAll();
    SelectFolder(added);
}

void BookmarksPanel::onAddSubFolderClicked() {
    const QString name = AskFolderName();
    // Without a selected folder there is no parent, so nothing is added.
    if (!SelectedFolder()) return;
    FolderId added = 0;
    if (!Report(tree_.AddSubFolder(SelectedFolder(), name.toStdString(), &added))) return;
    model_->Reset();
    ui->folderTree->expandAll();
    SelectFolder(added);
}

void BookmarksPanel::onEditFolderNameClicked() {
    // Opens the tree's inline editor; the model's setData does the rename.
    if (SelectedFolder()) ui->folderTree->edit(ui->folderTree->currentIndex());
}

// The folder and every folder below it, the folder first.
std::vector<FolderId> BookmarksPanel::FolderAndBelow(FolderId id) const {
    std::vector<FolderId> folders{id};
    // Breadth first: the vector grows while it is walked, so it is walked by index rather than by
    // iterators that insert would invalidate. A folder with children A and B, and C under A, gives
    // the folder, A, B, C.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::vector<FolderId>& below = tree_.Children(folders[i]);
        folders.insert(folders.end(), below.begin(), below.end());
    }
    return folders;
}

// The bookmarks shown under these folders, counted by showing each folder's in turn; the folder
// given last is selected again.
std::size_t BookmarksPanel::CountBookmarks(const std::vector<FolderId>& folders, FolderId selected) {
    std::size_t count = 0;
    showing_ = true;
    // showing_ stops the bookmarks listener from redrawing at every folder switch; a folder whose
    // Select fails is left out of the count.
    for (FolderId folder : folders)
        if (tree_.Select(folder).ok() && bookmarks_.IsOpen()) count += bookmarks_.Count();
    showing_ = false;
    // The given folder is selected again, and the panel is redrawn once.
    Report(tree_.Select(selected));
    ShowBookmarks();
    return count;
}

// "Delete the folder "News" with 2 sub-folders and 14 bookmarks?"
bool BookmarksPanel::ConfirmDelete(FolderId id) {
    const std::vector<FolderId> folders = FolderAndBelow(id);
    const std::size_t bookmarks = CountBookmarks(folders, id);
    QStringList going;
    // The folder itself is not counted among the sub-folders, and each part is left out when its
    // count is zero, so an empty leaf asks just: Delete the folder "News"?
    if (folders.size() > 1)
        going << Counted(folders.size() - 1, QStringLiteral("sub-folder"), QStringLiteral("sub-folders"));
    if (bookmarks > 0) going << Counted(bookmarks, QStringLiteral("bookmark"), QStringLiteral("bookmarks"));
    QString question = QStringLiteral("Delete the folder \"%1\"").arg(Q(tree_.Find(id)->name));
    if (!going.isEmpty()) question += QStringLiteral(" with ") + going.join(QStringLiteral(" and "));
    return dialogs_.Confirm(question + QLatin1Char('?'));
}

void BookmarksPanel::onDeleteFolderClicked() {
    const std::optional<FolderId> id = SelectedFolder();
    if (!id || !ConfirmDelete(*id)) return;
    // After deleting, the selection moves to the first top-level folder, or is cleared when none
    // are left.
    Report(tree_.Delete(*id));
    model_->Reset();
    ui->folderTree->expandAll();
    std::optional<FolderId> next;
    if (!tree_.Children(std::nullopt).empty()) next = tree_.Children(std::nullopt).front();
    SelectFolder(next);
}

void BookmarksPanel::onMoveUpLevelClicked() {
    const std::optional<FolderId> id = SelectedFolder();
    if (!id) return;
    // The same folder is selected again at its new place.
    Report(tree_.MoveUpALevel(*id));
    model_->Reset();
    ui->folderTree->expandAll();
    SelectFolder(id);
}

void BookmarksPanel::onBookmarkReleased() {
    // Does nothing without a selected folder or a current bookmark.
    if (!SelectedFolder() || !bookmarks_.HasRow()) return;
    Q_EMIT BookmarkChosen(Q(bookmarks_.Text("URL")), bookmarks_.Boolean("ExternalBrowser"));
}

bool BookmarksPanel::eventFilter(QObject* watched, QEvent* event) {
    // The press has made the row under the mouse current; the release opens it.
    if (watched == ui->bookmarkGrid->viewport() && event->type() == QEvent::MouseButtonRelease) onBookmarkReleased();
    return QWidget::eventFilter(watched, event);
}

void BookmarksPanel::onPriorClicked() { Report(bookmarks_.Prior()); }
void BookmarksPanel::onNextClicked() { Report(bookmarks_.Next()); }

void BookmarksPanel::onInsertClicked() {
    if (!SelectedFolder()) return;
    // A new bookmark belongs to the selected folder (the table's link) and opens in the research browser.
    if (Report(bookmarks_.Insert())) Report(bookmarks_.SetBoolean("ExternalBrowser", false));
    // Redrawn directly so the fields and navigator are enabled for the new row before the URL
    // field takes focus.
    ShowBookmarks();
    ui->urlEdit->setFocus();
}

void BookmarksPanel::onDeleteClicked() {
    // Asks for confirmation only when there is a row to delete.
    if (!bookmarks_.HasRow() || !dialogs_.Confirm(QStringLiteral("Delete record?"))) return;
    Report(bookmarks_.Delete());
}

void BookmarksPanel::onPostClicked() { Report(bookmarks_.Post()); }

void BookmarksPanel::onCancelClicked() {
    // Cancel's result is not reported; the redraw shows whatever state the table is left in.
    bookmarks_.Cancel();
    ShowBookmarks();
}

bool BookmarksPanel::StartEditing() {
    if (!SelectedFolder() || !bookmarks_.HasRow()) return false;
    // A table already inserting or editing needs no Edit call; the change goes into the pending
    // row.
    if (bookmarks_.State() != TableState::Browse) return true;
    return Report(bookmarks_.Edit());
}

void BookmarksPanel::StoreField(const char* field, const QString& text) {
    // Each keystroke starts an edit if needed and stores the field, and the redraw keeps Post and
    // Cancel in step.
    if (StartEditing()) Report(bookmarks_.SetText(field, text.toStdString()));
    ShowBookmarks();
}

void BookmarksPanel::EnterUrl(const QString& text) {
    // Updates the box only when the text differs from what it shows, so callers other than the
    // field's own signal can use the same path.
    if (ui->urlEdit->text() != text) ui->urlEdit->setText(text);
    StoreField("URL", text);
}

void BookmarksPanel::EnterName(const QString& text) {
    if (ui->nameEdit->text() != text) ui->nameEdit->setText(text);
    StoreField("Name", text);
}

void BookmarksPanel::SetExternal(bool external) {
    // Same path as StoreField, for the boolean field.
    if (StartEditing()) Report(bookmarks_.SetBoolean("ExternalBrowser", external));
    ShowBookmarks();
}

}  // namespace scribwell
