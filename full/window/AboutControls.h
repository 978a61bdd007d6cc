#pragma once

class QFrame;
class QLabel;
class QWidget;

// The children of the about group under their layout names. The group fills them in
// as it builds itself, and the window takes them over by name.
struct AboutControls
{
    QWidget *pnlInfo = nullptr;
    QLabel *Label6 = nullptr; // product name
    QLabel *Label2 = nullptr; // web address, a link
    QFrame *Bevel2 = nullptr;
    QLabel *Image2 = nullptr; // the sun
    QLabel *Label7 = nullptr; // idea caption
    QLabel *Label3 = nullptr; // idea author
    QLabel *ConnectLabel2 = nullptr; // idea mail, a link
    QLabel *Label8 = nullptr; // implementation caption
    QLabel *Label5 = nullptr; // implementation author
    QLabel *ConnectLabel1 = nullptr; // implementation mail, a link
    QFrame *Bevel1 = nullptr;
    QLabel *Label4 = nullptr; // date
    QLabel *Label9 = nullptr; // version
};
