#pragma once
// The floating scratch pad: a copy of the pad taken when it opens, kept above the main window while the
// writer works elsewhere; saving from it replaces the main pad and saves the article.

#include <QWidget>

#include <memory>

namespace Ui {
class PopupScratchPad;
}

namespace scribwell {

class Dialogs;
class SettingsStore;

class PopupScratchPad final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PopupScratchPad)

public:
    static constexpr int kCollapsedHeight = 77;

    // Its place is kept in section "popupscratch" of the settings file.
    PopupScratchPad(Dialogs& dialogs, SettingsStore& settings, QWidget* parent = nullptr);
    ~PopupScratchPad() override;

    // Shows the window with a copy of the pad's text.
    void Open(const QString& padText);
    QString Text() const;
    bool Changed() const { return changed_; }
    bool Collapsed() const { return collapsed_; }
    // Typing into the copy, as the writer does.
    void TypeText(const QString& text);

public Q_SLOTS:
    void onSaveClicked();
    void onCollapseClicked();
    void onExpandClicked();

Q_SIGNALS:
    // Replace the main pad by this text and save the article.
    void SaveRequested(const QString& text);
    // The window has closed.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowCollapseButton();

    std::unique_ptr<Ui::PopupScratchPad> ui;
    Dialogs& dialogs_;
    SettingsStore& settings_;
    int expandedHeight_ = 0;
    bool loading_ = true;
    bool changed_ = false;
    bool collapsed_ = false;
};

}  // namespace scribwell
