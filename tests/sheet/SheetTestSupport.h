#pragma once

#include "LocaleGuard.h"
#include "ProjectData.h"
#include "SheetPicture.h"
#include "SheetTextStyle.h"
#include "WorkedExamples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <vector>

namespace zorvik::test {

// A riser whose numbers the sheet tests know.
inline ProjectData riserProject(double floors)
{
    return riser({.H = 3, .N = floors, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90});
}

// A section whose numbers work out by hand.
inline ProjectData sectionProject(double compensators)
{
    return section({.L = 24, .n = compensators, .alpha = 0.25, .D = 40, .mount = 20, .fluid = 80});
}

struct NamedProject {
    const char* name;
    ProjectData data;
};

// One worked project for each template, in the order of SheetTemplates().
inline std::vector<NamedProject> projectForEachTemplate()
{
    return {
        {"riser, 1 floor", riserProject(1)},
        {"riser, 2 floors", riserProject(2)},
        {"riser, 3 floors", riserProject(3)},
        {"riser, 4 floors", riserProject(4)},
        {"section, 1 compensator", sectionProject(1)},
        {"section, 2 compensators", sectionProject(2)},
        {"section, 3 compensators", sectionProject(3)},
        {"section, 4 compensators", sectionProject(4)},
    };
}

// A picture that keeps what it is given and the order of the calls.
class RecordingSheetPicture : public SheetPicture {
public:
    void clearPicture() override
    {
        m_calls << QStringLiteral("clear");
        m_picture = QImage();
    }
    void setPicture(const QImage& sheet) override
    {
        m_calls << QStringLiteral("set");
        m_picture = sheet;
    }
    const QImage& picture() const override { return m_picture; }

    const QStringList& calls() const { return m_calls; }
    void forgetCalls() { m_calls.clear(); }

private:
    QImage m_picture;
    QStringList m_calls;
};

// The folder the test program runs from, where the build puts the templates.
inline QString builtTemplateFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// A text written alone on a white image exactly as large as its box.
inline QImage textAlone(const QFont& font, const QString& text)
{
    const QRect box = SheetTextRect(font, 0, 0, text);
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawSheetText(painter, font, 0, 0, text);
    return image;
}

// The message of a template file that is not there: its name as the system
// writes names, and the reason in the system's words ("No such file or
// directory" on Linux; Windows' own text differs between releases and wine).
inline QString missingFileMessage(const QString& path)
{
#ifdef Q_OS_WIN
    QFile probe(path);
    const QString reason =
        probe.open(QIODevice::ReadOnly) ? QStringLiteral("<the file is there>") : probe.errorString();
#else
    const QString reason = QStringLiteral("No such file or directory");
#endif
    return QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
}

inline int lightness(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

} // namespace zorvik::test
