#pragma once

// What the krapik-pro window tests share, offscreen and in the Wayland
// sessions: a window started and activated for each test, readings of its
// indicators, track bars and code, and the covers of a pick from the frozen
// screen.

#include "TForm1.h"
#include "pick/ScreenCover.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <memory>

class ScreenReader;

// The window's modes, in the order of their keys F2, F3, F4, F1, F12.
enum Mode { Adjustment, Palette, Loupe, HelpMode, About };

// A table's rows, one a mode, in the column "mode".
inline void modeRows()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("adjustment") << int(Adjustment);
    QTest::newRow("palette") << int(Palette);
    QTest::newRow("loupe") << int(Loupe);
    QTest::newRow("help") << int(HelpMode);
    QTest::newRow("about") << int(About);
}

class WindowFixture
{
protected:
    // A fresh window on an empty clipboard, shown and activated, so that its
    // start-up state is set. screen: nullptr is the real screen.
    void openWindow(ScreenReader *screen = nullptr)
    {
        QGuiApplication::clipboard()->clear();
        form = std::make_unique<TForm1>(screen);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(form->activated());
    }

    void closeWindow() { form.reset(); }

    void compareTracks(int r, int g, int b) const
    {
        QCOMPARE(form->sbR->value(), r);
        QCOMPARE(form->sbG->value(), g);
        QCOMPARE(form->sbB->value(), b);
    }

    // The colour the track bars hold.
    QColor tracks() const
    {
        return QColor(form->sbR->value(), form->sbG->value(), form->sbB->value());
    }

    std::unique_ptr<TForm1> form;
};

// The colours the indicators are painted with.
inline QColor surroundColor(const TForm1 &w) { return w.pnlBW->palette().color(QPalette::Window); }
inline QColor frameColor(const TForm1 &w)
{
    return w.pnlColorOutside->palette().color(QPalette::Window);
}
inline QColor backgroundColor(const TForm1 &w)
{
    return w.pnlColorInside->palette().color(QPalette::Window);
}
inline QColor textColor(const TForm1 &w)
{
    return w.pnlColorInside->palette().color(QPalette::WindowText);
}

// The code of a colour in HEX notation, as edCode shows it.
inline QString hexCode(const QColor &color) { return color.name().mid(1).toUpper(); }

// The covers of the pick open now, one a monitor.
inline QList<ScreenCover *> covers()
{
    QList<ScreenCover *> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (auto *cover = qobject_cast<ScreenCover *>(w); cover && cover->isVisible())
            found.append(cover);
    }
    return found;
}

// The user drags the thumb of a track bar to a position.
inline void drag(QSlider *slider, int position)
{
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
}
