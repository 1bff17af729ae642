/*
 * Edits the Setup values through spin boxes: two density limits and nine penalty levels. levels_
 * holds the level boxes in order se01 to se09, so box i of levels_ is levels[i] in both Values and
 * SetValues. The boxes start from the first-start values, every box is registered with the
 * settings store, and Reset loads the reset values.
 */
#include "setup_window.h"

#include "ui_setup_window.h"

#include "analysis/report_page.h"
#include "window_settings.h"

namespace scribwell {

SetupWindow::SetupWindow(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::SetupWindow>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSetup"));
    // This order ties each box to its index in SetupValues::levels.
    levels_ = {ui->se01, ui->se02, ui->se03, ui->se04, ui->se05, ui->se06, ui->se07, ui->se08, ui->se09};
    SetValues(FirstStartSetupValues());
    connect(ui->resetButton, &QPushButton::clicked, this, &SetupWindow::onResetClicked);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    std::vector<StoredValue> stored{StoredSpinValue(ui->seWordDensity), StoredSpinValue(ui->sePhraseDensity)};
    for (QSpinBox* level : levels_) stored.push_back(StoredSpinValue(level));
    // All eleven boxes go to the settings store under kSetupSection, after SetValues has given
    // them the first-start values.
    settings.Register(this, std::string(kSetupSection), std::move(stored));
}

SetupWindow::~SetupWindow() = default;

SetupValues SetupWindow::Values() const {
    SetupValues values;
    values.wordDensity = ui->seWordDensity->value();
    values.phraseDensity = ui->sePhraseDensity->value();
    for (std::size_t i = 0; i < levels_.size(); ++i) values.levels[i] = levels_[i]->value();
    return values;
}

void SetupWindow::SetValues(const SetupValues& values) {
    ui->seWordDensity->setValue(values.wordDensity);
    ui->sePhraseDensity->setValue(values.phraseDensity);
    for (std::size_t i = 0; i < levels_.size(); ++i) levels_[i]->setValue(values.levels[i]);
}

void SetupWindow::onResetClicked() { SetValues(ResetSetupValues()); }

}  // namespace scribwell
