#include "list_editor_window.h"

#include "ui_list_editor_window.h"

#include "qt_text.h"
#include "window_settings.h"

namespace scribwell {

ListEditorWindow::ListEditorWindow(SettingsStore& settings, std::function<ThemeLists()> lists,
                                   std::function<void(const ThemeLists&)> update, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::ListEditorWindow>()),
      lists_(std::move(lists)),
      update_(std::move(update)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEnterKeywords"));
    ui->mNewLine->clear();
    ui->mComma->clear();
    connect(ui->aopEnterKeyword, &QTabWidget::currentChanged, this, &ListEditorWindow::onPageChanged);
    connect(ui->sortButton, &QPushButton::clicked, this, &ListEditorWindow::onSortClicked);
    connect(ui->updateListButton, &QPushButton::clicked, this, &ListEditorWindow::onUpdateClicked);
    settings.Register(this, "EnterKeywords", {});
}

ListEditorWindow::~ListEditorWindow() = default;

std::vector<std::string> ListEditorWindow::Lines() const {
    std::vector<std::string> lines;
    const QString text = ui->mNewLine->toPlainText();
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(ToCore(line));
    return lines;
}

void ListEditorWindow::SetLines(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << ToQt(line);
    ui->mNewLine->setPlainText(texts.join(QLatin1Char('\n')));
}

void ListEditorWindow::Open(ListEditMode mode) {
    mode_ = mode;
    const ListEditorCaptions captions = CaptionsFor(mode);
    setWindowTitle(ToQt(captions.window));
    ui->aopEnterKeyword->setTabText(kLines, ToQt(captions.linesPage));
    ui->aopEnterKeyword->setTabText(kComma, ToQt(captions.commaPage));
    const ThemeLists lists = lists_();
    const auto& items = mode == ListEditMode::Words ? lists.words : lists.phrases;
    // Both pages show the list as it stands; switching pages below must not convert over it.
    {
        const QSignalBlocker blocker(ui->aopEnterKeyword);
        ui->aopEnterKeyword->setCurrentIndex(kLines);
    }
    SetLines(items);
    ui->mComma->setPlainText(ToQt(OpeningCommaText(items)));
    show();
    raise();
    activateWindow();
}

void ListEditorWindow::SelectPage(int page) { ui->aopEnterKeyword->setCurrentIndex(page); }
int ListEditorWindow::CurrentPage() const { return ui->aopEnterKeyword->currentIndex(); }
QString ListEditorWindow::LinesText() const { return ui->mNewLine->toPlainText(); }
QString ListEditorWindow::CommaText() const { return ui->mComma->toPlainText(); }
void ListEditorWindow::SetLinesText(const QString& text) { ui->mNewLine->setPlainText(text); }
void ListEditorWindow::SetCommaText(const QString& text) { ui->mComma->setPlainText(text); }

void ListEditorWindow::onPageChanged(int page) {
    if (page == kLines)
        SetLines(
            CommaTextToLines(ToCore(ui->mComma->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")))));
    else
        ui->mComma->setPlainText(ToQt(LinesToCommaText(Lines())));
}

void ListEditorWindow::onSortClicked() { SetLines(SortAlphabetically(Lines())); }

void ListEditorWindow::onUpdateClicked() {
    if (CurrentPage() == kComma) onPageChanged(kLines);
    ThemeLists lists = lists_();
    UpdateKeywordList(mode_, Lines(), lists);
    update_(lists);
    close();
}

}  // namespace scribwell
