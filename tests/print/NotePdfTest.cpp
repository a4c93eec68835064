// The calculation note's PDF read back with pdftotext: a long note goes on over
// further pages, each numbered, with every result whole on one page and no
// heading left at the foot of a page.

#include "HostTool.h"
#include "LongNote.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using zorvik::NotePages;

namespace {

// The text of each page of the note's PDF, as pdftotext reads it.
QStringList pageTexts(const NotePages& pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    const QByteArray bytes = zorvik::NotePdfBytes(pages);
    std::ofstream(pdf.toStdString(), std::ios::binary).write(bytes.constData(), bytes.size());
    QStringList texts;
    for (int i = 1; i <= pages.count(); ++i)
        texts << QString::fromUtf8(zorvik::test::RunHostTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                                          QString::number(i), QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    return texts;
}

} // namespace

class NotePdfTest : public QObject {
    Q_OBJECT

private slots:
    void longNotesGoOnFurtherPages_data();
    void longNotesGoOnFurtherPages();
};

void NotePdfTest::longNotesGoOnFurtherPages_data()
{
    QTest::addColumn<int>("results");
    QTest::addRow("two-pages") << 25;
    QTest::addRow("several-pages") << 80;
}

void NotePdfTest::longNotesGoOnFurtherPages()
{
    QFETCH(int, results);
    const NotePages pages(zorvik::test::longNote(results, 1), zorvik::test::kNoteHeading);
    QVERIFY(pages.count() > 1);
    const QStringList texts = pageTexts(pages);
    QCOMPARE(texts.size(), pages.count());

    // Every result once, in order, and whole on its page: its title, its
    // formula and its value with the stored one on the same page.
    int next = 1;
    for (int page = 0; page < texts.size(); ++page) {
        const QString& text = texts[page];
        QVERIFY2(text.contains(QStringLiteral("Лист %1 из %2").arg(page + 1).arg(pages.count())),
                 qPrintable(text.right(200)));
        const QRegularExpression title(QStringLiteral("Результат номер (\\d+)\\n(.*)\\n(.*)\\n(.*)\\n"));
        for (auto it = title.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QCOMPARE(match.captured(1).toInt(), next++);
            QVERIFY(match.captured(2).contains(QStringLiteral("ΔL₁")));
            QVERIFY2(match.captured(4).contains(QStringLiteral("→ 8 м")), qPrintable(match.captured(4)));
        }
        // A heading never ends a page.
        const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 2);
        const QString lastButNumber = lines[lines.size() - 2].trimmed();
        QVERIFY2(!QRegularExpression(QStringLiteral("^\\d\\. \\S+$")).match(lastButNumber).hasMatch(),
                 qPrintable(lastButNumber));
    }
    QCOMPARE(next, results + 1);
    QVERIFY(texts.first().contains(QStringLiteral("Расчётная записка")));
    QVERIFY(texts.last().contains(QStringLiteral("3. Примечания")));
}

QTEST_MAIN(NotePdfTest)
#include "NotePdfTest.moc"
