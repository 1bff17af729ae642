/*
 * Lets the user drop the theme words found on too few top pages. OK reads the found-on file from
 * the temp folder, prunes the list returned by the words callback with AutoDeleteThemeWords, and
 * hands the result to setWords. The spin box that holds the minimum is registered with the
 * settings store, and the report window can be brought back from here.
 */
#include "auto_delete_window.h"

#include "ui_auto_delete_window.h"

#include "base/text_file.h"
#include "competitors/found_on.h"
#include "competitors/top_ten.h"
#include "dialogs.h"
#include "qt_text.h"
#include "report_window.h"
#include "window_settings.h"

namespace scribwell {

// The window flags make this a separate top-level window that stays above others.
AutoDeleteWindow::AutoDeleteWindow(Dialogs& dialogs, AppPaths paths, SettingsStore& settings, ReportWindow& reports,
                                   std::function<std::vector<std::string>()> words,
                                   std::function<void(const std::vector<std::string>&)> setWords, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::AutoDeleteWindow>()),
      dialogs_(dialogs),
      paths_(std::move(paths)),
      reports_(reports),
      words_(std::move(words)),
      setWords_(std::move(setWords)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAutodelete"));
    connect(ui->okButton, &QPushButton::clicked, this, &AutoDeleteWindow::onOkClicked);
    connect(ui->cancelCloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->reopenReportButton, &QPushButton::clicked, this, &AutoDeleteWindow::onReopenReportClicked);
    // settings is used only here; the window keeps no reference to it.
    settings.Register(this, "auto-delete", {StoredSpinValue(ui->JvSpinEdit1)});
}

AutoDeleteWindow::~AutoDeleteWindow() = default;

// Opened right after the report, it comes in front of it.
void AutoDeleteWindow::Open() { ShowInFront(*this); }

int AutoDeleteWindow::MinimumPages() const { return ui->JvSpinEdit1->value(); }
void AutoDeleteWindow::SetMinimumPages(int pages) { ui->JvSpinEdit1->setValue(pages); }

void AutoDeleteWindow::onOkClicked() {
    const auto file = paths_.temp / kFoundOnFileName;
    // A read failure stops before the word list is fetched.
    const auto lines = ReadLines(file);
    if (!lines) {
        dialogs_.ShowMessage(QStringLiteral("Cannot open file \"%1\".").arg(QString::fromStdString(file.string())));
        return;
    }
    // The deletion works on a copy, and setWords is only called after it succeeds, so a failure
    // never reaches the callback.
    std::vector<std::string> words = words_();
    if (auto deleted = AutoDeleteThemeWords(*lines, MinimumPages(), words); !deleted) {
        dialogs_.ShowMessage(ToQt(deleted.Message()));
        return;
    }
    setWords_(words);
    dialogs_.ShowMessage(QStringLiteral("Theme Words Deleted"));
    close();
}

// Brings the report's last page back.
void AutoDeleteWindow::onReopenReportClicked() { reports_.ShowLastPage(); }

}  // namespace scribwell
