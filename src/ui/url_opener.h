#pragma once
// Hands an address to the desktop's own web browser; tests put their own opener in its place.

#include <QUrl>

namespace scribwell {

class UrlOpener {
public:
    UrlOpener() = default;
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    virtual void Open(const QUrl& url) = 0;
};

// The desktop's default browser.
class DesktopUrlOpener final : public UrlOpener {
public:
    void Open(const QUrl& url) override;
};

}  // namespace scribwell
