#pragma once
// The Save As Help window: how to save an article as a new one or over another.

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmSaveAsHelp;
}

namespace scribwell {

class SettingsStore;

class TfrmSaveAsHelp final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSaveAsHelp)

public:
    static const QString kHelpText;

    TfrmSaveAsHelp(SettingsStore& settings, QWidget* parent = nullptr);
    ~TfrmSaveAsHelp() override;

    bool DontShowAgain() const;
    void SetDontShowAgain(bool checked);

private:
    std::unique_ptr<Ui::TfrmSaveAsHelp> ui;
};

}  // namespace scribwell
