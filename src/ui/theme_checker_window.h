#pragma once
// The Theme Checker: up to six batches of page addresses with their search positions, measured
// against the article's theme lists in one report; the batches can be saved to and loaded from a
// folder. The run downloads pages on the job runner and can be cancelled.

#include "analysis/theme_lists.h"
#include "app_paths.h"
#include "competitors/theme_checker.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QPlainTextEdit;

namespace Ui {
class ThemeCheckerWindow;
}

namespace scribwell {

class Dialogs;
class JobRunner;
class ReportWindow;
class SettingsStore;
class SetupWindow;

struct ThemeCheckerLinks {
    JobRunner& jobs;
    ReportWindow& reports;
    SetupWindow& setup;
    // The open article's lists when a run starts, and the theme words it leaves (no empty items).
    std::function<ThemeLists()> lists;
    std::function<void(const std::vector<std::string>&)> setThemeWords;
};

class ThemeCheckerWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeCheckerWindow)

public:
    ThemeCheckerWindow(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, ThemeCheckerLinks links,
                       QWidget* parent = nullptr);
    ~ThemeCheckerWindow() override;

    UrlBatches Batches() const;
    void SetBatches(const UrlBatches& batches);
    QString SaveFolder() const;
    void SetSaveFolder(const QString& folder);
    QString ProgressText() const;
    bool Running() const { return running_; }

public Q_SLOTS:
    void onGetThemeReportClicked();
    void onSaveClicked();
    void onLoadClicked();
    void onClearAllClicked();
    void onEmptyBatchClicked(int batch);  // 0-based
    void onSaveFolderClicked();
    void onCancelClicked();

private:
    void SetExamples();
    std::optional<QString> CheckPairs(const UrlBatches& batches) const;
    void RunDone();
    void OnBusyChanged(bool busy);

    std::unique_ptr<Ui::ThemeCheckerWindow> ui;
    Dialogs& dialogs_;
    AppPaths paths_;
    ThemeCheckerLinks links_;
    std::array<QPlainTextEdit*, kBatchCount> positions_{};
    std::array<QPlainTextEdit*, kBatchCount> urls_{};
    ThemeChecker checker_;
    ThemeCheckerResult result_;
    bool running_ = false;
};

}  // namespace scribwell
