#pragma once
// The program's own pictures: its icon and the splash picture, drawn from SVG.

#include <QIcon>
#include <QPixmap>

namespace scribwell {

QPixmap SplashPicture();
QIcon ProgramIcon();
// The program's one fixed, light office-style look, whatever the desktop's theme; the icon theme
// falls back to Adwaita when the desktop names none.
void ApplyLook();

}  // namespace scribwell

// Registers the program's compiled-in resources (pictures, the editor's script); safe to call again.
void InitScribwellResources();
