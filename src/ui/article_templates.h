#pragma once
// The Article Templates window: templates and their ordered modules, and the skeleton article made from
// the current template, copied to the clipboard or sent into the editor.

#include "store/table.h"

#include <QMainWindow>

#include <memory>

class QAbstractItemModel;

namespace Ui {
class ArticleTemplatesWindow;
}

namespace scribwell {

class AddModuleWindow;
class Dialogs;
class SettingsStore;
class ProgramData;
class TMainForm;
class TemplateModulesModel;

class ArticleTemplatesWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArticleTemplatesWindow)

public:
    ArticleTemplatesWindow(Dialogs& dialogs, ProgramData& dataModule, TMainForm& main, AddModuleWindow& addModule,
                           SettingsStore& settings, QWidget* parent = nullptr);
    ~ArticleTemplatesWindow() override;

    void FormShow();
    void NewTemplate1Click();
    void EditCurrentTemplate1Click();
    void DeleteTemplate1Click();
    void InsertTemplateModule1Click();
    void DeleteSelectedTemplateModule1Click();
    void SpinEdit1Change(int shown);
    void onTemplateClicked(int row);  // a template clicked in the side panel
    void AdvToolPanelTab1TabLeftClick();
    void CopyHTMLtoClipboard1Click();
    void SendHTMLtoEditor1Click();
    void Exit1Click() { close(); }

    // What a writer sees, for the window tests and the tour.
    QStringList TemplateNames() const;
    QAbstractItemModel* Modules() const;
    void SelectModule(int row);
    void SetShownModules(int shown);
    int ShownModules() const;
    bool SidePanelShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowTemplates();
    void FitModuleRows();
    void SelectCurrentModule();
    bool Ready();
    bool Report(const Status& status);
    QString CurrentName() const;

    std::unique_ptr<Ui::ArticleTemplatesWindow> ui;
    Dialogs& dialogs_;
    TMainForm& main_;
    AddModuleWindow& addModule_;
    SettingsStore& settings_;
    Table& templates_;
    Table& modules_;
    TemplateModulesModel* modulesModel_ = nullptr;
    int templatesListener_ = 0;
    int modulesListener_ = 0;
    bool listing_ = false;
};

}  // namespace scribwell
