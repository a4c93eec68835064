// The main window on a dense screen (run with QT_SCALE_FACTOR above 1): every
// picture is drawn at the screen's density, not enlarged from the one drawn for
// an ordinary screen, and keeps its place and size in logical pixels.

#include "ModalDialogWatchdog.h"
#include "Pictures.h"
#include "WindowLayout.h"
#include "WindowsFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>

namespace {

// The mean difference of the channels of two images of one size, 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

class HighDensityTest : public WindowsFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { startWindows(); }
    void cleanup();

    void picturesAreDrawnAtTheScreensDensity();
    void buttonFacesAreDrawnAtTheScreensDensity();

private:
    ModalDialogWatchdog m_watchdog;
    qreal m_ratio = 1;
};

void HighDensityTest::initTestCase()
{
    m_ratio = qApp->devicePixelRatio();
    QVERIFY2(m_ratio > 1, "run with QT_SCALE_FACTOR above 1");
}

void HighDensityTest::cleanup()
{
    const QStringList unexpected = m_watchdog.takeUnexpected();
    closeWindows();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

void HighDensityTest::picturesAreDrawnAtTheScreensDensity()
{
    int checked = 0;
    for (const zorvik::ControlRow& row : zorvik::kMainWindowControls) {
        if (row.kind != zorvik::ControlKind::Picture)
            continue;
        const QString name = QString::fromLatin1(row.name);
        auto* label = m_mainWindow->findChild<QLabel*>(name);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->size(), QSize(row.width, row.height));

        const QPixmap shown = label->pixmap();
        QCOMPARE(shown.devicePixelRatio(), m_ratio);
        QCOMPARE(shown.size(), QSize(qRound(row.width * m_ratio), qRound(row.height * m_ratio)));
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(row.width, row.height));

        // The same picture as on an ordinary screen: both brought down to a
        // quarter of its size, where lettering hinted for either density blurs
        // alike, they differ little.
        const QImage ordinary = zorvik::pictures::picture(row.picture);
        const QSize quarter = ordinary.size() / 4;
        const auto reduce = [&quarter](const QImage& image) {
            return image.scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        QVERIFY2(meanDifference(reduce(shown.toImage()), reduce(ordinary)) < 10, qPrintable(name));
        // ... and not the ordinary one enlarged: it has detail of its own.
        const QImage enlarged = ordinary.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(meanDifference(shown.toImage(), enlarged) > 0.2, qPrintable(name));
        ++checked;
    }
    QCOMPARE(checked, 8);
}

void HighDensityTest::buttonFacesAreDrawnAtTheScreensDensity()
{
    for (const zorvik::ControlRow& row : zorvik::kMainWindowControls) {
        const bool small = row.kind == zorvik::ControlKind::SmallPictureButton;
        if (row.kind != zorvik::ControlKind::PictureButton && !small)
            continue;
        auto* button = m_mainWindow->findChild<QToolButton*>(QString::fromLatin1(row.name));
        QVERIFY(button);
        const QPixmap face = button->icon().pixmap(button->iconSize(), m_ratio);
        QCOMPARE(face.size(), button->iconSize() * m_ratio);
        const QString word = QString::fromUtf8(row.text);
        const QImage ordinary = small ? zorvik::pictures::smallButtonGlyph(word) : zorvik::pictures::buttonGlyph(word);
        const QImage enlarged = ordinary.scaled(face.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(meanDifference(face.toImage(), enlarged) > 0.2, row.name);
    }
}

QTEST_MAIN(HighDensityTest)
#include "HighDensityTest.moc"
