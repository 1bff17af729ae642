#include "artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace scribwell {
namespace {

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
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Render(QStringLiteral(":/scribwell/scribwell.svg"), QSize(size, size)));
    return icon;
}

}  // namespace scribwell

// Outside the namespace: the resource initialisers are global functions.
void InitScribwellResources() {
    Q_INIT_RESOURCE(resources);
}
