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

namespace scribwell {
namespace {

QWidget* Owner() { return QApplication::activeWindow(); }

QString Caption() { return QApplication::applicationName(); }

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

void QtDialogs::ShowMessage(const QString& text) { QMessageBox::information(Owner(), Caption(), ShownText(text)); }

bool QtDialogs::Confirm(const QString& text) {
    return QMessageBox::question(Owner(), Caption(), ShownText(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

QString QtDialogs::InputBox(const QString& title, const QString& prompt, const QString& answer) {
    bool accepted = false;
    QString typed = QInputDialog::getText(Owner(), title, prompt, QLineEdit::Normal, answer, &accepted);
    return accepted ? typed : answer;
}

std::optional<QString> QtDialogs::OpenFileName(const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(Owner(), QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<QString> QtDialogs::OpenFile(const FileRequest& request) {
    QFileDialog dialog(Owner(), QString(), request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::optional<QString> QtDialogs::FolderName(const QString& start) {
    return Chosen(QFileDialog::getExistingDirectory(Owner(), QString(), start));
}

std::optional<QColor> QtDialogs::Colour(const QColor& initial) {
    QColor colour = QColorDialog::getColor(initial, Owner());
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

bool QtDialogs::SetUpPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, Owner());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::PrintPreview(const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, Owner());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pages) { paint(*pages); });
    // The preview fills most of the screen it opens on, and never more.
    if (const QScreen* screen = dialog.screen()) dialog.resize(screen->availableSize() * 8 / 10);
    dialog.exec();
}

}  // namespace scribwell
