#pragma once
// Our stand-in for the web-browser wrapper of the outside exchange library:
// a view that is asked to navigate to an address and shows the page. The
// help site's pages come with the program (resources/app/help): an address
// on the site registered with setLocalSite is shown from them; a link to any
// other web address opens in the user's browser.
//
// Tests install a navigation recorder: the view then records each address it
// is asked for instead of loading it.

#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class TCppWebBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit TCppWebBrowser(QWidget* parent = nullptr);

    // Pages whose address starts with `site` are read from the resource
    // folder `resourceFolder` (":/help"), path for path.
    void setLocalSite(const QString& site, const QString& resourceFolder);

    // Starts loading `address` into the view; an empty address shows an
    // empty view. Nothing is returned and no error is reported: an address
    // the view cannot show leaves it empty.
    void Navigate(const QString& address);
    // The address asked for last.
    QString LocationURL() const { return location_; }

    // The resource that stands for `address` on the local site, or an empty
    // URL when the address is not on it or has no page there.
    QUrl localPage(const QString& address) const;

private:
    void linkClicked(const QUrl& link);

    QString site_;
    QString resourceFolder_;
    QString location_;
};

namespace outside {

using NavigationRecorder = std::function<void(const QString& address)>;
// While a recorder is installed, Navigate records instead of loading;
// returns the recorder it replaces (empty restores loading).
NavigationRecorder setNavigationRecorder(NavigationRecorder recorder);

} // namespace outside
