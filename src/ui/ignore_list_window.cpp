/*
 * Edits the ignore list file in a separate window that stays above other windows. Each show
 * requested by the program reloads the file into the editor, turning its CR LF breaks into LF, and
 * records the loaded text in stored_. Save turns LF back into CR LF, writes the file and records
 * the text again. Closing compares the editor with stored_ to decide whether to ask about unsaved
 * edits.
 */
#include "ignore_list_window.h"

#include "ui_ignore_list_window.h"

#include "base/text_file.h"
#include "dialogs.h"
#include "qt_text.h"
#include "research/ignore_list.h"
#include "window_settings.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace scribwell {
namespace {

// The editor shows line breaks as LF; the file holds CR LF.
QString FileToEditor(const std::string& text) {
    // CR LF pairs are replaced first, so only a lone CR is left for the next line; in the other
    // order "a\r\nb" would become "a\n\nb", with two breaks.
    QString shown = ToQt(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

std::string EditorToFile(const QString& text) {
    QString stored = text;
    // Each LF becomes a CR LF pair, e.g. "a\nb" is written as "a\r\nb".
    stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToCore(stored);
}

}  // namespace

IgnoreListWindow::IgnoreListWindow(Dialogs& dialogs, SettingsStore& settings, std::filesystem::path file,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TfrmIgnoreList>()),
      dialogs_(dialogs),
      file_(std::move(file)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("IgnoreList"));
    connect(ui->saveButton, &QPushButton::clicked, this, &IgnoreListWindow::onSaveClicked);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    settings.Register(this, "IgnoreList", {});
}

IgnoreListWindow::~IgnoreListWindow() = default;

QString IgnoreListWindow::Text() const { return ui->mIgnorelist->toPlainText(); }

void IgnoreListWindow::SetText(const QString& text) { ui->mIgnorelist->setPlainText(text); }

void IgnoreListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore from minimised; those
    // do not re-read the file, so unsaved edits survive them.
    if (!event->spontaneous()) FormShow();
}

// A missing list leaves the editor as it was; saving then creates the file.
void IgnoreListWindow::FormShow() {
    std::error_code error;
    // The error_code overload does not throw; a path whose status cannot be read counts as
    // missing.
    if (!std::filesystem::exists(file_, error)) {
        dialogs_.ShowMessage(ToQt(kNoIgnoreListMessage));
        return;
    }
    const auto text = ReadTextFile(file_);
    if (!text) {
        dialogs_.ShowMessage(QStringLiteral("Cannot read file \"%1\".").arg(QString::fromStdString(file_.string())));
        return;
    }
    SetText(FileToEditor(*text));
    // stored_ is read back from the editor rather than from the file text, so the comparison in
    // closeEvent sees the same LF form.
    stored_ = Text();
}

void IgnoreListWindow::onSaveClicked() { Save(); }

bool IgnoreListWindow::Save() {
    if (!WriteTextFile(file_, EditorToFile(Text()))) {
        dialogs_.ShowMessage(QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(file_.string())));
        return false;
    }
    // Recorded only after a successful write; a failed save keeps the edits counted as unsaved.
    stored_ = Text();
    return true;
}

// Edits not yet saved are offered for saving; Cancel, or a save that fails, keeps the window open.
void IgnoreListWindow::closeEvent(QCloseEvent* event) {
    // With no change, the answer is taken as No, so the window closes without asking.
    const Answer answer =
        Text() != stored_ ? dialogs_.AskToSave(QStringLiteral("Ignore List has Changed - Save Changes?")) : Answer::kNo;
    if (answer == Answer::kCancel || (answer == Answer::kYes && !Save())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace scribwell
