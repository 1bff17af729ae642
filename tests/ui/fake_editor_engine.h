#pragma once
// An editing engine without a browser, for window tests where the real engine adds nothing: its
// document is the bytes last loaded, written back as they are.

#include "editor/block_formats.h"
#include "editor/editor_engine.h"
#include "html/article_html.h"
#include "base/text_file.h"

namespace scribwell::test {

class FakeEditorEngine final : public EditorEngine {
public:
    using EditorEngine::EditorEngine;

    std::string document;
    QStringList commands;

    QWidget* View() const override { return nullptr; }
    std::string DocumentHtml() override { return document; }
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
    void LoadUrl(const QString&) override { Q_EMIT UrlLoaded(); }
    bool SaveToFile(const std::filesystem::path& path) override {
        modified_ = false;
        return WriteTextFile(path, document);
    }
    bool IsReady() const override { return true; }
    bool IsBusy() const override { return false; }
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
