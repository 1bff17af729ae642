#pragma once
// An editing engine without a browser, for window tests where the real engine adds nothing: its
// document is the bytes last loaded, written back as they are.

#include "base/text_file.h"
#include "editor/block_formats.h"
#include "editor/editor_engine.h"
#include "html/article_html.h"

namespace scribwell::test {

class FakeEditorEngine final : public EditorEngine {
public:
    using EditorEngine::EditorEngine;

    std::string document;
    QStringList commands;

    QWidget* View() const override { return nullptr; }
    // What the next reads of the document give: a busy or failing engine has no document.
    ReadStatus readStatus = ReadStatus::Ok;

    EngineRead ReadDocumentHtml() override {
        if (readStatus != ReadStatus::Ok) return {readStatus, {}};
        return {ReadStatus::Ok, document};
    }
    std::string BodyHtml() override { return document; }
    std::string BodyText() override { return scribwell::BodyText(document); }
    bool LoadFromFile(const std::filesystem::path& path) override {
        auto bytes = ReadFileBytes(path);
        if (!bytes) return false;
        document = *bytes;
        modified_ = false;
        Q_EMIT FileLoaded();
        return true;
    }
    // The page an address gives; LoadUrl replaces the document with it.
    std::string page;

    void LoadUrl(const QString&) override {
        document = page;
        modified_ = false;
        Q_EMIT UrlLoaded();
    }
    SaveResult SaveToFile(const std::filesystem::path& path) override {
        if (readStatus == ReadStatus::Busy) return SaveResult::Busy;
        if (readStatus == ReadStatus::Failed) return SaveResult::Failed;
        if (!WriteTextFile(path, document)) return SaveResult::CannotWrite;
        modified_ = false;
        return SaveResult::Saved;
    }
    bool IsReady() const override { return true; }
    bool IsBusy() const override { return readStatus == ReadStatus::Busy; }
    bool IsModified() const override { return modified_; }
    bool ExecCommand(const QString& command, const QString& value) override {
        commands << (value.isEmpty() ? command : command + QLatin1Char('=') + value);
        return true;
    }
    std::vector<QVariant> Query(const std::vector<EngineQuery>& queries) override {
        std::vector<QVariant> answers;
        for (const auto& query : queries)
            answers.emplace_back(query.kind == QueryKind::Value ? QVariant(QString()) : QVariant(true));
        return answers;
    }
    QStringList BlockFormats() const override { return BlockFormatNames(); }
    bool CanPaste() const override { return true; }
    std::optional<std::vector<EngineElement>> SelectionElement() override { return std::nullopt; }
    void ShowDetails(bool on) override { details_ = on; }
    bool DetailsShown() const override { return details_; }

    // Stands for an edit by the user.
    void Edit(const std::string& newDocument) {
        document = newDocument;
        modified_ = true;
        Q_EMIT Changed();
    }

private:
    bool modified_ = false;
    bool details_ = false;
};

}  // namespace scribwell::test
