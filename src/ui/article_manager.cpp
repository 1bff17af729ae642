/*
 * Lists the projects and the articles of the current project, each list mirroring a shared table
 * cursor (data_.Projects, data_.WebContent). A table event refills its list, and choosing an item
 * moves that table's cursor. Menu actions create, rename and delete projects and articles through
 * the workspace helpers, and any failed Status is shown in a message. In Open mode, Load or a
 * double click hands the current article to the main form to load. In SaveAs mode, Save As hands
 * it as the target to save into. A success closes the window.
 */
#include "article_manager.h"

#include "ui_article_manager.h"

#include "base/codepage.h"
#include "base/stringlib.h"
#include "data_module.h"
#include "dialogs.h"
#include "main_form.h"
#include "save_as_help.h"
#include "window_settings.h"
#include "workspace/article_form.h"
#include "workspace/projects.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace scribwell {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// The project id is filled even when the project has no articles. Row, title and parts then keep
// their defaults, and callers receive an article without a row.
ArticleRecord CurrentArticle(Table& articles, Table& projects) {
    ArticleRecord article;
    article.project = projects.Integer("ProjectID");
    if (!articles.HasRow()) return article;
    article.row = articles.RowId();
    article.title = articles.CoreText("Title");
    article.parts = ReadArticleParts(articles);
    return article;
}

}  // namespace

TfrmLoadNewProject::TfrmLoadNewProject(Dialogs& dialogs, ProgramData& dataModule, TMainForm& main,
                                       SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::TfrmLoadNewProject>()),
      dialogs_(dialogs),
      data_(dataModule),
      main_(main) {
    ui->setupUi(this);
    SetupMenus();
    ui->projectsGrid->header()->setStretchLastSection(true);
    ui->articlesGrid->header()->setStretchLastSection(true);
    // These are the initial widths of the project and article panes.
    ui->managerSplitter->setSizes({300, 440});
    // The Save As buttons stay hidden until ShowIn picks SaveAs mode.
    ui->bnSaveAs->hide();
    ui->bnSaveAsHelp->hide();
    // Bind fills each list at once and keeps it in step with its table from then on.
    Bind(data_.Projects, ui->projectsGrid, "ProjectName");
    Bind(data_.WebContent, ui->articlesGrid, "Title");
    connect(ui->articlesGrid, &QTreeWidget::itemDoubleClicked, this, &TfrmLoadNewProject::onArticleDoubleClicked);
    connect(ui->bnLoadFile, &QPushButton::clicked, this, &TfrmLoadNewProject::bnLoadFileClick);
    connect(ui->bnSaveAs, &QPushButton::clicked, this, &TfrmLoadNewProject::bnSaveAsClick);
    connect(ui->bnSaveAsHelp, &QPushButton::clicked, this, &TfrmLoadNewProject::bnSaveAsHelpClick);
    settings.Register(this, "LoadProject", {});
}

TfrmLoadNewProject::~TfrmLoadNewProject() {
    // Each listener captures this, so all of them are removed before the window goes away.
    for (auto [table, id] : listeners_) table->RemoveListener(id);
}

namespace {

QStringList ItemTexts(const QTreeWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts.append(list.topLevelItem(i)->text(0));
    return texts;
}

}  // namespace

QStringList TfrmLoadNewProject::ProjectNames() const { return ItemTexts(*ui->projectsGrid); }
QStringList TfrmLoadNewProject::ArticleNames() const { return ItemTexts(*ui->articlesGrid); }
bool TfrmLoadNewProject::LoadButtonShown() const { return ui->bnLoadFile->isVisible(); }
bool TfrmLoadNewProject::SaveAsButtonShown() const { return ui->bnSaveAs->isVisible(); }

void TfrmLoadNewProject::SetupMenus() {
    auto* projects = new QMenu(this);
    // The button menus and the File menu use separate actions. The handlers of NewProject1 and the
    // ...2 actions forward to the File-menu handlers, so both places reach the same code.
    projects->addActions({ui->NewProject1, ui->RenameSelectedProject1, ui->DeleteSelectedProject2});
    ui->bnProjects->setMenu(projects);
    auto* articles = new QMenu(this);
    articles->addActions(
        {ui->NewArticleinSelectedProject1, ui->RenameCurrentlySelectedArticle1, ui->DeleteSelectedArticle2});
    ui->bnArticles->setMenu(articles);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addActions({ui->CreateaNewProject1, ui->CreateanewArticleinSelectedProject1, ui->DeleteSelectedProject1,
                      ui->DeleteSelectedArticle1});
    file->addSeparator();
    file->addAction(ui->Close1);
    ui->managerLayout->setMenuBar(menuBar);

    connect(ui->NewProject1, &QAction::triggered, this, &TfrmLoadNewProject::NewProject1Click);
    connect(ui->CreateaNewProject1, &QAction::triggered, this, &TfrmLoadNewProject::CreateaNewProject1Click);
    connect(ui->RenameSelectedProject1, &QAction::triggered, this, &TfrmLoadNewProject::RenameSelectedProject1Click);
    connect(ui->DeleteSelectedProject1, &QAction::triggered, this, &TfrmLoadNewProject::DeleteSelectedProject1Click);
    connect(ui->DeleteSelectedProject2, &QAction::triggered, this, &TfrmLoadNewProject::DeleteSelectedProject2Click);
    connect(ui->NewArticleinSelectedProject1, &QAction::triggered, this,
            &TfrmLoadNewProject::NewArticleinSelectedProject1Click);
    connect(ui->CreateanewArticleinSelectedProject1, &QAction::triggered, this,
            &TfrmLoadNewProject::CreateanewArticleinSelectedProject1Click);
    connect(ui->RenameCurrentlySelectedArticle1, &QAction::triggered, this,
            &TfrmLoadNewProject::RenameCurrentlySelectedArticle1Click);
    connect(ui->DeleteSelectedArticle1, &QAction::triggered, this, &TfrmLoadNewProject::DeleteSelectedArticle1Click);
    connect(ui->DeleteSelectedArticle2, &QAction::triggered, this, &TfrmLoadNewProject::DeleteSelectedArticle2Click);
    connect(ui->Close1, &QAction::triggered, this, &QWidget::close);
}

// --- The two lists follow their cursors, and a selection moves the cursor ----------------------

void TfrmLoadNewProject::Bind(Table& table, QTreeWidget* list, const char* field) {
    // The listener id is kept with its table for the destructor. Any table event rebuilds the
    // whole list.
    listeners_.emplace_back(
        &table, table.AddListener([this, &table, list, field](TableEvent) { FillList(table, list, field); }));
    connect(list, &QTreeWidget::currentItemChanged, this, [this, &table, list](QTreeWidgetItem* item) {
        // While FillList clears and refills the list, its item changes must not move the table
        // cursor.
        if (filling_ || item == nullptr) return;
        const int position = list->indexOfTopLevelItem(item);
        // The cursor moves only when the chosen row differs from the current one, which avoids a
        // needless move and refill; a failed move is reported.
        if (position >= 0 && table.Position() != static_cast<std::size_t>(position))
            Report(table.MoveTo(static_cast<std::size_t>(position)));
    });
    FillList(table, list, field);
}

void TfrmLoadNewProject::FillList(Table& table, QTreeWidget* list, const char* field) {
    // Stops re-entry, so a table event raised during a fill does not start a second fill of the
    // same list.
    if (filling_) return;
    filling_ = true;
    list->clear();
    if (table.IsOpen()) {
        std::vector<std::string> values;
        // A failed read is reported, and the list then shows whatever values came back, possibly
        // none.
        Report(table.ColumnTexts(field, values));
        for (const std::string& value : values)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{FromUtf8(value)}));
        // This takes list index n to be table position n, as the list holds the column's values in
        // table order. With no current row, no item is selected.
        if (auto position = table.Position()) list->setCurrentItem(list->topLevelItem(static_cast<int>(*position)));
    }
    filling_ = false;
}

bool TfrmLoadNewProject::Report(const Status& status) {
    if (!status) dialogs_.ShowMessage(FromUtf8(status.Message()));
    return status.ok();
}

// --- Showing and closing -------------------------------------------------------------------------

void TfrmLoadNewProject::ShowIn(Mode mode) {
    // The mode decides which buttons show, what a double click does, and whether a new article
    // goes straight to Save As, until the next ShowIn.
    mode_ = mode;
    ui->bnLoadFile->setVisible(mode == Mode::Open);
    ui->bnSaveAs->setVisible(mode == Mode::SaveAs);
    ui->bnSaveAsHelp->setVisible(mode == Mode::SaveAs);
    show();
    raise();
    activateWindow();
}

void TfrmLoadNewProject::closeEvent(QCloseEvent* event) {
    // Closing hides Save As again; ShowIn shows it only in SaveAs mode.
    ui->bnSaveAs->hide();
    QWidget::closeEvent(event);
}

// --- Projects and articles -------------------------------------------------------------------------

void TfrmLoadNewProject::CreateaNewProject1Click() {
    const QString name = dialogs_.InputBox(QStringLiteral("What do you want to call the new project?"),
                                           QStringLiteral("Project Name:"), QStringLiteral("Project"));
    // Empty input and the unchanged default "Project" both create nothing.
    if (name.isEmpty() || name == QLatin1String("Project")) return;
    Report(CreateProject(data_.Projects, ToUtf8(name)));
}

void TfrmLoadNewProject::CreateanewArticleinSelectedProject1Click() {
    const QString name = dialogs_.InputBox(QStringLiteral("What do you want to call the Article?"),
                                           QStringLiteral("Article Name:"), QStringLiteral("Article"));
    if (name.isEmpty() || name == QLatin1String("Article")) return;
    // In SaveAs mode, a successful creation is followed at once by Save As onto the current
    // article.
    if (Report(CreateArticle(data_.Projects, data_.WebContent, ToUtf8(name))) && mode_ == Mode::SaveAs) bnSaveAsClick();
}

void TfrmLoadNewProject::Rename(Table& table, const char* field, const QString& title, const QString& prompt) {
    if (!table.HasRow()) return;
    const QString current = FromUtf8(table.Text(field));
    const QString answer = dialogs_.InputBox(title, prompt, current);
    // Nothing is renamed when the answer equals the current value, or when it trims to nothing
    // once converted to Windows-1252, for example three spaces.
    if (answer == current || Trim(Utf8ToCp1252(ToUtf8(answer))).empty()) return;
    Report(RenameCurrent(table, field, ToUtf8(answer)));
}

void TfrmLoadNewProject::RenameSelectedProject1Click() {
    Rename(data_.Projects, "ProjectName", QStringLiteral("What do you want to rename the project as?"),
           QStringLiteral("Project Name:"));
}

void TfrmLoadNewProject::RenameCurrentlySelectedArticle1Click() {
    Rename(data_.WebContent, "Title", QStringLiteral("What do you want to rename the Article as?"),
           QStringLiteral("Article Name:"));
}

void TfrmLoadNewProject::DeleteSelectedArticle1Click() {
    if (!dialogs_.Confirm(QStringLiteral("Are you sure you want to delete the selected article?"))) return;
    // The question comes first; with no current article a yes does nothing.
    if (data_.WebContent.HasRow()) Report(data_.WebContent.Delete());
}

void TfrmLoadNewProject::DeleteSelectedProject1Click() {
    if (!dialogs_.Confirm(QStringLiteral("Are you sure you want to delete this project and all articles in it?")))
        return;
    // Both tables are passed, because the question promises that the project's articles go with
    // it.
    Report(DeleteProject(data_.Projects, data_.WebContent));
}

// --- Load and Save As ---------------------------------------------------------------------------

void TfrmLoadNewProject::onArticleDoubleClicked() {
    if (mode_ == Mode::Open)
        bnLoadFileClick();
    else
        bnSaveAsClick();
}

void TfrmLoadNewProject::bnLoadFileClick() {
    // TODO(notes): reload the to-do list view for the current project.
    if (!data_.Projects.HasRow()) {
        dialogs_.ShowMessage(
            QStringLiteral("There is no project to load an article from. Create one first (Projects > New Project)."));
        return;
    }
    // The question comes when the open article would be replaced, and every time it would be.
    if (!main_.MayReplaceArticle(QStringLiteral("Source Changed - Save Changes?"))) return;
    // The window closes only when the main form reports the article loaded.
    if (main_.LoadArticle(CurrentArticle(data_.WebContent, data_.Projects))) close();
}

void TfrmLoadNewProject::bnSaveAsClick() {
    Table& articles = data_.WebContent;
    if (!articles.HasRow()) return;
    // Only an article that already has WYSIWYG content asks before being overwritten; an empty one
    // is saved into without a question.
    if (!articles.IsNull("WYSIWYG") &&
        !dialogs_.Confirm(QStringLiteral(
            "You are going to save over an existing article.  Are you sure you want to proceed?  If in doubt, "
            "click No, and then click the Save As Help Button to learn more about the Save As feature.")))
        return;
    if (!main_.SaveArticleAs(CurrentArticle(articles, data_.Projects))) return;
    // After a successful save the help button is hidden here, and closeEvent hides Save As.
    ui->bnSaveAsHelp->hide();
    close();
}

void TfrmLoadNewProject::bnSaveAsHelpClick() {
    // Does nothing until SetSaveAsHelp has been called. Each opening calls SetDontShowAgain(false)
    // on the help window.
    if (saveAsHelp_ == nullptr) return;
    saveAsHelp_->show();
    saveAsHelp_->SetDontShowAgain(false);
}

}  // namespace scribwell
