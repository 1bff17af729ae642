/*
 * Presents the rows of a module table as a three-column Qt model held in rows_, a snapshot that
 * Reload rebuilds from the table's columns. Edits go through setData: Store moves the table's
 * shared cursor to the row by id, writes one field and posts it, then setData reads that row back
 * into the snapshot. A table listener reloads the model on table changes, but not on state
 * changes, on cursor moves that keep the row order, or on the model's own writes, which storing_
 * marks.
 */
#include "template_modules_model.h"

#include <algorithm>

namespace scribwell {

TemplateModulesModel::TemplateModulesModel(Table& templateModules, QObject* parent)
    : QAbstractTableModel(parent), modules_(templateModules) {
    // A Moved event whose row ids match the snapshot in the same order only moved the cursor, so
    // the view keeps its rows and selection instead of being reset.
    listener_ = modules_.AddListener([this](TableEvent event) {
        // storing_ skips the events Store causes, so a committed edit does not reset the model
        // while setData still holds a reference into rows_.
        if (event == TableEvent::StateChanged || storing_) return;
        if (event == TableEvent::Moved) {
            const auto& ids = modules_.RowIds();
            if (ids.size() == rows_.size() && std::equal(ids.begin(), ids.end(), rows_.begin(),
                                                         [](std::int64_t id, const Module& m) { return id == m.id; }))
                return;
        }
        Reload();
    });
    Reload();
}

TemplateModulesModel::~TemplateModulesModel() { modules_.RemoveListener(listener_); }

void TemplateModulesModel::Reload() {
    beginResetModel();
    rows_.clear();
    std::vector<std::string> orders;
    std::vector<std::string> texts;
    std::vector<std::string> types;
    // A closed table or a failed column read leaves the model empty. Stored line breaks are
    // "\r\n"; the view shows "\n", and Store turns them back.
    if (modules_.IsOpen() && modules_.ColumnTexts("order", orders) && modules_.ColumnTexts("Text", texts) &&
        modules_.ColumnTexts("Type", types)) {
        const auto& ids = modules_.RowIds();
        for (std::size_t i = 0; i < ids.size() && i < orders.size(); ++i)
            rows_.push_back({ids[i], QString::fromStdString(orders[i]),
                             QString::fromStdString(texts[i]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                             QString::fromStdString(types[i])});
    }
    endResetModel();
}

int TemplateModulesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TemplateModulesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant TemplateModulesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const Module& module = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case kOrder:
            // The edit role gives the order as an integer, so "3" becomes 3 for a number editor;
            // an order that is not a number gives 0.
            return role == Qt::EditRole ? QVariant(module.order.toInt()) : QVariant(module.order);
        case kText:
            return module.text;
        case kType:
            return module.type;
        default:
            return {};
    }
}

QVariant TemplateModulesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const kHeaders[kColumns] = {"order", "Text", "Type"};
    return section >= 0 && section < kColumns ? QString::fromLatin1(kHeaders[section]) : QString();
}

Qt::ItemFlags TemplateModulesModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

Status TemplateModulesModel::Store(const Module& module, int column, const QVariant& value) {
    // Locate puts the shared cursor on this module's row, which is why setData can read the stored
    // values back after Post.
    SCRIBWELL_TRY(modules_.Locate(module.id));
    SCRIBWELL_TRY(modules_.Edit());
    Status set = Status::Ok();
    if (column == kOrder) set = modules_.SetInteger("order", value.toLongLong());
    if (column == kText)
        set =
            modules_.SetText("Text", value.toString().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString());
    if (column == kType) set = modules_.SetText("Type", value.toString().toStdString());
    // A failed set cancels the edit, so the record is not left in edit state.
    if (!set) {
        modules_.Cancel();
        return set;
    }
    return modules_.Post();
}

bool TemplateModulesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::EditRole) return false;
    Module& module = rows_[static_cast<std::size_t>(index.row())];
    storing_ = true;
    const Status stored = Store(module, index.column(), value);
    storing_ = false;
    if (!stored) {
        Q_EMIT Failed(QString::fromStdString(stored.Message()));
        return false;
    }
    // Reads back what the table now holds rather than keeping the value typed, so the row shows
    // the values as stored.
    module.order = QString::fromStdString(modules_.Text("order"));
    module.text = QString::fromStdString(modules_.Text("Text")).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    module.type = QString::fromStdString(modules_.Text("Type"));
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumns - 1));
    return true;
}

}  // namespace scribwell
