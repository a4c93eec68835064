#pragma once

#include "LocaleGuard.h"
#include "SheetPicture.h"
#include "SheetTextStyle.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace zorvik::test {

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

inline int lightness(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

} // namespace zorvik::test
