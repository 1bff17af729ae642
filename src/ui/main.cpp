// The Scribwell desktop program.
#include "editor/web_editor_engine.h"
#include "store/app_folder.h"
#include "ui/artwork.h"
#include "ui/desktop_program.h"
#include "ui/dialogs.h"
#include "ui/process_memory.h"

#include <QApplication>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Acts only when the effective user is root and the variable is not already set, so a value from
// the environment is left as it is. main calls this before building QApplication.
void AllowBrowserEngineAsRoot() {
    if (geteuid() != 0 || std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr) return;
    // Chromium refuses to start its sandbox as root.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    std::fputs("scribwell: running as root, so the browser engine's sandbox is switched off\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Called first, before any other start-up step.
    scribwell::KeepLargeBlocksForReuse();
    AllowBrowserEngineAsRoot();
    QApplication app(argc, argv);
    InitScribwellResources();
    QApplication::setApplicationName(QStringLiteral("Scribwell"));
    // Ties the windows to the installed desktop entry (its icon and name in task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.scribwell.Scribwell"));
    QApplication::setApplicationVersion(QStringLiteral(SCRIBWELL_VERSION));
    scribwell::ApplyLook();

    scribwell::QtDialogs dialogs;
    scribwell::DesktopProgram program(
        dialogs, [](QWidget* viewParent, QObject* owner) { return new scribwell::WebEditorEngine(viewParent, owner); },
        scribwell::AppPaths::ForFolder(scribwell::AppFolder()));
    // If start-up fails, the program exits with 1 before the event loop runs.
    if (!program.Start()) return 1;
    QObject::connect(program.MainForm(), &scribwell::TMainForm::Closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    const int code = QApplication::exec();
    // Finish runs after the event loop ends; its failure is only printed, and the exit code stays
    // the loop's.
    if (!program.Finish()) std::fputs("scribwell: the settings file could not be written\n", stderr);
    return code;
}
