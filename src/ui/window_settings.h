#pragma once
// Window placement and stored control values kept in the settings file: read once at start-up,
// applied to every window's controls once all windows exist, placement applied at a window's first
// show, values taken back each time a window is closed, and the file written once at the end.

#include "store/settings_file.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace scribwell {

// One stored control value under the key "<control>_<property>".
struct StoredValue {
    std::string key;
    std::function<void(const SettingsFile&, const std::string& section, const std::string& key)> apply;
    std::function<void(SettingsFile&, const std::string& section, const std::string& key)> take;
};

StoredValue StoredChecked(QCheckBox* box);      // "<name>_Checked", Boolean
StoredValue StoredText(QLineEdit* edit);        // "<name>_Text", text
StoredValue StoredSpinValue(QSpinBox* spin);    // "<name>_Value", floating
StoredValue StoredLines(QPlainTextEdit* memo);  // "<name>_Lines", lines in their own section

class SettingsStore final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsStore)

public:
    enum class Placement { SizeAndPosition, PositionOnly, None };

    // Reads the file; a missing or unreadable file means every value keeps its default.
    explicit SettingsStore(std::filesystem::path file, QObject* parent = nullptr);

    void Register(QWidget* window, std::string section, std::vector<StoredValue> values,
                  Placement placement = Placement::SizeAndPosition);
    void ApplyValues();
    // Takes a window's placement and values into the contents now.
    void Take(QWidget* window);
    // Before a window is destroyed: takes it when it was shown and not closed since, then forgets it.
    void Release(QWidget* window);
    // Writes the whole contents, or says why the file could not be written.
    Status Write() const { return contents_.Save(file_); }

    SettingsFile& Contents() { return contents_; }
    const std::filesystem::path& Path() const { return file_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QWidget* window = nullptr;
        std::string section;
        std::vector<StoredValue> values;
        Placement placement = Placement::SizeAndPosition;
        bool placed = false;
        bool shownSinceTake = false;
        bool framePending = false;  // shown, and not yet framed by the window manager
    };
    Binding* Find(QObject* window);
    void ApplyPlacement(Binding& binding);
    void FitOnceFramed(Binding* binding);

    std::filesystem::path file_;
    SettingsFile contents_;
    std::vector<Binding> bindings_;
};

}  // namespace scribwell
