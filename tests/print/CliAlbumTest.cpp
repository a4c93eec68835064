#include "CliRun.h"
#include "HostTool.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <span>

using namespace zorvik::test;

namespace {

// Each result calc prints and the symbol the album's summary writes it under,
// with its unit. Written out here, not taken from the summary's own table, so
// that a slip in that table shows.
struct SummaryName {
    const char* name;
    const char* symbol;
    const char* unit;
    bool riser;  // a riser's result, else a section's
    bool always; // on every sheet of its kind
};

constexpr SummaryName kSummaryResults[] = {
    {"FullSpanArm", "Lк (H − h)", "мм", true, true},
    {"HalfSpanArm", "Lк (l/2)", "мм", true, false},
    {"HalfSpanLength", "l/2", "м", true, false},
    {"PieceCount", "плеч", "шт", true, true},
    {"SpanLength", "l", "м", false, true},
    {"SpanElongation", "Δl", "мм", false, true},
    {"ElongationWithMargin", "B", "мм", false, true},
    {"SpanHalfArm", "Lк П", "мм", false, true},
    {"SpanArm", "Lк Г", "мм", false, true},
};
constexpr const char* kRiserInputs[] = {"OuterDiameter", "ExpansionCoef", "MountTemp",   "FluidTemp",
                                        "FloorHeight",   "FloorCount",    "HeaterHeight"};
constexpr const char* kSectionInputs[] = {"OuterDiameter", "ExpansionCoef", "MountTemp",
                                          "FluidTemp",     "SectionLength", "CompensatorCount"};

// A row of the summary as the PDF's text gives it.
struct SummaryRow {
    QString kind;
    QStringList inputs;
    QMap<QString, QString> results; // "l" -> "6.67 м"
    QString rest;                   // the remark and the sheet's number
};

// The summary's rows by label, read from the text of its pages in drawing
// order, where each row begins with its number and label.
QMap<QString, SummaryRow> parseSummary(const QString& text, const QStringList& labels)
{
    QString flat = text;
    flat.replace(u'\n', u' ').replace(u'\f', u' ');
    flat = flat.simplified();
    QMap<QString, SummaryRow> rows;
    for (int i = 0; i < labels.size(); ++i) {
        const QString start = QStringLiteral(" %1 %2 ").arg(i + 1).arg(labels[i]);
        const qsizetype from = flat.indexOf(start);
        if (from < 0)
            continue;
        qsizetype to = i + 1 < labels.size()
                           ? flat.indexOf(QStringLiteral(" %1 %2 ").arg(i + 2).arg(labels[i + 1]), from)
                           : flat.indexOf(QStringLiteral(" Проектов: "), from);
        if (to < 0)
            to = flat.size();
        QStringList words = flat.mid(from + start.size(), to - from - start.size()).split(u' ');
        SummaryRow row;
        row.kind = words.takeFirst();
        const int inputs = row.kind == QStringLiteral("стояк") ? 7 : row.kind == QStringLiteral("участок") ? 6 : 0;
        for (int k = 0; k < inputs && !words.isEmpty(); ++k)
            row.inputs << words.takeFirst();
        const QString tail = words.join(u' ');
        static const QRegularExpression item(QStringLiteral("(?:^|; )([^;=]+?) = ([^; ]+ [^; ]+)"));
        for (auto it = item.globalMatch(tail); it.hasNext();) {
            const auto m = it.next();
            row.results.insert(m.captured(1), m.captured(2));
        }
        row.rest = tail;
        rows.insert(labels[i], row);
    }
    return rows;
}

int pageCount(const QString& pdf)
{
    return int(pageSizes(pdf).size());
}

// The page rendered in grey at a low resolution.
QImage renderPage(const QString& pdf, int page, const QString& stem)
{
    RunHostTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                 QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, stem});
    return QImage(stem + QStringLiteral(".pgm"));
}

} // namespace

// zorvik-cli's album command run as a user runs it: the summary against what
// calc prints, the sheets against the single sheets, the numbering through the
// album, and the failures that leave the old file alone.
class CliAlbumTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        RunHostTool(QStringLiteral(ZORVIK_PYTHON),
                    {QStringLiteral(ZORVIK_SOURCE_DIR "/tools/generate-projects"),
                     m_dir.filePath(QStringLiteral("object")), QStringLiteral("40"), QStringLiteral("20261218")});
        // One that cannot be read, and one whose count no drawing takes.
        writeFile(m_dir.filePath(QStringLiteral("object/zz-broken.zv")), "TRUE\r\nabc\r\n");
        writeFile(m_dir.filePath(QStringLiteral("object/zz-half.zv")),
                  "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n70000\r\n1500\r\n");
    }

    void summaryShowsWhatCalcPrints_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addRow("point") << ".";
        QTest::addRow("comma") << ",";
    }

    void summaryShowsWhatCalcPrints()
    {
        QFETCH(QString, separator);
        const QDir object(m_dir.filePath(QStringLiteral("object")));
        const QString pdf = m_dir.filePath(QStringLiteral("summary.pdf"));
        const CliResult album = runCli({"album", pdf, object.path(), "--separator", separator});
        QCOMPARE(album.status, 1);

        QStringList files = object.entryList({QStringLiteral("*.zv")}, QDir::Files, QDir::Name);
        QStringList labels;
        for (const QString& file : files)
            labels << QFileInfo(file).completeBaseName();
        // The generated names are numbered with leading zeros: their natural
        // order is their order by name.
        QString summaryText;
        const QList<PageSize> sizes = pageSizes(pdf);
        for (int page = 1; page <= sizes.size() && sizes[page - 1].width > sizes[page - 1].height; ++page) {
            const QString text = QString::fromUtf8(RunHostTool(
                QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}));
            if (!text.contains(QStringLiteral("Ведомость расчётов")))
                break;
            summaryText += QLatin1Char(' ') + text;
        }
        const QMap<QString, SummaryRow> rows = parseSummary(summaryText, labels);
        QCOMPARE(rows.size(), labels.size());

        int computed = 0;
        for (int i = 0; i < files.size(); ++i) {
            const QString project = object.filePath(files[i]);
            const CliResult calc = runCli({"calc", project});
            const SummaryRow& row = rows[labels[i]];
            if (calc.status != 0) {
                // Left out with the very words calc gives, and named on standard error.
                const QString why = calc.err.section(QStringLiteral(": "), 2).trimmed();
                QVERIFY2(row.rest.contains(QStringLiteral("Не вошёл в альбом: ") + why), qPrintable(row.rest));
                QVERIFY2(album.err.contains(calc.err), qPrintable(album.err));
                continue;
            }
            ++computed;
            const CalcOutput printed = parseCalc(calc.out);
            const bool riser = printed.mode == QStringLiteral("riser");
            QCOMPARE(row.kind, riser ? QStringLiteral("стояк") : QStringLiteral("участок"));
            QMap<QString, QString> values;
            for (const auto& [name, value] : printed.values)
                values.insert(name, QString(value).replace(u'.', separator));
            QStringList expectedInputs;
            const std::span<const char* const> inputs =
                riser ? std::span<const char* const>(kRiserInputs) : std::span<const char* const>(kSectionInputs);
            for (const char* name : inputs)
                expectedInputs << values[QLatin1String(name)];
            QCOMPARE(row.inputs, expectedInputs);
            for (const SummaryName& result : kSummaryResults) {
                const QString symbol = QString::fromUtf8(result.symbol);
                if (result.riser != riser)
                    continue;
                if (!row.results.contains(symbol)) {
                    QVERIFY2(!result.always, qPrintable(labels[i] + ": " + symbol + " missing in " + row.rest));
                    continue;
                }
                QCOMPARE(row.results[symbol],
                         values[QLatin1String(result.name)] + u' ' + QString::fromUtf8(result.unit));
            }
        }
        QVERIFY2(computed >= 20, "too few generated projects compute to try the summary");
    }

    // Each sheet of the album is the single sheet but for its title block,
    // which carries the object, the label and the album's numbers; each note's
    // pages follow its sheet, numbered on.
    void sheetsAndNotesAreNumberedThrough()
    {
        const QString object = m_dir.filePath(QStringLiteral("examples"));
        QDir().mkpath(object);
        QVERIFY(QFile::copy(example("riser.zv"), object + QStringLiteral("/Ст-10.zv")));
        QVERIFY(QFile::copy(example("section.zv"), object + QStringLiteral("/Ст-9.zv")));
        writeFile(object + QStringLiteral("/zorvik-object.txt"), "шифр=2026-17-ОВ\nобъект=Дом\n");
        const QString album = m_dir.filePath(QStringLiteral("examples.pdf"));
        const CliResult r = runCli({"album", album, object, "--note", "--separator", "."});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);

        // The single sheets and notes, as pdf and note write them.
        QList<QString> singles;
        QList<int> notePages;
        for (const char* name : {"section.zv", "riser.zv"}) { // Ст-9 before Ст-10
            const QString sheet = m_dir.filePath(QStringLiteral("single-%1.pdf").arg(QLatin1String(name)));
            const QString note = m_dir.filePath(QStringLiteral("note-%1.pdf").arg(QLatin1String(name)));
            QCOMPARE(runCli({"pdf", example(name), sheet, "--separator", "."}).status, 0);
            QCOMPARE(runCli({"note", example(name), note, "--separator", "."}).status, 0);
            singles << sheet;
            notePages << pageCount(note);
        }
        const int total = 1 + 1 + notePages[0] + 1 + notePages[1];
        const QList<PageSize> sizes = pageSizes(album);
        QCOMPARE(sizes.size(), total);
        QVERIFY2(sizes[0].width > sizes[0].height, "the summary is on A4 landscape");
        QVERIFY(layoutText(album, 1, 1).contains(QStringLiteral("Лист 1 из %1").arg(total)));

        int page = 2;
        for (int i = 0; i < 2; ++i) {
            const QString label = i == 0 ? QStringLiteral("Ст-9") : QStringLiteral("Ст-10");
            const QList<PageSize> single = pageSizes(singles[i]);
            QCOMPARE(sizes[page - 1].width, single[0].width);
            QCOMPARE(sizes[page - 1].height, single[0].height);
            const QString text = layoutText(album, page, page);
            QVERIFY2(text.contains(QStringLiteral("2026-17-ОВ — Дом")), qPrintable(text));
            QVERIFY2(text.contains(label + QStringLiteral(". ")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Листов %1").arg(total)), qPrintable(text));
            QVERIFY2(QRegularExpression(QStringLiteral("\\b%1\\b").arg(page)).match(text).hasMatch(), qPrintable(text));

            // Rendered, the pages differ only within the title block: the lower
            // right corner, at most three fifths of the width (on the narrower,
            // upright riser sheet) and three twentieths of the height.
            const QImage own = renderPage(album, page, m_dir.filePath(QStringLiteral("album-%1").arg(page)));
            const QImage alone = renderPage(singles[i], 1, m_dir.filePath(QStringLiteral("single-%1").arg(page)));
            QCOMPARE(own.size(), alone.size());
            QRect changed;
            for (int y = 0; y < own.height(); ++y)
                for (int x = 0; x < own.width(); ++x)
                    if (own.pixel(x, y) != alone.pixel(x, y))
                        changed |= QRect(x, y, 1, 1);
            QVERIFY2(!changed.isEmpty(), "the title block is the single sheet's");
            const QRect titleBlock(own.width() * 2 / 5, own.height() * 17 / 20, own.width(), own.height());
            QVERIFY2(titleBlock.contains(changed), qPrintable(QStringLiteral("changed %1,%2 %3x%4 on %5x%6")
                                                                  .arg(changed.x())
                                                                  .arg(changed.y())
                                                                  .arg(changed.width())
                                                                  .arg(changed.height())
                                                                  .arg(own.width())
                                                                  .arg(own.height())));
            ++page;
            for (int k = 0; k < notePages[i]; ++k, ++page) {
                QVERIFY(isPortraitA4(sizes[page - 1]));
                const QString note = layoutText(album, page, page);
                QVERIFY2(note.contains(QStringLiteral("Лист %1 из %2").arg(page).arg(total)), qPrintable(note));
                if (k == 0)
                    QVERIFY(note.contains(QStringLiteral("Проект: ") + label));
            }
        }
    }

    void failuresLeaveTheOldFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // EMPTY: a folder with nothing; TEXTS: one without projects; MISSING: an
        // output in a folder that does not exist; DAMAGED: a folder whose card
        // cannot be read; OUT: the output, which holds an older file.
        QTest::addRow("empty-folder") << QStringList{"album", "OUT", "EMPTY"} << 1
                                      << "в папке объекта нет файлов проектов (*.zv)";
        QTest::addRow("no-projects") << QStringList{"album", "OUT", "TEXTS"} << 1
                                     << "в папке объекта нет файлов проектов (*.zv)";
        QTest::addRow("output-cannot-be-written") << QStringList{"album", "MISSING", "SECTION"} << 1 << "";
        QTest::addRow("damaged-card") << QStringList{"album", "OUT", "DAMAGED"} << 1
                                      << "строка 2: нет знака «=» между именем и значением: «шифр 17»";
        QTest::addRow("unknown-option") << QStringList{"album", "OUT", "SECTION", "--notes"} << 2
                                        << "album unknown option '--notes'";
        QTest::addRow("no-projects-given")
            << QStringList{"album", "OUT"} << 2 << "album needs an output file and an object's folder or project files";
        QTest::addRow("folder-and-files") << QStringList{"album", "OUT", "TEXTS", "SECTION"} << 2
                                          << "album takes one object's folder or project files, not both";
    }

    void failuresLeaveTheOldFile()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir work;
        const QString out = work.filePath(QStringLiteral("out.pdf"));
        const QByteArray old = "an older album the failure must leave as it is";
        writeFile(out, old);
        QDir(work.path()).mkpath(QStringLiteral("empty"));
        QDir(work.path()).mkpath(QStringLiteral("texts/sub.zv"));
        writeFile(work.filePath(QStringLiteral("texts/readme.txt")), "no projects");
        QDir(work.path()).mkpath(QStringLiteral("damaged"));
        QVERIFY(QFile::copy(example("section.zv"), work.filePath(QStringLiteral("damaged/Уч-1.zv"))));
        const QByteArray card = "объект=Дом\nшифр 17\n";
        writeFile(work.filePath(QStringLiteral("damaged/zorvik-object.txt")), card);
        QString about;
        for (QString& arg : args) {
            if (arg == QLatin1String("OUT"))
                arg = out;
            else if (arg == QLatin1String("SECTION"))
                arg = example("section.zv");
            else if (arg == QLatin1String("EMPTY") || arg == QLatin1String("TEXTS"))
                arg = about = work.filePath(arg.toLower());
            else if (arg == QLatin1String("DAMAGED"))
                arg = work.filePath(QStringLiteral("damaged")), about = arg + QStringLiteral("/zorvik-object.txt");
            else if (arg == QLatin1String("MISSING"))
                arg = about = work.filePath(QStringLiteral("missing/out.pdf"));
        }
        const CliResult r = runCli(args);
        const QString mismatch = refusalMismatch(r, status, message, about);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(readFile(out), old);
        QCOMPARE(readFile(work.filePath(QStringLiteral("damaged/zorvik-object.txt"))), card);
        QVERIFY(!QFile::exists(work.filePath(QStringLiteral("missing"))));
    }

    // Every project went in: nothing on standard error, status 0, and the
    // options stand in for a card the object does not have.
    void optionsStandForTheCard()
    {
        const QString album = m_dir.filePath(QStringLiteral("options.pdf"));
        const CliResult r = runCli({"album", album, example("section.zv"), example("riser.zv"), "--code", "Ш-1",
                                    "--object", "Школа", "--made-by", "Иванов", "--date", "01.02.2027"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const QString summary = layoutText(album, 1, 1);
        QVERIFY2(summary.contains(QStringLiteral("Объект: Ш-1 — Школа")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Разработал: Иванов")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Дата: 01.02.2027")), qPrintable(summary));
        // Given as files, the projects too stand in the natural order of their labels.
        QVERIFY(summary.indexOf(QStringLiteral("riser")) < summary.indexOf(QStringLiteral("section")));
        QCOMPARE(pageCount(album), 3);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(CliAlbumTest)
#include "CliAlbumTest.moc"
