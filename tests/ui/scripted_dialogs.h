#pragma once
// Dialogs answered by script: each question, input box and picker takes the next scripted answer;
// everything shown is recorded. A dialog without a scripted answer fails the test.

#include "ui/dialogs.h"

#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace scribwell::test {

class ScriptedDialogs final : public Dialogs {
public:
    std::deque<bool> confirms;
    // The answers to the save questions; where none is scripted, a scripted confirm answers Yes or No.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;  // nothing: Cancel
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QColor>> colours;
    QStringList messages;
    QStringList questions;
    QStringList inputTitles;
    std::vector<FileRequest> fileRequests;  // the requests of OpenFile and SaveFile
    std::vector<QColor> colourRequests;     // the colour each colour picker started with
    // The print dialog: a PDF file to print into, or nothing for Cancel.
    std::deque<std::optional<QString>> printFiles;
    int previews = 0;
    int previewPages = 0;  // the pages of the last preview

    void ShowMessage(const QString& text) override { messages << text; }
    bool Confirm(const QString& text) override {
        questions << text;
        if (confirms.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        return Take(confirms);
    }
    Answer AskToSave(const QString& text) override {
        if (!answers.empty()) {
            questions << text;
            return Take(answers);
        }
        return Confirm(text) ? Answer::kYes : Answer::kNo;
    }
    QString InputBox(const QString& title, const QString& prompt, const QString& answer) override {
        inputTitles << title + QStringLiteral(" | ") + prompt + QStringLiteral(" | ") + answer;
        if (inputs.empty()) {
            ADD_FAILURE() << "unexpected input box: " << title.toStdString();
            return answer;
        }
        return Take(inputs).value_or(answer);
    }
    std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& answer) override {
        inputTitles << title + QStringLiteral(" | ") + prompt + QStringLiteral(" | ") + answer;
        if (inputs.empty()) {
            ADD_FAILURE() << "unexpected input box: " << title.toStdString();
            return std::nullopt;
        }
        return Take(inputs);
    }
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return Next(files); }
    std::optional<QString> SaveFileName(const QString&, const QString&) override { return Next(files); }
    std::optional<QString> FolderName(const QString&) override { return Next(files); }
    std::optional<QColor> Colour(const QColor& initial) override {
        colourRequests.push_back(initial);
        return Next(colours);
    }
    std::optional<QString> OpenFile(const FileRequest& request) override {
        fileRequests.push_back(request);
        return Next(files);
    }
    std::optional<QString> SaveFile(const FileRequest& request) override {
        fileRequests.push_back(request);
        return Next(files);
    }
    bool SetUpPrinter(QPrinter& printer) override {
        auto file = Next(printFiles);
        if (!file) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*file);
        return true;
    }
    void PrintPreview(const std::function<void(QPrinter&)>& paint) override {
        ++previews;
        QPrinter printer;
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                         [&paint](QPrinter* pages) { paint(*pages); });
        preview.updatePreview();
        previewPages = preview.pageCount();
    }

private:
    template <typename T>
    static T Take(std::deque<T>& queue) {
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    template <typename T>
    static T Next(std::deque<T>& queue) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected picker";
            return T();
        }
        return Take(queue);
    }
};

}  // namespace scribwell::test
