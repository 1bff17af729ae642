// The open article: loading it from its row, saving it back and Save As.
// Every part passes through the transfer files temp.html and temp.txt in the temp folder.
#include "editor_page.h"
#include "main_form.h"
#include "notes_page.h"
#include "pad_edit.h"
#include "researcher_page.h"

#include "ui_main_form.h"

#include "analysis/theme_stats.h"
#include "base/codepage.h"
#include "base/text_file.h"
#include "data_module.h"
#include "dialogs.h"
#include "keyword_bar.h"
#include "qt_text.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QToolButton>

namespace scribwell {
namespace {

void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QString CannotWrite(const std::filesystem::path& file) {
    return QStringLiteral("Cannot write file \"%1\".").arg(QString::fromStdString(file.string()));
}

// The store's reason (a full disk, a damaged or read-only file) after what it means to the writer.
QString NotSaved(const std::string& title, const Status& status) {
    return QStringLiteral("The article \"%1\" was not saved. %2")
        .arg(ToQt(title), QString::fromStdString(status.Message()));
}

// A transfer file's code-page bytes, read back exactly as they were written.
std::string ReadTransfer(const std::filesystem::path& file) { return ReadFileBytes(file).value_or(std::string()); }

// Stored text (CR LF line breaks) for a plain-text control.
QString MemoToQt(const std::string& cp1252) {
    return ToQt(cp1252).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Memo text with CR LF line breaks, as the stored fields hold it.
std::string MemoText(const QString& text) {
    return ToCore(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

}  // namespace

bool TMainForm::Fail(const QString& message) {
    dialogs_.ShowMessage(message);
    return false;
}

// --- Load ----------------------------------------------------------------------------------------

bool TMainForm::LoadArticle(const ArticleRecord& article) {
    const auto transferFailed = [this](const std::filesystem::path& file) { return Fail(CannotWrite(file)); };
    if (!WriteTextFile(paths_.TransferHtml(), article.parts.html.value_or(std::string())))
        return transferFailed(paths_.TransferHtml());
    LetEventsRun();
    engine_->LoadFromFile(paths_.TransferHtml());
    const std::vector<std::string>* items[] = {&article.parts.themeWords, &article.parts.themePhrases};
    ThemeLists lists;
    std::vector<std::string>* loaded[] = {&lists.words, &lists.phrases};
    for (int i = 0; i < 2; ++i) {
        if (!WriteTextFile(paths_.TransferText(), ListToMemo(*items[i]))) return transferFailed(paths_.TransferText());
        LetEventsRun();
        *loaded[i] = MemoToList(ReadTransfer(paths_.TransferText()));
        LetEventsRun();
    }
    keywordBar_->LoadLists(lists);
    if (!WriteTextFile(paths_.TransferText(), article.parts.scratchPad)) return transferFailed(paths_.TransferText());
    LetEventsRun();
    researcher_->Pad()->SetText(MemoToQt(ReadTransfer(paths_.TransferText())));
    LetEventsRun();

    ShowEditorPages(true);
    if (notesPage_ != nullptr) notesPage_->ReloadTodoList();
    ui->AdvOfficePager1->setCurrentIndex(kEditor);
    open_ = ArticleRecord{article.row, article.project, article.title, {}};
    SetCaption(ToQt(article.title));
    ArticleChanged = false;
    editorPage_->ShowLoadedArticle();
    ShowModified();
    researcher_->SendToButton()->setEnabled(true);
    editorPage_->bnWordCountClick();
    ui->Save1->setEnabled(true);
    ui->SaveAs1->setEnabled(true);
    ShowThemeListCounts();
    return true;
}

void TMainForm::ShowThemeListCounts() {
    const ThemeLists lists = keywordBar_->Lists();
    SetStatusPanel(4, ToQt(ThemeListCountsText(lists.words.size(), lists.phrases.size())));
}

// --- Save ----------------------------------------------------------------------------------------

// The article's parts as they pass through the transfer files.
std::optional<ArticleParts> TMainForm::TakeArticleParts() {
    if (!editorPage_->TakeArticleHtml()) return std::nullopt;
    ArticleParts parts;
    parts.html = ReadTransfer(paths_.TransferHtml());
    const ThemeLists lists = keywordBar_->Lists();
    const std::vector<std::string>* shown[] = {&lists.words, &lists.phrases};
    std::vector<std::string>* items[] = {&parts.themeWords, &parts.themePhrases};
    for (int i = 0; i < 2; ++i) {
        if (!WriteLines(paths_.TransferText(), *shown[i])) {
            Fail(CannotWrite(paths_.TransferText()));
            return std::nullopt;
        }
        *items[i] = MemoToList(ReadTransfer(paths_.TransferText()));
    }
    if (!WriteTextFile(paths_.TransferText(), MemoText(researcher_->Pad()->Text()))) {
        Fail(CannotWrite(paths_.TransferText()));
        return std::nullopt;
    }
    parts.scratchPad = ReadTransfer(paths_.TransferText());
    return parts;
}

// Stores all four parts at once into the open article's row. When it has no row yet (an empty project)
// or its row was deleted meanwhile, a new article with its title is added to its project, so nothing in
// the editor is lost.
bool TMainForm::StoreArticle(const ArticleParts& parts) {
    if (links_.data == nullptr) return Fail(QStringLiteral("The article database is not open."));
    Table& articles = links_.data->WebContent;
    if (open_.row && links_.data->ArticleExists(*open_.row)) {
        const Status stored = StoreArticleParts(articles, *open_.row, parts);
        return stored ? true : Fail(NotSaved(open_.title, stored));
    }
    if (!links_.data->Projects.Locate(open_.project)) return AskWhereToSave();
    Status added = AddArticle(articles, Cp1252ToUtf8(open_.title), parts);
    if (!added) return Fail(NotSaved(open_.title, added));
    open_.row = articles.RowId();
    return true;
}

// The open article's project was deleted: the text stays in the editor and Save As asks where it goes.
bool TMainForm::AskWhereToSave() {
    dialogs_.ShowMessage(
        QStringLiteral("The project of this article has been deleted. Choose a project and an "
                       "article to save it in."));
    bnSaveAsClick();
    return false;
}

bool TMainForm::SaveArticle() {
    auto parts = TakeArticleParts();
    if (!parts || !StoreArticle(*parts)) return false;
    LetEventsRun();
    ArticleChanged = false;
    ShowModified();
    return true;
}

bool TMainForm::SaveArticleAs(const ArticleRecord& target) {
    const ArticleRecord previous = open_;
    open_ = ArticleRecord{target.row, target.project, target.title, {}};
    if (!SaveArticle()) {
        open_ = previous;
        return false;
    }
    SetCaption(ToQt(target.title));
    ShowModified();
    return true;
}

bool TMainForm::ReplaceSourceWith(const QString& html) {
    if (!editorPage_->ReplaceSourceWith(html)) return false;
    MarkArticleChanged();  // the skeleton is now the article: closing asks to save it
    return true;
}

}  // namespace scribwell
