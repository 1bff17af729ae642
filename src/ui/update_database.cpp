/*
 * A modal dialog that shows a fixed explanation and, when its button is clicked, runs the data
 * module's template update. On failure it shows the returned message and stays open; on success it
 * reports completion and closes.
 */
#include "update_database.h"

#include "ui_update_database.h"

#include "data_module.h"
#include "dialogs.h"

namespace scribwell {

const QString TfrmUpdateDatabase::kExplanation = QStringLiteral(
    "You are seeing this screen because a change is needed to your database system.  This only needs to be "
    "done once, and is required for future versions of Scribwell to work properly.  There is a new \"secret\" "
    "feature coming very soon, and this database change is one of the requirements that I need to put into "
    "place before that feature is added to your copy of the software.");

TfrmUpdateDatabase::TfrmUpdateDatabase(Dialogs& dialogs, ProgramData& dataModule, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmUpdateDatabase>()), dialogs_(dialogs), data_(dataModule) {
    ui->setupUi(this);
    ui->lblExplanation->setText(kExplanation);
    setWindowModality(Qt::ApplicationModal);
    // Keeps the designed width but sets the height the layout needs once the explanation text is
    // in place.
    resize(width(), sizeHint().height());
    connect(ui->updateDatabaseButton, &QPushButton::clicked, this, &TfrmUpdateDatabase::onUpdateDatabaseClicked);
}

TfrmUpdateDatabase::~TfrmUpdateDatabase() = default;

void TfrmUpdateDatabase::onUpdateDatabaseClicked() {
    // A failed update leaves the dialog open so the update can be tried again.
    const Status status = data_.UpdateTemplates();
    if (!status) {
        dialogs_.ShowMessage(QString::fromStdString(status.Message()));
        return;
    }
    dialogs_.ShowMessage(QStringLiteral("Update Complete."));
    close();
}

}  // namespace scribwell
