#pragma once
// The splash window: shown at start-up while the windows are made, and again as the About box.
// Showing it creates the application folder and its data and temp folders when they are missing.

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class TfrmSplashScreen;
}

namespace scribwell {

class TfrmSplashScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSplashScreen)

public:
    explicit TfrmSplashScreen(std::filesystem::path appFolder, QWidget* parent = nullptr);
    ~TfrmSplashScreen() override;

    // What the last show found: the folder that could not be made, and whether the data folder was new.
    const std::optional<std::string>& FolderError() const { return folderError_; }
    bool CreatedDataFolder() const { return createdDataFolder_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the window, as it closes any box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void Image1Click() { close(); }

    std::unique_ptr<Ui::TfrmSplashScreen> ui;
    std::filesystem::path appFolder_;
    std::optional<std::string> folderError_;
    bool createdDataFolder_ = false;
};

}  // namespace scribwell
