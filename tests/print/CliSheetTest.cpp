/*
 * Runs zorvik-cli's sheet, pdf, export, note and album commands and checks the files they leave,
 * their exit status and their words on standard error. For the expected result most tests of
 * content compose the same project in this process with composedAsTheWindowDoes, then compare
 * bytes or texts; one test holds the sheets against committed checksums instead. Others make the
 * command fail, by a bad argument, a missing folder or a write stopped midway, and check that
 * nothing is written or that an older file survives. All share one temporary folder, so the names
 * they choose in it matter.
 */
#include "BitmapFile.h"
#include "Checksums.h"
#include "CliRun.h"
#include "ComposeSheet.h"
#include "HostTool.h"
#include "PdfTools.h"
#include "ProjectFile.h"
#include "SheetExport.h"
#include "SheetPicture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using zorvik::test::CliResult;
using zorvik::test::example;
using zorvik::test::runCli;

// Returns the number of pages and sets `landscape` from the page size pdfinfo gives. When the
// output matches neither pattern the numbers come out as zero, so the caller sees 0 pages and its
// comparison with 1 fails.
int pdfPages(const QString& path, bool& landscape)
{
    const QString out = QString::fromUtf8(zorvik::test::RunHostTool("pdfinfo", {path}));
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(out);
    // A page of 841.9 x 595.3 points is landscape; a square one would count as upright.
    landscape = size.captured(1).toDouble() > size.captured(2).toDouble();
    return QRegularExpression("Pages:\\s+(\\d+)").match(out).captured(1).toInt();
}

// The project opened and its sheet composed in this process, as the window does.
zorvik::ImageSheet composedAsTheWindowDoes(const QString& project, char separator)
{
    // The project is read first and the sheet composed after it from the same data. The separator
    // is handed in, and the callers pass the character they gave the command, or the two sheets
    // could not match.
    zorvik::ProjectData data;
    zorvik::EditTexts edits{};
    zorvik::ProjectDataTarget target(data, edits);
    zorvik::OpenProjectFile(project.toStdString(), data, target);
    zorvik::ImageSheet sheet;
    zorvik::ComposeSheetWithSeparator(data, sheet, separator);
    return sheet;
}

} // namespace

// zorvik-cli's sheet and pdf commands, run as a user runs them, against the
// composition the window uses.
class CliSheetTest : public QObject {
    Q_OBJECT

private slots:
    // Standard error carries the program's own words only, even when the
    // toolkit has much to say (here every debug remark of every Qt category).
    void toolkitRemarksStayOffStandardError_data()
    {
        // Output files are given by bare name here; the test moves them into its folder. One row
        // stands for each command that writes a file.
        QTest::addColumn<QStringList>("args");
        const QString riser = example("riser.zv");
        QTest::addRow("sheet") << QStringList{"sheet", riser, "quiet.bmp"};
        QTest::addRow("pdf") << QStringList{"pdf", riser, "quiet.pdf", "--note"};
        QTest::addRow("export") << QStringList{"export", example("section.zv"), "quiet.dxf"};
        QTest::addRow("note") << QStringList{"note", riser, "quiet-note.pdf"};
        QTest::addRow("album") << QStringList{"album", "quiet-album.pdf", riser, example("section.zv")};
    }

    void toolkitRemarksStayOffStandardError()
    {
        QFETCH(QStringList, args);
        // An argument with a dot but no slash is an output name. The example projects come as
        // paths with slashes, and command names and --note have no dot, so these stay as they are.
        for (QString& arg : args)
            if (!arg.contains(u'/') && arg.contains(u'.'))
                arg = m_dir.filePath(arg);
        // The rule reaches the command through QT_LOGGING_RULES in its environment, and so is in
        // force from the start of the process.
        const CliResult r = runCli(args, QStringLiteral("*.debug=true"));
        QCOMPARE(r.status, 0);
        // Even one line from the toolkit fails the row, although the command itself succeeded.
        QCOMPARE(r.err, QString());
    }

    // Every command that writes says the same of an output folder that does
    // not exist, naming the output, and writes nothing; an option it does not
    // take is wrong usage.
    void outputFolderMissingOrOptionUnknown_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstLine");
        const QString riser = example("riser.zv");
        // No test creates this folder. Its name has spaces, so the path must also come through the
        // error line in one piece.
        const QString missing = m_dir.filePath(QStringLiteral("no such folder"));
        // Both paths go into one call of arg, which fills the two places in a single pass; a
        // percent sign in the first path could then not be taken for the second place.
        const auto folderLine = [&](const QString& out) {
            return QStringLiteral("zorvik-cli: %1: the folder %2 does not exist; nothing written").arg(out, missing);
        };
        for (const char* name : {"out.bmp", "out.pdf", "out.svg", "out.dxf", "out.png"}) {
            const QString out = missing + u'/' + QLatin1String(name);
            // The bitmap belongs to the sheet command, since export refuses .bmp as an extension.
            // The other four names go to export.
            if (QLatin1String(name) == QLatin1String("out.bmp"))
                QTest::addRow("sheet") << QStringList{"sheet", riser, out} << 1 << folderLine(out);
            else
                QTest::addRow("export %s", name) << QStringList{"export", riser, out} << 1 << folderLine(out);
        }
        const QString pdf = missing + QStringLiteral("/out.pdf");
        QTest::addRow("pdf") << QStringList{"pdf", riser, pdf} << 1 << folderLine(pdf);
        QTest::addRow("pdf with note") << QStringList{"pdf", riser, pdf, "--note"} << 1 << folderLine(pdf);
        QTest::addRow("note") << QStringList{"note", riser, pdf} << 1 << folderLine(pdf);
        // album takes its output first and the projects after it, the reverse of the other
        // commands.
        QTest::addRow("album") << QStringList{"album", pdf, riser} << 1 << folderLine(pdf);
        // This one lies in a folder that exists, so the option is the only ground for refusing the
        // command.
        const QString out = m_dir.filePath(QStringLiteral("unwritten.pdf"));
        // "--notes" differs by one letter from an option pdf does take, so the row for pdf also
        // shows that a near match is not accepted.
        for (const char* command : {"sheet", "pdf", "export", "note"})
            QTest::addRow("%s unknown option", command)
                << QStringList{command, riser, out, "--notes"} << 2
                << QStringLiteral("zorvik-cli: %1 unknown option '--notes'").arg(QLatin1String(command));
        // A dash in the place of the first file must be read as an option, not as the name of a
        // project.
        QTest::addRow("option before the files")
            << QStringList{"pdf", "-n", riser, out} << 2 << QStringLiteral("zorvik-cli: pdf unknown option '-n'");
    }

    void outputFolderMissingOrOptionUnknown()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
        const CliResult r = runCli(args);
        QCOMPARE(r.status, status);
        // The first line is compared whole, not searched for a phrase, so these rows fix its exact
        // wording.
        QCOMPARE(r.err.section(u'\n', 0, 0), firstLine);
        // A refusal over the folder is that one line and nothing more. Wrong usage may go on after
        // its first line, so only that line is compared there.
        if (status == 1)
            QCOMPARE(r.err, firstLine + u'\n');
        // The command must not create the missing folder to get its work done.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no such folder"))));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("unwritten.pdf"))));
    }

    // A write the system stops midway (here a file-size limit of 4 KiB, which
    // ends the process as the first bigger write is made) leaves the file the
    // command was to replace as it was, whatever the command writes.
    void aWriteStoppedMidwayLeavesTheOldFile_data()
    {
        // OUT stands for the file to be replaced, with the extension kept where there is one:
        // export chooses its format by it, the other commands do not need it.
        QTest::addColumn<QStringList>("args");
        const QString riser = example("riser.zv");
        QTest::addRow("sheet") << QStringList{"sheet", riser, "OUT"};
        QTest::addRow("pdf") << QStringList{"pdf", riser, "OUT"};
        QTest::addRow("pdf with note") << QStringList{"pdf", riser, "OUT", "--note"};
        QTest::addRow("export pdf") << QStringList{"export", riser, "OUT.pdf"};
        QTest::addRow("export png") << QStringList{"export", riser, "OUT.png"};
        QTest::addRow("note") << QStringList{"note", riser, "OUT"};
        QTest::addRow("album") << QStringList{"album", "OUT", riser, example("section.zv")};
    }

    void aWriteStoppedMidwayLeavesTheOldFile()
    {
        QFETCH(QStringList, args);
        // Each row has a folder to itself, so the old file it puts there is untouched by other
        // rows.
        QTemporaryDir work;
        const QByteArray old = "the file an earlier run wrote, which a stopped write must keep";
        QString out;
        for (QString& arg : args) {
            if (arg.startsWith(QStringLiteral("OUT"))) {
                // Only the first three characters are exchanged: "OUT.png" becomes "old.png" in
                // the row's folder, and plain "OUT" becomes "old".
                arg = out = work.filePath(QStringLiteral("old") + arg.mid(3));
                // The file is closed at the end of this block, before the command starts, so the
                // old bytes are on the disk by then and not in a buffer.
                QFile file(out);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
            }
        }
        QProcess cli;
        // bash sets the limit, counted in units of 1024 bytes, and then exec puts zorvik-cli in
        // its own place, so the exit QProcess sees is the command's. The path arrives as $0 and
        // the arguments as "$@", which keeps names with spaces whole.
        cli.start(QStringLiteral("/bin/bash"),
                  QStringList{"-c", "ulimit -f 4 && exec \"$0\" \"$@\"", QStringLiteral(ZORVIK_CLI_PATH)} + args);
        QVERIFY(cli.waitForFinished(60000));
        // Exceeding the limit ends the process by a signal, or the command may notice the failed
        // write and return an error. A plain success would mean the output fitted within 4 KiB,
        // and the row would then prove nothing.
        QVERIFY2(cli.exitStatus() == QProcess::CrashExit || cli.exitCode() != 0, "the limit stopped nothing");
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old text is compared in full, so a file emptied or half written by the stopped
        // command fails.
        QCOMPARE(file.readAll(), old);
    }

    void sheetIsTheWindowsComposition_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("separator");
        QTest::addRow("riser-point") << example("riser.zv") << ".";
        QTest::addRow("riser-comma") << example("riser.zv") << ",";
        QTest::addRow("section-comma") << example("section.zv") << ",";
    }

    // The command's bitmap must be, byte for byte, what the encoder makes of the picture composed
    // here. Both sides use the same drawing code, so a change in the drawing passes this test and
    // shows in exampleSheetsKeepTheirBytes.
    void sheetIsTheWindowsComposition()
    {
        QFETCH(QString, project);
        QFETCH(QString, separator);
        const QString out = m_dir.filePath("sheet.bmp");
        const CliResult r = runCli({"sheet", project, out, "--separator", separator});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());

        const zorvik::ImageSheet expected = composedAsTheWindowDoes(project, separator.toLatin1()[0]);

        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Checked on its own first, so that a file of another kind fails on two letters before the
        // long comparison.
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(bytes, zorvik::EncodeBitmap24(expected.picture()));
    }

    void exampleSheetsKeepTheirBytes_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("name");
        // Four rows, two separators for each example. The last column, such as "riser-comma.bmp",
        // is both the output's file name and the key under which its checksum is committed.
        for (const char* project : {"riser", "section"}) {
            QTest::addRow("%s-point", project) << example(project) + ".zv"
                                               << "." << project + QStringLiteral("-point.bmp");
            QTest::addRow("%s-comma", project) << example(project) + ".zv"
                                               << "," << project + QStringLiteral("-comma.bmp");
        }
    }

    // Holds the sheets to bytes fixed earlier, outside this run. A deliberate change to the
    // drawing needs new committed checksums for it to pass.
    void exampleSheetsKeepTheirBytes()
    {
        QFETCH(QString, project);
        QFETCH(QString, separator);
        QFETCH(QString, name);
        const QString out = m_dir.filePath(name);
        QCOMPARE(runCli({"sheet", project, out, "--separator", separator}).status, 0);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray expected = zorvik::test::committedChecksums().value(name);
        // A name absent from the committed list gives an empty value. This stops there, so that a
        // missing entry is not reported as a changed sheet.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(zorvik::test::sha256Hex(written.readAll()), expected);
    }

    // Shows that the separator reaches the drawing. If it were ignored by the command and by the
    // composition alike, the tests that compare the two would still pass.
    void pointAndCommaSheetsDiffer()
    {
        const QString point = m_dir.filePath("point.bmp");
        const QString comma = m_dir.filePath("comma.bmp");
        QCOMPARE(runCli({"sheet", example("riser.zv"), point, "--separator", "."}).status, 0);
        QCOMPARE(runCli({"sheet", example("riser.zv"), comma, "--separator", ","}).status, 0);
        QFile a(point), b(comma);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY(a.readAll() != b.readAll());
    }

    void pdfIsOnePageInTheSheetsOrientation_data()
    {
        // The projects are written out here with whole counts, 5000 for five floors and 3000 for
        // three compensators.
        QTest::addColumn<QString>("projectText");
        QTest::addColumn<bool>("landscape");
        // The riser sheets are tall, the section sheets wide. A count with no
        // template prints nothing (failuresWriteNothing).
        QTest::addRow("riser") << "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n5000\r\n500\r\n"
                               << false;
        QTest::addRow("section") << "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n70000\r\n3000\r\n" << true;
    }

    void pdfIsOnePageInTheSheetsOrientation()
    {
        QFETCH(QString, projectText);
        QFETCH(bool, landscape);
        const QString project = m_dir.filePath("p.zv");
        QFile file(project);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(projectText.toLatin1());
        // Closed before the command runs, which otherwise might read a file whose text is still in
        // the buffer.
        file.close();
        const QString pdf = m_dir.filePath("sheet.pdf");
        // Run without --separator, so the option is shown to be one that can be left out.
        const CliResult r = runCli({"pdf", project, pdf});
        QCOMPARE(r.status, 0);
        bool isLandscape = false;
        QCOMPARE(pdfPages(pdf, isLandscape), 1);
        QCOMPARE(isLandscape, landscape);
    }

    // The example's sheet in the PDF is our drawing as lines and text: no picture,
    // and every value of the sheet as the window writes it.
    void pdfOfExampleIsLinesAndText_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("separator");
        QTest::addRow("section-comma") << example("section.zv") << ",";
        QTest::addRow("riser-point") << example("riser.zv") << ".";
    }

    void pdfOfExampleIsLinesAndText()
    {
        QFETCH(QString, project);
        QFETCH(QString, separator);
        const QString pdf = m_dir.filePath("sheet.pdf");
        const CliResult r = runCli({"pdf", project, pdf, "--separator", separator});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());

        const zorvik::ImageSheet expected = composedAsTheWindowDoes(project, separator.toLatin1()[0]);
        // The loop below reads through this pointer, and a sheet without a scene would have no
        // texts to look for.
        QVERIFY(expected.scene() != nullptr);

        // The two header lines and nothing else.
        QCOMPARE(zorvik::test::pdfImages(pdf).size(), 0);
        // In drawing order; the default reading order may join a value with its label.
        const QString text = zorvik::test::pdfText(pdf);
        // Each text must occur somewhere on the page. Neither its place nor how often it occurs is
        // tested.
        for (const zorvik::SheetText& value : expected.scene()->texts)
            QVERIFY2(text.contains(value.text), qPrintable(value.text));
    }

    void failuresWriteNothing_data()
    {
        // The words in capitals stand for files in the test's folder and are replaced by the test.
        // The message is a part of what standard error must contain, not the whole.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString out = "OUT";
        // Each error line names the file it is about.
        QTest::addRow("no-template") << QStringList{"sheet", "NOTEMPLATE", out} << 1 << "notemplate.zv: no sheet";
        QTest::addRow("pdf-no-template") << QStringList{"pdf", "NOTEMPLATE", out} << 1 << "notemplate.zv: no sheet";
        QTest::addRow("check-fails") << QStringList{"sheet", "LOWFLOOR", out} << 1
                                     << "lowfloor.zv: Высота этажа: Число меньше минимально допустимого значения.";
        QTest::addRow("missing-file") << QStringList{"pdf", "MISSING", out} << 1 << "missing.zv: File not found";
        // The project here would be refused as well, with status 1. That status 2 is expected
        // shows that the options are judged before the project is opened; the rows on extensions
        // and --dpi rest on the same order.
        QTest::addRow("long-separator") << QStringList{"sheet", "NOTEMPLATE", out, "--separator", ".."} << 2
                                        << "--separator takes one character";
        QTest::addRow("one-file") << QStringList{"pdf", "NOTEMPLATE"} << 2 << "Usage:";
        QTest::addRow("export-no-template")
            << QStringList{"export", "NOTEMPLATE", "OUT.dxf"} << 1 << "notemplate.zv: no sheet";
        QTest::addRow("export-check-fails")
            << QStringList{"export", "LOWFLOOR", "OUT.png"} << 1
            << "lowfloor.zv: Высота этажа: Число меньше минимально допустимого значения.";
        QTest::addRow("export-missing-file")
            << QStringList{"export", "MISSING", "OUT.svg"} << 1 << "missing.zv: File not found";
        const QString extensions = "export writes .dxf, .pdf, .svg or .png files";
        QTest::addRow("export-bitmap") << QStringList{"export", "NOTEMPLATE", "OUT.bmp"} << 2 << extensions;
        QTest::addRow("export-no-extension") << QStringList{"export", "NOTEMPLATE", "OUT"} << 2 << extensions;
        // 9 and 601 lie just outside the range. The others are there for their form: a word, a
        // fraction, and signs even where the number after them would be allowed.
        const QString dpi = "--dpi takes a whole number from 10 to 600";
        for (const char* bad : {"0", "9", "601", "high", "300.5", "-300", "+300", ""})
            QTest::addRow("export-dpi-'%s'", bad)
                << QStringList{"export", "NOTEMPLATE", "OUT.png", "--dpi", bad} << 2 << dpi;
        // Here --dpi is the last argument and no value follows it, which must give the same
        // message as a bad value.
        QTest::addRow("export-dpi-missing") << QStringList{"export", "NOTEMPLATE", "OUT.png", "--dpi"} << 2 << dpi;
        QTest::addRow("pdf-takes-no-dpi") << QStringList{"pdf", "NOTEMPLATE", "OUT", "--dpi", "300"} << 2 << "Usage:";
    }

    void failuresWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Writes a small project into the shared folder. The file is closed when the call returns,
        // so the command can read it at once.
        const auto write = [&](const char* name, const char* text) {
            QFile f(m_dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        // The last value means 2.5 compensators, and no sheet exists for a fraction. In the second
        // project the floor height is 1000, one metre, which is below the least allowed.
        write("notemplate.zv", "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n70000\r\n2500\r\n");
        write("lowfloor.zv", "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n1000\r\n5000\r\n500\r\n");
        for (QString& arg : args) {
            // The file names come from the placeholders in lower case: LOWFLOOR becomes
            // lowfloor.zv. MISSING is turned into a path in the same way, but no such file is
            // written.
            if (arg == "NOTEMPLATE" || arg == "LOWFLOOR" || arg == "MISSING")
                arg = m_dir.filePath(arg.toLower() + ".zv");
            else if (arg.startsWith("OUT"))
                arg = m_dir.filePath(arg.toLower());
        }
        const CliResult r = runCli(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refusal over a file begins with that file's full path, here one in the test's folder.
        // Wrong usage is about no file, so it is not held to this.
        if (status == 1)
            QVERIFY2(r.err.startsWith(QStringLiteral("zorvik-cli: ") + m_dir.path()), qPrintable(r.err));
        // Hidden names are searched too, for temporary files left behind. The folder is shared, so
        // no other test may leave a file in it whose name begins with "out".
        QCOMPARE(QDir(m_dir.path()).entryList({"out*", ".out*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // export writes the format its file's extension names, in any case, with the
    // bytes the export gives the window's own composition.
    void exportWritesTheFormatOfItsExtension_data()
    {
        // The extensions are spelt in different cases on purpose. The format travels as a whole
        // number and is turned back into ExportFormat in the test. The last row gives no --dpi and
        // expects 300, the value used when the option is left out.
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("dpi");
        QTest::addRow("section.DXF") << example("section.zv") << "sheet.DXF" << QStringList{"--separator", "."}
                                     << int(zorvik::ExportFormat::Dxf) << 300;
        QTest::addRow("riser.svg") << example("riser.zv") << "sheet.svg" << QStringList{"--separator", ","}
                                   << int(zorvik::ExportFormat::Svg) << 300;
        QTest::addRow("riser.Png at 150 dpi")
            << example("riser.zv") << "sheet.Png" << QStringList{"--dpi", "150", "--separator", "."}
            << int(zorvik::ExportFormat::Png) << 150;
        QTest::addRow("section.png at 300 dpi")
            << example("section.zv") << "sheet.png" << QStringList{"--separator", "."} << int(zorvik::ExportFormat::Png)
            << 300;
    }

    void exportWritesTheFormatOfItsExtension()
    {
        QFETCH(QString, project);
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(int, format);
        QFETCH(int, dpi);
        const QString out = m_dir.filePath(name);
        const CliResult r = runCli(QStringList{"export", project, out} + options);
        QCOMPARE(r.status, 0);
        // The separator is taken from the row's own options, the argument after "--separator", so
        // every row must contain that option.
        const char separator = options[options.indexOf("--separator") + 1].toLatin1()[0];
        const zorvik::ImageSheet expected = composedAsTheWindowDoes(project, separator);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The resolution expected here comes from its own column; it has to agree with the --dpi
        // among the options.
        QCOMPARE(written.readAll(),
                 zorvik::ExportSheetBytes(zorvik::ExportFormat(format), expected.picture(), *expected.scene(), dpi));
    }

    // The PDF is the page of the "pdf" command: one page of lines and text.
    void exportPdfIsThePrintedPage()
    {
        // The capitals check that the extension is recognised in any case for this format as well.
        const QString exported = m_dir.filePath("sheet.PDF");
        QCOMPARE(runCli({"export", example("section.zv"), exported}).status, 0);
        bool landscape = false;
        QCOMPARE(pdfPages(exported, landscape), 1);
        // The section sheets are wide, so an upright page would mean the orientation was lost on
        // the way through export.
        QVERIFY(landscape);
        QProcess pdfimages;
        pdfimages.start("pdfimages", {"-list", exported});
        QVERIFY(pdfimages.waitForFinished(30000));
        // With -list, pdfimages prints two header lines and then one line per picture. Once the
        // final line break is trimmed, the header alone holds one break; a single picture would
        // make it two.
        QCOMPARE(QString::fromUtf8(pdfimages.readAllStandardOutput()).trimmed().count(u'\n'), 1);
    }

private:
    // Lives as long as the test object. Several tests write sheet.pdf or sheet.bmp here, each
    // overwriting the file before it, so a test must read its file before the next command writes
    // to that name.
    QTemporaryDir m_dir;
};

QTEST_MAIN(CliSheetTest)
#include "CliSheetTest.moc"
