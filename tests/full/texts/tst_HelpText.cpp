#include "texts/HelpText.h"

#include <QTest>

class tst_HelpText : public QObject
{
    Q_OBJECT

private:
    // Paragraphs: runs of non-empty lines between the title block and the key list.
    static QList<QStringList> paragraphs(const QStringList &lines)
    {
        QList<QStringList> result;
        QStringList current;
        for (int i = 3; i < 39; ++i) {
            if (lines.at(i).isEmpty()) {
                // An empty block is not stored, so two empty lines in a row still count as one
                // separator here.
                if (!current.isEmpty())
                    result.append(current);
                current.clear();
            } else {
                current.append(lines.at(i));
            }
        }
        if (!current.isEmpty())
            result.append(current);
        return result;
    }

private slots:
    void layout()
    {
        const QStringList lines = helpTextLines();
        // The size comes first, because at() must not be called with an index past the end.
        QCOMPARE(lines.size(), 53);
        QCOMPARE(lines.at(0), QStringLiteral("Крапик"));
        QCOMPARE(lines.at(1), QStringLiteral("Утилита подбора цвета."));
        QVERIFY(lines.at(2).isEmpty());
        QVERIFY(!lines.at(3).isEmpty());
        QVERIFY(!lines.at(38).isEmpty());
        QVERIFY(lines.at(39).isEmpty());
        QCOMPARE(lines.at(40), QStringLiteral("Горячие клавиши:"));
    }

    void keyLines_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        const char *const keys[] = {
                "F1 - Справка",
                "F2 - Настройка цвета",
                "F3 - Выбор и палитры",
                "F4 - Лупа",
                "F5 - Цвет текста",
                "F6 - Цвет фона",
                "F7 - Цвет обрамления",
                "F8 - Переключение общего фона",
                "F9 - Копировать код в буфер",
                "F10 - Вставка кода из буфера",
                "F11 - Переключения режимов HEX/DEC",
                "F12 - О программе",
        };
        // The first key follows the heading at 40. Twelve keys fill 41 to 52, the last of the 53
        // lines.
        int index = 41;
        for (const char *key : keys) {
            QTest::newRow(key) << index << QString::fromUtf8(key);
            ++index;
        }
    }

    void keyLines()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(helpTextLines().at(index), text);
    }

    void sixParagraphsOfShortLines()
    {
        const QStringList lines = helpTextLines();
        const QList<QStringList> found = paragraphs(lines);
        // The count cannot reveal doubled empty lines, which paragraphs() merges, so the final
        // loop compares neighbouring lines itself.
        QCOMPARE(found.size(), 6);
        for (const QStringList &paragraph : found) {
            for (const QString &line : paragraph) {
                // size() counts UTF-16 units, one for each Russian letter, so the limit is in
                // characters and not in UTF-8 bytes.
                QVERIFY2(line.size() <= 70, qPrintable(line));
                QVERIFY2(line.trimmed() == line, qPrintable(line));
            }
        }
        // Separated by exactly one empty line each.
        for (int i = 3; i < 39; ++i)
            QVERIFY2(!(lines.at(i).isEmpty() && lines.at(i + 1).isEmpty()),
                     qPrintable(QString::number(i)));
    }

    void secondParagraphNamesTheButtons()
    {
        // Joined with spaces so that a button name broken across two lines is still found.
        const QString text = paragraphs(helpTextLines()).at(1).join(QLatin1Char(' '));
        for (const char *button : {"Настройка цвета", "Выбор из палитры", "Лупа"})
            QVERIFY2(text.contains(QString::fromUtf8(button)), button);
    }

    void joinedText()
    {
        const QString text = helpText();
        // Splitting undoes the joining only if line breaks stand between lines alone; one at the
        // end would add a 54th, empty entry.
        QCOMPARE(text.split(QLatin1Char('\n')), helpTextLines());
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
    }
};

QTEST_MAIN(tst_HelpText)
#include "tst_HelpText.moc"
