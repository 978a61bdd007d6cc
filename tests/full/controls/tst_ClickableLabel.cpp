/*
 * Drives a ClickableLabel with mouse events and counts the signals it emits. gestures() turns each
 * row of gestures_data() into hand-made mouse events and compares the clicked, doubleClicked and
 * released signals with the row. The table separates the signals: a click needs a left press and a
 * release over the label, while released carries the button and can come without a press.
 * eventsStopAtTheLabel() puts the label on a real parent to check that mouse events do not travel
 * on to it.
 */
#include "controls/ClickableLabel.h"

#include <QSignalSpy>
#include <QTest>

// One row per gesture: the mouse events in order, and what the label reports.
struct Gesture
{
    enum Kind { Press, Release, DoubleClick };
    Kind kind;
    Qt::MouseButton button;
    // Rows leave this out unless the pointer is off the label.
    bool inside = true;
};
Q_DECLARE_METATYPE(QList<Gesture>)

class tst_ClickableLabel : public QObject
{
    Q_OBJECT

private slots:
    void gestures_data();
    void gestures();
    void eventsStopAtTheLabel();
};

void tst_ClickableLabel::gestures_data()
{
    QTest::addColumn<QList<Gesture>>("events");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<QList<int>>("releases");

    using G = Gesture;
    // The releases column holds plain ints, so the buttons are converted once here.
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    const int middle = Qt::MiddleButton;
    QTest::newRow("left click") << QList<G>{{G::Press, Qt::LeftButton},
                                            {G::Release, Qt::LeftButton}}
                                << 1 << 0 << QList<int>{left};
    // Leaving the label costs the click, but the left release is still reported.
    QTest::newRow("left released outside")
            << QList<G>{{G::Press, Qt::LeftButton}, {G::Release, Qt::LeftButton, false}} << 0 << 0
            << QList<int>{left};
    QTest::newRow("release without press")
            << QList<G>{{G::Release, Qt::LeftButton}} << 0 << 0 << QList<int>{left};
    // The second press arrives as DoubleClick, and the release after it adds to releases but not
    // to clicks.
    QTest::newRow("double click") << QList<G>{{G::Press, Qt::LeftButton},
                                              {G::Release, Qt::LeftButton},
                                              {G::DoubleClick, Qt::LeftButton},
                                              {G::Release, Qt::LeftButton}}
                                  << 1 << 1 << QList<int>{left, left};
    QTest::newRow("right click") << QList<G>{{G::Press, Qt::RightButton},
                                             {G::Release, Qt::RightButton}}
                                 << 0 << 0 << QList<int>{right};
    // Unlike the left button, a right button let go outside reports nothing.
    QTest::newRow("right released outside")
            << QList<G>{{G::Press, Qt::RightButton}, {G::Release, Qt::RightButton, false}} << 0 << 0
            << QList<int>{};
    QTest::newRow("middle click") << QList<G>{{G::Press, Qt::MiddleButton},
                                              {G::Release, Qt::MiddleButton}}
                                  << 0 << 0 << QList<int>{middle};
    QTest::newRow("right double click") << QList<G>{{G::Press, Qt::RightButton},
                                                    {G::Release, Qt::RightButton},
                                                    {G::DoubleClick, Qt::RightButton},
                                                    {G::Release, Qt::RightButton}}
                                        << 0 << 0 << QList<int>{right, right};
    // A right click during a left press neither ends nor starts the left click.
    QTest::newRow("right inside a left click") << QList<G>{{G::Press, Qt::LeftButton},
                                                           {G::Press, Qt::RightButton},
                                                           {G::Release, Qt::RightButton},
                                                           {G::Release, Qt::LeftButton}}
                                               << 1 << 0 << QList<int>{right, left};
}

void tst_ClickableLabel::gestures()
{
    QFETCH(QList<Gesture>, events);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    QFETCH(QList<int>, releases);

    ClickableLabel label(QStringLiteral("HEX"));
    // The size makes (5, 5) a point on the label and (60, 5) a point to the right of it.
    label.resize(30, 14);
    QSignalSpy clicked(&label, &ClickableLabel::clicked);
    QSignalSpy doubleClicked(&label, &ClickableLabel::doubleClicked);
    QSignalSpy released(&label, &ClickableLabel::released);

    Qt::MouseButtons held;
    for (const Gesture &g : events) {
        const QPointF at = g.inside ? QPointF(5, 5) : QPointF(60, 5);
        const QEvent::Type type = g.kind == Gesture::Press     ? QEvent::MouseButtonPress
                                  : g.kind == Gesture::Release ? QEvent::MouseButtonRelease
                                                               : QEvent::MouseButtonDblClick;
        // A mouse event carries the buttons still down after it, so a release takes its button out
        // before the event is built. For a right click inside a left one, held goes left, left and
        // right, left, none.
        if (type == QEvent::MouseButtonRelease)
            held &= ~g.button;
        else
            held |= g.button;
        QMouseEvent event(type, at, label.mapToGlobal(at), g.button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &event);
    }

    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(doubleClicked.count(), doubleClicks);
    QList<int> seen;
    // The spy keeps the order of the signals, so the comparison below covers the order of the
    // buttons as well as their number.
    for (const QList<QVariant> &args : released)
        seen.append(args.at(0).value<Qt::MouseButton>());
    QCOMPARE(seen, releases);
}

void tst_ClickableLabel::eventsStopAtTheLabel()
{
    // The panel underneath must not see presses meant for the label on top.
    class Panel : public QWidget
    {
    public:
        int presses = 0;

    protected:
        void mousePressEvent(QMouseEvent *) override { ++presses; }
        // The second press of a double click arrives here instead of in mousePressEvent(), so it
        // has to be counted too.
        void mouseDoubleClickEvent(QMouseEvent *) override { ++presses; }
    } panel;
    panel.resize(100, 100);
    // The label must be a child of the panel: Qt hands a mouse event that a widget ignores to its
    // parent, which is the path being tested.
    auto *label = new ClickableLabel(&panel);
    label->setGeometry(10, 10, 40, 40);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(label, button);
        QTest::mouseDClick(label, button);
    }
    QCOMPARE(panel.presses, 0);
    // Counter-check: (80, 80) lies beyond the label, which ends at 49, so a count of 1 proves that
    // the panel does notice presses and the 0 above means something.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(80, 80));
    QCOMPARE(panel.presses, 1);
}

QTEST_MAIN(tst_ClickableLabel)
#include "tst_ClickableLabel.moc"
