// vistaro as a program, where it needs no display at all.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A terminal with no window system: no X display, no Wayland, no platform chosen.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    return env;
}

// Beyond the documented start-up, which knows no --help: the help is printed without a GUI.
TEST(PlayerProgram, HelpIsPrintedWithoutADisplay) {
    QProcess p;
    p.setProcessEnvironment(withoutDisplay());
    p.start(VISTARO_BIN, {"--help"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith("Usage: vistaro")) << out.toStdString();
    EXPECT_TRUE(out.contains("--profile FILE")) << out.toStdString();
}

TEST(PlayerProgram, AMistypedOptionIsReportedWithoutADisplay) {
    QProcess p;
    p.setProcessEnvironment(withoutDisplay());
    p.start(VISTARO_BIN, {"--recrod", "/2*album.vq2*out.avi"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.startsWith("vistaro: unknown option --recrod")) << err.toStdString();
}

// Beyond the documented start-up: without any display a show says so in one line and ends
// with a non-zero status, where Qt would abort.
TEST(PlayerProgram, AShowWithoutAnyDisplaySaysSoInOneLine) {
    QProcess p;
    p.setProcessEnvironment(withoutDisplay());
    p.start(VISTARO_BIN, {"/1*/nowhere/album.vq2"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(err, "vistaro: no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
}

} // namespace
