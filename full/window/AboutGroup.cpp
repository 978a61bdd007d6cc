#include "window/AboutGroup.h"

#include "texts/AboutInfo.h"
#include "controls/ClickableLabel.h"
#include "window/GroupLook.h"

#include <QLabel>
#include <algorithm>
#include <type_traits>

using namespace krapik::look;

namespace {

// A label whose box reaches this x lies in the right column and ends at the
// panel's right margin.
constexpr int RightColumnEdge = 340;
// The right margin of the texts in pnlInfo.
constexpr int RightMargin = 350;
// Space kept between a caption and the name right of it.
constexpr int CaptionGap = 6;
// A name never shrinks below this font size to fit beside its caption.
constexpr int SmallestNamePixels = 8;
constexpr int SunSize = 105;

bool inRightColumn(const QRect &box) { return box.right() >= RightColumnEdge; }

} // namespace

template<typename Label>
Label *AboutGroup::label(const QString &name, const QRect &geometry, const QString &text,
                         int pixels, const QColor &color)
{
    auto *label = new Label(text, pnlInfo);
    label->setObjectName(name);
    label->setFont(pixelFont(SansFace, pixels, true));
    setTextColor(label, color);
    label->setGeometry(geometry);
    label->setAlignment((inRightColumn(geometry) ? Qt::AlignRight : Qt::AlignLeft)
                        | Qt::AlignVCenter);
    if constexpr (std::is_same_v<Label, ClickableLabel>) {
        // The addresses are links.
        label->setCursor(Qt::PointingHandCursor);
        label->setRole(ClickableLabel::Role::Link);
    }
    return label;
}

// A lowered line along the top edge: a shadow line over a light one.
QFrame *AboutGroup::bevel(const QString &name, const QRect &geometry)
{
    auto *bevel = new QFrame(pnlInfo);
    bevel->setObjectName(name);
    bevel->setGeometry(geometry);
    bevel->setStyleSheet(
            QStringLiteral("QFrame#%1 { border: none; border-top: 2px groove rgb(160, 160, 160); }")
                    .arg(name));
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bevel;
}

AboutGroup::AboutGroup(QWidget *window)
    : QFrame(window)
{
    setSunkenPanel(this, QStringLiteral("pnlBorderInfo"), QRect(5, 341, 359, 132));
    hide();

    pnlInfo = new QWidget(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    // The whole inside of the frame: a narrower panel leaves a faint line of
    // the window's colour along the right and bottom edges.
    pnlInfo->setGeometry(contentsRect());
    setBackground(pnlInfo, QColor(96, 118, 161));

    const QColor white(255, 255, 255);
    const QColor amber(255, 191, 0);
    Label6 = label<QLabel>(QStringLiteral("Label6"), QRect(6, 4, 73, 24), AboutInfo::productName(),
                           21, white);
    auto *web = label<ClickableLabel>(QStringLiteral("Label2"), QRect(232, 11, 118, 15),
                                      AboutInfo::webAddress(), 12, white);
    connect(web, &ClickableLabel::clicked, this, &AboutGroup::webAddressClicked);
    Label2 = web;
    Bevel2 = bevel(QStringLiteral("Bevel2"), QRect(3, 32, 346, 4));

    Image2 = new QLabel(pnlInfo);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 24, SunSize, SunSize);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label7 = label<QLabel>(QStringLiteral("Label7"), QRect(138, 38, 33, 15),
                           AboutInfo::ideaCaption(), 12, white);
    Label3 = label<QLabel>(QStringLiteral("Label3"), QRect(216, 38, 134, 15),
                           AboutInfo::ideaAuthor(), 12, white);
    auto *ideaMail = label<ClickableLabel>(QStringLiteral("ConnectLabel2"), QRect(254, 54, 96, 15),
                                           AboutInfo::ideaMail(), 12, amber);
    connect(ideaMail, &ClickableLabel::clicked, this, &AboutGroup::ideaMailClicked);
    ConnectLabel2 = ideaMail;
    Label8 = label<QLabel>(QStringLiteral("Label8"), QRect(138, 70, 74, 15),
                           AboutInfo::implementationCaption(), 12, white);
    Label5 = label<QLabel>(QStringLiteral("Label5"), QRect(236, 70, 114, 15),
                           AboutInfo::implementationAuthor(), 12, white);
    auto *implementationMail
            = label<ClickableLabel>(QStringLiteral("ConnectLabel1"), QRect(277, 86, 73, 15),
                                    AboutInfo::implementationMail(), 12, amber);
    connect(implementationMail, &ClickableLabel::clicked, this,
            &AboutGroup::implementationMailClicked);
    ConnectLabel1 = implementationMail;
    Bevel1 = bevel(QStringLiteral("Bevel1"), QRect(6, 104, 343, 7));
    Label4 = label<QLabel>(QStringLiteral("Label4"), QRect(6, 109, 48, 15), AboutInfo::dateText(),
                           12, white);
    Label9 = label<QLabel>(QStringLiteral("Label9"), QRect(280, 109, 70, 15),
                           AboutInfo::versionText(), 12, white);
}

void AboutGroup::fitTexts()
{
    if (m_fitted)
        return;
    m_fitted = true;

    // A text wider than its classic box grows to the left (right column) or
    // to the right instead of being clipped.
    for (QLabel *text : {Label6, Label2, Label7, Label3, Label8, Label5, ConnectLabel2,
                         ConnectLabel1, Label4, Label9}) {
        QRect box = text->geometry();
        const int needed = text->fontMetrics().horizontalAdvance(text->text());
        if (needed > box.width()) {
            if (inRightColumn(box))
                box.setLeft(box.right() + 1 - needed);
            else
                box.setWidth(needed);
        }
        text->setGeometry(box);
    }
    // A name too long for the space right of its caption gets a smaller font
    // rather than running over the caption.
    for (auto [caption, name] : {std::pair{Label7, Label3}, std::pair{Label8, Label5}}) {
        const int left = caption->geometry().right() + CaptionGap;
        QFont font = name->font();
        while (font.pixelSize() > SmallestNamePixels
               && QFontMetrics(font).horizontalAdvance(name->text()) + 1 > RightMargin - left)
            font.setPixelSize(font.pixelSize() - 1);
        name->setFont(font);
        QRect box = name->geometry();
        const int widthNeeded = QFontMetrics(font).horizontalAdvance(name->text());
        box.setLeft(std::max(left, std::min(box.left(), RightMargin - widthNeeded - 1)));
        name->setGeometry(box);
    }
    Image2->setPixmap(
            picture(QStringLiteral("sun.svg"), QSize(SunSize, SunSize), devicePixelRatioF()));
}
