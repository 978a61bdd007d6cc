#pragma once

class QLabel;
class QWidget;

// The children of the indicator block under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct IndicatorControls
{
    // The three indicators by their numbers, 1..3. A plain enum over int, so
    // that the window's per-indicator arrays are indexed by them and a number
    // still compares with them.
    enum Indicator : int { Frame = 1, Background = 2, Text = 3 };

    QWidget *pnlBW = nullptr; // the surround
    QWidget *pnlColorOutside = nullptr; // the frame ring
    QLabel *pnlColorInside = nullptr; // the inner square with the letter "A"
};
