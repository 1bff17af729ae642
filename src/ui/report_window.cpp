#include "report_window.h"

#include "ui_report_window.h"

#include "window_settings.h"

#include <algorithm>

#include <QApplication>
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
// A report beside the keyword bar is never made narrower than this, room or not.
constexpr int kNarrowestBeside = 420;

QByteArray FileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stylesheet of earlier versions, which set the score paragraphs inline: a copy that is exactly
// that one is ours unchanged, and is brought up to date; a stylesheet the writer edited is kept.
bool IsEarlierStylesheet(const QByteArray& existing, const QByteArray& current) {
    QByteArray earlier = current;
    const QByteArray rule = "display: table; /* shrinks to its text like an inline block, but on a line of its own */";
    if (!earlier.contains(rule)) return false;
    earlier.replace(rule, "display: inline-block;");
    return existing == earlier;
}

void EnsureStylesheet(const std::filesystem::path& folder) {
    const QString target = QString::fromStdString((folder / "styles.css").string());
    const QString source = QStringLiteral(":/scribwell/styles.css");
    if (QFile::exists(target)) {
        if (!IsEarlierStylesheet(FileBytes(target), FileBytes(source))) return;
        QFile::remove(target);
    }
    if (!QFile::copy(source, target)) return;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool OtherWindowStaysOnTop(const QWidget& window) {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&window](const QWidget* other) {
        return other != &window && other->isVisible() && other->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

}  // namespace

void ShowInFront(QWidget& window) {
    if (!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && OtherWindowStaysOnTop(window))
        window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.show();
    window.raise();
    window.activateWindow();
}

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
    // Two lines, so the list takes little of the page's width.
    auto* add = new QPushButton(QStringLiteral("Add the checked terms\nto the theme lists"), termPanel_);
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

void ReportWindow::ClearTermChecks() {
    for (int row = 0; row < lbTerms_->count(); ++row) lbTerms_->item(row)->setCheckState(Qt::Unchecked);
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
    ShowInFront(*this);
    PlaceBesideKeepClear();
}

// Over the keyword bar, the window moves to the side of it with more room on the screen, narrowed
// to that room where needed; it also keeps within the screen's height.
void ReportWindow::PlaceBesideKeepClear() {
    if (keepClear_ == nullptr || !keepClear_->isVisible()) return;
    const QRect bar(keepClear_->mapToGlobal(QPoint(0, 0)), keepClear_->size());
    const QRect screen = keepClear_->screen()->availableGeometry();
    const QRect frame = frameGeometry();
    if (!frame.intersects(bar)) return;
    const int frameWidth = frame.width() - width();
    const int frameHeight = frame.height() - height();
    const int roomLeft = bar.left() - screen.left();
    const int roomRight = screen.right() - bar.right();
    const bool left = roomLeft >= roomRight;
    int outerWidth = std::max(kNarrowestBeside, std::min(frame.width(), left ? roomLeft : roomRight));
    const int outerHeight = std::min(frame.height(), screen.height());
    resize(outerWidth - frameWidth, outerHeight - frameHeight);
    outerWidth = width() + frameWidth;  // as far as the window's least size allows
    const int x = left ? std::max(screen.left(), bar.left() - outerWidth)
                       : std::min(bar.right() + 1, screen.right() + 1 - outerWidth);
    const int y = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - outerHeight);
    move(x, y);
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
