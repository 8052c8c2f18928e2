// `quoralis render` with one worker and with four: the same files, byte for byte, and the
// same album text, on the demo album and on one with copied photos, a photo that cannot be
// drawn and covers.
#include "cli/tests/ToolRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
    }
}

// Every file under the folder, by path relative to it; the lock file names its last holder
// and is no part of the album.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next().mid(folder.size() + 1);
        if (file != QLatin1String("album.lock")) files << file;
    }
    files.sort();
    return files;
}

// The picture names an album text gives its photos (result pictures and thumbnails), in
// order. A render makes up the names still missing, so they differ from run to run.
QStringList pictureNames(const QByteArray& albumText) {
    QStringList names;
    static const QRegularExpression element(QStringLiteral("<PT[RP]F>([^<]*)</PT[RP]F>"));
    for (const auto& m : element.globalMatch(QString::fromUtf8(albumText)))
        names << m.captured(1);
    return names;
}

// The text with every made-up name (digits and ".JPG") replaced as `renamed` says.
QString renamedText(const QString& text, const QHash<QString, QString>& renamed) {
    static const QRegularExpression madeUp(QStringLiteral("[0-9]+\\.JPG"));
    QString out;
    qsizetype at = 0;
    for (const auto& m : madeUp.globalMatch(text)) {
        out += text.mid(at, m.capturedStart() - at);
        out += renamed.value(m.captured(), m.captured());
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

struct Rendered {
    ToolRun run;
    QString folder;
};

Rendered render(const QString& pristine, const QString& folder, int jobs) {
    copyFolder(pristine, folder);
    return {quoralis({"render", "--quiet", "--jobs", QString::number(jobs), folder + "/album.vq2"}), folder};
}

// Renders copies of `pristine` with one and with four workers and compares them. Names a
// render makes up are matched by their place in the album text; apart from them, every file
// must be the same, byte for byte.
void expectSameRender(const QString& pristine, const QString& work, int expectedStatus) {
    const Rendered one = render(pristine, work + "/one", 1);
    const Rendered four = render(pristine, work + "/four", 4);
    EXPECT_EQ(one.run.status, expectedStatus) << one.run.err.toStdString();
    EXPECT_EQ(four.run.status, one.run.status);
    EXPECT_EQ(QString(four.run.err).replace(four.folder, "F"), QString(one.run.err).replace(one.folder, "F"));
    EXPECT_EQ(four.run.out.section('\n', 0, 0), one.run.out.section('\n', 0, 0));

    const QStringList namesOne = pictureNames(readAll(one.folder + "/album.vq2"));
    const QStringList namesFour = pictureNames(readAll(four.folder + "/album.vq2"));
    ASSERT_EQ(namesOne.size(), namesFour.size());
    QHash<QString, QString> renamed; // name in the four-worker album -> in the one-worker album
    for (qsizetype i = 0; i < namesOne.size(); ++i) {
        const auto known = renamed.constFind(namesFour[i]);
        ASSERT_TRUE(known == renamed.cend() || *known == namesOne[i]) << "names are not used alike";
        renamed.insert(namesFour[i], namesOne[i]);
    }

    const QStringList filesOne = filesUnder(one.folder);
    QStringList filesFour;
    for (const QString& f : filesUnder(four.folder))
        filesFour << renamedText(f, renamed);
    filesFour.sort();
    ASSERT_EQ(filesFour.join('\n').toStdString(), filesOne.join('\n').toStdString());
    int pictures = 0;
    for (const QString& f : filesUnder(four.folder)) {
        const QByteArray bytesFour = readAll(four.folder + "/" + f);
        const QByteArray bytesOne = readAll(one.folder + "/" + renamedText(f, renamed));
        if (f.endsWith(".vq2") || f.endsWith(".ini")) {
            EXPECT_EQ(
                renamedText(QString::fromUtf8(bytesFour), renamed).replace(four.folder, "F").toStdString(),
                QString::fromUtf8(bytesOne).replace(one.folder, "F").toStdString())
                << f.toStdString();
        } else {
            EXPECT_TRUE(bytesFour == bytesOne) << f.toStdString() << " differs";
            pictures += f.endsWith(".jpg", Qt::CaseInsensitive);
        }
    }
    EXPECT_GT(pictures, 20);
}

TEST(RenderJobs, TheDemoAlbumComesOutTheSameWithOneOrFourWorkers) {
    QTemporaryDir dir;
    const QString pristine = dir.path() + "/demo";
    ASSERT_EQ(quoralis({"demo", pristine}).status, 0);
    expectSameRender(pristine, dir.path(), 0);
}

TEST(RenderJobs, CopiedPhotosFailingPhotosAndCoversComeOutTheSame) {
    QTemporaryDir dir;
    const QString pristine = dir.path() + "/demo";
    const QString album = pristine + "/album.vq2";
    ASSERT_EQ(quoralis({"demo", pristine}).status, 0);
    // Rendered once, so the copies below share their originals' result pictures.
    ASSERT_EQ(quoralis({"render", "--quiet", album}).status, 0);
    // A photo that cannot be drawn: its stored picture is damaged after the import.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(dir.path() + "/notes.jpg"));
    ASSERT_EQ(quoralis({"import", album, "Shapes", dir.path() + "/notes.jpg"}).status, 0);
    QFile stored(pristine + "/MainAlbum/notes.jpg");
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stored.write("no picture");
    stored.close();
    ASSERT_EQ(quoralis({"copy-photos", album, "Landscapes", "Shapes", "0", "1"}).status, 0);
    ASSERT_EQ(quoralis({"copy-photos", album, "Shapes", "Landscapes", "2"}).status, 0);
    expectSameRender(pristine, dir.path(), 1);
}

TEST(RenderJobs, JobsMustBeAWholeNumberOfWorkers) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/empty";
    ASSERT_EQ(quoralis({"new", folder, "--name", "Empty"}).status, 0);
    for (const char* bad : {"0", "-2", "four", "100000"})
        EXPECT_EQ(quoralis({"render", "--jobs", bad, folder + "/album.vq2"}).status, 2) << bad;
    EXPECT_EQ(quoralis({"render", "--quiet", "--jobs", "3", folder + "/album.vq2"}).status, 0);
}

} // namespace
