#include "splash_screen.h"

#include "ui_splash_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include "artwork.h"

namespace scribwell {
namespace {

std::string CannotCreate(const std::filesystem::path& folder, const std::error_code& error) {
    return "Cannot create folder \"" + folder.string() + "\": " + (error ? error.message() : "not a folder");
}

// Creates the missing folders above the application folder (the per-user data folder on a fresh
// account), each readable by its owner only; the message of the failure, if any.
std::optional<std::string> MakeParents(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return std::nullopt;
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (auto failed = MakeParents(folder.parent_path())) return failed;
    if (!std::filesystem::create_directory(folder, error) || error) return CannotCreate(folder, error);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return std::nullopt;
}

// Creates one folder level when it is missing; the message of the failure, if any.
std::optional<std::string> MakeFolder(const std::filesystem::path& folder, bool& created) {
    std::error_code error;
    created = false;
    if (std::filesystem::is_directory(folder, error)) return std::nullopt;
    if (!std::filesystem::create_directory(folder, error) || error) return CannotCreate(folder, error);
    created = true;
    return std::nullopt;
}

}  // namespace

TfrmSplashScreen::TfrmSplashScreen(std::filesystem::path appFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::TfrmSplashScreen>()),
      appFolder_(std::move(appFolder)) {
    ui->setupUi(this);
    ui->Image1->setPixmap(SplashPicture());
    ui->Image1->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    ui->lblVersion->setText(QStringLiteral("Version %1").arg(QStringLiteral(SCRIBWELL_VERSION)));
    setStyleSheet(
        QStringLiteral("#splashFooter { background: #f4f6f9; } #TfrmSplashScreen { border: 1px solid #173a66; }"));
    adjustSize();
}

TfrmSplashScreen::~TfrmSplashScreen() = default;

void TfrmSplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    FormShow();
}

void TfrmSplashScreen::FormShow() {
    ui->lblDataPath1->setText(QString::fromStdString(appFolder_.string()));
    bool created = false;
    folderError_ = MakeParents(appFolder_.parent_path());
    if (!folderError_) folderError_ = MakeFolder(appFolder_, created);
    if (!folderError_) folderError_ = MakeFolder(appFolder_ / "data", createdDataFolder_);
    // A temp folder that cannot be made is no reason to stop: the working files then go elsewhere.
    if (!folderError_) (void)MakeFolder(appFolder_ / "temp", created);
}

void TfrmSplashScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmSplashScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Image1 && event->type() == QEvent::MouseButtonRelease) Image1Click();
    return QWidget::eventFilter(watched, event);
}

}  // namespace scribwell
