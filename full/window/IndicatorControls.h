#pragma once

class QLabel;
class QWidget;

// The children of the indicator block under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct IndicatorControls {
    QWidget *pnlBW = nullptr;           // the surround
    QWidget *pnlColorOutside = nullptr; // the frame ring
    QLabel *pnlColorInside = nullptr;   // the inner square with the letter "A"
};
