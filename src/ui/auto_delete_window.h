#pragma once
// Auto-Delete Theme Words: after the top-ten check, removes the theme words found on fewer of the
// top pages than the chosen number (read from temp/sortedtheme.html).

#include "app_paths.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class AutoDeleteWindow;
}

namespace scribwell {

class Dialogs;
class ReportWindow;
class SettingsStore;

class AutoDeleteWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutoDeleteWindow)

public:
    // words gives the theme word list; setWords takes the pruned one back.
    AutoDeleteWindow(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, ReportWindow& reports,
                     std::function<std::vector<std::string>()> words,
                     std::function<void(const std::vector<std::string>&)> setWords, QWidget* parent = nullptr);
    ~AutoDeleteWindow() override;

    void Open();
    int MinimumPages() const;
    void SetMinimumPages(int pages);

public Q_SLOTS:
    void onOkClicked();
    void onReopenReportClicked();

private:
    std::unique_ptr<Ui::AutoDeleteWindow> ui;
    Dialogs& dialogs_;
    AppPaths paths_;
    ReportWindow& reports_;
    std::function<std::vector<std::string>()> words_;
    std::function<void(const std::vector<std::string>&)> setWords_;
};

}  // namespace scribwell
