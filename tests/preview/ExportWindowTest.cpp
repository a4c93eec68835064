// "ЭКСПОРТ…" in the preview window, through a scripted export dialog: where the
// dialog opens and what it proposes, the file it writes for each filter, and
// what a cancelled or failed export leaves behind.

#include "ComposeSheet.h"
#include "ExportDestination.h"
#include "FileFaults.h"
#include "HostTool.h"
#include "ModalDialogWatchdog.h"
#include "PdfPages.h"
#include "SheetTestSupport.h"
#include "WindowsFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <span>

using zorvik::ExportDialogChoice;
using Kind = RecordingMessageSink::Kind;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Whether the bytes are a file of the format, as its reader would first check.
bool looksLike(const QByteArray& bytes, zorvik::ExportFormat format)
{
    switch (format) {
    case zorvik::ExportFormat::Dxf:
        return bytes.contains("SECTION") && bytes.contains("ENTITIES") && bytes.trimmed().endsWith("EOF");
    case zorvik::ExportFormat::Pdf: return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    case zorvik::ExportFormat::Svg: return bytes.startsWith("<?xml") && bytes.contains("<svg");
    case zorvik::ExportFormat::Png: return bytes.startsWith("\x89PNG\r\n\x1a\n");
    }
    return false;
}

// The export dialog's filter of `format`; -1 where the dialog offers none.
int filterOf(zorvik::ExportFormat format)
{
    const std::span<const zorvik::ExportFilter> filters = zorvik::ExportFilters();
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i].format == format)
            return int(i);
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(zorvik::ExportFormat)

class ExportWindowTest : public WindowsFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void destinationOfAChoice_data();
    void destinationOfAChoice();
    void buttonInTheRowEnabledOnlyWithASheet();
    void writesTheChosenFiltersFormat_data();
    void writesTheChosenFiltersFormat();
    void onlyThePdfCarriesTheNote_data();
    void onlyThePdfCarriesTheNote();
    void dialogOpensWhereTheProjectOrTheLastExportIs();
    void cancelWritesNothing();
    void failedExportShowsTheErrorAndKeepsTheOldFile_data();
    void failedExportShowsTheErrorAndKeepsTheOldFile();

private:
    QPushButton* exportButton() const;
    void composeSection();
    QString path(const char* name) const { return m_dir->filePath(QString::fromUtf8(name)); }

    ModalDialogWatchdog m_watchdog;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedExportChooser> m_exports;
};

void ExportWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    startWindows();
    m_exports = std::make_unique<ScriptedExportChooser>();
    m_preview->setExportChooser(*m_exports);
}

void ExportWindowTest::cleanup()
{
    const QStringList unexpected = m_watchdog.takeUnexpected();
    closeWindows();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

QPushButton* ExportWindowTest::exportButton() const
{
    auto* found = m_preview->findChild<QPushButton*>(QStringLiteral("ButtonExport"));
    if (!found)
        qFatal("no ButtonExport");
    return found;
}

void ExportWindowTest::composeSection()
{
    zorvik::ProjectData data = zorvik::test::sectionProject(5);
    zorvik::ComposeSheetWithSeparator(data, m_preview->sheet(), '.', zorvik::test::builtTemplateFolder());
    QVERIFY(!m_preview->sheet().picture().isNull());
}

void ExportWindowTest::destinationOfAChoice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<zorvik::ExportFormat>("format");

    using F = zorvik::ExportFormat;
    QTest::addRow("DXF, no extension") << "/w/plan" << filterOf(F::Dxf) << "/w/plan.dxf" << F::Dxf;
    QTest::addRow("PDF, no extension") << "/w/plan" << filterOf(F::Pdf) << "/w/plan.pdf" << F::Pdf;
    QTest::addRow("SVG, its extension") << "/w/plan.svg" << filterOf(F::Svg) << "/w/plan.svg" << F::Svg;
    QTest::addRow("PNG, its extension in capitals") << "/w/plan.PNG" << filterOf(F::Png) << "/w/plan.PNG" << F::Png;
    QTest::addRow("DXF, another format's extension")
        << "/w/plan.pdf" << filterOf(F::Dxf) << "/w/plan.pdf.dxf" << F::Dxf;
    QTest::addRow("PDF, a dot in the name") << "/w/plan.v2" << filterOf(F::Pdf) << "/w/plan.v2.pdf" << F::Pdf;
    QTest::addRow("Cyrillic name") << QString::fromUtf8("/w/стояк") << filterOf(F::Png)
                                   << QString::fromUtf8("/w/стояк.png") << F::Png;
}

// The format always follows the filter; the extension goes on unless the
// typed name ends in the filter's own. The next dialog opens in the folder and
// on the filter of this choice.
void ExportWindowTest::destinationOfAChoice()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(zorvik::ExportFormat, format);
    // Every build writes every format: one missing from the dialog is a fault.
    QVERIFY2(filter >= 0, "the export dialog offers no filter for the format");

    zorvik::ExportDestination destination;
    destination.setProjectFile(QStringLiteral("/projects/section.zv"));
    const zorvik::ExportDestination::Target target = destination.accept({typed, filter});
    QCOMPARE(target.path, written);
    QCOMPARE(target.format, format);

    const zorvik::ExportDialogStart next = destination.dialogStart();
    QCOMPARE(next.folder, QFileInfo(QStringLiteral("/w/plan")).absolutePath()); // "Z:/w" on Windows under wine
    QCOMPARE(next.filter, filter);
    QCOMPARE(next.fileName,
             QStringLiteral("section.") + QString::fromUtf8(zorvik::ExportFilters()[std::size_t(filter)].extension));
}

void ExportWindowTest::buttonInTheRowEnabledOnlyWithASheet()
{
    m_preview->show();
    QCOMPARE(exportButton()->text(), QString::fromUtf8("ЭКСПОРТ…"));
    QCOMPARE(exportButton()->geometry(), QRect(264, 8, 80, 25));
    QCOMPARE(exportButton()->height(), m_preview->findChild<QPushButton*>(QStringLiteral("Button2"))->height());
    QVERIFY(!exportButton()->isEnabled());

    composeSection();
    QVERIFY(exportButton()->isEnabled());

    // A composition that finds no template leaves no sheet to export.
    zorvik::ProjectData none = zorvik::test::riserProject(2.5);
    zorvik::ComposeSheetWithSeparator(none, m_preview->sheet(), '.', zorvik::test::builtTemplateFolder());
    QVERIFY(m_preview->sheet().picture().isNull());
    QVERIFY(!exportButton()->isEnabled());
}

void ExportWindowTest::writesTheChosenFiltersFormat_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<zorvik::ExportFormat>("format");
    for (const zorvik::ExportFilter& filter : zorvik::ExportFilters())
        QTest::addRow("%s", filter.extension) << int(&filter - zorvik::ExportFilters().data()) << filter.format;
}

void ExportWindowTest::writesTheChosenFiltersFormat()
{
    QFETCH(int, filter);
    QFETCH(zorvik::ExportFormat, format);

    composeSection();
    m_exports->answers.push_back(ExportDialogChoice{path("drawing"), filter});
    QTest::mouseClick(exportButton(), Qt::LeftButton);

    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    const QString written =
        path("drawing.") + QString::fromUtf8(zorvik::ExportFilters()[std::size_t(filter)].extension);
    QCOMPARE(filesIn(m_dir->path()), QStringList{QFileInfo(written).fileName()});
    QVERIFY(looksLike(contentOf(written), format));

    // The next export offers the same filter in the same folder.
    m_exports->answers.push_back(std::nullopt);
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    QCOMPARE(m_exports->starts.size(), 2);
    QCOMPARE(m_exports->starts[1].filter, filter);
    QCOMPARE(m_exports->starts[1].folder, m_dir->path());
}

void ExportWindowTest::onlyThePdfCarriesTheNote_data()
{
    writesTheChosenFiltersFormat_data();
}

void ExportWindowTest::onlyThePdfCarriesTheNote()
{
    QFETCH(int, filter);
    QFETCH(zorvik::ExportFormat, format);

    composeSection();
    m_preview->setProjectData(zorvik::test::sectionProject(5));
    const QString extension = QString::fromUtf8(zorvik::ExportFilters()[std::size_t(filter)].extension);
    const auto exportAs = [&](const QString& name) {
        m_exports->answers.push_back(ExportDialogChoice{m_dir->filePath(name), filter});
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    };
    exportAs(QStringLiteral("plain"));
    m_preview->findChild<QCheckBox*>(QStringLiteral("CheckNote"))->click();
    exportAs(QStringLiteral("noted"));
    const QString plain = path("plain.") + extension;
    const QString noted = path("noted.") + extension;
    QVERIFY(looksLike(contentOf(noted), format));
    if (format != zorvik::ExportFormat::Pdf) {
        QCOMPARE(contentOf(noted), contentOf(plain));
        return;
    }
    if (!zorvik::test::HostToolsReachable())
        QSKIP("the PDF is read back with this machine's Poppler tools");
    // The sheet's page as before, then the note's.
    const QList<QSizeF> plainPages = readPageSizes(plain);
    const QList<QSizeF> notedPages = readPageSizes(noted);
    QCOMPARE(plainPages.size(), 1);
    QVERIFY(notedPages.size() > 1);
    QCOMPARE(notedPages[0], plainPages[0]);
    const QString text = readPdfText(noted);
    QVERIFY(text.startsWith(readPdfText(plain).chopped(1)));
    QVERIFY(text.contains(QStringLiteral("Расчётная записка")));
    QVERIFY(text.contains(QStringLiteral("участок трубопровода с 5 компенсаторами")));
}

void ExportWindowTest::dialogOpensWhereTheProjectOrTheLastExportIs()
{
    QTemporaryDir projects, other;
    QVERIFY(projects.isValid() && other.isValid());
    composeSection();

    // Before any open or save the project has no name to offer.
    m_exports->answers.push_back(std::nullopt);
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    QCOMPARE(m_exports->starts.last().fileName, QString());
    QCOMPARE(m_exports->starts.last().filter, 0);

    // After a save, the saved project's folder and name.
    m_files->saveAnswers.push_back(projects.filePath(QStringLiteral("mine.zv")));
    m_mainWindow->saveProject();
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    m_exports->answers.push_back(ExportDialogChoice{path("sheet"), filterOf(zorvik::ExportFormat::Png)});
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    QCOMPARE(m_exports->starts.last().folder, projects.path());
    QCOMPARE(m_exports->starts.last().fileName, QStringLiteral("mine.dxf"));

    // After an export, its folder and its filter.
    m_exports->answers.push_back(std::nullopt);
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    QCOMPARE(m_exports->starts.last().folder, m_dir->path());
    QCOMPARE(m_exports->starts.last().fileName, QStringLiteral("mine.png"));
    QCOMPARE(m_exports->starts.last().filter, filterOf(zorvik::ExportFormat::Png));

    // After an open, the opened project's folder and name.
    QVERIFY(QFile::copy(projects.filePath(QStringLiteral("mine.zv")), other.filePath(QStringLiteral("section.zv"))));
    m_files->openAnswers.push_back(other.filePath(QStringLiteral("section.zv")));
    m_mainWindow->openProject();
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    m_exports->answers.push_back(std::nullopt);
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    QCOMPARE(m_exports->starts.last().folder, other.path());
    QCOMPARE(m_exports->starts.last().fileName, QStringLiteral("section.png"));
}

void ExportWindowTest::cancelWritesNothing()
{
    composeSection();
    m_exports->answers.push_back(ExportDialogChoice{path("first"), 1});
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    const QStringList before = filesIn(m_dir->path());

    m_exports->answers.push_back(std::nullopt);
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    QCOMPARE(filesIn(m_dir->path()), before);
    QVERIFY(m_messages->boxes.isEmpty());

    // Nor does it change what the next dialog offers.
    m_exports->answers.push_back(std::nullopt);
    QTest::mouseClick(exportButton(), Qt::LeftButton);
    QCOMPARE(m_exports->starts.last().filter, 1);
    QCOMPARE(m_exports->starts.last().folder, m_dir->path());
}

void ExportWindowTest::failedExportShowsTheErrorAndKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<int>("filter");
    using F = zorvik::ExportFormat;
    QTest::addRow("read-only folder, PDF") << true << filterOf(F::Pdf);
    QTest::addRow("read-only folder, DXF") << true << filterOf(F::Dxf);
    QTest::addRow("disk full, PNG") << false << filterOf(F::Png);
    QTest::addRow("disk full, SVG") << false << filterOf(F::Svg);
}

void ExportWindowTest::failedExportShowsTheErrorAndKeepsTheOldFile()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(int, filter);
    if (!FolderPermissionsApply::kAvailable || !FileSizeLimit::kAvailable)
        QSKIP("a read-only folder or a full disk cannot be brought about here");
    QVERIFY2(filter >= 0, "the export dialog offers no filter for the format");

    composeSection();
    const QString target = path("old.") + QString::fromUtf8(zorvik::ExportFilters()[std::size_t(filter)].extension);
    const QByteArray old("the export of last week");
    QVERIFY(writeAll(target, old));
    m_exports->answers.push_back(ExportDialogChoice{target, filter});
    {
        std::optional<FolderPermissionsApply> permissions;
        std::optional<FileSizeLimit> limit;
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            permissions.emplace();
            QVERIFY(permissions->ok());
        } else {
            limit.emplace(old.size());
            QVERIFY(limit->ok());
        }
        QTest::mouseClick(exportButton(), Qt::LeftButton);
    }
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                     QFile::ExeOther));

    QCOMPARE(m_messages->boxes.size(), 1);
    QCOMPARE(m_messages->boxes[0].kind, Kind::Error);
    QVERIFY(!m_messages->boxes[0].text.isEmpty());
    QCOMPARE(contentOf(target), old);
    QCOMPARE(filesIn(m_dir->path()), QStringList{QFileInfo(target).fileName()});
}

QTEST_MAIN(ExportWindowTest)
#include "ExportWindowTest.moc"
