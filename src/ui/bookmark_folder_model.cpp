/*
 * Presents a BookmarkFolderTree as a one-column Qt tree model whose indexes carry the folder id as
 * their internal id, so any index maps back to its folder. Rows follow the order of each parent's
 * Children list, and parent and IndexOf find positions by searching those lists. Renames go
 * straight to the tree, and Reset redraws the views after the tree is changed by other commands.
 */
#include "bookmark_folder_model.h"

#include <algorithm>

namespace scribwell {

BookmarkFolderModel::BookmarkFolderModel(BookmarkFolderTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

std::optional<FolderId> BookmarkFolderModel::FolderAt(const QModelIndex& index) const {
    if (!index.isValid()) return std::nullopt;
    // The internal id is the folder id set by index and IndexOf; an invalid index stands for the
    // top level.
    return static_cast<FolderId>(index.internalId());
}

std::optional<FolderId> BookmarkFolderModel::ParentOf(FolderId id) const {
    // A folder in the top list has no parent, whatever its parent field holds; an unknown id also
    // gives none.
    const std::vector<FolderId>& top = tree_.Children(std::nullopt);
    if (std::find(top.begin(), top.end(), id) != top.end()) return std::nullopt;
    const BookmarkFolder* folder = tree_.Find(id);
    return folder != nullptr ? folder->parent : std::nullopt;
}

QModelIndex BookmarkFolderModel::index(int row, int column, const QModelIndex& parent) const {
    const std::vector<FolderId>& children = tree_.Children(FolderAt(parent));
    // Only column 0 exists; a row outside the parent's children gives an invalid index.
    if (row < 0 || column != 0 || static_cast<std::size_t>(row) >= children.size()) return {};
    return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex BookmarkFolderModel::IndexOf(FolderId id) const {
    if (tree_.Find(id) == nullptr) return {};
    // The row is the folder's place among its siblings; a folder missing from its parent's list
    // gives an invalid index.
    const std::vector<FolderId>& siblings = tree_.Children(ParentOf(id));
    const auto at = std::find(siblings.begin(), siblings.end(), id);
    if (at == siblings.end()) return {};
    return createIndex(static_cast<int>(at - siblings.begin()), 0, static_cast<quintptr>(id));
}

QModelIndex BookmarkFolderModel::parent(const QModelIndex& child) const {
    const std::optional<FolderId> id = FolderAt(child);
    if (!id) return {};
    const std::optional<FolderId> parent = ParentOf(*id);
    return parent ? IndexOf(*parent) : QModelIndex();
}

int BookmarkFolderModel::rowCount(const QModelIndex& parent) const {
    // Only column-0 items have children.
    if (parent.isValid() && parent.column() != 0) return 0;
    return static_cast<int>(tree_.Children(FolderAt(parent)).size());
}

int BookmarkFolderModel::columnCount(const QModelIndex&) const { return 1; }

QVariant BookmarkFolderModel::data(const QModelIndex& index, int role) const {
    const std::optional<FolderId> id = FolderAt(index);
    const BookmarkFolder* folder = id ? tree_.Find(*id) : nullptr;
    // The display and edit roles both return the name.
    if (folder == nullptr || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(folder->name);
}

Qt::ItemFlags BookmarkFolderModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool BookmarkFolderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const std::optional<FolderId> id = FolderAt(index);
    if (!id || role != Qt::EditRole) return false;
    // The tree does the rename; on failure its message goes out through Failed, and no dataChanged
    // is sent.
    const Status renamed = tree_.Rename(*id, value.toString().toStdString());
    if (!renamed) {
        Q_EMIT Failed(QString::fromStdString(renamed.Message()));
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

void BookmarkFolderModel::Reset() {
    // An empty reset pair: the model keeps no cache, so the views simply ask the tree again.
    beginResetModel();
    endResetModel();
}

}  // namespace scribwell
