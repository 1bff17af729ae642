#pragma once
// The backup and repair window: repairs the database files in place and backs them up into a dated
// folder inside a chosen location. Both commands close every table first and open them again after.

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace Ui {
class TfrmDatabaseOptions;
}

namespace scribwell {

class Dialogs;
class SettingsStore;
class ProgramData;
class TMainForm;
struct CalendarNames;
struct UpkeepResult;

using LocalClock = std::function<std::chrono::local_seconds()>;

// The day and month names of the desktop's language (the default locale).
CalendarNames DesktopCalendarNames();
// The local time now, to the second.
std::chrono::local_seconds LocalTimeNow();

class DatabaseOptionsWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseOptionsWindow)

public:
    static const QString kExplanation;
    static const QString kRepairQuestion;
    static const QString kBackupQuestion;
    static const QString kRepaired;
    static const QString kRepairFailed;
    static const QString kBackedUp;
    static const QString kBackupFailed;
    static const QString kNoBackupFolder;
    static const QString kMissingBackupFolder;

    DatabaseOptionsWindow(Dialogs& dialogs, ProgramData& dataModule, TMainForm& mainForm, SettingsStore& settings,
                          LocalClock clock = LocalTimeNow, QWidget* parent = nullptr);
    ~DatabaseOptionsWindow() override;

    QString BackupFolder() const;
    void SetBackupFolder(const QString& folder);
    // Which files Repair works on: main, bookmarks, templates.
    void SetRepairChoice(bool main, bool bookmarks, bool templates);
    // The clock that names the backup folders.
    void SetClock(LocalClock clock) { clock_ = std::move(clock); }

public Q_SLOTS:
    void FormShow();
    void bnChooseBackupLocationClick();
    void onRepairClicked();
    void onBackupClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool CloseForMaintenance(const QString& question);
    void Report(const UpkeepResult& result, const QString& success, const QString& failure);

    std::unique_ptr<Ui::TfrmDatabaseOptions> ui;
    Dialogs& dialogs_;
    ProgramData& data_;
    TMainForm& main_;
    LocalClock clock_;
};

}  // namespace scribwell
