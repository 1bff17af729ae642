// The Scribwell desktop program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "main_form.h"

int main(int argc, char** argv) {
    if (geteuid() == 0 && std::getenv("QTWEBENGINE_DISABLE_SANDBOX") == nullptr) {
        // Chromium refuses to start its sandbox as root.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        std::fputs("scribwell: running as root, the browser engine's sandbox is switched off\n", stderr);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Scribwell"));
    TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
