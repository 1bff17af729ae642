/*
 * Keeps an in-memory tree of bookmark folders in step with the folder table. Load reads the key,
 * parent and name columns into byId_ and order_, then Arrange rebuilds children_ and top_ from
 * them. Each change writes the table first, and only after that succeeds updates byId_ and order_
 * and calls Arrange again. A change reaches its row through the row id kept in each folder,
 * locating it before editing or deleting. Children returns references into children_ and top_,
 * which each Arrange rebuilds.
 */
#include "workspace/bookmark_folders.h"

#include "store/field_value.h"

#include <algorithm>

namespace scribwell {
namespace {

constexpr std::string_view kId = "Pr_id";
constexpr std::string_view kParent = "Pr_Parent";
constexpr std::string_view kName = "Pr_Name";

// No parent is stored as a null field, which Load reads back as a folder without a parent.
FieldValue ParentValue(std::optional<FolderId> parent) {
    return parent ? FieldValue(*parent) : FieldValue(std::monostate{});
}

// An empty name becomes one space: "" is stored as " ", and any other name as given.
std::string StoredName(std::string_view name) { return name.empty() ? std::string(" ") : std::string(name); }

}  // namespace

Status BookmarkFolderTree::Load() {
    std::vector<FieldValue> ids;
    std::vector<FieldValue> parents;
    std::vector<FieldValue> names;
    SCRIBWELL_TRY(folders_.ColumnValues(kId, ids));
    SCRIBWELL_TRY(folders_.ColumnValues(kParent, parents));
    SCRIBWELL_TRY(folders_.ColumnValues(kName, names));
    byId_.clear();
    order_.clear();
    // The three columns are indexed in step with RowIds, so entry i of each belongs to row i.
    const std::vector<std::int64_t>& rows = folders_.RowIds();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        BookmarkFolder folder;
        folder.id = ValueInteger(ids[i]);
        // A null parent leaves parent empty; any other value is taken as a key even if no folder
        // has it, and Arrange then shows the folder at the top.
        if (!std::holds_alternative<std::monostate>(parents[i])) folder.parent = ValueInteger(parents[i]);
        folder.name = ValueText(names[i], FieldType::String);
        folder.row = rows[i];
        // Two rows with one key: the first one read is the folder, as a look-up by key finds it.
        if (byId_.emplace(folder.id, folder).second) order_.push_back(folder.id);
    }
    Arrange();
    return Status::Ok();
}

const std::vector<FolderId>& BookmarkFolderTree::Children(std::optional<FolderId> parent) const {
    // A static empty list lets an unknown or childless parent be answered by reference.
    static const std::vector<FolderId> kNone;
    if (!parent) return top_;
    const auto found = children_.find(*parent);
    return found != children_.end() ? found->second : kNone;
}

const BookmarkFolder* BookmarkFolderTree::Find(FolderId id) const {
    const auto found = byId_.find(id);
    return found != byId_.end() ? &found->second : nullptr;
}

// Whether following the stored parents from this folder ends at the top level (or at a parent that
// does not exist) rather than going round in a circle.
bool BookmarkFolderTree::ReachesTop(FolderId id) const {
    std::optional<FolderId> at = id;
    // At most one step more than there are folders: a longer chain must repeat a key. E.g. A to B
    // to A, with two folders, does three look-ups and returns false.
    for (std::size_t steps = 0; steps <= byId_.size(); ++steps) {
        const auto found = byId_.find(*at);
        if (found == byId_.end() || !found->second.parent) return true;
        at = found->second.parent;
    }
    return false;
}

void BookmarkFolderTree::Arrange() {
    children_.clear();
    top_.clear();
    for (FolderId id : order_) {
        const BookmarkFolder& folder = byId_.at(id);
        // A folder nests only under a different, existing parent whose own chain reaches the top.
        // A self-parent, a missing parent or a parent in a circle puts it on top. Walking order_
        // keeps each level in reading order.
        const bool nested =
            folder.parent && *folder.parent != id && byId_.count(*folder.parent) > 0 && ReachesTop(*folder.parent);
        if (nested)
            children_[*folder.parent].push_back(id);
        else
            top_.push_back(id);
    }
}

Status BookmarkFolderTree::Insert(std::optional<FolderId> parent, std::string_view name, FolderId* added) {
    FolderId id = 1;
    // The new key is the largest key plus one, at least 1: keys 3 and 7 give 8, and an empty tree
    // gives 1.
    for (const auto& [key, folder] : byId_) id = std::max(id, key + 1);
    SCRIBWELL_TRY(folders_.Insert());
    Status stored = folders_.SetInteger(kId, id);
    if (stored) stored = folders_.SetValue(kParent, ParentValue(parent));
    if (stored) stored = folders_.SetText(kName, StoredName(name));
    if (stored) stored = folders_.Post();
    // Any failing step after Insert cancels it, so neither the table nor the tree gets the folder.
    if (!stored) {
        folders_.Cancel();
        return stored;
    }
    // The name is read back from the table rather than taken from the argument; a missing row id
    // is kept as 0.
    BookmarkFolder folder{id, parent, folders_.Text(kName), folders_.RowId().value_or(0)};
    byId_.emplace(id, std::move(folder));
    order_.push_back(id);
    Arrange();
    if (added != nullptr) *added = id;
    return Status::Ok();
}

Status BookmarkFolderTree::AddFolder(std::optional<FolderId> selected, std::string_view name, FolderId* added) {
    const BookmarkFolder* at = selected ? Find(*selected) : nullptr;
    // A folder shown on top counts as not nested even when its stored parent is missing or
    // circular, so its new sibling also goes on top.
    const bool nested = at != nullptr && std::find(top_.begin(), top_.end(), at->id) == top_.end();
    return Insert(nested ? at->parent : std::nullopt, name, added);
}

Status BookmarkFolderTree::AddSubFolder(std::optional<FolderId> selected, std::string_view name, FolderId* added) {
    // An unknown or absent selection adds nothing, reports success and leaves added unset.
    if (!selected || Find(*selected) == nullptr) return Status::Ok();
    return Insert(*selected, name, added);
}

Status BookmarkFolderTree::Store(FolderId id, const std::vector<std::pair<std::string_view, FieldValue>>& values) {
    const BookmarkFolder* folder = Find(id);
    if (folder == nullptr) return Status::Fail("The folder no longer exists.");
    // All values are set within one edit and posted together; a failure cancels the edit, so none
    // of them is stored.
    SCRIBWELL_TRY(folders_.Locate(folder->row));
    SCRIBWELL_TRY(folders_.Edit());
    Status stored = Status::Ok();
    for (const auto& [field, value] : values)
        if (stored) stored = folders_.SetValue(field, value);
    if (stored) stored = folders_.Post();
    if (!stored) folders_.Cancel();
    return stored;
}

Status BookmarkFolderTree::Rename(FolderId id, std::string_view name) {
    SCRIBWELL_TRY(Store(id, {{kName, FieldValue(StoredName(name))}}));
    // The tree's name changes only after the store succeeded, and is taken from the table's text.
    byId_.at(id).name = folders_.Text(kName);
    return Status::Ok();
}

Status BookmarkFolderTree::Delete(FolderId id) {
    // An unknown key counts as already gone: success without touching the table.
    if (Find(id) == nullptr) return Status::Ok();
    // The folders below first, deepest first: a failure half way leaves no folder without its parent.
    std::vector<FolderId> doomed{id};
    // The list grows while it is walked, so each folder's children land after it. Reversed, every
    // folder comes before its parent.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        const std::vector<FolderId>& below = Children(doomed[i]);
        doomed.insert(doomed.end(), below.begin(), below.end());
    }
    std::reverse(doomed.begin(), doomed.end());
    for (FolderId gone : doomed) {
        Status removed = folders_.Locate(byId_.at(gone).row);
        if (removed) removed = folders_.Delete();
        // Folders deleted before the failure are already out of byId_ and order_; Arrange rebuilds
        // the view before the status is returned.
        if (!removed) {
            Arrange();
            return removed;
        }
        byId_.erase(gone);
        order_.erase(std::find(order_.begin(), order_.end(), gone));
    }
    Arrange();
    return Status::Ok();
}

Status BookmarkFolderTree::MoveUpALevel(FolderId id) {
    const BookmarkFolder* folder = Find(id);
    // Unknown and top-level folders stay where they are, reported as success. A folder not on top
    // has an existing parent, so the dereference below has a value.
    if (folder == nullptr || std::find(top_.begin(), top_.end(), id) != top_.end()) return Status::Ok();
    const FolderId parent = *folder->parent;
    const bool parentOnTop = std::find(top_.begin(), top_.end(), parent) != top_.end();
    // Under a top-level parent the folder becomes top level with a null parent; otherwise it takes
    // its parent's stored parent.
    const std::optional<FolderId> grandparent = parentOnTop ? std::nullopt : byId_.at(parent).parent;
    SCRIBWELL_TRY(Store(id, {{kParent, ParentValue(grandparent)}}));
    byId_.at(id).parent = grandparent;
    // Moving the key to the end of order_ places the folder after the others at its new level.
    order_.erase(std::find(order_.begin(), order_.end(), id));
    order_.push_back(id);
    Arrange();
    return Status::Ok();
}

Status BookmarkFolderTree::Select(FolderId id) {
    const BookmarkFolder* folder = Find(id);
    if (folder == nullptr) return Status::Fail("The folder no longer exists.");
    // The folder's row becomes the table's current row; an unknown key fails with a message
    // instead.
    return folders_.Locate(folder->row);
}

}  // namespace scribwell
