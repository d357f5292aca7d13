/*
 * Lays out a window at fixed pixel positions with a picture, a name, a fixed notice and a
 * scrollable text box, closed by OK. The constructor leaves the picture empty and puts
 * placeholders into name and text, so the caller runs the three setters before the user sees it.
 */
#include "exercises/gui/uebinfoform.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace uebung {

using uebung::arial;
using uebung::schlichtesLabel;

TUebInfoForm::TUebInfoForm(UebungsKontext& kontext, QWidget* parent)
    : ZebDialog(kontext, parent, QStringLiteral("Übungs-Informationen"), QSize(541, 438))
{
    setObjectName(QStringLiteral("UebInfoForm"));
    m_bild = new QLabel(this);
    m_bild->setObjectName(QStringLiteral("UebInfoImage"));
    m_bild->setGeometry(8, 8, 100, 100);
    // Stretches whatever pixmap comes in to the 100 x 100 label, so a small icon fills the place
    // too.
    m_bild->setScaledContents(true);

    schlichtesLabel(this, "Label1", QStringLiteral("Informationen zu"), QRect(120, 8, 300, 18));
    m_name = schlichtesLabel(this, "UebInfoName", QStringLiteral("UebInfoName"), QRect(120, 26, 10, 32));
    m_name->setFont(arial(27));
    m_name->adjustSize();
    QLabel* label2 = schlichtesLabel(this, "Label2",
                                     QStringLiteral("Bitte lesen Sie diese Informationen aufmerksam durch! Sie "
                                                    "enthalten wichtige Anweisungen zur Durchführung der Übungen!"),
                                     QRect(120, 62, 357, 49));
    label2->setWordWrap(true);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("UebInfoMemo"));
    m_memo->setGeometry(14, 120, 513, 253);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setPlainText(QStringLiteral("UebInfoMemo"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setFont(arial(13, true));
    ok->setIcon(QIcon());
    ok->setGeometry(225, 390, 91, 33);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });

    // The notes start with the focus, so cursor and page keys work in them at once.
    m_memo->setFocus();
}

void TUebInfoForm::setzeBild(const QPixmap& bild)
{
    m_bild->setPixmap(bild);
}

void TUebInfoForm::setzeName(const QString& name)
{
    m_name->setText(name);
    // The label was created just 10 pixels wide; without a new fit after the text change a longer
    // name would be cut off.
    m_name->adjustSize();
}

void TUebInfoForm::setzeNotizen(const QStringList& zeilen)
{
    m_memo->clear();
    m_memo->setPlainText(zeilen.join(QLatin1Char('\n')));
    m_memo->moveCursor(QTextCursor::Start);
}

} // namespace uebung
