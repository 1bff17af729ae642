/*
 * Presents one ResultGrid's rows as a two-column table, reading and writing the grid in place
 * through the reference it was given rather than a copy. data shows column 0's count and column
 * 1's phrase and check state; setData writes phrase edits and ticks back into the row. Changes
 * made to the rows from outside reach the views only through Reload or RemoveRows.
 */
#include "result_grid_model.h"

#include "qt_text.h"

#include <algorithm>

namespace scribwell {

bool HasLetterOrDigit(const std::string& phrase) {
    const QString text = ToQt(phrase);
    // The test runs on the Qt text, so letters outside ASCII count too; an empty phrase gives
    // false.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

ResultGridModel::ResultGridModel(ResultGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int ResultGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for children, and a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(grid_.rows.size());
}

int ResultGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // at() throws on a row outside the grid instead of reading past its end.
    const ResultRow& row = grid_.rows.at(static_cast<std::size_t>(index.row()));
    if (role == Qt::DisplayRole || role == Qt::EditRole) return ToQt(index.column() == 0 ? row.count : row.phrase);
    if (role == Qt::CheckStateRole && index.column() == 1) return row.checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool ResultGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Column 0, the count, is never written.
    if (!index.isValid() || index.column() != 1) return false;
    ResultRow& row = grid_.rows.at(static_cast<std::size_t>(index.row()));
    if (role == Qt::EditRole) {
        row.phrase = ToCore(value.toString());
    } else if (role == Qt::CheckStateRole) {
        // A partly checked state counts as cleared.
        row.checked = value.toInt() == Qt::Checked;
        Q_EMIT CheckToggled(index.row(), row.checked);
    } else {
        return false;
    }
    // Sent for edits and ticks alike, after CheckToggled.
    Q_EMIT dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 1) flags |= Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
    return flags;
}

void ResultGridModel::Reload() {
    beginResetModel();
    endResetModel();
}

// From the last row to the first, so the indexes still to come stay valid.
void ResultGridModel::RemoveRows(std::vector<int> rows) {
    // Sorting high to low lets unique drop repeats: {2, 5, 2} becomes {5, 2, 2}, then {5, 2}.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        // Rows outside the grid are skipped, not treated as errors.
        if (row < 0 || row >= rowCount()) continue;
        beginRemoveRows(QModelIndex(), row, row);
        grid_.rows.erase(grid_.rows.begin() + row);
        endRemoveRows();
    }
}

}  // namespace scribwell
