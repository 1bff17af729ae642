/*
 * Keeps top-level windows' placement and chosen control values in sections of a settings file.
 * Each StoredValue pairs a key with an apply closure, which reads the file into the control using
 * its current value as the default, and a take closure, which writes the control back.
 * SettingsStore loads the file when constructed, and Register makes it the window's event filter.
 * A window's first Show applies the stored placement or centres it, the first move or resize after
 * the window manager frames it refits it to the screen, and each non-spontaneous Hide takes its
 * values back. Release takes values not yet taken before forgetting the window.
 */
#include "window_settings.h"

#include "base/codepage.h"
#include "qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace scribwell {
namespace {

std::string Key(const QObject* control, const char* property) {
    // The key comes from the control's objectName, so two controls with the same name in one
    // section share a key.
    return ControlKey(control->objectName().toStdString(), property);
}

WindowPlacement PlacementOf(const QWidget* window) {
    WindowPlacement placement;
    // Maximized gives 3, minimized 2, anything else 1; ApplyPlacement acts only on 3.
    placement.showCmd = window->isMaximized() ? 3 : window->isMinimized() ? 2 : 1;
    placement.pixelsPerInch = window->logicalDpiY();
    // normalGeometry is the unmaximized rectangle, so a maximized window stores its restore size;
    // geometry is the fallback when it is invalid.
    const QRect rect = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    // Stored as left, top, left plus width, top plus height. A rect at (10, 20) of size 300x200
    // becomes {10, 20, 310, 220}, and ApplyPlacement subtracts to get the size back.
    placement.normPos = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    placement.minMaxPos = {-1, -1, -1, -1};
    return placement;
}

QMargins MarginsOf(const QWidget* window) {
    // All four margins are zero until the window manager has framed the window, and callers treat
    // that null value as not framed yet.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

bool Framed(const QWidget* window) { return !window->windowFlags().testFlag(Qt::FramelessWindowHint); }

// The title bar and borders around a window: known once the window manager has framed it; before that,
// those of another framed window of the program, else a title bar's height.
QMargins FrameMargins(const QWidget* window) {
    if (!Framed(window)) return {};
    const QMargins own = MarginsOf(window);
    if (!own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && Framed(other) && !MarginsOf(other).isNull())
            return MarginsOf(other);
    // The last resort reserves only a title bar's height at the top.
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

// The rect made no larger than the area and moved inside it.
QRect FitInto(QRect rect, const QRect& area) {
    rect.setSize(rect.size().boundedTo(area.size()));
    // After the size is bounded the upper limit is never below the lower one. For an area of
    // 1920x1080 at the origin and a 2000x900 rect at (-50, 300), the size becomes 1920x900, left
    // is clamped to 0 and top to 1079 - 900 + 1 = 180.
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}

bool Placeable(const QWidget* window) {
    // Without a screen there is no area to fit into; maximized and full-screen windows are sized
    // by the window manager.
    return window->screen() != nullptr && !window->isMaximized() && !window->isFullScreen();
}

// The window's client rect placed so that its whole frame, title bar included, lies in the screen's
// available area.
QRect FittedOnScreen(const QWidget* window, const QRect& client) {
    const QMargins margins = FrameMargins(window);
    // Margins are added to fit the whole frame, then subtracted to return the client rect.
    return FitInto(client + margins, window->screen()->availableGeometry()) - margins;
}

// A window shown for the first time without a stored place opens in the middle of the screen.
void CentreOnScreen(QWidget* window) {
    if (!Placeable(window)) return;
    const QMargins margins = FrameMargins(window);
    // The frame rather than the client rect is centred, so the title bar counts toward the middle.
    QRect frame = window->geometry() + margins;
    frame.moveCenter(window->screen()->availableGeometry().center());
    window->setGeometry(FittedOnScreen(window, frame - margins));
}

}  // namespace

StoredValue StoredChecked(QCheckBox* box) {
    return {Key(box, "Checked"),
            [box](const SettingsFile& file, const std::string& section, const std::string& key) {
                // The current state is the default, so a key absent from the file leaves the box
                // as it is.
                box->setChecked(file.Boolean(section, key, box->isChecked()));
            },
            [box](SettingsFile& file, const std::string& section, const std::string& key) {
                file.SetBoolean(section, key, box->isChecked());
            }};
}

StoredValue StoredText(QLineEdit* edit) {
    return {Key(edit, "Text"),
            [edit](const SettingsFile& file, const std::string& section, const std::string& key) {
                edit->setText(ToQt(file.Text(section, key, ToCore(edit->text()))));
            },
            [edit](SettingsFile& file, const std::string& section, const std::string& key) {
                file.SetText(section, key, ToCore(edit->text()));
            }};
}

StoredValue StoredSpinValue(QSpinBox* spin) {
    return {Key(spin, "Value"),
            [spin](const SettingsFile& file, const std::string& section, const std::string& key) {
                // The value is stored as floating and rounded back, so 2.6 in the file becomes 3.
                spin->setValue(static_cast<int>(std::lround(file.Float(section, key, spin->value()))));
            },
            [spin](SettingsFile& file, const std::string& section, const std::string& key) {
                file.SetFloat(section, key, spin->value());
            }};
}

StoredValue StoredLines(QPlainTextEdit* memo) {
    return {Key(memo, "Lines"),
            [memo](const SettingsFile& file, const std::string& section, const std::string& key) {
                // Lines live in their own section, named by section and key joined with a
                // backslash; without its Count entry the memo keeps its current text.
                if (!file.HasKey(section + "\\" + key, "Count")) return;
                QStringList lines;
                for (const auto& line : file.Lines(section, key, {})) lines << ToQt(line);
                memo->setPlainText(lines.join(QLatin1Char('\n')));
            },
            [memo](SettingsFile& file, const std::string& section, const std::string& key) {
                std::vector<std::string> lines;
                const QString text = memo->toPlainText();
                // Empty text stores an empty list. Splitting it would give one empty line instead.
                if (!text.isEmpty())
                    for (const auto& line : text.split(QLatin1Char('\n'))) lines.push_back(ToCore(line));
                file.SetLines(section, key, lines);
            }};
}

SettingsStore::SettingsStore(std::filesystem::path file, QObject* parent)
    : QObject(parent), file_(std::move(file)), contents_(SettingsFile::Load(file_)) {}

void SettingsStore::Register(QWidget* window, std::string section, std::vector<StoredValue> values,
                             Placement placement) {
    bindings_.push_back({window, std::move(section), std::move(values), placement, false, false});
    // The filter lets eventFilter see the window's Show, Move, Resize and Hide.
    window->installEventFilter(this);
}

void SettingsStore::Release(QWidget* window) {
    Binding* binding = Find(window);
    if (binding == nullptr) return;
    // shownSinceTake means shown and not hidden since, so its values would otherwise be lost.
    if (binding->shownSinceTake) Take(window);
    window->removeEventFilter(this);
    // Removes every binding of the window, while Find only ever returns the first.
    std::erase_if(bindings_, [window](const Binding& entry) { return entry.window == window; });
}

SettingsStore::Binding* SettingsStore::Find(QObject* window) {
    for (auto& binding : bindings_)
        if (binding.window == window) return &binding;
    return nullptr;
}

// Applies control values only; placement waits for each window's first show.
void SettingsStore::ApplyValues() {
    for (auto& binding : bindings_)
        for (auto& value : binding.values) value.apply(contents_, binding.section, value.key);
}

void SettingsStore::ApplyPlacement(Binding& binding) {
    binding.placed = true;
    // Placement::None ignores any stored placement, so such a window is always centred.
    auto placement = binding.placement == Placement::None ? std::nullopt : contents_.Placement(binding.section);
    if (!placement) {
        CentreOnScreen(binding.window);
        return;
    }
    const PlacementRect& rect = placement->normPos;
    // An empty or inverted stored rect leaves the window where it is.
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) return;
    QWidget* window = binding.window;
    QRect restored(QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top));
    // PositionOnly keeps the window's own size and takes only the stored top-left.
    if (binding.placement != Placement::SizeAndPosition) restored.setSize(window->size());
    // A place stored on a larger screen is fitted to this one: the whole window stays on the screen.
    if (window->screen() != nullptr) restored = FittedOnScreen(window, restored);
    if (binding.placement == Placement::SizeAndPosition)
        window->setGeometry(restored);
    else
        window->move(restored.topLeft());
    // The normal rect is set first and maximizing comes on top of it, so unmaximizing returns to
    // the stored rect.
    if (placement->showCmd == 3) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

// The window manager frames a window after it is shown; the first time the frame is known the whole
// window is fitted to the screen again, since the first placement could only estimate the title bar.
void SettingsStore::FitOnceFramed(Binding* binding) {
    // Acts once per show, on the first move or resize after the margins become known.
    if (binding == nullptr || !binding->framePending || MarginsOf(binding->window).isNull()) return;
    binding->framePending = false;
    QWidget* window = binding->window;
    if (!Placeable(window)) return;
    const QRect fitted = FittedOnScreen(window, window->geometry());
    if (fitted != window->geometry()) window->setGeometry(fitted);
}

void SettingsStore::Take(QWidget* window) {
    Binding* binding = Find(window);
    if (binding == nullptr) return;
    binding->shownSinceTake = false;
    // Placement is recorded only when the binding keeps one; control values are always taken.
    if (binding->placement != Placement::None) contents_.SetPlacement(binding->section, PlacementOf(window));
    for (auto& value : binding->values) value.take(contents_, binding->section, value.key);
}

bool SettingsStore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (Binding* binding = Find(watched)) {
            // Placement is applied on the first show only, so later shows keep where the user left
            // the window.
            if (!binding->placed) ApplyPlacement(*binding);
            binding->shownSinceTake = true;
            // Pending only for a framed window whose frame is not known yet; for the others
            // FitOnceFramed does nothing.
            binding->framePending = Framed(binding->window) && MarginsOf(binding->window).isNull();
        }
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        FitOnceFramed(Find(watched));
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        Binding* binding = Find(watched);
        if (binding != nullptr && binding->shownSinceTake) Take(binding->window);
    }
    // The base result is returned, so no event is swallowed.
    return QObject::eventFilter(watched, event);
}

}  // namespace scribwell
