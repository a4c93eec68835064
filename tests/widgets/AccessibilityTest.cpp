// What a screen reader hears of the main window: every control a user works with
// has a name, the picture buttons and pictures say in words what they show, each
// edit is named by its caption and each mode button by the mode it chooses.

#include "ModalDialogWatchdog.h"
#include "WindowsFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The interface belongs to Qt's accessibility cache, so callers must not delete it. qFail()
// records the failure but does not leave the function: a null pointer still goes back to the
// caller.
QAccessibleInterface* accessibleOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        QTest::qFail("no accessible interface", __FILE__, __LINE__);
    return face;
}

} // namespace

class AccessibilityTest : public WindowsFixture {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each data row, so a row gets newly
    // started windows and nothing a former row clicked carries over.
    void init() { startWindows(); }
    void cleanup();

    void controlSaysWhatItIs_data();
    void controlSaysWhatItIs();
    void everyControlAUserWorksWithHasAName();
    void aHiddenEditKeepsItsName();

private:
    QWidget* find(const QString& name) const;

    // Lives as long as the test object, across the test functions; cleanup() empties its list
    // between them.
    ModalDialogWatchdog m_watchdog;
};

void AccessibilityTest::cleanup()
{
    // The list is taken and the windows are closed before the check, because a failing QVERIFY2
    // returns at once and would leave the windows open for the next row.
    const QStringList unexpected = m_watchdog.takeUnexpected();
    closeWindows();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

QWidget* AccessibilityTest::find(const QString& name) const
{
    // Searches the whole widget tree by object name, hidden widgets included, and gives null when
    // no widget has that name.
    return m_mainWindow->findChild<QWidget*>(name);
}

void AccessibilityTest::controlSaysWhatItIs_data()
{
    QTest::addColumn<QString>("control");
    // Carried as an int, and the widget's role is cast the same way for the comparison.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description"); // empty: any

    // The object name doubles as the row's tag, so a failure tells which widget it was and one row
    // can be run by itself. Captions are UTF-8 because they are Russian; object names are plain
    // Latin letters.
    const auto row = [](const char* control, QAccessible::Role role, const char* name, const char* description) {
        QTest::addRow("%s", control) << QString::fromLatin1(control) << int(role) << QString::fromUtf8(name)
                                     << QString::fromUtf8(description);
    };
    // Two buttons share the name "ВЫХОД" and its description, which is why rows look widgets up by
    // object name and not by caption. The shortcut is part of the description, so changing a key
    // means changing its row.
    row("SpeedButton2", QAccessible::Button, "НАЧАТЬ", "Начать новый расчет (Ctrl+N)");
    row("SpeedButton1", QAccessible::Button, "ОТКРЫТЬ", "Открыть сохраненный проект (Ctrl+O)");
    row("SpeedButton3", QAccessible::Button, "ВЫХОД", "Закрыть программу (Ctrl+Q)");
    row("SpeedButton5", QAccessible::Button, "ПЕЧАТЬ", "Показать лист результатов для печати (Ctrl+P)");
    row("SpeedButton6", QAccessible::Button, "СОХРАНИТЬ", "Сохранить проект и лист результатов (Ctrl+S)");
    row("SpeedButton4", QAccessible::Button, "ВЫХОД", "Закрыть программу (Ctrl+Q)");
    row("Button_Back", QAccessible::Button, "<< Назад", "Alt+Left");

    // The last argument is empty from here to the edits: their descriptions are left unchecked.
    row("RadioButton1", QAccessible::RadioButton, "Стояк однотрубной системы отопления с подключенными приборами", "");
    row("RadioButton2", QAccessible::RadioButton,
        "Любые участки трубопроводов ХВС, ГВС. Отопление (стояки двухтрубных систем, подающие стояки, "
        "горизонтальные трубопроводы)",
        "");

    row("EditX7", QAccessible::EditableText, "Высота этажа, м", "");
    row("EditX8", QAccessible::EditableText, "Количество этажей", "");
    row("EditX9", QAccessible::EditableText, "Высота отопительного прибора, м", "");
    row("EditX6", QAccessible::EditableText, "Введите желаемое число компенсаторов", "");
    row("EditX1", QAccessible::EditableText, "Длина компенсируемого участка, м", "");
    row("EditX2", QAccessible::EditableText, "Коэффициент линейного расширения, мм/м°C", "");
    row("EditX3", QAccessible::EditableText, "Наружный диаметр трубопровода, мм", "");
    row("EditX4", QAccessible::EditableText, "Температура воздуха при монтаже, °C", "");
    row("EditX5", QAccessible::EditableText, "Рабочая температура теплоносителя, °C", "");

    row("Image1", QAccessible::Graphic, "Логотип ZORVIK", "ТРУБНЫЕ СИСТЕМЫ PP-RCT");
    row("Image2", QAccessible::Graphic,
        "Программа расчета компенсации линейного расширения трубопроводов системы ZORVIK из труб PP-RCT", "");
    row("Image4", QAccessible::Graphic, "КАК СДЕЛАТЬ РАСЧЕТ?",
        "1. Введите данные о системе. 2. Ввести данные об участке трубопровода. 3. Распечатать или сохранить "
        "расчет.");
    // The steps run against the object names: Image8 is step 1, Image7 step 2 and Image6 step 3.
    row("Image8", QAccessible::Graphic, "Шаг 1", "Введите данные о системе");
    row("Image7", QAccessible::Graphic, "Шаг 2", "Ввести данные об участке трубопровода");
    row("Image6", QAccessible::Graphic, "Шаг 3", "Распечатать или сохранить расчет");
}

void AccessibilityTest::controlSaysWhatItIs()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QWidget* widget = find(control);
    // Checked before use, so a renamed widget fails its row instead of crashing the run.
    QVERIFY(widget);
    QAccessibleInterface* face = accessibleOf(widget);
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), name);
    // An empty expected text means the description may be anything, not that it must be empty.
    if (!description.isEmpty())
        QCOMPARE(face->text(QAccessible::Description), description);
}

void AccessibilityTest::everyControlAUserWorksWithHasAName()
{
    // Buttons, edits and pictures; a plain label is its own text.
    QList<QWidget*> controls;
    // findChildren() goes through the whole tree and includes widgets not shown at present, so
    // controls of pages not yet opened are covered too. Radio buttons are QAbstractButtons and
    // come in here.
    for (QAbstractButton* button : m_mainWindow->findChildren<QAbstractButton*>())
        controls << button;
    for (QLineEdit* edit : m_mainWindow->findChildren<QLineEdit*>())
        controls << edit;
    for (QLabel* label : m_mainWindow->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            controls << label;
    // At least 27 controls. Without a lower bound the loop would pass on an empty list; as it is
    // no exact count, new controls may be added without touching it.
    QVERIFY(controls.size() >= 6 + 2 + 2 + 9 + 8);
    for (QWidget* widget : controls) {
        QAccessibleInterface* face = accessibleOf(widget);
        QVERIFY(face);
        // A name made of spaces counts as none. The message gives the object name, since the
        // accessible name is what is missing.
        QVERIFY2(!face->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(widget->objectName()));
    }
}

void AccessibilityTest::aHiddenEditKeepsItsName()
{
    // The compensator count's edit appears only in the section mode; when it
    // does, it is named like the others.
    QTest::mouseClick(find(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    // The page is opened first because isVisible(), used below, is true only when the widget's
    // parents are shown as well.
    auto* sectionMode = qobject_cast<QAbstractButton*>(find(QStringLiteral("RadioButton2")));
    QVERIFY(sectionMode);
    // click() toggles the button and sends its signals directly, without depending on where it
    // lies in the window.
    sectionMode->click();
    QWidget* edit = find(QStringLiteral("EditX6"));
    QVERIFY(edit->isVisible());
    QCOMPARE(accessibleOf(edit)->text(QAccessible::Name), QString::fromUtf8("Введите желаемое число компенсаторов"));
}

// Makes the QApplication and runs the slots. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
