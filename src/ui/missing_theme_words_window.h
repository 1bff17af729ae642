#pragma once
// The Missing Keywords Helper: the theme words and phrases the last Theme Report did not find; a
// double click copies one to the clipboard (and takes it off the list when "Delete on Double Click"
// is checked).

#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class MissingThemeWordsWindow;
}

namespace scribwell {

class SettingsStore;

class MissingThemeWordsWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MissingThemeWordsWindow)

public:
    explicit MissingThemeWordsWindow(SettingsStore& settings, QWidget* parent = nullptr);
    ~MissingThemeWordsWindow() override;

    void SetMissing(const std::vector<std::string>& words, const std::vector<std::string>& phrases);
    QStringList Words() const;
    QStringList Phrases() const;
    bool DeleteOnDoubleClick() const;
    void SetDeleteOnDoubleClick(bool on);

public Q_SLOTS:
    // Double clicks on the row of a list.
    void onWordDoubleClicked(int row);
    void onPhraseDoubleClicked(int row);

private:
    std::unique_ptr<Ui::MissingThemeWordsWindow> ui;
};

}  // namespace scribwell
