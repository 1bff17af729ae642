#include "report_window.h"

#include "ui_report_window.h"

#include "window_settings.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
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

constexpr int kWidthWithTerms = 1120;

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
    SetupTermList();
    ui->bnMissingKeywords->hide();
    connect(ui->bnMissingKeywords, &QPushButton::clicked, this, &ReportWindow::MissingKeywordsRequested);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    settings.Register(this, "ArticleReport", {});
}

ReportWindow::~ReportWindow() = default;

// The page with the term list at its right; the list shows only for a report that has terms.
void ReportWindow::SetupTermList() {
    termPanel_ = new QWidget(this);
    termPanel_->setObjectName(QStringLiteral("termPanel"));
    auto* panelLayout = new QVBoxLayout(termPanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(new QLabel(QStringLiteral("Tick the terms to add:"), termPanel_));
    lbTerms_ = new QListWidget(termPanel_);
    lbTerms_->setObjectName(QStringLiteral("lbTerms"));
    panelLayout->addWidget(lbTerms_, 1);
    auto* add = new QPushButton(QStringLiteral("Add the checked terms to the theme lists"), termPanel_);
    add->setObjectName(QStringLiteral("bnAddCheckedTerms"));
    add->setToolTip(QStringLiteral("One-word terms go to the theme words, longer ones to the theme phrases"));
    panelLayout->addWidget(add);
    connect(add, &QPushButton::clicked, this, &ReportWindow::onAddCheckedTermsClicked);
    termPanel_->setFixedWidth(add->sizeHint().width() + 8);
    termPanel_->hide();
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(wbReports_, 1);
    pageRow->addWidget(termPanel_);
    ui->reportLayout->insertLayout(0, pageRow, 1);
}

void ReportWindow::ShowReportPage(const std::filesystem::path& page, const QStringList& terms,
                                  const QStringList& notes) {
    lbTerms_->clear();
    for (qsizetype i = 0; i < terms.size(); ++i) {
        auto* item = new QListWidgetItem(
            i < notes.size() ? terms[i] + QStringLiteral("  (") + notes[i] + u')' : terms[i], lbTerms_);
        item->setData(Qt::UserRole, terms[i]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    termPanel_->setVisible(!terms.isEmpty());
    // The table and the list side by side want more room than a report alone, as far as the screen has it.
    if (!terms.isEmpty() && width() < kWidthWithTerms) {
        const QRect screen = this->screen()->availableGeometry();
        resize(std::min(kWidthWithTerms, screen.width() - 16), height());
        if (frameGeometry().right() > screen.right()) move(std::max(screen.left(), screen.right() - width()), y());
    }
    ShowPage(page);
}

bool ReportWindow::TermListShown() const { return !termPanel_->isHidden(); }

QStringList ReportWindow::Terms() const {
    QStringList terms;
    for (int row = 0; row < lbTerms_->count(); ++row) terms << lbTerms_->item(row)->data(Qt::UserRole).toString();
    return terms;
}

QStringList ReportWindow::CheckedTerms() const {
    QStringList terms;
    for (int row = 0; row < lbTerms_->count(); ++row) {
        const QListWidgetItem* item = lbTerms_->item(row);
        if (item->checkState() == Qt::Checked) terms << item->data(Qt::UserRole).toString();
    }
    return terms;
}

void ReportWindow::SetTermChecked(int row, bool checked) {
    lbTerms_->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ReportWindow::onAddCheckedTermsClicked() { Q_EMIT AddTermsRequested(CheckedTerms()); }

void ReportWindow::ShowReportPage(const std::filesystem::path& page) {
    lbTerms_->clear();
    termPanel_->hide();
    ShowPage(page);
}

void ReportWindow::ShowPage(const std::filesystem::path& page) {
    EnsureStylesheet(page.parent_path());
    lastPage_ = page;
    wbReports_->setUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    show();
    raise();
    activateWindow();
}

// The page again, with the term list as it was.
void ReportWindow::ShowLastPage() {
    if (!lastPage_.empty()) ShowPage(lastPage_);
}

void ReportWindow::ShowMissingKeywordsButton() { ui->bnMissingKeywords->show(); }

bool ReportWindow::MissingKeywordsButtonShown() const { return !ui->bnMissingKeywords->isHidden(); }

void ReportWindow::closeEvent(QCloseEvent* event) {
    ui->bnMissingKeywords->hide();
    QWidget::closeEvent(event);
}

}  // namespace scribwell
