/*
 * Draws the program's pictures from compiled-in SVG resources and gives the application its fixed
 * style, palette, icon theme and window icon.
 */
#include "artwork.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgRenderer>

namespace scribwell {
namespace {

// The SVG is scaled to fill the whole size on a transparent pixmap; a resource that cannot be read
// leaves the pixmap transparent.
QPixmap Render(const QString& resource, QSize size) {
    QSvgRenderer renderer(resource);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

QPixmap SplashPicture() { return Render(QStringLiteral(":/scribwell/splash.svg"), QSize(480, 240)); }

QIcon ProgramIcon() {
    QIcon icon;
    // Adds one pixmap per common icon size, so Qt can pick a sharp one for each use instead of
    // scaling.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Render(QStringLiteral(":/scribwell/scribwell.svg"), QSize(size, size)));
    return icon;
}

void ApplyLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The palette starts from the Fusion style's standard one, and only the window, button and
    // highlight colours are changed.
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
    palette.setColor(QPalette::Button, QColor(0xf7, 0xf8, 0xfa));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xb0));
    QApplication::setPalette(palette);
    // A theme named hicolor is treated the same as no theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace scribwell

// Outside the namespace: the resource initialisers are global functions.
void InitScribwellResources() { Q_INIT_RESOURCE(resources); }
