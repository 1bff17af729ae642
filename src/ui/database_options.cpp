/*
 * Drives the backup and repair window. The constructor wires its three buttons and registers the
 * backup folder and two checkboxes with the settings store. Repair and Backup follow one path:
 * read the window's choice, let the main form save and fall back to the Home page, run the store's
 * upkeep call under a wait cursor, then hand the UpkeepResult to Report. Backup subfolders are
 * named from the injectable clock and the desktop's day and month names. Showing the window checks
 * in a later event that the stored folder still exists.
 */
#include "database_options.h"

#include "ui_database_options.h"

#include "data_module.h"
#include "dialogs.h"
#include "main_form.h"
#include "store/database_upkeep.h"
#include "window_settings.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace scribwell {
namespace {

// QFile::encodeName gives the local 8-bit file-name encoding, which std::filesystem then takes as
// a narrow path.
std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A backup that holds damaged files says which, and how to get back to undamaged ones.
QString DamagedBackupMessage(const std::vector<DamagedFile>& damaged) {
    QString text =
        QStringLiteral("The backup was made, but these database files are damaged; they were copied as they are:\n");
    // Called only when the list is non-empty, so there is one line per damaged file, with its name
    // and the store's reason.
    for (const DamagedFile& file : damaged)
        text += QStringLiteral("\n%1: %2").arg(QString::fromStdString(file.name), QString::fromStdString(file.reason));
    return text + QStringLiteral(
                      "\n\nTo go on with undamaged files, restore them from an earlier backup folder: close "
                      "Scribwell, copy the files named above from that folder into the data folder, and start "
                      "Scribwell again.");
}

}  // namespace

const QString DatabaseOptionsWindow::kExplanation = QStringLiteral(
    "Before Repairing or backing up your database, any open projects will be closed.  You will be asked to save "
    "any changes (if there were any) before the process starts.\n\nEach time you backup, Scribwell will create a "
    "sub-folder off your main backup folder to hold the current backups.  The sub-folder will be named with "
    "todays date & time.");
const QString DatabaseOptionsWindow::kRepairQuestion = QStringLiteral(
    "Scribwell needs to close all databases before repairing.  Do you want to save changes before continuing?");
const QString DatabaseOptionsWindow::kBackupQuestion = QStringLiteral(
    "Scribwell needs to close all databases before backing up.  Do you want to save changes before continuing?");
const QString DatabaseOptionsWindow::kRepaired = QStringLiteral("Database files were repaired successfully.");
const QString DatabaseOptionsWindow::kRepairFailed = QStringLiteral("Could not repair the database.");
const QString DatabaseOptionsWindow::kBackedUp = QStringLiteral("Database files were successfully backed up.");
const QString DatabaseOptionsWindow::kBackupFailed = QStringLiteral(
    "Could not backup the databases. Please make sure you have permission to write to your chosen backup "
    "folder.  If in doubt, use a folder inside \"My Documents\"");
const QString DatabaseOptionsWindow::kNoBackupFolder =
    QStringLiteral("You need to select a backup folder to write the backups to");
const QString DatabaseOptionsWindow::kMissingBackupFolder =
    QStringLiteral("Backup folder does not exist.  Please choose a new location for backups.");

// The weekdays run Sunday first: slot 0 takes Qt's day 7 and slots 1 to 6 take Monday to Saturday.
// Months fill slots 0 to 11 from Qt's 1 to 12, using the standalone name forms.
CalendarNames DesktopCalendarNames() {
    const QLocale locale;
    CalendarNames names;
    names.weekdays[0] = locale.dayName(7).toStdString();  // Qt counts Monday as 1 and Sunday as 7
    for (int day = 1; day < 7; ++day) names.weekdays[static_cast<std::size_t>(day)] = locale.dayName(day).toStdString();
    for (int month = 1; month <= 12; ++month)
        names.months[static_cast<std::size_t>(month - 1)] = locale.standaloneMonthName(month).toStdString();
    return names;
}

// Reads the wall-clock fields with no time-zone conversion and drops the milliseconds, so
// 14:05:09.750 becomes the day's start plus 14 h 5 min 9 s.
std::chrono::local_seconds LocalTimeNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    const std::chrono::local_days day{std::chrono::year{date.year()} / date.month() / date.day()};
    return day + std::chrono::hours{time.hour()} + std::chrono::minutes{time.minute()} +
           std::chrono::seconds{time.second()};
}

DatabaseOptionsWindow::DatabaseOptionsWindow(Dialogs& dialogs, ProgramData& dataModule, TMainForm& mainForm,
                                             SettingsStore& settings, LocalClock clock, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TfrmDatabaseOptions>()),
      dialogs_(dialogs),
      data_(dataModule),
      main_(mainForm),
      clock_(std::move(clock)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDatabaseOptions"));
    ui->lblExplanation->setText(kExplanation);
    // This keeps the designed width but fits the height to the layout once the explanation text is
    // in, so the wrapped text decides the height.
    resize(width(), sizeHint().height());
    connect(ui->bnChooseBackupLocation, &QPushButton::clicked, this,
            &DatabaseOptionsWindow::bnChooseBackupLocationClick);
    connect(ui->repairButton, &QPushButton::clicked, this, &DatabaseOptionsWindow::onRepairClicked);
    connect(ui->backupButton, &QPushButton::clicked, this, &DatabaseOptionsWindow::onBackupClicked);
    // Only these three fields persist; the templates checkbox is not in the list, so it is not
    // stored.
    settings.Register(this, "DatabaseOptions",
                      {StoredText(ui->edBackupFolder), StoredChecked(ui->chkBookmarks), StoredChecked(ui->chkMain)},
                      SettingsStore::Placement::PositionOnly);
}

DatabaseOptionsWindow::~DatabaseOptionsWindow() = default;

QString DatabaseOptionsWindow::BackupFolder() const { return ui->edBackupFolder->text(); }

void DatabaseOptionsWindow::SetBackupFolder(const QString& folder) { ui->edBackupFolder->setText(folder); }

void DatabaseOptionsWindow::SetRepairChoice(bool main, bool bookmarks, bool templates) {
    ui->chkMain->setChecked(main);
    ui->chkBookmarks->setChecked(bookmarks);
    ui->chkArticleTemplates->setChecked(templates);
}

void DatabaseOptionsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The check may open a folder picker: let the window appear first.
    QMetaObject::invokeMethod(this, &DatabaseOptionsWindow::FormShow, Qt::QueuedConnection);
}

void DatabaseOptionsWindow::FormShow() {
    const QString folder = BackupFolder();
    // An empty folder passes silently. Only a set path that is no longer a directory warns and
    // then reopens the picker.
    if (folder.isEmpty() || QFileInfo(folder).isDir()) return;
    dialogs_.ShowMessage(kMissingBackupFolder);
    bnChooseBackupLocationClick();
}

void DatabaseOptionsWindow::bnChooseBackupLocationClick() {
    // A cancelled picker returns no value and keeps the current folder.
    if (const auto folder = dialogs_.FolderName(BackupFolder())) SetBackupFolder(*folder);
}

void DatabaseOptionsWindow::onRepairClicked() {
    const RepairChoice choice{ui->chkMain->isChecked(), ui->chkBookmarks->isChecked(),
                              ui->chkArticleTemplates->isChecked()};
    // With no box ticked nothing happens, not even the save prompt.
    if (!choice.main && !choice.bookmarks && !choice.templates) return;
    if (!CloseForMaintenance(kRepairQuestion)) return;
    // The repair runs on this thread. The cursor is restored before Report, so the message box
    // shows a normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const UpkeepResult result = RepairDatabases(data_.data, choice);
    QApplication::restoreOverrideCursor();
    Report(result, kRepaired, kRepairFailed);
}

void DatabaseOptionsWindow::onBackupClicked() {
    const QString location = BackupFolder();
    // Unlike FormShow, an empty or missing folder blocks the backup with one message.
    if (location.isEmpty() || !QFileInfo(location).isDir()) {
        dialogs_.ShowMessage(kNoBackupFolder);
        return;
    }
    if (!CloseForMaintenance(kBackupQuestion)) return;
    // The clock is read after the save prompt, so the folder name records when the backup itself
    // starts.
    const std::string name = BackupFolderName(clock_(), DesktopCalendarNames());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const UpkeepResult result = BackupDatabases(data_.data, ToPath(location) / name);
    QApplication::restoreOverrideCursor();
    // Report shows the success text only when result.ok(). The damaged-files text therefore
    // appears only for a backup that succeeded; a failed one shows kBackupFailed whatever the list
    // holds.
    Report(result, result.damaged.empty() ? kBackedUp : DamagedBackupMessage(result.damaged), kBackupFailed);
}

// Offers to save the open article, then leaves only the Home page shown. False when the save the
// user asked for failed: nothing is closed then, so the article is not lost.
bool DatabaseOptionsWindow::CloseForMaintenance(const QString& question) {
    if (!main_.MayReplaceArticle(question)) return false;
    main_.ShowEditorPages(false);
    main_.ShowHomePage();
    return true;
}

void DatabaseOptionsWindow::Report(const UpkeepResult& result, const QString& success, const QString& failure) {
    // On failure the text builds up in parts: the fixed failure line, then the work's own error
    // when the work failed, then either the note that the databases reopened or the reopen error
    // with a request to restart.
    if (result.ok()) {
        dialogs_.ShowMessage(success);
        return;
    }
    QString text = failure;
    // An ok work status adds nothing, so a failure that came only from reopening shows just the
    // fixed line and the reopen part.
    if (!result.work) text += QStringLiteral("\n\n") + QString::fromStdString(result.work.Message());
    if (result.reopened)
        text += QStringLiteral("\n\nThe databases have been opened again, so you can go on working.");
    else
        text += QStringLiteral("\n\nSome databases could not be opened again: %1\nPlease restart Scribwell.")
                    .arg(QString::fromStdString(result.reopened.Message()));
    dialogs_.ShowMessage(text);
}

}  // namespace scribwell
