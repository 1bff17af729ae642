// A walk through every window of the desktop program for screenshots and measurements: starts the
// program in the application folder that XDG_DATA_HOME names, opens each window in turn, saves a picture
// of the whole screen for each into the folder given as the first argument, and prints the start-up time
// and the memory in use with one article open.
#include "editor/web_editor_engine.h"
#include "store/app_folder.h"
#include "ui/add_module.h"
#include "ui/article_export_menu.h"
#include "ui/article_manager.h"
#include "ui/article_templates.h"
#include "ui/artwork.h"
#include "ui/auto_delete_window.h"
#include "ui/bookmarks_panel.h"
#include "ui/data_module.h"
#include "ui/database_options.h"
#include "ui/desktop_program.h"
#include "ui/dialogs.h"
#include "ui/find_dialog.h"
#include "ui/ignore_list_window.h"
#include "ui/job_runner.h"
#include "ui/keyword_bar.h"
#include "ui/keywords_page.h"
#include "ui/list_editor_window.h"
#include "ui/main_form.h"
#include "ui/missing_theme_words_window.h"
#include "ui/notes_page.h"
#include "ui/pad_edit.h"
#include "ui/popup_scratch_pad.h"
#include "ui/report_window.h"
#include "ui/researcher_page.h"
#include "ui/save_as_help.h"
#include "ui/search_source_window.h"
#include "ui/setup_window.h"
#include "ui/spell_checker_options.h"
#include "ui/table_properties.h"
#include "ui/theme_checker_window.h"
#include "ui/thesaurus_window.h"
#include "ui/update_database.h"
#include "workspace/article_templates.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace scribwell;

// Answers every question the tour causes without showing a dialog.
class TourDialogs final : public Dialogs {
public:
    // Queue of replies that InputBox hands out front first. Each stage of the tour fills it just
    // before the clicks that ask for a name. Once it is empty, InputBox returns the default answer
    // it was given.
    QStringList answers;
    void ShowMessage(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    // Every confirmation is declined and every offer to save is answered no, so the tour never
    // waits on a question.
    bool Confirm(const QString&) override { return false; }
    Answer AskToSave(const QString&) override { return Answer::kNo; }
    QString InputBox(const QString&, const QString&, const QString& answer) override {
        // For example, with four names queued, four InputBox calls receive them in order and a
        // fifth call receives its own default.
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    // The file, folder and colour pickers all act as if cancelled. Printer setup reports failure
    // and the print preview does nothing.
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> SaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> FolderName(const QString&) override { return std::nullopt; }
    std::optional<QColor> Colour(const QColor&) override { return std::nullopt; }
    bool SetUpPrinter(QPrinter&) override { return false; }
    void PrintPreview(const std::function<void(QPrinter&)>&) override {}
};

// Becomes the WYSIWYG text of the first article. It holds headings, bold, italic, a link and a
// list so the editor views have varied content. The thesaurus step below places the caret in the
// first paragraph.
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

// Result files as a spider run over walking-tour pages leaves them.
void WriteSampleResults(const std::filesystem::path& temp) {
    // Ten words, one per line of uniques.txt, with counts falling from the first word to the last.
    const char* const words[] = {"lisbon", "tram",   "alfama", "walk",   "hills",
                                 "river",  "coffee", "baixa",  "castle", "view"};
    // This stream stays open until the function returns and is flushed when it is destroyed. The
    // other files are written through temporaries that close at the end of their own statement.
    std::ofstream uniques(temp / "uniques.txt", std::ios::binary);
    // The count is 40 minus 3 per step, so i=0 gives "40,  lisbon" and i=9 gives "13,  view".
    // Binary mode keeps the CRLF line ends unchanged.
    for (int i = 0; i < 10; ++i) uniques << (40 - i * 3) << ",  " << words[i] << "\r\n";
    std::ofstream(temp / "2word.txt", std::ios::binary) << "12,  walking tour\r\n9,  yellow trams\r\n4,  old town\r\n";
    std::ofstream(temp / "3word.txt", std::ios::binary) << "5,  tram number 28\r\n";
    // Opening a temporary stream with no output creates 4word.txt empty, or truncates it if it
    // already exists.
    std::ofstream(temp / "4word.txt", std::ios::binary);
}

// Three pages of a finished run and the manifest naming them, for the content-gap report.
void WriteSampleGapPages(const std::filesystem::path& temp) {
    // The text of the three pages, one per HTML file, each made of two lines ending in CRLF.
    const char* const pages[] = {
        "Lisbon walking tour: start in the Baixa, ride tram 28 up to the Alfama and the castle.\r\n"
        "The yellow trams climb the seven hills; the view from the castle is the best in Lisbon.\r\n",
        "A walking tour of Lisbon takes a day. Wear comfortable shoes for the hills and the tiled streets.\r\n"
        "Stop for coffee and pastel de nata in Belem, then walk along the river to the Alfama.\r\n",
        "Tram 28 is the classic way up to the castle of Sao Jorge and the old town of the Alfama.\r\n"
        "Buy a day ticket for the trams and the funiculars, and keep time for the view at sunset.\r\n"};
    // Each manifest line is a file name, a tab, and the address the page came from.
    std::ofstream manifest(temp / "pages.lst", std::ios::binary);
    for (int i = 0; i < 3; ++i) {
        // The files are named 0.html, 1.html and 2.html after the loop index, matching the names
        // written to the manifest.
        std::ofstream(temp / (std::to_string(i) + ".html"), std::ios::binary) << pages[i];
        manifest << i << ".html\thttps://www.example.org/lisbon/walking-tour-" << i << "\r\n";
    }
    // A page without words is left out, and named by its address.
    std::ofstream(temp / "3.html", std::ios::binary) << "\r\n";
    // The fourth entry points at 3.html, which holds only a line break.
    manifest << "3.html\thttps://www.example.org/lisbon/a-page-that-held-no-text-at-all\r\n";
}

// Milliseconds since this process started, from the kernel's record of the start time.
double MillisecondsSinceProcessStart() {
    // The fields of /proc/self/stat are separated by spaces, and the 22nd is the start time of the
    // process in clock ticks since boot.
    std::ifstream stat("/proc/self/stat");
    std::string field;
    // The loop body is empty: each pass reads one field. After 22 reads, field holds the start
    // time. If the stream fails earlier, field keeps the last value read.
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    // The first number in /proc/uptime is the number of seconds since boot.
    uptimeFile >> uptime;
    // Dividing ticks by ticks per second turns the start time into seconds since boot. For
    // example, 250000 ticks at 100 per second is 2500 s; with an uptime of 2503.2 s the result is
    // 3200 ms.
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (uptime - started) * 1000.0;
}

// Proportional set size in kB of a process and its descendants (the browser engine's helpers).
long MemoryKb(const QString& pid) {
    long total = 0;
    // smaps_rollup sums the memory mappings of one process. When the file cannot be opened, that
    // process adds nothing.
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (rollup.open(QIODevice::ReadOnly))
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:")) total += line.mid(4).trimmed().split(' ').front().toLong();
    // Lists the child process ids of the main thread, separated by spaces. Each child is measured
    // recursively, so its whole subtree is added.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty()) total += MemoryKb(QString::fromLatin1(child.trimmed()));
    return total;
}

// Holds the output folder. Shot names each picture, and Settle gives the program time to draw.
class Tour {
public:
    // mkpath creates the folder and any missing parents, and succeeds if the folder already
    // exists.
    explicit Tour(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

    // The name becomes the file name, e.g. "02-home" is saved as 02-home.png in the folder.
    void Shot(const char* name) {
        // Waiting first lets pending events and repaints finish before the picture is taken.
        Settle();
        // Window id 0 captures the whole primary screen rather than one window, so menus and
        // separate windows appear in the picture.
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        screen.save(folder_ + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
    // qWait keeps processing events while it waits. Steps that load or render content pass a
    // longer wait.
    static void Settle(int ms = 700) { QTest::qWait(ms); }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    // The zero overwrite flag keeps any value already set. Unlike the test runner, the platform
    // plugin is left to the environment.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    InitScribwellResources();
    // Set after the QApplication exists and before the look is applied and the program is built.
    QApplication::setApplicationName(QStringLiteral("Scribwell"));
    ApplyLook();
    // Without an argument, pictures go to "screenshots" relative to the working directory.
    Tour tour(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));

    TourDialogs dialogs;
    // The program receives the silent dialogs, a factory that builds a WebEditorEngine for each
    // editor, and the paths for the application folder.
    DesktopProgram program(
        dialogs, [](QWidget* parent, QObject* owner) { return new WebEditorEngine(parent, owner); },
        AppPaths::ForFolder(AppFolder()));
    // The tour exits with 1 if start-up fails or the main form is never shown on screen.
    if (!program.Start()) return 1;
    if (!QTest::qWaitForWindowExposed(program.MainForm())) return 1;
    // Start-up time is taken when the main form is exposed, before the editor engine reports
    // ready.
    const double startup = MillisecondsSinceProcessStart();
    TMainForm& main = *program.MainForm();
    // The static_cast holds because the factory above builds only WebEditorEngine objects.
    auto& engine = static_cast<WebEditorEngine&>(main.Editor().wysiwyg());
    engine.WaitUntilReady();

    tour.Shot("01-update-window");
    program.UpdateDatabase()->close();
    tour.Shot("02-home");

    TfrmLoadNewProject& manager = *program.ArticleManager();
    // Four names for the four creation clicks below, in order: a project, two articles in it, then
    // a second project.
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

    // Opens the selected article in the editor. The longer wait lets the page render.
    manager.bnLoadFileClick();
    Tour::Settle(1500);
    tour.Shot("04-editor-wysiwyg");
    // Measured with the article loaded, including the browser engine's helper processes.
    const long memory = MemoryKb(QString::number(QCoreApplication::applicationPid()));

    main.Editor().SelectView(EditorPage::kSource);
    tour.Shot("05-editor-source");
    main.Editor().onSourceFindReplaceClicked();
    tour.Shot("05a-source-find-replace");
    main.Editor().AdvMemoFindReplaceDialog1().close();
    main.Editor().SelectView(EditorPage::kPlainText);
    tour.Shot("06-editor-plain-text");
    main.Editor().SelectView(EditorPage::kWysiwyg);
    // The menu pops up at a fixed point inside the editor view, mapped to screen coordinates.
    main.Editor().EditorMenu()->popup(main.Editor().wysiwyg().View()->mapToGlobal(QPoint(220, 160)));
    tour.Shot("07-editor-menu");
    main.Editor().EditorMenu()->hide();
    main.onSpellCheckerClicked();
    tour.Shot("07-spell-checker-options");
    program.SpellChecker()->onCancelClicked();
    // The caret in "city" of the first paragraph, then Thesaurus from the menu.
    engine.View()->setFocus();
    // Puts a collapsed selection at offset 13 of the first text node of the first paragraph.
    // "Lisbon is a " is 12 characters, so the caret falls inside "city". ApplicationWorld keeps
    // the script apart from the page's own scripts.
    static_cast<QWebEngineView*>(engine.View())
        ->page()
        ->runJavaScript(QStringLiteral("(function(){var t=document.querySelector('p').firstChild;var r=document."
                                       "createRange();r.setStart(t,13);r.collapse(true);var s=getSelection();"
                                       "s.removeAllRanges();s.addRange(r);})()"),
                        QWebEngineScript::ApplicationWorld);
    // runJavaScript does not wait for the script, so the tour pauses before asking for the
    // thesaurus.
    Tour::Settle(300);
    main.onThesaurusClicked();
    tour.Shot("07-thesaurus");
    program.Thesaurus()->onCloseClicked();
    QToolButton* exportButton = main.Editor().ExportMenu().Button();
    // Placing the menu at the button's bottom-left corner makes it open below the button like a
    // drop-down.
    main.Editor().ExportMenu().Menu()->popup(exportButton->mapToGlobal(QPoint(0, exportButton->height())));
    tour.Shot("07-editor-export-menu");
    main.Editor().ExportMenu().Menu()->hide();
    main.Editor().TableProperties().show();
    tour.Shot("07-editor-table-properties");
    main.Editor().TableProperties().hide();
    main.Editor().bnLinkClick();
    main.Editor().onFindClicked();
    tour.Shot("07a-editor-find-and-link-panel");
    main.Editor().WysiwygFindDialog().close();
    main.Editor().onCloseLinkPanelClicked();

    main.bnSaveAsClick();
    tour.Shot("08-save-as");
    program.SaveAsHelp()->close();
    manager.close();
    main.ShowPage(TMainForm::kResearcher);
    tour.Shot("09-researcher");
    ResearcherPage& researcher = main.Researcher();
    BookmarksPanel& bookmarks = *researcher.Bookmarks();
    researcher.onBookmarksTabClicked();
    // The names are consumed in order: the top folder "Lisbon", a subfolder after it, a second
    // subfolder after selecting "Lisbon" again, and a last top-level folder.
    dialogs.answers = {QStringLiteral("Lisbon"), QStringLiteral("Trams"), QStringLiteral("Museums"),
                       QStringLiteral("Food")};
    bookmarks.onAddFolderClicked();
    bookmarks.onAddSubFolderClicked();
    bookmarks.SelectFolderAt(QStringLiteral("Lisbon"));
    bookmarks.onAddSubFolderClicked();
    bookmarks.onAddFolderClicked();
    bookmarks.SelectFolderAt(QStringLiteral("Lisbon/Trams"));
    // Each of the three bookmarks is inserted, given the same address and its own name, then
    // posted.
    for (const char* name : {"Tram 28 timetable", "Carris network map", "Elevador de Santa Justa"}) {
        bookmarks.onInsertClicked();
        bookmarks.EnterUrl(QStringLiteral("http://www.carris.pt/"));
        bookmarks.EnterName(QString::fromUtf8(name));
        bookmarks.onPostClicked();
    }
    // After the loop, the external flag is set and the record is posted again.
    bookmarks.SetExternal(true);
    bookmarks.onPostClicked();
    tour.Shot("09a-researcher-bookmarks");
    researcher.onBookmarksTabClicked();
    researcher.SelectTab(ResearcherPage::kScratchPad);
    researcher.Pad()->SetText(QStringLiteral(
        "Tram 28 runs from Martim Moniz to Campo Ourique\n\nMiradouro da Gra\u00e7a\nAlfama walking route\n"
        "Best time: early morning\nPast\u00e9is de nata near the Jer\u00f3nimos Monastery"));
    tour.Shot("09b-scratch-pad");
    main.ShowPage(TMainForm::kEditor);
    main.onPopupScratchClicked();
    tour.Shot("09c-popup-scratch-pad");
    main.PopupPad().close();
    main.ShowPage(TMainForm::kKeywords);
    KeywordsPage& keywords = main.KeywordsTab();
    keywords.SetRootPhrase(QStringLiteral("lisbon walking tour"));
    keywords.onFindInClicked(true);
    tour.Shot("10-keywords");
    // The results go to the temp folder of the same paths the program was built with, so
    // ShowResultFiles reads these files.
    WriteSampleResults(AppPaths::ForFolder(AppFolder()).temp);
    keywords.ShowResultFiles();
    keywords.SetChecked(0, 1, true);
    keywords.SetChecked(0, 3, true);
    tour.Shot("11-keywords-results");
    keywords.ShowResultsTab(4);
    tour.Shot("12-keywords-report");
    keywords.ShowSynonymsTab();
    // The search service stood in for by a closed local port: the download fails, the thesaurus answers.
    const auto countryFile = AppPaths::ForFolder(AppFolder()).CountryFile();
    // The current country file is read in full so it can be restored after the synonym search.
    std::ifstream storedCountry(countryFile, std::ios::binary);
    // istreambuf_iterator copies every byte, line ends included, so restoring writes back exactly
    // what was there.
    const std::string country{std::istreambuf_iterator<char>(storedCountry), {}};
    // Closed before the same file is rewritten below.
    storedCountry.close();
    std::ofstream(countryFile, std::ios::binary) << "127.0.0.1:1\r\n";
    keywords.SetSeedPhrase(QStringLiteral("happy walk"));
    keywords.onGetSynonymsClicked();
    // Waits up to ten seconds for the background jobs. On timeout only a message is printed and
    // the tour goes on.
    if (!QTest::qWaitFor([&program] { return !program.Jobs()->Busy(); }, 10'000))
        std::fprintf(stderr, "the synonyms did not finish\n");
    // The stored contents are restored whether or not the jobs finished.
    std::ofstream(countryFile, std::ios::binary) << country;
    keywords.SelectThesaurus({1, 2});
    tour.Shot("13-keywords-synonyms");
    program.IgnoreList()->show();
    tour.Shot("14-ignore-list");
    program.IgnoreList()->close();
    main.onSearchSourceClicked();
    SearchSourceWindow& searchSource = *program.SearchSourceChoice();
    searchSource.Choose(SearchSourceKind::kSearxng);
    searchSource.SetSearxngAddress(QStringLiteral("http://localhost:8888"));
    tour.Shot("14a-search-source");
    searchSource.onCancelClicked();
    main.ShowPage(TMainForm::kNotes);
    NotesPage& notes = *main.Notes();
    // One title for each of the two new-note clicks.
    dialogs.answers = {QStringLiteral("Packing list"), QStringLiteral("Tram stops")};
    notes.onNewNoteClicked();
    notes.onNewNoteClicked();
    notes.SelectNote(0);
    notes.TypeInNote(QStringLiteral("Comfortable shoes\nA day ticket for the trams\nSunscreen"));
    // Offsets 0 to 17 cover "Comfortable shoes": eleven letters, a space and five more.
    notes.SelectInNote(0, 17);
    notes.bnNotesBoldClick();
    tour.Shot("15-notes");
    notes.SelectTab(NotesPage::kTodoTab);
    // After each insert, every row whose column 2 is empty receives the title. The new row is the
    // empty one, because earlier rows already hold their titles.
    for (const char* title : {"Check tram 28 times", "Photos of the Alfama", "Ask about a river cruise"}) {
        notes.DBTodoList1ItemInsert();
        QAbstractItemModel& items = *notes.TodoItems();
        for (int row = 0; row < items.rowCount(); ++row)
            if (items.index(row, 2).data().toString().isEmpty())
                items.setData(items.index(row, 2), QString::fromLatin1(title), Qt::EditRole);
    }
    // Ticks the check box in column 1 of the first to-do row.
    notes.TodoItems()->setData(notes.TodoItems()->index(0, 1), Qt::Checked, Qt::CheckStateRole);
    tour.Shot("16-todo-list");

    (void)program.Data()->UpdateTemplates();
    ArticleTemplatesWindow& templates = *program.ArticleTemplates();
    templates.show();
    dialogs.answers = {QStringLiteral("City walk")};
    templates.NewTemplate1Click();
    // The three module records below are written straight into the TemplateModules table.
    Table& modules = program.Data()->TemplateModules;
    const std::pair<const char*, const char*> content[] = {
        {"h1", "A walk through the city"},
        {"Paragraph", "Why this walk is worth a day"},
        {"Bullet List", "What to bring\r\nWhere to start\r\nWhere to eat"}};
    // Each pair becomes one module: insert, set its Type and Text, then post.
    for (const auto& [type, text] : content) {
        (void)InsertModule(modules);
        (void)modules.SetText("Type", type);
        (void)modules.SetText("Text", text);
        (void)modules.Post();
    }
    tour.Shot("17-article-templates");
    templates.onTemplateClicked(0);
    tour.Shot("18-article-templates-panel-closed");
    (void)InsertModule(modules);
    // Shown after one more module was inserted and not posted.
    program.AddModule()->show();
    tour.Shot("19-add-module");
    // reject closes the dialog without accepting it.
    program.AddModule()->reject();
    templates.close();

    main.ShowPage(TMainForm::kEditor);
    KeywordBar& bar = main.Keywords();
    bar.SelectThemeWord(1);
    bar.SelectThemePhrase(1);
    tour.Shot("29-keyword-bar");
    // The menu opens 40 pixels from the bar's left edge and 120 pixels above its bottom edge.
    bar.PopupMenu()->popup(bar.mapToGlobal(QPoint(40, bar.height() - 120)));
    tour.Shot("29-keyword-bar-menu");
    bar.PopupMenu()->hide();
    bar.onThemeReportClicked();
    Tour::Settle(1500);
    tour.Shot("29-theme-report");
    program.MissingWords()->show();
    tour.Shot("29-missing-keywords");
    program.MissingWords()->close();
    bar.onKeywordMapClicked();
    Tour::Settle(1000);
    tour.Shot("29-keyword-map");
    WriteSampleGapPages(AppPaths::ForFolder(AppFolder()).temp);
    keywords.onContentGapClicked();
    if (!QTest::qWaitFor([&program] { return !program.Jobs()->Busy(); }, 10'000))
        std::fprintf(stderr, "the content gap did not finish\n");
    // Ticks rows 0 and 2 among at most the first three terms. With five terms rows 0 and 2 are
    // ticked; with one or two terms only row 0.
    for (int row = 0; row < std::min(3, static_cast<int>(program.Reports()->Terms().size())); row += 2)
        program.Reports()->SetTermChecked(row, true);
    Tour::Settle(1500);
    tour.Shot("29-content-gap");
    program.Reports()->close();
    bar.onAddEditPhrasesClicked();
    tour.Shot("29-list-editor");
    program.ListEditor()->close();
    bar.ShowSetup();
    tour.Shot("29-setup");
    program.Setup()->close();
    bar.onEasterEggClicked();
    tour.Shot("29-theme-checker");
    program.ThemeChecker()->close();
    program.AutoDelete()->Open();
    tour.Shot("29-auto-delete");
    program.AutoDelete()->close();
    main.About1Click();
    tour.Shot("30-about");

    // The backup folder is set to the home folder before the backup dialog opens.
    program.DatabaseOptions()->SetBackupFolder(QDir::homePath());
    main.BackupRepair1Click();
    tour.Shot("12-backup-repair");
    program.DatabaseOptions()->close();

    // Both figures go to standard output as name and value lines.
    std::printf("startup_ms %.0f\nmemory_with_article_kb %ld\n", startup, memory);
    // Cleared before closing so the main form closes with its article marked unchanged.
    main.ArticleChanged = false;
    main.close();
    // The exit code is 0 only when Finish reports success.
    return program.Finish() ? 0 : 1;
}
