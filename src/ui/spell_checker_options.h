#pragma once
// Options > Spell Checker: live spelling on or off and the dictionary language, from the dictionaries
// in the application folder. The options live in Spell.cfg; they are given to the editing engine at
// start and again whenever OK is pressed. Cancel leaves them as they were.
//
// "Add to Dictionary" keeps the word in the personal word list beside Spell.cfg and rebuilds the
// personal dictionary (the list and the article's theme words) with the web engine's converter; it
// is enabled beside the chosen language.

#include "store/dictionaries.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class SpellCheckerOptionsWindow;
}

namespace scribwell {

class Dialogs;
class EditorEngine;

class SpellCheckerOptionsWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpellCheckerOptionsWindow)

public:
    SpellCheckerOptionsWindow(Dialogs& dialogs, EditorEngine& engine, std::filesystem::path optionsFile,
                              std::filesystem::path dictionariesFolder, QWidget* parent = nullptr);
    ~SpellCheckerOptionsWindow() override;

    // The options in force.
    const SpellOptions& Options() const { return options_; }

    // What the dialog shows, as the writer sets it.
    bool LiveSpelling() const;
    void SetLiveSpelling(bool on);
    QStringList Languages() const;
    QString Language() const;
    void SetLanguage(const QString& language);

    // Adds the word to the personal list and rebuilds the personal dictionary from the list and the
    // theme words (Windows-1252, as the theme lists hold them); false, with a message, when the word
    // cannot be added or the dictionary cannot be made.
    bool AddToDictionary(const QString& word, const std::vector<std::string>& themeWords);
    std::filesystem::path PersonalWordsFile() const;
    // The converter the personal dictionary is made with.
    static QString ConverterPath();

public Q_SLOTS:
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowOptions();
    void ApplyToEngine();

    std::unique_ptr<Ui::SpellCheckerOptionsWindow> ui;
    Dialogs& dialogs_;
    EditorEngine& engine_;
    std::filesystem::path optionsFile_;
    std::filesystem::path dictionariesFolder_;
    SpellOptions options_;
};

}  // namespace scribwell
