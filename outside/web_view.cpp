/*
 * Shows the program's help pages in a text view and keeps the view's address as a web address.
 * Navigate either hands the address to an installed test recorder or maps it through localPage
 * onto a page under the resource folder. linkClicked keeps links between those pages inside the
 * view, rewriting location_ back onto the site, and sends other addresses to the user's browser.
 * The recorder is one static slot shared by every view.
 */
#include "outside/web_view.h"

#include "shell/links.h"

#include <QFile>

namespace {

outside::NavigationRecorder& recorder()
{
    static outside::NavigationRecorder r;
    return r;
}

} // namespace

namespace outside {

NavigationRecorder setNavigationRecorder(NavigationRecorder r)
{
    NavigationRecorder previous = std::move(recorder());
    recorder() = std::move(r);
    return previous;
}

} // namespace outside

TCppWebBrowser::TCppWebBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &TCppWebBrowser::linkClicked);
}

void TCppWebBrowser::setLocalSite(const QString& site, const QString& resourceFolder)
{
    site_ = site;
    resourceFolder_ = resourceFolder;
}

QUrl TCppWebBrowser::localPage(const QString& address) const
{
    // Only addresses strictly below the site count; the site address alone has no trailing slash
    // and maps to nothing.
    if (site_.isEmpty() || !address.startsWith(site_ + QLatin1Char('/')))
        return {};
    const QUrl url(address);
    const QString path = url.path().mid(QUrl(site_).path().size());
    // Only a plain path inside the resource folder: no way up out of it.
    if (path.contains(QLatin1String("..")) || !QFile::exists(resourceFolder_ + path))
        return {};
    // With resource folder ":/help" and path "/a.html", the existence check reads ":/help/a.html"
    // and the page becomes "qrc:/help/a.html", keeping the fragment.
    QUrl page(QLatin1String("qrc") + resourceFolder_ + path);
    page.setFragment(url.fragment());
    return page;
}

void TCppWebBrowser::Navigate(const QString& address)
{
    // The address is kept before the recorder check, so LocationURL answers even while a recorder
    // is installed.
    location_ = address;
    if (recorder()) {
        recorder()(address);
        return;
    }
    const QUrl page = localPage(address);
    if (page.isEmpty()) {
        // Both steps leave the view empty, as Navigate's contract states for an address it cannot
        // show.
        clear();
        setSource(QUrl());
        return;
    }
    setSource(page);
}

void TCppWebBrowser::linkClicked(const QUrl& link)
{
    // Links between the help pages stay in the view; the other web
    // addresses go to the user's browser.
    const QUrl target = link.isRelative() ? source().resolved(link) : link;
    if (target.scheme() == QLatin1String("qrc")) {
        if (target.path().startsWith(resourceFolder_.mid(1)) && QFile::exists(QLatin1Char(':') + target.path())) {
            // For the target "qrc:/help/a.html", mid(5) of "/help/a.html" gives "/a.html", so the
            // location becomes the site plus "/a.html".
            location_ = site_ + target.path().mid(resourceFolder_.size() - 1)
                        + (target.hasFragment() ? QLatin1Char('#') + target.fragment() : QString());
            setSource(target);
        }
        return;
    }
    const QString address = target.toString();
    if (!localPage(address).isEmpty()) {
        Navigate(address);
        return;
    }
    links::openOrSay(address);
}
