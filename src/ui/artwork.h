#pragma once
// The program's own pictures: its icon and the splash picture, drawn from SVG.

#include <QIcon>
#include <QPixmap>

namespace scribwell {

QPixmap SplashPicture();
QIcon ProgramIcon();

}  // namespace scribwell

// Registers the program's compiled-in resources (pictures, the editor's script); safe to call again.
void InitScribwellResources();
