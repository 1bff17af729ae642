/*
 * Builds the Home page from the generated form, then adds a logo label, enlarges and bolds the
 * title, fills the version label from the build's version macro and puts the links into a
 * rich-text label. The page acts on no link itself: a click on any link is passed on unchanged
 * through LinkActivated, so the internal "openarticle" link and the web links reach the receiver
 * the same way.
 */
#include "home_page.h"

#include "ui_home_page.h"

#include "artwork.h"

#include <QLabel>

namespace scribwell {
namespace {

const auto kHomeLinks = QStringLiteral(
    "<p style='line-height:180%'><a href='openarticle'><b>Open/New Article</b></a><br>"
    "<a href='https://scribwell.org/forum'>Scribwell forum</a><br>"
    "<a href='https://scribwell.org/support'>Technical support</a><br>"
    "<a href='https://scribwell.org/'>Scribwell home page</a></p>");

}  // namespace

HomePage::HomePage(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::HomePage>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgHomeLogo"));
    logo->setPixmap(ProgramIcon().pixmap(QSize(72, 72)));
    // Index 0 puts the logo ahead of every widget the form already placed in homeLayout, so it
    // sits at the top.
    ui->homeLayout->insertWidget(0, logo);
    ui->homeLayout->setSpacing(10);
    setStyleSheet(QStringLiteral("#HomePage { background: #ffffff; } #lblHomeVersion { color: #5a6270; }"));
    QFont heading = ui->lblHomeTitle->font();
    heading.setPointSizeF(heading.pointSizeF() * 2.4);
    heading.setBold(true);
    ui->lblHomeTitle->setFont(heading);
    ui->lblHomeVersion->setText(QStringLiteral("Version %1").arg(QStringLiteral(SCRIBWELL_VERSION)));
    ui->AdvPanel5->setText(kHomeLinks);
    // The label reports the href of the clicked link, not its visible text.
    connect(ui->AdvPanel5, &QLabel::linkActivated, this, &HomePage::LinkActivated);
}

HomePage::~HomePage() = default;

}  // namespace scribwell
