#pragma once
// The thesaurus dialog: the meanings and synonyms of the word at the caret of the WYSIWYG view, with
// the words looked up so far, Previous, Look Up and Replace. Replace (or a double-click on a synonym)
// puts the chosen word in the article in place of the word looked up; Close changes nothing.

#include "research/thesaurus.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <vector>

namespace Ui {
class ThesaurusWindow;
}

namespace scribwell {

class Dialogs;
class EditorEngine;

class ThesaurusWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThesaurusWindow)

public:
    // The thesaurus files are opened at the first look-up.
    ThesaurusWindow(Dialogs& dialogs, EditorEngine& engine, std::filesystem::path indexFile,
                    std::filesystem::path dataFile, QWidget* parent = nullptr);
    ~ThesaurusWindow() override;

    // Looks up the word at the caret and shows the dialog; false, with a message and nothing shown,
    // when the caret is on no word, the thesaurus cannot be opened or does not know the word.
    bool ShowForWordAtCaret();

    QString Word() const { return word_; }  // the word in the article
    QString LookedUp() const;
    QStringList LookedUpWords() const;
    QStringList Meanings() const;
    QStringList Synonyms() const;  // of the chosen meaning
    QString Replacement() const;
    void SetReplacement(const QString& text);
    void ChooseMeaning(int row);
    void ChooseSynonym(int row);

public Q_SLOTS:
    void onLookUpClicked();
    void onPreviousClicked();
    void onReplaceClicked();
    void onCloseClicked();
    void onSynonymDoubleClicked();

private:
    const Thesaurus* Open();
    std::vector<ThesaurusMeaning> MeaningsOf(const QString& word);
    void Display(const QString& word, std::vector<ThesaurusMeaning> meanings);
    void ShowLookedUp(int index);
    void ShowSynonyms(int meaning);

    std::unique_ptr<Ui::ThesaurusWindow> ui;
    Dialogs& dialogs_;
    EditorEngine& engine_;
    std::filesystem::path indexFile_;
    std::filesystem::path dataFile_;
    std::unique_ptr<Thesaurus> thesaurus_;
    QString word_;
    std::vector<ThesaurusMeaning> meanings_;
};

}  // namespace scribwell
