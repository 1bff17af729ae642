#pragma once
// The Researcher page's bookmarks: the folder tree with its five buttons, the bookmarks of the selected
// folder, the current bookmark's fields and the navigator over them.

#include "workspace/bookmark_folders.h"

#include <QWidget>

#include <memory>

class QAction;

namespace Ui {
class BookmarksPanel;
}

namespace scribwell {

class BookmarkFolderModel;
class Dialogs;

class BookmarksPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookmarksPanel)

public:
    // folders: BookmarkFolders; bookmarks: BookmarkedSites, the detail of folders.
    BookmarksPanel(Dialogs& dialogs, Table& folders, Table& bookmarks, QWidget* parent = nullptr);
    ~BookmarksPanel() override;

    // What a writer sees, for the window tests and the tour.
    QStringList FolderPaths() const;  // "Parent/Child", depth first, in the tree's order
    std::optional<FolderId> SelectedFolder() const;
    void SelectFolder(std::optional<FolderId> id);
    // Selects the folder shown under this path, as a click on it does; false when there is none.
    bool SelectFolderAt(const QString& path);
    QStringList BookmarkNames() const;
    void SelectBookmark(int row);
    bool Renaming() const;
    // The in-place editor of a folder name while Renaming().
    QWidget* RenameEditor() const;

public Q_SLOTS:
    void onAddFolderClicked();
    void onAddSubFolderClicked();
    void onEditFolderNameClicked();
    void onDeleteFolderClicked();
    void onMoveUpLevelClicked();
    // A mouse button released over the bookmarks: the current bookmark opens.
    void onBookmarkReleased();
    void onPriorClicked();
    void onNextClicked();
    void onInsertClicked();
    void onDeleteClicked();
    void onPostClicked();
    void onCancelClicked();
    // Typing into the fields, as the writer does.
    void EnterUrl(const QString& text);
    void EnterName(const QString& text);
    void SetExternal(bool external);

Q_SIGNALS:
    // The writer chose a bookmark: open its address, in the desktop's browser when external.
    void BookmarkChosen(const QString& url, bool external);

private:
    void SetupNavigator();
    void ReloadFolders();
    void ShowBookmarks();
    void FolderChanged();
    QString AskFolderName();
    std::vector<FolderId> FolderAndBelow(FolderId id) const;
    std::size_t CountBookmarks(const std::vector<FolderId>& folders, FolderId selected);
    bool ConfirmDelete(FolderId id);
    bool StartEditing();
    void StoreField(const char* field, const QString& text);
    bool Report(const Status& status);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::BookmarksPanel> ui;
    Dialogs& dialogs_;
    Table& folders_;
    Table& bookmarks_;
    BookmarkFolderTree tree_;
    BookmarkFolderModel* model_ = nullptr;
    int foldersListener_ = 0;
    int bookmarksListener_ = 0;
    bool showing_ = false;
    QAction* prior_ = nullptr;
    QAction* next_ = nullptr;
    QAction* insert_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* post_ = nullptr;
    QAction* cancel_ = nullptr;
};

}  // namespace scribwell
