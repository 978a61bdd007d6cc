#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <ctime>

// The picture file a desktop portal names in its answer. It is read through
// one descriptor opened without following a link and without waiting on a
// pipe, and only when it is a regular file of the user's of a sane size; the
// name is never read again. It is removed only when it is the portal's own
// file for this request: still the same regular file under that name (a link
// is never followed), the user's, and made after the request began.
class PortalPicture
{
public:
    // Larger than any desktop's picture; a bigger "picture" is no screenshot.
    static constexpr qint64 MaxBytes = qint64(512) << 20;

    // The clock file times are stamped with, now: the start of a request.
    static timespec now();

    // False, with nothing read, for anything but a readable regular file of
    // the user's of at most MaxBytes. A regular file of the user's that is
    // too large or cut short is not read but still known, so that it can go.
    bool read(const QString &path);
    const QByteArray &bytes() const { return m_bytes; }
    QImage image() const;

    // Takes note of the file under the name as read() does, without reading
    // it: a picture no one wants (its request was withdrawn) can then be
    // removed under the same checks. False for anything but a regular file of
    // the user's.
    bool identify(const QString &path);

    // Removes the file read or identified, when it is the portal's own for a
    // request that began at `since`. True when it was removed.
    bool removeIfMadeSince(const timespec &since) const;

private:
    // The name opened as identify() takes it; -1 when it is not the user's
    // regular file.
    int openOwn(const QString &path, qint64 *size);

    QString m_path;
    QByteArray m_bytes;
    bool m_read = false;
    bool m_known = false;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
};
