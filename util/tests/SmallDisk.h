#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>

// A small tmpfs of its own, to fill up: a real full disk for the tests of checked writes.
// Mounting needs root (or a user namespace); where it is refused, ok() is false and the test
// skips with a message.
class SmallDisk {
public:
    // `kilobytes` of space and at most `inodes` files and folders (0: the tmpfs default);
    // `flags` as mount(2) takes them (MS_NOEXEC, ...).
    explicit SmallDisk(int kilobytes, int inodes = 0, unsigned long flags = 0) {
        QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (inodes > 0) options += ",nr_inodes=" + QByteArray::number(inodes);
        m_mounted = m_dir.isValid() && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                               flags, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return m_mounted; }
    QString path(const QString& name = {}) const { return m_dir.path() + QLatin1Char('/') + name; }

    // Writes a filler file until the disk takes no more bytes.
    void fillSpace() const {
        QFile f(path(QStringLiteral("filler")));
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }
    // Makes empty files until the disk takes no more files.
    void fillInodes() const {
        for (int i = 0; i < 100000; ++i) {
            QFile f(path(QStringLiteral("inode%1").arg(i)));
            if (!f.open(QIODevice::WriteOnly)) return;
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

#define SKIP_UNLESS_MOUNTED(disk)                                                                            \
    if (!(disk).ok()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root); full-disk case skipped"
