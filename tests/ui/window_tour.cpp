// A walk through every window of the desktop program for screenshots and measurements: starts the
// program in the application folder that XDG_DATA_HOME names, opens each window in turn, saves a picture
// of the whole screen for each into the folder given as the first argument, and prints the start-up time
// and the memory in use with one article open.
#include "store/app_folder.h"
#include "ui/desktop_program.h"
#include "editor/web_editor_engine.h"
#include "ui/article_manager.h"
#include "ui/artwork.h"
#include "ui/data_module.h"
#include "ui/database_options.h"
#include "ui/dialogs.h"
#include "ui/main_form.h"
#include "ui/save_as_help.h"
#include "ui/update_database.h"
#include "ui_main_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace scribwell;

// Answers every question the tour causes without showing a dialog.
class TourDialogs final : public Dialogs {
public:
    QStringList answers;
    void ShowMessage(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    bool Confirm(const QString&) override { return false; }
    QString InputBox(const QString&, const QString&, const QString& answer) override {
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> SaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> FolderName(const QString&) override { return std::nullopt; }
    std::optional<QColor> Colour(const QColor&) override { return std::nullopt; }
};

const char* const kSampleArticle =
    "<html><head><title>Lisbon on foot</title></head><body>"
    "<h1>Lisbon on foot</h1>"
    "<p>Lisbon is a city of <b>seven hills</b>, yellow trams and tiled fronts. This walk takes a day and "
    "leaves time for coffee and <i>past\xe9is de nata</i>.</p>"
    "<h2>Where to start</h2>"
    "<p>Begin in the Baixa, where the streets run straight down to the river, then climb to the "
    "<a href=\"https://example.org/alfama\" target=\"_blank\">Alfama</a> by tram 28.</p>"
    "<ul><li>Comfortable shoes</li><li>A bottle of water</li><li>A day ticket for the trams</li></ul>"
    "</body></html>";

// Milliseconds since this process started, from the kernel's record of the start time.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (uptime - started) * 1000.0;
}

// Proportional set size in kB of a process and its descendants (the browser engine's helpers).
long MemoryKb(const QString& pid) {
    long total = 0;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (rollup.open(QIODevice::ReadOnly))
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:")) total += line.mid(4).trimmed().split(' ').front().toLong();
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty()) total += MemoryKb(QString::fromLatin1(child.trimmed()));
    return total;
}

class Tour {
public:
    explicit Tour(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

    void Shot(const char* name) {
        Settle();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        screen.save(folder_ + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
    static void Settle(int ms = 700) { QTest::qWait(ms); }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    InitScribwellResources();
    QApplication::setApplicationName(QStringLiteral("Scribwell"));
    ApplyLook();
    Tour tour(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));

    TourDialogs dialogs;
    DesktopProgram program(
        dialogs, [](QWidget* parent, QObject* owner) { return new WebEditorEngine(parent, owner); },
        AppPaths::ForFolder(AppFolder()));
    if (!program.Start()) return 1;
    if (!QTest::qWaitForWindowExposed(program.MainForm())) return 1;
    const double startup = MillisecondsSinceProcessStart();
    TMainForm& main = *program.MainForm();
    auto& engine = static_cast<WebEditorEngine&>(main.wysiwyg());
    engine.WaitUntilReady();

    tour.Shot("01-update-window");
    program.UpdateDatabase()->close();
    tour.Shot("02-home");

    TfrmLoadNewProject& manager = *program.ArticleManager();
    dialogs.answers = {QStringLiteral("Travel guides"), QStringLiteral("Lisbon on foot"),
                       QStringLiteral("Porto in a weekend"), QStringLiteral("Recipes")};
    manager.ShowIn(TfrmLoadNewProject::Mode::Open);
    manager.CreateaNewProject1Click();
    manager.CreateanewArticleinSelectedProject1Click();
    manager.CreateanewArticleinSelectedProject1Click();
    manager.CreateaNewProject1Click();
    (void)program.Data()->Projects.First();
    (void)program.Data()->WebContent.First();
    (void)program.Data()->WebContent.Edit();
    (void)program.Data()->WebContent.SetCoreText("WYSIWYG", kSampleArticle);
    (void)program.Data()->WebContent.SetCoreText("ThemeWords", "lisbon\r\ntram\r\nalfama\r\nhills\r\n");
    (void)program.Data()->WebContent.SetCoreText("ThemePhrases", "walking tour\r\nyellow trams\r\n");
    (void)program.Data()->WebContent.Post();
    tour.Shot("03-article-manager");

    manager.bnLoadFileClick();
    Tour::Settle(1500);
    tour.Shot("04-editor-wysiwyg");
    const long memory = MemoryKb(QString::number(QCoreApplication::applicationPid()));

    main.SelectView(TMainForm::kSource);
    tour.Shot("05-editor-source");
    main.SelectView(TMainForm::kPlainText);
    tour.Shot("06-editor-plain-text");
    main.SelectView(TMainForm::kWysiwyg);
    main.EditorMenu()->popup(main.wysiwyg().View()->mapToGlobal(QPoint(220, 160)));
    tour.Shot("07-editor-menu");
    main.EditorMenu()->hide();

    main.bnSaveAsClick();
    tour.Shot("08-save-as");
    program.SaveAsHelp()->close();
    manager.close();
    main.Controls().AdvOfficePager1->setCurrentIndex(TMainForm::kResearcher);
    tour.Shot("09-researcher");
    main.Controls().AdvOfficePager1->setCurrentIndex(TMainForm::kKeywords);
    tour.Shot("10-keywords");
    main.About1Click();
    tour.Shot("11-about");

    program.DatabaseOptions()->SetBackupFolder(QDir::homePath());
    main.BackupRepair1Click();
    tour.Shot("12-backup-repair");
    program.DatabaseOptions()->close();

    std::printf("startup_ms %.0f\nmemory_with_article_kb %ld\n", startup, memory);
    main.ArticleChanged = false;
    main.close();
    return program.Finish() ? 0 : 1;
}
