#pragma once
// One spider result grid as a table model: column 0 the count, column 1 the word or phrase with its
// check box. The rows live in the page's SpiderResults; the model only shows and edits them.

#include "research/spider_results.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace scribwell {

// Whether a row's word or phrase holds a letter or a digit (rows of bare marks, "??" or ":", do not).
bool HasLetterOrDigit(const std::string& phrase);

class ResultGridModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultGridModel)

public:
    ResultGridModel(ResultGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // After the rows changed underneath (a run loaded them, a command removed or re-checked rows).
    void Reload();
    // Removes the rows, given in any order.
    void RemoveRows(std::vector<int> rows);

Q_SIGNALS:
    // The user ticked or cleared a row's box.
    void CheckToggled(int row, bool checked);

private:
    ResultGrid& grid_;
};

}  // namespace scribwell
