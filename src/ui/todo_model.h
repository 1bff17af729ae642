#pragma once
// The to-do view's model: the current project's Todolist rows, one line per item, following the shared
// cursor. Edits in place are stored at once; the view's sorting sits in a proxy on top (SortRole).

#include "store/table.h"

#include <QAbstractTableModel>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace scribwell {

class TodoModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TodoModel)

public:
    enum Column { kHandle, kDone, kTitle, kStatus, kPriority, kDueDate, kNotes, kColumns };
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit TodoModel(Table& todolist, QObject* parent = nullptr);
    ~TodoModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Reads the items again from the table.
    void Reload();
    // While detached the model ignores the table (a command walks and changes it), then reloads.
    void Detach() { detached_ = true; }
    void Attach();
    // The item's row number in the table.
    std::int64_t RowIdAt(int row) const { return items_.at(static_cast<std::size_t>(row)).id; }
    int RowOf(std::int64_t rowId) const;

Q_SIGNALS:
    // A store failed; the message is the store's.
    void Failed(const QString& message);

private:
    struct Item {
        std::int64_t id = 0;
        bool done = false;
        QString title;
        std::int64_t status = 0;
        std::int64_t priority = 0;
        std::optional<std::chrono::year_month_day> due;
        QString notes;
    };

    void OnTableEvent(TableEvent event);
    Item ReadCurrent() const;
    Status Store(int row, int column, const QVariant& value);
    QVariant Display(const Item& item, int column) const;
    QVariant Sortable(const Item& item, int column) const;

    Table& todolist_;
    int listener_ = 0;
    std::vector<Item> items_;
    bool detached_ = false;
    bool storing_ = false;
};

// The text of a due date as shown and typed: "dd/mm/yyyy", "None" when there is none.
QString DueDateText(const std::optional<std::chrono::year_month_day>& date);
// A typed date "dd/mm/yyyy" (day and month of one or two digits); empty text or "None" is no date.
// Nothing when the text is no valid date.
std::optional<std::optional<std::chrono::year_month_day>> ParseDueDate(const QString& text);

}  // namespace scribwell
