#pragma once

#include <QString>
#include <QUrl>

// Texts and links of the about panel of krapik-pro, kept in one place.
// The addresses are fixed data of the program; nothing from outside reaches the
// hand-off to the desktop.
namespace AboutInfo {

QString productName(); // Label6
QString ideaCaption(); // Label7, "Идея:"
QString ideaAuthor(); // Label3, name and handle
QString ideaMail(); // ConnectLabel2, shown as its caption
QString implementationCaption(); // Label8, "Реализация:"
QString implementationAuthor(); // Label5, name and handle
QString implementationMail(); // ConnectLabel1, shown as its caption
QString webAddress(); // Label2, shown without a scheme
QString dateText(); // Label4
QString versionText(); // Label9

// "mailto:" followed by the address.
QUrl mailUrl(const QString &address);
// The address as given when it names a scheme, otherwise with "https://" in
// front: a bare host name is not a URL the desktop can open.
QUrl webUrl(const QString &address);

enum class Link {
    IdeaMail, // ConnectLabel2
    ImplementationMail, // ConnectLabel1
    WebPage, // Label2
};

// The URL that a click on the link's label hands to the desktop.
QUrl linkUrl(Link link);

// Hands the link to the desktop's default handler (browser, mail program).
// Returns whether the desktop accepted it; the caller may ignore the result.
bool openLink(Link link);

} // namespace AboutInfo
