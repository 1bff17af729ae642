#pragma once
// The module view's model: the current template's modules ("order", "Text", "Type"), edited in place and
// stored when the edit is committed. It follows the shared cursor of the module table.

#include "store/table.h"

#include <QAbstractTableModel>

#include <vector>

namespace scribwell {

class TemplateModulesModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TemplateModulesModel)

public:
    enum Column { kOrder, kText, kType, kColumns };

    explicit TemplateModulesModel(Table& templateModules, QObject* parent = nullptr);
    ~TemplateModulesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void Reload();

Q_SIGNALS:
    void Failed(const QString& message);

private:
    struct Module {
        std::int64_t id = 0;
        QString order;
        QString text;
        QString type;
    };
    Status Store(const Module& module, int column, const QVariant& value);

    Table& modules_;
    int listener_ = 0;
    std::vector<Module> rows_;
    bool storing_ = false;
};

}  // namespace scribwell
