/*
 * Runs the modal table properties dialog: number fields, caption, alignment radio groups built at
 * run time, colour swatches and background picture paths, read back as TableValues and
 * TableCellAttrs. A caller fills it with SetTable and SetCell, sets the button captions, the state
 * of the cell group and the current size, then calls Ask. OK runs accept, which checks the
 * requested size against the current one and keeps the dialog open when there is a problem. Each
 * colour lives on its swatch frame as a dynamic property, and an absent property means no colour.
 * Only the window position is kept by the settings store.
 */
#include "table_properties.h"

#include "ui_table_properties.h"

#include "dialogs.h"
#include "qt_text.h"
#include "window_settings.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace scribwell {
namespace {

// A swatch holds its colour under this property as a uint RGB value, or an invalid QVariant for no
// colour, which SwatchColour relies on.
const char* const kColourProperty = "swatchColour";

// The engine's attribute words with the first letter made upper case; position 0 is "Default".
QStringList AlignmentItems(std::string_view (*word)(int), int count) {
    QStringList items{QStringLiteral("Default")};
    for (int i = 1; i < count; ++i) {
        // The string_view need not end in a null, so its size is passed along with its data.
        QString text = QString::fromLatin1(word(i).data(), static_cast<qsizetype>(word(i).size()));
        items << text.left(1).toUpper() + text.mid(1);
    }
    return items;
}

// Each radio's id is its index, so checkedId gives the attribute value; buttons go row by row into
// the box's grid layout, with item 3 of 2 columns at row 1, column 1.
QButtonGroup* FillGroup(QWidget* box, const QStringList& items, int columns) {
    auto* group = new QButtonGroup(box);
    auto* layout = static_cast<QGridLayout*>(box->layout());
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        // The object name is the box's name followed by the index.
        radio->setObjectName(box->objectName() + QString::number(i));
        group->addButton(radio, i);
        layout->addWidget(radio, i / columns, i % columns);
    }
    // Checking item 0 gives checkedId a value before any Select.
    group->button(0)->setChecked(true);
    return group;
}

// An index with no button falls back to item 0, "Default".
void Select(QButtonGroup* group, int index) {
    QAbstractButton* button = group->button(index);
    if (button == nullptr) button = group->button(0);
    button->setChecked(true);
}

void SetSwatch(QFrame* swatch, const TableColour& colour) {
    swatch->setProperty(kColourProperty, colour ? QVariant(static_cast<uint>(*colour)) : QVariant());
    QPalette palette = swatch->palette();
    // Without a colour the swatch takes its parent's window colour, so it looks empty.
    palette.setColor(QPalette::Window,
                     colour ? QColor::fromRgb(*colour) : swatch->parentWidget()->palette().color(QPalette::Window));
    swatch->setPalette(palette);
    swatch->setToolTip(colour ? QString::fromStdString(ColourHtml(*colour)) : QStringLiteral("No colour"));
}

TableColour SwatchColour(const QFrame* swatch) {
    const QVariant value = swatch->property(kColourProperty);
    // An invalid property is read back as no colour.
    if (!value.isValid()) return std::nullopt;
    return static_cast<std::uint32_t>(value.toUInt());
}

// The parsing is FieldNumber's; the default cap of 65535 is the largest uint16_t, which Size
// relies on.
int Number(const QLineEdit* field, int maximum = 65535) { return FieldNumber(ToCore(field->text()), maximum); }

std::uint16_t Size(const QLineEdit* field) { return static_cast<std::uint16_t>(Number(field)); }

QString Text(int number) { return QString::number(number); }

// The picture dialog starts in the shared stationery folder when the system has one.
QString StartFolder() {
    // The stationery folder is used only when CommonProgramFiles is set and the folder exists;
    // otherwise the application folder.
    const QString common = qEnvironmentVariable("CommonProgramFiles");
    if (!common.isEmpty()) {
        const QString stationery = QDir(common).filePath(QStringLiteral("Microsoft Shared/Stationery"));
        if (QDir(stationery).exists()) return stationery;
    }
    return QCoreApplication::applicationDirPath();
}

}  // namespace

TablePropertiesWindow::TablePropertiesWindow(Dialogs& dialogs, SettingsStore& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TablePropertiesWindow>()), dialogs_(dialogs) {
    // The group boxes must exist before FillAlignmentGroups adds radios to them.
    ui->setupUi(this);
    FillAlignmentGroups();
    // The start folder is found once, here; later picks do not change it.
    pictureFolder_ = StartFolder();
    for (QFrame* swatch : {ui->PanelBorderColor, ui->PanelBgColor, ui->PanelCellBorderColor, ui->PanelCellBgColor})
        SetSwatch(swatch, std::nullopt);
    // These six fields get the digit-only key filter.
    for (QLineEdit* field : {ui->EditCols, ui->EditRows, ui->EditTableWidth, ui->EditBorderWidth, ui->EditCellSpacing,
                             ui->EditCellPadding})
        field->installEventFilter(this);
    connect(ui->ButtonBorderColor, &QPushButton::clicked, this, &TablePropertiesWindow::onBorderColorClicked);
    connect(ui->ButtonBgColor, &QPushButton::clicked, this, &TablePropertiesWindow::onBgColorClicked);
    connect(ui->ButtonCellBorderColor, &QPushButton::clicked, this, &TablePropertiesWindow::onCellBorderColorClicked);
    connect(ui->ButtonCellBgColor, &QPushButton::clicked, this, &TablePropertiesWindow::onCellBgColorClicked);
    connect(ui->SpeedButtonBackground, &QToolButton::clicked, this, &TablePropertiesWindow::onBackgroundPictureClicked);
    connect(ui->SpeedButtonCellBackground, &QToolButton::clicked, this,
            &TablePropertiesWindow::onCellBackgroundPictureClicked);
    // OK goes through the overridden accept, so the size check runs before the dialog closes.
    connect(ui->ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    settings.Register(this, "Tableproperties", {}, SettingsStore::Placement::PositionOnly);
}

TablePropertiesWindow::~TablePropertiesWindow() = default;

void TablePropertiesWindow::FillAlignmentGroups() {
    // Table and cell horizontal alignment share one list of four; vertical alignment has five.
    const QStringList alignments = AlignmentItems(&AlignWord, 4);
    alignment_ = FillGroup(ui->RadioGroupAlignment, alignments, 2);
    cellAlignment_ = FillGroup(ui->RadioGroupCellAlignment, alignments, 2);
    cellVAlignment_ = FillGroup(ui->RadioGroupCellVAlignment, AlignmentItems(&VAlignWord, 5), 2);
}

// Only digits and Backspace reach the six number fields; moving between controls still works.
bool TablePropertiesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are filtered; every other event passes through.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Editing and moving keys pass: Backspace, Tab, Return, Enter and Escape.
            return QDialog::eventFilter(watched, event);
        default:
            break;
    }
    const QString text = key->text();
    // Keys with no text, such as the arrows, pass through.
    if (text.isEmpty()) return QDialog::eventFilter(watched, event);
    const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
    // Returning true swallows the key: "a" is dropped, "7" reaches the field.
    return !digit;
}

TableValues TablePropertiesWindow::Table() const {
    TableValues values;
    values.columns = Number(ui->EditCols);
    values.rows = Number(ui->EditRows);
    values.caption = ToCore(ui->EditCaption->text());
    TableAttrs& a = values.attrs;
    a.Width = Size(ui->EditTableWidth);
    a.WidthInPercent = ui->CheckBoxTableWidthPercent->isChecked();
    // The checked id is the attribute value, as FillGroup numbered the radios.
    a.Align = alignment_->checkedId();
    a.BorderSize = Number(ui->EditBorderWidth);
    a.BorderColor = SwatchColour(ui->PanelBorderColor);
    a.BgColor = SwatchColour(ui->PanelBgColor);
    a.Background = ToCore(ui->EditBackground->text());
    a.CellSpacing = Number(ui->EditCellSpacing);
    a.CellPadding = Number(ui->EditCellPadding);
    return values;
}

TableCellAttrs TablePropertiesWindow::Cell() const {
    TableCellAttrs c;
    c.Align = cellAlignment_->checkedId();
    c.VAlign = cellVAlignment_->checkedId();
    c.NoWrap = ui->CheckBoxNoWrap->isChecked();
    c.Background = ToCore(ui->EditCellBackground->text());
    c.BgColor = SwatchColour(ui->PanelCellBgColor);
    c.BorderColor = SwatchColour(ui->PanelCellBorderColor);
    c.Width = Size(ui->EditCellWidth);
    c.WidthInPercent = ui->CheckBoxCellWidthPercent->isChecked();
    c.Height = Size(ui->EditCellHeight);
    c.HeightInPercent = ui->CheckBoxCellHeightPercent->isChecked();
    return c;
}

// Only the table controls are set; the cell controls wait for SetCell.
void TablePropertiesWindow::SetTable(const TableValues& values) {
    const TableAttrs& a = values.attrs;
    ui->EditCols->setText(Text(values.columns));
    ui->EditRows->setText(Text(values.rows));
    ui->EditCaption->setText(ToQt(values.caption));
    ui->EditTableWidth->setText(Text(a.Width));
    ui->CheckBoxTableWidthPercent->setChecked(a.WidthInPercent);
    ui->EditCellSpacing->setText(Text(a.CellSpacing));
    ui->EditCellPadding->setText(Text(a.CellPadding));
    Select(alignment_, a.Align);
    ui->EditBorderWidth->setText(Text(a.BorderSize));
    SetSwatch(ui->PanelBorderColor, a.BorderColor);
    SetSwatch(ui->PanelBgColor, a.BgColor);
    ui->EditBackground->setText(ToQt(a.Background));
}

void TablePropertiesWindow::SetCell(const TableCellAttrs& c) {
    Select(cellAlignment_, c.Align);
    Select(cellVAlignment_, c.VAlign);
    SetSwatch(ui->PanelCellBorderColor, c.BorderColor);
    SetSwatch(ui->PanelCellBgColor, c.BgColor);
    ui->EditCellBackground->setText(ToQt(c.Background));
    ui->EditCellWidth->setText(Text(c.Width));
    ui->CheckBoxCellWidthPercent->setChecked(c.WidthInPercent);
    ui->EditCellHeight->setText(Text(c.Height));
    ui->CheckBoxCellHeightPercent->setChecked(c.HeightInPercent);
    ui->CheckBoxNoWrap->setChecked(c.NoWrap);
}

// findChildren searches all descendants.
void TablePropertiesWindow::SetCellGroupEnabled(bool enabled) {
    // Every control of the group, those of the nested group included.
    for (QWidget* child : ui->GroupBoxCell->findChildren<QWidget*>()) child->setEnabled(enabled);
}

// The No Wrap box stands for the whole group, which SetCellGroupEnabled always sets alike.
bool TablePropertiesWindow::CellGroupEnabled() const { return ui->CheckBoxNoWrap->isEnabled(); }

void TablePropertiesWindow::SetButtonCaptions(const QString& ok, const QString& cancel) {
    ui->ButtonOK->setText(ok);
    ui->ButtonCancel->setText(cancel);
}

QString TablePropertiesWindow::OkCaption() const { return ui->ButtonOK->text(); }
QString TablePropertiesWindow::CancelCaption() const { return ui->ButtonCancel->text(); }
QLineEdit* TablePropertiesWindow::RowsField() const { return ui->EditRows; }
QLineEdit* TablePropertiesWindow::CellWidthField() const { return ui->EditCellWidth; }
// The image is the swatch as it is drawn now, colour included.
QImage TablePropertiesWindow::BorderSwatchImage() const { return ui->PanelBorderColor->grab().toImage(); }

// Stored only for accept's check; 0 by 0 stands for a table not yet made.
void TablePropertiesWindow::SetCurrentSize(int rows, int columns) {
    currentRows_ = rows;
    currentColumns_ = columns;
}

// True only when accept passed its size check and closed the dialog.
bool TablePropertiesWindow::Ask() { return exec() == QDialog::Accepted; }

void TablePropertiesWindow::accept() {
    const TableValues asked = Table();
    // Rows and columns are checked against the size set by SetCurrentSize.
    const std::string problem = TableSizeProblem(asked.rows, asked.columns, currentRows_, currentColumns_);
    if (!problem.empty()) {
        dialogs_.ShowMessage(ToQt(problem));
        ui->EditRows->setFocus();
        // Returning without QDialog::accept keeps exec running, so the writer can change the rows.
        return;
    }
    QDialog::accept();
}

void TablePropertiesWindow::PickColour(QFrame* swatch) {
    const TableColour current = SwatchColour(swatch);
    // With no colour yet the picker gets an invalid QColor.
    const auto chosen = dialogs_.Colour(current ? QColor::fromRgb(*current) : QColor());
    if (!chosen) return;
    // The mask drops alpha, so only RGB is kept: opaque red 0xFFFF0000 becomes 0xFF0000.
    SetSwatch(swatch, static_cast<std::uint32_t>(chosen->rgb() & 0xFFFFFFu));
}

void TablePropertiesWindow::PickPicture(QLineEdit* field) {
    // Offers jpg, png and gif files, starting in the folder found by StartFolder.
    const auto chosen = dialogs_.OpenFile(
        {QStringLiteral("*.jpg;*.png;*.gif (*.jpg *.png *.gif)"), QString(), QString(), pictureFolder_});
    // Cancel leaves the field as it was; a chosen file is stored as an absolute path with native
    // separators.
    if (chosen) field->setText(QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath()));
}

// Each colour button works on its own swatch, and each picture button on its own path field.
void TablePropertiesWindow::onBorderColorClicked() { PickColour(ui->PanelBorderColor); }
void TablePropertiesWindow::onBgColorClicked() { PickColour(ui->PanelBgColor); }
void TablePropertiesWindow::onCellBorderColorClicked() { PickColour(ui->PanelCellBorderColor); }
void TablePropertiesWindow::onCellBgColorClicked() { PickColour(ui->PanelCellBgColor); }
void TablePropertiesWindow::onBackgroundPictureClicked() { PickPicture(ui->EditBackground); }
void TablePropertiesWindow::onCellBackgroundPictureClicked() { PickPicture(ui->EditCellBackground); }

}  // namespace scribwell
