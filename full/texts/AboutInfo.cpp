/*
 * Supplies the texts of an about box and opens its links. The captions and the version are
 * translated at each call, so they follow the translator installed at that moment, while the
 * address constants are fixed. openLink() goes through linkUrl(), which picks the address and has
 * mailUrl() or webUrl() make a strictly parsed URL of it.
 */
#include "texts/AboutInfo.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>

namespace AboutInfo {

namespace {

const QString kAuthor = QStringLiteral("Команда Крапика");
const QString kHandle = QStringLiteral("krapik");
const QString kMail = QStringLiteral("krapik@example.org");
const QString kWebPage = QStringLiteral("krapik.example.org");

} // namespace

QString productName() { return QCoreApplication::translate("AboutInfo", "Крапик"); }
QString ideaCaption() { return QCoreApplication::translate("AboutInfo", "Идея:"); }
QString implementationCaption() { return QCoreApplication::translate("AboutInfo", "Реализация:"); }

// Both values go into one arg() call, which replaces the markers in a single pass: a "%2" inside
// the name would not be replaced by the handle.
QString ideaAuthor()
{
    //: Author name and handle
    return QCoreApplication::translate("AboutInfo", "%1 (%2)").arg(kAuthor, kHandle);
}

QString implementationAuthor() { return ideaAuthor(); }
QString ideaMail() { return kMail; }
QString implementationMail() { return kMail; }
QString webAddress() { return kWebPage; }
QString dateText() { return QStringLiteral("22.04.2k"); }
QString versionText() { return QCoreApplication::translate("AboutInfo", "Версия 1.01"); }

QUrl mailUrl(const QString &address)
{
    return QUrl(QStringLiteral("mailto:") + address.trimmed(), QUrl::StrictMode);
}

QUrl webUrl(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    // Only "scheme://" counts as a scheme: "host:8080/path" parses as one too.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (scheme.match(text).hasMatch())
        return QUrl(text, QUrl::StrictMode);
    return QUrl(QStringLiteral("https://") + text, QUrl::StrictMode);
}

QUrl linkUrl(Link link)
{
    switch (link) {
    case Link::IdeaMail:
        return mailUrl(ideaMail());
    case Link::ImplementationMail:
        return mailUrl(implementationMail());
    case Link::WebPage:
        return webUrl(webAddress());
    }
    // Reached only by a value outside the enumerators above; the empty URL is invalid, so
    // openLink() returns false for it.
    return {};
}

bool openLink(Link link)
{
    const QUrl url = linkUrl(link);
    // An invalid URL is never handed to the desktop; otherwise the result is what openUrl()
    // reports.
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace AboutInfo
