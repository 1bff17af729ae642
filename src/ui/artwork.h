#pragma once
// The program's own pictures: its icon and the splash picture, drawn from SVG.

#include <QIcon>
#include <QPixmap>

namespace scribwell {

QPixmap SplashPicture();
QIcon ProgramIcon();

}  // namespace scribwell
