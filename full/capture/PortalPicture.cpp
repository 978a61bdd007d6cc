#include "capture/PortalPicture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool notBefore(const statx_timestamp &stamp, const timespec &since)
{
    if (stamp.tv_sec != since.tv_sec)
        return stamp.tv_sec > since.tv_sec;
    return stamp.tv_nsec >= unsigned(since.tv_nsec);
}

} // namespace

timespec PortalPicture::now()
{
    // File times come from the kernel's coarse clock: a file made just after
    // this moment must not look older than it.
    timespec stamp{};
    clock_gettime(CLOCK_REALTIME_COARSE, &stamp);
    return stamp;
}

int PortalPicture::openOwn(const QString &path, qint64 *size)
{
    m_bytes.clear();
    m_read = false;
    m_known = false;
    m_path = path;
    const QByteArray name = path.toLocal8Bit();
    // A NUL would end the name early, at another file (a URI may carry %00).
    if (name.contains('\0'))
        return -1;
    // No link followed, no wait on a pipe or a device that has no writer.
    const int fd
            = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat info
    { };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
        ::close(fd);
        return -1;
    }
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_known = true;
    *size = info.st_size;
    return fd;
}

bool PortalPicture::identify(const QString &path)
{
    qint64 size = 0;
    const int fd = openOwn(path, &size);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool PortalPicture::read(const QString &path)
{
    qint64 size = 0;
    const int fd = openOwn(path, &size);
    if (fd < 0)
        return false;
    if (size < 0 || size > MaxBytes) {
        ::close(fd);
        return false;
    }
    QByteArray bytes;
    bytes.resize(qsizetype(size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    // A file cut short while we read is no picture.
    if (done != bytes.size())
        return false;
    m_bytes = bytes;
    m_read = true;
    return true;
}

QImage PortalPicture::image() const { return m_read ? QImage::fromData(m_bytes) : QImage(); }

bool PortalPicture::removeIfMadeSince(const timespec &since) const
{
    if (!m_known)
        return false;
    const QByteArray name = m_path.toLocal8Bit();
    // The name itself, not what it may point to.
    struct statx info
    { };
    if (statx(AT_FDCWD, name.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME,
              &info)
        != 0)
        return false;
    if (!S_ISREG(info.stx_mode) || info.stx_uid != getuid())
        return false;
    if (makedev(info.stx_dev_major, info.stx_dev_minor) != m_device || info.stx_ino != m_inode)
        return false;
    // Made for this request: born after it began where the file system keeps
    // a birth time, otherwise neither written nor changed before it.
    const bool made = (info.stx_mask & STATX_BTIME) ? notBefore(info.stx_btime, since)
                                                    : notBefore(info.stx_mtime, since)
                                                              && notBefore(info.stx_ctime, since);
    if (!made)
        return false;
    return ::unlink(name.constData()) == 0;
}
