#pragma once
// The Setup window: the theme reports' density limits and the levels of the over-optimisation
// penalty, kept in the settings file.

#include "analysis/setup_values.h"

#include <QWidget>

#include <array>
#include <memory>

class QSpinBox;

namespace Ui {
class SetupWindow;
}

namespace scribwell {

class SettingsStore;

class SetupWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetupWindow)

public:
    explicit SetupWindow(SettingsStore& settings, QWidget* parent = nullptr);
    ~SetupWindow() override;

    // What the reports read when they run.
    SetupValues Values() const;
    void SetValues(const SetupValues& values);

public Q_SLOTS:
    void onResetClicked();

private:
    std::unique_ptr<Ui::SetupWindow> ui;
    std::array<QSpinBox*, 9> levels_{};
};

}  // namespace scribwell
