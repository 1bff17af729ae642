#include "dialogs.h"

#include "base/html_escape.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

namespace scribwell {
namespace {

QString Caption() { return QApplication::applicationName(); }

// Wide enough for an address or a sentence to be read whole.
constexpr int kInputBoxWidth = 420;

constexpr int kPreviewDpi = 150;

// The window that raised a box: the active one, else one the program shows.
QWidget* Owner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && qobject_cast<QDialog*>(window) == nullptr) shown = window;
    return shown;
}

bool StaysOnTop(const QWidget* window) {
    return window != nullptr && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A box opens over its owner. While one of the program's windows stays on top it would still cover a
// box parented to an ordinary window, so the box then stays on top as well.
void PlaceAbove(QDialog& box) {
    bool onTopShown = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &box && window->isVisible() && StaysOnTop(window)) onTopShown = true;
    if (onTopShown) box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Texts come from pages, files and the writer's typing: a box shows them as they are, never as markup.
int RunBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton preset, QMessageBox::StandardButton escape) {
    QMessageBox box(icon, Caption(), ShownText(text), buttons, Owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preset);
    box.setEscapeButton(escape);
    PlaceAbove(box);
    const int chosen = box.exec();
    // The close box gives the escape button's answer.
    return box.clickedButton() == nullptr ? escape : chosen;
}

std::optional<QString> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

QString ShownText(const QString& text) {
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (QString& line : lines) line = QString::fromStdString(EscapeControls(line.toStdString()));
    return lines.join(QLatin1Char('\n'));
}

void QtDialogs::ShowMessage(const QString& text) {
    RunBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

// The questions of this kind remove or overwrite something: No is the safe default.
bool QtDialogs::Confirm(const QString& text) {
    return RunBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

Answer QtDialogs::AskToSave(const QString& text) {
    switch (RunBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                   QMessageBox::Yes, QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::kYes;
        case QMessageBox::No:
            return Answer::kNo;
        default:
            return Answer::kCancel;
    }
}

QString QtDialogs::InputBox(const QString& title, const QString& prompt, const QString& answer) {
    return AskText(title, prompt, answer).value_or(answer);
}

std::optional<QString> QtDialogs::AskText(const QString& title, const QString& prompt, const QString& answer) {
    QInputDialog box(Owner());
    box.setWindowTitle(title);
    // The title bar cuts a long question: it stands in the box as well, above the prompt.
    box.setLabelText(title == prompt || title.isEmpty() ? prompt : title + QLatin1Char('\n') + prompt);
    box.setTextValue(answer);
    box.setMinimumWidth(std::max(kInputBoxWidth, box.fontMetrics().horizontalAdvance(title) + 40));
    PlaceAbove(box);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtDialogs::OpenFileName(const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(Owner(), QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    PlaceAbove(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<QString> QtDialogs::SaveFileName(const QString& filter, const QString& defaultSuffix) {
    return SaveFileNameFor(filter, defaultSuffix, QString());
}

std::optional<QString> QtDialogs::SaveFileNameFor(const QString& filter, const QString& defaultSuffix,
                                                  const QString& fileName) {
    QFileDialog dialog(Owner(), QString(), QString(), filter);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    PlaceAbove(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<QString> QtDialogs::OpenFile(const FileRequest& request) {
    QFileDialog dialog(Owner(), QString(), request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    PlaceAbove(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<QString> QtDialogs::SaveFile(const FileRequest& request) {
    QFileDialog dialog(Owner(), QString(), request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The export replaces an existing file without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
    PlaceAbove(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<QString> QtDialogs::FolderName(const QString& start) {
    QFileDialog dialog(Owner(), QString(), start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    PlaceAbove(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<QColor> QtDialogs::Colour(const QColor& initial) {
    QColorDialog dialog(initial, Owner());
    PlaceAbove(dialog);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return std::nullopt;
    return dialog.selectedColor();
}

bool QtDialogs::SetUpPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, Owner());
    PlaceAbove(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::PrintPreview(const std::function<void(QPrinter&)>& paint) {
    // The engine draws each page as a picture at the printer's resolution: at 150 dpi a preview is
    // sharp on screen and comes in well under a second, where the full resolution takes many seconds.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setResolution(kPreviewDpi);
    QPrintPreviewDialog dialog(&printer, Owner());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pages) { paint(*pages); });
    // The preview fills most of the screen it opens on, and never more.
    if (const QScreen* screen = dialog.screen()) dialog.resize(screen->availableSize() * 8 / 10);
    PlaceAbove(dialog);
    dialog.exec();
}

}  // namespace scribwell
