#pragma once
// The Search Source window (Options > Search Source): where the research tools search, the SearXNG
// instance's address and the pause between two searches on the same service. The choice lives in the
// settings file's SearchSource section; OK stores it and tells the pages that search.

#include "research/search_source.h"
#include "store/settings_file.h"

#include <QDialog>

#include <memory>

class QRadioButton;

namespace Ui {
class SearchSourceWindow;
}

namespace scribwell {

class Dialogs;
class SettingsStore;

// The stored form and the one the research tools take. An unknown name is the specified source.
SearchSource ToSearchSource(const StoredSearchSource& stored);
StoredSearchSource ToStoredSearchSource(const SearchSource& source);

// "Source: DuckDuckGo", as the Keywords page shows the choice beside the country box.
QString SearchSourceLabel(const SearchSource& source);

class SearchSourceWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchSourceWindow)

public:
    // Reads the choice stored in the settings.
    SearchSourceWindow(Dialogs& dialogs, SettingsStore& settings, QWidget* parent = nullptr);
    ~SearchSourceWindow() override;

    // The source in use: what was stored, or what OK took last.
    const SearchSource& Source() const { return source_; }

    // What the window shows and the writer sets.
    SearchSourceKind ChosenKind() const;
    QString Caption(SearchSourceKind kind) const;
    QString SearxngAddress() const;
    double DelaySeconds() const;
    bool SearxngAddressEnabled() const;
    bool DelayEnabled() const;
    void Choose(SearchSourceKind kind);
    void SetSearxngAddress(const QString& address);
    void SetDelaySeconds(double seconds);

public Q_SLOTS:
    // Stores the shown choice and closes; an unusable SearXNG address is refused with a message.
    void onOkClicked();
    void onCancelClicked();

Q_SIGNALS:
    void SourceChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSource();
    void EnableFields();
    QRadioButton* Button(SearchSourceKind kind) const;

    std::unique_ptr<Ui::SearchSourceWindow> ui;
    Dialogs& dialogs_;
    SettingsStore& settings_;
    SearchSource source_;
};

}  // namespace scribwell
