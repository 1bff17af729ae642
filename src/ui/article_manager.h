#pragma once
// The Article Manager: projects and their articles, loading the selected article into the main window,
// and the target picker of Save As. Both lists are views of the shared Projects and WebContent cursors.

#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QTreeWidget;

namespace Ui {
class TfrmLoadNewProject;
}

namespace scribwell {

class Dialogs;
class SettingsStore;
class Status;
class Table;
class ProgramData;
class TMainForm;
class TfrmSaveAsHelp;

class TfrmLoadNewProject final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmLoadNewProject)

public:
    enum class Mode { Open, SaveAs };

    TfrmLoadNewProject(Dialogs& dialogs, ProgramData& dataModule, TMainForm& main, SettingsStore& settings,
                       QWidget* parent = nullptr);
    // The Save As Help window is made after this one.
    void SetSaveAsHelp(TfrmSaveAsHelp* saveAsHelp) { saveAsHelp_ = saveAsHelp; }
    ~TfrmLoadNewProject() override;

    // The titles the two lists show, in their order; which of Load and Save As the window offers.
    QStringList ProjectNames() const;
    QStringList ArticleNames() const;
    bool LoadButtonShown() const;
    bool SaveAsButtonShown() const;
    Mode CurrentMode() const { return mode_; }
    void ShowIn(Mode mode);

    void CreateaNewProject1Click();
    void NewProject1Click() { CreateaNewProject1Click(); }
    void CreateanewArticleinSelectedProject1Click();
    void NewArticleinSelectedProject1Click() { CreateanewArticleinSelectedProject1Click(); }
    void RenameSelectedProject1Click();
    void RenameCurrentlySelectedArticle1Click();
    void DeleteSelectedArticle1Click();
    void DeleteSelectedArticle2Click() { DeleteSelectedArticle1Click(); }
    void DeleteSelectedProject1Click();
    void DeleteSelectedProject2Click() { DeleteSelectedProject1Click(); }
    void onArticleDoubleClicked();
    void bnLoadFileClick();
    void bnSaveAsClick();
    void bnSaveAsHelpClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetupMenus();
    void Bind(Table& table, QTreeWidget* list, const char* field);
    void FillList(Table& table, QTreeWidget* list, const char* field);
    void Rename(Table& table, const char* field, const QString& title, const QString& prompt);
    bool Report(const Status& status);

    std::unique_ptr<Ui::TfrmLoadNewProject> ui;
    Dialogs& dialogs_;
    ProgramData& data_;
    TMainForm& main_;
    TfrmSaveAsHelp* saveAsHelp_ = nullptr;
    std::vector<std::pair<Table*, int>> listeners_;
    Mode mode_ = Mode::Open;
    bool filling_ = false;
};

}  // namespace scribwell
