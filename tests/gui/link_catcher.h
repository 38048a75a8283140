// Takes the place of the system's browser for one URL scheme while it lives, and keeps the
// links the program asked to open.
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kobalux::testing {

class LinkCatcher : public QObject {
    Q_OBJECT
public:
    explicit LinkCatcher(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "open");
    }
    ~LinkCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    QString scheme_;
};

}  // namespace kobalux::testing
