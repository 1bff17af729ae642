#pragma once
// The research browser's bookmark folders: a tree over the BookmarkFolders table.
//
// Pr_id is a folder's key, Pr_Parent its parent's key (null for a top-level folder) and Pr_Name its name.
// Bookmarks refer to their folder by key, so a folder keeps its key for life; a new folder gets one more
// than the largest key in use.
//
// Folders are listed under their parents in the order they were read, and a folder added or moved in
// this session goes after the others of its new level. A folder whose parent is missing, or whose parents
// lead round in a circle, is shown at the top level so that nothing stored is hidden.

#include "store/table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scribwell {

using FolderId = std::int64_t;

struct BookmarkFolder {
    FolderId id = 0;
    std::optional<FolderId> parent;  // as shown: none at the top level
    std::string name;                // UTF-8
    std::int64_t row = 0;            // the table row
};

class BookmarkFolderTree final {
public:
    explicit BookmarkFolderTree(Table& folders) : folders_(folders) {}

    // Reads every folder again.
    Status Load();

    // The folders inside a parent (none: the top level), in their order.
    const std::vector<FolderId>& Children(std::optional<FolderId> parent) const;
    const BookmarkFolder* Find(FolderId id) const;
    std::size_t Size() const { return byId_.size(); }

    // A new folder at the level of the selected one, after the last folder there; with nothing selected,
    // at the top level. An empty name is stored as a single space.
    Status AddFolder(std::optional<FolderId> selected, std::string_view name, FolderId* added = nullptr);
    // A new folder as the last one inside the selected folder; with nothing selected nothing is added.
    Status AddSubFolder(std::optional<FolderId> selected, std::string_view name, FolderId* added = nullptr);
    Status Rename(FolderId id, std::string_view name);
    // Deletes the folder and every folder below it. Their bookmarks stay in their table.
    Status Delete(FolderId id);
    // The folder goes one level up, after the last folder of that level; a top-level folder stays.
    Status MoveUpALevel(FolderId id);
    // Makes the folder's row the table's current row (its bookmarks follow).
    Status Select(FolderId id);

private:
    Status Insert(std::optional<FolderId> parent, std::string_view name, FolderId* added);
    Status Store(FolderId id, const std::vector<std::pair<std::string_view, FieldValue>>& values);
    bool ReachesTop(FolderId id) const;
    void Arrange();

    Table& folders_;
    std::unordered_map<FolderId, BookmarkFolder> byId_;
    std::vector<FolderId> order_;  // every folder, in the order it is listed under its parent
    std::unordered_map<FolderId, std::vector<FolderId>> children_;
    std::vector<FolderId> top_;
};

}  // namespace scribwell
