/*
 * Runs the Article Templates window over two shared tables: a grid of template names mirrors the
 * templates table, and a model-backed grid shows the current template's modules. Clicks and edits
 * move the tables' current rows or call the store's commands, and the tables' listeners redraw the
 * grids. The listing_ flag marks redraws the window makes itself, so the grids' own change signals
 * do not feed those redraws back into the tables. Each command checks Ready first and passes any
 * failing Status to Report. The skeleton article is built from the modules table, then either
 * copied to the clipboard or handed to the main form.
 */
#include "article_templates.h"

#include "ui_article_templates.h"

#include "add_module.h"
#include "data_module.h"
#include "dialogs.h"
#include "main_form.h"
#include "qt_text.h"
#include "template_modules_model.h"
#include "window_settings.h"
#include "workspace/article_templates.h"
#include "workspace/note_form.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace scribwell {
namespace {

// Title and prompt of the input box used by NewTemplate1Click; the prompt is shared with the
// rename box.
const auto kNewTemplateTitle = QStringLiteral("Enter a Name for the New template?");
const auto kNamePrompt = QStringLiteral("Enter Name");

// The module's text is edited in a multi-line box.
class TextDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor is parented to the view, which owns it and disposes of it when editing ends.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return new QPlainTextEdit(parent);
    }
    // The cast holds because createEditor only ever makes a QPlainTextEdit.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    // The whole plain text is written back with the edit role when editing ends.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
    }
};

// The nine kinds offered; other text may be typed.
class TypeDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The box is editable so that a kind not in the list can be typed; the listed items come from
    // kModuleKinds in its order, read as Latin-1.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        for (std::string_view kind : kModuleKinds)
            box->addItem(QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size())));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // setEditText is used instead of picking an item, so a stored kind that is not in the list
        // still shows unchanged.
        static_cast<QComboBox*>(editor)->setEditText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // currentText returns the typed text even when it matches no item.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

}  // namespace

// Binds by reference to the program data's ArticleTemplate and TemplateModules tables, so the
// window must not outlive the ProgramData it was given.
ArticleTemplatesWindow::ArticleTemplatesWindow(Dialogs& dialogs, ProgramData& dataModule, TMainForm& main,
                                               AddModuleWindow& addModule, SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::ArticleTemplatesWindow>()),
      dialogs_(dialogs),
      main_(main),
      addModule_(addModule),
      settings_(settings),
      templates_(dataModule.ArticleTemplate),
      modules_(dataModule.TemplateModules) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmArticleTemplates"));
    // The Create Article button drops down a menu with the two ways to use the skeleton.
    auto* createMenu = new QMenu(ui->bnCreateArticle);
    createMenu->addAction(ui->CopyHTMLtoClipboard1);
    createMenu->addAction(ui->SendHTMLtoEditor1);
    ui->bnCreateArticle->setMenu(createMenu);
    connect(ui->Exit1, &QAction::triggered, this, &ArticleTemplatesWindow::Exit1Click);
    connect(ui->NewTemplate1, &QAction::triggered, this, &ArticleTemplatesWindow::NewTemplate1Click);
    connect(ui->EditCurrentTemplate1, &QAction::triggered, this, &ArticleTemplatesWindow::EditCurrentTemplate1Click);
    connect(ui->DeleteTemplate1, &QAction::triggered, this, &ArticleTemplatesWindow::DeleteTemplate1Click);
    connect(ui->InsertTemplateModule1, &QAction::triggered, this, &ArticleTemplatesWindow::InsertTemplateModule1Click);
    // The toolbar buttons share the menu commands' handlers.
    connect(ui->bnInsertModule, &QToolButton::clicked, this, &ArticleTemplatesWindow::InsertTemplateModule1Click);
    connect(ui->DeleteSelectedTemplateModule1, &QAction::triggered, this,
            &ArticleTemplatesWindow::DeleteSelectedTemplateModule1Click);
    connect(ui->bnDeleteModule, &QToolButton::clicked, this,
            &ArticleTemplatesWindow::DeleteSelectedTemplateModule1Click);
    connect(ui->CopyHTMLtoClipboard1, &QAction::triggered, this, &ArticleTemplatesWindow::CopyHTMLtoClipboard1Click);
    connect(ui->SendHTMLtoEditor1, &QAction::triggered, this, &ArticleTemplatesWindow::SendHTMLtoEditor1Click);
    connect(ui->SpinEdit1, &QSpinBox::valueChanged, this, &ArticleTemplatesWindow::SpinEdit1Change);
    connect(ui->AdvToolPanelTab1, &QToolButton::clicked, this, &ArticleTemplatesWindow::AdvToolPanelTab1TabLeftClick);
    // A click on any cell of the names grid picks the template in that row.
    connect(ui->templatesGrid, &QTableWidget::cellClicked, this, [this](int row, int) { onTemplateClicked(row); });
    connect(ui->templatesGrid, &QTableWidget::cellChanged, this, [this](int row, int) {
        // Changes made while ShowTemplates fills the grid are skipped, so only a name the user
        // typed reaches the store. The table is first moved to the edited row so that
        // RenameTemplate acts on that row, and the rename is skipped if the move fails.
        if (listing_) return;
        const QString name = ui->templatesGrid->item(row, 0)->text();
        if (Report(templates_.MoveTo(static_cast<std::size_t>(row))))
            Report(RenameTemplate(templates_, name.toStdString()));
    });

    // The model is parented to the window, and its Failed messages are shown the same way as any
    // failing Status.
    modulesModel_ = new TemplateModulesModel(modules_, this);
    connect(modulesModel_, &TemplateModulesModel::Failed, this,
            [this](const QString& message) { Report(Status::Fail(message.toStdString())); });
    ui->DBCtrlGrid1->setModel(modulesModel_);
    // The delegates are parented to the view, so they are deleted with it.
    ui->DBCtrlGrid1->setItemDelegateForColumn(TemplateModulesModel::kText, new TextDelegate(ui->DBCtrlGrid1));
    ui->DBCtrlGrid1->setItemDelegateForColumn(TemplateModulesModel::kType, new TypeDelegate(ui->DBCtrlGrid1));
    // The text column takes the width left over after the fixed order and type columns.
    ui->DBCtrlGrid1->horizontalHeader()->setSectionResizeMode(TemplateModulesModel::kText, QHeaderView::Stretch);
    ui->DBCtrlGrid1->setColumnWidth(TemplateModulesModel::kOrder, 60);
    ui->DBCtrlGrid1->setColumnWidth(TemplateModulesModel::kType, 140);
    ui->DBCtrlGrid1->verticalHeader()->hide();
    // Moving the selection moves the modules table's current row, except while SelectCurrentModule
    // is setting the selection from the table.
    connect(ui->DBCtrlGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!listing_ && current.isValid()) Report(modules_.MoveTo(static_cast<std::size_t>(current.row())));
            });
    // After every reset the rows are fitted again and the selection is put back on the table's
    // current row.
    connect(modulesModel_, &QAbstractItemModel::modelReset, this, [this] {
        FitModuleRows();
        SelectCurrentModule();
    });

    // Every templates event except a plain state change redraws the names and, while the window is
    // showing, retitles it. The listener id is kept so the destructor can remove it.
    templatesListener_ = templates_.AddListener([this](TableEvent event) {
        if (event == TableEvent::StateChanged) return;
        ShowTemplates();
        if (isVisible()) setWindowTitle(QStringLiteral("Article Template: ") + CurrentName());
    });
    // Only a move of the modules table requires the selection to be updated here.
    modulesListener_ = modules_.AddListener([this](TableEvent event) {
        if (event == TableEvent::Moved) SelectCurrentModule();
    });
    // The first fill and the first row fit are done by hand, because the listeners and signals
    // only fire on later changes.
    ShowTemplates();
    SpinEdit1Change(ui->SpinEdit1->value());
    resize(860, 600);
    settings_.Register(this, "Articletemplates", {StoredSpinValue(ui->SpinEdit1)});
}

// Unregisters from the settings store and removes both table listeners. Their lambdas capture this
// and would otherwise run against a destroyed window.
ArticleTemplatesWindow::~ArticleTemplatesWindow() {
    settings_.Release(this);
    templates_.RemoveListener(templatesListener_);
    modules_.RemoveListener(modulesListener_);
}

// Shows a failing Status's message and returns whether it was ok, so callers can make one command
// depend on the previous one's success.
bool ArticleTemplatesWindow::Report(const Status& status) {
    if (!status) dialogs_.ShowMessage(QString::fromStdString(status.Message()));
    return status.ok();
}

// While the template tables are closed every command only reports the store's error.
bool ArticleTemplatesWindow::Ready() { return Report(TemplateTablesReady(templates_, modules_)); }

// Empty when the templates table has no current row.
QString ArticleTemplatesWindow::CurrentName() const {
    return templates_.HasRow() ? QString::fromStdString(templates_.Text("TemplateName")) : QString();
}

// FormShow runs after the base handler on every show, so each showing retitles the window and
// returns it to the first page.
void ArticleTemplatesWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

// Row height depends on the viewport height, so every resize fits the rows again.
void ArticleTemplatesWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitModuleRows();
}

void ArticleTemplatesWindow::FormShow() {
    setWindowTitle(QStringLiteral("Article Template: ") + CurrentName());
    ui->pcTemplates->setCurrentIndex(0);
}

void ArticleTemplatesWindow::ShowTemplates() {
    std::vector<std::string> names;
    // A closed table or a failed read leaves the grid empty rather than half filled.
    if (!templates_.IsOpen() || !templates_.ColumnTexts("TemplateName", names)) names.clear();
    // Raised so that the cellChanged signals from setItem are not taken for renames.
    listing_ = true;
    ui->templatesGrid->setRowCount(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        ui->templatesGrid->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::fromStdString(names[i])));
    const auto position = templates_.Position();
    // Selects the table's current row, if there is one, so the grid and the table agree.
    if (position) ui->templatesGrid->selectRow(static_cast<int>(*position));
    listing_ = false;
}

void ArticleTemplatesWindow::SelectCurrentModule() {
    const auto position = modules_.Position();
    listing_ = true;
    // listing_ stops the currentRowChanged handler from moving the table back. A position beyond
    // the model's rows leaves the selection as it was.
    if (position && static_cast<int>(*position) < modulesModel_->rowCount())
        ui->DBCtrlGrid1->setCurrentIndex(
            modulesModel_->index(static_cast<int>(*position), TemplateModulesModel::kText));
    listing_ = false;
}

// The module view shows as many modules at once as "Show Modules" says.
void ArticleTemplatesWindow::FitModuleRows() {
    // Each row gets the viewport height divided by the spin value, but never less than two text
    // lines, and a value below 1 counts as 1. For example, a 600-pixel viewport with 3 shown gives
    // 200-pixel rows; with 20 shown and a 16-pixel font, 600/20 = 30 is raised to 32.
    const int shown = std::max(1, ui->SpinEdit1->value());
    const int height =
        std::max(ui->DBCtrlGrid1->fontMetrics().height() * 2, ui->DBCtrlGrid1->viewport()->height() / shown);
    ui->DBCtrlGrid1->verticalHeader()->setDefaultSectionSize(height);
    // Lowered to 1 so the header's minimum never raises the fitted height.
    ui->DBCtrlGrid1->verticalHeader()->setMinimumSectionSize(1);
    // Rows already in the model are set one by one, since the default size only covers rows added
    // later.
    for (int row = 0; row < modulesModel_->rowCount(); ++row) ui->DBCtrlGrid1->setRowHeight(row, height);
}

void ArticleTemplatesWindow::NewTemplate1Click() {
    if (!Ready()) return;
    // The default name is both the box's preset text and the value given to AcceptedName; if
    // AcceptedName yields no name, nothing is created.
    const QString fallback =
        QString::fromLatin1(kNewTemplateDefault.data(), static_cast<qsizetype>(kNewTemplateDefault.size()));
    const QString answer = dialogs_.InputBox(kNewTemplateTitle, kNamePrompt, fallback);
    const auto name = AcceptedName(answer.toStdString(), kNewTemplateDefault);
    if (name) Report(CreateTemplate(templates_, *name));
}

void ArticleTemplatesWindow::EditCurrentTemplate1Click() {
    if (!Ready()) return;
    const QString current = CurrentName();
    const QString answer =
        dialogs_.InputBox(QStringLiteral("Enter a New Name for this template?"), kNamePrompt, current);
    // Renames only when the answer differs from the current name.
    if (answer != current) Report(RenameTemplate(templates_, answer.toStdString()));
}

void ArticleTemplatesWindow::DeleteTemplate1Click() {
    if (!Ready()) return;
    // Nothing is deleted unless the user confirms.
    if (!dialogs_.Confirm(QStringLiteral("Are you sure you want to delete this template.  It cannot be undone?")))
        return;
    Report(DeleteTemplate(templates_, modules_));
}

void ArticleTemplatesWindow::InsertTemplateModule1Click() {
    if (!Ready()) return;
    // A module belongs to a template: without one it would be stored where no window shows it.
    if (!templates_.HasRow()) {
        dialogs_.ShowMessage(
            QStringLiteral("There is no template to add the module to. Create a template first (Article Templates > "
                           "Create a New Template)."));
        return;
    }
    // The module is inserted into the table first, and only after that succeeds does the Add
    // Module window open to edit it.
    if (!Report(InsertModule(modules_))) return;
    addModule_.EditNewModule();
}

void ArticleTemplatesWindow::DeleteSelectedTemplateModule1Click() {
    if (!Ready()) return;
    if (!dialogs_.Confirm(QStringLiteral("Are you sure you want to delete this module.  It cannot be undone?"))) return;
    // Deletes the modules table's current row, which the grid selection keeps in step.
    Report(modules_.Delete());
}

// The value is read back from the spin box inside FitModuleRows.
void ArticleTemplatesWindow::SpinEdit1Change(int /*shown*/) { FitModuleRows(); }

void ArticleTemplatesWindow::onTemplateClicked(int row) {
    // Negative rows are ignored.
    if (!Ready() || row < 0) return;
    if (!Report(templates_.MoveTo(static_cast<std::size_t>(row)))) return;
    // Picking a template hides the side panel and unchecks its tab to match.
    ui->AdvToolPanel1->hide();
    ui->AdvToolPanelTab1->setChecked(false);
    setWindowTitle(QStringLiteral("Article Template: ") + CurrentName());
}

void ArticleTemplatesWindow::AdvToolPanelTab1TabLeftClick() {
    // Toggles the panel and then sets the tab's check from the result, so the two stay in step
    // even if they had drifted apart.
    ui->AdvToolPanel1->setVisible(ui->AdvToolPanel1->isHidden());
    ui->AdvToolPanelTab1->setChecked(!ui->AdvToolPanel1->isHidden());
}

void ArticleTemplatesWindow::CopyHTMLtoClipboard1Click() {
    std::string skeleton;
    // If building fails, its message is shown and the clipboard is left untouched.
    if (!Report(BuildSkeletonArticle(modules_, skeleton))) return;
    QGuiApplication::clipboard()->setText(ToQt(skeleton));
    dialogs_.ShowMessage(QStringLiteral("The skeleton article's HTML has been copied to the Clipboard."));
}

// The skeleton replaces the open article: unsaved work is offered for saving first.
void ArticleTemplatesWindow::SendHTMLtoEditor1Click() {
    // Stops before anything is built when the main form declines to replace its article.
    if (!main_.MayReplaceArticle(QStringLiteral("The Article has changed.  Do you want to save it now?"))) return;
    std::string skeleton;
    if (!Report(BuildSkeletonArticle(modules_, skeleton))) return;
    // The skeleton stays on the clipboard, and the editor is given the clipboard's text; the
    // window closes only when the replacement succeeds.
    QGuiApplication::clipboard()->setText(ToQt(skeleton));
    if (main_.ReplaceSourceWith(QGuiApplication::clipboard()->text())) close();
}

// Read from the grid, so the result is what ShowTemplates last drew.
QStringList ArticleTemplatesWindow::TemplateNames() const {
    QStringList names;
    for (int row = 0; row < ui->templatesGrid->rowCount(); ++row) names << ui->templatesGrid->item(row, 0)->text();
    return names;
}

QAbstractItemModel* ArticleTemplatesWindow::Modules() const { return modulesModel_; }

// Setting the current index goes through the currentRowChanged handler, so the modules table moves
// too.
void ArticleTemplatesWindow::SelectModule(int row) {
    ui->DBCtrlGrid1->setCurrentIndex(modulesModel_->index(row, TemplateModulesModel::kText));
}

void ArticleTemplatesWindow::SetShownModules(int shown) { ui->SpinEdit1->setValue(shown); }

// The number of default-height rows that fit in the viewport, rounded down, or 0 when the default
// height is not positive.
int ArticleTemplatesWindow::ShownModules() const {
    const int rowHeight = ui->DBCtrlGrid1->verticalHeader()->defaultSectionSize();
    return rowHeight > 0 ? ui->DBCtrlGrid1->viewport()->height() / rowHeight : 0;
}

bool ArticleTemplatesWindow::SidePanelShown() const { return !ui->AdvToolPanel1->isHidden(); }

}  // namespace scribwell
