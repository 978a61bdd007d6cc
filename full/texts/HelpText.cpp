/*
 * Builds the help text from two constant tables, hand-broken paragraphs and function key commands.
 * helpTextLines() translates the paragraphs in order, then appends one line per command, which it
 * gets through keyCommandText(); helpText() joins the result. The tables hold untranslated source
 * strings marked for the translation tools, and the lookup runs anew on each call. A translator
 * therefore has to be installed before the text is fetched, and strings already handed out keep
 * their language.
 */
#include "texts/HelpText.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// Paragraphs are broken by hand at about sixty characters to suit the help
// panel; an empty entry is an empty line.
const char *const kLines[] = {
        QT_TRANSLATE_NOOP("HelpText", "Крапик"),
        QT_TRANSLATE_NOOP("HelpText", "Утилита подбора цвета."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "Программа предназначена для подбора цвета и получения его"),
        QT_TRANSLATE_NOOP("HelpText", "кода в двух системах счисления: шестнадцатеричной (HEX)"),
        QT_TRANSLATE_NOOP("HelpText", "и десятичной (DEC)."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "Подобрать цвет можно тремя способами, каждый из которых"),
        QT_TRANSLATE_NOOP("HelpText", "включается своей кнопкой на панели инструментов:"),
        QT_TRANSLATE_NOOP("HelpText", "настройкой красной, зелёной и синей составляющих цвета"),
        QT_TRANSLATE_NOOP("HelpText", "(кнопка «Настройка цвета»), выбором из палитры (кнопка"),
        QT_TRANSLATE_NOOP("HelpText",
                          "«Выбор из палитры») и взятием цвета с экрана (кнопка «Лупа»)."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "В любом режиме цвет каждого из трёх индикаторов (фона,"),
        QT_TRANSLATE_NOOP("HelpText", "текста и обрамления) меняется отдельно. Индикатор, цвет"),
        QT_TRANSLATE_NOOP("HelpText", "которого нужно изменить, выбирается щелчком левой кнопки"),
        QT_TRANSLATE_NOOP("HelpText", "мыши по нему, а цвет текста — щелчком правой кнопки по"),
        QT_TRANSLATE_NOOP("HelpText", "внутреннему квадрату. Общий фон вокруг индикаторов, белый"),
        QT_TRANSLATE_NOOP("HelpText",
                          "или чёрный, переключается щелчком левой кнопки мыши по нему."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "В режиме настройки цвет меняется перемещением движков"),
        QT_TRANSLATE_NOOP("HelpText", "красной, зелёной и синей составляющих или вводом значений"),
        QT_TRANSLATE_NOOP("HelpText", "в поля справа от них. Переключение между HEX и DEC"),
        QT_TRANSLATE_NOOP("HelpText", "выполняется щелчком по надписи основного поля кода. Нижний"),
        QT_TRANSLATE_NOOP("HelpText", "движок яркости перемещает все три основных движка вместе,"),
        QT_TRANSLATE_NOOP("HelpText", "делая цвет светлее или темнее. Градиенты под движками"),
        QT_TRANSLATE_NOOP("HelpText", "показывают, как будет меняться цвет при перемещении"),
        QT_TRANSLATE_NOOP("HelpText", "соответствующего движка."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "В режиме выбора из палитры нажмите левую кнопку мыши"),
        QT_TRANSLATE_NOOP("HelpText", "на палитре и, не отпуская её, перемещайте указатель:"),
        QT_TRANSLATE_NOOP("HelpText", "выбранный цвет меняется вслед за ним. Движок под палитрой"),
        QT_TRANSLATE_NOOP("HelpText", "изменяет насыщенность палитры."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "В режиме лупы нажмите левую кнопку мыши в области"),
        QT_TRANSLATE_NOOP("HelpText", "просмотра и, не отпуская её, переведите указатель в любое"),
        QT_TRANSLATE_NOOP("HelpText", "место экрана, на нужный цвет. Лупа показывает увеличенное"),
        QT_TRANSLATE_NOOP("HelpText",
                          "изображение вокруг указателя, а цвет берётся при отпускании"),
        QT_TRANSLATE_NOOP("HelpText", "кнопки. Движок под лупой задаёт степень увеличения."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "Горячие клавиши:")};

// What each function key does, F1 first; the help text lists them as
// "F1 - Справка", and the window's commands take their texts from here.
const char *const kKeyCommands[] = {QT_TRANSLATE_NOOP("HelpText", "Справка"),
                                    QT_TRANSLATE_NOOP("HelpText", "Настройка цвета"),
                                    QT_TRANSLATE_NOOP("HelpText", "Выбор и палитры"),
                                    QT_TRANSLATE_NOOP("HelpText", "Лупа"),
                                    QT_TRANSLATE_NOOP("HelpText", "Цвет текста"),
                                    QT_TRANSLATE_NOOP("HelpText", "Цвет фона"),
                                    QT_TRANSLATE_NOOP("HelpText", "Цвет обрамления"),
                                    QT_TRANSLATE_NOOP("HelpText", "Переключение общего фона"),
                                    QT_TRANSLATE_NOOP("HelpText", "Копировать код в буфер"),
                                    QT_TRANSLATE_NOOP("HelpText", "Вставка кода из буфера"),
                                    QT_TRANSLATE_NOOP("HelpText", "Переключения режимов HEX/DEC"),
                                    QT_TRANSLATE_NOOP("HelpText", "О программе")};

} // namespace

// Form1Ui::setupActions() numbers its actions the same way, so moving an entry in kKeyCommands
// changes both the help line and the text of the action on that key, but not what the key
// triggers. Reorder the two together.
QString keyCommandText(int number)
{
    // The bounds are tested before the table is indexed: 0 and 13 both give an empty string.
    if (number < 1 || number > int(std::size(kKeyCommands)))
        return QString();
    // Keys count from 1 and the array from 0, so 7 reads entry 6, "Цвет обрамления". The context
    // has to equal the one in QT_TRANSLATE_NOOP; with another, the lookup finds no match and
    // returns the source text.
    return QCoreApplication::translate("HelpText", kKeyCommands[number - 1]);
}

QStringList helpTextLines()
{
    QStringList lines;
    // 41 paragraph entries, blank ones included, and 12 commands make 53 lines.
    lines.reserve(int(std::size(kLines) + std::size(kKeyCommands)));
    // A blank entry is recognised by its first character being the terminator; it skips the
    // translator and adds an empty string.
    for (const char *line : kLines)
        lines.append(*line ? QCoreApplication::translate("HelpText", line) : QString());
    // These lines have to follow the loop above, because the last entry of kLines is their
    // heading. The first arg() fills %1 with the number and the second fills %2, so a translation
    // of the pattern may swap the two places.
    for (int number = 1; number <= int(std::size(kKeyCommands)); ++number)
        lines.append(QCoreApplication::translate("HelpText", "F%1 - %2")
                             .arg(number)
                             .arg(keyCommandText(number)));
    return lines;
}

// join() puts breaks between lines only: 53 lines give 52 breaks and no trailing one.
QString helpText() { return helpTextLines().join(QLatin1Char('\n')); }
