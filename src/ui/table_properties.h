#pragma once
// The "Table Properties" dialog shared by Insert Table and Table Properties. Created once at start;
// it keeps the values of its last use.

#include "html/table_html.h"

#include <QDialog>

#include <memory>
#include <string>

class QButtonGroup;
class QFrame;
class QImage;
class QLineEdit;

namespace Ui {
class TablePropertiesWindow;
}

namespace scribwell {

class Dialogs;
class SettingsStore;

// The table group of the dialog.
struct TableValues {
    int rows = 0;
    int columns = 0;
    std::string caption;
    TableAttrs attrs;
};

class TablePropertiesWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TablePropertiesWindow)

public:
    TablePropertiesWindow(Dialogs& dialogs, SettingsStore& settings, QWidget* parent = nullptr);
    ~TablePropertiesWindow() override;

    TableValues Table() const;
    TableCellAttrs Cell() const;
    void SetTable(const TableValues& values);
    void SetCell(const TableCellAttrs& cell);
    void SetCellGroupEnabled(bool enabled);
    bool CellGroupEnabled() const;
    void SetButtonCaptions(const QString& ok, const QString& cancel);
    QString OkCaption() const;
    QString CancelCaption() const;
    // The fields a writer types numbers into, and the border colour's swatch as it is drawn.
    QLineEdit* RowsField() const;
    QLineEdit* CellWidthField() const;
    QImage BorderSwatchImage() const;
    // The counts above the largest table that OK still accepts: those of the table being changed,
    // which may keep its size (none for a new table).
    void SetCurrentSize(int rows, int columns);
    // Shows the dialog modally; true when the user chose OK with a table size that can be built.
    bool Ask();
    // OK: refused with a message, the dialog staying open, when the table would be too large.
    void accept() override;

    // Where the picture dialog starts.
    QString PictureFolder() const { return pictureFolder_; }

public Q_SLOTS:
    void onBorderColorClicked();
    void onBgColorClicked();
    void onCellBorderColorClicked();
    void onCellBgColorClicked();
    void onBackgroundPictureClicked();
    void onCellBackgroundPictureClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillAlignmentGroups();
    void PickColour(QFrame* swatch);
    void PickPicture(QLineEdit* field);

    std::unique_ptr<Ui::TablePropertiesWindow> ui;
    Dialogs& dialogs_;
    QButtonGroup* alignment_ = nullptr;
    QButtonGroup* cellAlignment_ = nullptr;
    QButtonGroup* cellVAlignment_ = nullptr;
    QString pictureFolder_;
    int currentRows_ = 0;
    int currentColumns_ = 0;
};

}  // namespace scribwell
