/*
 * chooseSoundFonts keeps a configured ";"-separated list when any entry in it exists. Otherwise it
 * returns the first candidate that exists, or an empty string if none does. A directory given as
 * the configured path does not count as an existing font.
 */
#include "music/SoundFonts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SoundFonts, KeepsAConfiguredListWithAnExistingFontElseTakesTheFirstCandidate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath("a.sf2");
    const QString b = dir.filePath("b.sf2");
    for (const QString& path : {a, b}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString missing = dir.filePath("missing.sf2");
    EXPECT_EQ(chooseSoundFonts(missing + ";" + b, {a}), missing + ";" + b);
    EXPECT_EQ(chooseSoundFonts(missing, {missing, b, a}), b);
    EXPECT_EQ(chooseSoundFonts("", {a}), a);
    EXPECT_EQ(chooseSoundFonts(dir.path(), {missing}), "");
}

} // namespace
