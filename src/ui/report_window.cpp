#include "report_window.h"

#include "ui_report_window.h"

#include "window_settings.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace scribwell {
namespace {

// Report pages are our own files: links leave for the desktop's browser, and a link that asks for
// a new window does the same instead of opening one inside the program.
class ReportPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (type == NavigationTypeLinkClicked) {
            QDesktopServices::openUrl(url);
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    QWebEnginePage* createWindow(WebWindowType) override {
        auto* page = new ExternalLinkPage(this);
        return page;
    }

private:
    // Takes the first address a new window would open, hands it to the desktop and goes.
    class ExternalLinkPage final : public QWebEnginePage {
    public:
        explicit ExternalLinkPage(QObject* parent) : QWebEnginePage(parent) {}

    protected:
        bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
            QDesktopServices::openUrl(url);
            deleteLater();
            return false;
        }
    };
};

void EnsureStylesheet(const std::filesystem::path& folder) {
    const QString target = QString::fromStdString((folder / "styles.css").string());
    if (QFile::exists(target) || !QFile::copy(QStringLiteral(":/scribwell/styles.css"), target)) return;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

ReportWindow::ReportWindow(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::ReportWindow>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmReportBrowser"));
    wbReports_ = new QWebEngineView(this);
    wbReports_->setObjectName(QStringLiteral("wbReports"));
    auto* page = new ReportPage(wbReports_);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page->settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    wbReports_->setPage(page);
    ui->reportLayout->insertWidget(0, wbReports_, 1);
    ui->bnMissingKeywords->hide();
    connect(ui->bnMissingKeywords, &QPushButton::clicked, this, &ReportWindow::MissingKeywordsRequested);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    settings.Register(this, "ArticleReport", {});
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::ShowReportPage(const std::filesystem::path& page) {
    EnsureStylesheet(page.parent_path());
    lastPage_ = page;
    wbReports_->setUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    show();
    raise();
    activateWindow();
}

void ReportWindow::ShowLastPage() {
    if (!lastPage_.empty()) ShowReportPage(lastPage_);
}

void ReportWindow::ShowMissingKeywordsButton() { ui->bnMissingKeywords->show(); }

bool ReportWindow::MissingKeywordsButtonShown() const { return !ui->bnMissingKeywords->isHidden(); }

void ReportWindow::closeEvent(QCloseEvent* event) {
    ui->bnMissingKeywords->hide();
    QWidget::closeEvent(event);
}

}  // namespace scribwell
