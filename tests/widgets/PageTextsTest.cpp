// The web page's texts are the window's: every element of web/index.html whose
// id is the name of a window control says what that control says, so that a
// change on one side fails here until the other follows. What the page says in
// words of its own, or leaves out, is named below with the reason.

#include "Artwork.h"
#include "WindowLayout.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

using namespace zorvik;

// The text of each element with an id in the page: its content without tags,
// entities decoded, white space collapsed; a list's items one per line.
QHash<QString, QString> pageTexts()
{
    QFile file(QStringLiteral(ZORVIK_SOURCE_DIR "/web/index.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read web/index.html");
    const QString html = QString::fromUtf8(file.readAll());
    QHash<QString, QString> texts;
    static const QRegularExpression element(QStringLiteral("<(\\w+)\\b[^>]*\\bid=\"([^\"]+)\"[^>]*>"));
    for (auto match = element.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString tag = m.captured(1);
        QString content;
        if (tag != QLatin1String("input") && tag != QLatin1String("img")) {
            const qsizetype end = html.indexOf(QStringLiteral("</") + tag + u'>', m.capturedEnd());
            content = html.mid(m.capturedEnd(), end - m.capturedEnd());
        }
        content.replace(QRegularExpression(QStringLiteral("</li>\\s*")), QStringLiteral("\n"));
        content.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        content.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        QStringList lines;
        for (const QString& line : content.split(u'\n'))
            if (!line.simplified().isEmpty())
                lines << line.simplified();
        texts.insert(m.captured(2), lines.join(u'\n'));
    }
    return texts;
}

// Window controls the page does not have, and why.
const QHash<QString, QString> kNotOnThePage = {
    {QStringLiteral("SpeedButton3"), QStringLiteral("ВЫХОД: a page is left by closing the browser's tab")},
    {QStringLiteral("SpeedButton4"), QStringLiteral("ВЫХОД: a page is left by closing the browser's tab")},
    {QStringLiteral("Image5"), QStringLiteral("the web address: the page is at its address already")},
    {QStringLiteral("Image6"), QStringLiteral("the step discs are the same pictures, by class, not by name")},
    {QStringLiteral("Image7"), QStringLiteral("the step discs are the same pictures, by class, not by name")},
    {QStringLiteral("Image8"), QStringLiteral("the step discs are the same pictures, by class, not by name")},
};

// Page elements named like a window control that are another thing on the
// page, and why.
const QHash<QString, QString> kOtherOnThePage = {
    {QStringLiteral("Image1"), QStringLiteral("the result sheet, as the preview window's Image1; the logo is an <img>")},
    {QStringLiteral("PageControl1"), QStringLiteral("the page area, whose text is its pages' controls, each compared here")},
};

// Descriptions of buttons the page says in words of its own, and why.
const QHash<QString, QString> kOwnDescriptions = {
    {QStringLiteral("SpeedButton5"), QStringLiteral("the page prints at once: it has no preview window")},
    {QStringLiteral("SpeedButton6"), QStringLiteral("the page saves the project file alone, without the sheet's bitmap")},
};

// What a window control says, as the page must say it: its text, its picture's
// words, or nothing where the page fills the element from the core at run time
// (an edit's caption, from the same field rules as the window's).
QString windowText(const ControlRow& row)
{
    if (row.text != nullptr)
        return QString::fromUtf8(row.text);
    if (row.field || row.kind == ControlKind::Edit || row.kind == ControlKind::RadioButton)
        return {};
    switch (row.picture) {
    case Picture::Title: return artwork::pictureWords(row.picture).name;
    case Picture::Introduction: return artwork::pictureWords(row.picture).description;
    case Picture::StepDiagram: {
        // "1. Введите данные о системе. 2. …" as the list's items, one per line.
        QStringList steps = artwork::pictureWords(row.picture).description.split(QRegularExpression(
            QStringLiteral("(^|\\.\\s)\\d\\.\\s")), Qt::SkipEmptyParts);
        for (QString& step : steps)
            step = step.trimmed().remove(QRegularExpression(QStringLiteral("\\.$")));
        return steps.join(u'\n');
    }
    default: return QStringLiteral("<a picture without words>");
    }
}

} // namespace

class PageTextsTest : public QObject {
    Q_OBJECT

private slots:
    void controlSaysWhatTheWindowSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        for (const ControlRow& row : kMainWindowControls) {
            const QString name = QString::fromLatin1(row.name);
            if (!kNotOnThePage.contains(name) && !kOtherOnThePage.contains(name))
                QTest::newRow(row.name) << name << windowText(row);
        }
    }

    void controlSaysWhatTheWindowSays()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QHash<QString, QString> page = pageTexts();
        QVERIFY2(page.contains(name), qPrintable(name + QStringLiteral(" is not on the page, nor named as left out")));
        QCOMPARE(page.value(name), expected);
    }

    void buttonDescriptionIsTheWindows_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("expected");
        const QHash<QString, QString> page = pageTexts();
        for (const ButtonDescription& button : kButtonDescriptions) {
            const QString name = QString::fromLatin1(button.control);
            if (kNotOnThePage.contains(name) || kOwnDescriptions.contains(name))
                continue;
            QTest::newRow(button.control) << name + QStringLiteral("Hint") << QString::fromUtf8(button.description);
        }
    }

    void buttonDescriptionIsTheWindows()
    {
        QFETCH(QString, hint);
        QFETCH(QString, expected);
        QCOMPARE(pageTexts().value(hint), expected);
    }

    // What is named as the page's own must still be so: a reason that no
    // longer holds is dropped from the lists above.
    void ownWordsStillDiffer()
    {
        const QHash<QString, QString> page = pageTexts();
        for (auto it = kNotOnThePage.begin(); it != kNotOnThePage.end(); ++it)
            QVERIFY2(!page.contains(it.key()), qPrintable(it.key() + QStringLiteral(" is on the page now")));
        for (auto it = kOtherOnThePage.begin(); it != kOtherOnThePage.end(); ++it)
            QVERIFY2(page.contains(it.key()), qPrintable(it.key() + QStringLiteral(" is gone from the page")));
        for (const ButtonDescription& button : kButtonDescriptions) {
            const QString name = QString::fromLatin1(button.control);
            if (kOwnDescriptions.contains(name))
                QVERIFY2(page.value(name + QStringLiteral("Hint")) != QString::fromUtf8(button.description) &&
                             !page.value(name + QStringLiteral("Hint")).isEmpty(),
                         qPrintable(name + QStringLiteral(": its own description is the window's now, or gone")));
        }
    }
};

QTEST_MAIN(PageTextsTest)
#include "PageTextsTest.moc"
