#pragma once
// The one-time template update window, shown at every start until articletemplates.ABS exists.

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmUpdateDatabase;
}

namespace scribwell {

class Dialogs;
class ProgramData;

class TfrmUpdateDatabase final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmUpdateDatabase)

public:
    static const QString kExplanation;

    TfrmUpdateDatabase(Dialogs& dialogs, ProgramData& dataModule, QWidget* parent = nullptr);
    ~TfrmUpdateDatabase() override;

    Ui::TfrmUpdateDatabase& Controls() { return *ui; }
    void onUpdateDatabaseClicked();

private:
    std::unique_ptr<Ui::TfrmUpdateDatabase> ui;
    Dialogs& dialogs_;
    ProgramData& data_;
};

}  // namespace scribwell
