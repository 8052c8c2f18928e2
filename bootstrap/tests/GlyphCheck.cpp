// Lays out every value of a captions file ("key=value" lines) with the default sans-serif font
// and the fonts fontconfig falls back to, as the player's dialogs draw them, and fails when any
// character comes out as the missing-glyph box (glyph 0).
//   glyph_check CAPTIONS.ini
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: glyph_check CAPTIONS.ini\n";
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "glyph_check: " << file.fileName() << ": " << file.errorString() << '\n';
        return 2;
    }
    QTextStream out(stdout);
    QSet<QString> families;
    int texts = 0;
    int missing = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int equals = line.indexOf('=');
        const QString text = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (equals < 0 || line.startsWith('[') || text.isEmpty()) continue;
        ++texts;
        QTextLayout layout(text, QFont(QStringLiteral("Sans Serif")));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            families.insert(run.rawFont().familyName());
            for (const quint32 glyph : run.glyphIndexes())
                if (glyph == 0) {
                    ++missing;
                    out << "missing glyph in \"" << text << "\" (" << run.rawFont().familyName() << ")\n";
                }
        }
    }
    QStringList used(families.begin(), families.end());
    used.sort();
    out << texts << " texts laid out with " << used.join(QStringLiteral(", ")) << "; " << missing
        << " missing glyphs\n";
    return texts > 0 && missing == 0 ? 0 : 1;
}
