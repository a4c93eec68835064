// Where the two windows open on screens of the sizes engineers have: at their
// designed places where the whole window fits, otherwise moved just enough to
// lie inside the screen (never resized), centred where it is larger than it.
// Each screen is a run of its own on the offscreen platform with that one
// screen (see CMakeLists.txt), which runs the row of the same name.

#include "MainWindow.h"
#include "ModalDialogWatchdog.h"
#include "PreviewWindow.h"
#include "ScreenPlacement.h"
#include "TestSeams.h"
#include "WindowLayout.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void frameFitsInsideTheArea_data();
    void frameFitsInsideTheArea();
    void windowsOpenInsideTheirScreen_data();
    void windowsOpenInsideTheirScreen();
    void aMovedPreviewKeepsItsPlaceWhenShownAgain();

private:
    ModalDialogWatchdog m_watchdog;
};

void PlacementTest::frameFitsInsideTheArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("placed");

    // The main window with a 31-pixel title bar and 4-pixel borders.
    const QSize framed(839, 630);
    QTest::addRow("inside stays") << QRect(QPoint(292, 213), framed) << QRect(0, 0, 1280, 984) << QPoint(292, 213);
    QTest::addRow("task bar below") << QRect(QPoint(292, 213), framed) << QRect(0, 0, 1366, 728) << QPoint(292, 98);
    QTest::addRow("task bar above") << QRect(QPoint(292, 213), framed) << QRect(0, 40, 1366, 728) << QPoint(292, 138);
    QTest::addRow("task bar left") << QRect(QPoint(292, 213), framed) << QRect(200, 0, 824, 768) << QPoint(193, 138);
    QTest::addRow("past the left and top") << QRect(QPoint(-50, -20), framed) << QRect(0, 0, 1366, 728) << QPoint(0, 0);
    QTest::addRow("exactly the area") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::addRow("wider, centred") << QRect(QPoint(292, 213), framed) << QRect(0, 0, 800, 900) << QPoint(-19, 213);
    QTest::addRow("taller and wider, centred")
        << QRect(QPoint(292, 213), framed) << QRect(100, 50, 639, 530) << QPoint(0, 0);
}

void PlacementTest::frameFitsInsideTheArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, placed);
    QCOMPARE(zorvik::FitInside(frame, area), placed);
}

void PlacementTest::windowsOpenInsideTheirScreen_data()
{
    QTest::addColumn<QSize>("available"); // in logical pixels
    QTest::addColumn<QPoint>("mainPlace");
    QTest::addColumn<QPoint>("previewPlace");

    // The offscreen platform gives each window a frame of 2 pixels all round
    // (1 logical pixel at 2x), and the frame is what must lie inside the screen;
    // a window larger than the screen is centred on it (see the rules above).
    QTest::addRow("1280x1024") << QSize(1280, 1024) << QPoint(292, 213) << QPoint(454, 157);
    QTest::addRow("1366x768") << QSize(1366, 768) << QPoint(292, 768 - 595 - 4) << QPoint(454, 768 - 655 - 4);
    QTest::addRow("1024x768") << QSize(1024, 768) << QPoint(1024 - 831 - 4, 768 - 595 - 4)
                              << QPoint(1024 - 721 - 4, 768 - 655 - 4);
    QTest::addRow("2560x1600@2x") << QSize(1280, 800) << QPoint(292, 800 - 595 - 2) << QPoint(454, 800 - 655 - 2);
}

void PlacementTest::windowsOpenInsideTheirScreen()
{
    QFETCH(QSize, available);
    QFETCH(QPoint, mainPlace);
    QFETCH(QPoint, previewPlace);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(0, 0), available));

    RecordingMessageSink messages;
    ScriptedFileChooser files;
    zorvik::MainWindow mainWindow(messages, files);
    zorvik::PreviewWindow preview(messages);
    mainWindow.setPreviewWindow(preview);

    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QCOMPARE(mainWindow.pos(), mainPlace);
    QCOMPARE(mainWindow.size(), QSize(zorvik::kClientWidth, zorvik::kClientHeight));

    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.pos(), previewPlace);
    QCOMPARE(preview.size(), QSize(721, 655));
    QVERIFY(messages.boxes.isEmpty());
}

void PlacementTest::aMovedPreviewKeepsItsPlaceWhenShownAgain()
{
    RecordingMessageSink messages;
    zorvik::PreviewWindow preview(messages);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.move(10, 20);
    preview.closePreview();
    QVERIFY(preview.isHidden());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.pos(), QPoint(10, 20));
}

QTEST_MAIN(PlacementTest)
#include "PlacementTest.moc"
