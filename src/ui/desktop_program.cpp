#include "desktop_program.h"

#include "research/ignore_list.h"
#include "store/schema.h"
#include "ui/article_manager.h"
#include "ui/data_module.h"
#include "ui/database_options.h"
#include "ui/dialogs.h"
#include "ui/save_as_help.h"
#include "ui/splash_screen.h"
#include "ui/update_database.h"
#include "ui/window_settings.h"

#include <QApplication>
#include <QFile>

namespace scribwell {

DesktopProgram::DesktopProgram(Dialogs& dialogs, EngineFactory makeEngine, AppPaths paths)
    : dialogs_(dialogs), makeEngine_(std::move(makeEngine)), paths_(std::move(paths)) {}

DesktopProgram::~DesktopProgram() { Finish(); }

bool DesktopProgram::Start() {
    TfrmSplashScreen splash(paths_.app);
    splash.show();
    if (splash.FolderError()) {
        dialogs_.ShowMessage(QString::fromStdString(*splash.FolderError()));
        return false;
    }
    if (splash.CreatedDataFolder()) {
        // A first start stands for the installation: the empty databases come with it.
        const Status installed = InstallEmptyDatabases(paths_.data);
        if (!installed) dialogs_.ShowMessage(QString::fromStdString(installed.Message()));
        if (!InstallDefaultIgnoreList(paths_.app))
            dialogs_.ShowMessage(QStringLiteral("Cannot write file \"%1\".")
                                     .arg(QString::fromStdString((paths_.app / kIgnoreListFileName).string())));
        InstallStylesheet();
    }
    QApplication::setApplicationName(QStringLiteral("Scribwell"));
    splash.repaint();
    CreateWindows();
    settings_->ApplyValues();
    QCoreApplication::processEvents();
    splash.hide();
    mainForm_->show();
    return true;
}

// The report pages link styles.css next to themselves in the application folder.
void DesktopProgram::InstallStylesheet() {
    const QString target = QString::fromStdString((paths_.app / "styles.css").string());
    if (!QFile::exists(target) && !QFile::copy(QStringLiteral(":/scribwell/styles.css"), target))
        dialogs_.ShowMessage(QStringLiteral("Cannot write file \"%1\".").arg(target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void DesktopProgram::CreateWindows() {
    settings_ = std::make_unique<SettingsStore>(paths_.SettingsFile());
    mainForm_ = std::make_unique<TMainForm>(dialogs_, paths_, *settings_, makeEngine_);
    // TODO(tables, keywords): TfrmTableProperties and TfrmEnterKeywords come here.
    data_ = std::make_unique<TDataModule1>(dialogs_, paths_);
    articleManager_ = std::make_unique<TfrmLoadNewProject>(dialogs_, *data_, *mainForm_, *settings_);
    // TODO(reports, templates): TfrmReportBrowser and TfrmArticleTemplates come here.
    saveAsHelp_ = std::make_unique<TfrmSaveAsHelp>(*settings_);
    // TODO: TfrmAddModule, TfrmAutodelete, TfrmMissingThemeWords, TfrmSetup and TfrmThemeChecker
    // come here as their windows are built.
    databaseOptions_ = std::make_unique<DatabaseOptionsWindow>(dialogs_, *data_, *mainForm_, *settings_);
    // TODO: TfrmIgnoreList comes here.
    updateDatabase_ = std::make_unique<TfrmUpdateDatabase>(dialogs_, *data_, mainForm_.get());
    articleManager_->SetSaveAsHelp(saveAsHelp_.get());
    mainForm_->SetLinks({data_.get(), articleManager_.get(), saveAsHelp_.get(), updateDatabase_.get(),
                        databaseOptions_.get()});
}

bool DesktopProgram::Finish() {
    if (finished_ || !settings_) return true;
    finished_ = true;
    // Reverse order of creation; the main window goes last, then the settings file is written.
    auto release = [this](auto& window) {
        if (!window) return;
        settings_->Release(window.get());
        window.reset();
    };
    updateDatabase_.reset();
    release(databaseOptions_);
    release(saveAsHelp_);
    release(articleManager_);
    data_.reset();
    if (mainForm_) mainForm_->SetLinks({});
    release(mainForm_);
    return settings_->Write();
}

}  // namespace scribwell
