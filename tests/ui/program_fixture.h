#pragma once
// A whole program started in a temporary application folder, with scripted dialogs and either the
// real editing engine or the fake one.

#include "editor/web_editor_engine.h"
#include "fake_editor_engine.h"
#include "scripted_dialogs.h"
#include "ui/article_manager.h"
#include "ui/data_module.h"
#include "ui/desktop_program.h"
#include "ui/keyword_bar.h"
#include "ui/main_form.h"
#include "ui/update_database.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace scribwell::test {

// A list of UTF-8 texts, for comparing with a window's lists.
inline QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromUtf8(text);
    return list;
}

inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20'000) {
    return QTest::qWaitFor(condition, timeoutMs);
}

class ProgramTest : public ::testing::Test {
protected:
    enum class Engine { Real, Fake };

    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        qputenv("XDG_DATA_HOME", folder_.path().toUtf8());
        paths = AppPaths::ForFolder(std::filesystem::path(folder_.path().toStdString()) / "scribwell");
    }

    void TearDown() override { program.reset(); }

    // Starts the program; the update window of a first start is closed unless keepUpdateWindow.
    void Start(Engine engine = Engine::Real, bool keepUpdateWindow = false) {
        engine_ = engine;
        EngineFactory factory = [engine](QWidget* parent, QObject* owner) -> EditorEngine* {
            if (engine == Engine::Fake) return new FakeEditorEngine(owner);
            return new WebEditorEngine(parent, owner);
        };
        program = std::make_unique<DesktopProgram>(dialogs, factory, paths);
        ASSERT_TRUE(program->Start());
        ASSERT_TRUE(WaitFor([this] { return Main().Keywords().EasterEggShown(); }));
        if (engine == Engine::Real) {
            ASSERT_TRUE(static_cast<WebEditorEngine&>(Main().Editor().wysiwyg()).WaitUntilReady());
        }
        if (!keepUpdateWindow) program->UpdateDatabase()->close();
    }

    // Closes the main window the way the user does, then ends the program.
    void Close() {
        Main().close();
        ASSERT_TRUE(program->Finish());
        program.reset();
    }

    void Restart() {
        Close();
        Start(engine_);
    }

    TMainForm& Main() { return *program->MainForm(); }
    TfrmLoadNewProject& Manager() { return *program->ArticleManager(); }
    ProgramData& Data() { return *program->Data(); }
    FakeEditorEngine& Fake() { return static_cast<FakeEditorEngine&>(Main().Editor().wysiwyg()); }

    void NewProject(const QString& name) {
        dialogs.inputs.push_back(name);
        Manager().CreateaNewProject1Click();
    }
    void NewArticle(const QString& name) {
        dialogs.inputs.push_back(name);
        Manager().CreateanewArticleinSelectedProject1Click();
    }
    // Starts the program and loads a new article of a new project that holds this HTML.
    void OpenStoredArticle(const std::string& html, Engine engine = Engine::Real) {
        Start(engine);
        NewProject(QStringLiteral("P"));
        NewArticle(QStringLiteral("A"));
        ASSERT_TRUE(Data().WebContent.Edit().ok());
        ASSERT_TRUE(Data().WebContent.SetCoreText("WYSIWYG", html).ok());
        ASSERT_TRUE(Data().WebContent.Post().ok());
        LoadArticle(0);
    }
    // Selects the n-th article of the current project and loads it.
    void LoadArticle(std::size_t position) {
        Manager().ShowIn(TfrmLoadNewProject::Mode::Open);
        ASSERT_TRUE(Data().WebContent.MoveTo(position).ok());
        Manager().bnLoadFileClick();
    }

    AppPaths paths;
    ScriptedDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;

private:
    QTemporaryDir folder_;
    Engine engine_ = Engine::Real;
};

}  // namespace scribwell::test
