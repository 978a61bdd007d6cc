// krapik as a screen reader and the keyboard meet it: every control named,
// the panels that act as buttons pressable as buttons, the link of the about
// box pressable, and every control the mouse changes within reach of Tab.
#include "TzKrapik.h"

#include "TEditField.h"
#include "TForm2.h"
#include "TPanel.h"
#include "support/AccessibleTree.h"

#include <QtTest>

#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QUrl>

#include <memory>

class tst_TzKrapikAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyControlNamed();
    void names_data();
    void names();
    void valuesAsShown();
    void panelsAreButtons();
    void copyPressCopies();
    void closePressCloses();
    void linkPressOpensTheAddress();
    void tabReachesEveryControl();
    void arrowsSwitchTheNotation();
    void aboutKeyFromEveryControl();

private:
    std::unique_ptr<TzKrapik> w;
};

void tst_TzKrapikAccessibility::init()
{
    QGuiApplication::clipboard()->clear();
    w = std::make_unique<TzKrapik>();
    w->setErrorReporter([](const QString &) {});
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void tst_TzKrapikAccessibility::cleanup() { w.reset(); }

void tst_TzKrapikAccessibility::everyControlNamed()
{
    QCOMPARE(accessible::unnamed(w.get()), QStringList());
    // The about box too, once shown.
    w->BitBtn2Click();
    QVERIFY(QTest::qWaitForWindowExposed(w->aboutBox()));
    QCOMPARE(accessible::unnamed(w->aboutBox()), QStringList());
}

void tst_TzKrapikAccessibility::names_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("ScrollBar_R") << "ScrollBar_R" << int(QAccessible::ScrollBar) << "Красный";
    QTest::newRow("ScrollBar_G") << "ScrollBar_G" << int(QAccessible::ScrollBar) << "Зеленый";
    QTest::newRow("ScrollBar_B") << "ScrollBar_B" << int(QAccessible::ScrollBar) << "Синий";
    QTest::newRow("TrackBar_bright") << "TrackBar_bright" << int(QAccessible::Slider) << "Яркость";
    QTest::newRow("EditRdec") << "EditRdec" << int(QAccessible::EditableText) << "Красный, Dec";
    QTest::newRow("EditGdec") << "EditGdec" << int(QAccessible::EditableText) << "Зеленый, Dec";
    QTest::newRow("EditBdec") << "EditBdec" << int(QAccessible::EditableText) << "Синий, Dec";
    QTest::newRow("EditRhex") << "EditRhex" << int(QAccessible::EditableText) << "Красный, Hex";
    QTest::newRow("EditGhex") << "EditGhex" << int(QAccessible::EditableText) << "Зеленый, Hex";
    QTest::newRow("EditBhex") << "EditBhex" << int(QAccessible::EditableText) << "Синий, Hex";
    QTest::newRow("ColorCode") << "ColorCode" << int(QAccessible::EditableText) << "Код цвета";
    QTest::newRow("RadioButtonDec") << "RadioButtonDec" << int(QAccessible::RadioButton) << "Dec";
    QTest::newRow("RadioButtonHex") << "RadioButtonHex" << int(QAccessible::RadioButton) << "Hex";
    QTest::newRow("PanelCopy") << "PanelCopy" << int(QAccessible::Button) << "Копировать";
    QTest::newRow("PanelClose") << "PanelClose" << int(QAccessible::Button) << "Закрыть";
    // The swatch and its surround are no buttons: they open menus.
    QTest::newRow("PanelColorBG") << "PanelColorBG" << int(QAccessible::Pane) << "";
    QTest::newRow("PanelColor") << "PanelColor" << int(QAccessible::Pane) << "X";
    // clang-format on
}

void tst_TzKrapikAccessibility::names()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    auto *widget = w->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible::of(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void tst_TzKrapikAccessibility::valuesAsShown()
{
    w->ScrollBar_R->setValue(255);
    w->ScrollBar_B->setValue(16);
    QCOMPARE(accessible::of(w->ScrollBar_R)->valueInterface()->currentValue().toInt(), 255);
    QCOMPARE(accessible::of(w->EditRhex)->text(QAccessible::Value), QStringLiteral("FF"));
    QCOMPARE(accessible::of(w->ColorCode)->text(QAccessible::Value), QStringLiteral("FF0010"));
    QTest::mouseClick(w->RadioButtonDec, Qt::LeftButton);
    QCOMPARE(accessible::of(w->ColorCode)->text(QAccessible::Value), QStringLiteral("255,0,16"));
    QVERIFY(accessible::of(w->RadioButtonDec)->state().checked);
    QVERIFY(!accessible::of(w->RadioButtonHex)->state().checked);
}

// Exactly the two panels that act as buttons, and the about box's link, offer a press.
void tst_TzKrapikAccessibility::panelsAreButtons()
{
    QList<QWidget *> pressable;
    w->BitBtn2Click();
    for (QWidget *window :
         {static_cast<QWidget *>(w.get()), static_cast<QWidget *>(w->aboutBox())}) {
        const QList<QAccessibleInterface *> all = accessible::shown(window);
        for (QAccessibleInterface *iface : all) {
            if (accessible::pressable(iface))
                pressable.append(accessible::widgetOf(iface));
        }
    }
    const QList<QWidget *> expected{w->PanelCopy, w->PanelClose, w->aboutBox()->Panel_url};
    QCOMPARE(pressable, expected);
    QCOMPARE(accessible::of(w->aboutBox()->Panel_url)->role(), QAccessible::Link);
    QCOMPARE(accessible::of(w->aboutBox()->Panel_url)->text(QAccessible::Name),
             w->aboutBox()->Panel_url->caption());
}

// The press does what a click does: the code goes to the clipboard and the
// panel is pressed and released on the way.
void tst_TzKrapikAccessibility::copyPressCopies()
{
    w->ScrollBar_G->setValue(128);
    QSignalSpy pressed(w->PanelCopy, &TPanel::pressed);
    QSignalSpy released(w->PanelCopy, &TPanel::released);
    accessible::press(w->PanelCopy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("008000"));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(released.size(), 1);
    QCOMPARE(w->PanelCopy->bevelOuter(), TPanel::Bevel::Raised);
    QVERIFY(!accessible::of(w->PanelCopy)->state().pressed);
}

void tst_TzKrapikAccessibility::closePressCloses()
{
    w->BitBtn2Click();
    QVERIFY(w->aboutBox()->isVisible());
    accessible::press(w->PanelClose);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->aboutBox()->isVisible());
}

void tst_TzKrapikAccessibility::linkPressOpensTheAddress()
{
    QList<QUrl> opened;
    w->aboutBox()->setUrlOpener([&opened](const QUrl &url) { opened.append(url); });
    w->BitBtn2Click();
    accessible::press(w->aboutBox()->Panel_url);
    QCOMPARE(opened, QList<QUrl>{TForm2::authorUrl()});
}

// Tab goes round every control that takes the focus, and the only controls
// that a user acts on and that take none are the two panels (keyboard
// users copy with the code field's own keys; the window has no close key).
void tst_TzKrapikAccessibility::tabReachesEveryControl()
{
    QList<QWidget *> focusable = accessible::interactiveWidgets(w.get(), true);
    // Of the two radio buttons Tab stops at the checked one; the arrows
    // reach the other (arrowsSwitchTheNotation).
    focusable.removeOne(w->RadioButtonDec);

    w->ScrollBar_R->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->ScrollBar_R));
    QList<QWidget *> reached{w->ScrollBar_R};
    for (qsizetype i = 0; i < focusable.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    QCOMPARE(reached.takeLast(), static_cast<QWidget *>(w->ScrollBar_R));
    std::sort(reached.begin(), reached.end());
    std::sort(focusable.begin(), focusable.end());
    QCOMPARE(reached, focusable);

    const QList<QWidget *> unfocused{w->PanelCopy, w->PanelClose};
    QCOMPARE(accessible::interactiveWidgets(w.get(), false), unfocused);
}

void tst_TzKrapikAccessibility::arrowsSwitchTheNotation()
{
    w->RadioButtonHex->setFocus();
    QTRY_VERIFY(w->RadioButtonHex->hasFocus());
    QTest::keyClick(w->RadioButtonHex, Qt::Key_Left);
    QVERIFY(w->RadioButtonDec->hasFocus());
    QVERIFY(w->RadioButtonDec->isChecked());
    QCOMPARE(w->state().CodeMode, krapik::compact::CodeMode::Dec);
    QTest::keyClick(w->RadioButtonDec, Qt::Key_Right);
    QVERIFY(w->RadioButtonHex->isChecked());
    QCOMPARE(w->state().CodeMode, krapik::compact::CodeMode::Hex);
}

// F1 shows and hides the about box wherever the focus is.
void tst_TzKrapikAccessibility::aboutKeyFromEveryControl()
{
    const QList<QWidget *> focusable = accessible::interactiveWidgets(w.get(), true);
    QVERIFY(!focusable.isEmpty());
    for (QWidget *control : focusable) {
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_F1);
        QVERIFY2(w->aboutBox()->isVisible(), qPrintable(control->objectName()));
        w->aboutBox()->hide();
        // Where showing the box took the activation, the window takes it back.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
}

QTEST_MAIN(tst_TzKrapikAccessibility)
#include "tst_TzKrapikAccessibility.moc"
