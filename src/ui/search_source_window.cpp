/*
 * Converts between the stored search source and the form the research tools take, and runs the
 * modal dialog that edits it. source_ holds the choice in force, read from the settings at
 * construction. ShowSource copies it into the radio buttons, address box and delay box, and
 * EnableFields keeps the fields enabled to match the chosen button. OK checks a SearXNG address,
 * stores the choice, accepts and emits SourceChanged; Cancel only rejects, and the next showing
 * puts source_ back.
 */
#include "search_source_window.h"

#include "ui_search_source_window.h"

#include "dialogs.h"
#include "qt_text.h"
#include "window_settings.h"

#include <QPushButton>
#include <QShowEvent>

#include <chrono>
#include <cmath>

namespace scribwell {

SearchSource ToSearchSource(const StoredSearchSource& stored) {
    SearchSource source;
    // A name SearchSourceFromName does not know falls back to the specified source.
    source.kind = SearchSourceFromName(stored.source).value_or(SearchSourceKind::kSpecified);
    source.searxngAddress = stored.searxng;
    source.serviceAddress = stored.serviceAddress;
    // The stored delay is a count of milliseconds.
    source.delay = std::chrono::milliseconds(stored.delayMs);
    return source;
}

StoredSearchSource ToStoredSearchSource(const SearchSource& source) {
    // The braces follow StoredSearchSource's field order: name, SearXNG address, delay in
    // milliseconds, service address.
    return {std::string(SearchSourceName(source.kind)), source.searxngAddress, source.delay.count(),
            source.serviceAddress};
}

QString SearchSourceLabel(const SearchSource& source) {
    return QStringLiteral("Source: ") + ToQt(SearchSourceCaption(source.kind));
}

SearchSourceWindow::SearchSourceWindow(Dialogs& dialogs, SettingsStore& settings, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::SearchSourceWindow>()),
      dialogs_(dialogs),
      settings_(settings),
      source_(ToSearchSource(ReadSearchSource(settings.Contents()))) {
    ui->setupUi(this);
    setModal(true);
    for (const auto kind : kSearchSourceKinds) {
        Button(kind)->setText(ToQt(SearchSourceCaption(kind)));
        // Both the button turning off and the one turning on fire this, and Choose in ShowSource
        // fires it as well.
        connect(Button(kind), &QRadioButton::toggled, this, [this] { EnableFields(); });
    }
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &SearchSourceWindow::onOkClicked);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &SearchSourceWindow::onCancelClicked);
    // Fills the fields now, so they hold the stored choice even before the first showing.
    ShowSource();
}

SearchSourceWindow::~SearchSourceWindow() = default;

QRadioButton* SearchSourceWindow::Button(SearchSourceKind kind) const {
    switch (kind) {
        case SearchSourceKind::kDuckDuckGo:
            return ui->rbDuckDuckGo;
        case SearchSourceKind::kBing:
            return ui->rbBing;
        case SearchSourceKind::kSearxng:
            return ui->rbSearxng;
        case SearchSourceKind::kSpecified:
            break;
    }
    // kSpecified, and any value the switch does not name, both get rbSpecified.
    return ui->rbSpecified;
}

SearchSourceKind SearchSourceWindow::ChosenKind() const {
    for (const auto kind : kSearchSourceKinds)
        if (Button(kind)->isChecked()) return kind;
    // With no button checked, the specified source is the answer.
    return SearchSourceKind::kSpecified;
}

QString SearchSourceWindow::Caption(SearchSourceKind kind) const { return Button(kind)->text(); }
QString SearchSourceWindow::SearxngAddress() const { return ui->edSearxng->text(); }
double SearchSourceWindow::DelaySeconds() const { return ui->seDelay->value(); }
bool SearchSourceWindow::SearxngAddressEnabled() const { return ui->edSearxng->isEnabled(); }
bool SearchSourceWindow::DelayEnabled() const { return ui->seDelay->isEnabled(); }
void SearchSourceWindow::Choose(SearchSourceKind kind) { Button(kind)->setChecked(true); }
void SearchSourceWindow::SetSearxngAddress(const QString& address) { ui->edSearxng->setText(address); }
void SearchSourceWindow::SetDelaySeconds(double seconds) { ui->seDelay->setValue(seconds); }

// Each showing starts from the source in use, so what Cancel left behind is gone.
void SearchSourceWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A non-spontaneous show is one the program asked for, not the window system restoring the
    // window.
    if (!event->spontaneous()) ShowSource();
}

void SearchSourceWindow::ShowSource() {
    Choose(source_.kind);
    SetSearxngAddress(ToQt(source_.searxngAddress));
    // The delay box is in seconds: 1500 ms shows as 1.5.
    SetDelaySeconds(static_cast<double>(source_.delay.count()) / 1000.0);
    EnableFields();
}

// The address is the SearXNG instance's; the pause is kept only between searches on the new services.
void SearchSourceWindow::EnableFields() {
    const SearchSourceKind kind = ChosenKind();
    ui->edSearxng->setEnabled(kind == SearchSourceKind::kSearxng);
    ui->lblSearxng->setEnabled(kind == SearchSourceKind::kSearxng);
    ui->seDelay->setEnabled(kind != SearchSourceKind::kSpecified);
    ui->lblDelay->setEnabled(kind != SearchSourceKind::kSpecified);
}

void SearchSourceWindow::onOkClicked() {
    // Starting from a copy keeps the fields the window does not edit, such as the service address.
    SearchSource chosen = source_;
    chosen.kind = ChosenKind();
    chosen.searxngAddress = ToCore(SearxngAddress().trimmed());
    // Rounded to the nearest millisecond: 2.0004 s gives 2000 ms, 1.5 s gives 1500 ms.
    chosen.delay = std::chrono::milliseconds(std::llround(DelaySeconds() * 1000.0));
    if (chosen.kind == SearchSourceKind::kSearxng) {
        // Only a SearXNG choice checks its address; a refusal leaves source_ and the settings
        // untouched and the window open.
        if (const Status checked = CheckSearxngAddress(chosen.searxngAddress); !checked) {
            dialogs_.ShowMessage(ToQt(InWindowWords(checked.Message())));
            ui->edSearxng->setFocus();
            return;
        }
    }
    source_ = chosen;
    // Written before accept, and the signal comes last, so listeners reading Source() see the new
    // choice.
    WriteSearchSource(settings_.Contents(), ToStoredSearchSource(source_));
    accept();
    Q_EMIT SourceChanged();
}

void SearchSourceWindow::onCancelClicked() { reject(); }

}  // namespace scribwell
