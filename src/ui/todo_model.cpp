/*
 * Presents the rows of a to-do table as a Qt table model. Each row is cached as an Item, read
 * column by column in Reload, and display, edit, check, colour, font and sort queries are answered
 * from that cache. An edit from a view goes through setData. It sets storing_ so the table's own
 * events cause no reload, writes the one field by Locate, Edit, a setter and Post (Cancel when the
 * setter fails), then refreshes only that row from the table's current record. Table events
 * otherwise trigger a full reload, except while detached, on state changes, and on moves that
 * leave the row ids as they were.
 */
#include "todo_model.h"

#include "qt_text.h"
#include "store/field_value.h"
#include "workspace/todo_rules.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace scribwell {
namespace {

// ValueText gives a std::string, which fromStdString decodes as UTF-8.
QString Utf8(const FieldValue& value, FieldType type) { return QString::fromStdString(ValueText(value, type)); }

}  // namespace

QString DueDateText(const std::optional<std::chrono::year_month_day>& date) {
    // The "None" shown here is also accepted by ParseDueDate as no date, so a shown value can be
    // typed back unchanged.
    return date ? QString::fromStdString(ShortDate(*date)) : QStringLiteral("None");
}

// The outer optional says whether the text parsed, the inner one whether there is a date. " None "
// or "" gives an engaged outer holding an empty inner, meaning clear the date. "5/3/2024" gives
// day 5, month 3, year 2024. "31/4/2024" matches the pattern but fails date.ok(), so it gives
// nullopt.
std::optional<std::optional<std::chrono::year_month_day>> ParseDueDate(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed == QLatin1String("None")) return std::optional<std::chrono::year_month_day>();
    // Compiled once. The anchors make any extra text before or after the date fail the match. Day
    // comes first, then month.
    static const QRegularExpression kDate(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = kDate.match(typed);
    if (!match.hasMatch()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(match.captured(3).toInt()),
                                           std::chrono::month(match.captured(2).toUInt()),
                                           std::chrono::day(match.captured(1).toUInt())};
    // Building a year_month_day does not validate it, so ok() is what rejects month 13 or 30
    // February.
    if (!date.ok()) return std::nullopt;
    return std::optional(date);
}

TodoModel::TodoModel(Table& todolist, QObject* parent) : QAbstractTableModel(parent), todolist_(todolist) {
    // The lambda captures this, which is why the destructor has to remove the listener again.
    listener_ = todolist_.AddListener([this](TableEvent event) { OnTableEvent(event); });
    Reload();
}

TodoModel::~TodoModel() { todolist_.RemoveListener(listener_); }

void TodoModel::OnTableEvent(TableEvent event) {
    // storing_ is true while setData writes, so the table's events caused by that write do not
    // reset the model under the view's edit; setData refreshes the one row itself.
    if (detached_ || storing_ || event == TableEvent::StateChanged) return;
    // A move reloads only when the rows themselves changed (the project changed).
    if (event == TableEvent::Moved) {
        // The table's row ids are compared with the cached items in order. Ids {4, 7} against
        // items {4, 7} skip the reload as a mere cursor move, while {4, 9} reloads.
        const auto& ids = todolist_.RowIds();
        const bool same =
            ids.size() == items_.size() && std::equal(ids.begin(), ids.end(), items_.begin(),
                                                      [](std::int64_t id, const Item& item) { return id == item.id; });
        if (same) return;
    }
    Reload();
}

void TodoModel::Attach() {
    // Events are ignored while detached, so one reload here catches up on everything missed.
    detached_ = false;
    Reload();
}

void TodoModel::Reload() {
    beginResetModel();
    items_.clear();
    // The index into columns matches the index into fields, and Done through Notes are read back
    // by these positions below.
    std::vector<FieldValue> columns[6];
    const char* fields[6] = {"Done", "Title", "Status", "Priority", "DueDate", "Notes"};
    bool read = todolist_.IsOpen();
    // Reading stops at the first column that fails. A closed table or any failed column leaves the
    // model empty rather than half filled.
    for (int i = 0; i < 6 && read; ++i) read = todolist_.ColumnValues(fields[i], columns[i]).ok();
    if (read) {
        const auto& ids = todolist_.RowIds();
        items_.reserve(ids.size());
        // Bounded by both the row-id count and the length of the first column; the other five
        // columns are indexed with the same r.
        for (std::size_t r = 0; r < ids.size() && r < columns[0].size(); ++r) {
            Item item;
            item.id = ids[r];
            item.done = ValueBoolean(columns[0][r]);
            item.title = Utf8(columns[1][r], FieldType::String);
            item.status = ValueInteger(columns[2][r]);
            item.priority = ValueInteger(columns[3][r]);
            item.due = ValueDate(columns[4][r]);
            item.notes = Utf8(columns[5][r], FieldType::Memo);
            items_.push_back(std::move(item));
        }
    }
    endResetModel();
}

int TodoModel::RowOf(std::int64_t rowId) const {
    // Linear search over the cache; -1 when the id is not cached.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == rowId) return static_cast<int>(i);
    return -1;
}

int TodoModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int TodoModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// The handle and done columns fall to the default and show no text; done is shown through
// CheckStateRole instead.
QVariant TodoModel::Display(const Item& item, int column) const {
    switch (column) {
        case kTitle:
            return item.title;
        case kStatus:
            return ToQt(StatusText(item.status));
        case kPriority:
            return ToQt(PriorityText(item.priority));
        case kDueDate:
            return DueDateText(item.due);
        case kNotes:
            return item.notes;
        default:
            return {};
    }
}

// Text sorts case-folded, so "apple" and "Apple" compare equal. The handle column falls to the
// default and sorts by row id.
QVariant TodoModel::Sortable(const Item& item, int column) const {
    switch (column) {
        case kDone:
            return item.done;
        case kTitle:
            return item.title.toCaseFolded();
        case kStatus:
            return static_cast<qlonglong>(item.status);
        case kPriority:
            return static_cast<qlonglong>(item.priority);
        case kDueDate:  // no date sorts first
            // A date becomes its day count since the sys_days epoch. The minimum qlonglong keeps a
            // missing date below every real one.
            return item.due ? static_cast<qlonglong>(std::chrono::sys_days(*item.due).time_since_epoch().count())
                            : std::numeric_limits<qlonglong>::min();
        case kNotes:
            return item.notes.toCaseFolded();
        default:
            return static_cast<qlonglong>(item.id);
    }
}

QVariant TodoModel::data(const QModelIndex& index, int role) const {
    // The row check guards against an index taken before a reload shrank the cache.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Item& item = items_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return Display(item, column);
        case Qt::EditRole:
            // Editors get raw integers for status and priority, and an empty string rather than
            // "None" when there is no due date; Store accepts both.
            if (column == kStatus) return static_cast<qlonglong>(item.status);
            if (column == kPriority) return static_cast<qlonglong>(item.priority);
            if (column == kDueDate) return item.due ? DueDateText(item.due) : QString();
            return Display(item, column);
        case Qt::CheckStateRole:
            // flags makes only this column user-checkable.
            if (column == kDone) return item.done ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ForegroundRole:
            // A done item is greyed and, below, struck out in every column, not just the done one.
            if (item.done) return QColor(Qt::gray);
            return {};
        case Qt::FontRole:
            if (item.done) {
                QFont font;
                font.setStrikeOut(true);
                return font;
            }
            return {};
        case SortRole:
            return Sortable(item, column);
        default:
            return {};
    }
}

QVariant TodoModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by the Column enum, so the entries must stay in its order; the handle column has an
    // empty header.
    static const char* const kHeaders[kColumns] = {"", "Done", "Title", "Status", "Priority", "Due Date", "Notes"};
    return section >= 0 && section < kColumns ? QString::fromLatin1(kHeaders[section]) : QString();
}

Qt::ItemFlags TodoModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The handle is only selectable, done is checkable but not editable, and every other column is
    // editable, matching what setData accepts.
    if (index.column() == kHandle) return base;
    if (index.column() == kDone) return base | Qt::ItemIsUserCheckable;
    return base | Qt::ItemIsEditable;
}

// Positions the table's cursor on the item's row id before editing, so the write lands on that row
// whatever row the table showed before.
Status TodoModel::Store(int row, int column, const QVariant& value) {
    SCRIBWELL_TRY(todolist_.Locate(RowIdAt(row)));
    SCRIBWELL_TRY(todolist_.Edit());
    Status set = Status::Ok();
    switch (column) {
        case kDone:
            // The check state arrives as an int; only Qt::Checked counts as done.
            set = todolist_.SetBoolean("Done", value.toInt() == Qt::Checked);
            break;
        case kTitle:
            set = todolist_.SetText("Title", value.toString().toStdString());
            break;
        case kStatus:
            set = todolist_.SetInteger("Status", value.toLongLong());
            break;
        case kPriority:
            set = todolist_.SetInteger("Priority", value.toLongLong());
            break;
        case kNotes:
            // Line breaks from the editor become CR LF in the stored notes.
            set = todolist_.SetText("Notes",
                                    value.toString().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString());
            break;
        case kDueDate: {
            // An unparseable text fails the store with a message. Text meaning no date clears the
            // field to null. Otherwise the parsed date is stored.
            const auto date = ParseDueDate(value.toString());
            if (!date)
                set = Status::Fail("'" + value.toString().toStdString() + "' is not a valid date");
            else
                set = *date ? todolist_.SetDate("DueDate", **date) : todolist_.SetNull("DueDate");
            break;
        }
        default:
            // The handle column is rejected by setData first, so no column reaches here with a
            // value to store.
            break;
    }
    if (!set) {
        // Cancelling drops the half-made edit so the table is not left in edit mode.
        todolist_.Cancel();
        return set;
    }
    return todolist_.Post();
}

// Reads the record at the table's cursor, where Store left the edited row; the id falls back to 0
// when there is no row id.
TodoModel::Item TodoModel::ReadCurrent() const {
    Item item;
    item.id = todolist_.RowId().value_or(0);
    item.done = todolist_.Boolean("Done");
    item.title = QString::fromStdString(todolist_.Text("Title"));
    item.status = todolist_.Integer("Status");
    item.priority = todolist_.Integer("Priority");
    item.due = todolist_.Date("DueDate");
    item.notes = QString::fromStdString(todolist_.Text("Notes"));
    return item;
}

bool TodoModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount()) return false;
    // The accepted pairs are CheckStateRole on the done column, and EditRole on any column except
    // done and the handle.
    const bool check = index.column() == kDone && role == Qt::CheckStateRole;
    if (!check && (role != Qt::EditRole || index.column() == kDone || index.column() == kHandle)) return false;
    storing_ = true;
    const Status stored = Store(index.row(), index.column(), value);
    storing_ = false;
    if (!stored) {
        Q_EMIT Failed(QString::fromStdString(stored.Message()));
        return false;
    }
    // Reread from the table rather than copied from value, so the cache holds what was actually
    // stored.
    items_[static_cast<std::size_t>(index.row())] = ReadCurrent();
    // The whole row is reported changed, since ticking done changes colour and font in every
    // column.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumns - 1));
    return true;
}

}  // namespace scribwell
