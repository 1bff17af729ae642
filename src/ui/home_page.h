#pragma once
// The Home page: the program's name, its version and the start links. What a link does is the main
// window's business; the page only says which link was followed.

#include <QWidget>

#include <memory>

namespace Ui {
class HomePage;
}

namespace scribwell {

class HomePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomePage)

public:
    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

Q_SIGNALS:
    // "openarticle" for Open/New Article; a web address for the others.
    void LinkActivated(const QString& link);

private:
    std::unique_ptr<Ui::HomePage> ui;
};

}  // namespace scribwell
