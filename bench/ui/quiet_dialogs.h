#pragma once
// Dialogs for the window benchmarks: messages go to standard error, questions are answered No,
// input boxes take the queued answers (then the pre-filled one), pickers are cancelled.
#include "ui/dialogs.h"

#include <QStringList>

#include <cstdio>

namespace scribwell::bench {

class QuietDialogs final : public Dialogs {
public:
    QStringList answers;
    void ShowMessage(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    bool Confirm(const QString&) override { return false; }
    Answer AskToSave(const QString&) override { return Answer::kNo; }
    QString InputBox(const QString&, const QString&, const QString& answer) override {
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> SaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> FolderName(const QString&) override { return std::nullopt; }
    std::optional<QColor> Colour(const QColor&) override { return std::nullopt; }
};

}  // namespace scribwell::bench
