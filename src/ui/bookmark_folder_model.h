#pragma once
// The bookmark folder tree as a Qt model: the folders under their parents, renamed in place.

#include "workspace/bookmark_folders.h"

#include <QAbstractItemModel>

namespace scribwell {

class BookmarkFolderModel final : public QAbstractItemModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookmarkFolderModel)

public:
    BookmarkFolderModel(BookmarkFolderTree& tree, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    std::optional<FolderId> FolderAt(const QModelIndex& index) const;
    QModelIndex IndexOf(FolderId id) const;
    // The tree changed through one of its commands: show it again.
    void Reset();

Q_SIGNALS:
    // A rename failed; the message is the store's.
    void Failed(const QString& message);

private:
    std::optional<FolderId> ParentOf(FolderId id) const;

    BookmarkFolderTree& tree_;
};

}  // namespace scribwell
