#pragma once
// Dialogs answered by script: each question, input box and picker takes the next scripted answer;
// everything shown is recorded. A dialog without a scripted answer fails the test.

#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace scribwell::test {

class ScriptedDialogs final : public Dialogs {
public:
    std::deque<bool> confirms;
    std::deque<std::optional<QString>> inputs;  // nothing: Cancel
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QColor>> colours;
    QStringList messages;
    QStringList questions;
    QStringList inputTitles;
    std::vector<FileRequest> fileRequests;  // the requests of OpenFile and SaveFile
    std::vector<QColor> colourRequests;     // the colour each colour picker started with

    void ShowMessage(const QString& text) override { messages << text; }
    bool Confirm(const QString& text) override {
        questions << text;
        if (confirms.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        return Take(confirms);
    }
    QString InputBox(const QString& title, const QString& prompt, const QString& answer) override {
        inputTitles << title + QStringLiteral(" | ") + prompt + QStringLiteral(" | ") + answer;
        if (inputs.empty()) {
            ADD_FAILURE() << "unexpected input box: " << title.toStdString();
            return answer;
        }
        return Take(inputs).value_or(answer);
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
