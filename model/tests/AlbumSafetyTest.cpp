// Albums that are damaged, foreign, locked or larger than memory should hold.
#include "model/AlbumFile.h"
#include "model/AlbumLock.h"
#include "model/AlbumText.h"
#include "model/OpenAlbum.h"
#include "model/TextStore.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "model/tests/ErrorOf.h"
#include "util/tests/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The golden album text in the test data folder, used by the text, spill and open tests.
const QString kGolden = QStringLiteral(MODEL_TEST_DATA "/golden.vq2");

// This inspects bytes under a fixed file name. It throws for bytes that are no album; otherwise it
// reports whether the text is whole and lists its problems.
albumtext::AlbumTextReport inspect(const QByteArray& bytes) {
    return albumtext::inspectAlbumText(bytes, QStringLiteral("test.vq2"));
}

// Blank text and then an "<AMAIN>" element, as the decoded text reads.
bool beginsAsAlbum(const QString& text) {
    // Whitespace and U+FEFF characters are skipped before the check. A copy with a leading mark or
    // blank lines therefore still counts as beginning with <AMAIN>. This is the random test's own
    // rule for which copies readAlbumText must accept.
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF)))
        ++i;
    return QStringView(text).mid(i).startsWith(u"<AMAIN>");
}

// Only the first occurrence is replaced; every caller passes text that occurs in the golden album.
QByteArray replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = bytes.indexOf(from);
    return bytes.replace(at, from.size(), to);
}

} // namespace

// Each case states whether the report must call the bytes whole, and whole must agree with an
// empty problem list in both directions. Tag-like text inside a value stays whole. A cut end, a
// one-byte change in an opening or closing tag, trailing text, an extra top element and invalid
// UTF-8 each make the text damaged.
TEST(AlbumText, TellsWholeTextsFromDamagedOnes) {
    const QByteArray golden = readAll(kGolden);
    ASSERT_FALSE(golden.isEmpty());
    const struct {
        const char* what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"the golden album", golden, true},
        {"an empty album", "<AMAIN></AMAIN>\r\n", true},
        {"a value that looks like a tag", "<AMAIN><ADE>a <B>bold</B> word <x></ADE></AMAIN>", true},
        {"3 bytes cut from the end", golden.chopped(3), false},
        {"one byte changed in </CFN>", replaced(golden, "</CFN>", "</CFM>"), false},
        {"one byte changed in <CFN>", replaced(golden, "<CFN>", "<CFM>"), false},
        {"text after the last element", golden + "stray", false},
        {"an element the album does not read", "<AMAIN></AMAIN><AMAIN></AMAIN>", false},
        {"bytes that are not UTF-8",
         replaced(golden, "Top Layer",
                  "Top \xff\xfe"
                  "ayer"),
         false},
    };
    for (const auto& c : cases) {
        const auto report = inspect(c.bytes);
        EXPECT_EQ(report.whole, c.whole) << c.what << ": " << report.problems.join("; ").toStdString();
        EXPECT_EQ(report.problems.isEmpty(), c.whole) << c.what;
    }
}

TEST(AlbumText, RefusesFilesThatAreNoAlbum) {
    // These bytes must be refused outright with kNotAnAlbum rather than reported as damaged. They
    // are empty text, plain notes, <AMAIN> followed by a NUL, a binary header, and a text that
    // starts with <ACT> instead of <AMAIN>. The explicit length 14 keeps the NUL and the bytes
    // after it.
    const QByteArray cases[] = {"", "just some notes\r\n", QByteArray("<AMAIN>\0binary", 14), "\x89PNG\r\n",
                                "<ACT><CATEGORYMAIN></CATEGORYMAIN></ACT>"};
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(errorOf([&] { inspect(bytes); }).number(), albumtext::kNotAnAlbum) << bytes.toStdString();
}

// The foreign file throws before anything is loaded, so the album keeps its name. A golden album
// cut by 3 bytes still opens, and its report names <ACT> among its problems.
TEST(AlbumText, OpeningAForeignFileLeavesTheAlbumAndReportsDamage) {
    QTemporaryDir dir;
    clsAlbum album;
    album.setAlbumName("kept");
    const QString notes = writeAll(dir.filePath("notes.txt"), "shopping list\r\n");
    EXPECT_EQ(errorOf([&] { albumfile::openAlbumFile(album, notes); }).number(), albumtext::kNotAnAlbum);
    EXPECT_EQ(album.AlbumName(), QStringLiteral("kept"));

    const QString cut = writeAll(dir.filePath("cut.vq2"), readAll(kGolden).chopped(3));
    const auto report = albumfile::openAlbumFile(album, cut);
    EXPECT_FALSE(report.whole);
    EXPECT_TRUE(report.problems.join(' ').contains("<ACT>")) << report.problems.join("; ").toStdString();
}

// The hidden file is read in full, and all four photos of the golden album are there.
TEST(AlbumText, AFileWhoseNameBeginsWithADotIsRead) {
    QTemporaryDir dir;
    const QString hidden = writeAll(dir.filePath(".album.vq2"), readAll(kGolden));
    clsAlbum album;
    EXPECT_TRUE(albumfile::openAlbumFile(album, hidden).whole);
    EXPECT_EQ(album.CountPhoto(), 4);
}

// The one-pass reading of the bytes against the reading of the decoded text by the marker
// search, on the golden album damaged at random: both must give the same album.
TEST(AlbumText, ReadingTheBytesGivesTheAlbumTheTextReaderGives) {
    const QByteArray golden = readAll(kGolden);
    ASSERT_FALSE(golden.isEmpty());
    // The damage pieces are tags of each kind, lone angle brackets, valid and broken UTF-8 byte
    // sequences, whitespace with CRLF, and small complete elements.
    const QByteArray pieces[] = {"<ACT>",
                                 "</ACT>",
                                 "<AMAIN>",
                                 "</AMAIN>",
                                 "<CATEGORYMAIN>",
                                 "</CATEGORYMAIN>",
                                 "<CATEGORYTMPFILE>",
                                 "</CATEGORYTMPFILE>",
                                 "<CPH>",
                                 "</CPH>",
                                 "<",
                                 ">",
                                 "\xc3\xa9",
                                 "\xff",
                                 "\xe3",
                                 " \r\n",
                                 "<CFN>x</CFN>",
                                 "<ACT></ACT>",
                                 "\xef\xbb\xbf",
                                 "<AN>n</AN>"};
    // A fixed seed makes every run damage the album the same way, so a failing round number can be
    // replayed.
    std::mt19937 random(20261214);
    // below(n) returns a value in [0, n). n is raised to at least 1 so the modulo never divides by
    // zero when the bytes are empty.
    const auto below = [&](qsizetype n) {
        return qsizetype(random() % std::uint32_t(std::max<qsizetype>(n, 1)));
    };
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = golden;
        // Each round applies one to four changes: insert a piece anywhere, including at the end,
        // remove 1 to 40 bytes, or cut 0 to 199 bytes from the end.
        for (int change = 0, changes = 1 + int(random() % 4); change < changes; ++change) {
            switch (random() % 3) {
            case 0:
                bytes.insert(below(bytes.size() + 1), pieces[random() % std::size(pieces)]);
                break;
            case 1:
                bytes.remove(below(bytes.size()), 1 + below(40));
                break;
            default:
                bytes.truncate(bytes.size() - below(200));
            }
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        // This is the expected verdict. Bytes with a NUL, or that do not begin as an album, must
        // make readAlbumText throw; every other copy must be read.
        const bool isAlbum = !bytes.contains('\0') && beginsAsAlbum(text);
        // read1 is handed to the byte reader, while bytes stays untouched for the failure
        // messages.
        QByteArray read1 = bytes;
        albumtext::AlbumTextLayout layout;
        albumtext::AlbumTextReport report;
        try {
            report = albumtext::readAlbumText(read1, layout, "test.vq2");
        } catch (const QuoralisError& e) {
            EXPECT_FALSE(isAlbum) << round << ": " << e.what();
            continue;
        }
        ASSERT_TRUE(isAlbum) << round << ": " << bytes.toStdString();
        EXPECT_EQ(report.whole, report.problems.isEmpty()) << round;
        // Any invalid UTF-8 the decoder met must show up in the report as damage.
        if (decoder.hasError()) {
            EXPECT_FALSE(report.whole) << round;
        }
        // The byte reader, with its layout, and the text reader must yield the same category count
        // and the same written text. The count is asserted first so that a mismatch stops the test
        // before the whole texts are compared.
        clsAlbum fromBytes, fromText;
        fromBytes.setObjectStringUtf8(read1, layout);
        fromText.setObjectString(text);
        ASSERT_EQ(fromBytes.CountCategory(), fromText.CountCategory())
            << round << ": " << bytes.toStdString();
        EXPECT_EQ(fromBytes.ObjectStringUtf8(), fromText.ObjectStringUtf8())
            << round << ": " << bytes.toStdString();
        ++read;
    }
    // More than 100 of the 400 rounds must be read. This keeps the comparison from passing only
    // because nearly every round throws.
    EXPECT_GT(read, 100) << "most damaged copies still begin as an album";
}

// The holder's name and process id are recorded, so a refused writer's error names both. The lock
// is taken through the album file's path, and the later requests use the folder, which reaches the
// same lock. A shared request is also refused while an exclusive lock is held. Releasing clears
// the holder description.
TEST(AlbumLock, ASecondWriterIsRefusedWithTheHolderNamed) {
    QTemporaryDir dir;
    const QString albumFile = dir.filePath("album.vq2");
    AlbumLock first =
        AlbumLock::acquire(albumFile, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No, "pictorum");
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(AlbumLock::describeHolder(dir.path()).contains("pictorum"));
    const QuoralisError refused = errorOf(
        [&] { AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive, AlbumLock::Wait::No, "b"); });
    EXPECT_EQ(refused.number(), AlbumLock::kInUse);
    EXPECT_TRUE(refused.description().contains("pictorum")) << refused.what();
    EXPECT_TRUE(refused.description().contains(QString::number(getpid()))) << refused.what();
    EXPECT_EQ(errorOf([&] { AlbumLock::acquire(dir.path(), AlbumLock::Mode::Shared); }).number(),
              AlbumLock::kInUse);
    first.release();
    EXPECT_TRUE(AlbumLock::describeHolder(dir.path()).isEmpty());
    EXPECT_TRUE(AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive).isHeld());
}

// Shared locks coexist, and an exclusive request is refused with a message that someone reads the
// album.
TEST(AlbumLock, ReadersShareAndKeepWritersOut) {
    QTemporaryDir dir;
    AlbumLock a = AlbumLock::acquire(dir.path(), AlbumLock::Mode::Shared);
    AlbumLock b = AlbumLock::acquire(dir.path(), AlbumLock::Mode::Shared);
    EXPECT_TRUE(a.isHeld() && b.isHeld());
    const QuoralisError refused =
        errorOf([&] { AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive); });
    EXPECT_EQ(refused.number(), AlbumLock::kInUse);
    EXPECT_TRUE(refused.description().contains("reads it")) << refused.what();
}

// With Wait::Yes the acquire blocks until the thread releases the lock after 200 ms, instead of
// throwing kInUse.
TEST(AlbumLock, WaitingGetsTheLockWhenTheHolderLetsGo) {
    QTemporaryDir dir;
    AlbumLock holder = AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive);
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.release();
    });
    AlbumLock waited = AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive, AlbumLock::Wait::Yes);
    letGo.join();
    EXPECT_TRUE(waited.isHeld());
}

// The child takes the lock, signals through the pipe and then waits in pause. SIGKILL runs no
// destructor, so the parent can only get the lock if the kernel drops it when the child dies.
TEST(AlbumLock, TheKernelLetsGoWhenTheHolderDies) {
    QTemporaryDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        AlbumLock lock = AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    // This blocks until the child holds the lock, so the refused request below cannot run before
    // the child has locked.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(errorOf([&] { AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive); }).number(),
              AlbumLock::kInUse);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive).isHeld());
}

// lend gives a Loan whose value is a descriptor number, placed here in kLentVariable. inherited
// takes the lock only when that descriptor holds the lock of the given folder. It unsets the
// variable in each case shown, whether the value is valid or not.
TEST(AlbumLock, ALentLockIsHeldByTheBorrowerUntilBothLetGo) {
    QTemporaryDir dir;
    QTemporaryDir other;
    AlbumLock lender = AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive);
    AlbumLock elsewhere = AlbumLock::acquire(other.path(), AlbumLock::Mode::Exclusive);
    const QByteArray variable = AlbumLock::kLentVariable.toLatin1();
    {
        const AlbumLock::Loan foreign = elsewhere.lend();
        // The lock of another folder, or a number that is no lock, is not taken.
        for (const QString& value : {foreign.value(), QString("1"), QString("999"), QString("x")}) {
            qputenv(variable.constData(), value.toLatin1());
            EXPECT_FALSE(AlbumLock::inherited(dir.filePath("album.vq2")).isHeld()) << value.toStdString();
            EXPECT_FALSE(qEnvironmentVariableIsSet(variable.constData()));
        }
    }
    AlbumLock borrower;
    {
        const AlbumLock::Loan loan = lender.lend();
        ASSERT_FALSE(loan.value().isEmpty());
        // What a started program finds: its own copy of the descriptor (the loan closes this one).
        const int inheritedCopy = ::fcntl(loan.value().toInt(), F_DUPFD, 3);
        qputenv(variable.constData(), QByteArray::number(inheritedCopy));
        borrower = AlbumLock::inherited(dir.filePath("album.vq2"));
    }
    EXPECT_TRUE(borrower.isHeld());
    EXPECT_FALSE(qEnvironmentVariableIsSet(variable.constData()));
    // After the lender lets go, the borrower still holds the lock. A new exclusive request fails
    // until the borrower releases too.
    lender.release();
    EXPECT_EQ(errorOf([&] { AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive); }).number(),
              AlbumLock::kInUse);
    borrower.release();
    EXPECT_TRUE(AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive).isHeld());
    // Nothing is lent by a lock that is not held.
    EXPECT_TRUE(AlbumLock().lend().value().isEmpty());
}

// A link in the lock file's place makes acquire throw error 75 without writing to the link's
// target.
TEST(AlbumLock, ALockFileThatIsALinkIsRefused) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString outside = writeAll(elsewhere.filePath("victim"), "keep");
    ASSERT_TRUE(QFile::link(outside, dir.filePath(AlbumLock::kLockFile)));
    EXPECT_EQ(errorOf([&] { AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive); }).number(), 75);
    EXPECT_EQ(readAll(outside), "keep");
}

// openAlbum takes a shared lock for reading and an exclusive one for editing before it reads the
// text. An editor refused by the readers therefore leaves its album with no categories. A reader
// is refused while an editor holds the album.
TEST(OpenAlbum, LocksForTheUseAndKeepsTheLockWhenTheTextCannotBeRead) {
    QTemporaryDir dir;
    const QString album = writeAll(dir.filePath("album.vq2"), readAll(kGolden));
    using albumfile::OpenOptions;
    const auto edit = OpenOptions::editing("test");
    const auto read = OpenOptions::reading("test");
    {
        clsAlbum reader;
        AlbumLock lock;
        EXPECT_TRUE(albumfile::openAlbum(reader, album, read, lock).whole);
        EXPECT_EQ(lock.mode(), AlbumLock::Mode::Shared);
        // Readers share the album; an editor waits for them.
        clsAlbum second, editor;
        AlbumLock secondLock, editorLock;
        EXPECT_NO_THROW(albumfile::openAlbum(second, album, read, secondLock));
        EXPECT_EQ(errorOf([&] { albumfile::openAlbum(editor, album, edit, editorLock); }).number(),
                  AlbumLock::kInUse);
        EXPECT_EQ(editor.CountCategory(), 0) << "the album is left as it was";
    }
    {
        clsAlbum editor;
        AlbumLock lock;
        albumfile::openAlbum(editor, album, edit, lock);
        EXPECT_EQ(lock.mode(), AlbumLock::Mode::Exclusive);
        clsAlbum reader;
        AlbumLock readerLock;
        EXPECT_EQ(errorOf([&] { albumfile::openAlbum(reader, album, read, readerLock); }).number(),
                  AlbumLock::kInUse);
    }
    // A missing file is missing, and no lock file is made for it.
    QTemporaryDir empty;
    clsAlbum none;
    AlbumLock noLock;
    // A missing album file gives FileNotFound, and no lock file is created beside it.
    EXPECT_EQ(
        errorOf([&] { albumfile::openAlbum(none, empty.filePath("album.vq2"), read, noLock); }).number(),
        errornumber::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(empty.filePath(AlbumLock::kLockFile)));
    // A text that is no album fails the reading, but the reader keeps writers out.
    writeAll(empty.filePath("album.vq2"), "<ALBUM></ALBUM>\r\n");
    // The read fails, but the shared lock stays held, so an exclusive request is still refused.
    EXPECT_THROW(albumfile::openAlbum(none, empty.filePath("album.vq2"), read, noLock), QuoralisError);
    EXPECT_TRUE(noLock.isHeld());
    EXPECT_EQ(errorOf([&] { AlbumLock::acquire(empty.path(), AlbumLock::Mode::Exclusive); }).number(),
              AlbumLock::kInUse);
}

// A link in the lock file's place blocks locking. Reading still goes ahead without a held lock,
// editing fails with FileAccess, and the link's target keeps its bytes.
TEST(OpenAlbum, AFolderThatCannotBeLockedIsReadButNotEdited) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString album = writeAll(dir.filePath("album.vq2"), readAll(kGolden));
    ASSERT_TRUE(
        QFile::link(writeAll(elsewhere.filePath("victim"), "keep"), dir.filePath(AlbumLock::kLockFile)));
    clsAlbum reader, editor;
    AlbumLock readerLock, editorLock;
    EXPECT_TRUE(
        albumfile::openAlbum(reader, album, albumfile::OpenOptions::reading("test"), readerLock).whole);
    EXPECT_FALSE(readerLock.isHeld());
    EXPECT_GT(reader.CountCategory(), 0);
    EXPECT_EQ(errorOf([&] {
                  albumfile::openAlbum(editor, album, albumfile::OpenOptions::editing("test"), editorLock);
              }).number(),
              errornumber::FileAccess);
    EXPECT_EQ(readAll(elsewhere.filePath("victim")), "keep");
}

// Each test sets the text store budget to 0 so every text is spilled to disk. TearDown restores
// the saved budget so other tests keep their limit.
class TextStoreSpill : public ::testing::Test {
protected:
    void SetUp() override {
        budget = textstore::budget();
        textstore::setBudget(0);
    }
    void TearDown() override { textstore::setBudget(budget); }
    std::int64_t budget = 0;
};

// lstat does not follow links, so the spill folder must be a real directory with mode 0700 owned
// by the effective user. The album text read back equals the golden bytes without their final
// CRLF.
TEST_F(TextStoreSpill, PastTheBudgetTextsGoToAPrivateFolderAndComeBackWhole) {
    clsAlbum album;
    const QByteArray golden = readAll(kGolden);
    album.setObjectString(QString::fromUtf8(golden));
    EXPECT_GT(textstore::bytesSpilled(), 0);
    const QString folder = textstore::spillFolder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(album.ObjectString() + "\r\n", QString::fromUtf8(golden));
}

// Emptying every spilled file while the album is open must make the save throw error 75 and leave
// the album file as it was.
TEST_F(TextStoreSpill, ASpilledTextChangedFromOutsideFailsTheSave) {
    QTemporaryDir dir;
    const QString path = writeAll(dir.filePath("album.vq2"), readAll(kGolden));
    const QByteArray before = readAll(path);
    clsAlbum album;
    albumfile::openAlbumFile(album, path);
    // Something empties every spilled text while the album is open.
    for (const QString& name : QDir(textstore::spillFolder()).entryList(QDir::Files))
        writeAll(textstore::spillFolder() + "/" + name, "");
    EXPECT_EQ(errorOf([&] { albumfile::saveAlbumFile(album, path); }).number(), 75);
    EXPECT_EQ(readAll(path), before);
}
