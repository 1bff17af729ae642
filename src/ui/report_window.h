#pragma once
// The report window: shows a report page (a file of the application or temp folder) with page
// scripts off; a link clicked in a report opens in the desktop's browser.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <memory>

class QListWidget;
class QWebEngineView;

namespace Ui {
class ReportWindow;
}

namespace scribwell {

class SettingsStore;

// Shows a window of the program in front of all the others, also of those that stay on top: where
// one of them is open, the window stays on top as well, so it never opens behind them.
void ShowInFront(QWidget& window);

class ReportWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportWindow)

public:
    explicit ReportWindow(SettingsStore& settings, QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Loads the page and shows the window (in front when it is open already). A page in a folder
    // without the stylesheet gets a copy of it there first, since the pages link it by relative name.
    void ShowReportPage(const std::filesystem::path& page);
    // The same with a checkable list of the report's terms beside the page (each shown with its
    // note), from which the writer adds terms to the theme lists. Without terms the list is hidden.
    void ShowReportPage(const std::filesystem::path& page, const QStringList& terms, const QStringList& notes);
    bool TermListShown() const;
    QStringList Terms() const;
    QStringList CheckedTerms() const;
    void SetTermChecked(int row, bool checked);
    void ClearTermChecks();
    void ShowMissingKeywordsButton();
    bool MissingKeywordsButtonShown() const;
    const std::filesystem::path& LastPage() const { return lastPage_; }
    // Shows the page last shown again, if any.
    void ShowLastPage();
    QWebEngineView* View() const { return wbReports_; }
    // The buttons that feed the window (the keyword bar): a report is placed beside them, never
    // over them, and within the screen.
    void KeepClearOf(QWidget* widget) { keepClear_ = widget; }

public Q_SLOTS:
    void onAddCheckedTermsClicked();

Q_SIGNALS:
    // "Open Missing Keywords Helper" was pressed.
    void MissingKeywordsRequested();
    // "Add the checked terms to the theme lists" was pressed.
    void AddTermsRequested(const QStringList& terms);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::ReportWindow> ui;
    void SetupTermList();
    void ShowPage(const std::filesystem::path& page);
    void PlaceBesideKeepClear();

    QWebEngineView* wbReports_ = nullptr;
    QWidget* termPanel_ = nullptr;
    QListWidget* lbTerms_ = nullptr;
    std::filesystem::path lastPage_;
    QPointer<QWidget> keepClear_;
};

}  // namespace scribwell
